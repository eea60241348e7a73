// The open-production analysis on a small database whose values are worked by hand: the
// quantities needed, available and missing, the line and running values, which orders, lines
// and components take part (marks of the user, kinds, statuses, services), the price right,
// the engine's breaks in the page log, and the tail's subject and recipient.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/analiza_produkcji_rap.h"

namespace qv::warehouse_docs {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using testing::KeptPages;
using testing::trimmed;

// Warehouse 1 (MG) holds the orders; components: board (stock 20, edited 4, reserved 1, price
// 2,00), screws (stock 10, price 1,00, kept in MH), a service. Product 10 yields 2 per pass
// of 3 boards and a service; product 11 one per pass of one screw pack.
//   order 100 "A/1" assembly, open: line 1001 product 10 × 10 in units of 2 (status null),
//       line 1002 product 11 × 4 (open), line 1003 closed, line 1004 nothing to produce;
//   order 101 "A/2" assembly, no status: line 1011 product 11 × 2;
//   order 102 "A/3" assembly, closed; order 103 "D/1" dismantling; order 104 "A/4" in
//   warehouse 2: each with a line of product 11.
constexpr const char* kFixture = R"(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Firma');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', 'Główny'),
    (2, 1, 'MH', 'Hurtowy');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT) values (1, 1, 'szt'), (2, 1, 'opak');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, ID_JEDNOSTKI, STAN,
    ILOSC_EDYTOWANA, ZAREZERWOWANO, RODZAJ, CENA_ZAKUPU_NETTO, ID_MAGAZYNU, ID_ARTYKULU_PROD)
  values (10, 1, 'Stół', 'ST-1', 1, 0, 0, 0, 'Produkt', 0, 1, 10),
    (11, 1, 'Półka', 'PO-1', 1, 0, 0, 0, 'Produkt', 0, 1, 11),
    (20, 1, 'Deska', 'DE-1', 1, 20, 4, 1, 'Towar', 2, 1, null),
    (21, 1, 'Wkręty', 'WK-1', 2, 10, 0, 0, 'Towar', 1, 2, null),
    (22, 1, 'Lakierowanie', 'US-1', 1, 0, 0, 0, 'Usługa', 50, 1, null);
insert into PRODUKT_WARIANT (ID_WARIANTU, ID_ARTYKULU, ILOSC_PROD) values (1, 10, 2), (2, 11, 1);
insert into DEFINICJA_PRODUKTU (ID_DEFINICJI, ID_ARTYKULU, ID_WARIANTU, ID_SKLADNIKA, ILOSC)
  values (1, 10, 1, 20, 3), (2, 10, 1, 22, 1), (3, 11, 2, 21, 1);
insert into ZLECENIE_PRODUKCYJNE (ID_ZLECENIA, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA, STATUS,
    RODZAJ_ZLECENIA) values (100, 1, 1, 'A/1', 82000, 'O', 'Montaż'),
    (101, 1, 1, 'A/2', 82001, null, 'Montaż'), (102, 1, 1, 'A/3', 82002, 'Z', 'Montaż'),
    (103, 1, 1, 'D/1', 82003, 'O', 'Demontaż'), (104, 1, 2, 'A/4', 82004, 'O', 'Montaż');
insert into POZYCJE_ZLECENIA (ID_POZYCJI, ID_ZLECENIA, ID_ARTYKULU, ID_WARIANTU, JEDNOSTKA,
    DO_PRODUKCJI, PRZELICZNIK, STATUS) values
    (1001, 100, 10, 1, 'kpl', 10, 2, null), (1002, 100, 11, 2, 'szt', 4, 1, 'O'),
    (1003, 100, 11, 2, 'szt', 7, 1, 'Z'), (1004, 100, 11, 2, 'szt', 0, 1, 'O'),
    (1011, 101, 11, 2, 'szt', 2, 1, 'O'), (1021, 102, 11, 2, 'szt', 5, 1, 'O'),
    (1031, 103, 11, 2, 'szt', 5, 1, 'O'), (1041, 104, 11, 2, 'szt', 5, 1, 'O');
)";

class AnalizaProdukcjiRapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv_analiza_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        glo() = temba::GLO{};
        glo().ID_FIRMY = 1;
        glo().ID_MAGAZYNU = 1;
        glo().ID_UZYTKOWNIKA = 1;
        glo().CUINSTANCE = (dir_ / "instance").string();
        glo().LOCALPATH = (dir_ / "instance").string();
        glo().ILOSCKOPII = 1;
        module_ = std::make_unique<app::LoadedModule>();
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db_->executeNative(kFixture);
        db::setCurrentConnection(db_);
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }
    void TearDown() override {
        db::setCurrentConnection(nullptr);
        module_.reset();
        fs::remove_all(dir_);
    }

    int run(double order = 0, const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&kept_, printer_.get(), {}});
        ANALIZAPRODUKCJI_RAP(order, 1);
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }
    std::vector<std::string> texts(std::string_view control) const {
        std::vector<std::string> out;
        for (const std::string& text : kept_.textsOf(control)) {
            const std::size_t first = text.find_first_not_of(' ');
            out.push_back(first == std::string::npos ? std::string() : trimmed(text.substr(first)));
        }
        return out;
    }
    // The bands of the pages in print order, each once per printing (consecutive texts of one
    // band printing count once), without the page footer.
    std::vector<std::string> bands() const {
        std::vector<std::string> out;
        for (const report::Page& page : kept_.pages) {
            std::string last;
            for (const auto& item : page.items) {
                const std::string band = std::visit([](const auto& i) { return i.band; }, item);
                if (band != last && band != "STOPKA") {
                    out.push_back(band);
                }
                last = band;
            }
        }
        return out;
    }

    fs::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    os::RecordingOs os_;
    KeptPages kept_;
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

using Strings = std::vector<std::string>;

// Every open assembly order of the warehouse: the quantities, values and breaks worked by
// hand; a line never closed (no status) takes part; dismantling, closed orders and lines,
// nothing to produce, services and the other warehouse's orders do not.
TEST_F(AnalizaProdukcjiRapTest, OpenAssemblyOrdersOfTheWarehouse) {
    run();
    EXPECT_EQ(texts("Z:NUMER"), (Strings{"A/1", "A/2"}));
    EXPECT_EQ(texts("P_ILOSC"), (Strings{"5,0000", "4,0000", "2,0000"}));
    EXPECT_EQ(texts("NAZWASKLADNIKA"), (Strings{"Deska (MG)", "Wkręty (MH)", "Wkręty (MH)"}));
    // 10 × 3 / 2 = 15 boards; 20 − 4 − 1 = 15 available, nothing missing.
    EXPECT_EQ(texts("ILOSC_POTRZEBNA"), (Strings{"15,0000", "4,0000", "2,0000"}));
    EXPECT_EQ(texts("ILOSC_DOSTEPNA"), (Strings{"15,0000", "10,0000", "10,0000"}));
    EXPECT_EQ(texts("ILOSC_BRAKUJACA"), (Strings{"", "", ""}));
    EXPECT_EQ(texts("J_SKROT"), (Strings{"szt", "opak", "opak"}));
    EXPECT_EQ(texts("WARTOSC"), (Strings{"30,00", "4,00", "2,00"}));
    EXPECT_EQ(texts("WARTOSCZLECEN"), (Strings{"34,00", "36,00"}));
    EXPECT_EQ(bands(), (Strings{"NAGLOWEK", "NAGLOWEK2", "NAGLOWEKZLECENIA", "NAGLOWEKPOZYCJI",
                                "SEKCJADEFINICJIPRODUKTU", "STOPKAPOZYCJI", "NAGLOWEKPOZYCJI",
                                "SEKCJADEFINICJIPRODUKTU", "STOPKAPOZYCJI", "STOPKAZLECENIA",
                                "NAGLOWEKZLECENIA", "NAGLOWEKPOZYCJI", "SEKCJADEFINICJIPRODUKTU",
                                "STOPKAPOZYCJI", "STOPKAZLECENIA"}));
}

