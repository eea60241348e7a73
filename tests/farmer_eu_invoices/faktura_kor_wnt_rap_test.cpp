// The WNT correction (report 49) on the small fixture: the euro "FZUE" invoice 800 corrected
// twice. The first correction (801) takes two parts back and lowers the transport, so its
// amount is negative and the company's account prints; the second (802) raises the oil's price
// (positive: the supplier's account). The header with the parties (and their swap), the titles
// of every kind, the concerned documents, both blocks with their costs and cumulative totals in
// złoty, the value of the correction by rate, the amount to pay with the rate line, the remarks
// by the variant, the symbol column dropped, the warehouse correction's context, text mode
// through TEXPRIN, the fast printout and one set on the file printer whatever the caption
// globals hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "farmer_eu_invoices/faktura_kor_wnt_rap.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/farmer_eu_invoices/correction_fixture.h"
#include "tests/farmer_eu_invoices/farmer_fixture.h"
#include "tests/farmer_eu_invoices/wnt_fixture.h"
#include "tests/host/run_program.h"

namespace qv::farmer_eu_invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

std::string chainFixture() {
    const std::string d1 = std::to_string(kGrudzien + 5);
    const std::string d2 = std::to_string(kGrudzien + 9);
    const std::string rate = std::to_string(kGrudzien - 1);
    return R"sql(
update DOKUMENT_HANDLOWY set ID_DOK_KORYGOWANEGO=800, ID_DOK_ORYGINALNEGO=800
where ID_DOKUMENTU_HANDLOWEGO=800;
update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ORYGINALNEJ=ID_POZ_DOK_MAG,
    ID_POZ_KORYGOWANEJ=ID_POZ_DOK_MAG, TRYBREJESTRACJI=0, RABAT2=0
where ID_DOK_HANDLOWEGO=800;
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU,
                                      DOK_KOREKTY)
values (13, 1, 'FZk', 'Korekta faktury zakupu', 'z', 1), (14, 1, 'PRk', 'Korekta paragonu', 's', 1);
insert into BANKI (ID_BANKU, NAZWA, SWIFT) values (5, 'Bank Warmiński', '');
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY,
                            DOMYSLNY)
values (3, 1, 5, '1140 2004 0000 3502 7654 3210', '61', 'EUR', 1),
       (4, 1, 5, '1140 2004 0000 3502 1111 2222', '07', 'PLN', 0);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY,
    TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA, ID_PRACOWNIKA,
    BRUTTO_NETTO, ODEBRAL, UWAGI, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
    WARTOSC_BRUTTO_WAL, ZAPLACONO, ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, TROJSTRONNY_UE, ID_FZAL_ORG,
    ID_FZAL, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, DOK_ZABLOKOWANY, KOSZTY_W_PLN, NR_PODSTAWY,
    ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO)
values (801, 1, 1, 13, 'z', 1, 'KFZ 1/12/2026', '', 'Olsztyn', )sql" +
           d1 + ", " + d1 + ", " + d1 + R"sql(, 'przelew', 40, 'k', 40, 0, 'Netto', '',
        'Zwrot dwóch sztuk', -276.25, -339.79, -65.00, -79.95, 0, 0, 0, 'EUR', 4.25, )sql" +
           rate + R"sql(, 1, 0, 0, 0, 0, 0, 0, 0, 801, 0, 0, 0, '', 800, 800),
       (802, 1, 1, 13, 'z', 1, 'KFZ 2/12/2026', '', 'Olsztyn', )sql" +
           d2 + ", " + d2 + ", " + d2 + R"sql(, 'przelew', 40, 'k', 40, 0, 'Netto', '',
        'Nowa cena oleju', 425.00, 459.00, 100.00, 108.00, 0, 0, 0, 'EUR', 4.25, )sql" +
           rate + R"sql(, 1, 0, 0, 0, 0, 0, 0, 0, 802, 0, 0, 0, '', 801, 800);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG)
values (911, 1, 1, 'PZk 1/12/2026', )sql" +
           d1 + R"sql(, 801, 0), (920, 1, 1, 'PZk 2/12/2026', )sql" + d2 + R"sql(, 802, 0),
       (921, 1, 1, 'PZk 3/12/2026', )sql" +
           d2 + R"sql(, 0, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
    ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO,
    CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO,
    WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, OPIS, NR_SERII,
    DATA_WAZNOSCI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ)
