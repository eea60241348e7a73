-- The report wizard's server objects: the views its statements are written over, the stock
-- movements of the historical-stock columns, and the user-defined classifier fields it offers.
-- Every name and column is the one the wizard's statements use.

-- Warehouses.
create view if not exists WIDOK_MAGAZYN as
    select m.ID_MAGAZYNU as IdMagazynu, m.ID_FIRMY as IdFirmy, m.SYMBOL as Symbol,
           m.NAZWA as Nazwa
    from MAGAZYN m;

-- Article categories.
create view if not exists WIDOK_KATEGORIAARTYKULU as
    select k.ID_KATEGORII as IdKategorii, k.ID_FIRMY as IdFirmy, k.NAZWA as Nazwa
    from KATEGORIA_ARTYKULU k;

-- The category tree: KodTree is the path of four-digit ids from the root, so that it sorts
-- a category after its parent; Nazwa the category's own name.
create view if not exists WIDOK_KATEGORIAWIELOPOZIOMOWA as
    with recursive drzewo(ID, KOD, POZIOM) as (
        select k.ID_KATEGORII, substr('0000' || k.ID_KATEGORII, -4, 4), 1
        from KATEGORIA_ARTYKULU k
        where ifnull(k.ID_NADRZEDNEJ, 0) = 0
        union all
        select k.ID_KATEGORII, d.KOD || '.' || substr('0000' || k.ID_KATEGORII, -4, 4),
               d.POZIOM + 1
        from KATEGORIA_ARTYKULU k inner join drzewo d on (k.ID_NADRZEDNEJ = d.ID)
        where d.POZIOM < 20)
    select d.ID as IdKategoriiTree, d.KOD as KodTree, k.NAZWA as Nazwa
    from drzewo d inner join KATEGORIA_ARTYKULU k on (k.ID_KATEGORII = d.ID);

-- Articles. The embedded database keeps an article per company, not per warehouse: each one
-- stands in the company's first warehouse, and its stock is that of the whole company, counted
-- from the positions. The purchase price is that of its latest receipt, the default sale price
-- its price of the company's first price kind.
create view if not exists WIDOK_ARTYKUL as
    select a.ID_ARTYKULU as IdArtykulu,
           (select min(m.ID_MAGAZYNU) from MAGAZYN m where m.ID_FIRMY = a.ID_FIRMY) as IdMagazynu,
           a.ID_FIRMY as IdFirmy, a.ID_KATEGORII as IdKategorii,
           a.ID_KATEGORII as IdKategoriiTree, a.NAZWA as Nazwa1, a.NAZWA2 as Nazwa2,
           a.INDEKS_KATALOGOWY as NrKatalogowy, a.INDEKS_HANDLOWY as NrHandlowy,
           a.KOD_KRESKOWY as KodKreskowy, a.PLU as PLU, a.SWWKU as SWWKU, a.PKWIU as PKWIU,
           a.LOKALIZACJA as Lokalizacja, a.VAT_SPRZEDAZY as VatSprzedazy,
           a.ID_JEDNOSTKI as IdJednostkiPodstawowej, a.JEDNOSTKA as Jednostka,
           case a.RODZAJ_ARTYKULU when 'T' then 'Towar' when 'U' then 'Usługa'
                when 'O' then 'Opakowanie' when 'P' then 'Produkt' when 'M' then 'Materiał'
                else a.RODZAJ_ARTYKULU end as Rodzaj,
           (select p.CENA_ZAKUPU from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
            where p.ID_ARTYKULU = a.ID_ARTYKULU and p.RODZAJ_POZYCJI = 'P'
            order by p.ID_POZ_DOK_MAG desc limit 1) as CenaNettoZakupu,
           (select round(p.CENA_ZAKUPU * (100 + ifnull(s.STAWKA, 0)) / 100, 2)
            from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
            left outer join STAWKA_VAT s on (s.KOD_VAT = p.KOD_VAT)
            where p.ID_ARTYKULU = a.ID_ARTYKULU and p.RODZAJ_POZYCJI = 'P'
            order by p.ID_POZ_DOK_MAG desc limit 1) as CenaBruttoZakupu,
           (select c.CENA_NETTO from CENA_ARTYKULU c where c.ID_ARTYKULU = a.ID_ARTYKULU
            order by c.ID_CENY, c.ID_CENY_ARTYKULU limit 1) as CenaNettoSprzedazyDomyslna,
           (select c.CENA_BRUTTO from CENA_ARTYKULU c where c.ID_ARTYKULU = a.ID_ARTYKULU
            order by c.ID_CENY, c.ID_CENY_ARTYKULU limit 1) as CenaBruttoSprzedazyDomyslna,
           ifnull((select sum(case p.RODZAJ_POZYCJI when 'P' then p.ILOSC else -p.ILOSC end)
                   from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
                   where p.ID_ARTYKULU = a.ID_ARTYKULU), 0) as Stan
    from ARTYKUL a;

