-- Dictionaries shared by every area: companies and their addresses, currencies, countries,
-- provinces, VAT rates, banks, company accounts and cash desks, tax offices, payment forms,
-- numbering, interest tables, printers, cash registers and the object list.

create table if not exists FIRMA (
    ID_FIRMY INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    NAZWA_PELNA TEXT COLLATE TSQL,
    NIP TEXT COLLATE TSQL,
    REGON TEXT COLLATE TSQL,
    NAGLOWEK1 TEXT COLLATE TSQL,
    NAGLOWEK2 TEXT COLLATE TSQL,
    ID_ADRESU_DOMYSLNEGO INTEGER,
    SYM_WAL TEXT COLLATE TSQL,
    PLIK_LOGO TEXT COLLATE TSQL,  -- picture printed beside the document header; empty = none
    ID_RACHUNKU INTEGER           -- the company's default account (RACHUNEK_FIRMY); 0 = none
);

-- Company addresses over time: the address valid on a day is the latest row of that
-- company and kind whose DATA is not after the day.
create table if not exists ADRESY_FIRMY (
    ID_ADRESU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    DATA INTEGER,
    RODZAJ_ADRESU TEXT COLLATE TSQL,
    ULICA TEXT COLLATE TSQL,
    NR_DOMU TEXT COLLATE TSQL,
    NR_LOKALU TEXT COLLATE TSQL,
    KOD_POCZTOWY TEXT COLLATE TSQL,
    MIEJSCOWOSC TEXT COLLATE TSQL,
    SYM_KRAJU TEXT COLLATE TSQL,
    WOJEWODZTWO TEXT COLLATE TSQL
);

create table if not exists WALUTY (
    SYM_WALUTY TEXT COLLATE TSQL PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    PRZELICZNIK REAL,
    BAZOWA INTEGER  -- 1: the base currency
);

create table if not exists KRAJE (
    SYM_KRAJU TEXT COLLATE TSQL PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    UE INTEGER
);

create table if not exists WOJEWODZTWO (
    ID_WOJEWODZTWA INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL
);

create table if not exists STAWKA_VAT (
    KOD_VAT TEXT COLLATE TSQL PRIMARY KEY,
    STAWKA REAL,
    NAZWA TEXT COLLATE TSQL,
    AKTYWNY INTEGER
);

create table if not exists BANKI (
    ID_BANKU INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    SWIFT TEXT COLLATE TSQL,
    MIEJSCOWOSC TEXT COLLATE TSQL
);

create table if not exists RACHUNEK_FIRMY (
    ID_RACHUNKU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_BANKU INTEGER,
    NUMER_RACHUNKU TEXT COLLATE TSQL,
    LK TEXT COLLATE TSQL,
    SYM_WALUTY TEXT COLLATE TSQL,
    DOMYSLNY INTEGER,
    PREFIKS TEXT COLLATE TSQL -- up to 3 characters printed before the account on a note
);

create table if not exists KASY_FIRMY (
    ID_KASY INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    NAZWA TEXT COLLATE TSQL,
    SYMBOL TEXT COLLATE TSQL,
    SYM_WALUTY TEXT COLLATE TSQL
);

create table if not exists URZEDY (
    ID_URZEDU INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    KOD_POCZTOWY TEXT COLLATE TSQL,
    MIEJSCOWOSC TEXT COLLATE TSQL,
    ULICA_LOKAL TEXT COLLATE TSQL
);

create table if not exists RACHUNEK_URZEDU (
    ID_RACHUNKU INTEGER PRIMARY KEY,
    ID_URZEDU INTEGER,
    ID_BANKU INTEGER,
    NUMER_RACHUNKU TEXT COLLATE TSQL,
    LK TEXT COLLATE TSQL
);

create table if not exists FORMA_PLATNOSCI (
    ID_FORMY INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    TERMIN INTEGER
);

create table if not exists NUMERACJA (
    ID_NUMERACJI INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_TYPU INTEGER,
    ROK INTEGER,
    NUMER INTEGER,
    MASKA TEXT COLLATE TSQL
);

create table if not exists TABELA_ODSETEK (
    ID_TABELI INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    DATA_OD INTEGER,
    STOPA REAL
);

create table if not exists NAGLOWEKKONFIG (
    ID_NAGLOWKA INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    WARTOSC TEXT COLLATE TSQL
);

create table if not exists POZYCJAKONFIG (
    ID_POZYCJI INTEGER PRIMARY KEY,
    ID_NAGLOWKA INTEGER,
    NAZWA TEXT COLLATE TSQL,
    WARTOSC TEXT COLLATE TSQL
);

create table if not exists INTERFIRMAPOZYCJA (
    ID_FIRMY INTEGER,
    ID_POZYCJI INTEGER,
    WARTOSC TEXT COLLATE TSQL
);

create table if not exists DRUKARKA (
    ID_DRUKARKI INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    SCIEZKA TEXT COLLATE TSQL
);

create table if not exists ECR (
    ID_ECR INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    NAZWA TEXT COLLATE TSQL
);

create table if not exists VOR_LISTA_OBIEKTOW (
    ID_OBIEKTU INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    KOD INTEGER
);

-- The pass-through result buffers of the data library are declared over these names;
-- statements are sent through them, the tables themselves hold nothing.
create table if not exists VAX (ID INTEGER);
create table if not exists VAX1 (ID INTEGER);
create table if not exists VAX2 (ID INTEGER);