values (1201, 911, 801, 210, 1, 18, 'szt', 1, '23', 106.25, 130.69, 25.00, 30.75, -10, 0,
        1721.25, 2117.14, 405.00, 498.15, 'T', 'P', 'do kombajnu Bizon', 'SN-7', 0, 0, 1101,
        1101),
       (1202, 911, 801, 211, 2, 1000, 'l', 1, '8', 4.25, 4.59, 1.00, 1.08, 0, 0, 4250.00,
        4590.00, 1000.00, 1080.00, 'T', 'P', '', '', 0, 0, 1102, 1102),
       (1301, 920, 802, 210, 1, 18, 'szt', 1, '23', 106.25, 130.69, 25.00, 30.75, -10, 0,
        1721.25, 2117.14, 405.00, 498.15, 'T', 'P', 'do kombajnu Bizon', 'SN-7', 0, 0, 1101,
        1201),
       (1302, 920, 802, 211, 2, 1000, 'l', 1, '8', 4.675, 5.049, 1.10, 1.188, 0, 0, 4675.00,
        5049.00, 1100.00, 1188.00, 'T', 'P', '', '', 0, 0, 1102, 1202);
insert into KOSZT_DOK_HANDL (ID_KOSZTU, ID_DOKUMENTU_HANDLOWEGO, NAZWA, ILOSC, CENA_NETTO,
                             CENA_BRUTTO, KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO,
                             BEZ_WPLYWU_NA_VAT)
values (3, 801, 'Transport', 1, 80, 98.40, '23', 80.00, 98.40, 0);
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (801, '23', -276.25, -63.54, -65.00, -14.95), (802, '8', 425.00, 34.00, 100.00, 8.00);
)sql";
}

