// The order printouts' options: which of them apply to each order report, and the bytes of the
// options block that WczytajParametryQZ lays over PARAM from a saved variant.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "framework/routers/order_options.h"
#include "platform/vorrun/variants.h"
#include "tests/framework_routers/routers_fixture.h"

namespace qv::framework {
namespace {

using Values = std::initializer_list<std::pair<const char*, const char*>>;

// The 31 bytes of the block: CENY to DRUKUJKODYEGZ, POLADODATKOWE, PRZEDPOPOZYCJACH to
// UKRYJKOLUMNERABATU.
std::string block(std::array<int, 14> head, std::string_view pola, std::array<int, 7> tail) {
    std::string bytes;
    for (int b : head) {
        bytes += static_cast<char>(b);
    }
    bytes += pola;
    for (int b : tail) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// Printable form of bytes for failure messages.
std::string shown(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : std::to_string(c);
        out += ' ';
    }
    return out;
}

constexpr std::string_view Blanks = "          ";
// What PARAM holds past the block; it must stay.
const std::string Tail(temba::PARAMETRYRPORTUG::ParamSize - OpcjeWydrukuQZSize, 'Z');

class OrderOptions : public testing::RoutersTest {
  protected:
    void SetUp() override {
        RoutersTest::SetUp();
        fillParam(std::string(OpcjeWydrukuQZSize, '\xFF') + Tail);
    }

