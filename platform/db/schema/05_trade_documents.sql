-- Trade documents (invoices, receipts, bills, corrections), their VAT rows and costs.

-- TYP_DOKUMENTU: 's' sale, 'ks' sale correction, 'z' purchase, 'kz' purchase correction.
create table if not exists TYP_DOKUMENTU_HANDLOWEGO (
    ID_TYPU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    SYGNATURA TEXT COLLATE TSQL,
    NAZWA TEXT COLLATE TSQL,
    TYP_DOKUMENTU TEXT COLLATE TSQL,
    DOK_KOREKTY INTEGER
);

-- TRYBREJESTRACJI: 0 ordinary, 1 unregistered, 2 non-turnover invoice for receipts,
-- 3 advance invoice; the trade register leaves out 1, 4 and 10, the turnover summary counts sales
-- in 0 and 3 and purchases in 0 and 10. Amounts without a suffix are in the base currency, *_WAL in SYM_WAL.
create table if not exists DOKUMENT_HANDLOWY (
    ID_DOKUMENTU_HANDLOWEGO INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    ID_TYPU INTEGER,
    TYP_DOKUMENTU TEXT COLLATE TSQL,
    DOK_HANDLOWY INTEGER,
    DOK_KOREKTY INTEGER,
    NUMER TEXT COLLATE TSQL,
    NUMER_PARAGONU TEXT COLLATE TSQL,
    MIEJSCE TEXT COLLATE TSQL,
    DATA_WYSTAWIENIA INTEGER,
    DATA_SPRZEDAZY INTEGER,
    DATA_WPLYWU INTEGER,
    TERMIN_PLAT INTEGER,
    FORMA_PLATNOSCI TEXT COLLATE TSQL,
    ID_KONTRAHENTA INTEGER,
    TYP_PLATNIKA TEXT COLLATE TSQL,
    ID_PLATNIKA INTEGER,
    ID_PRACOWNIKA INTEGER,
    ID_UZYTKOWNIKA INTEGER,
    BRUTTO_NETTO TEXT COLLATE TSQL,
    ODEBRAL TEXT COLLATE TSQL,
    UWAGI TEXT COLLATE TSQL,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    WARTOSC_NETTO_WAL REAL,
    WARTOSC_BRUTTO_WAL REAL,
    ZAPLACONO REAL,
    ZAPLACONO_WAL REAL,
    ZALICZKI REAL,
    SYM_WAL TEXT COLLATE TSQL,
    KURS_WAL REAL,
    DATA_KURSU INTEGER,
    DOK_WAL INTEGER,
    RODZAJ_PLAT INTEGER,  -- 1 a receivable (sales), -1 a payable (purchases)
    KRAJOWY_W_WALUCIE INTEGER,
    MP INTEGER,
    ID_RACHUNKU INTEGER,
    GRUPOWANIE INTEGER,
    TROJSTRONNY_UE INTEGER,
    POTWIERDZONY_UE INTEGER,
    ID_FZAL_ORG INTEGER,
    ID_FZAL INTEGER,
    ID_DOK_KORYGOWANEGO INTEGER,
    ID_DOK_ORYGINALNEGO INTEGER,
    ID_OSTATNIEJ_WERSJI INTEGER,
    TRYBREJESTRACJI INTEGER,
    DOK_ZABLOKOWANY INTEGER,
    SEMAFOR INTEGER,
    FISKALNY_OK INTEGER,
    ROZLICZONY INTEGER,
    DATA_OST_ROZLICZENIA INTEGER,
    DOK_ZAKSIEGOWANY INTEGER DEFAULT 0,  -- 1: handed to the bookkeeping (posted)
    OBLICZANIE_WG_CEN TEXT COLLATE TSQL,  -- the prices the document was computed from
    KOSZTY_W_PLN INTEGER,  -- 1: the costs (KOSZT_DOK_HANDL) are in złoty, not in SYM_WAL
    NR_PODSTAWY TEXT COLLATE TSQL,  -- the number of the document this one is issued on
    POZOSTALO REAL,  -- what is left to pay of WARTOSC_BRUTTO, in the base currency
    -- What has been paid of the document so far (the payment summaries' name of ZAPLACONO).
    RAZEM_ZAPLACONO REAL GENERATED ALWAYS AS (ZAPLACONO) VIRTUAL
);

-- The document as its printouts read it, with the type's signature and the parties' names.
create view if not exists DOKUMENT_HANDLOWY_RAP as
    select d.*, t.SYGNATURA, t.NAZWA as NAZWA_TYPU, k.NAZWA as NAZWA_KONTRAHENTA,
           k.ID_GRUPY as ID_GRUPY_KONTRAHENTA
    from DOKUMENT_HANDLOWY d
    left outer join TYP_DOKUMENTU_HANDLOWEGO t on (t.ID_TYPU = d.ID_TYPU)
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = d.ID_KONTRAHENTA);

-- VAT per rate of a document.
create table if not exists INTER_DOKH_VAT (
    ID_DOKUMENTU_HANDLOWEGO INTEGER,
    KOD_VAT TEXT COLLATE TSQL,
    NETTO REAL,
    VAT REAL,
    NETTO_WAL REAL,
    VAT_WAL REAL
);

create view if not exists INTER_DOKH_VAT_V as
    select v.ID_DOKUMENTU_HANDLOWEGO, v.KOD_VAT, v.NETTO, v.VAT, v.NETTO + v.VAT as BRUTTO,
           v.NETTO_WAL, v.VAT_WAL, s.STAWKA
    from INTER_DOKH_VAT v left outer join STAWKA_VAT s on (s.KOD_VAT = v.KOD_VAT);

-- VAT per rate of the advances of an advance-invoice chain.
create table if not exists INTER_DOKH_VAT_FZAL (
    ID_DOKUMENTU_HANDLOWEGO INTEGER,
    KOD_VAT TEXT COLLATE TSQL,
    NETTO REAL,
    VAT REAL,
    NETTO_WAL REAL,
    VAT_WAL REAL
);

-- Other components of a document's tax base (transport, insurance ...), in the document's
-- currency unless its KOSZTY_W_PLN is 1. BEZ_WPLYWU_NA_VAT 1: the cost does not enter the
-- tax base.
create table if not exists KOSZT_DOK_HANDL (
    ID_KOSZTU INTEGER PRIMARY KEY,
    ID_DOKUMENTU_HANDLOWEGO INTEGER,
    NAZWA TEXT COLLATE TSQL,
    ILOSC REAL,
    CENA_NETTO REAL,
    CENA_BRUTTO REAL,
    KOD_VAT TEXT COLLATE TSQL,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    BEZ_WPLYWU_NA_VAT INTEGER
);

-- The document as the VAT registers read it.
create view if not exists DOKUMENT_HANDLOWY_V as
    select d.* from DOKUMENT_HANDLOWY d;

-- The purchase value (own cost) of the goods a trade document sold.
create table if not exists WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO (
    ID_DOK_HANDLOWEGO INTEGER PRIMARY KEY,
    WARTOSC_ZAKUPU_NETTO REAL
);