class WntCorrectionTest : public FarmerInvoiceTest {
  protected:
    void SetUp() override {
        FarmerInvoiceTest::SetUp();
        sql(wntFixture());
        sql(chainFixture());
        vorrun::INICJUJWARIANT(49, 0);
        now_ = std::make_unique<ScopedNow>([] { return Now{kGrudzien + 10, 1}; });
    }
    int drukujKorekte(double dokument = 802, std::uint8_t podglad = 1,
                      const std::string& script = {}) {
        pages_ = KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        PrintedPreview preview(pages_, shownTexts_);
        framework::ScopedReportDevices devices({&preview, printer_.get(), {}});
        FakturaKorygujacaWNT_Rap(podglad, dokument);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    // A preview of a correction: true when it showed pages.
    bool podglad(double dokument = 802) {
        drukujKorekte(dokument);
        return !pages_.pages.empty();
    }
    static std::string day(std::int32_t d) {
        std::string text = formatPicture(std::int64_t{d}, "@d17");
        return text.erase(0, text.find_first_not_of(' '));
    }
    std::int32_t x(std::string_view control) const { return pages_.texts(control).front().at.x; }
};

// The second correction: the company buys on the left, the supplier sells on the right; the
// chain before it; the first correction's positions and transport before, its own after, each
// with the invoice's cumulative value in złoty; its difference by rate and the amount to pay
// with the rate line; the supplier's account, as the amount is positive.
TEST_F(WntCorrectionTest, SecondCorrectionOfAEuroInvoice) {
    ASSERT_TRUE(podglad());
    const std::string title = "Faktura Korygująca Wewnętrzna WNT nr KFZ 2/12/2026";
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), title);
    EXPECT_EQ(temba::glo().SUBJECT, title);
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(),
              "Faktura Korygująca Wewnętrzna WNT nr KFZ 2_12_2026");
    EXPECT_EQ(temba::glo().EMAILADRESS, "einkauf@brandt.example.de");
    EXPECT_EQ(tekst("STRINGWNT"),
              "(z tytułu wewnątrzwspólnotowego nabycia towarów lub świadczenia usług)");
    EXPECT_EQ(tekst("STRINGFIRMA"), "Nabywca/płatnik");
    EXPECT_EQ(tekst("STRINGKONTRAHENT"), "Sprzedawca");
    EXPECT_LT(x("FIR:NAZWA_PELNA"), x("KON:NAZWA_PELNA"));
    EXPECT_EQ(tekst("FIR:NAZWA_PELNA"), "Skup Zbóż Alfa Sp. z o.o.");
    EXPECT_EQ(tekst("KON:NAZWA_PELNA"), "Landhandel Brandt GmbH");
    EXPECT_EQ(tekst("ADRESNABYWCY"), "Friedländer Straße 12");
    EXPECT_EQ(tekst("KON:MIEJSCOWOSC"), "17033 Neubrandenburg");
    EXPECT_EQ(tekst("ADRFIR:MIEJSCOWOSC"), "10-001 Olsztyn");
    EXPECT_EQ(teksty("WALUTA_NAW"), (Teksty{"(EUR)", "(EUR)"}));
    EXPECT_EQ(teksty("STRINGNIPFIRMY"), Teksty{"VAT UE:"});
    EXPECT_EQ(tekst("FIR:NIP"), "PL7390001122");
    EXPECT_EQ(teksty("STRINGNIPKONTR"), Teksty{"VAT UE:"});
    EXPECT_EQ(tekst("KON:NIP"), "DE137011590");
    EXPECT_EQ(tekst("NAZWABANKU"), "Bank Spółdzielczy w Barczewie (Bank i rachunek sprzedawcy)");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "EUR55 1020 5011 4321 5910 7550 3396");
    EXPECT_EQ(tekst("DOTYCZYTXT"), "FZUE 5/12/2026, data wystawienia: " + day(kGrudzien) +
                                       ", data sprzedaży: " + day(kGrudzien) +
                                       "\nKFZ 1/12/2026, data wystawienia: " + day(kGrudzien + 5) +
                                       ", data sprzedaży: " + day(kGrudzien + 5));
    EXPECT_EQ(tekst("DOKHRAP:UWAGI"), "") << "remarks emptied without DrukujUwagi";
    EXPECT_EQ(teksty("STRING1:2"), (Teksty{"Przed korektą", "Po korekcie"}));
    // The column headings as the correction words them.
    for (const auto& [control, caption] : {std::pair{"STRING24", "L p"},
                                           {"STRING30", "Jedn.m."},
                                           {"STRING33", "Narz."},
                                           {"STRING34", "Rabat"},
                                           {"STRING40", "St"},
                                           {"STRING41", "podatku"},
                                           {"WALUTA_VAT", "(PLN)"}}) {
        EXPECT_EQ(teksty(control), (Teksty{caption, caption})) << control;
    }
    // Before: the first correction's part, oil and transport (80 EUR at 4,25: 340,00 net,
    // 418,20 gross); after: the second's part and oil at its new price.
    EXPECT_EQ(teksty("TOWAR"),
              (Teksty{"Część zamienna do kombajnu", "Olej hydrauliczny", "Transport",
                      "Część zamienna do kombajnu", "Olej hydrauliczny"}));
    // The oil's classification "00.00.00-00.00" stands for none.
    EXPECT_EQ(teksty("SYMBOLPKWIU"), (Teksty{"28.30.93.0", "", "", "28.30.93.0", ""}));
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"18", "1000", "1", "18", "1000"}));
    EXPECT_EQ(teksty("CENANETTOBR"), (Teksty{"25,0000", "1,0000", "80,0000", "25,0000", "1,1000"}));
    EXPECT_EQ(teksty("NARZUT"), (Teksty{"-10,00", "0,00", "0,00", "-10,00", "0,00"}));
    EXPECT_EQ(teksty("CENANETTO"), (Teksty{"22,5000", "1,0000", "80,0000", "22,5000", "1,1000"}));
    EXPECT_EQ(teksty("NETTO"), (Teksty{"405,00", "1 000,00", "80,00", "405,00", "1 100,00"}));
    EXPECT_EQ(teksty("VAT_PLN"), (Teksty{"395,89", "340,00", "78,20", "395,89", "374,00"}));
    EXPECT_EQ(teksty("BRUTTO_PLN"),
              (Teksty{"2 117,14", "4 590,00", "418,20", "2 117,14", "5 049,00"}));
    EXPECT_EQ(teksty("STRINGKOSZTY"), (Teksty{"Inne składniki podstawy opodatkowania",
                                              "Inne składniki podstawy opodatkowania"}));
    EXPECT_EQ(teksty("RAZEMTXT"),
              (Teksty{"RAZEM WARTOŚĆ PIERWOTNA FAKTURY (PLN)", "RAZEM WARTOŚĆ PO KOREKCIE (PLN)"}));
    EXPECT_EQ(teksty("SUMA_VATNETTO"), (Teksty{"6 311,25", "6 736,25"}));
    EXPECT_EQ(teksty("SUMA_VAT_VAT"), (Teksty{"814,09", "848,09"}));
    EXPECT_EQ(teksty("SUMA_VATBRUTTO"), (Teksty{"7 125,34", "7 584,34"}));
    EXPECT_EQ(teksty("VAT_STAWKA"), Teksty{"8"});
    EXPECT_EQ(teksty("VAT_BRUTTO"), Teksty{"459,00"});
    EXPECT_EQ(tekst("SUMA_VATBRUTTO:2"), "459,00");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 459,00");
    EXPECT_EQ(tekst("OPIS_KURSU"), "Wg kursu EUR     4,2500 z dnia " + day(kGrudzien - 1));
    EXPECT_EQ(tekst("DOZAPLATYSLOWNIE").rfind("Słownie:czterysta", 0), 0u)
        << tekst("DOZAPLATYSLOWNIE");
    EXPECT_EQ(pasma(), (Teksty{"NAGLOWEKFIRMY",
                               "DANENAGLOWKOWE",
                               "ZAMOWIENIA",
                               "TYTULKOREKTY",
                               "NAGLOWEKKOREKTY",
                               "NAGLOWEKPOZYCJI",
                               "POZYCJE",
                               "SEKCJAIKAT",
                               "POZYCJE",
                               "NAGLOWEKKOSZTU",
                               "POZYCJE",
                               "PODSUMOWANIEPOZYCJI",
                               "NAGLOWEKKOREKTY",
                               "NAGLOWEKPOZYCJI",
                               "POZYCJE",
                               "SEKCJAIKAT",
                               "POZYCJE",
                               "NAGLOWEKKOSZTU",
                               "PODSUMOWANIEPOZYCJI",
                               "NAGLOWEKVAT",
                               "SEKCJAVAT",
                               "PODSUMOWANIEVAT",
                               "DOZAPLATY",
                               "PODPISY"}));
}

