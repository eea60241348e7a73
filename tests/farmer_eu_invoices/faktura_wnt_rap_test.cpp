// The intra-Community acquisition invoice (report 48) on the small fixture: a euro invoice of a
// German supplier with a long-named article, a tractor part, a transport cost that enters the
// tax base and an insurance that does not. The header with both tax numbers in the EU form, the
// currency columns and the rate line, the costs at the rate or in złoty, "RAZEM" on both price
// bases, the VAT summary, the paid marker, the symbol column dropped, text mode through
// TEXPRIN, the titles, merged positions in every order, and one set on the file printer
// whatever the caption globals hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/farmer_eu_invoices/farmer_fixture.h"
#include "tests/farmer_eu_invoices/wnt_fixture.h"
#include "tests/host/run_program.h"

namespace qv::farmer_eu_invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

class WntInvoiceTest : public FarmerInvoiceTest {
  protected:
    void SetUp() override {
        FarmerInvoiceTest::SetUp();
        sql(wntFixture());
        vorrun::INICJUJWARIANT(48, 0);
        now_ = std::make_unique<ScopedNow>([] { return Now{kGrudzien, 1}; });
    }
    int drukujWnt(double dokument = 800, std::uint8_t podglad = 1, const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        PrintedPreview preview(pages_, shownTexts_);
        framework::ScopedReportDevices devices({&preview, printer_.get(), {}});
        FakturaWNT_Rap(podglad, dokument);
        return temba::GLOBALRESPONSE;
    }
    // A preview: true when it showed pages and the run was not refused.
    bool podglad() {
        pages_ = KeptPages{};
        drukujWnt();
        return !pages_.pages.empty() && screen_->remaining() == 0u;
    }
    static std::string day(std::int32_t d) {
        std::string text = formatPicture(std::int64_t{d}, "@d17");
        return text.erase(0, text.find_first_not_of(' '));
    }
};

