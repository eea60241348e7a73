#include "orders/order_layout_parts.h"

#include <utility>

#include "framework/printout/layout_kit.h"

namespace qv::orders::layout {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned14;
using framework::printout::kAmountSigned16;
using framework::printout::kShade;

namespace {

constexpr std::int32_t kPad = 25;
constexpr const char* kTableBands = "HPIK";

std::vector<Control> with(std::vector<Control> controls, const std::vector<Control>& more) {
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

std::string ruleName(char band, std::size_t border) {
    return std::string("LINE_") + band + std::to_string(border);
}

std::vector<Control> tableRules(char band, const TableGeometry& table, std::int32_t height) {
    std::vector<Control> rules;
    for (std::size_t i = 0; i < table.borders.size(); ++i) {
        rules.push_back(Line{ruleName(band, i), {table.borders[i], 0, 0, height}});
    }
    return rules;
}

// The cell of a column between its borders.
Rect cell(const TableGeometry& table, int column, std::int32_t y, std::int32_t height = 170) {
    const std::int32_t left = table.borders[static_cast<std::size_t>(column)];
    const std::int32_t right = table.borders[static_cast<std::size_t>(column) + 1];
    return Rect{left + kPad, y, right - left - 2 * kPad, height};
}

constexpr int kLpColumn = 0;
constexpr int kNameColumn = 1;

Band firma() {
    return Band{"FIRMA",
                220,
                {
                    Image{.use = "IMAGE1", .at = {0, 0, 1500, 700}, .hidden = true},
                    Text{"NAGLOWEKFIRMOWY", {0, 0, kTable, 180}, "", Align::Left, arial(8), true},
                }};
}

Band naglowekDokumentu(const DocumentHeaderTexts& texts) {
    const Font bold = arial(8, true);
    constexpr std::int32_t vx = 1500;  // the values right of their captions
    std::int32_t y = 1340;             // the lines under the tax number
    std::vector<Control> controls = {
        Caption{"STRING_DNIA", {4900, 0, 600, 180}, texts.dateCaption, Align::Right},
        String{"ZAMV:DATA", {5550, 0, 1700, 180}, "@d17", Align::Left, bold},
        String{"NAGZAMOWIENIA", {0, 250, kTable, 320}, "@s60", Align::Center, arial(14, true)},
        Caption{"STRING_KLIENT",
                {0, 700, 1400, 200},
                texts.customerCaption,
                Align::Left,
                arial(9, true)},
        Text{"KON:NAZWA_PELNA",
             {vx, 700, kTable - vx, 200},
             "@s200",
             Align::Left,
             arial(9, true),
             true},
        Caption{"STRING_ADRES", {0, 920, 1400, 180}, "Adres"},
        String{"SADRES", {vx, 920, kTable - vx, 180}, "@s100"},
        Caption{"STRING_NIP", {0, 1120, 1400, 180}, "NIP"},
        String{"KON:NIP", {vx, 1120, 3000, 180}, "@s30", Align::Left, bold},
    };
    if (texts.customerOrderNumber) {
        controls.push_back(
            Caption{"STRING_NRZAMKLIENTA", {0, y, 2300, 180}, "Numer zamówienia klienta"});
        controls.push_back(
            String{"ZAMV:NR_ZAMOWIENIA_KLIENTA", {2350, y, 3000, 180}, "@s30", Align::Left, bold});
        y += 220;
    }
    controls.push_back(Caption{"STRING_TERMIN", {0, y, 2300, 180}, "Termin realizacji (dostawy):"});
    controls.push_back(
        String{"ZAMV:DATA_REALIZACJI", {2350, y, 1700, 180}, "@d17", Align::Left, bold});
    controls.push_back(String{"STRING42", {0, y + 220, kTable, 180}, "@s50", Align::Left, bold});
    return Band{"NAGLOWEK_DOKUMENTU", y + 440, std::move(controls)};
}

Band pozycjeZamowieniaHeader(const OrderTable& table) {
    const Font h = arial(7, true);
    constexpr std::int32_t r1 = 40, r2 = 220, mid = 130, height = 420;
    const TableGeometry& g = table.geometry;
    const PriceColumns& p = table.prices;
    std::vector<Control> controls = {
        Box{"BOX3", {0, 0, kTable, height}, kBlack, kShade},
        Caption{"STRING_LP", cell(g, kLpColumn, mid), "L.p.", Align::Center, h},
        Caption{"STRING_NAZWA", cell(g, kNameColumn, r1), "Nazwa towaru lub usługi", Align::Center,
                h},
        String{"SINDEKS", cell(g, kNameColumn, r2), "@s40", Align::Center, arial(7, false, true)},
    };
    for (const TableColumn& c : table.columns) {
        controls.push_back(
            Caption{c.captionUse, cell(g, c.column, mid), c.caption, Align::Center, h});
    }
    const auto netGross = [&](const char* use, int column) {
        return String{use, cell(g, column, r2),       "@s20", Align::Center,
                      h,   bind("NAPIS_NETTO_BRUTTO")};
    };
    return Band{
        "POZYCJE_ZAMOWIENIA_HEADER", height,
        with(
            with(std::move(controls),
                 {
                     Caption{"STRING_CENA", cell(g, p.cena, r1), "Cena bez rabatu", Align::Center,
                             h},
                     netGross("NAPIS_NETTO_BRUTTO", p.cena),
                     Caption{"STRING_RABAT", cell(g, p.rabat, r1), "Rabat", Align::Center, h},
                     Caption{"STRING_PROC", cell(g, p.rabat, r2), "(%)", Align::Center, h},
                     Caption{"STRING_CENAJEDN", cell(g, p.cenaJedn, r1), "Cena jedn.",
                             Align::Center, h},
                     netGross("NAPIS_NETTO_BRUTTO:2", p.cenaJedn),
                     Caption{"STRING_WARTOSC", cell(g, p.wartosc, r1), "Wartość", Align::Center, h},
                     netGross("NAPIS_NETTO_BRUTTO:3", p.wartosc),
                 }),
            tableRules('H', g, height))};
}

Band pozycjeZamowienia(const OrderTable& table) {
    constexpr std::int32_t height = 200, y = 15;
    const TableGeometry& g = table.geometry;
    const PriceColumns& p = table.prices;
    std::vector<Control> controls = {
        String{"LP", cell(g, kLpColumn, y), "@n4", Align::Right},
        String{"POZZV:NAZWA", cell(g, kNameColumn, y), "@s50"},
    };
    for (const TableColumn& c : table.columns) {
        controls.push_back(String{c.field, cell(g, c.column, y), c.picture, c.align});
    }
    return Band{
        "POZYCJE_ZAMOWIENIA", height,
        with(with(std::move(controls),
                  {
                      String{"POZZV:CENA_NETTO", cell(g, p.cena, y), kAmountSigned14, Align::Right},
                      String{"POZZV:NARZUT", cell(g, p.rabat, y), "@n-_8`2", Align::Right},
                      String{"POZZV:CENA_Z_RABATEM", cell(g, p.cenaJedn, y), kAmountSigned14,
                             Align::Right},
                      String{"POZZV:WARTOSC_NETTO", cell(g, p.wartosc, y), kAmountSigned14,
                             Align::Right},
                      Line{"LINEPOZYCJI", {0, height, kTable, 0}},
                  }),
             tableRules('P', g, height))};
}

Band pozycjeIndeks(const OrderTable& table) {
    constexpr std::int32_t height = 180, y = 5;
    const TableGeometry& g = table.geometry;
    const PriceColumns& p = table.prices;
    return Band{
        "POZYCJE_INDEKS", height,
        with({String{"CSINDEKS", cell(g, kNameColumn, y), "@s40"},
              String{"POZZV:CENA_BRUTTO", cell(g, p.cena, y), kAmountSigned14, Align::Right},
              String{"CENA_JEDN_BRUTTO", cell(g, p.cenaJedn, y), kAmountSigned14, Align::Right},
              String{"POZZV:WARTOSC_BRUTTO", cell(g, p.wartosc, y), kAmountSigned14, Align::Right}},
             tableRules('I', g, height))};
}

Band kodKreskowy(const OrderTable& table) {
    constexpr std::int32_t height = 180;
    return Band{"KOD_KRESKOWY", height,
                with({String{"KOD_KRESKOWY_NAPIS", cell(table.geometry, kNameColumn, 5), "@s50"}},
                     tableRules('K', table.geometry, height))};
}

Band podsumowanieStrony() {
    Band band{"PODSUMOWANIE_STRONY", 40, {Line{"LINE40", {0, 0, kTable, 0}}}};
    band.pageAfter = true;
    return band;
}

Band liniaKoncowa() {
    return Band{"LINIA_KONCOWA", 40, {Line{"LINE32", {0, 0, kTable, 0}}}};
}

// "RAZEM" left of the net row (box BOX2) and the gross row (box BOX4) under it, so that without
// the gross row it stays where it is.
Band podsumowanieRaportu() {
    const Font bold = arial(8, true);
    constexpr std::int32_t x = kNarrowTable;
    constexpr std::int32_t w = kTable - kNarrowTable;
    return Band{
        "PODSUMOWANIE_RAPORTU",
        500,
        {
            Caption{"STRING_RAZEM", {x - 1000, 150, 950, 180}, "RAZEM", Align::Right, bold},
            Box{"BOX2", {x, 20, w, 220}, kBlack, kShade},
            Caption{"STRING_WARTOSCNETTO", {x + 50, 40, 1400, 180}, "Wartość netto"},
            String{
                "SUMA_NETTO", {kTable - 1550, 40, 1500, 180}, kAmountSigned16, Align::Right, bold},
            Box{"BOX4", {x, 240, w, 220}, kBlack, kShade},
            Line{"LINE_SUMA", {x, 240, w, 0}},
            Caption{"STRING_WARTOSCBRUTTO", {x + 50, 260, 1400, 180}, "Wartość brutto"},
            String{"SUMA_BRUTTO",
                   {kTable - 1550, 260, 1500, 180},
                   kAmountSigned16,
                   Align::Right,
                   bold},
        }};
}

Band zamowienia(std::string caption) {
    return Band{
        "ZAMOWIENIA",
        220,
        {Caption{
            "STRING54", {0, 20, kTable, 180}, std::move(caption), Align::Left, arial(8, true)}}};
}

// The entry's number is LP's value, shown here under a name of its own.
Band kodyEgzemplarzowe() {
    const Font bold = arial(8, true);
    return Band{
        "KODY_EGZEMPLARZOWE",
        240,
        {
            Box{"BOX5", {0, 10, kTable, 220}, kBlack, kShade},
            String{"LP:2", {40, 30, 350, 180}, "@n4", Align::Right, bold, bind("LP")},
            String{"KOL:INDEKS", {450, 30, 1900, 180}, "@s40", Align::Left, bold},
            String{"KOL:NAZWART", {2400, 30, kTable - 2450, 180}, "@s100", Align::Left, bold},
        }};
}

Band bardzoDuzyTekst() {
    return Band{"BARDZODUZYTEKST",
                190,
                {Text{"DUZYTEKST", {0, 5, kTable, 180}, "", Align::Left, {}, true}}};
}

// SPORZADZIL shows only when the printout asks for it.
Band podpisy() {
    return Band{
        "PODPISY",
        800,
        {
            Text{"ZAMV:UWAGI", {0, 20, kTable, 180}, "", Align::Left, {}, true},
            String{
                .use = "SPORZADZIL", .at = {0, 300, 3800, 180}, .picture = "@s100", .hidden = true},
            Line{"LINE_PODPISY", {4400, 600, kTable - 4400, 0}},
            Caption{"STRING_PODPISY",
                    {4400, 620, kTable - 4400, 160},
                    "Pieczęć i podpisy",
                    Align::Center,
                    arial(7)},
        }};
}

// "Strona", the page number, "/", the page of pages, a rule and the footer text.
Band pageHeader() {
    const Font small = arial(7);
    return pageFooter(
        "PAGE_HEADER", {500, 11000, kTable, 400},
        {
            Caption{"STRING_STRONA", {5900, 0, 450, 160}, "Strona", Align::Left, small},
            String{"REPORTPAGENO", {6350, 0, 300, 160}, "@n3", Align::Right, small, pageNumber()},
            Caption{"STRING_Z", {6660, 0, 100, 160}, "/", Align::Center, small},
            String{"CPCSPGOFPGSTR", {6770, 0, 498, 160}, "@s10", Align::Left, small},
            Line{"LINE_STOPKA", {0, 190, kTable, 0}},
            String{"STRING7", {0, 220, kTable, 160}, "@s120", Align::Left, arial(6)},
        });
}

std::vector<std::string> priceRules(const TableGeometry& table) {
    std::vector<std::string> names;
    for (const char* band = kTableBands; *band != '\0'; ++band) {
        for (std::size_t i = static_cast<std::size_t>(table.firstPriceBorder);
             i < table.borders.size(); ++i) {
            names.push_back(ruleName(*band, i));
        }
    }
    return names;
}

}  // namespace

Layout orderLayout(const OrderTable& table, const DocumentHeaderTexts& header,
                   std::string serialCodesCaption) {
    Layout layout;
    layout.body = {500, 500, kTable, 10400};
    layout.font = arial(8);
    layout.bands = {firma(),
                    naglowekDokumentu(header),
                    pozycjeZamowieniaHeader(table),
                    pozycjeZamowienia(table),
                    pozycjeIndeks(table),
                    kodKreskowy(table),
                    podsumowanieStrony(),
                    podsumowanieRaportu(),
                    liniaKoncowa(),
                    zamowienia(std::move(serialCodesCaption)),
                    kodyEgzemplarzowe(),
                    bardzoDuzyTekst(),
                    podpisy(),
                    pageHeader()};
    return layout;
}

OrderLayoutNames orderLayoutNames(const TableGeometry& table) {
    OrderLayoutNames names;
    names.hiddenWithoutPrices = {
        "STRING_CENA",      "STRING_RABAT",       "STRING_PROC",          "STRING_CENAJEDN",
        "STRING_WARTOSC",   "NAPIS_NETTO_BRUTTO", "NAPIS_NETTO_BRUTTO:2", "NAPIS_NETTO_BRUTTO:3",
        "POZZV:CENA_NETTO", "POZZV:NARZUT",       "POZZV:CENA_Z_RABATEM", "POZZV:WARTOSC_NETTO",
        "STRING42"};
    for (std::string& rule : priceRules(table)) {
        names.hiddenWithoutPrices.push_back(std::move(rule));
    }
    names.hiddenWithoutGross = {"POZZV:CENA_BRUTTO",
                                "CENA_JEDN_BRUTTO",
                                "POZZV:WARTOSC_BRUTTO",
                                "STRING_WARTOSCBRUTTO",
                                "SUMA_BRUTTO",
                                "LINE_SUMA",
                                "BOX4"};
    names.narrowedRules = {"LINE40", "LINE32"};
    names.shadedBoxes = {"BOX3", "BOX2", "BOX4", "BOX5"};
    return names;
}

}  // namespace qv::orders::layout