-- Positions of warehouse documents, receipts and issues. Quantities are in the article's base
-- unit; PozycjaKorekty is 1 on a correction position (none otherwise), and a correction
-- of value alone (no quantity) is of kind 2. The margin and markup are in per cent of the net
-- and of the purchase value. Pozostalo is what is left of a receipt once the
-- issues taken from it are counted (0 for an issue). The stock statements of the lists read the
-- same rows under the table's own names (ID_POZ_DOK_MAG, ID_ARTYKULU, ID_MAGAZYNU, ILOSC, STAN).
-- POZOSTALO_BEZ_REZERWACJI, the receipt history's remaining quantity, is what is left of a
-- receipt free of every issue linked to it, registered or only holding the goods (mode 1): the
-- same figure as Pozostalo. WartoscNetto and WartoscBrutto are a receipt's purchase value.
drop view if exists WIDOK_POZYCJASTANU;
create view WIDOK_POZYCJASTANU as
    select p.ID_POZ_DOK_MAG as IdPozycji, p.ID_ARTYKULU as IdArtykulu,
           p.ID_MAGAZYNU as IdMagazynu, p.ID_DOK_MAGAZYNOWEGO as IdDokumentuMagazynowego,
           nullif(p.ID_DOK_HANDLOWEGO, 0) as IdDokumentuHandlowego,
           p.RODZAJ_POZYCJI as RodzajPozycji,
           case when p.POZ_KOREKTY = 1 then 1 end as PozycjaKorekty,
           case when p.POZ_KOREKTY = 1 and ifnull(p.ILOSC, 0) = 0 then 2
                when p.POZ_KOREKTY = 1 then 1 end as RodzajKorekty,
           d.DATA as DataSys, p.ILOSC as Ilosc, p.JEDNOSTKA as Jednostka,
           p.CENA_NETTO as CenaNetto, p.CENA_BRUTTO as CenaBrutto,
           p.WARTOSC_NETTO as WartoscNetto, p.WARTOSC_BRUTTO as WartoscBrutto,
           round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2) as WartoscZakupuNetto,
           round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0) * (100 + ifnull(s.STAWKA, 0)) / 100, 2)
               as WartoscZakupuBrutto,
           p.WARTOSC_NETTO - round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2) as ZyskNetto,
           case when ifnull(p.WARTOSC_NETTO, 0) = 0 then 0
                else round((p.WARTOSC_NETTO - round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2))
                           * 100.0 / p.WARTOSC_NETTO, 2) end as MarzaNaPozycji,
           case when round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2) = 0 then 0
                else round((p.WARTOSC_NETTO - round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2))
                           * 100.0 / round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2), 2) end
               as NarzutNaPozycji,
           case when p.RODZAJ_POZYCJI = 'P' then p.ILOSC - coalesce(
               (select sum(tt.ILOSC) from TABELA_POWIAZAN_POZYCJI tt
                where tt.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG), 0) else 0 end as Pozostalo,
           p.NR_SERII as NrSerii, p.DATA_WAZNOSCI as DataWaznosci,
           p.ID_POZ_DOK_MAG, p.ID_ARTYKULU, p.ID_MAGAZYNU,
           case when p.RODZAJ_POZYCJI = 'P' then p.ILOSC - coalesce(
               (select sum(tt.ILOSC) from TABELA_POWIAZAN_POZYCJI tt
                where tt.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG), 0) else 0 end as STAN,
           case when p.RODZAJ_POZYCJI = 'P' then p.ILOSC - coalesce(
               (select sum(tt.ILOSC) from TABELA_POWIAZAN_POZYCJI tt
                where tt.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG), 0) else 0 end
               as POZOSTALO_BEZ_REZERWACJI
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    inner join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO)
    left outer join STAWKA_VAT s on (s.KOD_VAT = p.KOD_VAT);

