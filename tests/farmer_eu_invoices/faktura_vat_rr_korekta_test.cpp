// The VAT-RR correction printout on the chain fixture (invoice 700, corrections 701 and 702):
// the cumulative totals of both blocks, the deductions, the balances and the amount to pay, the
// documents concerned, the blocks by PozPrzedKorekta and PozPoKorekcie, the buyer's statement,
// the deductions' first day, the bank account by the amount's sign, merged lines, the price
// lists' side, a deduction statement that fails, the fast printout and the text mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "farmer_eu_invoices/farmer_correction.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/farmer_eu_invoices/correction_fixture.h"

namespace qv::farmer_eu_invoices::testing {
namespace {

using Texts = std::vector<std::string>;

// A text's words, whatever the blanks and line breaks between them.
Texts words(const std::string& text) {
    Texts out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

std::string day(std::int32_t d) {
    std::string text = formatPicture(std::int64_t{d}, "@d17");
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The second correction: both blocks cumulative over the chain, the deductions in force after
// each, what remains, the balance of the correction's own deductions and the amount to pay.
TEST_F(FarmerCorrectionTest, SecondCorrectionTotalsDeductionsAndAmountToPay) {
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT RR korygująca nr FRK 2/07/2009");
    EXPECT_EQ(teksty("RAZEMTXT"),
              (Texts{"RAZEM WARTOŚĆ PIERWOTNA FAKTURY", "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT"}));
    EXPECT_EQ(teksty("SUMA_VATNETTO"), (Texts{"1 057,50", "1 080,00"}));
    EXPECT_EQ(teksty("SUMA_VAT_VAT"), (Texts{"74,03", "75,60"}));
    EXPECT_EQ(teksty("SUMA_VATBRUTTO"), (Texts{"1 131,53", "1 155,60"}));
    EXPECT_EQ(teksty("NAZWAFUNDUSZURR"), (Texts{"Kwota potrącenia na Fundusz Ochrony Rolnictwa:",
                                                "Kwota potrącenia na Fundusz Promocji Ziarna Zbóż:",
                                                "Kwota należności pozostała po potrąceniach:",
                                                "Kwota potrącenia na Fundusz Ochrony Rolnictwa:",
                                                "Kwota potrącenia na Fundusz Promocji Ziarna Zbóż:",
                                                "Kwota należności pozostała po potrąceniach:"}));
    EXPECT_EQ(teksty("WARTOSC_POTRACENIARR"),
              (Texts{"0,68", "0,72", "1 130,13", "0,73", "0,72", "1 154,15"}));
    EXPECT_EQ(teksty("VAT_NETTO"), (Texts{"22,50"}));
    EXPECT_EQ(teksty("SUMA_VATBRUTTO:2"), (Texts{"24,07"}));
    const Texts lines = teksty("LINIAOPISU:2");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Saldo potrąceń na Fundusz Ochrony Rolnictwa: 0,05 zł"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Łączna korekta kwot potrąceń: 0,05 zł"),
              lines.end());
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 24,02 zł");
    // Like bands in a row count once.
    EXPECT_EQ(pasma(), (Texts{"NAGLOWEKFIRMY",
                              "DANENAGLOWKOWE",
                              "ZAMOWIENIA",
                              "TYTULKOREKTY",
                              "NAGLOWEKKOREKTY",
                              "NAGLOWEKPOZYCJI",
                              "POZYCJE",
                              "PODSUMOWANIEPOZYCJI",
                              "POTRACENIANAFUNDUSZE",
                              "NAGLOWEKKOREKTY",
                              "NAGLOWEKPOZYCJI",
                              "POZYCJE",
                              "PODSUMOWANIEPOZYCJI",
                              "POTRACENIANAFUNDUSZE",
                              "NAGLOWEKVAT",
                              "SEKCJAVAT",
                              "PODSUMOWANIEVAT",
                              "ZAMOWIENIA",
                              "ZAMOWIENIA",
                              "DOZAPLATY",
                              "OSWIADNABYWCY",
                              "PODPISY"}));
    EXPECT_EQ(teksty("POZYCJE").size(), 0u);
    EXPECT_EQ(teksty("TOWAR").size(), 6u);
}

// The documents concerned: the invoice names itself, so the first correction lists it and the
// second lists it and the first correction; dates of issue and of purchase.
TEST_F(FarmerCorrectionTest, ConcernedDocuments) {
    const std::string invoice =
        "FR 3/07/2009, data wystawienia: " + day(kLipiec) + ", data zakupu: " + day(kLipiec);
    ASSERT_EQ(koryguj(701), temba::RequestCompleted);
    EXPECT_EQ(teksty("DOTYCZYTXT"), (Texts{invoice}));
    pages_ = {};
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    EXPECT_EQ(teksty("DOTYCZYTXT"), (Texts{invoice + "\nFRK 1/07/2009, data wystawienia: " +
                                           day(kKorekta1) + ", data zakupu: " + day(kKorekta1)}));
    EXPECT_EQ(tekst("DOKHRAP:UWAGI"), "Błędna cena rzepaku");
    // The basis stands under the last concerned document, not over it.
    const auto concerned = pages_.texts("DOTYCZYTXT").front();
    const auto caption = pages_.texts("STRINGPODSTAWA").front();
    const auto basis = pages_.texts("DOKHRAP:UWAGI").front();
    EXPECT_GE(basis.at.y, concerned.at.y + 2 * report::lineHeight(concerned.font));
    EXPECT_EQ(caption.at.y, basis.at.y);
}

// Which positions each block prints: all, the changed ones (the rape's price), or none.
TEST_F(FarmerCorrectionTest, BlocksByTheirOptions) {
    struct Case {
        const char* przed;
        const char* po;
        Texts headings;
        Texts names;
        Texts totals;
    };
    const Texts all = {"Pszenica konsumpcyjna", "Rzepak ozimy", "Skrzynka zwrotna"};
    const std::vector<Case> cases = {
        {"0", "0", {"Przed korektą", "Po korekcie"}, {}, {"1 131,53", "1 155,60"}},
        {"1",
         "0",
         {"Przed korektą (tylko pozycje skorygowane)", "Po korekcie"},
         {"Rzepak ozimy", all[0], all[1], all[2]},
         {"1 131,53", "1 155,60"}},
        {"2", "0", {"Po korekcie"}, all, {"1 155,60"}},
        {"0",
         "1",
         {"Przed korektą", "Po korekcie (tylko pozycje skorygowane)"},
         {all[0], all[1], all[2], "Rzepak ozimy"},
         {"1 131,53", "1 155,60"}},
        {"1",
         "1",
         {"Przed korektą (tylko pozycje skorygowane)", "Po korekcie (tylko pozycje skorygowane)"},
         {"Rzepak ozimy", "Rzepak ozimy"},
         {"1 131,53", "1 155,60"}},
        {"2", "1", {"Po korekcie (tylko pozycje skorygowane)"}, {"Rzepak ozimy"}, {"1 155,60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.przed) + " x " + c.po);
        opcja("PozPrzedKorekta", c.przed);
        opcja("PozPoKorekcie", c.po);
        pages_ = {};
        ASSERT_EQ(koryguj(702), temba::RequestCompleted);
        Texts names = c.names;
        if (names.empty()) {
            names = all;
            names.insert(names.end(), all.begin(), all.end());
        }
        EXPECT_EQ(teksty("STRING1:2"), c.headings);
        EXPECT_EQ(teksty("TOWAR"), names);
        EXPECT_EQ(teksty("SUMA_VATBRUTTO"), c.totals);
    }
}

// The buyer's statement names both parties (five blanks before the company's name), the
// deductions in force after the correction (those above 0) and the correction itself, to the
// byte; the printout prints it as made.
TEST_F(FarmerCorrectionTest, BuyersStatementBytes) {
    const StatementParties parties{
        "Skup Zbóż Alfa Sp. z o.o.", "ul. Polna 5", "10-001 Olsztyn", "Jan Rolnik", "Wójtowo 12",
        "11-010 Barczewo",           80010112345,   "745-111-22-33"};
    const std::vector<Deduction> deductions = {
        {"Fundusz Ochrony Rolnictwa", Decimal::fromDouble(0.73, 2), Decimal::fromDouble(360, 2)},
        {"Fundusz Promocji Ziarna Zbóż", Decimal::fromDouble(0.72, 2), Decimal::fromDouble(720, 2)},
        {"Fundusz Promocji Mleka", Decimal::fromDouble(-0.02, 2), Decimal::fromDouble(-10, 2)}};
    const std::string statement = correctionBuyersStatement(
        parties, deductions, "Faktura VAT RR korygująca nr FRK 2/07/2009", kKorekta2);
    std::ifstream golden(std::string(QV_SOURCE_DIR) +
                             "/tests/fixtures/farmer_eu_invoices/oswiadczenie_nabywcy_korekta.txt",
                         std::ios::binary);
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(statement, expected.str());

    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    std::string printed;
    for (const std::string& line : pages_.textsOf("OSWIADCZENIENABYWCY")) {
        printed += line;
    }
    EXPECT_EQ(words(printed), words(statement));

    // A base of a million złoty and its deduction print in figures.
    const std::string large = correctionBuyersStatement(
        parties,
        {{"Fundusz Promocji Owoców i Warzyw", Decimal::fromDouble(2500, 2),
          Decimal::fromDouble(1234567.89, 2)}},
        "Faktura VAT RR korygująca nr FRK 2/07/2009", kKorekta2);
    EXPECT_NE(large.find("kwoty 2 500,00 zł tytułem wpłaty na Fundusz Promocji Owoców i Warzyw "
                         "należnej od kwoty 1 234 567,89 zł "),
              std::string::npos)
        << large;
}

// Deductions apply to corrections issued from 1 July 2009: one issued on 30 June prints no
// deduction, remaining or balance line and no statement, and pays the correction's gross.
TEST_F(FarmerCorrectionTest, DeductionsFromTheFirstOfJuly2009) {
    struct Case {
        std::int32_t issued;
        bool deductions;
        const char* amount;
    };
    for (const Case& c : {Case{kCzerwiec, false, "DO ZAPŁATY: 24,07 zł"},
                          Case{kLipiec, true, "DO ZAPŁATY: 24,02 zł"}}) {
        SCOPED_TRACE(c.issued);
        sql("update DOKUMENT_HANDLOWY set DATA_WYSTAWIENIA=" + std::to_string(c.issued) +
            " where ID_DOKUMENTU_HANDLOWEGO=702");
        pages_ = {};
        ASSERT_EQ(koryguj(702), temba::RequestCompleted);
        EXPECT_EQ(!teksty("NAZWAFUNDUSZURR").empty(), c.deductions);
        EXPECT_EQ(!teksty("OSWIADCZENIENABYWCY").empty(), c.deductions);
        EXPECT_EQ(tekst("DOZAPLATYSTR"), c.amount);
    }
}

// Below 0 the farmer pays back into the company's account (the document's, else the default
// one); otherwise the company pays into the farmer's.
TEST_F(FarmerCorrectionTest, BankAccountBySign) {
    temba::glo().ID_KONTA_BANKOWEGO = 6;
    ASSERT_EQ(koryguj(701), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAZWABANKU"), "Bank Spółdzielczy w Barczewie (Bank i rachunek nabywcy)");
    EXPECT_NE(tekst("NUMERRACHUNKU").find("8877 6655"), std::string::npos)
        << tekst("NUMERRACHUNKU");
    // The VAT summary's -85,60 less the grain fund's -0,08 balance.
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: -85,52 zł");
    pages_ = {};
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAZWABANKU"), "Bank Spółdzielczy w Barczewie (Bank i rachunek sprzedawcy)");
    EXPECT_NE(tekst("NUMERRACHUNKU").find("3456 7890"), std::string::npos)
        << tekst("NUMERRACHUNKU");
}

// A merged line has no position of its own: its description is the statement's, and it has no
// serial codes.
TEST_F(FarmerCorrectionTest, MergedLinesPrintTheirOwnDescription) {
    sql("update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=702;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set OPIS='Klasa II' where ID_POZ_DOK_MAG=1202;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set OPIS='Stara wilgotność' "
        "where ID_POZ_DOK_MAG=1102");
    opcja("DrukujOpisPozycji", "1");
    opcja("DrukujKodyEgz", "1");
    opcja("PozPrzedKorekta", "2");
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    EXPECT_EQ(teksty("LINIAOPISU"), (Texts{"Klasa II"}));
    EXPECT_TRUE(teksty("DUZYTEKST").empty());
}

// With "DrukujIndKontr" the names come from the sale side of the price lists (sprzedaz_zakup 0),
// where the invoice reads the purchase side.
TEST_F(FarmerCorrectionTest, PriceListSide) {
    sql("insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
        "('s', 0, 'DrukujIndKontr', 'Tak');"
        "update KONTRAHENT set ID_GRUPY=3 where ID_KONTRAHENTA=30;"
        "insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, SPRZEDAZ_ZAKUP, "
        "NAZWA_ARTYKULU, INDEKS) values (1, 30, 201, 1, 'Agrorzepak', 'R-1'), "
        "(2, 30, 200, 0, 'Sprzedawana pszenica', 'S-1');");
    opcja("PozPrzedKorekta", "2");
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    EXPECT_EQ(teksty("TOWAR"), (Texts{"Sprzedawana pszenica", "Rzepak ozimy", "Skrzynka zwrotna"}));
}

// A deduction statement that fails ends the run with the driver's text before any page, so no
// wrong amount to pay prints.
TEST_F(FarmerCorrectionTest, FailedDeductionsPrintNothing) {
    sql("drop view POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V");
    EXPECT_EQ(koryguj(702, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(pokazano("POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V"));
    EXPECT_TRUE(pages_.pages.empty());
}

// The fast printout: the body from the paper's top, the footer up by 2.4 times the former top;
// the frames turned into rules along their tops (the column headings' also along its bottom,
// the title's none), no vertical rules; the amount to pay in Courier new 12.
TEST_F(FarmerCorrectionTest, FastPrintout) {
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    const auto graphic = pages_;
    pages_ = KeptPages{};
    temba::glo().DRUKUJTEKSTOWO = 1;
    app::outputState().GrafikaWWydrukuSzybkim = 1;
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    const auto first = [](const KeptPages& p, std::string_view c) { return p.texts(c).front(); };
    EXPECT_EQ(first(graphic, "NAGLOWEKFIRMOWY").at.y - first(pages_, "NAGLOWEKFIRMOWY").at.y, 512);
    EXPECT_EQ(first(graphic, "STRING164").at.y - first(pages_, "STRING164").at.y, 1229);
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.points, 12);
    EXPECT_EQ(first(pages_, "TOWAR").font.face, "Arial");
    EXPECT_EQ(first(pages_, "TOWAR").font.points, 8);
    const auto lines = [](const KeptPages& p, std::string_view band) {
        int n = 0;
        for (const auto& item : p.itemsOf(std::string(band))) {
            n += std::holds_alternative<report::LineItem>(item) ? 1 : 0;
        }
        return n;
    };
    for (const char* band : {"DANENAGLOWKOWE", "NAGLOWEKPOZYCJI", "PODSUMOWANIEPOZYCJI",
                             "NAGLOWEKVAT", "PODSUMOWANIEVAT"}) {
        SCOPED_TRACE(band);
        EXPECT_GT(boxCount(graphic, band), 0);
        EXPECT_EQ(boxCount(pages_, band), 0);
    }
    // The two parties' frames give a rule each, the title's frame none.
    EXPECT_EQ(lines(pages_, "DANENAGLOWKOWE"), 2);
    // Both blocks' column headings: a rule along the top and one along the bottom each.
    EXPECT_EQ(lines(pages_, "NAGLOWEKPOZYCJI"), 4);
    // Every position line drew its vertical rules in the graphic printout and none here.
    EXPECT_GT(lines(graphic, "POZYCJE"), 0);
    EXPECT_EQ(lines(pages_, "POZYCJE"), 0);
}

// Text mode: amounts up to six figures keep every digit in their 100 columns, in the position
// lines and in the block totals (the chain up to the correction), and stand apart from their
// neighbours.
TEST_F(FarmerCorrectionTest, TextModeKeepsLargeAmountsWhole) {
    temba::glo().DRUKUJTEKSTOWO = 2;
    sql("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_NETTO = 120000.00, "
        "WARTOSC_BRUTTO = 128400.00 where ID_POZ_DOK_MAG = 1201;"
        "update INTER_DOKH_VAT set NETTO = 123456.78, VAT = 8641.97 "
        "where ID_DOKUMENTU_HANDLOWEGO = 700");
    opcja("PozPrzedKorekta", "2");
    ASSERT_EQ(koryguj(702), temba::RequestCompleted);
    ASSERT_EQ(shownTexts_.size(), 1u);
    const std::string shown = files::cp1250ToUtf8(shownTexts_.front());
    for (const char* figures : {" 120 000,00 ", " 8 400,00 ", " 128 400,00\r\n", " 123 399,28 ",
                                " 8 637,94 ", " 132 037,22\r\n"}) {
        EXPECT_NE(shown.find(figures), std::string::npos) << figures << "\n" << shown;
    }
}

// Text mode: each band handed to the text printer with its width, its height and the flags of
// its place (a fourth flag always 0); the header and signature bands at 140 columns.
TEST_F(FarmerCorrectionTest, TextModeBandsAndFlags) {
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    opcja("DrukujKodyEgz", "1");
    sql("insert into KOD_EGZEMPLARZA (ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) values (1101, 'A1'), "
        "(1201, 'B1')");
    koryguj(702);
    Texts bands;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        if (call.rfind("ANALIZUJRAPORTTXT(", 0) == 0) {
            // The band and width, then the flags after the height.
            const auto comma = call.find(',');
            const auto second = call.find(',', comma + 1);
            const auto third = call.find(',', second + 1);
            std::string flags = third == std::string::npos ? "" : call.substr(third);
            if (!flags.empty() && flags.back() == ')') {
                flags.pop_back();
            }
            bands.push_back(call.substr(18, second - 18) + flags);
        }
    }
    const auto times = [](int n, const std::string& band) { return Texts(n, band); };
    Texts expected = {"NAGLOWEKFIRMY,140,0,1,0,0", "DANENAGLOWKOWE,140,0,1,0,0",
                      "ZAMOWIENIA,100,1,1,0,0", "TYTULKOREKTY,100,1,1,0,0"};
    for (const char* serialFlags : {"0,1,0,0", "1,0,0,0"}) {
        const std::string serial = serialFlags;
        for (const Texts& part :
             {Texts{"NAGLOWEKKOREKTY,100,0,1,0,0", "NAGLOWEKPOZYCJI,100,1,0,1,0"},
              times(3, "POZYCJE,100,0,0,1,0"), Texts{"PODSUMOWANIEPOZYCJI,100,0,0,1,0"},
              times(3, "POTRACENIANAFUNDUSZE,100,0,0,0,0"), times(3, "ZAMOWIENIA,100," + serial),
              Texts{"KODY_EGZEMPLARZOWE,100," + serial, "BARDZODUZYTEKST,100," + serial}}) {
            expected.insert(expected.end(), part.begin(), part.end());
        }
    }
    for (const char* band :
         {"NAGLOWEKVAT,100,1,0,1,0", "SEKCJAVAT,100,0,0,1,0", "PODSUMOWANIEVAT,100,0,0,1,0",
          "ZAMOWIENIA,100,1,1,0,0", "ZAMOWIENIA,100,1,1,0,0", "ZAMOWIENIA,100,1,1,0,0",
          "DOZAPLATY,100,2,1,0,0", "OSWIADNABYWCY,100,1,1,0,0", "PODPISY,140,2,1,0,0"}) {
        expected.push_back(band);
    }
    EXPECT_EQ(bands, expected);
    // The text copy's title and column headings.
    ASSERT_EQ(shownTexts_.size(), 1u);
    const std::string shown = files::cp1250ToUtf8(shownTexts_.front());
    EXPECT_NE(shown.find("Faktura VAT RR korygujĄca nr FRK 2/07/2009"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" Cena jedn."), std::string::npos) << shown;
    // The buyer's statement wraps at the text's own line, losing no word past its end.
    const auto upToBasis = [](Texts all) {
        all.erase(std::find(all.begin(), all.end(), "podstawie"), all.end());
        return all;
    };
    std::ifstream golden(std::string(QV_SOURCE_DIR) +
                             "/tests/fixtures/farmer_eu_invoices/oswiadczenie_nabywcy_korekta.txt",
                         std::ios::binary);
    std::stringstream statement;
    statement << golden.rdbuf();
    const auto from = shown.find("OŚWIADCZENIE NABYWCY");
    ASSERT_NE(from, std::string::npos) << shown;
    EXPECT_EQ(upToBasis(words(shown.substr(from))), upToBasis(words(statement.str()))) << shown;
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing
