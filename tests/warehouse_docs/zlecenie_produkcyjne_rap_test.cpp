// The production order printed from the demo database's production cases: the captions of
// both kinds, quantities in the line's unit, descriptions and second names on continuation
// lines, an order without lines, an unknown order, the classifier fields, the tail's e-mail
// fields and the text printer's flags, read from the kept pages and their logs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/zlecenie_produkcyjne_rap.h"

namespace qv::warehouse_docs {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using testing::idOf;
using testing::KeptPages;
using testing::trimmed;

double orderNumbered(const std::string& number) {
    return idOf("select ID_ZLECENIA from ZLECENIE_PRODUKCYJNE where NUMER = '" + number + "'");
}

std::vector<std::string> trimmedAll(std::vector<std::string> texts) {
    for (std::string& text : texts) {
        text = trimmed(text);
    }
    return texts;
}

class ZlecenieProdukcyjneRapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv_zlec_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        db::setCurrentConnection(testing::demoDatabase());
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(26, 0);
        glo() = temba::GLO{};
        temba::parametryRaportu() = temba::PARAMETRYRPORTUG{};
        glo().ID_FIRMY = 1;
        glo().ID_UZYTKOWNIKA = 1;
        glo().CUINSTANCE = (dir_ / "instance").string();
        glo().LOCALPATH = (dir_ / "instance").string();
        glo().ILOSCKOPII = 1;
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(double order, const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&kept_, printer_.get(), {}});
        ZlecenieProdukcyjne_Rap(1, order);
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }
    bool told(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path dir_;
    os::RecordingOs os_;
    KeptPages kept_;
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

// Assembly: its captions, 10 base units at a factor of 2 print 5,0000, the first 40 characters
// of a long description on the line and its rest on continuation lines, the product's second
// name on the first of them only; a short description alone; a second name alone once.
TEST_F(ZlecenieProdukcyjneRapTest, AssemblyOrderLinesAndContinuations) {
    run(orderNumbered("ZP/M/1/12/2026"));
    EXPECT_EQ(kept_.textsOf("ZLECENIE"),
              std::vector<std::string>{"Zlecenie produkcyjne montażu nr"});
    EXPECT_EQ(kept_.textsOf("STRING_DOPRODUKCJI"), std::vector<std::string>{"Do produkcji"});
    EXPECT_EQ(kept_.textsOf("STRING_WYPRODUKOWANO"), std::vector<std::string>{"Wyproduk."});
    EXPECT_EQ(trimmedAll(kept_.textsOf("ILOSC")),
              (std::vector<std::string>{"5,0000", "4,0000", "6,0000", "0,0000"}));
    EXPECT_EQ(trimmedAll(kept_.textsOf("WYPRODUKOWANO")),
              (std::vector<std::string>{"2,0000", "0,0000", "6,0000", "0,0000"}));
    EXPECT_EQ(trimmedAll(kept_.textsOf("LINIAOPISU")),
              (std::vector<std::string>{"Deski szlifować przed montażem, krawędzi", "Krótki opis",
                                        "Zamknięta pozycja", ""}));
    // Line 1: three further lines, the second name on the first; line 3: the name alone.
    EXPECT_EQ(trimmedAll(kept_.textsOf("LINIAOPISU1")),
              (std::vector<std::string>{"e fazować.", "Kolor: orzech jasny.",
                                        "Pakować po dwa komplety.", ""}));
    EXPECT_EQ(
        trimmedAll(kept_.textsOf("NAZWA1")),
        (std::vector<std::string>{"Stół i cztery krzesła", "", "", "Krzesło składane sosnowe"}));
    EXPECT_EQ(kept_.textsOf("LP_PUSTY").size(), 4u);
    EXPECT_EQ(trimmedAll(kept_.textsOf("MAG1:NAZWA")),
              std::vector<std::string>{"Magazyn główny Olsztyn"});
    EXPECT_EQ(kept_.titles, std::vector<std::string>{"ZlecenieProdukcyjne_Rap"});
}

// Dismantling: its captions, a factor of 0 keeps base units, a description whose first 40
// characters are blank leaves the line empty and prints its three further lines with the
// second name on the first only.
TEST_F(ZlecenieProdukcyjneRapTest, DismantlingOrderCaptionsAndBaseUnits) {
    run(orderNumbered("ZP/D/1/12/2026"));
    EXPECT_EQ(kept_.textsOf("ZLECENIE"),
              std::vector<std::string>{"Zlecenie produkcyjne demontażu nr"});
    EXPECT_EQ(kept_.textsOf("STRING_DOPRODUKCJI"), std::vector<std::string>{"Do demont."});
    EXPECT_EQ(kept_.textsOf("STRING_WYPRODUKOWANO"), std::vector<std::string>{"Zdemontow."});
    EXPECT_EQ(trimmedAll(kept_.textsOf("ILOSC")),
              (std::vector<std::string>{"10,0000", "3,0000", "2,0000"}));
    EXPECT_EQ(trimmedAll(kept_.textsOf("LINIAOPISU1")),
              (std::vector<std::string>{"", "Rozebrać ostrożnie.", "Elementy posortować.",
                                        "Śruby zachować."}));
    EXPECT_EQ(
        trimmedAll(kept_.textsOf("NAZWA1")),
        (std::vector<std::string>{"Krzesło składane sosnowe", "Stół i cztery krzesła", "", ""}));
    EXPECT_EQ(trimmedAll(kept_.textsOf("LINIAOPISU")), (std::vector<std::string>{"", "", ""}));
}

// An order without lines still prints its header, headings and signature box; an unknown
// order prints nothing.
TEST_F(ZlecenieProdukcyjneRapTest, OrderWithoutLinesAndUnknownOrder) {
    run(orderNumbered("ZP/M/4/12/2026"));
    for (const char* band : {"NAGLOWEKFIRMY", "NAGLOWEK", "NAGLOWEKSTRONY", "PODSUMOWANIE"}) {
        EXPECT_FALSE(kept_.itemsOf(band).empty()) << band;
    }
    EXPECT_TRUE(kept_.itemsOf("POZYCJE").empty());
    EXPECT_EQ(kept_.textsOf("STRING_PODPIS"), std::vector<std::string>{"Pieczęć i podpisy"});

    kept_ = KeptPages{};
    EXPECT_EQ(run(987654321, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(kept_.pages.empty());
    EXPECT_TRUE(told("Nothing to Preview."));
}

// The classifier fields chosen in the variant print in their band; none chosen, none print.
TEST_F(ZlecenieProdukcyjneRapTest, ClassifierFieldsOfTheVariant) {
    const double order = orderNumbered("ZP/M/1/12/2026");
    run(order);
    EXPECT_TRUE(kept_.itemsOf("POLADODATKOWE").empty());
    kept_ = KeptPages{};
    vorrun::ZAPISZWARTOSCPARAMETRU("PolaDodatkowe", "0100000000");
    run(order);
    vorrun::ZAPISZWARTOSCPARAMETRU("PolaDodatkowe", "");
    std::string band;
    for (const auto& item : kept_.itemsOf("POLADODATKOWE")) {
        if (const auto* text = std::get_if<report::TextItem>(&item)) {
            band += text->text + "|";
        }
    }
    EXPECT_NE(band.find("Linia 2"), std::string::npos) << band;
    EXPECT_EQ(band.find("Wysoki"), std::string::npos) << band;
}

// The order names no recipient: the Outlook route gets neither the address nor the subject of
// whatever printed before.
TEST_F(ZlecenieProdukcyjneRapTest, TailLeavesNoStaleRecipientOrSubject) {
    glo().EMAILADRESS = "poprzedni@kontrahent.pl";
    glo().SUBJECT = "DOKUMENT WYDANIA nr WZ 1/2026";
    run(orderNumbered("ZP/M/2/12/2026"));
    EXPECT_EQ(glo().EMAILADRESS, "");
    EXPECT_EQ(glo().SUBJECT, "");
}

// Text mode: each band goes to TEXPRIN, 100 columns, with the flags of its part.
TEST_F(ZlecenieProdukcyjneRapTest, TextModeFlagsPerBand) {
    glo().DRUKUJTEKSTOWO = 2;
    siblings::clearSiblingCalls();
    run(orderNumbered("ZP/M/1/12/2026"));
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    const auto has = [&](const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    };
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKFIRMY,100,260,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEK,100,1150,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKSTRONY,100,260,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(POZYCJE,100,200,0)"), 4);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(POZYCJA2,100,200,0)"), 4);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(PODSUMOWANIE,100,800,2,1)"), 1);
}

}  // namespace
}  // namespace qv::warehouse_docs