TEST_F(WntInvoiceTest, EuroInvoiceHeaderPositionsCostsAndAmountDue) {
    ASSERT_TRUE(podglad());
    const std::string title = "Faktura VAT Wewnętrzna WNT nr FZUE 5/12/2026";
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), title);
    EXPECT_EQ(temba::glo().SUBJECT, title);
    EXPECT_EQ(temba::glo().EMAILADRESS, "einkauf@brandt.example.de");
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(),
              "Faktura VAT Wewnętrzna WNT nr FZUE 5_12_2026");
    EXPECT_EQ(tekst("D0"),
              "(z tytułu wewnątrzwspólnotowego nabycia towarów lub świadczenia usług)   Nr "
              "podstawy: RE-2026/117");
    // The supplier sells, the company buys; both tax numbers in the EU form.
    EXPECT_EQ(tekst("STRING7"), "Sprzedawca");
    EXPECT_EQ(tekst("KON:NAZWA_PELNA"), "Landhandel Brandt GmbH");
    EXPECT_EQ(tekst("ADRESSPRZEDAWCY"), "Friedländer Straße 12");
    EXPECT_EQ(tekst("KON:MIEJSCOWOSC"), "17033 Neubrandenburg");
    EXPECT_EQ(teksty("STRING126"), Teksty{"VAT UE:"});
    EXPECT_EQ(tekst("KON:NIP"), "DE137011590");
    EXPECT_EQ(tekst("FIR:NAZWA_PELNA"), "Skup Zbóż Alfa Sp. z o.o.");
    EXPECT_EQ(teksty("STRING125"), Teksty{"VAT UE:"});
    EXPECT_EQ(tekst("FIR:NIP"), "PL7390001122");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "EUR55 1020 5011 4321 5910 7550 3396");
    EXPECT_EQ(tekst("BAN:NAZWA"), "Bank Spółdzielczy w Barczewie");
    // Prices and net values in euro, VAT and gross in złoty.
    EXPECT_EQ(teksty("WALUTA_NAW"), Teksty{"(EUR)"});
    EXPECT_EQ(teksty("WALUTA_WARTOSC"), Teksty{"(EUR)"});
    EXPECT_EQ(teksty("TOWAR"),
              (Teksty{"Część zamienna do kombajnu", "Olej hydrauliczny", "Transport"}));
    EXPECT_EQ(teksty("LINIAOPISU"), (Teksty{"zbożowego", "sito górne"}));
    EXPECT_EQ(teksty("SYMBOLPKWIU"), (Teksty{"28.30.93.0", "", ""}));
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"20", "1000", "1"}));
    EXPECT_EQ(teksty("CENANETTOBR"), (Teksty{"25,00", "1,00", "100,00"}));
    EXPECT_EQ(teksty("NARZUT"), (Teksty{"-10,00", "0,00", "0,00"}));
    EXPECT_EQ(teksty("CENANETTO"), (Teksty{"22,50", "1,00", "100,00"}));
    EXPECT_EQ(teksty("NETTO"), (Teksty{"450,00", "1 000,00", "100,00"}));
    // The transport at the rate: 425,00 net, 522,75 gross in złoty.
    EXPECT_EQ(teksty("VATKWOTA"), (Teksty{"439,88", "340,00", "97,75"}));
    EXPECT_EQ(teksty("BRUTTO"), (Teksty{"2 352,38", "4 590,00", "522,75"}));
    EXPECT_EQ(tekst("STRINGKOSZTY"), "Inne składniki podstawy opodatkowania");
    // "RAZEM" of a net document: the net total in euro only.
    EXPECT_EQ(tekst("SUMA_NETTO"), "1 550,00");
    EXPECT_EQ(tekst("SUMA_BRUTTO"), "<none>");
    EXPECT_EQ(teksty("VAT_STAWKA"), (Teksty{"23", "8"}));
    EXPECT_EQ(teksty("VAT_BRUTTO"), (Teksty{"2 875,13", "4 590,00"}));
    EXPECT_EQ(tekst("SUMA_VAT_BRUTTO"), "7 465,13");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 7 465,13 zł");
    EXPECT_EQ(tekst("STRINGWGKURSU"), "Wg kursu EUR     4,2500 z dnia " + day(kGrudzien - 1));
    EXPECT_EQ(tekst("DOZAPLATYSLOWNIE").rfind("Słownie:siedem tysięcy", 0), 0u)
        << tekst("DOZAPLATYSLOWNIE");
    EXPECT_EQ(tekst("STRING136"), "<none>");
    EXPECT_EQ(pasma(), (Teksty{"NAGLOWEKFIRMY", "DANENAGLOWKOWE", "NAGLOWEKPOZYCJI", "POZYCJE",
                               "SEKCJAIKAT", "POZYCJE", "NAGLOWEKKOSZTU", "POZYCJE", "PODSUMOWANIE",
                               "SEKCJAVAT", "PODSUMOWANIEVAT", "DOZAPLATY", "PODPISY"}));
}