-- Warehouse documents.
create view if not exists WIDOK_DOKUMENTMAGAZYNOWY as
    select d.ID_DOK_MAGAZYNOWEGO as IdDokumentu, d.ID_FIRMY as IdFirmy,
           d.ID_MAGAZYNU as IdMagazynu, nullif(d.ID_KONTRAHENTA, 0) as IdKontrahenta,
           nullif(d.ID_DOKUMENTU_HANDLOWEGO, 0) as IdDokumentuHandlowego, d.NUMER as Numer,
           d.DATA as DatawystawieniaSys, t.SYGNATURA as Sygnatura, t.RODZAJ as Rodzaj,
           d.UWAGI as Uwagi
    from DOKUMENT_MAGAZYNOWY d
    left outer join TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU);

-- The deliveries an issue position was taken from. The embedded database keeps the purchase
-- price on the issue position itself, so each issue has one delivery: its whole quantity at
-- that price.
create view if not exists WIDOK_POZYCJADOSTAWY as
    select p.ID_POZ_DOK_MAG as IdPozycjiRozchodowej, p.ILOSC as Ilosc,
           ifnull(p.CENA_ZAKUPU, 0) as CenaNetto,
           round(ifnull(p.CENA_ZAKUPU, 0) * (100 + ifnull(s.STAWKA, 0)) / 100, 2) as CenaBrutto,
           round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2) as WartoscNetto,
           round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0) * (100 + ifnull(s.STAWKA, 0)) / 100, 2)
               as WartoscBrutto
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    left outer join STAWKA_VAT s on (s.KOD_VAT = p.KOD_VAT)
    where p.RODZAJ_POZYCJI = 'R';

-- Trade documents.
create view if not exists WIDOK_DOKUMENTHANDLOWY as
    select h.ID_DOKUMENTU_HANDLOWEGO as IdDokumentu, h.ID_FIRMY as IdFirmy, h.NUMER as Numer,
           h.DATA_WYSTAWIENIA as DataWystawieniaSys, h.DATA_SPRZEDAZY as DataSprzedazySys,
           h.TYP_DOKUMENTU as TypDokumentu, h.FORMA_PLATNOSCI as FormaPlatnosci,
           h.WARTOSC_NETTO as WartoscNetto, h.WARTOSC_BRUTTO as WartoscBrutto
    from DOKUMENT_HANDLOWY h;

-- Contractors.
create view if not exists WIDOK_KONTRAHENT as
    select k.ID_KONTRAHENTA as IdKontrahenta, k.ID_FIRMY as IdFirmy, k.NAZWA as Nazwa,
           k.NAZWA_PELNA as NazwaPelna, k.NIP as NIP, k.MIEJSCOWOSC as Miejscowosc,
           k.KOD_POCZTOWY as KodPocztowy, k.ULICA_LOKAL as UlicaLokal, k.ID_GRUPY as IdGrupy
    from KONTRAHENT k;

-- Stock movements by day: receipts ('P') and issues of every article, with the value of a
-- receipt and the purchase value of an issue.
create view if not exists B1_POZYCJA as
    select p.ID_ARTYKULU, p.RODZAJ_POZYCJI as RODZAJ, p.ILOSC as ILOSC2,
           p.WARTOSC_NETTO as WARTOSC,
           round(p.ILOSC * ifnull(p.CENA_ZAKUPU, 0), 2) as WARTOSC_ZAKUPU, d.DATA
    from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p
    inner join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO);

-- The user-defined classifier fields: groups ("Artykuł", "Pozycja dokumentu magazynowego" ...)
-- and their fields. NAZWA_POLA_MAP is the column's name in the object's classifier view,
-- NAZWA_POLA the name the user gave it.
create table if not exists KLASYFIKATOR_GRUPA (
    KOD_KLAS_GRUPY INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL
);

create table if not exists KLASYFIKATOR_POLE (
    ID_POLA INTEGER PRIMARY KEY,
    KOD_KLAS_GRUPY INTEGER,
    NAZWA_POLA_MAP TEXT COLLATE TSQL,
    NAZWA_POLA TEXT COLLATE TSQL,
    MASKA_POLA TEXT COLLATE TSQL,
    typ_danych TEXT COLLATE TSQL,
    CZY_AKTYWNE INTEGER
);
