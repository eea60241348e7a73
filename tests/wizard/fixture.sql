-- A small company for the wizard's tests: two companies with a warehouse each ("Magazyn A" of
-- company 1, "Magazyn B" of company 2), two categories, articles with prices, and issue and
-- receipt positions on 10 and 20 January 2025 (day numbers 81828 and 81838).
insert into FIRMA (ID_FIRMY, NAZWA, NAGLOWEK1, NAGLOWEK2) values (1, 'Firma testowa', 'Nagłówek', '');
insert into FIRMA (ID_FIRMY, NAZWA) values (2, 'Druga firma');
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY, ADMINISTRATOR) values (1, 'Jan', 'jan', 1, 0);
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'A', 'Magazyn A');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (2, 2, 'B', 'Magazyn B');
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, ID_NADRZEDNEJ, NAZWA) values (10, 1, 0, 'Napoje');
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, ID_NADRZEDNEJ, NAZWA) values (11, 1, 10, 'Soki');
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, ID_NADRZEDNEJ, NAZWA) values (12, 2, 0, 'Napoje');
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) values ('23', 23, '23%', 1);
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK) values (7, 1, 'szt', 'sztuka', 1);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA, RODZAJ_ARTYKULU, VAT_SPRZEDAZY, ID_JEDNOSTKI)
    values (100, 1, 10, 'Woda', 'W-1', 'szt', 'T', '23', 7);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA, RODZAJ_ARTYKULU, VAT_SPRZEDAZY, ID_JEDNOSTKI)
    values (101, 1, 11, 'Sok jabłkowy', 'S-1', 'szt', 'T', '23', 7);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA, RODZAJ_ARTYKULU, VAT_SPRZEDAZY)
    values (102, 1, 10, 'Transport', 'U-1', 'usł', 'U', '23');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA, RODZAJ_ARTYKULU, VAT_SPRZEDAZY)
    values (200, 2, 12, 'Woda', 'W-1', 'szt', 'T', '23');
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Hurtowa');
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 2, 'Detaliczna');
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, JEDNOSTKA, PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, SYM_WALUTY)
    values (1, 100, 1, 'szt', 1, 2.00, 2.46, 'PLN'), (2, 100, 2, 'szt', 1, 2.50, 3.08, 'EUR'),
           (3, 101, 1, 'szt', 1, 5.00, 6.15, 'PLN');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_GRUPY, DOSTAWCA, ODBIORCA, ZABLOKOWANY, BLOKOWANIE, FLAGA_STANU, ID_KLASYFIKACJI) values (500, 1, 'Odbiorca O''Brien', 9, 0, 1, 0, 0, 0, 0);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_GRUPY, DOSTAWCA, ODBIORCA, ZABLOKOWANY, BLOKOWANIE, FLAGA_STANU, ID_KLASYFIKACJI) values (501, 1, 'Hurtownia', 0, 1, 1, 0, 0, 0, 0);
insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, SPRZEDAZ_ZAKUP, NAZWA_ARTYKULU, INDEKS, CENA_NETTO)
    values (1, 500, 100, 0, 'Woda źródlana', 'WZ-9', 1.80);
insert into CENNIK_INDYWIDUALNY (ID_CENNIKA, ID_GRUPY, ID_ARTYKULU, SPRZEDAZ_ZAKUP, NAZWA_ARTYKULU, INDEKS, CENA_NETTO)
    values (1, 9, 101, 0, 'Sok grupowy', 'SG-1', 4.00);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ) values (1, 1, 'WZ', 'Wydanie', 'Rozchód');
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ) values (2, 1, 'PZ', 'Przyjęcie', 'Przychód');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, DATA_WYSTAWIENIA, ID_KONTRAHENTA) values (3000, 1, 'FV 1/01/2025', 81828, 500);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO)
    values (1000, 1, 1, 2, 'PZ 1/01/2025', 81828, 501, 0),
           (1001, 1, 1, 1, 'WZ 1/01/2025', 81828, 500, 3000),
           (1002, 1, 1, 1, 'WZ 2/01/2025', 81838, 501, 0),
           (1003, 2, 2, 1, 'WZ 1/01/2025', 81838, 0, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, ILOSC, JEDNOSTKA, KOD_VAT, CENA_NETTO, CENA_BRUTTO, WARTOSC_NETTO, WARTOSC_BRUTTO, CENA_ZAKUPU, RODZAJ_POZYCJI, POZ_KOREKTY)
    values (1, 1000, 0, 1, 100, 50, 'szt', '23', 1.00, 1.23, 50.00, 61.50, 1.00, 'P', 0),
           (2, 1000, 0, 1, 101, 20, 'szt', '23', 3.00, 3.69, 60.00, 73.80, 3.00, 'P', 0),
           (3, 1001, 3000, 1, 100, 10, 'szt', '23', 2.00, 2.46, 20.00, 24.60, 1.00, 'R', 0),
           (4, 1001, 3000, 1, 101, 4, 'szt', '23', 5.00, 6.15, 20.00, 24.60, 3.00, 'R', 0),
           (5, 1002, 0, 1, 100, 5, 'szt', '23', 2.00, 2.46, 10.00, 12.30, 1.00, 'R', 0),
           (6, 1003, 0, 2, 200, 3, 'szt', '23', 2.00, 2.46, 6.00, 7.38, 1.00, 'R', 0);
