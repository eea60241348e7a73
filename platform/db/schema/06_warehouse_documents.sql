-- Warehouse documents and their positions, production orders, delivery liquidity rows.

-- RODZAJ: "Przychód", "Rozchód", "Korekta przychodu", "Korekta rozchodu", "MP", "MW",
-- "Zakup usług", "Sprzedaż usług", "Inwentaryzacja" (a stocktaking: its rows are REM_ARTYKUL's,
-- it has no positions).
create table if not exists TYP_DOKUMENTU_MAGAZYNOWEGO (
    ID_TYPU INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    SYGNATURA TEXT COLLATE TSQL,
    NAZWA TEXT COLLATE TSQL,
    RODZAJ TEXT COLLATE TSQL
);

create table if not exists DOKUMENT_MAGAZYNOWY (
    ID_DOK_MAGAZYNOWEGO INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    ID_MAGAZYNU_DOCELOWEGO INTEGER,
    ID_TYPU INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA INTEGER,
    ID_KONTRAHENTA INTEGER,
    ID_DOKUMENTU_HANDLOWEGO INTEGER,
    ID_RO INTEGER,
    ID_FZAL_ORG INTEGER,
    ID_DOK_KORYGOWANEGO INTEGER,
    ID_PRACOWNIKA INTEGER,
    ID_UZYTKOWNIKA INTEGER,
    TRYBREJESTRACJI INTEGER,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    ODEBRAL TEXT COLLATE TSQL,
    UWAGI TEXT COLLATE TSQL,
    DOK_ZABLOKOWANY INTEGER,
    SEMAFOR INTEGER,
    ID_DOK_ORYGINALNEGO INTEGER,
    BRUTTO_NETTO TEXT COLLATE TSQL,
    ZNACZNIK TEXT COLLATE TSQL,
    KOREKTA INTEGER,
    ID_SADU INTEGER,
    DOK_KOREKTY INTEGER,  -- 1 a correction document
    PRZYCHOD INTEGER DEFAULT 0,
    ROZCHOD INTEGER DEFAULT 0,
    RODZAJ_DOKUMENTU TEXT GENERATED ALWAYS AS (
        case when PRZYCHOD = 1 then 'P' when ROZCHOD = 1 then 'R' else '' end) VIRTUAL
);

-- PRZYCHOD 1 on a document that takes goods in, ROZCHOD 1 on one that gives them out, by the
-- kind of its type (TYP_DOKUMENTU_MAGAZYNOWEGO.RODZAJ): "Przychód", "Korekta przychodu", "MP"
-- and "Zakup usług" take in; "Rozchód", "Korekta rozchodu", "MW" and "Sprzedaż usług" give out;
-- a stocktaking is neither (both 0). They are stored with the document when it is written.
-- RODZAJ_DOKUMENTU reads them as one letter: 'P' takes in, 'R' gives out, '' neither.

-- KOREKTA: 1 on a correction document. ID_SADU: the customs declaration (SAD) of a receipt.
-- ID_DOK_ORYGINALNEGO: the first document of a correction chain (the corrected one); every
-- correction of it names it. BRUTTO_NETTO: "Netto" or "Brutto", how the prices were entered.
-- ZNACZNIK: a one-letter marker; "Z" marks a goods issue priced at purchase prices.

-- ILOSC is in the article's base unit; PRZELICZNIK base units per unit of the position;
-- prices are per unit of the position. RODZAJ_POZYCJI: 'P' receipt, 'R' issue. STAWKA2: a
-- second rate (percent) compounded with the VAT rate; none (NULL) is 0.
create table if not exists POZYCJA_DOKUMENTU_MAGAZYNOWEGO (
    ID_POZ_DOK_MAG INTEGER PRIMARY KEY,
    ID_DOK_MAGAZYNOWEGO INTEGER,
    ID_DOK_HANDLOWEGO INTEGER,
    ID_MAGAZYNU INTEGER,
    ID_ARTYKULU INTEGER,
    LP INTEGER,
    ILOSC REAL,
    JEDNOSTKA TEXT COLLATE TSQL,
    PRZELICZNIK REAL,
    KOD_VAT TEXT COLLATE TSQL,
    CENA_NETTO REAL,
    CENA_BRUTTO REAL,
    CENA_NETTO_WAL REAL,
    CENA_BRUTTO_WAL REAL,
    RABAT REAL,
    RABAT2 REAL,
    WARTOSC_NETTO REAL,
    WARTOSC_BRUTTO REAL,
    WARTOSC_NETTO_WAL REAL,
    WARTOSC_BRUTTO_WAL REAL,
    CENA_ZAKUPU REAL,
    CN_SPRZ_PZ REAL,
    CB_SPRZ_PZ REAL,
    RODZAJ_ARTYKULU TEXT COLLATE TSQL,
    RODZAJ_POZYCJI TEXT COLLATE TSQL,
    TRYBREJESTRACJI INTEGER,
    ID_POZ_ORYGINALNEJ INTEGER,
    ID_POZ_KORYGOWANEJ INTEGER,
    POZ_KOREKTY INTEGER,
    OPIS TEXT COLLATE TSQL,
    NR_SERII TEXT COLLATE TSQL,
    DATA_WAZNOSCI INTEGER,
    OPAKOWANIA_PRZYJETO REAL,
    OPAKOWANIA_WYDANO REAL,
    ID_POZ_ZAM INTEGER,
    ID_POZ_ZAM_ZAL INTEGER,
    STAWKA2 REAL,
    NR_PACZKI TEXT COLLATE TSQL  -- the parcel the goods came in (VAT-RR purchases)
);

-- Positions with their article and document, as the lists show them.
create view if not exists POZYCJA_DOKUMENTU_MAGAZYNOWEGO_V as
    select p.*, a.NAZWA, a.NAZWA2, a.INDEKS_KATALOGOWY, a.INDEKS_HANDLOWY,
           d.NUMER, d.DATA, d.ID_FIRMY, d.ID_TYPU, d.ID_KONTRAHENTA
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    inner join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU)
    left outer join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO);

