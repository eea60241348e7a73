-- The shared run-time library's own storage: variant parameters, configuration values,
-- window settings, rights, the lists of a right limited to chosen records, and the
-- classifier columns with their values.

-- One parameter of a saved variant (WARIANT): a text key with a text value.
create table if not exists WARIANT_PARAMETR (
    ID_WARIANTU INTEGER NOT NULL,
    KLUCZ TEXT COLLATE TSQL NOT NULL,
    WARTOSC TEXT COLLATE TSQL,
    PRIMARY KEY (ID_WARIANTU, KLUCZ)
);

-- Configuration values: ZAKRES 's' shared (ID_UZYTKOWNIKA 0) or 'u' one user's.
create table if not exists PARAMETR_KONFIGURACJI (
    ZAKRES TEXT COLLATE TSQL NOT NULL,
    ID_UZYTKOWNIKA INTEGER NOT NULL,
    KLUCZ TEXT COLLATE TSQL NOT NULL,
    WARTOSC TEXT COLLATE TSQL,
    PRIMARY KEY (ZAKRES, ID_UZYTKOWNIKA, KLUCZ)
);

-- A user's settings of one window or list (sort order, splitter, tree state ...).
create table if not exists PARAMETR_OKNA (
    ID_UZYTKOWNIKA INTEGER NOT NULL,
    OKNO TEXT COLLATE TSQL NOT NULL,
    KLUCZ TEXT COLLATE TSQL NOT NULL,
    WARTOSC TEXT COLLATE TSQL,
    PRIMARY KEY (ID_UZYTKOWNIKA, OKNO, KLUCZ)
);

-- Access of user groups to reports: RODZAJ_DOSTEPU 0 none, 2 run only, 1 (or any other) full.
create table if not exists DOSTEPDORAPORTOW (
    ID_RAPORTU INTEGER NOT NULL,
    ID_GRUPY INTEGER NOT NULL,
    RODZAJ_DOSTEPU INTEGER NOT NULL
);
create index if not exists DOSTEPDORAPORTOW_GRUPA on DOSTEPDORAPORTOW (ID_GRUPY, ID_RAPORTU);

-- Rights by name. A row names either a user (ID_UZYTKOWNIKA) or a group (ID_GRUPY); the
-- five parameters narrow it to one object each (0 = any); DOZWOLONE 0 refuses, 1 grants.
create table if not exists UPRAWNIENIE (
    KOD TEXT COLLATE TSQL NOT NULL,
    ID_UZYTKOWNIKA INTEGER NOT NULL DEFAULT 0,
    ID_GRUPY INTEGER NOT NULL DEFAULT 0,
    PARAMETR1 INTEGER NOT NULL DEFAULT 0,
    PARAMETR2 INTEGER NOT NULL DEFAULT 0,
    PARAMETR3 INTEGER NOT NULL DEFAULT 0,
    PARAMETR4 INTEGER NOT NULL DEFAULT 0,
    PARAMETR5 INTEGER NOT NULL DEFAULT 0,
    DOZWOLONE INTEGER NOT NULL
);
create index if not exists UPRAWNIENIE_KOD on UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY);

-- The records a user may see under a right limited to a list (for example "OKontr").
create table if not exists UPRAWNIENIE_LISTA (
    KOD TEXT COLLATE TSQL NOT NULL,
    ID_UZYTKOWNIKA INTEGER NOT NULL,
    ID INTEGER NOT NULL,
    PRIMARY KEY (KOD, ID_UZYTKOWNIKA, ID)
);

-- Classifier columns of an object kind ("Kontrahent", "Dokument_handlowy" ...), 1 to 10.
create table if not exists KLASYFIKATOR_KOLUMNA (
    RODZAJ TEXT COLLATE TSQL NOT NULL,
    NR INTEGER NOT NULL,
    NAZWA TEXT COLLATE TSQL,
    UZYWANY INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (RODZAJ, NR)
);

-- The classifier values of one record of an object kind.
create table if not exists KLASYFIKATOR_WARTOSC (
    RODZAJ TEXT COLLATE TSQL NOT NULL,
    ID INTEGER NOT NULL,
    NR INTEGER NOT NULL,
    WARTOSC TEXT COLLATE TSQL,
    PRIMARY KEY (RODZAJ, ID, NR)
);
create index if not exists KLASYFIKATOR_WARTOSC_NR on KLASYFIKATOR_WARTOSC (RODZAJ, NR, WARTOSC);
