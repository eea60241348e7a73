-- Customer and supplier orders, their positions and their links to warehouse positions.

-- RODZAJ: 'O' order from a customer, 'D' order to a supplier; the view's RODZAJ_TXT is the
-- order's kind text, "od odbiorcy" or "do dostawcy".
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
    STATUS TEXT COLLATE TSQL,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    UWAGI TEXT COLLATE TSQL,
    DOK_ZABLOKOWANY INTEGER
);

create table if not exists POZYCJA_ZAMOWIENIA (
    ID_POZYCJI_ZAMOWIENIA INTEGER PRIMARY KEY,
    ID_ZAMOWIENIA INTEGER,
    ID_ARTYKULU INTEGER,
    ILOSC REAL,
    ILOSC_ZREALIZOWANA REAL,
    JEDNOSTKA TEXT COLLATE TSQL,
    KOD_VAT TEXT COLLATE TSQL,
    CENA_NETTO REAL,
    CENA_BRUTTO REAL,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL
);

create table if not exists TABELA_POWIAZAN_ZAMOWIEN (
    ID_POZYCJI_ZAMOWIENIA INTEGER,
    ID_ZAMOWIENIA INTEGER,
    ID_POZ_DOK_MAG INTEGER
);

create view if not exists ZAMOWIENIE_V as
    select z.*, k.NAZWA as NAZWA_KONTRAHENTA,
           case z.RODZAJ when 'O' then 'od odbiorcy'
                         when 'D' then 'do dostawcy' else '' end as RODZAJ_TXT
    from ZAMOWIENIE z left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = z.ID_KONTRAHENTA);

create view if not exists POZYCJA_ZAMOWIENIA_V as
    select p.*, a.NAZWA, a.INDEKS_KATALOGOWY, z.NUMER, z.DATA, z.RODZAJ, z.ID_FIRMY,
           z.ID_KONTRAHENTA
    from POZYCJA_ZAMOWIENIA p
    inner join ZAMOWIENIE z on (z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA)
    left outer join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU);

-- Ordered and still open quantity of each article per order kind.
create view if not exists ZAMOWIENIA_ARTYKULU_V as
    select p.ID_ARTYKULU, z.ID_FIRMY, z.RODZAJ, sum(p.ILOSC) as ILOSC,
           sum(p.ILOSC - coalesce(p.ILOSC_ZREALIZOWANA, 0)) as ILOSC_DO_REALIZACJI
    from POZYCJA_ZAMOWIENIA p inner join ZAMOWIENIE z on (z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA)
    group by p.ID_ARTYKULU, z.ID_FIRMY, z.RODZAJ;