-- Invoice positions: the quantity in the position's unit with the prices and values.
create view if not exists POZYCJA_FAKTURY_V as
    select p.ID_POZ_DOK_MAG, p.ID_DOK_HANDLOWEGO, p.ID_ARTYKULU, p.RODZAJ_ARTYKULU,
           p.KOD_VAT, p.JEDNOSTKA,
           case when p.PRZELICZNIK is null or p.PRZELICZNIK = 0 then p.ILOSC
                else round(p.ILOSC / p.PRZELICZNIK, 4) end as ILOSC,
           p.RABAT, p.CENA_NETTO, p.CENA_BRUTTO, p.CENA_NETTO_WAL, p.CENA_BRUTTO_WAL,
           p.WARTOSC_NETTO, p.WARTOSC_BRUTTO, p.WARTOSC_NETTO_WAL, p.WARTOSC_BRUTTO_WAL
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p;

-- Positions of a trade document with the article and the VAT rate, as the receipt reads them.
create view if not exists POZYCJA_KOREKTY as
    select p.ID_POZ_DOK_MAG, p.ID_DOK_HANDLOWEGO, p.ID_ARTYKULU, p.CENA_NETTO, p.ILOSC,
           p.JEDNOSTKA, p.KOD_VAT, s.STAWKA, coalesce(p.STAWKA2, 0) as STAWKA2, a.NAZWA, a.NAZWA2,
           p.PRZELICZNIK, p.RODZAJ_POZYCJI
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    inner join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU)
    left outer join STAWKA_VAT s on (s.KOD_VAT = p.KOD_VAT);

-- Warehouse documents with the warehouse's name (MAGAZYN) and the type.
create view if not exists DOKUMENT_MAGAZYNOWY_V as
    select d.*, m.NAZWA as MAGAZYN, m.SYMBOL as SYMBOL_MAGAZYNU, t.SYGNATURA, t.RODZAJ
    from DOKUMENT_MAGAZYNOWY d
    left outer join MAGAZYN m on (m.ID_MAGAZYNU = d.ID_MAGAZYNU)
    left outer join TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU);

-- A warehouse document as its printouts read it: with its type, contractor, warehouse, trade
-- document and employee.
create view if not exists DOKUMENT_MAGAZYNOWY_RAP as
    select d.*, t.SYGNATURA, t.RODZAJ, k.NAZWA as NAZWA_KONTRAHENTA,
           t.NAZWA as NAZWA_TYPU, coalesce(k.ID_GRUPY, 0) as ID_GRUPY_KONTRAHENTA,
           m.SYMBOL as SYMBOL_MAGAZYNU, m.NAZWA as NAZWA_MAGAZYNU, h.NUMER as NUMER_HANDLOWEGO,
           coalesce(nullif(d.BRUTTO_NETTO, ''), h.BRUTTO_NETTO, 'Netto') as TRYB_CEN,
           pr.IMIE_1 as IMIE_PRACOWNIKA, pr.NAZWISKO as NAZWISKO_PRACOWNIKA
    from DOKUMENT_MAGAZYNOWY d
    left outer join TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU)
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = d.ID_KONTRAHENTA)
    left outer join MAGAZYN m on (m.ID_MAGAZYNU = d.ID_MAGAZYNU)
    left outer join DOKUMENT_HANDLOWY h on (h.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)
    left outer join PRACOWNIK pr on (pr.ID_PRACOWNIKA = d.ID_PRACOWNIKA);

create view if not exists DOKUMENT_MAGAZYNOWY_RAP_OLD as select * from DOKUMENT_MAGAZYNOWY_RAP;

