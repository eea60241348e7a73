-- Warehouses, article categories, articles with their prices, customer price lists,
-- price changes, stocktaking rows and serial codes.

create table if not exists MAGAZYN (
    ID_MAGAZYNU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    SYMBOL TEXT COLLATE TSQL,
    NAZWA TEXT COLLATE TSQL,
    NAGLOWEK TEXT COLLATE TSQL,
    ID_RACHUNKU INTEGER,
    KOD_POCZTOWY TEXT COLLATE TSQL,
    MIEJSCOWOSC TEXT COLLATE TSQL,
    ULICA_LOKAL TEXT COLLATE TSQL
);

-- Second copy of the warehouse table (the other warehouse of a transfer).
create view if not exists MAGAZYN1 as select * from MAGAZYN;

create table if not exists INTERMAGAZYNGRUPA (
    ID_MAGAZYNU INTEGER,
    ID_GRUPY INTEGER
);

-- Categories form a tree: ID_NADRZEDNEJ the parent, none (NULL or 0) on a root.
create table if not exists KATEGORIA_ARTYKULU (
    ID_KATEGORII INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_NADRZEDNEJ INTEGER,
    NAZWA TEXT COLLATE TSQL
);

-- The multi-level category tree: every category with its depth (POZIOM, 0 on a root) and
-- KOD_TREE, the path of its ids from the root, each written in ten digits and joined by ".",
-- so that a category sorts right after its parent and before its parent's next child.
create view if not exists KATEGORIA_ARTYKULU_TREE as
    with recursive drzewo(ID, KOD, POZIOM) as (
        select k.ID_KATEGORII, substr('0000000000' || k.ID_KATEGORII, -10, 10), 0
        from KATEGORIA_ARTYKULU k
        where ifnull(k.ID_NADRZEDNEJ, 0) = 0
        union all
        select k.ID_KATEGORII, d.KOD || '.' || substr('0000000000' || k.ID_KATEGORII, -10, 10),
               d.POZIOM + 1
        from KATEGORIA_ARTYKULU k inner join drzewo d on (k.ID_NADRZEDNEJ = d.ID)
        where d.POZIOM < 20)
    select d.ID as ID_KATEGORII_TREE, k.ID_FIRMY, k.ID_NADRZEDNEJ, d.POZIOM, d.KOD as KOD_TREE,
           k.NAZWA
    from drzewo d inner join KATEGORIA_ARTYKULU k on (k.ID_KATEGORII = d.ID);