// The title by the correction's kind, the corrected invoice's kind, the currency and the cash
// method; a receipt's correction concerns "paragonu".
TEST_F(WntCorrectionTest, Titles) {
    struct Case {
        const char* change;
        std::uint8_t textMode;
        const char* title;
        const char* concerns;
    };
    const Case cases[] = {
        {"", 0, "Faktura Korygująca Wewnętrzna WNT nr KFZ 2/12/2026", "Dotyczy faktury:"},
        {"update DOKUMENT_HANDLOWY set DOK_WAL=0", 0, "Faktura VAT korygująca nr KFZ 2/12/2026",
         "Dotyczy faktury:"},
        {"update DOKUMENT_HANDLOWY set DOK_WAL=0", 2, "Faktura VAT korygujĄca nr KFZ 2/12/2026",
         nullptr},
        {"update DOKUMENT_HANDLOWY set ID_TYPU=12 where ID_DOKUMENTU_HANDLOWEGO<802", 0,
         "Faktura VAT korygująca nr KFZ 2/12/2026", "Dotyczy faktury:"},
        // The form goes by the chain's invoice, not by the correction the document corrects.
        {"update DOKUMENT_HANDLOWY set ID_TYPU=12 where ID_DOKUMENTU_HANDLOWEGO=800; "
         "update DOKUMENT_HANDLOWY set ID_TYPU=11 where ID_DOKUMENTU_HANDLOWEGO=801",
         0, "Faktura VAT korygująca nr KFZ 2/12/2026", "Dotyczy faktury:"},
        {"update DOKUMENT_HANDLOWY set MP=1 where ID_DOKUMENTU_HANDLOWEGO=802", 0,
         "Faktura VAT-MP korygująca nr KFZ 2/12/2026", "Dotyczy faktury:"},
        {"update DOKUMENT_HANDLOWY set MP=1 where ID_DOKUMENTU_HANDLOWEGO=802", 2,
         "Faktura VAT-MP korygujĄca nr KFZ 2/12/2026", nullptr},
        {"update DOKUMENT_HANDLOWY set ID_TYPU=14, DOK_WAL=0 where ID_DOKUMENTU_HANDLOWEGO=802", 0,
         "Zwrot do paragonu nr KFZ 2/12/2026", "Dotyczy paragonu:"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (*c.change != 0) {
            sql(c.change);
        }
        temba::glo().DRUKUJTEKSTOWO = c.textMode;
        drukujKorekte();
        EXPECT_EQ(temba::glo().SUBJECT, c.title) << c.change;
        if (c.concerns != nullptr) {
            EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), c.title) << c.change;
            EXPECT_EQ(tekst("STRINGDOTYCZY"), c.concerns) << c.change;
        }
    }
}

