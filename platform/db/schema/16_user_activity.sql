-- The users' activity journal: one row per operation of a user on a record of the company.
-- It is another journal than DZIENNIK_ZMIAN (the audit of QF_ZapiszDoLogu).

-- DOKUMENT: the kind of the record, "Magazynowy", "Zamówienie", "Handlowy", "Finansowy",
-- "Rozrachunek", "Zlecenie", "Kontrahent", "Artykuł"; ID_ZAPISU its id in its own table (for
-- "Rozrachunek" the trade document's id). OPERACJA "dodanie", "modyfikacja", … .
-- IDENTYFIKATOR_OPISOWY the record as people name it (a document's number, a name).
-- DATAICZAS the moment of the entry in the server's text form ("2026-03-31 23:59:59.000").
create table if not exists AKTYWNOSC_UZYTKOWNIKA (
    ID_AKTYWNOSC INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_UZYTKOWNIKA INTEGER,
    DOKUMENT TEXT COLLATE TSQL,
    OPERACJA TEXT COLLATE TSQL,
    ID_ZAPISU INTEGER,
    IDENTYFIKATOR_OPISOWY TEXT COLLATE TSQL,
    DATAICZAS TEXT
);

-- The journal with its user: identyfikator the user's login, nazwa the user's name; datasys
-- the day number of DATAICZAS (an entry at 23:59:59 belongs to its own day). Plain SQLite
-- functions, so that the sqlite3 shell reads the view as the library does.
create view if not exists AKTYWNOSC_UZYTKOWNIKA_V as
    select a.ID_AKTYWNOSC as id_aktywnosc, a.ID_FIRMY, a.ID_UZYTKOWNIKA,
           u.LOGIN as identyfikator, u.NAZWA as nazwa, a.DOKUMENT, a.OPERACJA,
           a.ID_ZAPISU as id_zapisu, a.IDENTYFIKATOR_OPISOWY as identyfikator_opisowy,
           a.DATAICZAS,
           cast(julianday(substr(a.DATAICZAS, 1, 10)) - julianday('1800-12-28') as integer)
               as datasys
    from AKTYWNOSC_UZYTKOWNIKA a
    left outer join UZYTKOWNIK u on (u.ID_UZYTKOWNIKA = a.ID_UZYTKOWNIKA);
