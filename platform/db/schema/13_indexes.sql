-- Indexes on the keys the reports join and filter by. Kept apart from the tables so that
-- bulk loading can fill the tables first and index them once at the end.

create index if not exists ADRSYFIR_IDFIR_DATA on ADRESY_FIRMY (ID_FIRMY, RODZAJ_ADRESU, DATA);
create index if not exists ZAZNACZONE_UZYCIE_SESJA on ZAZNACZONE (UZYCIE, ID_SESJI, ID);
create index if not exists KONTRAHENT_FIRMA_NAZWA on KONTRAHENT (ID_FIRMY, NAZWA);
create index if not exists ADRKONTR_IDKONTR_DATA on ADRESY_KONTRAHENTA (ID_KONTRAHENTA, DATA);
create index if not exists KONTAKT_KONTRAHENT on KONTAKT (ID_KONTRAHENTA);
create index if not exists RACHKONTR_KONTRAHENT on RACHUNEK_KONTRAHENTA (ID_KONTRAHENTA);
create index if not exists CENA_ARTYKUL on CENA_ARTYKULU (ID_ARTYKULU, ID_CENY);
create unique index if not exists CENA_IDFIR_IDCENY on CENA (ID_FIRMY, ID_CENY);
-- The deliveries of an issue position with their quantities and prices, so that HIST_MAG_POM and a
-- document's purchase value read the index alone.
create index if not exists HIST_MAG_POZ_ROZCH on HIST_MAG_POM_POZ (ID_POZ_ROZCH, ILOSC, CENA_ZAKUPU,
    CENA_ZAKUPU_BRUTTO);
create index if not exists DOKMAG_ORYGINALNY on DOKUMENT_MAGAZYNOWY (ID_DOK_ORYGINALNEGO);
create index if not exists CENNIK_IND_ARTYKUL on CENNIK_INDYWIDUALNY (ID_ARTYKULU, ID_GRUPY);
create index if not exists CENNIK_KONTR_ARTYKUL on CENNIK_KONTRAHENTA (ID_ARTYKULU, ID_KONTRAHENTA);
create index if not exists KOD_EGZ_POZYCJA on KOD_EGZEMPLARZA (ID_POZYCJI_DOK_MAG);
create index if not exists KOD_EGZ_POZ_ZAM on KOD_EGZEMPLARZA (ID_POZYCJI_ZAMOWIENIA);
create index if not exists DOKH_FIRMA_DATA on DOKUMENT_HANDLOWY (ID_FIRMY, DATA_SPRZEDAZY);
create index if not exists DOKH_KONTRAHENT on DOKUMENT_HANDLOWY (ID_KONTRAHENTA);
create index if not exists DOKH_ORYGINALNY on DOKUMENT_HANDLOWY (ID_DOK_ORYGINALNEGO);
create index if not exists DOKH_KORYGOWANY on DOKUMENT_HANDLOWY (ID_DOK_KORYGOWANEGO);
create index if not exists DOKH_VAT_DOKUMENT on INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO);
create index if not exists DOKH_VAT_FZAL_DOKUMENT on INTER_DOKH_VAT_FZAL (ID_DOKUMENTU_HANDLOWEGO);
create index if not exists KOSZT_DOKH_DOKUMENT on KOSZT_DOK_HANDL (ID_DOKUMENTU_HANDLOWEGO);
create index if not exists DOKMAG_DOKH on DOKUMENT_MAGAZYNOWY (ID_DOKUMENTU_HANDLOWEGO);
create index if not exists DOKMAG_FIRMA_DATA on DOKUMENT_MAGAZYNOWY (ID_FIRMY, DATA);
create index if not exists DOKMAG_RO on DOKUMENT_MAGAZYNOWY (ID_RO);
create index if not exists POZDOKMAG_IDDOKH_IHANDL on POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_DOK_HANDLOWEGO);
create index if not exists POZDOKMAG_DOKMAG on POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_DOK_MAGAZYNOWEGO);
create index if not exists POZDOKMAG_ARTYKUL on POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_ARTYKULU);
-- The stock history of a warehouse (HISTORIA_MAGAZYNU_NA_DZIEN) read from the index alone.
create index if not exists POZDOKMAG_HISTORIA on POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_MAGAZYNU,
    ID_ARTYKULU, ID_DOK_MAGAZYNOWEGO, RODZAJ_POZYCJI, ILOSC, CENA_ZAKUPU, KOD_VAT);