// ZmianaSprzedawcyOdb 1: the supplier's block on the left, the company's on the right, pair by
// pair; the frames stay where they are.
TEST_F(WntCorrectionTest, SwappedParties) {
    ASSERT_TRUE(podglad());
    const auto plain = pages_;
    opcja("ZmianaSprzedawcyOdb", "1");
    ASSERT_TRUE(podglad());
    const auto at = [](const KeptPages& p, std::string_view c) { return p.texts(c).front().at; };
    const std::pair<const char*, const char*> pairs[] = {
        {"STRINGFIRMA", "STRINGKONTRAHENT"},  {"FIR:NAZWA_PELNA", "KON:NAZWA_PELNA"},
        {"ADRESSPRZEDAWCY", "ADRESNABYWCY"},  {"ADRFIR:MIEJSCOWOSC", "KON:MIEJSCOWOSC"},
        {"STRINGNIPFIRMY", "STRINGNIPKONTR"}, {"FIR:NIP", "KON:NIP"}};
    for (const auto& [company, supplier] : pairs) {
        EXPECT_EQ(at(pages_, company).x, at(plain, supplier).x) << company;
        EXPECT_EQ(at(pages_, supplier).x, at(plain, company).x) << supplier;
        EXPECT_EQ(at(pages_, company).y, at(plain, supplier).y) << company;
    }
    EXPECT_GT(x("FIR:NAZWA_PELNA"), x("KON:NAZWA_PELNA"));
    EXPECT_EQ(tekst("STRINGKONTRAHENT"), "Sprzedawca");
}

// The first correction pays the company back: its own account (the default one when the
// document names none), labelled as the buyer's; the amount to pay is negative. Remarks print
// with DrukujUwagi 1.
TEST_F(WntCorrectionTest, NegativeCorrectionCompanyAccountAndRemarks) {
    temba::glo().ID_KONTA_BANKOWEGO = 3;
    opcja("DrukujUwagi", "1");
    ASSERT_TRUE(podglad(801));
    EXPECT_EQ(tekst("NAZWABANKU"), "Bank Warmiński (Bank i rachunek nabywcy)");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "EUR61 1140 2004 0000 3502 7654 3210");
    EXPECT_EQ(tekst("DOKHRAP:UWAGI"), "Zwrot dwóch sztuk");
    EXPECT_EQ(tekst("DOTYCZYTXT"), "FZUE 5/12/2026, data wystawienia: " + day(kGrudzien) +
                                       ", data sprzedaży: " + day(kGrudzien));
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: -339,79");
    EXPECT_EQ(teksty("SUMA_VATBRUTTO"), (Teksty{"7 465,13", "7 125,34"}));
    // The document's own account rather than the default one.
    sql("update DOKUMENT_HANDLOWY set ID_RACHUNKU=4 where ID_DOKUMENTU_HANDLOWEGO=801");
    ASSERT_TRUE(podglad(801));
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "PLN07 1140 2004 0000 3502 1111 2222");
}