-- The deliveries an issue position was taken from: ILOSC in base units, purchase prices per
-- base unit, the receipt's unit factor, VAT code and net/gross mode, and the purchase value
-- of the quantity (net and gross; a return's quantity and values are below 0).
create table if not exists HIST_MAG_POM_POZ (
    ID_HIST INTEGER PRIMARY KEY,
    ID_POZ_ROZCH INTEGER,
    ID_POZ_PRZYCH INTEGER,
    ILOSC REAL,
    CENA_ZAKUPU REAL,
    CENA_ZAKUPU_BRUTTO REAL,
    PRZELICZNIK REAL,
    KOD_VAT TEXT COLLATE TSQL,
    BRUTTO_NETTO TEXT COLLATE TSQL,
    WARTOSC_ZAKUPU REAL,
    WARTOSC_ZAKUPU_BRUTTO REAL
);

-- The purchase value of an issue position, over its deliveries.
create view if not exists HIST_MAG_POM as
    select ID_POZ_ROZCH as ID_POZ,
           sum(round(ILOSC * CENA_ZAKUPU, 2)) as WARTOSC_ZAKUPU,
           sum(round(ILOSC * CENA_ZAKUPU_BRUTTO, 2)) as WARTOSC_ZAKUPU_BRUTTO
    from HIST_MAG_POM_POZ group by ID_POZ_ROZCH;

-- Issue positions and the receipt positions they were issued from, with the quantity.
create table if not exists TABELA_POWIAZAN_POZYCJI (
    ID_POZ_DOK_ROZCH INTEGER,
    ID_POZ_DOK_PRZYCH INTEGER,
    ILOSC REAL
);

-- The stock history of each article in its own warehouse (ARTYKUL.ID_MAGAZYNU): one row per
-- position, the change it makes on its document's day (DATA), so that its sums per article and
-- day, or up to a day, are the stock's changes and the stock on that day. STAN_NA_DZIEN is the
-- change of the stock (storage units: a receipt 'P' adds, every other position takes away, as
-- ARTYKUL.STAN counts them, so that all of an article's rows add up to it), WARTOSC_NA_DZIEN and
-- WARTOSC_NA_DZIEN_BRUTTO the change of its purchase value, net and gross. A receipt adds its
-- quantity at its purchase price (CENA_ZAKUPU per storage unit; gross with the position's VAT
-- rate, to the grosz); an issue takes away the purchase value of the deliveries it was taken
-- from (HIST_MAG_POM's sums, read from its rows by the issue's id so that only the positions
-- asked for are looked at) and, for the quantity no delivery covers, its own purchase price.
-- The view is a plain join, so that a statement summing it computes only the columns it reads
-- (the index POZDOKMAG_HISTORIA covers the positions' part).
create view if not exists HISTORIA_MAGAZYNU_NA_DZIEN as
    select p.ID_MAGAZYNU, p.ID_ARTYKULU, d.DATA,
           case p.RODZAJ_POZYCJI when 'P' then p.ILOSC else -p.ILOSC end as STAN_NA_DZIEN,
           case p.RODZAJ_POZYCJI when 'P' then round(p.ILOSC * p.CENA_ZAKUPU, 2)
               else -(select coalesce(sum(round(h.ILOSC * h.CENA_ZAKUPU, 2)), 0)
                             + round(case when coalesce(sum(h.ILOSC), 0) < 0 then 0
                                          else max(p.ILOSC - coalesce(sum(h.ILOSC), 0), 0) end
                                     * p.CENA_ZAKUPU, 2)
                      from HIST_MAG_POM_POZ h where h.ID_POZ_ROZCH = p.ID_POZ_DOK_MAG) end
               as WARTOSC_NA_DZIEN,
           case p.RODZAJ_POZYCJI
               when 'P' then round(p.ILOSC * round(p.CENA_ZAKUPU * (100 + coalesce(
                   (select v.STAWKA from STAWKA_VAT v where v.KOD_VAT = p.KOD_VAT), 0)) / 100, 2), 2)
               else -(select coalesce(sum(round(h.ILOSC * h.CENA_ZAKUPU_BRUTTO, 2)), 0)
                             + round(case when coalesce(sum(h.ILOSC), 0) < 0 then 0
                                          else max(p.ILOSC - coalesce(sum(h.ILOSC), 0), 0) end
                                     * round(p.CENA_ZAKUPU * (100 + coalesce(
                                           (select v.STAWKA from STAWKA_VAT v
                                            where v.KOD_VAT = p.KOD_VAT), 0)) / 100, 2), 2)
                      from HIST_MAG_POM_POZ h where h.ID_POZ_ROZCH = p.ID_POZ_DOK_MAG) end
               as WARTOSC_NA_DZIEN_BRUTTO
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    inner join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU and a.ID_MAGAZYNU = p.ID_MAGAZYNU)
    inner join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO);

create table if not exists ZLECENIE_PRODUKCYJNE (
    ID_ZLECENIA INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA INTEGER,
    DATA_REALIZACJI INTEGER,
    ID_ARTYKULU INTEGER,
    ILOSC REAL,
    ILOSC_WYKONANA REAL,
    ID_KONTRAHENTA INTEGER,
    STATUS TEXT COLLATE TSQL,
    UWAGI TEXT COLLATE TSQL,
    RODZAJ_ZLECENIA TEXT COLLATE TSQL
);

-- The product lines of a production order (RODZAJ_ZLECENIA 'Montaż' assembly, else
-- dismantling): quantities in base units, PRZELICZNIK base units per unit of the line,
-- STATUS 'Z' closed.
create table if not exists POZYCJE_ZLECENIA (
    ID_POZYCJI INTEGER PRIMARY KEY,
    ID_ZLECENIA INTEGER,
    ID_ARTYKULU INTEGER,
    ID_WARIANTU INTEGER,
    JEDNOSTKA TEXT COLLATE TSQL,
    DO_PRODUKCJI REAL,
    WYPRODUKOWANO REAL,
    PRZELICZNIK REAL,
    OPIS TEXT COLLATE TSQL,
    STATUS TEXT COLLATE TSQL
);

-- A product's variants: ILOSC_PROD is what one pass of the variant's definition yields.
create table if not exists PRODUKT_WARIANT (
    ID_WARIANTU INTEGER PRIMARY KEY,
    ID_ARTYKULU INTEGER,
    NAZWA TEXT COLLATE TSQL,
    ILOSC_PROD REAL
);

-- Bill of materials: ILOSC of the component ID_SKLADNIKA per ILOSC_PROD of the product.
create table if not exists DEFINICJA_PRODUKTU (
    ID_DEFINICJI INTEGER PRIMARY KEY,
    ID_ARTYKULU INTEGER,
    ID_WARIANTU INTEGER,
    ID_SKLADNIKA INTEGER,
    ILOSC REAL
);

create view if not exists ZLECENIE_PRODUKCYJNE_RAP as
    select z.*, a.NAZWA as NAZWA_ARTYKULU, a.INDEKS_KATALOGOWY, a.JEDNOSTKA
    from ZLECENIE_PRODUKCYJNE z left outer join ARTYKUL a on (a.ID_ARTYKULU = z.ID_ARTYKULU);

-- A stored delivery liquidity analysis of a warehouse: the deliveries received from DATA_OD to
-- DATA_DO (day numbers) and how they sold until the day of the analysis (DATA).
create table if not exists ANALIZA_PLYNNOSCI (
    ID_ANALIZY INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ID_MAGAZYNU INTEGER,
    NUMER TEXT COLLATE TSQL,
    DATA INTEGER,
    DATA_OD INTEGER,
    DATA_DO INTEGER,
    OPIS TEXT COLLATE TSQL
);

-- One article of an analysis: the quantity received in its deliveries (SUMA_PRZYCHODOW,
-- storage units), the days from the first delivery to the first sale (CZAS_DO_PIERW_SPRZED) and
-- of selling, first to last sale (CZAS_SPRZED), and what is still in stock of those deliveries:
-- the quantity (STAN_DOSTAW) and its purchase value (WARTOSC_DOSTAW). The rows are computed and
-- stored when the analysis is made; nothing changes them afterwards.
create table if not exists ANALIZA_PLYNNOSCI_POZ (
    ID_POZYCJI INTEGER PRIMARY KEY,
    ID_ANALIZY INTEGER,
    ID_ARTYKULU INTEGER,
    SUMA_PRZYCHODOW REAL,
    CZAS_DO_PIERW_SPRZED INTEGER,
    CZAS_SPRZED INTEGER,
    STAN_DOSTAW REAL,
    WARTOSC_DOSTAW REAL
);

-- One delivery (a receipt position, ID_POZ_DOK_MAG) of an article of an analysis, with the same
-- figures for that delivery alone: its day (DATA_DOSTAWY) and supplier (ID_DOSTAWCY).
create table if not exists ANALIZA_PLYNNOSCI_POZ_DOST (
    ID_POZYCJI INTEGER PRIMARY KEY,
    ID_ANALIZY INTEGER,
    ID_ARTYKULU INTEGER,
    ID_POZ_DOK_MAG INTEGER,
    DATA_DOSTAWY INTEGER,
    ID_DOSTAWCY INTEGER,
    SUMA_PRZYCHODOW REAL,
    CZAS_DO_PIERW_SPRZED INTEGER,
    CZAS_SPRZED INTEGER,
    STAN_DOSTAW REAL,
    WARTOSC_DOSTAW REAL
);

-- The article rows of the analyses as their list and printout read them: every column of the
-- row with the article's name, catalogue index and storage unit (SKROT).
create view if not exists ANALIZA_PLYNNOSCI_POZ_V as
    select p.*, a.NAZWA, a.INDEKS_KATALOGOWY, j.SKROT
    from ANALIZA_PLYNNOSCI_POZ p
    left outer join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU)
    left outer join JEDNOSTKA j on (j.ID_JEDNOSTKI = a.ID_JEDNOSTKI);

