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

create table if not exists KATEGORIA_ARTYKULU (
    ID_KATEGORII INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_NADRZEDNEJ INTEGER,
    NAZWA TEXT COLLATE TSQL
);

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
    NAZWA_ORYG TEXT COLLATE TSQL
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
create table if not exists CENA (
    ID_FIRMY INTEGER,
    ID_CENY INTEGER,
    NAZWA TEXT COLLATE TSQL,
    PRIMARY KEY (ID_FIRMY, ID_CENY)
);

-- An article's price of a kind (ID_CENY of the article's company) in a unit.
create table if not exists CENA_ARTYKULU (
    ID_CENY_ARTYKULU INTEGER PRIMARY KEY,
    ID_ARTYKULU INTEGER,
    ID_CENY INTEGER,
    JEDNOSTKA TEXT COLLATE TSQL,
    PRZELICZNIK REAL,
    CENA_NETTO REAL,
    CENA_BRUTTO REAL,
    SYM_WALUTY TEXT COLLATE TSQL
);

create view if not exists CENA_ARTYKULU_V as
    select ca.ID_CENY, ca.ID_ARTYKULU, c.NAZWA, ca.JEDNOSTKA, ca.PRZELICZNIK, ca.CENA_NETTO,
           ca.CENA_BRUTTO, ca.SYM_WALUTY, a.ID_FIRMY, a.NAZWA as NAZWA_ARTYKULU,
           a.INDEKS_KATALOGOWY, a.INDEKS_HANDLOWY, a.VAT_SPRZEDAZY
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

create table if not exists PRZECENA (
    ID_PRZECENY INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    ID_ARTYKULU INTEGER,
    DATA INTEGER,
    CENA_STARA REAL,
    CENA_NOWA REAL,
    ILOSC REAL
);

create table if not exists REM_ARTYKUL (
    ID_REM INTEGER PRIMARY KEY,
    ID_MAGAZYNU INTEGER,
    ID_ARTYKULU INTEGER,
    DATA INTEGER,
    ILOSC REAL,
    ILOSC_SPISANA REAL,
    CENA REAL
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
