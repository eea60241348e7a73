// The statements of returns (report 22) on a small company. From customers: the hand-over to
// the returns to suppliers, the statement's text, the lines and totals from the stock catalogue and
// from a list (a list without a condition keeps to the current warehouse), the identifier
// lines, a quantity of 0, services, the access filter, the right to purchase prices, the
// working dates of the run's own copy, a failed statement, and the e-mail without recipient or
// subject that leaves the globals as they were. To suppliers: the statement's text, the lines,
// identifiers and total, the working dates as the caller left them, a list start, services,
// the access filter, the right to purchase prices and a failed statement.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analyses/zwroty.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using Texts = std::vector<std::string>;
using Keys = std::vector<std::pair<std::string, std::string>>;
using warehouse_docs::testing::trimmed;

constexpr double kReport = 22;

// Company 1, warehouse 1: "WZK 1/12" (3 December) takes back 2 drills at 100,00 bought at
// 60,00 and the assembly service; "WZK 2/12" (13 December) a hammer with quantity 0 (5,00 of
// its value) and 3 screwdrivers at 100,00 bought at 61,00; "WZK 3/12" (1 January) a drill after
// the range. "WZ 5/12" is an issue, not a return. Company 2's warehouse 3 has a return of its
// own article. To suppliers: "PZK 1/12" (5 December, Hurt Nowak) gives back a drill at 55,00,
// the service at 20,00 and 2 hammers at 4,50; "PZK 2/12" (28 December) a screwdriver after
// the range; company 2's "PZK 1/B" its own article.
constexpr const char* kZwroty = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa'), (2, 'Beta');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2'), (3, 2, 'Obcy', 'OB');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT) values (1, 1, 'szt');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA)
values (10, 1, 'Sklep Kowalski'), (11, 1, 'Hurt Nowak');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     KOD_KRESKOWY, ID_JEDNOSTKI, RODZAJ, ID_MAGAZYNU)
values (101, 1, 'Wiertarka', 'W-1', 'H-1', '5901234123457', 1, 'Towar', 1),
       (102, 1, 'Młotek', 'M-2', '', '', 1, 'Towar', 1),
       (103, 1, 'Usługa montażu', 'U-3', 'H-3', '', 1, 'Usługa', 1),
       (104, 2, 'Obcy towar', 'O-4', 'H-4', '', 1, 'Towar', 3),
       (105, 1, 'Wkrętarka', 'K-5', '  ', '', 1, 'Towar', 1);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, SYGNATURA, RODZAJ)
values (1, 'WZK', 'Korekta rozchodu'), (2, 'WZ', 'Rozchód'), (3, 'PZK', 'Korekta przychodu');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER,
                                 DATA, ID_KONTRAHENTA, TRYBREJESTRACJI)
values (1, 1, 1, 1, 'WZK 1/12', 82520, 10, 0),
       (2, 1, 1, 1, 'WZK 2/12', 82530, 11, 0),
       (3, 1, 1, 1, 'WZK 3/12', 82549, 10, 0),
       (4, 1, 1, 2, 'WZ 5/12', 82525, 10, 0),
       (5, 2, 3, 1, 'WZK 1/B', 82525, 10, 0),
       (6, 1, 1, 3, 'PZK 1/12', 82522, 11, 0),
       (7, 1, 1, 3, 'PZK 2/12', 82545, 10, 0),
       (8, 2, 3, 3, 'PZK 1/B', 82525, 10, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
    ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, CENA_NETTO, WARTOSC_NETTO, CENA_ZAKUPU)
values (1, 1, 1, 101, 'P', 2, 1, 100, -200, 60),
       (2, 1, 1, 103, 'P', 1, 1, 50, -50, 0),
       (3, 2, 1, 102, 'P', 0, 1, 10, -5, 4),
       (4, 2, 1, 105, 'P', 3, 1, 100, -300, 61),
       (5, 3, 1, 101, 'P', 1, 1, 100, -100, 60),
       (6, 4, 1, 101, 'R', 5, 1, 120, 600, 60),
       (7, 5, 3, 104, 'P', 1, 1, 10, -10, 5),
       (8, 6, 1, 101, 'R', 1, 1, 55, -55, 55),
       (9, 6, 1, 103, 'R', 1, 1, 20, -20, 20),
       (10, 6, 1, 102, 'R', 2, 1, 4.5, -9, 4.5),
       (11, 7, 1, 105, 'R', 1, 1, 50, -50, 50),
       (12, 8, 3, 104, 'R', 1, 1, 5, -5, 5);
)sql";

class ZwrotyTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_zwroty", kZwroty);
        auto& g = glo();
        g.DATA_OD = 82510;
        g.DATA_DO = 82540;
        g.ZAKRESOPIS = "grudzień 2026";
        g.WERSJABAZY = "3.1.8610";
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        now_ = std::make_unique<ScopedNow>(82540, 1);
    }
    void TearDown() override { closeCompany(); }

    // Runs the statement as a preview with the variant's keys (none: a new variant) and the
    // user's script; the hand-over to the returns to suppliers is recorded. The response.
    int run(const Keys& keys = {}, const std::string& script = {}, std::uint8_t preview = 1) {
        vorrun::INICJUJWARIANT(kReport, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        ZwrotyDoOdbiorcow(preview, [this](std::uint8_t flag) {
            handedOver_.push_back(flag);
            temba::GLOBALRESPONSE = temba::RequestCompleted;
        });
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    // Runs report 22's exported entry with a variant of the returns to suppliers over the
    // working dates as the caller left them (82510 to 82540); the response.
    int runSuppliers(Keys keys = {}, const std::string& script = {}, std::uint8_t preview = 1) {
        keys.emplace_back("RodzajZwrotu", "Zwroty do dostawców");
        vorrun::INICJUJWARIANT(kReport, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        ZwrotyDoOdbiorcow(preview);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    static void workingRange(std::int32_t od, std::int32_t doDnia) {
        glo().DATA_OD_LOC = od;
        glo().DATA_DO_LOC = doDnia;
    }
    static void list(const char* filtr, const char* filtrSql, const char* order) {
        auto& p = temba::parametryRaportu();
        p.KONTEKST = "ListaArt";
        p.FILTR = filtr;
        p.FILTRSQL = filtrSql;
        p.ORDER = order;
    }

    Texts texts(std::string_view control) const {
        Texts out;
        for (const std::string& text : pages_.textsOf(control)) {
            const std::size_t first = text.find_first_not_of(' ');
            out.push_back(first == std::string::npos ? std::string() : trimmed(text.substr(first)));
        }
        return out;
    }
    std::string text(std::string_view control) const {
        const Texts all = texts(control);
        return all.size() == 1 ? all.front() : std::to_string(all.size()) + " texts";
    }
    Texts bands() const { return qv::testing::printedBands(pages_.pages, "STOPKA"); }
    bool told(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
    std::unique_ptr<ScopedNow> now_;
    std::vector<std::uint8_t> handedOver_;
};

// A header's value in a message (blank when the header is missing or empty).
std::string header(const std::string& message, const std::string& name) {
    const std::size_t at = message.find("\n" + name + ":");
    if (at == std::string::npos || at > message.find("\r\n\r\n")) {
        return {};
    }
    const std::size_t start = at + name.size() + 2;
    std::string value = message.substr(start, message.find_first_of("\r\n", start) - start);
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

TEST(ZwrotySql, TheStatementAsSent) {
    ZwrotyQuery query;
    query.drukujIndeks = 0;
    query.dataOd = 82510;
    query.dataDo = 0;
    query.articles = zwrotyArticles("STAN_MAG", "ART:X=1", "+a.Y=2", "ART:Z", 4);
    EXPECT_EQ(zwrotyDoOdbiorcowSql(query),
              "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, h.wartosc_zakupu, "
              "j.skrot, h.nazwa_kontrahenta, h.numer,'' from artykul a, historia_zwrotow_odbiorcow "
              "h, jednostka j where a.id_artykulu = h.id_artykulu and   a.id_jednostki = "
              "j.id_jednostki and   h.data between 82510 and 99999 and a.id_magazynu=4 order by  "
              "a.nazwa,a.id_artykulu");

    query.pomijajUslugi = 1;
    query.drukujIndeks = 2;
    query.dataDo = 82540;
    query.articles = zwrotyArticles("ListaArt", "ART:NAZWA like 'W%'", "+a.ID_KATEGORII=3",
                                    "ART:INDEKS_KATALOGOWY", 4);
    query.accessFilter = "a.ID_UZYTKOWNIKA=7";
    EXPECT_EQ(zwrotyDoOdbiorcowSql(query),
              "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, h.wartosc_zakupu, "
              "j.skrot, h.nazwa_kontrahenta, h.numer,a.INDEKS_HANDLOWY from artykul a, "
              "historia_zwrotow_odbiorcow h, jednostka j where a.id_artykulu = h.id_artykulu and "
              "a.rodzaj<>'Usługa'  and   a.id_jednostki = j.id_jednostki and   h.data between "
              "82510 and 82540 and a.NAZWA like 'W%' and a.ID_KATEGORII=3 and h.id_dokumentu in "
              "(select a.id_dok_magazynowego from dokument_magazynowy a where a.ID_UZYTKOWNIKA=7) "
              "order by a.INDEKS_KATALOGOWY");
}

TEST(ZwrotySql, TheArticlesFollowTheLaunchContext) {
    const struct {
        const char* kontekst;
        const char* filtr;
        const char* filtrSql;
        const char* order;
        const char* condition;
        const char* sorted;
    } cases[] = {
        {"STAN_MAG", "ART:X=1", "+a.Y=2", "ART:Z", " and a.id_magazynu=4",
         " a.nazwa,a.id_artykulu"},
        // A list that limits nothing keeps to the current warehouse.
        {"ListaArt", "", "", "", " and a.id_magazynu=4", " a.nazwa,a.id_artykulu"},
        {"ListaArt", " ", "+  ", "ART:NAZWA", " and a.id_magazynu=4", "a.NAZWA"},
        {"ListaArt", "ART:NAZWA like 'W%'", "", "", " and a.NAZWA like 'W%'",
         " a.nazwa,a.id_artykulu"},
        {"ListaArt", "", "+a.ID_MAGAZYNU=2", "ART:NAZWA desc", " and a.ID_MAGAZYNU=2",
         "a.NAZWA desc"},
    };
    for (const auto& c : cases) {
        const ZwrotyArticles a = zwrotyArticles(c.kontekst, c.filtr, c.filtrSql, c.order, 4);
        EXPECT_EQ(a.condition, c.condition) << c.kontekst << "|" << c.filtr << "|" << c.filtrSql;
        EXPECT_EQ(a.order, c.sorted) << c.kontekst << "|" << c.order;
    }
}

// "Zwroty do dostawców" hands the run over with the preview flag received, before any window,
// and prints nothing of its own; the response is the one the other statement leaves.
TEST_F(ZwrotyTest, ReturnsToSuppliersTakeTheWholeRun) {
    for (const std::uint8_t preview : {1, 0}) {
        handedOver_.clear();
        EXPECT_EQ(
            run({{"RodzajZwrotu", "Zwroty do dostawców"}, {"DrukujIndeks", "1"}}, {}, preview),
            temba::RequestCompleted);
        EXPECT_EQ(handedOver_, std::vector<std::uint8_t>{preview});
        EXPECT_TRUE(pages_.pages.empty());
        EXPECT_FALSE(told("open ")) << "no window opened";
    }
    // Blank, the customers' value and any other text print this statement.
    handedOver_.clear();
    for (const char* rodzaj : {"", "Zwroty od odbiorców", "zwroty do dostawców", "Inne"}) {
        run({{"RodzajZwrotu", rodzaj}});
        EXPECT_EQ(texts("LP").size(), 4u) << rodzaj;
    }
    EXPECT_TRUE(handedOver_.empty());
}

// From the stock catalogue with the catalogue index: the current warehouse's returns in the
// range by name, a purchase price per unit (0 for the quantity 0), the identifier line under
// the items that have one, and the totals of both values.
TEST_F(ZwrotyTest, LinesIdentifiersAndTotals) {
    EXPECT_EQ(run({{"DrukujIndeks", "1"}}), temba::RequestCancelled);  // the preview closed
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "POZYCJA",
                              "POZYCJA1", "POZYCJA", "POZYCJA1", "POZYCJA", "POZYCJA1", "POZYCJA",
                              "POZYCJA1", "PODSUMOWANIE"}));
    EXPECT_EQ(text("STRING_TYTUL"), "Zestawienie zwrotów od odbiorców");
    EXPECT_EQ(text("NFIRMY"), "Alfa");
    EXPECT_EQ(text("NMAGAZYNU"), "Magazyn główny");
    EXPECT_EQ(text("GLO:ZAKRESOPIS"), "grudzień 2026");
    EXPECT_EQ(text("UWAGI"), "");
    EXPECT_EQ(text("DATAWYDRUKU"), "23.12.2026");
    EXPECT_EQ(text("OPISLINII"), "Indeks katalogowy");
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"),
              (Texts{"Młotek", "Usługa montażu", "Wiertarka", "Wkrętarka"}));
    EXPECT_EQ(texts("R_DATA"), (Texts{"13.12.2026", "03.12.2026", "03.12.2026", "13.12.2026"}));
    EXPECT_EQ(texts("R_NUMER"), (Texts{"WZK 2/12", "WZK 1/12", "WZK 1/12", "WZK 2/12"}));
    EXPECT_EQ(texts("R_NAZWA_KONTRAHENTA"),
              (Texts{"Hurt Nowak", "Sklep Kowalski", "Sklep Kowalski", "Hurt Nowak"}));
    EXPECT_EQ(texts("R_JED"), (Texts{"szt", "szt", "szt", "szt"}));
    EXPECT_EQ(texts("R_ILOSC"), (Texts{"0,0000", "1,0000", "2,0000", "3,0000"}));
    EXPECT_EQ(texts("R_S_CENA"), (Texts{"10,00", "50,00", "100,00", "100,00"}));
    EXPECT_EQ(texts("R_S_WARTOSC"), (Texts{"5,00", "50,00", "200,00", "300,00"}));
    EXPECT_EQ(texts("R_Z_CENA"), (Texts{"0,00", "0,00", "60,00", "61,00"}));
    EXPECT_EQ(texts("R_Z_WARTOSC"), (Texts{"0,00", "0,00", "120,00", "183,00"}));
    EXPECT_EQ(texts("R_INDEKS_ARTYKULU"), (Texts{"M-2", "U-3", "W-1", "K-5"}));
    EXPECT_EQ(text("S_S_WARTOSC"), "555,00");
    EXPECT_EQ(text("S_Z_WARTOSC"), "303,00");
    EXPECT_EQ(text("STOPKA"),
              "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0) dnia 23.12.2026");
    EXPECT_EQ(text("CPCSPGOFPGSTR"), "1");
}

// The identifier line prints only under an item whose identifier is not blank; none at all for
// 0 ("Brak indeksu"); 3 and above the barcode.
TEST_F(ZwrotyTest, IdentifierLinesOnlyWhenNotBlank) {
    const struct {
        const char* drukujIndeks;
        const char* caption;
        Texts lines;
    } cases[] = {
        {"0", "Brak indeksu", {}},
        {"2", "Indeks handlowy", {"H-3", "H-1"}},
        {"3", "Kod kreskowy", {"5901234123457"}},
        {"7", "Kod kreskowy", {"5901234123457"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drukujIndeks);
        run({{"DrukujIndeks", c.drukujIndeks}});
        EXPECT_EQ(text("OPISLINII"), c.caption);
        EXPECT_EQ(texts("R_INDEKS_ARTYKULU"), c.lines);
        EXPECT_EQ(texts("LP").size(), 4u);
    }
}

// From a list: its condition and order; a list without a condition keeps to the current
// warehouse instead of every company's returns.
TEST_F(ZwrotyTest, FromAListItsConditionLeadsAndNoConditionIsTheWarehouse) {
    list("ART:ID_ARTYKULU in (101, 104)", "", "ART:NAZWA desc");
    run();
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Wiertarka", "Obcy towar"}));

    list("", "", "");
    run();
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"),
              (Texts{"Młotek", "Usługa montażu", "Wiertarka", "Wkrętarka"}));
}

TEST_F(ZwrotyTest, ServicesLeftOutWhenAskedFor) {
    run({{"PomijajUslugi", "1"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Wiertarka", "Wkrętarka"}));
    EXPECT_EQ(text("S_S_WARTOSC"), "505,00");
}

// The access filter limits the documents and prints the note.
TEST_F(ZwrotyTest, TheAccessFilterLimitsTheDocumentsAndPrintsTheNote) {
    temba::filtryDostepu().MAGAZYNOWE = "a.NUMER = 'WZK 1/12'";
    run();
    EXPECT_EQ(texts("R_NUMER"), (Texts{"WZK 1/12", "WZK 1/12"}));
    EXPECT_EQ(text("UWAGI"),
              "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
              "użytkownika.");
    temba::filtryDostepu().MAGAZYNOWE = "";
}

TEST_F(ZwrotyTest, WithoutTheRightThePurchaseColumnsAreHidden) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    run();
    EXPECT_TRUE(texts("R_Z_CENA").empty());
    EXPECT_TRUE(texts("R_Z_WARTOSC").empty());
    EXPECT_TRUE(texts("S_Z_WARTOSC").empty());
    EXPECT_EQ(text("S_S_WARTOSC"), "555,00");
}

// The rows and the header both come from the run's own copy of the date range, whatever the
// working copies held before; an open end takes every later return.
TEST_F(ZwrotyTest, TheRangeIsTheRunsCopy) {
    auto& g = glo();
    g.DATA_OD_LOC = 1;
    g.DATA_DO_LOC = 2;
    g.ZAKRESOPIS_LOC = "stary zakres";
    g.DATA_DO = 0;
    g.ZAKRESOPIS = "od 23.11.2026";
    run();
    EXPECT_EQ(text("GLO:ZAKRESOPIS"), "od 23.11.2026");
    const Texts numbers = texts("R_NUMER");
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "WZK 3/12"), 1);

    g.DATA_OD = 90000;
    g.DATA_DO = 90001;
    run();
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(text("S_S_WARTOSC"), "0,00");
}

TEST_F(ZwrotyTest, AFailedStatementIsShownAndTheUserChooses) {
    sql("drop view HISTORIA_ZWROTOW_ODBIORCOW");
    run({}, "answer No\n");
    EXPECT_TRUE(told("historia_zwrotow_odbiorcow")) << "the driver's text names the view";
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(text("S_Z_WARTOSC"), "0,00");

    EXPECT_EQ(run({}, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

// The e-mail message has neither a recipient nor a subject, and the globals keep what they held.
TEST_F(ZwrotyTest, TheMessageHasNoRecipientNorSubjectAndTheGlobalsStay) {
    glo().EMAILADRESS = "biuro@example.com";
    glo().SUBJECT = "Poprzedni temat";
    os::RecordingOs os;
    os::ScopedOsServices scopedOs(os);
    app::outputState().setTrybWyjscia(false);
    app::outputState().WyslijEmailem = 1;
    run({}, {}, 0);
    EXPECT_EQ(glo().EMAILADRESS, "biuro@example.com");
    EXPECT_EQ(glo().SUBJECT, "Poprzedni temat");
    ASSERT_EQ(os.openedDocuments.size(), 1u);
    std::ifstream in(os.openedDocuments[0], std::ios::binary);
    const std::string message((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(message.find("X-Unsent: 1"), std::string::npos) << message.substr(0, 400);
    EXPECT_EQ(message.find("biuro@example.com"), std::string::npos);
    EXPECT_EQ(header(message, "Subject"), "") << message.substr(0, 400);
    EXPECT_EQ(header(message, "To"), "") << message.substr(0, 400);
}

TEST(ZwrotyDoDostawcowSql, TheStatementAsSent) {
    ZwrotyQuery query;
    query.dataOd = 82510;
    query.articles = zwrotyArticles("STAN_MAG", "ART:X=1", "+a.Y=2", "ART:Z", 4);
    EXPECT_EQ(zwrotyDoDostawcowSql(query),
              "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, j.skrot, "
              "h.nazwa_kontrahenta, h.numer,'' from artykul a, historia_zwrotow_dostawcow h, "
              "jednostka j where a.id_artykulu = h.id_artykulu  and   a.id_jednostki = "
              "j.id_jednostki and   h.data between 82510 and 99999 and a.id_magazynu=4 order by  "
              "a.nazwa,a.id_artykulu");

    query.pomijajUslugi = 1;
    query.drukujIndeks = 3;
    query.dataDo = 82540;
    query.articles = zwrotyArticles("ListaArt", "ART:NAZWA like 'W%'", "", "", 4);
    query.accessFilter = "a.ID_UZYTKOWNIKA=7";
    EXPECT_EQ(zwrotyDoDostawcowSql(query),
              "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, j.skrot, "
              "h.nazwa_kontrahenta, h.numer,a.KOD_KRESKOWY from artykul a, "
              "historia_zwrotow_dostawcow h, jednostka j where a.id_artykulu = h.id_artykulu  "
              "and a.rodzaj<>'Usługa'  and   a.id_jednostki = j.id_jednostki and   h.data "
              "between 82510 and 82540 and a.NAZWA like 'W%' and h.id_dokumentu in (select "
              "a.id_dok_magazynowego from dokument_magazynowy a where a.ID_UZYTKOWNIKA=7) order "
              "by  a.nazwa,a.id_artykulu");
}

// The variant of the returns to suppliers prints their statement alone, from the stock
// catalogue: the current warehouse's positions given back in the working range by name, the
// purchase price and value, the identifier lines and the total. The working copies of the range
// are read as the caller left them, not filled from the range; the header prints the range's
// description.
TEST_F(ZwrotyTest, ReturnsToSuppliersPrintTheirOwnStatement) {
    workingRange(82510, 82540);
    glo().DATA_OD = 1;
    glo().DATA_DO = 2;
    EXPECT_EQ(runSuppliers({{"DrukujIndeks", "1"}}), temba::RequestCancelled);  // preview closed
    EXPECT_EQ(pages_.titles, Texts{"ZwrotyDoDostawcow"});
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "POZYCJA", "POZYCJA1",
                     "POZYCJA", "POZYCJA1", "POZYCJA", "POZYCJA1", "PODSUMOWANIE"}));
    EXPECT_EQ(text("STRING_TYTUL"), "Zestawienie zwrotów do dostawców");
    EXPECT_EQ(text("NFIRMY"), "Alfa");
    EXPECT_EQ(text("NMAGAZYNU"), "Magazyn główny");
    EXPECT_EQ(text("GLO:ZAKRESOPIS"), "grudzień 2026");
    EXPECT_EQ(text("UWAGI"), "");
    EXPECT_EQ(text("OPISLINII"), "Indeks katalogowy");
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Usługa montażu", "Wiertarka"}));
    EXPECT_EQ(texts("R_NUMER"), (Texts{"PZK 1/12", "PZK 1/12", "PZK 1/12"}));
    EXPECT_EQ(texts("R_NAZWA_KONTRAHENTA"), (Texts{"Hurt Nowak", "Hurt Nowak", "Hurt Nowak"}));
    EXPECT_EQ(texts("R_DATA"), (Texts{"05.12.2026", "05.12.2026", "05.12.2026"}));
    EXPECT_EQ(texts("R_ILOSC"), (Texts{"2,0000", "1,0000", "1,0000"}));
    EXPECT_EQ(texts("R_JED"), (Texts{"szt", "szt", "szt"}));
    EXPECT_EQ(texts("R_Z_CENA"), (Texts{"4,50", "20,00", "55,00"}));
    EXPECT_EQ(texts("R_Z_WARTOSC"), (Texts{"9,00", "20,00", "55,00"}));
    EXPECT_EQ(texts("R_INDEKS_ARTYKULU"), (Texts{"M-2", "U-3", "W-1"}));
    EXPECT_EQ(text("S_Z_WARTOSC"), "84,00");
    EXPECT_TRUE(texts("R_S_WARTOSC").empty());
    EXPECT_EQ(text("STOPKA"),
              "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0) dnia 23.12.2026");
    EXPECT_EQ(glo().DATA_OD_LOC, 82510);
    EXPECT_EQ(glo().DATA_DO_LOC, 82540);

    // An open end takes the later return too.
    workingRange(82510, 0);
    runSuppliers();
    EXPECT_EQ(texts("R_NUMER"), (Texts{"PZK 1/12", "PZK 1/12", "PZK 1/12", "PZK 2/12"}));
    EXPECT_EQ(text("S_Z_WARTOSC"), "134,00");
    EXPECT_EQ(glo().DATA_DO_LOC, 0);
}

// The identifier line prints only when asked for and not blank; 0 captions "Brak indeksu", a
// value the window does not offer prints the barcode under no caption.
TEST_F(ZwrotyTest, ReturnsToSuppliersIdentifierLines) {
    workingRange(82510, 82540);
    const struct {
        const char* drukujIndeks;
        const char* caption;
        Texts lines;
    } cases[] = {
        {"0", "Brak indeksu", {}},
        {"1", "Indeks katalogowy", {"M-2", "U-3", "W-1"}},
        {"2", "Indeks handlowy", {"H-3", "H-1"}},
        {"3", "Kod kreskowy", {"5901234123457"}},
        {"7", "", {"5901234123457"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drukujIndeks);
        runSuppliers({{"DrukujIndeks", c.drukujIndeks}});
        EXPECT_EQ(text("OPISLINII"), c.caption);
        EXPECT_EQ(texts("R_INDEKS_ARTYKULU"), c.lines);
        EXPECT_EQ(texts("LP").size(), 3u);
    }
}

// From a list the statement has no warehouse condition: the list's filter lets another
// company's return through while the header names the current warehouse. A list that limits
// nothing keeps to the current warehouse, by name.
TEST_F(ZwrotyTest, ReturnsToSuppliersFromAList) {
    workingRange(82510, 82540);
    list("ART:ID_ARTYKULU in (101, 104)", "", "ART:NAZWA desc");
    runSuppliers();
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Wiertarka", "Obcy towar"}));
    EXPECT_EQ(texts("R_NUMER"), (Texts{"PZK 1/12", "PZK 1/B"}));
    EXPECT_EQ(text("NMAGAZYNU"), "Magazyn główny");

    list("", "+ ", "");
    runSuppliers();
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Usługa montażu", "Wiertarka"}));
}

TEST_F(ZwrotyTest, ReturnsToSuppliersServicesAccessAndRight) {
    workingRange(82510, 82540);
    runSuppliers({{"PomijajUslugi", "1"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Wiertarka"}));
    EXPECT_EQ(text("S_Z_WARTOSC"), "64,00");

    temba::filtryDostepu().MAGAZYNOWE = "a.NUMER = 'PZK 2/12'";
    workingRange(82510, 0);
    runSuppliers();
    EXPECT_EQ(texts("R_NUMER"), (Texts{"PZK 2/12"}));
    EXPECT_EQ(text("UWAGI"),
              "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
              "użytkownika.");
    temba::filtryDostepu().MAGAZYNOWE = "";

    // Without the right to purchase prices the quantities stay, the prices, values and total go.
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    runSuppliers();
    EXPECT_EQ(texts("R_ILOSC").size(), 4u);
    EXPECT_TRUE(texts("R_Z_CENA").empty());
    EXPECT_TRUE(texts("R_Z_WARTOSC").empty());
    EXPECT_TRUE(texts("S_Z_WARTOSC").empty());
    EXPECT_EQ(texts("STRING_Z_CENA"), Texts{"Cena zakupu"});
}

// A failed statement shows the driver's text: going on prints the headings and a total of 0,
// stopping ends the run cancelled with nothing printed.
TEST_F(ZwrotyTest, ReturnsToSuppliersFailedStatement) {
    workingRange(82510, 82540);
    sql("drop view HISTORIA_ZWROTOW_DOSTAWCOW");
    runSuppliers({}, "answer No\n");
    EXPECT_TRUE(told("historia_zwrotow_dostawcow")) << "the driver's text names the view";
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(text("S_Z_WARTOSC"), "0,00");

    EXPECT_EQ(runSuppliers({}, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

}  // namespace
}  // namespace qv::analyses