// The title by the document's kind and currency; a currency document of another kind is titled
// as in złoty rather than left blank.
TEST(WntTitle, ByKindAndCurrency) {
    struct Case {
        const char* signature;
        bool foreign;
        bool cashMethod;
        const char* title;
    };
    const Case cases[] = {
        {"FZUE", true, true, "Faktura VAT Wewnętrzna WNT-MP nr X/1"},
        {"FZUE", true, false, "Faktura VAT Wewnętrzna WNT nr X/1"},
        {"FZUE", false, false, "Faktura VAT nr X/1"},
        {"FW", true, false, "Faktura VAT eksportowa nr X/1"},
        {"FW", false, false, "Faktura VAT nr X/1"},
        {"FUE", true, false, "Faktura VAT WE nr X/1"},
        {"FUE", false, true, "Faktura VAT WE-MP nr X/1"},
        {"PR", false, false, "Faktura VAT nr X/1"},
        {"FV", true, false, "Faktura VAT nr X/1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wntTitle(c.signature, c.foreign, c.cashMethod, "X/1  "), c.title)
            << c.signature << " " << c.foreign;
    }
}

// A złoty FZUE: "Faktura VAT", "(zł)" over the columns, the account without its currency; a
// supplier without a tax number prints his REGON; the client numbers after "Sprzedawca".
TEST_F(WntInvoiceTest, ZlotyDocumentAndRegon) {
    sql("update DOKUMENT_HANDLOWY set DOK_WAL=0, SYM_WAL='PLN', KURS_WAL=1 where "
        "ID_DOKUMENTU_HANDLOWEGO=800;"
        "update KONTRAHENT set NIP='', REGON='123456785' where ID_KONTRAHENTA=40;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set RODZAJ_POZYCJI='R' where ID_POZ_DOK_MAG=1102");
    opcja("DrukujIdKlienta", "1");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRING7"), "Sprzedawca (nr klienta 40 nr FK 4001)");
    // An issue position prints its quantity negative.
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"20", "-1000", "1"}));
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT nr FZUE 5/12/2026");
    EXPECT_EQ(teksty("WALUTA_CENA"), Teksty{"(zł)"});
    EXPECT_EQ(teksty("CENANETTOBR"), (Teksty{"106,25", "4,25", "100,00"}));
    EXPECT_EQ(teksty("STRING126"), Teksty{"Regon:"});
    EXPECT_EQ(tekst("KON:NIP"), "123456785");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "55 1020 5011 4321 5910 7550 3396");
}

// Costs kept in złoty: the heading says so, their VAT is gross less net, "RAZEM" shows no
// totals; the cost without VAT effect never prints.
TEST_F(WntInvoiceTest, CostsInZloty) {
    sql("update DOKUMENT_HANDLOWY set KOSZTY_W_PLN=1 where ID_DOKUMENTU_HANDLOWEGO=800");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRINGKOSZTY"), "Inne składniki podstawy opodatkowania (wartości w PLN)");
    EXPECT_EQ(teksty("TOWAR").back(), "Transport");
    EXPECT_EQ(teksty("VATKWOTA").back(), "23,00");
    EXPECT_EQ(teksty("BRUTTO").back(), "123,00");
    EXPECT_EQ(tekst("SUMA_NETTO"), "<none>");
    EXPECT_EQ(tekst("SUMA_BRUTTO"), "<none>");
    EXPECT_EQ(tekst("STRING45"), "<none>");
}

// Without a cost entering the tax base there is no cost heading.
TEST_F(WntInvoiceTest, NoCostsNoHeading) {
    sql("update KOSZT_DOK_HANDL set BEZ_WPLYWU_NA_VAT=1");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRINGKOSZTY"), "<none>");
    EXPECT_EQ(teksty("TOWAR").size(), 2u);
}

// Gross prices: "Cena brutto" and "brutto" in the headings, the gross price first, the net
// price on the other basis under the position, "RAZEM" the gross total in złoty.
TEST_F(WntInvoiceTest, GrossBasis) {
    sql("update DOKUMENT_HANDLOWY set BRUTTO_NETTO='Brutto' where ID_DOKUMENTU_HANDLOWEGO=800");
    opcja("DrukujInfCeneNB", "1");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRING31"), "Cena brutto");
    EXPECT_EQ(tekst("STRING36"), "brutto");
    EXPECT_EQ(teksty("CENANETTOBR").front(), "30,75");
    EXPECT_EQ(teksty("CENANETTO").front(), "27,68");
    // Only the first continuation line carries the price on the other basis; the oil, without
    // continuation lines, gets a line of its own.
    EXPECT_EQ(teksty("OPISCENANB"), (Teksty{"netto", "", "netto"}));
    EXPECT_EQ(teksty("CENANB"), (Teksty{"22,50", "", "1,00"}));
    EXPECT_EQ(tekst("SUMA_BRUTTO"), "7 465,13");
    EXPECT_EQ(tekst("SUMA_NETTO"), "<none>");
}