-- RODZAJ_ARTYKULU: 'T' goods, 'U' service, 'O' returnable packaging. CENA_KGO: the net
-- waste-management cost (KGO) per unit of JEDNOSTKA, NULL or 0 when the article bears none.
-- NAZWA_ORYG the article's original name (the producer's). An article belongs to its company;
-- ID_MAGAZYNU is the warehouse it is kept in (the company's first), RODZAJ its kind in words
-- ('Towar', 'Usługa', 'Opakowanie', 'Produkt', 'Materiał'), STAN its stock there in base units,
-- ZAREZERWOWANO the quantity reserved for customers' orders, ILOSC_EDYTOWANA the quantity held
-- by documents being edited.
create table if not exists ARTYKUL (
    ID_ARTYKULU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_KATEGORII INTEGER,
    NAZWA TEXT COLLATE TSQL,
    NAZWA2 TEXT COLLATE TSQL,
    INDEKS_KATALOGOWY TEXT COLLATE TSQL,
    INDEKS_HANDLOWY TEXT COLLATE TSQL,
    KOD_KRESKOWY TEXT COLLATE TSQL,
    PKWIU TEXT COLLATE TSQL,
    SWWKU TEXT COLLATE TSQL,
    KOD_CN TEXT COLLATE TSQL,
    PLU TEXT COLLATE TSQL,
    LOKALIZACJA TEXT COLLATE TSQL,
    JEDNOSTKA TEXT COLLATE TSQL,
    RODZAJ_ARTYKULU TEXT COLLATE TSQL,
    VAT_SPRZEDAZY TEXT COLLATE TSQL,
    VAT_ZAKUPU TEXT COLLATE TSQL,
    JED_WAGI TEXT COLLATE TSQL,
    WAGA REAL,
    NAZWA_CERTYFIKATU TEXT COLLATE TSQL,
    ZABLOKOWANY INTEGER,
    CENA_KGO REAL,
    ID_JEDNOSTKI INTEGER,
    ID_JEDNOSTKI_SPRZ INTEGER,
    STAN REAL,
    ZAREZERWOWANO REAL,
    ILOSC_EDYTOWANA REAL,
    -- Production: the article whose product definition makes this one; its kind in words, its
    -- purchase price and its warehouse as above.
    ID_ARTYKULU_PROD INTEGER,
    RODZAJ TEXT COLLATE TSQL,
    CENA_ZAKUPU_NETTO REAL,
    ID_MAGAZYNU INTEGER,
    NAZWA_ORYG TEXT COLLATE TSQL,
    -- The purchase price of the record, gross (CENA_ZAKUPU_NETTO its net twin), per storage
    -- unit; the default purchase unit (none: the storage unit); the promotion, from and to a
    -- day number (both days in it), with its net and gross price per storage unit; the
    -- default price kind (a CENA of the company); the category of the multi-level tree (an
    -- id of KATEGORIA_ARTYKULU, which may be any level of it).
    CENA_ZAKUPU_BRUTTO REAL,
    ID_JEDNOSTKI_ZAK INTEGER,
    PROMOCJA_OD INTEGER,
    PROMOCJA_DO INTEGER,
    CENA_PROMOCJI_N REAL,
    CENA_PROMOCJI_B REAL,
    ID_CENY_DOM INTEGER,
    ID_KATEGORII_TREE INTEGER
);

-- Units of a company: SKROT the abbreviation printed, PRZELICZNIK base units per unit.
-- ARTYKUL.ID_JEDNOSTKI is the article's storage unit, ID_JEDNOSTKI_SPRZ its default sales unit.
-- ID_ARTYKULU is NULL on a base unit, which any article of the company may name; an alternative
-- unit of one article (a carton of 12, say) names that article.
create table if not exists JEDNOSTKA (
    ID_JEDNOSTKI INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    SKROT TEXT COLLATE TSQL,
    NAZWA TEXT COLLATE TSQL,
    PRZELICZNIK REAL,
    ID_ARTYKULU INTEGER
);

-- Price kinds of a company ("Hurtowa", "Detaliczna", ...), keyed by company and price id.
-- ZAZNACZONA 1 marks the company's main selling price kinds, which the price lists show
-- ticked; 0 or none the others.
create table if not exists CENA (
    ID_FIRMY INTEGER,
    ID_CENY INTEGER,
    NAZWA TEXT COLLATE TSQL,
    ZAZNACZONA INTEGER,
    PRIMARY KEY (ID_FIRMY, ID_CENY)
);

-- An article's price of a kind (ID_CENY of the article's company) in a unit, in the currency
-- SYM_WALUTY; KURS złoty per unit of that currency (1 or none for złoty).
create table if not exists CENA_ARTYKULU (
    ID_CENY_ARTYKULU INTEGER PRIMARY KEY,
    ID_ARTYKULU INTEGER,
    ID_CENY INTEGER,
    JEDNOSTKA TEXT COLLATE TSQL,
    PRZELICZNIK REAL,
    CENA_NETTO REAL,
    CENA_BRUTTO REAL,
    SYM_WALUTY TEXT COLLATE TSQL,
    KURS REAL
);

-- SYM_WAL is SYM_WALUTY under the name the stock reports read; KURS is 1 for a price without
-- a rate.
create view if not exists CENA_ARTYKULU_V as
    select ca.ID_CENY, ca.ID_ARTYKULU, c.NAZWA, ca.JEDNOSTKA, ca.PRZELICZNIK, ca.CENA_NETTO,
           ca.CENA_BRUTTO, ca.SYM_WALUTY, a.ID_FIRMY, a.NAZWA as NAZWA_ARTYKULU,
           a.INDEKS_KATALOGOWY, a.INDEKS_HANDLOWY, a.VAT_SPRZEDAZY, ca.SYM_WALUTY as SYM_WAL,
           coalesce(nullif(ca.KURS, 0), 1) as KURS
    from CENA_ARTYKULU ca inner join ARTYKUL a on (a.ID_ARTYKULU = ca.ID_ARTYKULU)
    left outer join CENA c on (c.ID_FIRMY = a.ID_FIRMY and c.ID_CENY = ca.ID_CENY);

-- Article names, indexes and prices agreed for a price group; SPRZEDAZ_ZAKUP 0 = sale side.
create table if not exists CENNIK_INDYWIDUALNY (
    ID_CENNIKA INTEGER PRIMARY KEY,
    ID_GRUPY INTEGER,
    ID_ARTYKULU INTEGER,
    SPRZEDAZ_ZAKUP INTEGER,
    NAZWA_ARTYKULU TEXT COLLATE TSQL,
    INDEKS TEXT COLLATE TSQL,
    CENA_NETTO REAL
);