// Only the changed positions: the second correction changed the oil's price alone, so each
// block shows the oil; its costs and totals still print. Without a before block the printout
// goes from the title band to the after block.
TEST_F(WntCorrectionTest, ChangedPositionsOnly) {
    opcja("PozPrzedKorekta", "1");
    opcja("PozPoKorekcie", "1");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(teksty("STRING1:2"), (Teksty{"Przed korektą (tylko pozycje skorygowane)",
                                           "Po korekcie (tylko pozycje skorygowane)"}));
    EXPECT_EQ(teksty("TOWAR"), (Teksty{"Olej hydrauliczny", "Transport", "Olej hydrauliczny"}));
    EXPECT_EQ(teksty("SUMA_VATBRUTTO"), (Teksty{"7 125,34", "7 584,34"}));
    opcja("PozPrzedKorekta", "2");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(teksty("RAZEMTXT"), Teksty{"RAZEM WARTOŚĆ PO KOREKCIE (PLN)"});
    const Teksty bands = pasma();
    ASSERT_GE(bands.size(), 5u);
    EXPECT_EQ(bands[3], "TYTULKOREKTY");
    EXPECT_EQ(bands[4], "NAGLOWEKKOREKTY");
}

// A correction in złoty: the prices of the złoty columns under "(zł)", and still the rate line.
TEST_F(WntCorrectionTest, ZlotyCorrection) {
    sql("update DOKUMENT_HANDLOWY set DOK_WAL=0, SYM_WAL='PLN', KURS_WAL=1 where "
        "ID_DOKUMENTU_HANDLOWEGO=802");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT korygująca nr KFZ 2/12/2026");
    EXPECT_EQ(teksty("WALUTA_NAW"), (Teksty{"(zł)", "(zł)"}));
    EXPECT_EQ(teksty("CENANETTOBR").front(), "106,2500");
    EXPECT_EQ(tekst("OPIS_KURSU"), "Wg kursu PLN     1,0000 z dnia " + day(kGrudzien - 1));
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "55 1020 5011 4321 5910 7550 3396")
        << "no currency before it";
}

// Merged positions (the correction's merge flag): one line per group with position id 0, so
// the serial codes of its positions are not listed; the statement groups by the symbol column.
TEST_F(WntCorrectionTest, MergedPositions) {
    sql("update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=802;"
        "insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) "
        "values (1, 1301, 'SN-7/B')");
    opcja("DrukujKodyEgz", "1");
    opcja("DrukujPKW_SWW", "1");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(teksty("SYMBOLPKWIU"), (Teksty{"S-210", "S-211", "", "S-210", "S-211"}));
    EXPECT_EQ(teksty("NETTO"), (Teksty{"405,00", "1 000,00", "80,00", "405,00", "1 100,00"}));
    EXPECT_EQ(tekst("DUZYTEKST"), "<none>");
}

// "DrukujPKW_SWW" 3 ("Brak"): no symbol column rather than the CN code under "PKWiU"; the name
// takes its width.
TEST_F(WntCorrectionTest, NoSymbolColumn) {
    opcja("DrukujPKW_SWW", "2");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(teksty("STRING28"), (Teksty{"Kod CN", "Kod CN"}));
    EXPECT_EQ(teksty("SYMBOLPKWIU"), (Teksty{"8433 90", "2710 19", "", "8433 90", "2710 19"}));
    const auto wide = pages_.texts("TOWAR").front().at.width;
    opcja("DrukujPKW_SWW", "3");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("SYMBOLPKWIU"), "<none>");
    EXPECT_EQ(tekst("STRING28"), "<none>");
    EXPECT_EQ(pages_.texts("TOWAR").front().at.width, wide + 700);
}

// Under "QD_WZk" the argument is the warehouse correction; one without a trade document is
// refused before anything prints.
TEST_F(WntCorrectionTest, WarehouseCorrectionContext) {
    temba::parametryRaportu().KONTEKST = std::string("QD_WZk");
    ASSERT_TRUE(podglad(920));
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura Korygująca Wewnętrzna WNT nr KFZ 2/12/2026");
    EXPECT_EQ(drukujKorekte(921, 1, "answer OK\n"), temba::RequestCancelled);
    EXPECT_TRUE(
        pokazano("Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"));
    EXPECT_TRUE(pages_.pages.empty());
}