-- The delivery rows with the supplier's name (DOSTAWCA) and the article's storage unit.
create view if not exists ANALIZA_PLYNNOSCI_POZ_DOST_V as
    select p.*, k.NAZWA as DOSTAWCA, j.SKROT
    from ANALIZA_PLYNNOSCI_POZ_DOST p
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = p.ID_DOSTAWCY)
    left outer join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU)
    left outer join JEDNOSTKA j on (j.ID_JEDNOSTKI = a.ID_JEDNOSTKI);

-- The purchase value of what a warehouse document gave out: HIST_MAG_POM summed over the
-- document's issue positions ('R'), net and gross; a service's position (RODZAJ_ARTYKULU 'U')
-- counts 0. Read straight from HIST_MAG_POM_POZ (its rows rounded as HIST_MAG_POM rounds them),
-- so that only the positions asked for are read. A document without issue positions has no row;
-- one whose issues name no delivery has NULL sums.
create view if not exists WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO as
    select p.ID_DOK_MAGAZYNOWEGO,
           sum(case when p.RODZAJ_ARTYKULU = 'U' then 0
                    else round(h.ILOSC * h.CENA_ZAKUPU, 2) end) as WARTOSC_ZAKUPU_NETTO,
           sum(case when p.RODZAJ_ARTYKULU = 'U' then 0
                    else round(h.ILOSC * h.CENA_ZAKUPU_BRUTTO, 2) end) as WARTOSC_ZAKUPU_BRUTTO
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    left outer join HIST_MAG_POM_POZ h on (h.ID_POZ_ROZCH = p.ID_POZ_DOK_MAG)
    where p.RODZAJ_POZYCJI = 'R'
    group by p.ID_DOK_MAGAZYNOWEGO;

-- Returns from customers: every position that takes goods back (a receipt position 'P') on a
-- correction of an issue (type kind "Korekta rozchodu") in the ordinary register mode (0), one
-- row per position. ID_DOKUMENTU is the warehouse document, DATA and NUMER its day and number,
-- NAZWA_KONTRAHENTA the customer. ILOSC is the quantity returned in storage units; CENA_NETTO_R
-- the net sale price after discounts per storage unit and WARTOSC the net sale value taken back
-- (its size: a correction states it below 0, an older one as the line's own value);
-- WARTOSC_ZAKUPU its purchase value (ILOSC at the position's CENA_ZAKUPU).
create view if not exists HISTORIA_ZWROTOW_ODBIORCOW as
    select d.ID_DOK_MAGAZYNOWEGO as ID_DOKUMENTU, p.ID_POZ_DOK_MAG as ID_POZYCJI,
           p.ID_ARTYKULU, p.ID_MAGAZYNU, d.ID_FIRMY, d.DATA, d.NUMER, d.ID_KONTRAHENTA,
           k.NAZWA as NAZWA_KONTRAHENTA, coalesce(p.ILOSC, 0) as ILOSC,
           round(p.CENA_NETTO * (100 + coalesce(p.RABAT, 0)) / 100
                 * (100 + coalesce(p.RABAT2, 0)) / 100
                 / coalesce(nullif(p.PRZELICZNIK, 0), 1), 2) as CENA_NETTO_R,
           abs(coalesce(p.WARTOSC_NETTO, 0)) as WARTOSC,
           round(coalesce(p.ILOSC, 0) * coalesce(p.CENA_ZAKUPU, 0), 2) as WARTOSC_ZAKUPU
    from DOKUMENT_MAGAZYNOWY d
    inner join TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU)
    inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on (p.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO)
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = d.ID_KONTRAHENTA)
    where t.RODZAJ = 'Korekta rozchodu' and p.RODZAJ_POZYCJI = 'P'
      and coalesce(d.TRYBREJESTRACJI, 0) = 0;

-- Returns to suppliers, the twin of HISTORIA_ZWROTOW_ODBIORCOW: every position that gives goods
-- back (an issue position 'R') on a correction of a receipt (type kind "Korekta przychodu"),
-- with the same columns; NAZWA_KONTRAHENTA is the supplier, CENA_NETTO_R the net purchase price
-- after discounts per storage unit and WARTOSC the net purchase value given back (its size);
-- WARTOSC_ZAKUPU is ILOSC at the position's CENA_ZAKUPU.
create view if not exists HISTORIA_ZWROTOW_DOSTAWCOW as
    select d.ID_DOK_MAGAZYNOWEGO as ID_DOKUMENTU, p.ID_POZ_DOK_MAG as ID_POZYCJI,
           p.ID_ARTYKULU, p.ID_MAGAZYNU, d.ID_FIRMY, d.DATA, d.NUMER, d.ID_KONTRAHENTA,
           k.NAZWA as NAZWA_KONTRAHENTA, coalesce(p.ILOSC, 0) as ILOSC,
           round(p.CENA_NETTO * (100 + coalesce(p.RABAT, 0)) / 100
                 * (100 + coalesce(p.RABAT2, 0)) / 100
                 / coalesce(nullif(p.PRZELICZNIK, 0), 1), 2) as CENA_NETTO_R,
           abs(coalesce(p.WARTOSC_NETTO, 0)) as WARTOSC,
           round(coalesce(p.ILOSC, 0) * coalesce(p.CENA_ZAKUPU, 0), 2) as WARTOSC_ZAKUPU
    from DOKUMENT_MAGAZYNOWY d
    inner join TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU)
    inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on (p.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO)
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = d.ID_KONTRAHENTA)
    where t.RODZAJ = 'Korekta przychodu' and p.RODZAJ_POZYCJI = 'R'
      and coalesce(d.TRYBREJESTRACJI, 0) = 0;