    // Saves a variant of an order report with these values and makes it current.
    void useVariant(Values values) {
        vorrun::INICJUJWARIANT(201, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        double id = vorrun::ZAPISZWARIANT(201, 0, "Wariant " + std::to_string(++saved_), "");
        ASSERT_GT(id, 0);
        ASSERT_TRUE(vorrun::INICJUJWARIANT(201, id));
    }

    static void fillParam(std::string_view bytes) {
        std::copy(bytes.begin(), bytes.end(), temba::parametryRaportu().PARAM.begin());
    }
    static std::string param() {
        const auto& p = temba::parametryRaportu().PARAM;
        return std::string(p.begin(), p.end());
    }

    int saved_ = 0;
};

TEST_F(OrderOptions, EveryOptionSetLoadsWhatAppliesToEachReport) {
    useVariant({{"Ceny", "1"},
                {"Indeks", "2"},
                {"Podsumowanie", "3"},
                {"KolumnaBold", "4"},
                {"IndeksBold", "5"},
                {"RodzajeCen", "6"},
                {"DrukujPKW_SWW", "7"},
                {"KodKreskowy", "8"},
                {"Uwagi", "9"},
                {"Opis_pozycji", "10"},
                {"DrukujIdKlienta", "11"},
                {"Sortowanie", "12"},
                {"DrukujKodyEgz", "13"},
                {"PolaDodatkowe", "1010011100"},
                {"PrzedPoPozycjach", "14"},
                {"PozycjeRozdzielajLinia", "15"},
                {"SklejajNazInd", "16"},
                {"DrukujPracownika", "17"},
                {"NieDrukujNazwyCD", "18"},
                {"KontoSwift", "19"},
                {"UkryjKolumneRabatu", "20"}});
    // Each report loads exactly the options of its own row, whatever report ran before it:
    // the table is run forwards and then backwards.
    struct {
        double reportId;
        std::string bytes;
    } const runs[] = {
        {201, block({1, 2, 3, 4, 5, 6, 0, 0, 8, 9, 10, 11, 12, 13}, "1010011100",
                    {14, 15, 16, 17, 18, 0, 0})},
        {202, block({1, 2, 3, 4, 5, 0, 0, 0, 8, 9, 10, 11, 12, 13}, "1010011100",
                    {14, 15, 16, 17, 18, 0, 0})},
        {203,
         block({0, 2, 0, 4, 5, 0, 0, 7, 8, 9, 10, 11, 12, 13}, Blanks, {0, 0, 16, 17, 18, 19, 20})},
        {204,
         block({1, 2, 3, 4, 5, 6, 0, 0, 8, 9, 10, 11, 12, 13}, Blanks, {0, 15, 16, 17, 18, 0, 0})},
        // the SWIFT option applies to the order confirmation as to the pro-forma
        {205,
         block({0, 2, 0, 4, 5, 0, 0, 7, 8, 9, 10, 11, 12, 13}, Blanks, {0, 0, 16, 17, 18, 19, 20})},
        {206, block({0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Blanks, {0, 0, 0, 0, 0, 0, 0})},
        {207,
         block({1, 2, 3, 4, 5, 6, 0, 0, 8, 9, 10, 11, 12, 13}, Blanks, {0, 15, 0, 17, 0, 0, 0})},
    };
    auto check = [&](const auto& run) {
        SCOPED_TRACE("report " + std::to_string(run.reportId));
        WczytajParametryQZ(run.reportId, 9999);
        EXPECT_EQ(shown(param()), shown(run.bytes + Tail));
    };
    std::for_each(std::begin(runs), std::end(runs), check);
    std::for_each(std::rbegin(runs), std::rend(runs), check);
}

TEST_F(OrderOptions, NewVariantPrintsWithTheReportsDefaults) {
    useVariant({});
    struct {
        double reportId;
        std::string bytes;
    } const cases[] = {
        // prices, summary, price kinds and remarks, sorted by option 1
        {201, block({1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}, "0000000000", {})},
        {202, block({1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}, "0000000000", {})},
        {203, block({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, Blanks, {})},
        {204, block({1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}, Blanks, {})},
        {205, block({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, Blanks, {})},
        {206, block({0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, Blanks, {})},
        {207, block({1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}, Blanks, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.reportId));
        app::outputState().DostepneOpcjeQZ = {};
        WczytajParametryQZ(c.reportId, 0);
        EXPECT_EQ(shown(param()), shown(c.bytes + Tail));
    }
}

TEST_F(OrderOptions, DefaultsOnlyForAVariantWithoutItsMainOptions) {
    struct {
        Values values;
        std::string bytes;
    } const cases[] = {
        // An option outside the seven main ones does not stop the defaults.
        {{{"KodKreskowy", "1"}},
         block({1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, "0000000000", {})},
        // One main option saved, even as 0, does.
        {{{"Ceny", "0"}}, block({}, "0000000000", {})},
        {{{"Sortowanie", "2"}, {"PolaDodatkowe", "101"}, {"PrzedPoPozycjach", "1"}},
         block({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}, "101       ", {1})},
        {{{"Indeks", "1"}, {"PolaDodatkowe", "10101010101"}},
         block({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "1010101010", {})},
        {{{"Indeks", "1"}, {"PolaDodatkowe", "   "}},
         block({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "0000000000", {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        useVariant(c.values);
        WczytajParametryQZ(202, 0);
        EXPECT_EQ(shown(param()), shown(c.bytes + Tail));
    }
}

TEST_F(OrderOptions, LaterOrderReportsKeepTheBlockAndOfferNoOption) {
    useVariant({{"Ceny", "1"}, {"Sortowanie", "3"}});
    std::string before = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    for (double reportId : {208.0, 209.0, 210.0, 300.0}) {
        SCOPED_TRACE(reportId);
        fillParam(before);
        WczytajParametryQZ(205, 0);  // leaves switches on, KontoSwift among them
        fillParam(before);
        WczytajParametryQZ(reportId, 0);
        EXPECT_EQ(param(), before);
        EXPECT_EQ(app::outputState().DostepneOpcjeQZ,
                  (std::array<std::uint8_t, QZOption::Count>{}));
    }
}

TEST_F(OrderOptions, BlockFieldsSitAtTheirBytes) {
    fillParam(std::string(temba::PARAMETRYRPORTUG::ParamSize, '.'));
    OpcjeWydrukuQZ o;
    o.CENY = 1;
    o.FAKTURA = 2;
    o.DRUKUJKODYEGZ = 3;
    o.POLADODATKOWE = {'1', '0', '1', '1', '0', '0', '0', '0', '0', '1'};
    o.PRZEDPOPOZYCJACH = 4;
    o.UKRYJKOLUMNERABATU = 5;
    writeOpcjeWydrukuQZ(o);
    EXPECT_EQ(shown(param()), shown(block({1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 3}, "1011000001",
                                          {4, 0, 0, 0, 0, 0, 5}) +
                                    std::string(19, '.')));
    OpcjeWydrukuQZ back = readOpcjeWydrukuQZ();
    EXPECT_EQ(back.FAKTURA, 2);
    EXPECT_EQ(back.UKRYJKOLUMNERABATU, 5);
    EXPECT_EQ(std::string(back.POLADODATKOWE.begin(), back.POLADODATKOWE.end()), "1011000001");
}

}  // namespace
}  // namespace qv::framework
