/*
 * Builds a two-step chain of corrections in the test database and gives tests a class that runs
 * the VAT-RR correction printout on it. The base fixture loads its data first, then one SQL script
 * turns its invoice 700 into the root of the chain and adds the documents, positions, VAT and fund
 * rows of both corrections. A test then picks a link by its document id, so the same rows serve
 * the negative and the positive case. The two day constants feed the script and stay available for
 * expected dates.
 */
#pragma once
// The VAT-RR correction chain on the farmer invoice's fixture: the invoice 700 (three positions:
// wheat 1000 kg, rape 250 kg, a crate line) names itself as corrected and initial document; the
// correction 701 (1 July 2009 + 3) takes 100 kg of wheat off (-80,00 net, -5,60 refund, the
// grain fund -0,08); the correction 702 (+ 5) corrects 701 by raising the rape's price to 1,60
// (+22,50 net, +1,57 refund, the agriculture fund +0,05) and leaves the other two as they were.
// 701's amount is negative (the farmer pays back into the company's account 6), 702's positive.

#include <string>

#include "farmer_eu_invoices/farmer_correction.h"
#include "tests/farmer_eu_invoices/farmer_fixture.h"

namespace qv::farmer_eu_invoices::testing {

// Day numbers of the two corrections.
inline const std::int32_t kKorekta1 = kLipiec + 3;
// Two days after the first correction, so the chain is in date order. The script uses it as issue,
// sale and warehouse date, and puts the payment term two days later, at kLipiec + 7; 701's term is
// kLipiec + 4.
inline const std::int32_t kKorekta2 = kLipiec + 5;

// Positions hold the full state after a correction, while document, VAT and fund rows hold only
// the difference. Rape in 702 is 250 * 1.60 less 10% = 360.00 against 337.50 before, so the
// document carries 22.50; gross 385.20 - 361.13 = 24.07, which is why the VAT is 1.57.
// ID_POZ_ORYGINALNEJ stays on the invoice's position, while ID_POZ_KORYGOWANEJ goes back one link:
// 1201 to 1101 to 1001. The position update without a where clause must run before the inserts, or
// it would point the new rows at themselves.
inline std::string kKorekty() {
    const std::string d1 = std::to_string(kKorekta1);
    const std::string d2 = std::to_string(kKorekta2);
    return R"sql(
update DOKUMENT_HANDLOWY set ID_DOK_KORYGOWANEGO = 700, ID_DOK_ORYGINALNEGO = 700
 where ID_DOKUMENTU_HANDLOWEGO = 700;
update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ORYGINALNEJ = ID_POZ_DOK_MAG,
       ID_POZ_KORYGOWANEJ = ID_POZ_DOK_MAG, TRYBREJESTRACJI = 0, RODZAJ_POZYCJI = 'P';
update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_NETTO = 800.00, WARTOSC_BRUTTO = 856.00,
       WARTOSC_NETTO_WAL = 800.00, WARTOSC_BRUTTO_WAL = 856.00 where ID_POZ_DOK_MAG = 1001;
update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_NETTO = 337.50, WARTOSC_BRUTTO = 361.13,
       WARTOSC_NETTO_WAL = 337.50, WARTOSC_BRUTTO_WAL = 361.13 where ID_POZ_DOK_MAG = 1002;
update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_NETTO = 0, WARTOSC_BRUTTO = 0,
       WARTOSC_NETTO_WAL = 0, WARTOSC_BRUTTO_WAL = 0 where ID_POZ_DOK_MAG = 1003;
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (700, '7', 1137.50, 79.63, 1137.50, 79.63), (701, '7', -80.00, -5.60, -80.00, -5.60),
       (702, '7', 22.50, 1.57, 22.50, 1.57);
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU,
                                      DOK_KOREKTY)
values (11, 1, 'FRk', 'Korekta faktury VAT RR', 'z', 1);
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY,
                            DOMYSLNY)
values (6, 1, 4, '8821 0001 2001 0099 8877 6655', '34', 'PLN', 1);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, DOK_KOREKTY, NUMER, NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA,
    DATA_SPRZEDAZY, TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA,
    ID_PRACOWNIKA, BRUTTO_NETTO, ODEBRAL, UWAGI, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
    WARTOSC_BRUTTO_WAL, ZAPLACONO, ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, TROJSTRONNY_UE, ID_FZAL_ORG,
    ID_FZAL, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, DOK_ZABLOKOWANY, ID_DOK_KORYGOWANEGO,
    ID_DOK_ORYGINALNEGO)
