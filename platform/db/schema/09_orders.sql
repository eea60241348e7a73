-- Customer and supplier orders, their positions and their links to warehouse positions.

-- RODZAJ: 'O' order from a customer, 'D' order to a supplier; the view's RODZAJ_TXT is the
-- order's kind text, "od odbiorcy" or "do dostawcy".
-- WARTOSC_NETTO, WARTOSC_BRUTTO are the sums of the positions' values in the base currency,
-- WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL in the order's currency SYM_WAL (three letters);
-- DOK_WAL is 1 when the order is in a foreign currency, KURS_WAL the rate it was priced at.
-- BRUTTO_NETTO "Netto" or "Brutto": whether the order was entered by net or gross prices.
-- ID_PRACOWNIKA the employee who drew it up, ID_RACHUNKU the company account it names,
-- ZALICZKA the advance payments taken on it.
-- TYP is the kind as a number, 1 from a customer ('O'), 2 to a supplier ('D'); its positions
-- carry the same TYP (the one rule: the demo copies it from here).
create table if not exists ZAMOWIENIE (
    ID_ZAMOWIENIA INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    RODZAJ TEXT COLLATE TSQL,
    NUMER TEXT COLLATE TSQL,
    NR_ZAMOWIENIA_KLIENTA TEXT COLLATE TSQL,
    DATA INTEGER,
    DATA_REALIZACJI INTEGER,
    ID_KONTRAHENTA INTEGER,
    ID_UZYTKOWNIKA INTEGER,
    ID_PRACOWNIKA INTEGER,
    ID_RACHUNKU INTEGER,
    STATUS TEXT COLLATE TSQL,
    BRUTTO_NETTO TEXT COLLATE TSQL,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    WARTOSC_NETTO_WAL REAL,
    WARTOSC_BRUTTO_WAL REAL,
    ZALICZKA REAL DEFAULT 0,
    SYM_WAL TEXT COLLATE TSQL,
    KURS_WAL REAL,
    DOK_WAL INTEGER DEFAULT 0,
    UWAGI TEXT COLLATE TSQL,
    DOK_ZABLOKOWANY INTEGER,
    TYP INTEGER GENERATED ALWAYS AS (case RODZAJ when 'O' then 1 when 'D' then 2 end) VIRTUAL
);

