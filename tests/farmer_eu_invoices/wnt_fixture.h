/*
 * Builds one SQL text that fills the tables for a single foreign-currency purchase, from VAT rates
 * and contractor down to positions, costs and VAT totals. A single day number feeds the dates
 * spliced into the text, so they move together. The amounts are literals that agree with each
 * other across the tables, so changing a price, discount, cost or rate means reworking the
 * position, the VAT row and the document totals by hand.
 */
#pragma once
// The intra-Community acquisition invoice of the small fixture: a euro "FZUE" invoice (800) of
// 15 December 2026 from a German supplier with a long-named article, a tractor part and a
// transport cost that enters the tax base and an insurance that does not, rate 4,25.

#include <string>

#include "platform/runtime/values/dates.h"

namespace qv::farmer_eu_invoices::testing {

// The conversion result is dereferenced without a check, so the date written here must be a real
// calendar day. The payment term and the exchange-rate date are counted from it by adding or
// subtracting days.
inline const std::int32_t kGrudzien = *toDayNumber(2026, 12, 15);

// Returns only insert statements. They refer to company 1, warehouse 1 and bank 4 without creating
// them, and use fixed ids such as 800 for the document and 910 for its warehouse document. The
// contractor and its bank account point at each other (40 and 6), so those two ids must change
// together.
inline std::string wntFixture() {
    const std::string day = std::to_string(kGrudzien);
    // The first position is 20 x 25.00 less 10% = 450.00 EUR, or 1912.50 at 4.25. With the
    // transport, the 23% base is 550.00 EUR = 2337.50, and its VAT is 537.63. Adding the 8% base
    // of 1000.00 EUR gives 1550.00 EUR, or 6587.50; the 50.00 insurance stays out. Gross is
    // 6587.50 + 537.63 + 340.00 = 7465.13, while the gross in euro equals the net. The raw string
    // is broken only where a day number goes in: payment is due 30 days after issue, and the rate
    // is from the day before.
    return R"sql(
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY)
values ('23', 23, '23%', 1), ('8', 8, '8%', 1);
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU,
                                      DOK_KOREKTY)
values (11, 1, 'FZUE', 'Faktura WNT', 'z', 0), (12, 1, 'PR', 'Paragon', 's', 0);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_KRAJU,
                        KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, KOD_KONTRAHENTA, REGON,
                        ADRES_EMAIL, ID_GRUPY, ID_RACHUNKU)
values (40, 1, 'Brandt', 'Landhandel Brandt GmbH', '137011590', 'DE', '17033', 'Neubrandenburg',
        'Friedländer Straße 12', 4001, '', 'einkauf@brandt.example.de', 0, 6);
insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, ID_BANKU, NUMER_RACHUNKU, LK,
                                  SYM_WALUTY)
values (6, 40, 4, '1020 5011 4321 5910 7550 3396', '55', 'EUR');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     PKWIU, KOD_CN, SWWKU, JEDNOSTKA, RODZAJ_ARTYKULU, LOKALIZACJA)
values (210, 1, 'Część zamienna do kombajnu zbożowego', 'sito górne', 'K-210', 'H-210',
        '28.30.93.0', '8433 90', 'S-210', 'szt', 'T', 'B-2'),
       (211, 1, 'Olej hydrauliczny', '', 'K-211', 'H-211', '00.00.00-00.00', '2710 19',
        'S-211', 'l', 'T', 'A-1');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY,
    TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA, ID_PRACOWNIKA,
    BRUTTO_NETTO, ODEBRAL, UWAGI, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
    WARTOSC_BRUTTO_WAL, ZAPLACONO, ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, TROJSTRONNY_UE, ID_FZAL_ORG,
    ID_FZAL, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, DOK_ZABLOKOWANY, KOSZTY_W_PLN, NR_PODSTAWY)
values (800, 1, 1, 11, 'z', 1, 'FZUE 5/12/2026', '', 'Olsztyn', )sql" +
           day + ", " + day + ", " + std::to_string(kGrudzien + 30) + R"sql(, 'przelew', 40,
        'k', 40, 0, 'Netto', '', '', 6587.50, 7465.13, 1550.00, 1550.00, 0, 0, 0, 'EUR',
        4.25, )sql" +
           std::to_string(kGrudzien - 1) + R"sql(, 1, 0, 0, 0, 0, 0, 0, 0, 800, 0, 0, 0,
        'RE-2026/117');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG)
values (910, 1, 1, 'PZ 9/12/2026', )sql" +
           day + R"sql(, 800, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
    ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO,
    CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, WARTOSC_NETTO, WARTOSC_BRUTTO,
    WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, OPIS, NR_SERII,
    DATA_WAZNOSCI)
values (1101, 910, 800, 210, 1, 20, 'szt', 1, '23', 106.25, 130.69, 25.00, 30.75, -10, 1912.50,
        2352.38, 450.00, 553.50, 'T', 'P', 'do kombajnu Bizon', 'SN-7', 0),
       (1102, 910, 800, 211, 2, 1000, 'l', 1, '8', 4.25, 4.59, 1.00, 1.08, 0, 4250.00, 4590.00,
        1000.00, 1080.00, 'T', 'P', '', '', 0);
insert into KOSZT_DOK_HANDL (ID_KOSZTU, ID_DOKUMENTU_HANDLOWEGO, NAZWA, ILOSC, CENA_NETTO,
                             CENA_BRUTTO, KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO,
                             BEZ_WPLYWU_NA_VAT)
values (1, 800, 'Transport', 1, 100, 123, '23', 100.00, 123.00, 0),
       (2, 800, 'Ubezpieczenie', 1, 50, 50, '23', 50.00, 50.00, 1);
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (800, '23', 2337.50, 537.63, 550.00, 126.50), (800, '8', 4250.00, 340.00, 1000.00, 80.00);
)sql";
}

}  // namespace qv::farmer_eu_invoices::testing