// The paid marker: cash on the day with a financial entry of kind 2, a prepayment reads
// "Zapłacono", a remaining amount hides it.
TEST_F(WntInvoiceTest, PaidMarker) {
    sql("update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='gotówka', TERMIN_PLAT=DATA_WYSTAWIENIA "
        "where ID_DOKUMENTU_HANDLOWEGO=800;"
        "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, ID_DOKUMENTU, TYP_DOK) values "
        "(55, 1, 800, 'h');"
        "insert into INTER_FIN_ROZRACH (ID_ROZRACHUNKU, CZY_POWSTAJE_ROZRACHUNEK) values (55, 2)");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRING136"), "Zapłacono gotówką");

    sql("update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='przedpłata' where "
        "ID_DOKUMENTU_HANDLOWEGO=800");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(pages_.textsOf("STRING136"), Teksty{"        Zapłacono"});

    sql("update DOKUMENT_HANDLOWY set ZAPLACONO_WAL=1000 where ID_DOKUMENTU_HANDLOWEGO=800");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRING136"), "<none>");
}

// The issuing employee under the signatures: named only when "DrukujPracownika" asks; an
// employee that cannot be found leaves the line blank.
TEST_F(WntInvoiceTest, IssuingEmployee) {
    sql("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values "
        "(7, 1, 'Nowak  ', 'Anna ');"
        "update DOKUMENT_HANDLOWY set ID_PRACOWNIKA=7 where ID_DOKUMENTU_HANDLOWEGO=800");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("DANEPRACOWNIKA"), "");

    opcja("DrukujPracownika", "1");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("DANEPRACOWNIKA"), "Anna Nowak");

    sql("update DOKUMENT_HANDLOWY set ID_PRACOWNIKA=8 where ID_DOKUMENTU_HANDLOWEGO=800");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("DANEPRACOWNIKA"), "");
}

// "DrukujPKW_SWW" 3: no symbol column, the name and its heading wider by the column.
TEST_F(WntInvoiceTest, NoSymbolColumn) {
    ASSERT_TRUE(podglad());
    const auto wide = pages_.texts("TOWAR").front().at.width;
    opcja("DrukujPKW_SWW", "3");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("SYMBOLPKWIU"), "<none>");
    EXPECT_EQ(tekst("STRING28"), "<none>");
    EXPECT_EQ(pages_.texts("TOWAR").front().at.width, wide + 700);
    // The name still wraps at 26 characters.
    EXPECT_EQ(teksty("LINIAOPISU").front(), "zbożowego");
}

// The symbol column's heading and value by "DrukujPKW_SWW"; the index caption by "DrukujIKat".
TEST_F(WntInvoiceTest, SymbolAndIndexCaptions) {
    opcja("DrukujPKW_SWW", "2");
    opcja("DrukujIKat", "2");
    opcja("KolumnaBold", "3");
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("STRING28"), "Kod CN");
    EXPECT_EQ(teksty("SYMBOLPKWIU"), (Teksty{"8433 90", "2710 19", ""}));
    EXPECT_EQ(tekst("STRINGINDEKS"), "Indeks handlowy");
    const auto lines = pages_.texts("LINIAOPISU");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "  H-210");
    EXPECT_TRUE(lines[2].font.bold);
    EXPECT_FALSE(lines[1].font.bold);
}

