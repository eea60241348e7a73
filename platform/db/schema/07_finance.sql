-- Cash and bank documents and the cash and bank reports that group them.

-- SYGNATURA: "KP" cash in, "KW" cash out, "BP" bank in, "BW" bank out, "PW", "K".
-- ZNAK: +1 money comes in, -1 money goes out.
create table if not exists TYP_DOKUMENTU_FINANSOWEGO (
    ID_TYPU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    SYGNATURA TEXT COLLATE TSQL,
    NAZWA TEXT COLLATE TSQL,
    ZNAK INTEGER,
    -- The kind of operation the type records: 'K' cash, 'B' bank, 'R' an offset between
    -- settlements (a compensation); the turnover summary lists the types by it.
    RODZAJ_OPERACJI TEXT COLLATE TSQL,
    -- 'w' receipt, 'y' payment, 'k' moves no money (an offset)
    KIERUNEK TEXT COLLATE TSQL GENERATED ALWAYS AS (
        case when ZNAK > 0 then 'w' when ZNAK < 0 then 'y' else 'k' end) VIRTUAL
);

create table if not exists RAPORT_KAS_BANK (
    ID_RAPORTU_KB INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    RODZAJ TEXT COLLATE TSQL,
    ID_RACHUNKU_KASY INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA_OD INTEGER,
    DATA_DO INTEGER,
    SALDO_POCZATKOWE REAL,
    SALDO_KONCOWE REAL,
    SYM_WAL TEXT COLLATE TSQL,
    WPLYW REAL,
    WYPLYW REAL,
    -- The names the report printouts use.
    ID_RAP INTEGER GENERATED ALWAYS AS (ID_RAPORTU_KB) VIRTUAL,
    SALDO_OTWARCIA REAL GENERATED ALWAYS AS (SALDO_POCZATKOWE) VIRTUAL,
    DATA INTEGER GENERATED ALWAYS AS (DATA_OD) VIRTUAL
);

-- The per-currency opening balances of a cash report that keeps foreign cash.
create table if not exists RAP_WAL_KAS_BANK (
    ID_RAP_WAL INTEGER PRIMARY KEY,
    ID_RAP INTEGER,
    SYM_WAL TEXT COLLATE TSQL,
    SALDO_OTWARCIA REAL
);

-- TYP_PLATNIKA: 'k' contractor, 'p' employee, 'u' tax office.
create table if not exists DOKUMENT_FINANSOWY (
    ID_DOKUMENTU_FINANSOWEGO INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_TYPU INTEGER,
    ID_RAPORTU_KB INTEGER,
    ID_RACHUNKU_KASY INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA INTEGER,
    TYP_PLATNIKA TEXT COLLATE TSQL,
    ID_PLATNIKA INTEGER,
    KWOTA REAL,
    KWOTA_WAL REAL,
    SYM_WAL TEXT COLLATE TSQL,
    TYTULEM TEXT COLLATE TSQL,
    ID_UZYTKOWNIKA INTEGER,
    TRYBREJESTRACJI INTEGER,
    DOK_ZABLOKOWANY INTEGER,
    KURS REAL,               -- exchange rate of SYM_WAL
    NUMER_RACHUNKU TEXT COLLATE TSQL,  -- the payer's account the document names
    ID_PRACOWNIKA INTEGER,   -- the employee recorded on the document
    DOK_ZAKSIEGOWANY INTEGER DEFAULT 0,  -- 1: handed to the bookkeeping (posted)
    ID_RAP INTEGER GENERATED ALWAYS AS (ID_RAPORTU_KB) VIRTUAL
);

create view if not exists DOKUMENT_FINANSOWY_V as
    select d.* from DOKUMENT_FINANSOWY d;

-- Standard titles of financial documents per type (DOMYSLNY 1: the type's default).
create table if not exists OPIS_DOK_POZ_FIN (
    ID_OPISU INTEGER PRIMARY KEY,
    ID_DOKUMENTU_FINANSOWEGO INTEGER,
    OPIS TEXT COLLATE TSQL,
    KWOTA REAL,
    ID_TYPU INTEGER,
    DOMYSLNY INTEGER
);

-- Customs documents (SAD) of imports.
create table if not exists SAD (
    ID_SADU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA INTEGER,
    ID_KONTRAHENTA INTEGER,
    WARTOSC_CLA REAL,
    WARTOSC_VAT REAL
);
