// The correcting invoice's layout: the VAT invoice's bands it shares, taken from that layout,
// and the bands of its own.

#include "invoices/faktura_vat_kor_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "framework/printout/invoice_bands.h"
#include "framework/printout/layout_kit.h"
#include "invoices/faktura_vat_layout.h"

namespace qv::invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

constexpr const char* kAmount = kAmountSigned14;
constexpr std::int32_t kTable = 7400;
// The value columns of the invoice's table: net, rate, VAT amount, gross.
constexpr std::int32_t kNetto = 5156;
constexpr std::int32_t kStawka = 5876;
constexpr std::int32_t kKwota = 6156;
constexpr std::int32_t kBrutto = 6736;
constexpr std::int32_t kPad = 30;

Rect cell(std::int32_t x, std::int32_t right, std::int32_t y, std::int32_t height) {
    return Rect{x + kPad, y, right - x - 2 * kPad, height};
}

// The bands of the invoice this printout uses.
constexpr std::array<std::string_view, 15> kWspolne = {"NAGLOWEKFIRMY",
                                                       "DANENAGLOWKOWE",
                                                       "POLADODATKOWE",
                                                       "NAGLOWEKPOZYCJI",
                                                       "POZYCJE",
                                                       "SEKCJAIKAT",
                                                       "SEKCJAVAT",
                                                       "PODSUMOWANIEVAT",
                                                       "FZAL_NAG_NALEZNOSCI",
                                                       "FZAL_POZ_NALEZNOSCI",
                                                       "FZAL_RAZEM_NALEZNOSCI",
                                                       "DOZAPLATY",
                                                       "KODY_EGZEMPLARZOWE",
                                                       "BARDZODUZYTEKST",
                                                       "ZAMOWIENIA"};

Band naglowekKorekty() {
    return Band{
        "NAGLOWEKKOREKTY",
        260,
        {Caption{
            "STRINGKOREKTA", {0, 40, kTable, 200}, "Po korekcie", Align::Left, arial(9, true)}}};
}

Band podsumowaniePozycji() {
    const Font bold = arial(8, true);
    return Band{
        "PODSUMOWANIEPOZYCJI",
        280,
        {
            Line{.use = "LINEPODSUMOWANIA", .at = {0, 0, kTable, 0}, .hidden = true},
            String{"RAZEMTXT", {0, 40, kNetto - kPad, 180}, "@s80", Align::Right, bold},
            String{"SUMA_NETTO", cell(kNetto, kStawka, 40, 180), kAmount, Align::Right, bold},
            String{"SUMA_VAT", cell(kKwota, kBrutto, 40, 180), kAmount, Align::Right, bold},
            String{"SUMA_BRUTTO", cell(kBrutto, kTable, 40, 180), kAmount, Align::Right, bold},
            Box{"BOXPODSUMOWANIA", {kNetto, 20, kTable - kNetto, 230}},
        }};
}

// A heading over a column that may be wider than its cell: a fixed text that wraps inside the
// cell, so that it takes a second line rather than running into its neighbour.
Control wrappedHeading(const char* use, Rect at, const char* text, const Font& font) {
    Control c = Text{use, at, "", Align::Center, font};
    c.text = text;
    c.literal = true;
    return c;
}

// The VAT table's heading: each text in its own cell over its column, the first lines level.
// "Stawka VAT" takes two lines in the narrow rate column, at a size at which "Stawka" fits it;
// "Kwota VAT" takes two when it gets its currency ("Kwota VAT (zł)").
Band naglowekVat() {
    const Font h = arial(6, true);
    constexpr std::int32_t kNarrowPad = 15;
    const Rect stawka{kStawka + kNarrowPad, 42, kKwota - kStawka - 2 * kNarrowPad, 188};
    return Band{
        "NAGLOWEKVAT",
        260,
        {
            Box{"BOX4", {kNetto, 10, kTable - kNetto, 240}, kBlack, kShade},
            Caption{"STRINGWARTNETTO", cell(kNetto, kStawka, 30, 100), "Wartość netto",
                    Align::Center, h},
            wrappedHeading("STRINGSTAWKAVAT", stawka, "Stawka VAT", arial(5, true)),
            wrappedHeading("STRINGKWOTAVAT", cell(kKwota, kBrutto, 30, 200), "Kwota VAT", h),
            Caption{"STRINGWARTBRUTTO", cell(kBrutto, kTable, 30, 100), "Wartość brutto",
                    Align::Center, h},
        }};
}

void podpisyKorekty(Band& band) {
    for (Control& c : band.controls) {
        if (c.use == "STRING50") {
            c.text = "fakturę korygującą wystawił";
        } else if (c.use == "STRING52") {
            c.text = "do odbioru korekty faktury";
        }
    }
}

Layout makeLayout() {
    const Layout& faktura = fakturaVatLayout();
    Layout layout = faktura;
    layout.title = "Faktura VAT korygująca";
    layout.bands.clear();
    for (const Band& band : faktura.bands) {
        if (band.kind == BandKind::PageHeader) {
            layout.bands.push_back(band);  // the copy caption of every page
        } else if (band.kind == BandKind::PageFooter) {
            Band stopka = band;
            stopka.name = "STOPKASTRONY";
            layout.bands.push_back(std::move(stopka));
        } else if (std::find(kWspolne.begin(), kWspolne.end(), band.name) != kWspolne.end()) {
            layout.bands.push_back(band);
        } else if (band.name == "PODPISY") {
            Band podpisy = band;
            podpisyKorekty(podpisy);
            layout.bands.push_back(std::move(podpisy));
        }
    }
    layout.bands.push_back(correctionTitleBand(kTable));
    layout.bands.push_back(naglowekKorekty());
    layout.bands.push_back(podsumowaniePozycji());
    layout.bands.push_back(naglowekVat());
    return layout;
}

}  // namespace

const report::Layout& fakturaVatKorLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::invoices