// Merged positions: identical lines summed into one, in every order the window offers (the
// order by location included, which sorts by a column of its own).
TEST_F(WntInvoiceTest, MergedPositionsInEveryOrder) {
    sql("update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=800;"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, "
        "CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, WARTOSC_NETTO, WARTOSC_BRUTTO, "
        "WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, OPIS, "
        "NR_SERII, DATA_WAZNOSCI) values (1103, 910, 800, 211, 3, 500, 'l', 1, '8', 4.25, 4.59, "
        "1.00, 1.08, 0, 2125.00, 2295.00, 500.00, 540.00, 'T', 'P', '', '', 0)");
    for (const char* order : {"wg porządku dodawania", "wg nazwy", "wg indeksu katalogowego",
                              "wg indeksu handlowego", "wg lokalizacji", ""}) {
        opcja("Sortowanie", order);
        ASSERT_TRUE(podglad()) << order;
        const Teksty names = teksty("TOWAR");
        ASSERT_EQ(names.size(), 3u) << order;
        // Sorted by location the oil comes first, by name or index last; unsorted
        // wherever the database puts it.
        const auto oil = std::find(names.begin(), names.end(), "Olej hydrauliczny");
        ASSERT_NE(oil, names.end()) << order;
        const auto at = static_cast<std::size_t>(oil - names.begin());
        if (std::string(order).rfind("wg ", 0) == 0 &&
            std::string(order) != "wg porządku dodawania") {
            EXPECT_EQ(at, std::string(order) == "wg lokalizacji" ? 0u : 1u) << order;
        }
        EXPECT_EQ(teksty("ILOSC")[at], "1500") << order;
        EXPECT_EQ(teksty("NETTO")[at], "1 500,00") << order;
    }
}

// The positions statement as the database receives it: the order clause by "Sortowanie" and
// the merge flag, the tie-break only without merging.
TEST(WntStatements, OrderClauses) {
    struct Case {
        const char* order;
        bool merged;
        const char* clause;
    };
    const Case cases[] = {
        {"wg porządku dodawania", false, " order by p.id_poz_dok_mag"},
        {"wg porządku dodawania", true, ""},
        {"wg nazwy", false, " order by a.nazwa,p.id_poz_dok_mag"},
        {"wg nazwy", true, " order by a.nazwa"},
        {"wg indeksu katalogowego", false, " order by a.indeks_katalogowy,p.id_poz_dok_mag"},
        {"wg indeksu handlowego", true, " order by a.indeks_handlowy"},
        {"wg lokalizacji", false, " order by a.lokalizacja,p.id_poz_dok_mag"},
        {"", false, ""},
        {"wg ceny", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wntSortClause(c.order, false, c.merged), c.clause) << c.order;
    }
    const std::string plain = wntLinesSql({.document = 800,
                                           .foreignCurrency = true,
                                           .drukujIKat = 3,
                                           .drukujPKW_SWW = 1,
                                           .sortowanie = "wg porządku dodawania"});
    EXPECT_EQ(plain,
              "select a.NAZWA, a.SWWKU, round(pf.ILOSC,4), p.JEDNOSTKA,pf.cena_netto_wal,"
              "pf.cena_brutto_wal, pf.RABAT, p.KOD_VAT, a.KOD_KRESKOWY, a.NAZWA2, p.OPIS, "
              "0,p.ID_POZ_DOK_MAG , p.data_waznosci, p.nr_serii, p.rodzaj_pozycji, "
              "pf.wartosc_netto_wal,pf.wartosc_brutto_wal,pf.wartosc_netto,pf.wartosc_brutto "
              "from  POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, pozycja_faktury_v pf, ARTYKUL a where  "
              "p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
              "p.ID_DOK_HANDLOWEGO=800 order by p.id_poz_dok_mag");
    const std::string merged = wntLinesSql(
        {.document = 800, .contractorNames = true, .merged = true, .sortowanie = "wg lokalizacji"});
    EXPECT_NE(merged.find(" group by case when isnull(ck.nazwa_artykulu"), std::string::npos);
    EXPECT_NE(merged.find("sum(pf.wartosc_brutto)"), std::string::npos);
    EXPECT_NE(merged.find(",a.indeks_handlowy,a.lokalizacja order by a.lokalizacja"),
              std::string::npos)
        << merged;
}