-- A position of an order.
-- TYP 1 on a customer's order (RODZAJ 'O'), 2 on an order to a supplier ('D').
-- NAZWA is the name as printed on the order (taken from the article, and may be edited on the
-- order); NAZWA_INDYWIDUALNA and INDEKS_INDYWIDUALNY the contractor's own name and index of
-- the article; KOD_KRESKOWY the barcode; OPIS a description of up to 499 characters.
-- ZAMOWIONO is the quantity ordered, ZREALIZOWANO the quantity delivered so far;
-- ZAREZERWOWANO the quantity reserved for the customer, DO_REZERWACJI the quantity still to
-- be reserved. TRYBREJESTRACJI 0 is a position of an order in the normal registration mode.
-- CENA_NETTO, CENA_BRUTTO (and the _WAL twins in the order's currency) are the unit prices
-- before the discount; NARZUT the percent added to them, signed as RABAT is in the other
-- position tables: below 0 a discount, above 0 a mark-up. The values WARTOSC_* are of the
-- price after it (the view's CENA_Z_RABATEM*) times ZAMOWIONO, rounded to the grosz. VAT is
-- the position's VAT rate in per cent (STAWKA_VAT.STAWKA of KOD_VAT).
create table if not exists POZYCJA_ZAMOWIENIA (
    ID_POZYCJI_ZAMOWIENIA INTEGER PRIMARY KEY,
    ID_ZAMOWIENIA INTEGER,
    ID_ARTYKULU INTEGER,
    TYP INTEGER,
    NAZWA TEXT COLLATE TSQL,
    NAZWA_INDYWIDUALNA TEXT COLLATE TSQL,
    INDEKS_INDYWIDUALNY TEXT COLLATE TSQL,
    KOD_KRESKOWY TEXT COLLATE TSQL,
    OPIS TEXT COLLATE TSQL,
    ZAMOWIONO REAL,
    ZREALIZOWANO REAL DEFAULT 0,
    ZAREZERWOWANO REAL DEFAULT 0,
    DO_REZERWACJI REAL DEFAULT 0,
    JEDNOSTKA TEXT COLLATE TSQL,
    KOD_VAT TEXT COLLATE TSQL,
    CENA_NETTO REAL,
    CENA_BRUTTO REAL,
    CENA_NETTO_WAL REAL,
    CENA_BRUTTO_WAL REAL,
    NARZUT REAL DEFAULT 0,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    WARTOSC_NETTO_WAL REAL,
    WARTOSC_BRUTTO_WAL REAL,
    VAT REAL,
    TRYBREJESTRACJI INTEGER DEFAULT 0
);

create table if not exists TABELA_POWIAZAN_ZAMOWIEN (
    ID_POZYCJI_ZAMOWIENIA INTEGER,
    ID_ZAMOWIENIA INTEGER,
    ID_POZ_DOK_MAG INTEGER
);

-- An order with its contractor's name, under both names the lists and printouts read it by.
create view if not exists ZAMOWIENIE_V as
    select z.*, k.NAZWA as NAZWA_KONTRAHENTA, k.NAZWA as NAZWA,
           case z.RODZAJ when 'O' then 'od odbiorcy'
                         when 'D' then 'do dostawcy' else '' end as RODZAJ_TXT
    from ZAMOWIENIE z left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = z.ID_KONTRAHENTA);

-- A position with its order and its article. NAZWA is the position's own name (the article's
-- when the position has none); NAZWA_INDYWIDUALNA and INDEKS_INDYWIDUALNY fall back to that
-- name and to the article's catalogue index when the contractor has none of their own.
-- VAT is the symbol of the position's rate (its KOD_VAT: "23", "8", "zw"), as printouts print it.
-- CENA_Z_RABATEM* are the prices after NARZUT, rounded to 0.0001 half away from zero (in plain
-- SQLite functions, so that the sqlite3 shell reads the view as the library does): the
-- product is nudged by 1e-9 away from zero first, so that a half of the fourth place held in
-- binary just below its decimal value rounds up whichever way SQLite's round turns binary into
-- decimal. Prices carry at most four decimals and NARZUT two, so the exact product has at most
-- eight and the nudge never carries a value that is not such a half across one.
create view if not exists POZYCJA_ZAMOWIENIA_V as
    select p.ID_POZYCJI_ZAMOWIENIA, p.ID_ZAMOWIENIA, p.ID_ARTYKULU, p.TYP,
           coalesce(p.NAZWA, a.NAZWA) as NAZWA,
           coalesce(nullif(p.NAZWA_INDYWIDUALNA, ''), p.NAZWA, a.NAZWA) as NAZWA_INDYWIDUALNA,
           coalesce(nullif(p.INDEKS_INDYWIDUALNY, ''), a.INDEKS_KATALOGOWY)
               as INDEKS_INDYWIDUALNY,
           a.INDEKS_KATALOGOWY, a.INDEKS_HANDLOWY, p.KOD_KRESKOWY, p.OPIS,
           p.ZAMOWIONO, p.ZREALIZOWANO, p.ZAREZERWOWANO, p.DO_REZERWACJI, p.JEDNOSTKA, p.KOD_VAT,
           p.CENA_NETTO, p.CENA_BRUTTO, p.CENA_NETTO_WAL, p.CENA_BRUTTO_WAL, p.NARZUT,
           round(p.CENA_NETTO * p.F / 100 + sign(p.CENA_NETTO * p.F) * 1e-9, 4)
               as CENA_Z_RABATEM,
           round(p.CENA_BRUTTO * p.F / 100 + sign(p.CENA_BRUTTO * p.F) * 1e-9, 4)
               as CENA_Z_RABATEM_BRUTTO,
           round(p.CENA_NETTO_WAL * p.F / 100 + sign(p.CENA_NETTO_WAL * p.F) * 1e-9, 4)
               as CENA_Z_RABATEM_WAL,
           round(p.CENA_BRUTTO_WAL * p.F / 100 + sign(p.CENA_BRUTTO_WAL * p.F) * 1e-9, 4)
               as CENA_Z_RABATEM_BRUTTO_WAL,
           p.WARTOSC_NETTO, p.WARTOSC_BRUTTO, p.WARTOSC_NETTO_WAL, p.WARTOSC_BRUTTO_WAL,
           p.KOD_VAT as VAT,
           p.TRYBREJESTRACJI, z.NUMER, z.DATA, z.RODZAJ, z.ID_FIRMY, z.ID_MAGAZYNU,
           z.ID_KONTRAHENTA
    from (select q.*, 100 + coalesce(q.NARZUT, 0) as F from POZYCJA_ZAMOWIENIA q) p
    inner join ZAMOWIENIE z on (z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA)
    left outer join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU);

-- Every order position of an article, one row each, with its order: the order's number, state
-- (STAN_ZAM, the first letter of STATUS: "O" open, "Z" fulfilled), dates and contractor, TYP
-- "od odbiorcy" on a customer's order and "do dostawcy" on an order to a supplier, and the
-- position's quantities ordered, delivered, still to reserve and reserved (0 when empty).
create view if not exists ZAMOWIENIA_ARTYKULU_V as
    select z.NUMER, upper(substr(z.STATUS, 1, 1)) as STAN_ZAM, z.DATA, k.NAZWA as KONTRAHENT,
           case when p.TYP = 1 then 'od odbiorcy' else 'do dostawcy' end as TYP,
           coalesce(p.ZAMOWIONO, 0) as ZAMOWIONO, coalesce(p.ZREALIZOWANO, 0) as ZREALIZOWANO,
           coalesce(p.DO_REZERWACJI, 0) as DO_REZERWACJI,
           coalesce(p.ZAREZERWOWANO, 0) as ZAREZERWOWANO, z.DATA_REALIZACJI, z.ID_MAGAZYNU,
           p.ID_ARTYKULU, p.ID_ZAMOWIENIA
    from POZYCJA_ZAMOWIENIA p inner join ZAMOWIENIE z on (z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA)
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = z.ID_KONTRAHENTA);

-- The articles of the quantity analysis of orders, one row per article in the warehouse it is
-- kept in, with its kind in words (Rodzaj, 'Usługa' a service).
create view if not exists ANALIZA_ILOSCIOWA_ARTYKULOW_ZAM_V as
    select a.ID_ARTYKULU, a.ID_MAGAZYNU, a.RODZAJ as Rodzaj, a.NAZWA from ARTYKUL a;
