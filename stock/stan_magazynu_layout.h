#pragma once
// The stock level report's printed layout: the fixed bands, and the columns made when the report
// opens from its parameters and the right "ArtykCenOZ" (cells of the article and delivery
// bands, captions and rules of the column headings, the totals under their columns), with the
// rest of the report's opening (logo, page footer, shading, widths, offer title, landscape).
//
// Units are thousandths of an inch, positions relative to their band.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/report.h"
#include "stock/stan_magazynu_params.h"

namespace qv::stock {

// The fixed layout: NAGLOWEKFIRMY (NAGLOWEKFIRMOWY, IMAGE1), NAGLOWEK (STRING5, MAG:NAZWA, LINE7,
// "Wydrukowano" REPORTRUNDATE), OPISRAPORTU (OPISPROMPT, OPISWARTOSC), NAGLOWEK2 (BOX2, "Lp."),
// NAGLOWEKKATEGORII ("Kat.", NAZWAKATEGORII, LINE6), POZYCJA (LP, LINEPOZYCJI), POZYCJAD (LPD),
// PODSUMOWANIEKATEGORII (BOX3, RAZEM, SK_ILOSCTXT, SK_WARTOSCZAKUPUR, SK_WARTOSCZAKUPUE,
// SK_WARTOSCSPRZEDAZY), PODSUMOWANIE (BOX3:2, RAZEM:2, S_… the same four) and the page footer
// STOPKA. The eight total cells are hidden until a column shows them.
const report::Layout& stanMagazynuLayout();

// The values the report sets for the cells the layout makes (Report::set). A cell's control has
// the value's name as its use name; an empty cell (a blank) has the use name of its column's
// value with "D_" before it in the delivery band, and shows no value.
namespace cell {
// Article band POZYCJA.
inline constexpr std::string_view NrKatalogowy = "NRKATALOGOWY";  // text
inline constexpr std::string_view NrHandlowy = "NRHANDLOWY";      // text
inline constexpr std::string_view Nazwa = "NAZWA";                // text (with the second name
                                                                  // when the wide-name flag is 1)
inline constexpr std::string_view Pkwiu = "PKWIU";                // text
inline constexpr std::string_view Swwku = "SWWKU";                // text
inline constexpr std::string_view Plu = "PLU";                    // text
inline constexpr std::string_view KodKreskowy = "KODKRESKOWY";    // text
inline constexpr std::string_view IloscTxt = "ILOSCTXT";          // the stock text
inline constexpr std::string_view Jm = "JM";                      // unit abbreviation
inline constexpr std::string_view WagaTxt = "WAGATXT";            // the weight text
inline constexpr std::string_view Vat = "VAT";                    // VAT rate
inline constexpr std::string_view CenaZakupu = "CENAZAKUPU";      // REAL, record purchase price
inline constexpr std::string_view WartoscZakupuR = "WARTOSCZAKUPUR";      // REAL, at real prices
inline constexpr std::string_view WartoscZakupuE = "WARTOSCZAKUPUE";      // REAL, at record prices
inline constexpr std::string_view CenaSprzedazy = "CENASPRZEDAZY";        // REAL
inline constexpr std::string_view WalutaSprzedazy = "WALUTASPRZEDAZY";    // text
inline constexpr std::string_view WartoscSprzedazy = "WARTOSCSPRZEDAZY";  // REAL
inline constexpr std::string_view Marza = "MARZA";                        // REAL
inline constexpr std::string_view CenaKontrahenta = "CENAKONTRAHENTA";    // REAL
inline constexpr std::string_view WalutaKontrahenta = "WALUTAKONTRAHENTA";  // text
inline constexpr std::string_view MarzaKontrahenta = "MARZAKONTRAHENTA";    // REAL
// Delivery band POZYCJAD.
inline constexpr std::string_view OpisDostawy = "D_OPIS";          // the description
inline constexpr std::string_view IloscDostawyTxt = "D_ILOSCTXT";  // the quantity text
inline constexpr std::string_view CenaDostawy = "D_CENA";          // REAL
inline constexpr std::string_view WartoscDostawy = "D_WARTOSC";    // REAL
}  // namespace cell

// A cell of a column: a text or number showing a value, or an empty one (a blank).
struct LayoutCell {
    enum class Kind { Text, Number, Empty };
    Kind kind = Kind::Text;
    std::string use = {};  // the control's use name; for Text and Number the value it shows
    std::string picture = {};
    std::optional<double> fontSize = std::nullopt;  // the layout's font otherwise
    bool rightAligned = false;
};

// What a column puts into the two totals bands.
enum class ColumnTotals {
    None,        // nothing
    EmptyCells,  // an empty text control in each (SK_<value> and S_<value>)
    Pair,        // shows the pair groupTotal / grandTotal at the caption's place
};

struct LayoutColumn {
    int row = 0;         // its row of the column table, 1 to 21
    std::int32_t x = 0;  // the cursors where the column starts (header x = item x)
    std::int32_t width = 0;
    std::string caption = {};
    LayoutCell article = {};
    std::optional<LayoutCell> delivery = std::nullopt;  // with the delivery lines only
    ColumnTotals totals = ColumnTotals::None;
    std::string groupTotal = {};  // the pair, for ColumnTotals::Pair
    std::string grandTotal = {};
};

// The columns one run prints and what follows from them.
struct StanMagazynuColumns {
    std::vector<LayoutColumn> columns;
    std::int32_t totalWidth = 0;  // the cursor after the last column, "Lp." included
    bool wideName = false;        // none of the six code columns prints
    bool deliveries = false;      // ROZBIJAJ_NA_DOSTAWY = 1
    bool landscape = false;       // total width above 7500
    int textWidth = 100;          // columns of the text printout: 150 in landscape
};

// The layout cursors.
inline constexpr std::int32_t kFirstColumnX = 365;  // the "Lp." column lies left of it
inline constexpr std::int32_t kHeaderHeight = 260;
inline constexpr std::int32_t kCellHeight = 156;
inline constexpr std::int32_t kPortraitLimit = 7500;

// A total width above kPortraitLimit turns the page: 7500 stays portrait, 7501 does not.
constexpr bool turnsToLandscape(std::int32_t totalWidth) {
    return totalWidth > kPortraitLimit;
}

// The columns for the parameters. `purchaseRight` is POBIERZUPRAWNIENIE("ArtykCenOZ", the report's
// warehouse) = 1: the report asks it once and passes the answer (columns 12 to 14).
StanMagazynuColumns stanMagazynuColumns(const StanMagazynuParams& par, bool purchaseRight);

// What the opening needs besides the parameters.
struct StanMagazynuOpening {
    bool purchaseRight = false;
    std::string logoFile;  // FIR:PLIK_LOGO of the company row read
    // Fetches the warehouse and its header (MAG:NAZWA, PODAJNAGLOWEKMAGAZYNU) and prints
    // NAGLOWEKFIRMY when that header is not empty: the report's own step, run at its place in
    // the opening (after the page is turned, before the title is set).
    std::function<void()> warehouseHeader = {};
};

// The opening of the opened report in its order: logo, page footer, shading, the columns (the
// controls made numbered from report::kFirstCreatedControl in the order made), the rules' and
// boxes' widths, the commercial offer, LINEPOZYCJI, landscape, the warehouse header, the title
// "StanMagazynu_Rap" when the report has none. Returns the columns made.
StanMagazynuColumns applyStanMagazynuLayout(report::Report& report, const StanMagazynuParams& par,
                                            const StanMagazynuOpening& opening);

}  // namespace qv::stock