-- The stock movements of each article in its own warehouse (ARTYKUL.ID_MAGAZYNU, as
-- HISTORIA_MAGAZYNU_NA_DZIEN counts them), one row per warehouse position, with its document
-- (ID_DOKUMENTU, NUMER, DATA) and position (ID_POZYCJI).
-- - RODZAJ 'P' a receipt, 'R' every other position (an issue).
-- - KOREKTA 0 a plain position; on a correction (the position's POZ_KOREKTY or the document's
--   KOREKTA or DOK_KOREKTY, none read as 0) 2 when the position holds no quantity (it changes
--   the price alone), 1 otherwise.
-- - ILOSC the quantity as the document states it, in the position's unit (PRZELICZNIK storage
--   units each; none or 0 is 1); ILOSC2 the quantity the stock counts, in storage units.
-- - CENA and WARTOSC: a receipt's purchase price per unit of the position and its purchase
--   value (CENA_ZAKUPU per storage unit), an issue's net sale price after its discounts and its
--   net sale value; on a price correction the change of that price against the corrected
--   position (ID_POZ_KORYGOWANEJ) and the change over the corrected quantity.
-- - WARTOSC_ZAKUPU: an issue's purchase value as HISTORIA_MAGAZYNU_NA_DZIEN takes it away (the
--   deliveries it was taken from, HIST_MAG_POM's sums read from its rows by the issue's id, and
--   the quantity no delivery covers at its own purchase price); on a receipt's price correction the price change over the
--   quantity already issued from the corrected delivery (TABELA_POWIAZAN_POZYCJI); 0 on any
--   other receipt. ZYSK the margin: an issue's value less its purchase value; on a receipt the
--   purchase value taken back (so 0 but on a price correction).
-- - CENA_NETTO_WALUTA: the position's net price in its currency (0 without one); POZOSTALO on a
--   receipt its storage units less every issue linked to it (TABELA_POWIAZAN_POZYCJI), 0 on an
--   issue.
create view if not exists HISTORIA_MAGAZYNU as
    select m.ID_POZYCJI, m.ID_DOKUMENTU, m.ID_ARTYKULU, m.ID_MAGAZYNU, m.ID_FIRMY, m.NUMER,
           m.DATA, m.RODZAJ, m.KOREKTA, m.ILOSC, m.ILOSC2, m.CENA, m.WARTOSC, m.WARTOSC_ZAKUPU,
           case m.RODZAJ when 'R' then m.WARTOSC - m.WARTOSC_ZAKUPU
                else -m.WARTOSC_ZAKUPU end as ZYSK,
           m.CENA_NETTO_WALUTA,
           case m.RODZAJ when 'P'
               then m.ILOSC2 - coalesce((select sum(l.ILOSC) from TABELA_POWIAZAN_POZYCJI l
                                         where l.ID_POZ_DOK_PRZYCH = m.ID_POZYCJI), 0)
               else 0 end as POZOSTALO
    from (select r.ID_POZYCJI, r.ID_DOKUMENTU, r.ID_ARTYKULU, r.ID_MAGAZYNU, r.ID_FIRMY,
                 r.NUMER, r.DATA, r.RODZAJ, r.KOREKTA, r.ILOSC, r.ILOSC2, r.CENA_NETTO_WALUTA,
                 case when r.ZMIANA_CENY then r.CENA - r.CENA_KORYGOWANEJ else r.CENA end as CENA,
                 case when r.ZMIANA_CENY
                      then round((r.CENA - r.CENA_KORYGOWANEJ) * r.ILOSC_KORYGOWANA, 2)
                      else r.WARTOSC end as WARTOSC,
                 case when r.RODZAJ = 'R'
                      then (select coalesce(sum(round(h.ILOSC * h.CENA_ZAKUPU, 2)), 0)
                                   + round(case when coalesce(sum(h.ILOSC), 0) < 0 then 0
                                                else max(r.ILOSC2 - coalesce(sum(h.ILOSC), 0), 0)
                                           end * r.CENA_ZAKUPU, 2)
                            from HIST_MAG_POM_POZ h where h.ID_POZ_ROZCH = r.ID_POZYCJI)
                      when r.ZMIANA_CENY
                      then round((r.CENA - r.CENA_KORYGOWANEJ) * coalesce(
                               (select sum(t.ILOSC) from TABELA_POWIAZAN_POZYCJI t
                                where t.ID_POZ_DOK_PRZYCH = r.ID_KORYGOWANEJ), 0)
                               / r.PRZELICZNIK_KORYGOWANEJ, 2)
                      else 0 end as WARTOSC_ZAKUPU
          from (select p.ID_POZ_DOK_MAG as ID_POZYCJI, p.ID_DOK_MAGAZYNOWEGO as ID_DOKUMENTU,
                       p.ID_ARTYKULU, p.ID_MAGAZYNU, d.ID_FIRMY, d.NUMER, d.DATA,
                       case p.RODZAJ_POZYCJI when 'P' then 'P' else 'R' end as RODZAJ,
                       case when coalesce(p.POZ_KOREKTY, 0) = 0 and coalesce(d.KOREKTA, 0) = 0
                                 and coalesce(d.DOK_KOREKTY, 0) = 0 then 0
                            when coalesce(p.ILOSC, 0) = 0 then 2 else 1 end as KOREKTA,
                       round(coalesce(p.ILOSC, 0) / coalesce(nullif(p.PRZELICZNIK, 0), 1), 4)
                           as ILOSC,
                       coalesce(p.ILOSC, 0) as ILOSC2,
                       case p.RODZAJ_POZYCJI
                           when 'P' then round(p.CENA_ZAKUPU
                                               * coalesce(nullif(p.PRZELICZNIK, 0), 1), 2)
                           else round(p.CENA_NETTO * (100 + coalesce(p.RABAT, 0)) / 100
                                      * (100 + coalesce(p.RABAT2, 0)) / 100, 2) end as CENA,
                       case p.RODZAJ_POZYCJI when 'P' then round(p.ILOSC * p.CENA_ZAKUPU, 2)
                            else p.WARTOSC_NETTO end as WARTOSC,
                       p.CENA_ZAKUPU, coalesce(p.CENA_NETTO_WAL, 0) as CENA_NETTO_WALUTA,
                       -- The corrected position, read only for a price correction.
                       k.ID_POZ_DOK_MAG is not null as ZMIANA_CENY,
                       k.ID_POZ_DOK_MAG as ID_KORYGOWANEJ,
                       coalesce(nullif(k.PRZELICZNIK, 0), 1) as PRZELICZNIK_KORYGOWANEJ,
                       round(k.ILOSC / coalesce(nullif(k.PRZELICZNIK, 0), 1), 4)
                           as ILOSC_KORYGOWANA,
                       case p.RODZAJ_POZYCJI
                           when 'P' then round(k.CENA_ZAKUPU
                                               * coalesce(nullif(k.PRZELICZNIK, 0), 1), 2)
                           else round(k.CENA_NETTO * (100 + coalesce(k.RABAT, 0)) / 100
                                      * (100 + coalesce(k.RABAT2, 0)) / 100, 2) end
                           as CENA_KORYGOWANEJ
                from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
                inner join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU
                                         and a.ID_MAGAZYNU = p.ID_MAGAZYNU)
                inner join DOKUMENT_MAGAZYNOWY d
                    on (d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO)
                left outer join POZYCJA_DOKUMENTU_MAGAZYNOWEGO k
                    on (coalesce(p.ILOSC, 0) = 0 and k.ID_POZ_DOK_MAG = p.ID_POZ_KORYGOWANEJ
                        and k.ID_POZ_DOK_MAG <> p.ID_POZ_DOK_MAG
                        and (coalesce(p.POZ_KOREKTY, 0) <> 0 or coalesce(d.KOREKTA, 0) <> 0
                             or coalesce(d.DOK_KOREKTY, 0) <> 0))) r) m;