// One set on the file printer in GLO:ILOSCKOPII copies whatever the caption globals hold: the
// print window offers no captions for this report, so it reads none.
TEST_F(WntCorrectionTest, OneSetWhateverTheCaptionGlobals) {
    for (const std::uint8_t chosen : {0, 1}) {
        for (const std::int32_t copies : {1, 3}) {
            auto& g = temba::glo();
            g.DRUKUJORYGINAL = g.DRUKUJKOPIE = g.DRUKUJDUPLIKAT = chosen;
            g.ILOSCKOPII = copies;
            const std::size_t before = printer_->jobs().size();
            ASSERT_EQ(drukujKorekte(802, 0), temba::RequestCompleted);
            ASSERT_EQ(printer_->jobs().size(), before + 1) << "one print";
            const auto& job = printer_->jobs().back();
            EXPECT_EQ(job.copies, copies);
            const std::string text =
                qv::testing::runProgram({"pdftotext", "-layout", job.file.string(), "-"}, dir_).out;
            EXPECT_NE(text.find("(z tytułu wewnątrzwspólnotowego nabycia towarów"),
                      std::string::npos)
                << text;
            for (const char* caption : {"ORYGINAŁ", "KOPIA", "DUPLIKAT", "oryginał"}) {
                EXPECT_EQ(text.find(caption), std::string::npos) << caption;
            }
        }
    }
}

// Text mode through TEXPRIN: each band handed over before it prints with its width and the
// three flags and a fourth 0 of its place (the serial codes of each block by their block).
TEST_F(WntCorrectionTest, TextModeWidthsAndFlags) {
    sql("insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) "
        "values (1, 1201, 'SN-7/A'), (2, 1301, 'SN-7/B')");
    opcja("DrukujKodyEgz", "1");
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    drukujKorekte();
    Teksty bands;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        if (call.rfind("ANALIZUJRAPORTTXT(", 0) != 0) {
            continue;
        }
        // The band and its width, then the flags after the height.
        const auto name = call.find(',');
        const auto width = call.find(',', name + 1);
        const auto height = call.find(',', width + 1);
        ASSERT_NE(height, std::string::npos) << call;
        bands.push_back(call.substr(18, name - 18) + " " + call.substr(name + 1, width - name - 1) +
                        " " + call.substr(height + 1, call.size() - height - 2));
    }
    const std::string header = "0,1,0,0", table = "0,0,1,0", heading = "1,0,1,0";
    const std::string before = "0,1,0,0", after = "1,0,0,0", list = "1,1,0,0";
    const Teksty serialBefore = {"ZAMOWIENIA 100 " + before, "ZAMOWIENIA 100 " + before,
                                 "ZAMOWIENIA 100 " + before, "KODY_EGZEMPLARZOWE 100 " + before,
                                 "BARDZODUZYTEKST 100 " + before};
    const Teksty serialAfter = {"ZAMOWIENIA 100 " + after, "ZAMOWIENIA 100 " + after,
                                "ZAMOWIENIA 100 " + after, "KODY_EGZEMPLARZOWE 100 " + after,
                                "BARDZODUZYTEKST 100 " + after};
    // A block's headings, the part with its two further lines, the oil and the cost heading.
    const Teksty block = {"NAGLOWEKKOREKTY 100 0,1,0,0", "NAGLOWEKPOZYCJI 100 " + heading,
                          "POZYCJE 100 " + table,        "SEKCJAIKAT 100 " + table,
                          "SEKCJAIKAT 100 " + table,     "POZYCJE 100 " + table,
                          "NAGLOWEKKOSZTU 100 1,0,0,0"};
    Teksty expected = {"NAGLOWEKFIRMY 140 " + header, "DANENAGLOWKOWE 140 " + header,
                       "ZAMOWIENIA 100 " + list, "TYTULKOREKTY 100 " + list};
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back("POZYCJE 100 " + table);  // the transport
    expected.push_back("PODSUMOWANIEPOZYCJI 100 " + table);
    expected.insert(expected.end(), serialBefore.begin(), serialBefore.end());
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back("PODSUMOWANIEPOZYCJI 100 " + table);
    expected.insert(expected.end(), serialAfter.begin(), serialAfter.end());
    for (const char* band :
         {"NAGLOWEKVAT 100 1,0,1,0", "SEKCJAVAT 100 0,0,1,0", "PODSUMOWANIEVAT 100 0,0,1,0",
          "DOZAPLATY 100 2,1,0,0", "PODPISY 140 2,1,0,0"}) {
        expected.push_back(band);
    }
    EXPECT_EQ(bands, expected);
    ASSERT_EQ(shownTexts_.size(), 1u);
    const std::string shown = files::cp1250ToUtf8(shownTexts_.front());
    for (const char* text : {"        Symbol", "    Ilość", "    Wartość", "     Kwota", "Narzut",
                             " Cena netto", " Cena jedn."}) {
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
}

