-- Users, user groups, employees with their addresses and accounts, and the selection marks.

create table if not exists UZYTKOWNIK (
    ID_UZYTKOWNIKA INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    LOGIN TEXT COLLATE TSQL,
    ID_PRACOWNIKA INTEGER,
    ID_FIRMY INTEGER,
    -- 1 = every right granted (the administrator's account)
    ADMINISTRATOR INTEGER,
    ZABLOKOWANY INTEGER
);

create table if not exists GRUPAUZYTKOWNIKOW (
    ID_GRUPY INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    ID_FIRMY INTEGER
);

create table if not exists UZYTKOWNIKGRUPY (
    ID_UZYTKOWNIKA INTEGER,
    ID_GRUPY INTEGER,
    PRIMARY KEY (ID_UZYTKOWNIKA, ID_GRUPY)
);

create table if not exists PRACOWNIK (
    ID_PRACOWNIKA INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    NAZWISKO TEXT COLLATE TSQL,
    IMIE_1 TEXT COLLATE TSQL,
    IMIE_2 TEXT COLLATE TSQL,
    PESEL TEXT COLLATE TSQL,
    KOD_PRACOWNIKA TEXT COLLATE TSQL,
    NR_EWIDENCYJNY TEXT COLLATE TSQL,
    STANOWISKO TEXT COLLATE TSQL
);

create table if not exists ADRESY_PRACOWNIKA (
    ID_ADRESU INTEGER PRIMARY KEY,
    ID_PRACOWNIKA INTEGER,
    DATA INTEGER,
    KOD_POCZTOWY TEXT COLLATE TSQL,
    MIEJSCOWOSC TEXT COLLATE TSQL,
    ULICA_LOKAL TEXT COLLATE TSQL,
    ULICA TEXT COLLATE TSQL,
    NR_DOMU TEXT COLLATE TSQL,
    NR_LOKALU TEXT COLLATE TSQL,
    DATA_OD INTEGER GENERATED ALWAYS AS (DATA) VIRTUAL
);

create table if not exists RACHUNEK_PRACOWNIKA (
    ID_RACHUNKU INTEGER PRIMARY KEY,
    ID_PRACOWNIKA INTEGER,
    ID_BANKU INTEGER,
    NUMER_RACHUNKU TEXT COLLATE TSQL,
    LK TEXT COLLATE TSQL,
    SYM_WALUTY TEXT COLLATE TSQL
);

-- Marked rows of the lists: UZYCIE is the kind of object, ID_SESJI the user, ID the row's key.
create table if not exists ZAZNACZONE (
    UZYCIE INTEGER,
    ID_SESJI INTEGER,
    ID INTEGER
);

-- Named rights ("DKontr", "UKontr", ...) of a user (ID_UZYTKOWNIKA) or, with
-- ID_UZYTKOWNIKA 0, of a user group; PARAMETR1..5 narrow a right (0 = any), DOZWOLONE 1 grants.
create table if not exists UPRAWNIENIE (
    ID_UPRAWNIENIA INTEGER PRIMARY KEY,
    KOD TEXT COLLATE TSQL,
    ID_UZYTKOWNIKA INTEGER,
    ID_GRUPY INTEGER,
    PARAMETR1 INTEGER DEFAULT 0,
    PARAMETR2 INTEGER DEFAULT 0,
    PARAMETR3 INTEGER DEFAULT 0,
    PARAMETR4 INTEGER DEFAULT 0,
    PARAMETR5 INTEGER DEFAULT 0,
    DOZWOLONE INTEGER
);

-- The records a user may see under a right that limits its list (ID = the record's id).
create table if not exists UPRAWNIENIE_LISTA (
    KOD TEXT COLLATE TSQL,
    ID_UZYTKOWNIKA INTEGER,
    ID INTEGER
);

-- Access of a user group to a report; RODZAJ_DOSTEPU is the kind of access.
create table if not exists DOSTEPDORAPORTOW (
    ID_GRUPY INTEGER,
    ID_RAPORTU INTEGER,
    RODZAJ_DOSTEPU INTEGER
);

-- Configuration values: ZAKRES 's' for the whole system (ID_UZYTKOWNIKA 0), 'u' per user.
create table if not exists PARAMETR_KONFIGURACJI (
    ZAKRES TEXT COLLATE TSQL,
    ID_UZYTKOWNIKA INTEGER,
    KLUCZ TEXT COLLATE TSQL,
    WARTOSC TEXT COLLATE TSQL
);

-- A user's window settings (sort order, column widths, ...), by window name and key.
create table if not exists PARAMETR_OKNA (
    ID_UZYTKOWNIKA INTEGER,
    OKNO TEXT COLLATE TSQL,
    KLUCZ TEXT COLLATE TSQL,
    WARTOSC TEXT COLLATE TSQL
);

-- The audit of changes to records: who (ID_UZYTKOWNIKA) did what (AKCJA: 1 insert, 2 change,
-- 3 delete) to which record (TABELA, ID_REKORDU) of which company, when (DATA a day number,
-- GODZINA hundredths of a second after midnight plus one), with a description (OPIS).
create table if not exists DZIENNIK_ZMIAN (
    ID_WPISU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    PARAMETR INTEGER,
    ID_UZYTKOWNIKA INTEGER,
    ID_REKORDU INTEGER,
    TABELA TEXT COLLATE TSQL,
    AKCJA INTEGER,
    OPIS TEXT COLLATE TSQL,
    RODZAJ INTEGER,
    DATA INTEGER,
    GODZINA INTEGER
);