-- Every warehouse position with its document, as the receipt and issue histories read it: each
-- position paired with the position it corrects (a plain position with itself), with its report
-- prices and what was issued from its delivery.
-- - POZ_KOREKTY: NULL on a plain position (a stored 0 reads as NULL), else the correction mark.
-- - ID_POZ_KORYGOWANEJ: the position a correction corrects; a plain position (or a correction
--   naming none) its own id, so that every row pairs with a position (the statements' pk).
-- - ID_POW_KOREKTY: the position whose purchase value (HIST_MAG_POM) counts for the row: its own.
-- - ILOSC: storage units, as the document states the position after the correction; a
--   correction that holds no quantity and changes the price (HISTORIA_MAGAZYNU's KOREKTA 2) reads
--   as the corrected position's quantity. PRZELICZNIK: storage units per unit of the position,
--   a missing or 0 one reads 1.
-- - CENA_NETTO_RAP, CENA_BRUTTO_RAP: the prices per unit of the position after the discount,
--   round(price * (100 + RABAT) / 100, 2) (RABAT signed, none 0); CENA_NETTO_R, CENA_BRUTTO_R the
--   same per storage unit (divided by PRZELICZNIK, not rounded).
-- - DATA: the document's day; TRYBREJESTRACJI: the position's mode, else the document's, else 0;
--   ID_DOK_HANDLOWEGO: the position's trade document, else the document's, NULL when none;
--   RODZAJ_ARTYKULU: the position's article kind, else the article's ('U' a service).
-- - ID_DOSTAWY: the delivery the position belongs to: a plain position itself, a correction the
--   first position of its chain (ID_POZ_ORYGINALNEJ; without one the corrected position).
-- - WYDANO: on a receipt, the storage units that registered issues (mode 0) took from its
--   delivery and from the corrections naming the delivery in ID_POZ_ORYGINALNEJ. Every row of one
--   delivery holds the same figure, so that a correction's figure less its pair's is 0 and the
--   delivery's rows add up to what is left of it; 0 on an issue.
create view if not exists A1_POZYCJA as
    select p.ID_POZ_DOK_MAG, p.ID_DOK_MAGAZYNOWEGO,
           nullif(coalesce(nullif(p.ID_DOK_HANDLOWEGO, 0), d.ID_DOKUMENTU_HANDLOWEGO), 0)
               as ID_DOK_HANDLOWEGO,
           p.ID_MAGAZYNU, p.ID_ARTYKULU, d.ID_FIRMY, d.DATA, p.RODZAJ_POZYCJI,
           coalesce(p.RODZAJ_ARTYKULU, (select a.RODZAJ_ARTYKULU from ARTYKUL a
                                        where a.ID_ARTYKULU = p.ID_ARTYKULU)) as RODZAJ_ARTYKULU,
           coalesce(p.TRYBREJESTRACJI, d.TRYBREJESTRACJI, 0) as TRYBREJESTRACJI,
           nullif(p.POZ_KOREKTY, 0) as POZ_KOREKTY,
           case when coalesce(p.POZ_KOREKTY, 0) = 0 then p.ID_POZ_DOK_MAG
                else coalesce(nullif(p.ID_POZ_KORYGOWANEJ, 0), p.ID_POZ_DOK_MAG) end
               as ID_POZ_KORYGOWANEJ,
           p.ID_POZ_DOK_MAG as ID_POW_KOREKTY,
           case when coalesce(p.POZ_KOREKTY, 0) = 0 then p.ID_POZ_DOK_MAG
                else coalesce(nullif(p.ID_POZ_ORYGINALNEJ, 0), nullif(p.ID_POZ_KORYGOWANEJ, 0),
                              p.ID_POZ_DOK_MAG) end as ID_DOSTAWY,
           case when k.ID_POZ_DOK_MAG is not null
                     and (coalesce(p.CENA_NETTO, 0) <> coalesce(k.CENA_NETTO, 0)
                          or coalesce(p.CENA_BRUTTO, 0) <> coalesce(k.CENA_BRUTTO, 0))
                then coalesce(k.ILOSC, 0) else coalesce(p.ILOSC, 0) end as ILOSC,
           coalesce(nullif(p.PRZELICZNIK, 0), 1) as PRZELICZNIK,
           p.KOD_VAT,
           round(coalesce(p.CENA_NETTO, 0) * (100 + coalesce(p.RABAT, 0)) / 100, 2)
               as CENA_NETTO_RAP,
           round(coalesce(p.CENA_BRUTTO, 0) * (100 + coalesce(p.RABAT, 0)) / 100, 2)
               as CENA_BRUTTO_RAP,
           round(coalesce(p.CENA_NETTO, 0) * (100 + coalesce(p.RABAT, 0)) / 100, 2)
               / coalesce(nullif(p.PRZELICZNIK, 0), 1) as CENA_NETTO_R,
           round(coalesce(p.CENA_BRUTTO, 0) * (100 + coalesce(p.RABAT, 0)) / 100, 2)
               / coalesce(nullif(p.PRZELICZNIK, 0), 1) as CENA_BRUTTO_R,
           case when p.RODZAJ_POZYCJI <> 'P' then 0
                else (select coalesce(sum(t.ILOSC), 0)
                      from TABELA_POWIAZAN_POZYCJI t
                      inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO i
                          on (i.ID_POZ_DOK_MAG = t.ID_POZ_DOK_ROZCH)
                      inner join DOKUMENT_MAGAZYNOWY di
                          on (di.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO)
                      where coalesce(i.TRYBREJESTRACJI, di.TRYBREJESTRACJI, 0) = 0
                        and t.ID_POZ_DOK_PRZYCH in (
                            select q.ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q
                            where q.ID_POZ_DOK_MAG = (case when coalesce(p.POZ_KOREKTY, 0) = 0
                                  then p.ID_POZ_DOK_MAG else coalesce(nullif(p.ID_POZ_ORYGINALNEJ,
                                  0), nullif(p.ID_POZ_KORYGOWANEJ, 0), p.ID_POZ_DOK_MAG) end)
                            union all
                            select q.ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q
                            where q.ID_POZ_ORYGINALNEJ = (case when coalesce(p.POZ_KOREKTY, 0) = 0
                                  then p.ID_POZ_DOK_MAG else coalesce(nullif(p.ID_POZ_ORYGINALNEJ,
                                  0), nullif(p.ID_POZ_KORYGOWANEJ, 0), p.ID_POZ_DOK_MAG) end)
                              and coalesce(q.POZ_KOREKTY, 0) <> 0
                              and q.ID_POZ_DOK_MAG <> q.ID_POZ_ORYGINALNEJ))
                end as WYDANO
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    inner join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO)
    left outer join POZYCJA_DOKUMENTU_MAGAZYNOWEGO k
        on (coalesce(p.POZ_KOREKTY, 0) <> 0 and coalesce(p.ILOSC, 0) = 0
            and k.ID_POZ_DOK_MAG = p.ID_POZ_KORYGOWANEJ and k.ID_POZ_DOK_MAG <> p.ID_POZ_DOK_MAG);

-- Every warehouse position (corrections included) with its document, its type's signature,
-- its contractor (name, classification and price group) and its trade document, as the receipt
-- and issue histories read them; HISTORIA_PRZYCHODOW and HISTORIA_ROZCHODOW are its receipts
-- and its issues. NUMERDM and DATA_POZYCJI are the warehouse document's number and day, NUMERDH
-- and DATA_DOKH the trade document's (empty and 0 without one; ID_DOKUMENTU_HANDLOWEGO NULL
-- then). KOREKTA: 0 a plain position; on a correction (paired as in A1_POZYCJA) 2 when the
-- quantity stays as it was (the price alone, or nothing, changes), 1 when it changes.
-- - ILOSC and ILOSC2: the storage units of A1_POZYCJA (the unit the histories print beside them
--   is the article's own); a price correction reads its pair's quantity.
-- - CENA_NETTO, CENA_BRUTTO: the price per storage unit after the position's discount, to the
--   grosz (a receipt's purchase price, an issue's sale price).
-- - POZOSTALO, POZOSTALO2: on a receipt what is left of the position once every issue linked to
--   it (TABELA_POWIAZAN_POZYCJI) is counted; 0 on an issue.
-- - ID_POW_KOREKTY: the position whose purchase value (HIST_MAG_POM) counts for the row.
create view if not exists HISTORIA_POZYCJI as
    select r.ID_POZ_DOK_MAG, r.ID_DOK_MAGAZYNOWEGO, r.ID_ARTYKULU, r.ID_MAGAZYNU, r.ID_FIRMY,
           r.RODZAJ_POZYCJI, coalesce(d.NUMER, '') as NUMERDM, r.DATA as DATA_POZYCJI,
           t.SYGNATURA, d.ID_KONTRAHENTA, coalesce(k.NAZWA, '') as NAZWA_KONTRAHENTA,
           k.ID_KLASYFIKACJI as ID_KLASYFIKACJI_KONTR, k.ID_GRUPY as ID_GRUPY_KONTR,
           r.ID_DOK_HANDLOWEGO as ID_DOKUMENTU_HANDLOWEGO, coalesce(h.NUMER, '') as NUMERDH,
           coalesce(h.DATA_WYSTAWIENIA, 0) as DATA_DOKH, r.TRYBREJESTRACJI, r.ILOSC,
           r.ILOSC as ILOSC2,
           case when r.POZ_KOREKTY is null then 0
                when r.ILOSC = (select pk.ILOSC from A1_POZYCJA pk
                                where pk.ID_POZ_DOK_MAG = r.ID_POZ_KORYGOWANEJ) then 2
                else 1 end as KOREKTA,
           round(r.CENA_NETTO_R, 2) as CENA_NETTO, round(r.CENA_BRUTTO_R, 2) as CENA_BRUTTO,
           case when r.RODZAJ_POZYCJI = 'P'
                then r.ILOSC - coalesce((select sum(l.ILOSC) from TABELA_POWIAZAN_POZYCJI l
                                         where l.ID_POZ_DOK_PRZYCH = r.ID_POZ_DOK_MAG), 0)
                else 0 end as POZOSTALO,
           case when r.RODZAJ_POZYCJI = 'P'
                then r.ILOSC - coalesce((select sum(l.ILOSC) from TABELA_POWIAZAN_POZYCJI l
                                         where l.ID_POZ_DOK_PRZYCH = r.ID_POZ_DOK_MAG), 0)
                else 0 end as POZOSTALO2,
           r.ID_POW_KOREKTY
    from A1_POZYCJA r
    inner join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = r.ID_DOK_MAGAZYNOWEGO)
    left outer join TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU)
    left outer join KONTRAHENT k on (k.ID_KONTRAHENTA = d.ID_KONTRAHENTA)
    left outer join DOKUMENT_HANDLOWY h on (h.ID_DOKUMENTU_HANDLOWEGO = r.ID_DOK_HANDLOWEGO);