// Less stock than needed: 10 − 4 − 1 = 5 available, 10 missing; more needed than nothing
// available never goes below 0.
TEST_F(AnalizaProdukcjiRapTest, MissingQuantity) {
    db_->executeNative(
        "update ARTYKUL set STAN = 10 where ID_ARTYKULU = 20;"
        "update ARTYKUL set STAN = 0 where ID_ARTYKULU = 21;");
    run(100);
    EXPECT_EQ(texts("ILOSC_DOSTEPNA"), (Strings{"5,0000", "0,0000"}));
    EXPECT_EQ(texts("ILOSC_BRAKUJACA"), (Strings{"10,0000", "4,0000"}));
    db_->executeNative("update ARTYKUL set STAN = 30 where ID_ARTYKULU = 20");
    kept_ = KeptPages{};
    run(100);
    EXPECT_EQ(texts("ILOSC_BRAKUJACA"), (Strings{"", "4,0000"}));
}

// With marks of the user's production orders only those count; other users' marks and marks
// of other usages are ignored. An order id analyses that order alone.
TEST_F(AnalizaProdukcjiRapTest, MarkedOrdersOrOneOrder) {
    db_->executeNative(
        "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (49, 1, 101), (49, 2, 100), "
        "(48, 1, 100)");
    run();
    EXPECT_EQ(texts("Z:NUMER"), Strings{"A/2"});
    EXPECT_EQ(texts("WARTOSCZLECEN"), Strings{"2,00"});
    kept_ = KeptPages{};
    run(100);
    EXPECT_EQ(texts("Z:NUMER"), Strings{"A/1"});
    EXPECT_EQ(texts("WARTOSCZLECEN"), Strings{"34,00"});
    kept_ = KeptPages{};
    db_->executeNative("delete from ZAZNACZONE where ID_SESJI = 1 and UZYCIE = 49");
    run();
    EXPECT_EQ(texts("Z:NUMER"), (Strings{"A/1", "A/2"}));
}

// No qualifying row: the two heading bands alone.
TEST_F(AnalizaProdukcjiRapTest, NothingToAnalyse) {
    glo().ID_MAGAZYNU = 9;
    run();
    EXPECT_EQ(bands(), (Strings{"NAGLOWEK", "NAGLOWEK2"}));
}

// Without the purchase-price right every price and value prints as 0,00.
TEST_F(AnalizaProdukcjiRapTest, PricesNeedTheRight) {
    db_->executeNative(
        "insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, PARAMETR1, DOZWOLONE) values "
        "('ArtykCenOZ', 1, 0, 1, 0)");
    run(100);
    EXPECT_EQ(texts("S_CENA_ZAKUPU_NETTO"), (Strings{"0,00", "0,00"}));
    EXPECT_EQ(texts("WARTOSC"), (Strings{"0,00", "0,00"}));
    EXPECT_EQ(texts("ILOSC_POTRZEBNA"), (Strings{"15,0000", "4,0000"}));
}

// The tail: the analysis's subject, and no recipient left from an earlier printout.
TEST_F(AnalizaProdukcjiRapTest, TailSubjectAndNoStaleRecipient) {
    glo().EMAILADRESS = "poprzedni@kontrahent.pl";
    run(100);
    EXPECT_EQ(glo().SUBJECT, "Analiza produkcji");
    EXPECT_EQ(glo().EMAILADRESS, "");
}

// An e-mail run the e-mail button did not start shows no preview: its pages go to the unsent
// message.
TEST_F(AnalizaProdukcjiRapTest, EmailRunWithoutTheButtonIsNotPreviewed) {
    app::outputState().setTrybWyjscia(false);
    app::outputState().WyslijEmailem = 0;
    run(100);
    EXPECT_TRUE(kept_.pages.empty());
    bool message = false;
    for (const auto& entry : fs::directory_iterator(dir_ / "instance" / "VH")) {
        message = message || entry.path().extension() == ".eml";
    }
    EXPECT_TRUE(message);
}

// A factor of 0 on an analysed line makes the statement fail: the driver's words are shown.
TEST_F(AnalizaProdukcjiRapTest, DivisionByZeroStops) {
    db_->executeNative("update POZYCJE_ZLECENIA set PRZELICZNIK = 0 where ID_POZYCJI = 1002");
    EXPECT_EQ(run(100, "answer Tak\n"), temba::RequestCancelled);
    bool stopped = false;
    for (const auto& line : screen_->transcript()) {
        stopped = stopped || line.find("Divide by zero error encountered.") != std::string::npos;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(kept_.pages.empty());
}

}  // namespace
}  // namespace qv::warehouse_docs