values (701, 1, 1, 11, 'z', 1, 1, 'FRK 1/07/2009', '', 'Olsztyn', )sql" +
           d1 + ", " + d1 + ", " + std::to_string(kKorekta1 + 1) + R"sql(, 'przelew', 30, 'k',
        30, 0, 'Netto', 'Jan Rolnik', 'Zważono ponownie', -80.00, -85.60, -80.00, -85.60, 0, 0,
        0, 'PLN', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 701, 0, 0, 700, 700),
       (702, 1, 1, 11, 'z', 1, 1, 'FRK 2/07/2009', '', 'Olsztyn', )sql" +
           d2 + ", " + d2 + ", " + std::to_string(kKorekta2 + 2) + R"sql(, 'przelew', 30, 'k',
        30, 0, 'Netto', 'Jan Rolnik', 'Błędna cena rzepaku', 22.50, 24.07, 22.50, 24.07, 0, 0, 0,
        'PLN', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 702, 0, 0, 701, 700);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG)
values (902, 1, 1, 'PZK 1/07/2009', )sql" +
           d1 + R"sql(, 701, 0), (903, 1, 1, 'PZK 2/07/2009', )sql" + d2 + R"sql(, 702, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
    ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO,
    CENA_BRUTTO, RABAT, RABAT2, RODZAJ_ARTYKULU, OPIS, OPAKOWANIA_PRZYJETO, OPAKOWANIA_WYDANO,
    NR_PACZKI, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL,
    ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ, TRYBREJESTRACJI, RODZAJ_POZYCJI)
values (1101, 902, 701, 200, 1, 900, 'kg', 1, '7', 0.80, 0.86, 0, 0, 'T', '', 0, 0, 'P-17',
        720.00, 770.40, 720.00, 770.40, 1001, 1001, 0, 'P'),
       (1102, 902, 701, 201, 2, 250, 'kg', 1, '7', 1.50, 1.61, -10, 0, 'T', '', 0, 0, '',
        337.50, 361.13, 337.50, 361.13, 1002, 1002, 0, 'P'),
       (1103, 902, 701, 202, 3, 0, 'szt', 1, '7', 0.50, 0.54, 0, 0, 'O', '', 10, 4, '',
        0, 0, 0, 0, 1003, 1003, 0, 'P'),
       (1201, 903, 702, 200, 1, 900, 'kg', 1, '7', 0.80, 0.86, 0, 0, 'T', '', 0, 0, 'P-17',
        720.00, 770.40, 720.00, 770.40, 1001, 1101, 0, 'P'),
       (1202, 903, 702, 201, 2, 250, 'kg', 1, '7', 1.60, 1.71, -10, 0, 'T', '', 0, 0, '',
        360.00, 385.20, 360.00, 385.20, 1002, 1102, 0, 'P'),
       (1203, 903, 702, 202, 3, 0, 'szt', 1, '7', 0.50, 0.54, 0, 0, 'O', '', 10, 4, '',
        0, 0, 0, 0, 1003, 1103, 0, 'P');
insert into INTER_DOKH_FUNDUSZ_RR (ID_DOKUMENTU_HANDLOWEGO, ID_FPROM, WARTOSC_ODNIESIENIA,
                                   WARTOSC_POTRACENIA)
values (701, 1, -80.00, -0.08), (702, 2, 22.50, 0.05);
)sql";
}

// Each test starts from the whole chain, with both corrections present even when it prints only
// 701.
class FarmerCorrectionTest : public FarmerInvoiceTest {
  protected:
    void SetUp() override {
        // Has to come first: the script's updates look for the rows of invoice 700 and would match
        // nothing in a database without them.
        FarmerInvoiceTest::SetUp();
        sql(kKorekty());
        // Runs before the test body, so an option a test sets with opcja is applied on top of this
        // variant.
        vorrun::INICJUJWARIANT(46, 0);
    }
    // The document id selects the link: 701 for the negative amount, 702 for the positive one. The
    // result can be compared with temba::RequestCompleted. The defaults are an empty window script
    // and podglad 1.
    int koryguj(double dokument, const std::string& script = {}, std::uint8_t podglad = 1) {
        return uruchom(&FakturaVAT_RR_korekta_Rap, dokument, script, podglad);
    }
};

}  // namespace qv::farmer_eu_invoices::testing