// The lines a band printed on the kept pages: horizontal and vertical.
std::pair<int, int> lineCount(const KeptPages& pages, std::string_view band) {
    std::pair<int, int> n{0, 0};
    for (const auto& item : pages.itemsOf(std::string(band))) {
        if (const auto* line = std::get_if<report::LineItem>(&item)) {
            const bool across = std::abs(line->x2 - line->x1) > std::abs(line->y2 - line->y1);
            (across ? n.first : n.second) += 1;
        }
    }
    return n;
}

// The fast printout: the body from the paper's top and the footer up by 2.4 times the former
// margin; Arial 8, the title in Courier new 14 and the amount to pay in Courier new 12; every
// frame but the title's turned into a rule along its top edge (the column headings' also along
// its bottom), no vertical rules; the symbol cell moved.
TEST_F(WntCorrectionTest, FastPrintout) {
    ASSERT_TRUE(podglad());
    const auto graphic = pages_;
    temba::glo().DRUKUJTEKSTOWO = 1;
    app::outputState().GrafikaWWydrukuSzybkim = 1;
    ASSERT_TRUE(podglad());
    const auto first = [](const KeptPages& p, std::string_view c) { return p.texts(c).front(); };
    EXPECT_EQ(first(graphic, "NAGLOWEKFIRMOWY").at.y - first(pages_, "NAGLOWEKFIRMOWY").at.y, 512);
    EXPECT_NEAR(first(graphic, "STRING164").at.y - first(pages_, "STRING164").at.y, 1229, 1);
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.points, 14);
    EXPECT_EQ(first(pages_, "TOWAR").font.face, "Arial");
    EXPECT_EQ(first(pages_, "TOWAR").font.points, 8);
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.points, 12);
    EXPECT_EQ(first(graphic, "SYMBOLPKWIU").at.x - first(pages_, "SYMBOLPKWIU").at.x, 50);
    EXPECT_EQ(first(pages_, "SYMBOLPKWIU").at.width - first(graphic, "SYMBOLPKWIU").at.width, 130);
    for (const char* band : {"DANENAGLOWKOWE", "NAGLOWEKPOZYCJI", "PODSUMOWANIEPOZYCJI",
                             "NAGLOWEKVAT", "PODSUMOWANIEVAT"}) {
        EXPECT_GT(boxCount(graphic, band), 0) << band;
        EXPECT_EQ(boxCount(pages_, band), 0) << band;
    }
    EXPECT_EQ(lineCount(pages_, "DANENAGLOWKOWE"), std::make_pair(2, 0)) << "not the title's";
    EXPECT_EQ(lineCount(pages_, "NAGLOWEKPOZYCJI"), std::make_pair(2 * 2, 0)) << "two blocks";
    EXPECT_GT(lineCount(graphic, "POZYCJE").second, 0);
    EXPECT_EQ(lineCount(pages_, "POZYCJE").second, 0);
}

// The VAT-RR correction's second column is the class description whatever DrukujPKW_SWW holds:
// "Brak" drops only a symbol column.
TEST_F(FarmerCorrectionTest, ClassDescriptionWhateverTheSymbolOption) {
    opcja("DrukujPKW_SWW", "3");
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    const auto opis = teksty("SYMBOLPKWIU");
    EXPECT_NE(std::find(opis.begin(), opis.end(), "P-17"), opis.end());
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing
