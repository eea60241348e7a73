-- Settlements (receivables and liabilities) and the payments that clear them.

-- TYP_DOK: 'h' raised by a trade document, 'f' by a financial document, 'n' interest note.
-- RODZAJ: 'N' receivable, 'Z' liability, 'P' the settlement of a payment (a financial document
-- that clears others; TYP_DOK 'f'). POZOSTALO = WARTOSC_BRUTTO - RAZEM_ZAPLACONO.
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
    DATA_OST_ZAPLATY INTEGER,
    CZY_PREFIKS INTEGER, -- interest note: 1 = the account prints with its PREFIKS
    ID_PRACOWNIKA INTEGER -- the employee recorded on the settlement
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

-- Settlements as the warehouse side sees them: the document they come from, its due date and
-- the payer's form of payment.
create view if not exists ROZRACHUNEK_MAG_V as
    select r.ID_ROZRACHUNKU, r.ID_FIRMY, r.TYP_DOK, r.ID_DOKUMENTU as ID_NAG_DOK_M, r.RODZAJ,
           r.POZOSTALO, r.SYM_WAL as SYM_WALUTY, r.POZOSTALO_WAL as POZOSTALO_W,
           r.NUMER as NR_DOK, r.DATA_WYSTAWIENIA as DATA_DOK, r.TYP_PLATNIKA, r.ID_PLATNIKA,
           r.TERMIN_PLATNOSCI,
           case r.TYP_PLATNIKA
               when 'k' then (select k.FORMA_PLATNOSCI from KONTRAHENT k
                              where k.ID_KONTRAHENTA = r.ID_PLATNIKA)
           end as FORMA_PLATNOSCI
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

-- The rates of an interest table (TABELA_ODSETEK) by period: the rate of day d, in percent a
-- year, is that of the row with the latest DATA_OD not after d; before the first row it is 0.
create table if not exists TABELA_ODSETEK_STOPA (
    ID_TABELI INTEGER,
    DATA_OD INTEGER,
    STOPA REAL,
    PRIMARY KEY (ID_TABELI, DATA_OD)
);

-- The settlement entries the balances sum: a row 'h' for every settlement that raises an
-- amount (not the settlements of payments) on its issue day, and a row 'f' for every payment
-- linked to it on the payment's day, with ZNAK_SUM 1. TYP_DOKUM_HANDL tells the side: 'zakup'
-- a liability, 'sprzedaz' the rest. Liabilities are stored with their sign turned, so that
-- "minus WARTOSC_BRUTTO" of the purchase side gives the documents as they were issued.
create view if not exists ROZRACHUNEK_RAP_V as
    select r.ID_ROZRACHUNKU, r.ID_FIRMY, 'h' as TYP_DOK, r.TYP_PLATNIKA, r.ID_PLATNIKA,
           case when r.RODZAJ = 'Z' then 'zakup' else 'sprzedaz' end as TYP_DOKUM_HANDL,
           case when r.RODZAJ = 'Z' then -r.WARTOSC_BRUTTO else r.WARTOSC_BRUTTO end
               as WARTOSC_BRUTTO,
           case when r.RODZAJ = 'Z' then -r.WARTOSC_BRUTTO_WAL else r.WARTOSC_BRUTTO_WAL end
               as WARTOSC_BRUTTO_WAL,
           1 as ZNAK_SUM, r.DATA_WYSTAWIENIA, r.SYM_WAL, r.NUMER, r.RODZAJ, r.TERMIN_PLATNOSCI,
           r.ID_DOKUMENTU
    from ROZRACHUNEK r
    where ifnull(r.RODZAJ, '') <> 'P'
    union all
    select r.ID_ROZRACHUNKU, r.ID_FIRMY, 'f', r.TYP_PLATNIKA, r.ID_PLATNIKA,
           case when r.RODZAJ = 'Z' then 'zakup' else 'sprzedaz' end,
           case when r.RODZAJ = 'Z' then -i.KWOTA else i.KWOTA end,
           case when r.RODZAJ = 'Z' then -i.KWOTA_WAL else i.KWOTA_WAL end,
           1, f.DATA, r.SYM_WAL, f.NUMER, r.RODZAJ, r.TERMIN_PLATNOSCI,
           f.ID_DOKUMENTU_FINANSOWEGO
    from INTER_FIN_ROZRACH i
    inner join ROZRACHUNEK r on r.ID_ROZRACHUNKU = i.ID_ROZRACHUNKU
    inner join DOKUMENT_FINANSOWY f on f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO
    where ifnull(r.RODZAJ, '') <> 'P';

-- Clearing entries: a payment's link to the settlement it clears (ID_ROZRACHUNKU_ZWIAZEK),
-- seen from the settlement of the paying financial document (ID_ROZRACHUNKU, TYP_DOK 'f');
-- ID_POZ_DOK_M is the link's INTER_FIN_ROZRACH.ID_POZYCJI. A payment without a settlement of
-- its own has no clearing entry.
create view if not exists ROZLICZENIE_MAG_V as
    select i.ID_POZYCJI as ID_POZ_DOK_M, i.ID_ROZRACHUNKU as ID_ROZRACHUNKU_ZWIAZEK,
           p.ID_ROZRACHUNKU, i.KWOTA, i.KWOTA_WAL
    from INTER_FIN_ROZRACH i
    inner join ROZRACHUNEK p on p.TYP_DOK = 'f' and p.ID_DOKUMENTU = i.ID_DOKUMENTU_FINANSOWEGO;
