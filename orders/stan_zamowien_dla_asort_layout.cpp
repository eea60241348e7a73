// The printed layout of the orders and reservations per article: A4 portrait, the heading,
// the column captions in the box BOX3, one line per article and the second field under its
// name, the closing rule at a forced page break, the totals in the box BOX2, and the page band
// with the footer STRING7.

#include "framework/printout/layout_kit.h"
#include "orders/order_layout_parts.h"
#include "orders/order_report_parts.h"
#include "orders/stan_zamowien_dla_asort.h"

namespace qv::orders {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;
using parts::cell;
using parts::Column;
using parts::heading;
using parts::kWidth;
using parts::with;

// The six figure columns are as wide as their longest caption ("Stan magazynu",
// "Prognozowany") in bold.
constexpr Column kLp{0, 300};
constexpr Column kNazwa{300, 1788};
constexpr Column kJm{2088, 440};
constexpr Column kStan{2528, 790};
constexpr Column kDostawcy{3318, 790};
constexpr Column kOdbiorcy{4108, 790};
constexpr Column kZarezerwowano{4898, 790};
constexpr Column kDoRezerwacji{5688, 790};
constexpr Column kPrognoza{6478, 790};

// The column edges of the table, its sides included; the second field's line runs on under
// the unit.
std::vector<std::int32_t> edges(bool secondField) {
    std::vector<std::int32_t> edges = {
        0,           kNazwa.x,         kJm.x,           kStan.x,     kDostawcy.x,
        kOdbiorcy.x, kZarezerwowano.x, kDoRezerwacji.x, kPrognoza.x, kWidth};
    if (secondField) {
        edges.erase(edges.begin() + 2);
    }
    return edges;
}

String figure(const char* use, Column column, bool bold = false) {
    return String{use, cell(column, 10, 170), "@s20", Align::Right, arial(7, bold)};
}

Band masterHeader() {
    return reports::masterHeader(
        {heading("STRING_LP", kLp, 110, "L.p."),
         heading("STRING_NAZWA", kNazwa, 20, "Nazwa towaru lub usługi"),
         String{"DRUGIE_POLE", cell(kNazwa, 210, 170), "@s40", Align::Center, arial(7)},
         heading("STRING_JM", kJm, 110, "J. miary"),
         heading("STRING_STAN", kStan, 110, "Stan magazynu"),
         heading("STRING_DOSTAWCY", kDostawcy, 20, "Dostawcy"),
         heading("STRING_DOSTARCZA", kDostawcy, 210, "dostarczą"),
         heading("STRING_ODBIORCY", kOdbiorcy, 20, "Odbiorcy"),
         heading("STRING_ODBIORA", kOdbiorcy, 210, "odbiorą"),
         heading("STRING_ZAREZERWO", kZarezerwowano, 20, "Zarezerwo-"),
         heading("STRING_WANO", kZarezerwowano, 210, "wano"),
         heading("STRING_DO", kDoRezerwacji, 20, "Do"),
         heading("STRING_REZERWACJI", kDoRezerwacji, 210, "rezerwacji"),
         heading("STRING_PROGNOZOWANY", kPrognoza, 20, "Prognozowany"),
         heading("STRING_STAN_MAG", kPrognoza, 210, "stan magazynu")},
        edges(false));
}

Band masterDetail() {
    constexpr std::int32_t height = 200;
    return Band{
        "MASTER_DETAIL", height,
        with({String{"LP", cell(kLp, 10, 170), "@n5", Align::Right, arial(7)},
              String{"GW:P1", cell(kNazwa, 10, 170), "@s50", Align::Left, arial(7)},
              String{"GW:P2", cell(kJm, 10, 170), "@s20", Align::Center, arial(7)},
              figure("GW:P3", kStan), figure("GW:P4", kDostawcy), figure("GW:P5", kOdbiorcy),
              figure("GW:P6", kZarezerwowano), figure("GW:P7", kDoRezerwacji),
              figure("GW:P20", kPrognoza), Line{"LINE_POZYCJI", {0, height, kWidth, 0}}},
             parts::columnRules("LINE_D", edges(false), height))};
}

Band pozycjeIndeks() {
    constexpr std::int32_t height = 200;
    return Band{"POZYCJE_INDEKS", height,
                with({String{"GW:P12",
                             {kNazwa.x + 30, 10, kStan.x - kNazwa.x - 60, 170},
                             "@s50",
                             Align::Left,
                             arial(7, false, true)},
                      Line{"LINE_INDEKSU", {0, height, kWidth, 0}}},
                     parts::columnRules("LINE_I", edges(true), height))};
}

Band podsumowanieRaportu() {
    return Band{
        "PODSUMOWANIE_RAPORTU",
        300,
        {
            Box{"BOX2", {0, 0, kWidth, 220}, kBlack, kShade},
            Caption{"STRING_RAZEM", cell(kNazwa, 20, 170), "RAZEM", Align::Left, arial(7, true)},
            figure("GW:P13", kStan, true),
            figure("GW:P14", kDostawcy, true),
            figure("GW:P15", kOdbiorcy, true),
            figure("GW:P16", kZarezerwowano, true),
            figure("GW:P17", kDoRezerwacji, true),
            figure("GW:P21", kPrognoza, true),
        }};
}

}  // namespace

const report::Layout& stanZamowienLayout() {
    static const Layout layout = reports::reportLayout({
        reports::naglowekRaportu("NAGRAPORTU"),
        reports::informacjaNaglowkowa(),
        masterHeader(),
        masterDetail(),
        pozycjeIndeks(),
        parts::podsumowanieStrony(),
        podsumowanieRaportu(),
    });
    return layout;
}

}  // namespace qv::orders
