// The printed layouts of the VAT registers: landscape A4, a title with the run date, the
// description of the run, the column header in a box, one entry of two lines per document
// (the sales registers add continuation lines of the payer text and the payment-form rows),
// the total "RAZEM" in a box, and the page footer. The rate columns are added when the
// report opens.

#include "framework/printout/layout_kit.h"
#include "registers_exports/rejestr_vat.h"

namespace qv::registers {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

constexpr std::int32_t kWidth = kLandscapeWidth;
// This is the height of a text row, not the distance between rows. The second row starts at 156 in
// the purchase entry and the totals but at 146 in the sales entry, and kolumnyStawek in
// rejestr_vat_rap.cpp repeats both offsets for the rate columns.
constexpr std::int32_t kLine = 156;

// The control names here are looked up as text when the report opens: DATAWYDRUKU receives the
// day, and the portrait form moves or shortens the controls by name, so a renamed control must be
// renamed there too.
Band tytul(const char* title) {
    return Band{"NAGLOWEKRAPORTUA",
                420,
                {
                    Caption{"TYTUL", {0, 0, 6000, 280}, title, Align::Left, arial(14, true)},
                    Caption{"WYDRUKOWANO", {8400, 0, 1000, 180}, "Wydrukowano:", Align::Right},
                    String{"DATAWYDRUKU", {9450, 0, 1488, 180}, "@d17", Align::Right},
                    Line{"LINIATYTULU", {0, 330, kWidth, 0}},
                }};
}

// OPISY and WARTOSCI hold the labels and the values as two texts with one line per pair. Line n of
// one belongs beside line n of the other, so both start at the same y. Their pictures, 199 and
// 1000 characters, are the lengths to which opisz cuts the texts.
Band opis() {
    return Band{
        "INFORMACJANAGLOWKOWAA",
        200,
        {
            Text{.use = "OPISY", .at = {0, 20, 1200, 160}, .picture = "@s199", .resize = true},
            Text{.use = "WARTOSCI",
                 .at = {1250, 20, kWidth - 1250, 160},
                 .picture = "@s1000",
                 .font = arial(8, true),
                 .resize = true},
        }};
}

// The footer starts at the body's x, 377, and 50 below the body's end (400 + 7300 = 7700). Its
// last field ends at 10560 + 378 = 10938, the same right edge as the run date in the title (9450 +
// 1488).
Band stopka() {
    return pageFooter(
        "STOPKA", {377, 7750, kWidth, 200},
        {
            Line{"LINIASTOPKI", {0, 0, kWidth, 0}},
            String{"TEKSTSTOPKI", {0, 20, 9000, kLine}, "@s255", Align::Left, arial(7)},
            Caption{"STRONA", {9700, 20, 450, kLine}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {10160, 20, 300, kLine},
                   "@n3",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRONAPRZEZ", {10470, 20, 80, kLine}, "/", Align::Left, arial(7)},
            String{"CPCSPGOFPGSTR", {10560, 20, 378, kLine}, "@s10", Align::Left, arial(7)},
        });
}

// Positions of the sales registers' fixed columns.
struct KolumnySprzedazy {
    std::int32_t box;       // header box width (and the summary boxes)
    std::int32_t payer;     // payer caption x
    std::int32_t net;       // net caption x
    std::int32_t gross;     // gross caption x
    std::int32_t form;      // payment-form caption x
    // rules[0] closes the number column, rules[1] and rules[2] enclose the payer, rules[3] parts
    // net from gross, and rules[4] closes the gross column. The fields of the entry and the totals
    // are placed from these indexes, so the values must stay in ascending order.
    std::int32_t rules[5];  // vertical rules
    // The standard register's net column leaves 5447 - 4719 - 15 = 713 for the amount and takes
    // the 13-place picture; the cash-method one leaves 5417 - 4740 - 15 = 662 and takes the
    // 12-place one.
    const char* amount;     // picture of the amounts
};

// Two caption rows, at 52 and 313, lie above and below a middle rule at 260, half of the box
// height of 521. The rule starts at x 260 so that it does not cross the "Lp." column. The payer
// captions stop 10 short of the net rule: 4719 - 1573 - 10 = 3136 wide in the standard register.
Band naglowekSprzedazy(const KolumnySprzedazy& k) {
    const Font bold = arial(8, true);
    std::vector<Control> c = {
        Box{"BOXNAGLOWKA", {0, 0, k.box, 521}, kBlack, kShade},
        Caption{"LP_C", {42, 52, 210, kLine}, "Lp.", Align::Left, bold},
        Caption{"LP2_C", {42, 313, 210, kLine}, "", Align::Left, bold},
        Caption{"NUMER_C", {270, 52, 1280, kLine}, "Numer dokumentu", Align::Left, bold},
        Caption{"DATA_C", {270, 313, 1280, kLine}, "Data   D.sprzed.", Align::Left, bold},
        Caption{"PLATNIK_C",
                {k.payer, 52, k.rules[2] - k.payer - 10, kLine},
                "Numer NIP, Nazwa płatnika",
                Align::Left,
                bold},
        Caption{"ADRES_C",
                {k.payer, 313, k.rules[2] - k.payer - 10, kLine},
                "Adres",
                Align::Left,
                bold},
        Caption{"NETTO_C", {k.net, 52, 656, kLine}, "S. Netto", Align::Right, bold},
        Caption{"VAT_C", {k.net, 313, 656, kLine}, "S. VAT", Align::Right, bold},
        Caption{"BRUTTO_C", {k.gross, 52, 656, kLine}, "S. Brutto", Align::Right, bold},
        Caption{"FORMA_C", {k.form, 313, 656, kLine}, "F. plat.", Align::Right, bold},
        Line{"LINIASRODEK", {260, 260, k.box - 260, 0}},
    };
    // A width of 0 is what makes these lines vertical, and szybkiWydruk finds the vertical rules
    // by that width. LN1 and LN2 are also hidden by name when only the payment-form summary is
    // printed.
    const char* names[] = {"LN1", "LN2", "LN3", "LN4", "LN5"};
    for (int i = 0; i < 5; ++i) {
        c.push_back(Line{names[i], {k.rules[i], 0, 0, 521}});
    }
    return Band{"NAGLOWEKA", 540, c};
}

// The upper row carries the number, the first line of the payer text, net and gross; the lower one
// the dates, the second payer line, VAT and the payment form. An amount starts 5 after its left
// rule and ends 10 before the right one: in the standard register net runs from 4724 to 5437, with
// the next rule at 5447.
Band pozycjaSprzedazy(const KolumnySprzedazy& k) {
    std::vector<Control> c = {
        Line{"LINIAPOZ", {0, 0, k.box, 0}},
        String{"LP", {20, 0, 230, kLine}, "@n_5", Align::Right},
        String{"NUMERDOWODU", {270, 0, 1280, kLine}, "@s20"},
        String{"NAZWAKON", {k.rules[1] + 10, 0, k.rules[2] - k.rules[1] - 20, kLine}, "@s50"},
        String{"WARTOSCNETTO",
               {k.rules[2] + 5, 0, k.rules[3] - k.rules[2] - 15, kLine},
               k.amount,
               Align::Right},
        String{"WARTOSCBRUTTO",
               {k.rules[3] + 5, 0, k.rules[4] - k.rules[3] - 15, kLine},
               k.amount,
               Align::Right},
        String{"DATASTR", {270, 146, 1280, kLine}, "@s20"},
        String{"ADRESKONTRAHENTA",
               {k.rules[1] + 10, 146, k.rules[2] - k.rules[1] - 20, kLine},
               "@s100"},
        String{"WARTOSCVAT",
               {k.rules[2] + 5, 146, k.rules[3] - k.rules[2] - 15, kLine},
               k.amount,
               Align::Right},
        String{"FORMA_PLATNOSCI",
               {k.rules[3] + 5, 146, k.rules[4] - k.rules[3] - 15, kLine},
               "@s20",
               Align::Right},
        Line{"POZLN0", {0, 0, 0, 292}},
    };
    // The rules are as high as the band, 292, so the rules of entries printed one under another
    // join into unbroken column lines. POZLN0 does the same for the left edge.
    const char* names[] = {"POZLN1", "POZLN2", "POZLN3", "POZLN4", "POZLN5"};
    for (int i = 0; i < 5; ++i) {
        c.push_back(Line{names[i], {k.rules[i], 0, 0, 292}});
    }
    return Band{"POZYCJAA", 292, c};
}

// Printed once for each payer line after the second. It repeats the entry's vertical rules at the
// height of one row, because otherwise the column lines would break beside a long payer text.
Band kontynuacjaSprzedazy(const KolumnySprzedazy& k) {
    std::vector<Control> c = {
        String{"ADRESKONTRAHENTACD",
               {k.rules[1] + 10, 0, k.rules[2] - k.rules[1] - 20, kLine},
               "@s100"},
        Line{"CDLN0", {0, 0, 0, kLine}},
    };
    const char* names[] = {"CDLN1", "CDLN2", "CDLN3", "CDLN4", "CDLN5"};
    for (int i = 0; i < 5; ++i) {
        c.push_back(Line{names[i], {k.rules[i], 0, 0, kLine}});
    }
    return Band{"POZYCJAACD", kLine, c};
}

// A summary band: the payment-form row or the total.
Band podsumowanieSprzedazy(const KolumnySprzedazy& k, const char* band, const char* box,
                           const char* rule, std::vector<Control> texts) {
    const Font bold = arial(8, true);
    // The box is two rows of 156 plus 1 high, and the inner rule at 156 parts net from VAT. The
    // two inner vertical rules take the band's name as a prefix because both summary bands live in
    // one report and their controls need different names.
    std::vector<Control> c = {
        Box{box, {0, 0, k.box + 1, 313}, kBlack, kShade},
        Line{rule, {k.rules[2], 156, k.rules[4] - k.rules[2], 0}},
        Line{std::string(band) + "LN3", {k.rules[2], 0, 0, 313}},
        Line{std::string(band) + "LN4", {k.rules[3], 0, 0, 313}},
    };
    // Bold is set here for every text, so a font given by the caller is overwritten.
    for (Control& t : texts) {
        t.font = bold;
        c.push_back(std::move(t));
    }
    return Band{band, 313, c};
}

Layout ukladSprzedazy(const KolumnySprzedazy& k) {
    Layout layout;
    layout.landscape = true;
    layout.body = {377, 400, kWidth, 7300};
    layout.font = arial(8);
    // `col` is the index of the rule on the left of the field: 2 gives the net and VAT column, 3
    // the gross column. For the cash-method register col 3 gives x = 5417 + 5 = 5422 and a width
    // of 6094 - 5417 - 15 = 662.
    auto amount = [&](const char* use, std::int32_t col, std::int32_t y) {
        return String{use,
                      {k.rules[col] + 5, y, k.rules[col + 1] - k.rules[col] - 15, kLine},
                      k.amount,
                      Align::Right};
    };
    layout.bands = {
        tytul("Rejestr sprzedaży VAT"),
        opis(),
        naglowekSprzedazy(k),
        pozycjaSprzedazy(k),
        kontynuacjaSprzedazy(k),
        podsumowanieSprzedazy(
            k, "PODSUMOWANIEB", "BOXFORMY", "LINIAFORMY",
            {String{"QS_FORMA", {k.payer, 0, k.rules[2] - k.payer - 10, kLine}, "@s20"},
             amount("QS_NETTO", 2, 0), amount("QS_VAT", 2, 156), amount("QS_BRUTTO", 3, 0)}),
        podsumowanieSprzedazy(
            k, "PODSUMOWANIEA", "BOXRAZEM", "LINIARAZEM",
            {Caption{"RAZEM_C", {k.payer, 0, 1500, kLine}, "RAZEM "}, amount("S_NETTO", 2, 0),
             amount("S_VAT", 2, 156), amount("S_BRUTTO", 3, 0)}),
        stopka(),
    };
    return layout;
}

// The standard register has one column more than the cash-method one: the "MP" mark between x 1979
// and 2188, which pushes the payer column to the right.
Layout ukladZakupu(bool mp) {
    const Font bold = arial(8, true);
    Layout layout;
    layout.landscape = true;
    layout.body = {377, 400, kWidth, 7300};
    layout.font = arial(8);
    // Vertical rules of the header and the entry; the payer column starts at payer.
    const std::vector<std::int32_t> rules =
        mp ? std::vector<std::int32_t>{260, 1677, 5521, 6198, 6875}
           : std::vector<std::int32_t>{260, 1979, 2188, 5500, 6167, 6885};
    const std::int32_t payer = mp ? 1708 : 2188;
    const std::int32_t net = mp ? 5531 : 5510;
    const std::int32_t gross = mp ? 6208 : 6177;
    const std::int32_t box = mp ? 6890 : 6900;
    // netRule, grossRule and end repeat the last three values of `rules`. A column that is moved
    // has to be changed in both places, or its amounts will no longer stand between their rules.
    const std::int32_t netRule = mp ? 5521 : 5500;
    const std::int32_t grossRule = mp ? 6198 : 6167;
    const std::int32_t end = mp ? 6875 : 6885;
    const char* amount = "@n-12_`2";

    std::vector<Control> header = {
        Box{"BOXNAGLOWKA", {0, 0, box, 521}, kBlack, kShade},
        Caption{"LP_C", {10, 52, 240, kLine}, "Lp.", Align::Left, bold},
        Caption{"NUMER_C", {271, 52, 1690, kLine}, "Numer dokumentu zakupu", Align::Left, bold},
        Caption{"DATA_C",
                {271, 313, mp ? 1390 : 1690, kLine},
                mp ? "Data    D.rozliczenia" : "Data  D.wpływu  D.rozlicz.",
                Align::Left,
                bold},
        Caption{"PLATNIK_C",
                {payer, 52, netRule - payer - 10, kLine},
                "Numer NIP, Nazwa kontrahenta",
                Align::Left,
                bold},
        Caption{"ADRES_C", {payer, 313, netRule - payer - 10, kLine}, "Adres", Align::Left, bold},
        Caption{"NETTO_C", {net, 52, 646, kLine}, "S. Netto", Align::Right, bold},
        Caption{"VAT_C", {net, 313, 646, kLine}, "S. VAT", Align::Right, bold},
        Caption{"BRUTTO_C", {gross, 52, 690, kLine}, "S. Brutto", Align::Right, bold},
        Caption{"FORMA_C", {gross, 313, 690, kLine}, "Forma plat.", Align::Right, bold},
        Line{"LINIASRODEK", {260, 260, box - 260, 0}},
    };
    if (!mp) {
        header.push_back(Caption{"MP_C", {2021, 52, 160, kLine}, "MP", Align::Left, bold});
    }
    // DATASTR ends 10 before the payer column: 271 + (2188 - 281) = 2178 in the standard register.
    // Its three dates of 8 characters with two blanks take 26 and need "@s30"; the two dates of
    // the cash-method register take 17 and fit "@s20".
    std::vector<Control> entry = {
        Line{"LINIAPOZ", {0, 0, end - 10, 0}},
        String{"LP", {10, 0, 240, kLine}, "@n_5", Align::Right},
        String{"NUMERDOWODU", {271, 0, 1690, kLine}, "@s20"},
        String{"NAZWAKON", {payer + 10, 0, netRule - payer - 20, kLine}, "@s50"},
        String{"WARTOSCNETTO", {netRule + 5, 0, 657, kLine}, amount, Align::Right},
        String{
            "WARTOSCBRUTTO", {grossRule + 5, 0, end - grossRule - 15, kLine}, amount, Align::Right},
        String{"DATASTR", {271, 156, payer - 281, kLine}, mp ? "@s20" : "@s30"},
        String{"ADRESKONTRAHENTA", {payer + 10, 156, netRule - payer - 20, kLine}, "@s100"},
        String{"WARTOSCVAT", {netRule + 5, 156, 657, kLine}, amount, Align::Right},
        String{"FORMA_PLATNOSCI",
               {grossRule + 5, 156, end - grossRule - 15, kLine},
               "@s20",
               Align::Right},
        Line{"POZLN0", {0, 0, 0, 313}},
    };
    if (!mp) {
        entry.push_back(String{"MP", {2000, 0, 180, kLine}, "@s2"});
    }
    // Names follow the position in `rules`, so the standard entry has no POZLN2: the rule at 1979
    // would cut through the dates, which run from 271 to 2178 under the "MP" mark. The header
    // keeps all six, LN1 to LN6.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        header.push_back(Line{"LN" + std::to_string(i + 1), {rules[i], 0, 0, 521}});
        // The entry has no rule at the MP column.
        if (mp || rules[i] != 1979) {
            entry.push_back(Line{"POZLN" + std::to_string(i + 1), {rules[i], 0, 0, 313}});
        }
    }
    // The total uses the amount positions of the entry, net above VAT with gross beside them, so
    // the sums stand under the columns they add up.
    std::vector<Control> total = {
        Box{"BOXRAZEM", {0, 0, mp ? 6885 : 6896, 313}, kBlack, kShade},
        Line{"LINIARAZEM", {netRule, 156, end - netRule, 0}},
        Caption{"RAZEM_C", {payer, 0, 1500, kLine}, "RAZEM", Align::Left, bold},
        String{"S_NETTO", {netRule + 5, 0, 657, kLine}, amount, Align::Right, bold},
        String{"S_VAT", {netRule + 5, 156, 657, kLine}, amount, Align::Right, bold},
        String{"S_BRUTTO",
               {grossRule + 5, 0, end - grossRule - 15, kLine},
               amount,
               Align::Right,
               bold},
        Line{"RAZEMLN3", {netRule, 0, 0, 313}},
        Line{"RAZEMLN4", {grossRule, 0, 0, 313}},
    };
    // There is no continuation band and no payment-form band here. Code that touches POZYCJAACD,
    // PODSUMOWANIEB or BOXFORMY must therefore first check that the register is a sales one.
    layout.bands = {
        tytul("Rejestr zakupu VAT"),       opis(),
        Band{"NAGLOWEKA", 540, header},    Band{"POZYCJAA", 313, entry},
        Band{"PODSUMOWANIEA", 313, total}, stopka(),
    };
    return layout;
}

}  // namespace

// Both layouts are built on the first call and then shared by every run. Callers get a const
// reference; what depends on the variant, such as the rate columns, is added to the opened report
// and not to these objects.
const report::Layout& ukladRejestruSprzedazy(bool metodaKasowa) {
    static const Layout standard =
        ukladSprzedazy({6200, 1573, 4737, 5465, 5465, {260, 1563, 4719, 5447, 6200}, "@n-13_`2"});
    // The values follow the field order of KolumnySprzedazy: box, payer, net, gross, form, the
    // five rules, the picture. Only the first two rules, 260 and 1563, are the same in both
    // registers, and tylkoPodsumowanie relies on that 1563.
    static const Layout kasowa =
        ukladSprzedazy({6114, 1594, 4750, 5427, 5417, {260, 1563, 4740, 5417, 6094}, "@n-12_`2"});
    return metodaKasowa ? kasowa : standard;
}

const report::Layout& ukladRejestruZakupu(bool metodaKasowa) {
    static const Layout standard = ukladZakupu(false);
    static const Layout kasowa = ukladZakupu(true);
    return metodaKasowa ? kasowa : standard;
}

}  // namespace qv::registers
