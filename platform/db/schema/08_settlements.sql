-- Settlements (receivables and liabilities) and the payments that clear them.

-- TYP_DOK: 'h' raised by a trade document, 'f' by a financial document, 'n' interest note.
-- RODZAJ: 'N' receivable, 'Z' liability. POZOSTALO = WARTOSC_BRUTTO - RAZEM_ZAPLACONO.
create table if not exists ROZRACHUNEK (
    ID_ROZRACHUNKU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    TYP_DOK TEXT COLLATE TSQL,
    ID_DOKUMENTU INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA_WYSTAWIENIA INTEGER,
    TERMIN_PLATNOSCI INTEGER,
    TYP_PLATNIKA TEXT COLLATE TSQL,
    ID_PLATNIKA INTEGER,
    RODZAJ TEXT COLLATE TSQL,
    WARTOSC_BRUTTO REAL,
    RAZEM_ZAPLACONO REAL,
    POZOSTALO REAL,
    SYM_WAL TEXT COLLATE TSQL,
    PRZELICZNIK_WAL REAL,
    WARTOSC_BRUTTO_WAL REAL,
    RAZEM_ZAPLACONO_WAL REAL,
    POZOSTALO_WAL REAL,
    SUMA_ODSETEK REAL,
    DATA_OST_ZAPLATY INTEGER
);

-- One row per settlement with the payer's name.
create view if not exists ROZRACHUNEK_V as
    select r.*,
           case r.TYP_PLATNIKA
               when 'k' then (select k.NAZWA from KONTRAHENT k
                              where k.ID_KONTRAHENTA = r.ID_PLATNIKA)
               when 'p' then (select p.NAZWISKO || ' ' || p.IMIE_1 from PRACOWNIK p
                              where p.ID_PRACOWNIKA = r.ID_PLATNIKA)
               when 'u' then (select u.NAZWA from URZEDY u where u.ID_URZEDU = r.ID_PLATNIKA)
           end as PLATNIK
    from ROZRACHUNEK r;

-- Settlements as the warehouse side sees them: the document they come from.
create view if not exists ROZRACHUNEK_MAG_V as
    select r.ID_ROZRACHUNKU, r.ID_FIRMY, r.TYP_DOK, r.ID_DOKUMENTU as ID_NAG_DOK_M, r.RODZAJ,
           r.POZOSTALO, r.SYM_WAL as SYM_WALUTY, r.POZOSTALO_WAL as POZOSTALO_W,
           r.NUMER as NR_DOK, r.DATA_WYSTAWIENIA as DATA_DOK, r.TYP_PLATNIKA, r.ID_PLATNIKA
    from ROZRACHUNEK r;

-- A financial document paying (part of) a settlement. CZY_POWSTAJE_ROZRACHUNEK 2 = the
-- payment was made with the document itself (cash at issue).
create table if not exists INTER_FIN_ROZRACH (
    ID_POZYCJI INTEGER PRIMARY KEY,
    ID_DOKUMENTU_FINANSOWEGO INTEGER,
    ID_ROZRACHUNKU INTEGER,
    KWOTA REAL,
    KWOTA_WAL REAL,
    CZY_POWSTAJE_ROZRACHUNEK INTEGER,
    SUMA_ODSETEK REAL,
    ID_NOTY INTEGER,
    OPISPOZYCJI TEXT COLLATE TSQL
);