create index if not exists POWIAZANIE_PRZYCHOD on TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_PRZYCH);
create index if not exists POWIAZANIE_ROZCHOD on TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH);
create index if not exists ARTYKUL_MAGAZYN_NAZWA on ARTYKUL (ID_MAGAZYNU, NAZWA);
create index if not exists PRZECENA_POZ_PRZECENA on PRZECENA_POZ (ID_PRZECENY, ID_ARTYKULU);
create index if not exists POZZLEC_ZLECENIE on POZYCJE_ZLECENIA (ID_ZLECENIA);
create index if not exists DEFPROD_ARTYKUL on DEFINICJA_PRODUKTU (ID_ARTYKULU, ID_WARIANTU);
create index if not exists ZLECPROD_MAGAZYN on ZLECENIE_PRODUKCYJNE (ID_MAGAZYNU, NUMER);
create index if not exists DOKFIN_FIRMA_DATA on DOKUMENT_FINANSOWY (ID_FIRMY, DATA);
-- The turnover summary, the document registers and the returns statements: documents of a
-- warehouse, a company or a type by day, financial documents of a type by day, settlements of a
-- company by issue day.
create index if not exists DOKMAG_MAGAZYN_DATA on DOKUMENT_MAGAZYNOWY (ID_MAGAZYNU, DATA);
create index if not exists DOKMAG_TYP_DATA on DOKUMENT_MAGAZYNOWY (ID_TYPU, DATA);
create index if not exists DOKH_FIRMA_WYSTAWIENIE on DOKUMENT_HANDLOWY (ID_FIRMY, DATA_WYSTAWIENIA);
create index if not exists DOKFIN_TYP_DATA on DOKUMENT_FINANSOWY (ID_TYPU, DATA);
create index if not exists ROZRACH_FIRMA_DATA on ROZRACHUNEK (ID_FIRMY, DATA_WYSTAWIENIA);
-- The issue positions of each document in document order (a document's purchase value).
create index if not exists POZDOKMAG_RODZAJ_DOKMAG on POZYCJA_DOKUMENTU_MAGAZYNOWEGO (RODZAJ_POZYCJI,
    ID_DOK_MAGAZYNOWEGO, RODZAJ_ARTYKULU);
-- The rows of a liquidity analysis, and an article's deliveries in it by day.
create index if not exists ANALIZA_PLYNNOSCI_POZ_ANALIZA on ANALIZA_PLYNNOSCI_POZ (ID_ANALIZY, ID_ARTYKULU);
create index if not exists ANALIZA_PLYNNOSCI_DOST_ARTYKUL on ANALIZA_PLYNNOSCI_POZ_DOST (ID_ANALIZY,
    ID_ARTYKULU, DATA_DOSTAWY);
create index if not exists ROZRACH_DOKUMENT on ROZRACHUNEK (TYP_DOK, ID_DOKUMENTU);
create index if not exists ROZRACH_PLATNIK on ROZRACHUNEK (TYP_PLATNIKA, ID_PLATNIKA);
create index if not exists FINROZRACH_ROZRACHUNEK on INTER_FIN_ROZRACH (ID_ROZRACHUNKU);
create index if not exists FINROZRACH_DOKFIN on INTER_FIN_ROZRACH (ID_DOKUMENTU_FINANSOWEGO);
create index if not exists ZAMOWIENIE_IDMAGAZYNU_NUMER on ZAMOWIENIE (ID_MAGAZYNU, NUMER);
create index if not exists POZZAM_ZAMOWIENIE on POZYCJA_ZAMOWIENIA (ID_ZAMOWIENIA);
create index if not exists ZAMOWIENIE_IDMAGAZYNU_DATA on ZAMOWIENIE (ID_MAGAZYNU, DATA);
create index if not exists ZAMOWIENIE_IDMAGAZYNU_DATA_REALIZ on ZAMOWIENIE (ID_MAGAZYNU, DATA_REALIZACJI);
create index if not exists POZZAM_ARTYKUL on POZYCJA_ZAMOWIENIA (ID_ARTYKULU);
create index if not exists POWZAM_POZYCJA on TABELA_POWIAZAN_ZAMOWIEN (ID_POZYCJI_ZAMOWIENIA);
create index if not exists RAPORTMENU_MENU on INTER_RAPORTMENU (ID_MENU, KOLEJNOSC);
create unique index if not exists AK_WARIANT_IDRAP_NAZW_WARIANT on WARIANT (ID_RAPORTU, NAZWA);
create index if not exists ZAPIS_DZIENNIKA on TOVARIX_ZAPIS_DZIENNIKA_KONTROLI (ID_DZIENNIKA);
create index if not exists DOK_DO_KONTROLI_ZAPIS on TOVARIX_DOKUMENTY_DO_KONTROLI (ID_ZAPISU_DZIENNIKA);
create index if not exists UPRAWNIENIE_KOD on UPRAWNIENIE (KOD, ID_UZYTKOWNIKA);
create index if not exists DOSTEP_GRUPA on DOSTEPDORAPORTOW (ID_GRUPY, ID_RAPORTU);
create unique index if not exists KONFIGURACJA_KLUCZ on PARAMETR_KONFIGURACJI (KLUCZ, ZAKRES, ID_UZYTKOWNIKA);
create unique index if not exists OKNO_KLUCZ on PARAMETR_OKNA (ID_UZYTKOWNIKA, OKNO, KLUCZ);
create unique index if not exists WARIANT_PARAMETR_WARIANT on WARIANT_PARAMETR (ID_WARIANTU, KLUCZ);

-- Classifier values by kind, column and value (filters on a classifier column).
create index if not exists KLASYFIKATOR_WARTOSC_NR on KLASYFIKATOR_WARTOSC (RODZAJ, NR, WARTOSC);

-- The lines of a cash-register read-out (the sales-buffer reports).
create index if not exists POZYCJA_DRSPAR_DRSPAR on POZYCJA_DRSPAR (ID_DRSPAR);

-- The keys of the stocktaking rows (REM_ARTYKUL): per document, in the order of entry, by name,
-- by catalogue index and by trade index.
create index if not exists PK_REM_ARTYKUL on REM_ARTYKUL (ID_DOK_MAGAZYNOWEGO, ID_REM);
create index if not exists ARTYKUL_IDMAG_NAZWA2 on REM_ARTYKUL (ID_DOK_MAGAZYNOWEGO, NAZWA, ID_REM);
create index if not exists ARTYKUL_IDMAG_IKATAL2 on REM_ARTYKUL (ID_DOK_MAGAZYNOWEGO, INDEKS_KATALOGOWY, ID_REM);
create index if not exists ARTYKUL_IDMAG_IHANDL2 on REM_ARTYKUL (ID_DOK_MAGAZYNOWEGO, INDEKS_HANDLOWY, ID_REM);
-- The corrections of a delivery (A1_POZYCJA's WYDANO, the state of deliveries).
create index if not exists POZDOKMAG_ORYGINALNA on POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_ORYGINALNEJ);

-- The receipt and issue histories, the goods ranking and the issue-document register: what
-- the issues took from each delivery, read by the receipt and summed by the issue, without
-- visiting the table.
create index if not exists POWIAZANIE_PRZYCHOD_ILOSC on TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_PRZYCH,
    ILOSC);
create index if not exists POWIAZANIE_ROZCHOD_PRZYCHOD on TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH,
    ID_POZ_DOK_PRZYCH, ILOSC);