// Text mode through TEXPRIN: each band handed over before it prints, 140 columns for the
// header and signature bands and 100 for the others, without flags; the text form's headings.
TEST_F(WntInvoiceTest, TextModeThroughTexprin) {
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    drukujWnt();
    std::vector<std::string> bands;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        if (call.rfind("ANALIZUJRAPORTTXT(", 0) == 0) {
            const auto comma = call.find(',');
            const auto second = call.find(',', comma + 1);
            EXPECT_EQ(call.find(',', second + 1), std::string::npos) << "no flags: " << call;
            bands.push_back(call.substr(18, second - 18));
        }
    }
    EXPECT_EQ(bands,
              (Teksty{"NAGLOWEKFIRMY,140", "DANENAGLOWKOWE,140", "NAGLOWEKPOZYCJI,100",
                      "POZYCJE,100", "SEKCJAIKAT,100", "SEKCJAIKAT,100", "POZYCJE,100",
                      "NAGLOWEKKOSZTU,100", "POZYCJE,100", "PODSUMOWANIE,100", "SEKCJAVAT,100",
                      "SEKCJAVAT,100", "PODSUMOWANIEVAT,100", "DOZAPLATY,100", "PODPISY,140"}));
    ASSERT_EQ(shownTexts_.size(), 1u);
    const std::string shown = files::cp1250ToUtf8(shownTexts_.front());
    for (const char* heading :
         {"        Symbol", "    Ilość", "    Wartość", "Narzut", " Cena netto", " Cena jedn."}) {
        EXPECT_NE(shown.find(heading), std::string::npos) << heading << "\n" << shown;
    }
}

// One set on the file printer in GLO:ILOSCKOPII copies, with the fixed line under the title,
// whatever the caption globals hold.
TEST_F(WntInvoiceTest, OneSetWhateverTheCaptionGlobals) {
    for (const std::uint8_t chosen : {0, 1}) {
        auto& g = temba::glo();
        g.DRUKUJORYGINAL = g.DRUKUJKOPIE = g.DRUKUJDUPLIKAT = chosen;
        g.ILOSCKOPII = 2;
        const std::size_t before = printer_->jobs().size();
        ASSERT_EQ(drukujWnt(800, 0), temba::RequestCompleted);
        ASSERT_EQ(printer_->jobs().size(), before + 1) << "one print";
        const auto& job = printer_->jobs().back();
        EXPECT_EQ(job.copies, 2);
        const std::string text =
            qv::testing::runProgram({"pdftotext", "-layout", job.file.string(), "-"}, dir_).out;
        EXPECT_NE(text.find("(z tytułu wewnątrzwspólnotowego nabycia towarów"), std::string::npos)
            << text;
        for (const char* caption : {"ORYGINAŁ", "KOPIA", "DUPLIKAT"}) {
            EXPECT_EQ(text.find(caption), std::string::npos) << caption;
        }
    }
}

// The fast printout: the body from the paper's top and the footer up by twice the former
// margin; Arial 8, the title in Courier new 14 and the amount due in Courier new 12; the frames
// turned into rules, the title's and the paid marker's only hidden; the symbol cell moved.
TEST_F(WntInvoiceTest, FastPrintoutRestyle) {
    sql("update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='przedpłata' where "
        "ID_DOKUMENTU_HANDLOWEGO=800");
    ASSERT_TRUE(podglad());
    const auto graphic = pages_;
    temba::glo().DRUKUJTEKSTOWO = 1;
    app::outputState().GrafikaWWydrukuSzybkim = 1;
    ASSERT_TRUE(podglad());
    const auto first = [](const KeptPages& p, std::string_view c) { return p.texts(c).front(); };
    EXPECT_EQ(first(graphic, "NAGLOWEKFIRMOWY").at.y - first(pages_, "NAGLOWEKFIRMOWY").at.y, 512);
    EXPECT_EQ(first(graphic, "STRING164").at.y - first(pages_, "STRING164").at.y, 2 * 512);
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.points, 14);
    EXPECT_EQ(first(pages_, "TOWAR").font.face, "Arial");
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.points, 12);
    EXPECT_EQ(first(graphic, "SYMBOLPKWIU").at.x - first(pages_, "SYMBOLPKWIU").at.x, 50);
    EXPECT_EQ(boxCount(graphic, "DANENAGLOWKOWE"), 3);
    EXPECT_EQ(boxCount(pages_, "DANENAGLOWKOWE"), 0);
    EXPECT_EQ(boxCount(graphic, "DOZAPLATY"), 2);
    EXPECT_EQ(boxCount(pages_, "DOZAPLATY"), 0);
}