-- The same for one contractor.
create table if not exists CENNIK_KONTRAHENTA (
    ID_CENNIKA INTEGER PRIMARY KEY,
    ID_KONTRAHENTA INTEGER,
    ID_ARTYKULU INTEGER,
    SPRZEDAZ_ZAKUP INTEGER,
    NAZWA_ARTYKULU TEXT COLLATE TSQL,
    INDEKS TEXT COLLATE TSQL,
    CENA_NETTO REAL
);

-- A price change of one warehouse: its number, day (a day number), time (hundredths of a
-- second after midnight plus one), basis (NAZWA) and description (OPIS).
create table if not exists PRZECENA (
    ID_PRZECENY INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA INTEGER,
    GODZINA INTEGER,
    NAZWA TEXT COLLATE TSQL,
    OPIS TEXT COLLATE TSQL
);

-- One article's price of one kind changed: the stock at the change (storage units), the old
-- (S_) and the new (N_) net and gross price per storage unit, in the currency SYM_WAL.
create table if not exists PRZECENA_POZ (
    ID_POZ_PRZECENY INTEGER PRIMARY KEY,
    ID_PRZECENY INTEGER,
    ID_ARTYKULU INTEGER,
    ID_CENY INTEGER,
    STAN REAL,
    S_CN REAL,
    S_CB REAL,
    N_CN REAL,
    N_CB REAL,
    SYM_WAL TEXT COLLATE TSQL
);

-- The lines of a price change with the article's name (NAZWA) and catalogue index, and the
-- price kind's name (CENA).
create view if not exists PRZECENA_POZ_V as
    select pp.ID_POZ_PRZECENY, pp.ID_PRZECENY, pp.ID_ARTYKULU, pp.ID_CENY, a.NAZWA, pp.STAN,
           c.NAZWA as CENA, pp.S_CN, pp.S_CB, pp.N_CN, pp.N_CB, pp.SYM_WAL, a.INDEKS_KATALOGOWY
    from PRZECENA_POZ pp inner join PRZECENA p on (p.ID_PRZECENY = pp.ID_PRZECENY)
    inner join ARTYKUL a on (a.ID_ARTYKULU = pp.ID_ARTYKULU)
    left outer join CENA c on (c.ID_FIRMY = p.ID_FIRMY and c.ID_CENY = pp.ID_CENY);

-- The rows of a stocktaking document (a warehouse document of the kind "Inwentaryzacja"), one
-- per article line of the stocktaking and, where the stock came from several deliveries, one per
-- delivery (DATA_DOSTAWY its day). NAZWA, JEDNOSTKA, INDEKS_KATALOGOWY and INDEKS_HANDLOWY as the
-- row was entered; STAN the stock before the stocktaking and STAN_PO after it, in storage units;
-- PRZELICZNIK storage units per unit of the row (JEDNOSTKA); CENA_ZAKUPU_NETTO and
-- CENA_ZAKUPU_BRUTTO the delivery's purchase prices per unit of the row. The keys of the list
-- of stocktaking articles are the document with the order of entry (PK_REM_ARTYKUL), the name
-- (ARTYKUL_IDMAG_NAZWA2), the catalogue index (ARTYKUL_IDMAG_IKATAL2) and the trade index
-- (ARTYKUL_IDMAG_IHANDL2), each ending with the row's id (13_indexes.sql).
create table if not exists REM_ARTYKUL (
    ID_REM INTEGER PRIMARY KEY,
    ID_DOK_MAGAZYNOWEGO INTEGER,
    ID_MAGAZYNU INTEGER,
    ID_ARTYKULU INTEGER,
    NAZWA TEXT COLLATE TSQL,
    JEDNOSTKA TEXT COLLATE TSQL,
    INDEKS_KATALOGOWY TEXT COLLATE TSQL,
    INDEKS_HANDLOWY TEXT COLLATE TSQL,
    STAN REAL,
    STAN_PO REAL,
    PRZELICZNIK REAL,
    CENA_ZAKUPU_NETTO REAL,
    CENA_ZAKUPU_BRUTTO REAL,
    DATA_DOSTAWY INTEGER
);

-- A serial code of one piece: ID_POZYCJI_DOK_MAG the warehouse position it came or went on
-- (none while an ordered piece is still to be delivered), ID_POZYCJI_ZAMOWIENIA the order
-- position it was ordered on.
create table if not exists KOD_EGZEMPLARZA (
    ID_KODU INTEGER PRIMARY KEY,
    ID_POZYCJI_DOK_MAG INTEGER,
    KOD_EGZEMPLARZA TEXT COLLATE TSQL,
    ID_POZYCJI_ZAMOWIENIA INTEGER
);