-- The receipt positions (RODZAJ_POZYCJI 'P') of HISTORIA_POZYCJI.
create view if not exists HISTORIA_PRZYCHODOW as
    select * from HISTORIA_POZYCJI where RODZAJ_POZYCJI = 'P';

-- Its twin, the issue positions (every position that is not a receipt).
create view if not exists HISTORIA_ROZCHODOW as
    select * from HISTORIA_POZYCJI where RODZAJ_POZYCJI <> 'P';

-- The goods ranking's deliveries: one row per receipt position of HISTORIA_MAGAZYNU with what
-- every issue linked to it (TABELA_POWIAZAN_POZYCJI) took, whenever it was made.
-- - DATA, ID_KONTRAHENTA, RODZAJ_DOKUMENTU, ID_DOKUMENTU_HANDLOWEGO: the receipt's document;
--   ILOSC, CENA, CENA_NETTO_WALUTA: the receipt's quantity and prices (HISTORIA_MAGAZYNU).
-- - ILOSC_R: the quantity linked issues took from it; WARTOSC and ZYSK the sale value and margin
--   of those issues (an issue taken from two deliveries counts whole at each); 0 without any.
-- - POZOSTALO_PROC: the per cent still in stock, 100 * (1 - ILOSC_R / ILOSC), 0 on a receipt of
--   quantity 0.
-- - LICZBA_DNI_ZALEGANIA: the days from the receipt to today (the calendar's day number), and 1
--   for a delivery wholly issued or dated today or later: never 0, so that it can divide.
-- - ID_POZ_ROZ_PRZYCH: the receipt position.
create view if not exists RANKING_TOWAROW_RAP_V as
    select y.ID_ARTYKULU, y.DATA, m.ID_KONTRAHENTA, y.ILOSC, y.CENA, y.CENA_NETTO_WALUTA,
           case when y.ILOSC <> 0 then 100 * (1 - (coalesce(x.ILOSC_R, 0) / y.ILOSC)) else 0 end
               as POZOSTALO_PROC,
           case when coalesce(x.ILOSC_R, 0) = y.ILOSC or y.DATA >= n.DZIS then 1
                else n.DZIS - y.DATA end as LICZBA_DNI_ZALEGANIA,
           coalesce(x.ILOSC_R, 0) as ILOSC_R, coalesce(x.WARTOSC, 0) as WARTOSC,
           coalesce(x.ZYSK, 0) as ZYSK, y.ID_POZYCJI as ID_POZ_ROZ_PRZYCH,
           m.RODZAJ_DOKUMENTU, m.ID_DOKUMENTU_HANDLOWEGO
    from HISTORIA_MAGAZYNU y
    inner join DOKUMENT_MAGAZYNOWY m on (m.ID_DOK_MAGAZYNOWEGO = y.ID_DOKUMENTU)
    cross join (select cast(julianday(date('now', 'localtime')) - julianday('1800-12-28')
                            as integer) as DZIS) n
    left outer join (select l.ID_POZ_DOK_PRZYCH, sum(l.ILOSC) as ILOSC_R,
                            sum(r.WARTOSC) as WARTOSC, sum(r.ZYSK) as ZYSK
                     from TABELA_POWIAZAN_POZYCJI l
                     inner join HISTORIA_MAGAZYNU r
                         on (r.ID_POZYCJI = l.ID_POZ_DOK_ROZCH and r.RODZAJ = 'R')
                     group by l.ID_POZ_DOK_PRZYCH) x on (x.ID_POZ_DOK_PRZYCH = y.ID_POZYCJI)
    where y.RODZAJ = 'P';

-- The issue-document register's values: one row per issue position (RODZAJ_POZYCJI 'R'), any
-- number per document (ID_DOKUMENTU). The sale values are the position's quantity in its own
-- unit times its price, to the grosz: r0 the price before any discount, r1 after the position's
-- discount (RABAT), r2 after the discount given on the invoice as well (RABAT2); net and gross.
-- WARTOSC_ZAKUPU is the net purchase value of the deliveries the position was taken from
-- (HIST_MAG_POM), NULL when it names none; a service's (the position's RODZAJ_ARTYKULU, else the
-- article's, 'U') is 0. ZYSK is r2 net
-- less the purchase value (NULL with it).
create view if not exists ZESTAWIENIE_DOKUMENTOW_WYDANIA as
    select v.ID_DOKUMENTU, v.ID_POZYCJI, v.WARTOSC_NETTO_R0, v.WARTOSC_BRUTTO_R0,
           v.WARTOSC_NETTO_R1, v.WARTOSC_BRUTTO_R1, v.WARTOSC_NETTO_R2, v.WARTOSC_BRUTTO_R2,
           v.WARTOSC_ZAKUPU, v.WARTOSC_NETTO_R2 - v.WARTOSC_ZAKUPU as ZYSK
    from (select p.ID_DOKUMENTU, p.ID_POZYCJI,
                 round(p.JEDNOSTEK * p.CENA_NETTO, 2) as WARTOSC_NETTO_R0,
                 round(p.JEDNOSTEK * p.CENA_BRUTTO, 2) as WARTOSC_BRUTTO_R0,
                 round(p.JEDNOSTEK * round(p.CENA_NETTO * p.RABAT / 100, 2), 2)
                     as WARTOSC_NETTO_R1,
                 round(p.JEDNOSTEK * round(p.CENA_BRUTTO * p.RABAT / 100, 2), 2)
                     as WARTOSC_BRUTTO_R1,
                 round(p.JEDNOSTEK * round(p.CENA_NETTO * p.RABAT / 100 * p.RABAT2 / 100, 2), 2)
                     as WARTOSC_NETTO_R2,
                 round(p.JEDNOSTEK * round(p.CENA_BRUTTO * p.RABAT / 100 * p.RABAT2 / 100, 2), 2)
                     as WARTOSC_BRUTTO_R2,
                 case when p.RODZAJ_ARTYKULU = 'U' then 0
                      else (select sum(round(h.ILOSC * h.CENA_ZAKUPU, 2)) from HIST_MAG_POM_POZ h
                            where h.ID_POZ_ROZCH = p.ID_POZYCJI) end as WARTOSC_ZAKUPU
          from (select ID_DOK_MAGAZYNOWEGO as ID_DOKUMENTU, ID_POZ_DOK_MAG as ID_POZYCJI,
                       coalesce(ILOSC, 0) / coalesce(nullif(PRZELICZNIK, 0), 1) as JEDNOSTEK,
                       coalesce(CENA_NETTO, 0) as CENA_NETTO,
                       coalesce(CENA_BRUTTO, 0) as CENA_BRUTTO,
                       100 + coalesce(RABAT, 0) as RABAT, 100 + coalesce(RABAT2, 0) as RABAT2,
                       coalesce(RODZAJ_ARTYKULU, (select a.RODZAJ_ARTYKULU from ARTYKUL a
                                                  where a.ID_ARTYKULU = q.ID_ARTYKULU))
                           as RODZAJ_ARTYKULU
                from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q where RODZAJ_POZYCJI = 'R') p) v;