// The optional sections in their order: the warehouse documents before the positions; under a
// position its description and serial number (no expiry date: a blank before it); remarks,
// the price basis and the quantity specification after the VAT summary.
TEST_F(WntInvoiceTest, OptionalSections) {
    sql("update DOKUMENT_HANDLOWY set UWAGI='Dostawa na paletach' where "
        "ID_DOKUMENTU_HANDLOWEGO=800");
    for (const char* key : {"DrukujDM", "DrukujUwagi", "DrukujOpisWyceny", "DrukujSpecIlosci",
                            "DrukujOpisPozycji", "NrSeriiDataWaznosci"}) {
        opcja(key, "1");
    }
    ASSERT_TRUE(podglad());
    EXPECT_EQ(tekst("DOKMAG"), "PZ 9/12/2026 z dnia " + day(kGrudzien) + ", Skup");
    EXPECT_EQ(teksty("LINIAOPISU"),
              (Teksty{"zbożowego", "sito górne", "do kombajnu Bizon", " SN-7"}));
    EXPECT_EQ(tekst("DOKHRAP:UWAGI"), "Dostawa na paletach");
    EXPECT_EQ(tekst("DUZYTEKST"), "Dokument wyceniono w cenach: Netto");
    EXPECT_EQ(teksty("SPECILOSC_JEDNOSTKA"), (Teksty{"l", "szt"}));
    EXPECT_EQ(tekst("SPECILOSC_SUMA"), "1020");
    EXPECT_EQ(pasma(), (Teksty{"NAGLOWEKFIRMY",
                               "DANENAGLOWKOWE",
                               "NAGLOWEKDOKMAG",
                               "DOKMAG",
                               "NAGLOWEKPOZYCJI",
                               "POZYCJE",
                               "SEKCJAIKAT",
                               "POZYCJE",
                               "NAGLOWEKKOSZTU",
                               "POZYCJE",
                               "PODSUMOWANIE",
                               "SEKCJAVAT",
                               "PODSUMOWANIEVAT",
                               "DOZAPLATY",
                               "UWAGI",
                               "BARDZODUZYTEKST",
                               "PODPISY",
                               "ZAMOWIENIA",
                               "SPECILOSCNAGLOWEK",
                               "SPECILOSCPOZYCJE",
                               "SPECILOSCPODSUMOWANIE"}));
}

// A receipt that has a correction cannot be printed as an invoice: a warning and no pages.
TEST_F(WntInvoiceTest, ReceiptWithCorrectionRefused) {
    sql("update DOKUMENT_HANDLOWY set ID_TYPU=12, ID_OSTATNIEJ_WERSJI=801 where "
        "ID_DOKUMENTU_HANDLOWEGO=800");
    EXPECT_EQ(drukujWnt(800, 1, "answer OK\n"), temba::RequestCancelled);
    EXPECT_TRUE(
        pokazano("Nie można drukować faktury do paragonu, dla którego została "
                 "wystawiona korekta!"));
    EXPECT_TRUE(pages_.pages.empty());
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing
