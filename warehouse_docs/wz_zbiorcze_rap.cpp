// WZ_ZbiorczeRap, the collective goods-issue list: the positions of every document the
// user marked on the trade-document or warehouse-document list, like positions merged into one
// line with their summed quantity, valued by the variant's pricing, with the totals, the orders
// fulfilled, the quantity list and the weight list. The whole list prints on
// the company row, the only row of its view.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/output_state.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout/printout_lookups.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/document_printout.h"
#include "warehouse_docs/document_steps.h"
#include "warehouse_docs/position_values.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

using report::Font;
using temba::glo;

// Merges the issue positions of the marked documents into one printed list. The launch context
// picks a Selection of SQL conditions, the variant picks the pricing fragments, and
// zbiorczeLinesSql joins both into the statement of the main table. prepare must come first, since
// it sets selection_ and fragments_ and refuses runs that have nothing fit to print. printLines
// then walks the rows and gathers totals and weights in members, which the totals band and
// printWeights use afterwards. The orders and the quantity list run their own statements over the
// same selection.
constexpr std::string_view kTitle = "Specyfikacja rozchodu zbiorczego";
constexpr std::int32_t kSmallFrom = 9;  // characters of a quantity text printed small
// How far the cell is lowered, in layout units, when its text is printed small.
constexpr std::int32_t kSmallDrop = 15;
// Also the printing order of the weight totals. A unit that is not listed here gets no total.
constexpr std::string_view kWeightUnits[] = {"t", "kg", "dkg", "g"};

// The columns of a line (0-based).
enum Column {
    // Columns 0 to 14 follow the select list of zbiorczeLinesSql position by position. A column
    // added to or taken from the statement has to be matched here, as rows are read by number.
    kNazwa = 0,
    kJednostka,
    kKodVat,
    kCena1,
    kCena2,
    kIlosc,
    kPrzelicznik,
    kIndeks,
    kRodzajArtykulu,
    kRabat,
    kNazwa2,
    kOpis,
    kRodzajPozycji,
    kRabat2,
    kLokalizacja,
    kDostawaIlosc,
    kDostawaCena,
    kDostawaCenaBrutto,
    kDostawaPrzelicznik,
    kDostawaKodVat,
    kJedWagi,
    kWaga,
    kBruttoNetto,
};

// An entry of the weight list, keyed by identifier, name, unit and net price.
using WeightKey = std::tuple<std::string, std::string, std::string, Decimal>;

// What the launch context marks: the list's usage, the refusal and the statements' conditions.
struct Selection {
    // The mark's usage number: 4 for trade documents, 1 for warehouse documents.
    int usage = 0;
    std::string refusal;
    // Written for statements that call the positions p and join their documents as d.
    std::string positions;
    // The same choice for statements that call the positions A.
    std::string count;
    std::string description;
    // A complete statement, unlike the two conditions above; its first column is the document
    // number.
    std::string numbers;
};

// Returns no value for a context outside the two groups, which the caller has to test. user must
// already be SQL number text, because it is pasted in as it stands.
std::optional<Selection> selectionOfContext(std::string_view context, const std::string& user) {
    // Left open on purpose: each branch adds its usage number, the session and the closing
    // bracket.
    const std::string marked = "(select id from zaznaczone where uzycie=";
    constexpr std::string_view kTrade[] = {"QD_FV_S", "QD_Paragon_S", "QD_Rachunek_S", "QD_FV_W",
                                           "QD_ZEST_DH"};
    if (std::find(std::begin(kTrade), std::end(kTrade), context) != std::end(kTrade)) {
        // Marks are kept per user and usage, so trade marks do not select warehouse documents.
        const std::string ids = marked + "4 and id_sesji=" + user + ")";
        return Selection{
            4,
            "Proszę zaznaczyć przynajmniej jeden handlowy dokument rozchodowy!",
            "p.ID_DOK_HANDLOWEGO in " + ids + " and d.trybrejestracji<>3",
            "A.ID_DOK_HANDLOWEGO in " + ids,
            "Wydanie towaru na podstawie zaznaczonych dokumentów handlowych",
            "select numer from dokument_handlowy where id_dokumentu_handlowego in " + ids};
    }
    if (context == "QD_WZ" || context == "QD_ZEST_DM") {
        const std::string ids = marked + "1 and id_sesji=" + user + ")";
        return Selection{
            1,
            "Proszę zaznaczyć przynajmniej jeden magazynowy dokument rozchodowy!",
            "p.ID_DOK_MAGAZYNOWEGO in " + ids,
            "A.ID_DOK_MAGAZYNOWEGO in " + ids,
            "Wydanie towaru na podstawie zaznaczonych dokumentów magazynowych",
            "select numer from dokument_magazynowy where id_dok_magazynowego in " + ids};
    }
    return std::nullopt;
}

// One object serves one run: the overrides prepare the selection, adapt the layout and print, and
// the private members carry the results from step to step.
class WzZbiorczeRap final : public DocumentPrintout {
  public:
    WzZbiorczeRap(std::uint8_t preview, double documentId)
        : DocumentPrintout(preview, documentId, {}) {}

  protected:
    static constexpr framework::TextBand kHeader{100, 1, 1};
    static constexpr framework::TextBand kHeading{100, 1, std::nullopt};
    static constexpr framework::TextBand kBody{100, 0, std::nullopt};

    std::string procedureName() const override { return "WZ_ZbiorczeRap"; }
    const report::Layout& layout() const override { return wzZbiorczeLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + db::sqlNumber(glo().ID_FIRMY)};
    }
    // The positions of the marked documents.
    std::optional<long long> progressTotal() override {
        // Depends on selection_.count from prepare; before that the statement would end in a bare
        // "where".
        return db::amountValue(
                   vorrun::FUNCSQL("select count(*) from pozycja_dokumentu_magazynowego A "
                                   "where " +
                                   selection_.count),
                   db::kAsWritten)
            .toInt64();
    }
    framework::TextBand sectionBand(Section section) const override {
        return section == Section::Body ? kBody : kHeader;
    }

    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& r) override;
    void processRecord() override;

  private:
    // The same condition under which zbiorczeFragments adds the delivery columns. printLine may
    // read the kDostawa columns only when this holds, so the two must change together.
    bool perDelivery() const { return p_.Wycena == 1 && p_.Po_Pozycjach != 0; }
    void markedNumbers();
    void sameForAll();
    void hideMoneyColumns(report::Report& r);
    void identifierOnSecondLine(report::Report& r);
    void fastConversion(report::Report& r);

    void printLines();
    void printLine();
    void printContinuation(const std::string& text);
    void printOrders();
    void printQuantities();
    void printWeights();
    // Reads the row fetched last into VAX2, so the text belongs to the current turn of the loop in
    // printLines.
    std::string row(Column column) const { return db::VAX2().value(column); }

    WzZbiorczeVariant p_;
    Selection selection_;
    ZbiorczeFragments fragments_;
    // By name unless Sortowanie names one of the two index orders.
    std::string order_ = "a.nazwa";
    std::string numbers_;
    std::string opisWyceny_;
    std::string employee_;
    double contractor_ = 0;
    // In characters, not layout units: 21 beside the money columns, 50 without them.
    std::int32_t nameWidth_ = 21;
    // Date and time are taken once in prepare, so the whole print carries one moment.
    std::int32_t dzien_ = 0;
    std::int32_t godzina_ = 0;
    // Normal height of the quantity cell, taken from the unit's cell beside it, to which printLine
    // returns after a small quantity.
    std::int32_t unitY_ = 0;
    bool smallQuantity_ = false;  // the quantity cell is in its small placement

    std::int32_t lp_ = 0;
    Decimal totalQuantity_;
    Decimal totalNet_;
    Decimal totalGross_;
    // The map's ordering sorts the weight list by identifier, then name, unit and price. An
    // article issued at two net prices therefore has two entries.
    std::map<WeightKey, Decimal> weights_;
    std::map<std::string, Decimal> weightTotals_;
};

void WzZbiorczeRap::readVariantParameters() {
    readVariant(WZZbiorczeFields, p_);
}

}  // namespace

// Whatever the pricing, priceColumns holds exactly two columns and ends in a comma, so the columns
// after them keep their numbers. extraGrouping starts with a comma instead, because it is added
// behind a finished list.
ZbiorczeFragments zbiorczeFragments(std::uint8_t wycena, bool poPozycjach, double idCeny) {
    ZbiorczeFragments f;
    switch (wycena) {
        case 0:
            f.priceColumns = "p.cena_netto, p.cena_brutto,";
            f.priceGrouping = "p.cena_netto, p.cena_brutto,";
            f.valuation = "Ceny rzeczywiste sprzedaży";
            break;
        case 1:
            f.valuation = "Ceny rzeczywiste zakupu";
            f.joins = " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)";
            if (!poPozycjach) {
                // These are summed values and not prices; printLine divides them by the quantity
                // to get a price. Being sums, they need no entry in the grouping.
                f.priceColumns = " sum(pv.wartosc_zakupu), sum(pv.wartosc_zakupu_brutto),";
                break;
            }
            // Two zeros hold the places of the price columns, as the real prices come with the
            // delivery columns.
            f.priceColumns = " 0, 0,";
            // Outer joins keep a position that is linked to no receipt; its delivery quantity then
            // comes back empty, which printLine tests for.
            f.joins +=
                " left OUTER JOIN tabela_powiazan_pozycji tt  on (tt.ID_POZ_DOK_ROZCH = "
                "p.ID_POZ_DOK_MAG)  left outer join pozycja_dokumentu_magazynowego s on "
                "(tt.ID_POZ_DOK_PRZYCH = s.ID_POZ_DOK_MAG) ";
            // The receipt price after both discounts, rounded to 2 places after each. With price
            // 10.00 and discounts of -10 and -5 it is 10.00 * 0.90 = 9.00, then 9.00 * 0.95 =
            // 8.55. Receipts that agree in price, factor and VAT code fall into one line.
            f.extraGrouping =
                ",round(round(s.CENA_NETTO*(s.rabat/100+1),2)*(s.rabat2/100+1),2),round(round(s."
                "CENA_BRUTTO*(s.rabat/100+1),2)*(s.rabat2/100+1),2),s.przelicznik,s.kod_vat";
            // Repeats the grouping text as the selected columns, so that each one outside the sum
            // is also grouped, as SQL demands.
            f.extraColumns = ",sum(tt.ilosc)" + f.extraGrouping;
            break;
        case 2:
            f.priceColumns = " ca.cena_netto, ca.cena_brutto,";
            // The price list number belongs in the join and not in the where clause: there it
            // would drop articles that have no price in this list.
            f.joins =
                " LEFT OUTER JOIN CENA_ARTYKULU ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and "
                "ca.ID_CENY=" +
                db::sqlNumber(idCeny) + ")";
            f.priceGrouping = " ca.cena_netto, ca.cena_brutto,";
            f.valuation = "Ceny sprzedaży z kartoteki";
            break;
        default:
            // Catches 3 and any other value.
            f.priceColumns = "0,0,";
            f.valuation = "Wydruk bez cen";
            break;
    }
    return f;
}

// Builds the statement whose rows become the table's lines. Positions merge when they agree in all
// grouped columns, so a difference in description, factor or discount still gives separate lines.
std::string zbiorczeLinesSql(const ZbiorczeFragments& f, bool noPrices, std::uint8_t drukujIndeks,
                             std::string_view order, std::string_view positionCondition) {
    // Used both as a selected column and as a grouping column, hence the trailing comma. 0 is the
    // catalogue number, 1 the trade number and any other value the bar code.
    const std::string identifier = drukujIndeks == 0   ? "a.indeks_katalogowy, "
                                   : drukujIndeks == 1 ? "a.INDEKS_HANDLOWY, "
                                                       : "a.KOD_KRESKOWY, ";
    // A string copy, because a string_view cannot simply be added to a std::string with +.
    const std::string by(order);
    // Without prices the discounts become the constant 0 and leave the grouping, so positions that
    // differ only in discount merge. The sort column is grouped as well, because the server orders
    // a grouped result only by grouped columns or aggregates, and it may differ from the printed
    // identifier.
    return "select a.nazwa, p.jednostka, p.kod_vat, " + f.priceColumns + "sum(p.ilosc), " +
           "p.przelicznik, " + identifier + "p.rodzaj_artykulu, " + (noPrices ? "0," : "p.rabat,") +
           "a.nazwa2," + "p.opis," + "p.rodzaj_pozycji," + (noPrices ? "0," : "p.rabat2,") +
           "a.lokalizacja" + f.extraColumns + ",a.jed_wagi,a.waga," + "d.brutto_netto" +
           " from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = "
           "a.id_artykulu) " +
           "      INNER JOIN dokument_magazynowy d ON (p.id_dok_magazynowego = "
           "d.id_dok_magazynowego)      " +
           f.joins + " where " + std::string(positionCondition) +
           " group by a.nazwa,p.jednostka,p.kod_vat," + f.priceGrouping + "p.przelicznik," +
           identifier + "p.rodzaj_artykulu," + (noPrices ? "" : "p.rabat,") +
           "a.nazwa2,p.opis,p.rodzaj_pozycji," + (noPrices ? "" : "p.rabat2,") + "a.lokalizacja" +
           f.extraGrouping + ",a.jed_wagi,a.waga" + "," + by + ",d.brutto_netto" + " order by " +
           by;
}

namespace {

// Joins the numbers with a comma after each, the last included: FV1 and FV2 give "FV1,FV2,". The
// text is cut again on each turn, so numbers beyond the limit are left off the print.
void WzZbiorczeRap::markedNumbers() {
    numbers_.clear();
    if (vorrun::ESQL2(selection_.numbers)) {
        while (vorrun::nextRow(db::VAX2())) {
            numbers_ =
                temba::cutCString(clipped(numbers_) + clipped(db::VAX2().value(0)) + ",", 999);
        }
    }
    // Closed also when the statement was refused, so that the next ESQL2 starts afresh.
    vorrun::CLOSESQL2();
}

// The employee and the contractor of the marked documents, when they all have the same one.
void WzZbiorczeRap::sameForAll() {
    // Built on the positions condition, so it sees the documents that the table itself draws on.
    const std::string documents =
        "(select distinct p.id_dok_magazynowego from "
        "pozycja_dokumentu_magazynowego p inner join dokument_magazynowy "
        "d on (p.id_dok_magazynowego=d.id_dok_magazynowego) where " +
        selection_.positions + ")";
    // Gives the column's value when the documents agree, otherwise an empty text. A missing value
    // counts as 0: employees 5 and null make two different values and so no common one, while all
    // null counts as one.
    const auto single = [&](const std::string& column) -> std::string {
        if (vorrun::FUNCSQL("select count(distinct isnull(" + column +
                            ",0)) from dokument_magazynowy where id_dok_magazynowego in " +
                            documents) != "1") {
            return {};
        }
        return vorrun::FUNCSQL("select max(" + column +
                               ") from dokument_magazynowy where id_dok_magazynowego in " +
                               documents);
    };
    contractor_ = db::amountValue(single("id_kontrahenta"), db::kAsWritten).toDouble();
    const std::string employee = single("id_pracownika");
    employee_.clear();
    // Both the option and a common employee are needed; otherwise the name stays empty above the
    // signature line.
    if (p_.DrukujPracownika == 1 && !employee.empty()) {
        employee_ = temba::cutCString(
            clipped(vorrun::FUNCSQL(
                "select imie_1+' '+nazwisko from pracownik where "
                "id_pracownika=" +
                db::sqlNumber(db::amountValue(employee, db::kAsWritten).toDouble()))),
            51);
    }
}

// Works from cheap refusals to lasting effects: context, marks, unsuitable documents, and only
// then documentPrinted. A step that moves up must not need what is set further down.
void WzZbiorczeRap::prepare() {
    dzien_ = today();
    godzina_ = clockNow();
    // The stored option is the text shown to the user, so these comparisons depend on its exact
    // wording. Any other text leaves the order by name.
    if (!blank(p_.Sortowanie)) {
        const std::string sort = clipped(p_.Sortowanie);
        if (sort == "wg indeksu katalogowego") {
            order_ = "a.indeks_katalogowy";
        } else if (sort == "wg indeksu handlowego") {
            order_ = "a.indeks_handlowy";
        }
    }
    const std::string user = db::sqlNumber(glo().ID_UZYTKOWNIKA);
    const std::optional<Selection> selection =
        selectionOfContext(clipped(temba::parametryRaportu().KONTEKST), user);
    if (!selection) {
        // The steps below count on endRun not returning, since *selection needs a value.
        endRun(temba::RequestCancelled);  // no list, no marks: nothing to print
    }
    selection_ = *selection;
    // Gives "1" as soon as this user has at least one mark of the usage; anything else means
    // nothing was marked.
    if (vorrun::FUNCSQL("select 1 from zaznaczone where uzycie=" +
                        std::to_string(selection_.usage) + " and id_sesji=" + user) != "1") {
        vorrun::MSG_OSTRZEZENIE(selection_.refusal);
        endRun(temba::RequestCancelled);
    }
    markedNumbers();
    // Comes before the pricing note, which quotes fragments_.valuation.
    fragments_ = zbiorczeFragments(p_.Wycena, p_.Po_Pozycjach != 0, p_.IdCeny);
    opisWyceny_ = p_.DrukujOpisWyceny == 1
                      ? temba::cutCString("Wydrukowano w cenach: " + fragments_.valuation, 100)
                      : std::string();
    // A single unsuitable position refuses the whole list: a receipt position ('P') of an article
    // type other than 'O', a correcting position, or any position of a correction document.
    // Positions 'P' of type 'O' pass and are later subtracted by printLine.
    if (db::amountValue(
            vorrun::FUNCSQL(
                "select count(*) from pozycja_dokumentu_magazynowego A,dokument_magazynowy "
                "d where a.id_dok_magazynowego=d.id_dok_magazynowego and " +
                selection_.count +
                " and (A.RODZAJ_POZYCJI='P' and A.RODZAJ_ARTYKULU<>'O' or A.POZ_KOREKTY "
                "is not null or d.dok_korekty=1)"),
            db::kAsWritten)
            .sign() > 0) {
        vorrun::MSG_OSTRZEZENIE(
            "Nie można wydrukować Specyfikacji rozchodu zbiorczego dla dokumentów "
            "przychodowych lub korekt!");
        endRun(temba::RequestCancelled);
    }
    // Has to precede documentPrinted, which takes contractor_.
    sameForAll();
    documentPrinted(contractor_, std::string(kTitle));
    temba::fetchFirma(glo().ID_FIRMY);
}

// No prices: the money columns go, the middle columns move right into their place.
void WzZbiorczeRap::hideMoneyColumns(report::Report& r) {
    // Must run before the shifting loop below, which skips hidden controls; otherwise money
    // controls within the range would be moved too.
    for (std::string_view use :
         {"STRING_CENANETTO", "STRING_ZL1", "STRING_WARNETTO", "STRING_ZL2", "STRING_CENABRUTTO",
          "STRING_ZL3", "STRING_WARBRUTTO", "STRING_ZL4", "CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO",
          "WAR_BRUTTO", "NETTO", "BRUTTO", "STRING_X1", "STRING_X2"}) {
        r.control(use).hide();
    }
    // Rules 8 to 10 separate the money columns. Rule 7 stays, because it moves right with the
    // middle columns.
    for (char band : {'H', 'P', 'D', 'L'}) {
        for (int line = 8; line <= 10; ++line) {
            r.control("LINE_" + std::string(1, band) + std::to_string(line)).hide();
        }
    }
    // The range from rule 3 to rule 7, both ends included, covers the unit, both quantity columns
    // and VAT.
    const std::int32_t from = kZbBorders[3];
    const std::int32_t to = kZbBorders[7];
    for (std::string_view band :
         {"NAGLOWEKSTRONY", "POZYCJE", "POZYCJA2", "POZYCJA3", "PODSUMOWANIE"}) {
        for (report::ControlRef control : r.band(band).controls()) {
            // True for every control that is not a line, and for lines of zero width. Horizontal
            // lines and boxes keep their place.
            const bool vertical =
                control.kind() != report::ControlKind::Line || control.width() == 0;
            if (control.kind() != report::ControlKind::Box && vertical && !control.hidden() &&
                control.x() >= from && control.x() <= to) {
                control.setX(control.x() + kZbMoneyWidth);
            }
        }
    }
    // The name column begins left of the shifted range, so it grows by the freed width instead of
    // moving.
    for (std::string_view use : {"TOWAR", "LINIAOPISU", "NAGLOWEKNAZWY"}) {
        report::ControlRef control = r.control(use);
        control.setWidth(control.width() + kZbMoneyWidth);
    }
}

void WzZbiorczeRap::identifierOnSecondLine(report::Report& r) {
    // Rule 1 goes from the heading, position and continuation bands but not from the location
    // band, where column 1 still holds a caption.
    for (std::string_view use :
         {"INDEKS", "LINE_H1", "LINE_P1", "LINE_D1", "PUSTY_H1", "PUSTY_H2"}) {
        r.control(use).hide();
    }
    identifierUnderName(r, 2600);
}

// The order matters: money columns are hidden and shifted before the identifier is moved, and
// headings get their text before text mode puts spaces in front.
void WzZbiorczeRap::customizeReport(report::Report& r) {
    if (p_.DrukujGodzine == 1) {
        r.control("STRING_GODZINA").unhide();
        r.control("GODZINA").unhide();
    }
    r.set("TEKSTSTOPKI", framework::printout::programFooterText());
    if (footerHidden(r)) {
        r.band("STOPKA").hide();
    }
    nameWidth_ = 21;
    if (p_.Wycena == 3) {
        // Matches the 50 characters of the TOWAR field, which hideMoneyColumns widens.
        nameWidth_ = 50;
        hideMoneyColumns(r);
    }
    // Without the right to purchase prices in the current warehouse the figures are hidden but
    // their columns and headings stay, unlike in a print without prices.
    if (p_.Wycena == 1 && vorrun::POBIERZUPRAWNIENIE(
                              "ArtykCenOZ", static_cast<std::int32_t>(glo().ID_MAGAZYNU)) != 1) {
        for (std::string_view use :
             {"CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO"}) {
            r.control(use).hide();
        }
    }
    shadeBoxes(r, {"BOXKOLUMNY", "BOXSUMA", "BOXSPECILOSC", "BOXSPECILOSCSUMA"});
    // The test also keeps the index inside the three headings; DrukujIndeks is unsigned, so there
    // is no lower bound to check.
    if (p_.DrukujIndeks <= 2) {
        static constexpr std::string_view kHeadings[] = {"Nr katalogowy", "Nr handlowy",
                                                         "Kod kreskowy"};
        const std::string heading(kHeadings[p_.DrukujIndeks]);
        r.control("NAGLOWEKINDEKSU").setText(heading);
        r.control("NAGLOWEKINDEKSU:2").setText(heading);
    }
    if (p_.DrukujIndeks == 2) {
        Font font = r.control("INDEKS").font();
        font.points = 7;
        r.control("INDEKS").setFont(font);
    }
    if (p_.Identw2Linii == 1) {
        identifierOnSecondLine(r);
    }
    if (textMode()) {
        report::ControlRef name = r.control("NAGLOWEKNAZWY");
        if (p_.Wycena != 3) {
            const std::string text = "Nazwa artykułu";
            // Counted by hand: in UTF-8 the "ł" takes two bytes, so size() would give 15.
            const std::size_t length = 14;  // characters of the heading
            // Pads the heading to the name width, 21 - 14 = 7 spaces. The comparison guards the
            // subtraction, which is unsigned and would wrap round to a huge count.
            name.setText(std::string(nameWidth_ > 14 ? nameWidth_ - length : 0, ' ') + text);
        } else if (p_.Identw2Linii == 1) {
            name.setText(std::string(29, ' ') + "Nazwa artykułu/usługi");
        } else {
            report::ControlRef identifier = r.control("NAGLOWEKINDEKSU");
            // Adds to the text the control already has, so it depends on the heading chosen above.
            identifier.setText(std::string(9, ' ') + identifier.text());
            name.setText(std::string(25, ' ') + "Nazwa artykułu/usługi");
        }
    }
    unitY_ = r.control("JEDNOSTKA").y();
    r.set("DZIEN", static_cast<std::int64_t>(dzien_));
    r.set("GODZINA", static_cast<std::int64_t>(godzina_));
}

// Fast mode: flavour B of the conversion, the title frame kept out; the footer text in MS
// Serif 8.
void WzZbiorczeRap::fastConversion(report::Report& r) {
    if (!fastMode()) {
        return;
    }
    convertOnce(r, {FastFlavour::B, "BOXTYTUL", "BOXKOLUMNY", "LINE_STOPKA"});
    report::ControlRef footer = r.control("TEKSTSTOPKI");
    Font font = footer.font();
    font.face = "MS Serif";
    font.points = 8;
    footer.setFont(font);
}

// The sequence of calls is the sequence on paper. Values are set before the band that shows them,
// and printWeights has to follow printLines, which collects the weights.
void WzZbiorczeRap::processRecord() {
    report::Report& r = report();
    // Before the first band, so that the whole list prints from the converted layout.
    fastConversion(r);
    std::string header;
    // header is filled through the reference parameter.
    framework::PODAJNAGLOWEKMAGAZYNU(glo().ID_MAGAZYNU, header);
    r.set("NAGLOWEKFIRMOWY", header);
    r.set("NAGLOWEKDOKUMENTU", std::string(kTitle));
    r.set("OPISZAZNACZENIA", selection_.description);
    r.set("NUMERY_DOK_ZAZ", numbers_);
    printBand("NAGLOWEKFIRMY", kHeader);
    printBand("NAGLOWEK", kHeader);
    printBand("NAGLOWEKSTRONY", kHeading);
    printLines();
    printOrders();
    if (p_.DrukujSpecIlosci == 1) {
        printQuantities();
    }
    printWeights();
    r.set("OPISWYCENY", opisWyceny_);
    printBand("PODPISY", {100, 3, 1});
}

void WzZbiorczeRap::printLines() {
    lp_ = 0;
    // Totals start at zero in the precision of what is added: 4 places for quantities, 2 for
    // money.
    totalQuantity_ = Decimal(0).rounded(4);
    totalNet_ = Decimal(0).rounded(2);
    totalGross_ = Decimal(0).rounded(2);
    weights_.clear();
    weightTotals_.clear();
    if (!vorrun::ESQL2(zbiorczeLinesSql(fragments_, p_.Wycena == 3, p_.DrukujIndeks, order_,
                                        selection_.positions))) {
        stopOnFailure(vorrun::FILEERRORMSG());
    } else {
        while (vorrun::nextRow(db::VAX2())) {
            printLine();
        }
        // The loop ends in the same way after the last row and after a failed read; the error code
        // tells them apart, so a broken list is not closed with totals as if complete.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            // The message is fetched before the statement is closed, so closing cannot replace it.
            const std::string error = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL2();
            stopOnFailure(error);
        }
    }
    vorrun::CLOSESQL2();
    report::Report& r = report();
    r.set("CSUMA_ILOSCI", quantityText(totalQuantity_));
    r.set("DANEPRACOWNIKA", employee_);
    r.set("NETTO", totalNet_);
    r.set("BRUTTO", totalGross_);
    printBand("PODSUMOWANIE", kBody);
}

// Turns the current row into printed lines. Quantity goes through a fixed sequence: the delivery's
// share, then the sign, then the weight, then conversion to the document's unit, then values and
// totals. Moving a step changes the figures of those after it.
void WzZbiorczeRap::printLine() {
    report::Report& r = report();
    Decimal net = db::amountValue(row(kCena1), db::kAsWritten).rounded(2);
    Decimal gross = db::amountValue(row(kCena2), db::kAsWritten).rounded(2);
    const Decimal factor = db::amountValue(row(kPrzelicznik), db::kAsWritten).rounded(4);
    Decimal quantity = db::amountValue(row(kIlosc), db::kAsWritten).rounded(4);
    Decimal rabat = db::amountValue(row(kRabat), db::kAsWritten).rounded(2);
    Decimal rabat2 = db::amountValue(row(kRabat2), db::kAsWritten).rounded(2);
    std::string vat = clipped(row(kKodVat));
    if (perDelivery()) {
        if (blank(row(kDostawaIlosc))) {
            // Issued from no delivery: its own quantity, no purchase price.
            net = Decimal(0).rounded(2);
            gross = Decimal(0).rounded(2);
        } else {
            // A position served from several deliveries gives a line for each group, so the linked
            // quantity replaces that of the whole position.
            quantity = db::amountValue(row(kDostawaIlosc), db::kAsWritten).rounded(4);
            const Decimal receiptFactor = db::amountValue(row(kDostawaPrzelicznik), db::kAsWritten);
            // Brings a receipt price to the issue's unit: price divided by the receipt's factor,
            // times the issue's factor. A box of 12 at 120.00, issued by the piece with factor 1,
            // gives 10.00. The division keeps 20 places so that rounding happens once: 100.00 / 3
            // * 3 stays 100.00 and not 99.99. A zero factor gives price 0.
            const auto perUnit = [&](Column price) {
                return receiptFactor.isZero()
                           ? Decimal(0).rounded(2)
                           : (Decimal::divide(db::amountValue(row(price), db::kAsWritten),
                                              receiptFactor, 20) *
                              factor)
                                 .rounded(2);
            };
            net = perUnit(kDostawaCena);
            gross = perUnit(kDostawaCenaBrutto);
            vat = clipped(row(kDostawaKodVat));
        }
    }
    // Receipt positions that passed the check in prepare count against the issue, in the weights
    // and in the quantity total too.
    if (clipped(row(kRodzajPozycji)) == "P") {
        quantity = -quantity;
    }
    ++lp_;
    // Discounts apply to the actual sale prices alone; with the other pricings the factor k below
    // becomes 1.
    if (p_.Wycena != 0) {
        rabat = Decimal(0);
        rabat2 = Decimal(0);
    }
    const std::string identifier = clipped(row(kIndeks));
    const std::string name = clipped(row(kNazwa));
    const std::string weightUnit = clipped(row(kJedWagi));
    // Uses the quantity before the division by factor further down; below that, 24 with factor 12
    // would count as 2.
    const Decimal weight = (db::amountValue(row(kWaga), db::kAsWritten) * quantity).rounded(3);
    // A new key starts from zero and an existing one is added to. Texts are cut before they form
    // the key, so names alike up to the cut share an entry.
    weights_[{temba::cutCString(identifier, 20), temba::cutCString(name, 40),
              temba::cutCString(weightUnit, 5), net}] += weight;
    if (std::find(std::begin(kWeightUnits), std::end(kWeightUnits), weightUnit) !=
        std::end(kWeightUnits)) {
        weightTotals_[weightUnit] += weight;
    }
    // Converts to the document's unit: 24 with factor 12 becomes 2. With a zero factor the
    // quantity stays as it is.
    if (!factor.isZero()) {
        quantity = Decimal::divide(quantity, factor, 4);
    }
    totalQuantity_ += quantity;
    const std::string quantityString = quantityText(quantity);
    Decimal netValue;
    Decimal grossValue;
    if (perDelivery()) {
        netValue = (net * quantity).rounded(2);
        grossValue = (gross * quantity).rounded(2);
    } else if (p_.Wycena == 1) {
        // Here the row brings whole values, and the price is derived for show: 100.00 over 3
        // prints as 33.33 while the value stays 100.00. Multiplying back would give 99.99. A zero
        // quantity gives price 0.
        netValue = db::amountValue(row(kCena1), db::kAsWritten).rounded(2);
        grossValue = db::amountValue(row(kCena2), db::kAsWritten).rounded(2);
        net = quantity.isZero() ? Decimal(0).rounded(2) : Decimal::divide(netValue, quantity, 2);
        gross =
            quantity.isZero() ? Decimal(0).rounded(2) : Decimal::divide(grossValue, quantity, 2);
    } else {
        // A combined discount of -10 gives k = 0.90; discounts lower the price by being negative.
        const Decimal k = Decimal(1) + combinedDiscount(rabat, rabat2) / Decimal(100);
        // One side is computed and the other follows from it through VAT. On the net side a price
        // of 10.00 with k 0.90 and quantity 3 gives 9.00, then 27.00 net. The discounted price is
        // rounded before it is multiplied.
        if (clipped(row(kBruttoNetto)) == "Netto") {
            netValue = ((net * k).rounded(2) * quantity).rounded(2);
            grossValue = obliczVat().brutto(netValue, vat);
        } else {
            grossValue = ((gross * k).rounded(2) * quantity).rounded(2);
            netValue = obliczVat().netto(grossValue, vat);
        }
    }
    totalNet_ += netValue;
    totalGross_ += grossValue;
    const bool small = static_cast<std::int32_t>(quantityString.size()) >= kSmallFrom;
    // Acts only on a change of size, so smallQuantity_ must keep matching the cell's real state.
    // Text mode has no use for the smaller type.
    if (!textMode() && small != smallQuantity_) {
        smallQuantity_ = small;
        report::ControlRef cell = r.control("ILOSC2");
        Font font = cell.font();
        font.points = small ? 6 : 8;
        cell.setFont(font);
        cell.setY(unitY_ + (small ? kSmallDrop : 0));
    }
    // Asks for the first line of the name; read again after the call, a value other than 0 means
    // that more of the name remains.
    std::int32_t line = 1;
    const std::string first = vorrun::PODZIELLINIE(name, line, nameWidth_);
    r.set("LP", static_cast<std::int64_t>(lp_));
    r.set("INDEKS", identifier);
    r.set("TOWAR", temba::cutString(first, 50));
    r.set("JEDNOSTKA", clipped(row(kJednostka)));
    r.set("ILOSC2", temba::cutString(quantityString, 20));
    r.set("KOD_VAT", vat);
    r.set("CENA_NETTO", net);
    r.set("CENA_BRUTTO", gross);
    r.set("WAR_NETTO", netValue);
    r.set("WAR_BRUTTO", grossValue);
    printBand("POZYCJE", kBody);
    if (line != 0) {
        // false because the first line is already printed; printContinuation passes true, as its
        // text has not been started.
        printWrapped(name, nameWidth_, false);
    }
    printContinuation(clipped(row(kNazwa2)));
    if (p_.Identw2Linii == 1 && !identifier.empty()) {
        // Qualified because this class's own printLine(), without arguments, hides the inherited
        // one.
        DocumentPrintout::printLine("POZYCJA2", identifier, kBody);
    }
    printContinuation(clipped(oneLine(row(kOpis))));
    const std::string location = clipped(row(kLokalizacja));
    if (p_.Lokalizacja == 1 && !location.empty()) {
        r.set("LINIALOKALIZACJI", (textMode() && p_.Identw2Linii == 1 ? "Lok:" : "") + location);
        printBand("POZYCJA3", kBody);
    }
}

// The guard keeps an empty second name or description from printing a blank table row.
void WzZbiorczeRap::printContinuation(const std::string& text) {
    if (!text.empty()) {
        printWrapped(text, nameWidth_, true);
    }
}

// The rows of a section's statement, all read before any prints: a statement the server
// refuses (also while its rows are read) is shown and leaves its whole section out.
std::optional<std::vector<std::pair<std::string, std::string>>> sectionRows(
    const std::string& sql) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (vorrun::ESQL2(sql)) {
        while (vorrun::nextRow(db::VAX2())) {
            rows.emplace_back(db::VAX2().value(0), db::VAX2().value(1));
        }
    }
    // Asked after the reading loop, so it covers a refused statement as well as a read that broke
    // off.
    const bool failed = vorrun::ERRORCODE() == vorrun::kFileSystemError;
    const std::string error = failed ? vorrun::FILEERRORMSG() : std::string();
    vorrun::CLOSESQL2();
    if (failed) {
        vorrun::MSG_OSTRZEZENIE(error);
        // No value stands for a failure already shown to the user, an empty vector for a statement
        // that found nothing; the callers print no section in either case.
        return std::nullopt;
    }
    return rows;
}

void WzZbiorczeRap::printOrders() {
    if (p_.DrukujSpecZamKli == 0) {
        return;
    }
    // 1 prints the client's numbers, 2 the firm's own, and other values both. The same text serves
    // as the order, since a distinct select may be sorted only by selected columns.
    const std::string columns = p_.DrukujSpecZamKli == 1   ? "z.nr_zamowienia_klienta"
                                : p_.DrukujSpecZamKli == 2 ? "z.numer"
                                                           : "z.numer,z.nr_zamowienia_klienta";
    const auto rows = sectionRows(
        "select distinct " + columns + " " +
        "from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego p inner "
        "join dokument_magazynowy d on (p.id_dok_magazynowego=d.id_dok_magazynowego) " +
        "where tpz.id_pozycji_zamowienia=p.id_poz_zam and " +
        "        z.id_zamowienia=tpz.id_zamowienia and   " + selection_.positions + " order by " +
        columns);
    if (!rows) {
        return;
    }
    bool headed = false;
    for (const auto& [first, second] : *rows) {
        // The first column decides: when both numbers are asked for, an order without its own
        // number is passed over.
        if (blank(first)) {
            continue;
        }
        // The heading waits for the first usable row, so a section without orders leaves no trace
        // on the page.
        if (!headed) {
            headed = true;
            for (int i = 0; i < 3; ++i) {
                DocumentPrintout::printLine("ZAMOWIENIA", "", kHeader);
            }
            // Switched on for the heading alone and off again at once, or the numbers below would
            // share its type.
            setHeadingType(true);
            DocumentPrintout::printLine("ZAMOWIENIA",
                                        "Numery zamówień rozliczanych dokumentem: ", kHeader);
            setHeadingType(false);
        }
        DocumentPrintout::printLine(
            "ZAMOWIENIA", std::string(10, ' ') + clipped(first) + "   " + clipped(second), kHeader);
    }
}

// Runs its own statement instead of using the printed lines: quantities are converted by factor,
// rounded to 4 places and summed per unit, whatever the merging in the table.
void WzZbiorczeRap::printQuantities() {
    const auto rows = sectionRows(
        "select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from "
        "pozycja_dokumentu_magazynowego p inner join dokument_magazynowy d on "
        "(p.id_dok_magazynowego=d.id_dok_magazynowego)where " +
        selection_.positions + " group by p.jednostka ");
    if (!rows) {
        return;
    }
    Decimal total;
    bool headed = false;
    for (const auto& [unit, sum] : *rows) {
        // Positions without a unit are left out of the list and also out of its total.
        if (blank(unit)) {
            continue;
        }
        if (!headed) {
            headed = true;
            DocumentPrintout::printLine("ZAMOWIENIA", "", kHeader);
            printBand("SPECILOSCNAGLOWEK", kHeading);
        }
        report().set("JEDN", temba::cutString(clipped(unit), 12));
        report().set("SPEC_ILOSC", quantityText(db::amountValue(sum, db::kAsWritten)));
        printBand("SPECILOSCPOZYCJE", kBody);
        total += db::amountValue(sum, db::kAsWritten);
    }
    // No heading means no rows were printed, and then no total is due.
    if (headed) {
        report().set("SPEC_SUMA_ILOSCI", temba::cutString(quantityText(total), 20));
        printBand("SPECILOSCPODSUMOWANIE", kBody);
    }
}

// 0 prints nothing, 1 the list and the totals, any other value the totals alone.
void WzZbiorczeRap::printWeights() {
    if (p_.DrukujWage == 0) {
        return;
    }
    report::Report& r = report();
    if (p_.DrukujWage == 1) {
        printBand("SPECWAGANAGLOWEK", kHeading);
        std::int64_t n = 0;
        for (const auto& [key, weight] : weights_) {
            r.set("WQ:LP_W", ++n);
            r.set("WQ:NUMER_W", std::get<0>(key));
            r.set("WQ:NAZWA_W", std::get<1>(key));
            r.set("WQ:JED_W", std::get<2>(key));
            r.set("WQ:WAGA", weight);
            printBand("SPECWAGAPOZYCJE", kBody);
        }
    }
    // Units are not converted into one another: 12.5 kg and 300 g are named side by side. Units
    // with a zero or negative total are left unnamed.
    std::string text = "Waga razem: ";
    bool first = true;
    for (std::string_view unit : kWeightUnits) {
        if (!first) {
            text += " ";
        }
        first = false;
        // find and not [], which would add an empty entry for each missing unit.
        const auto total = weightTotals_.find(std::string(unit));
        if (total != weightTotals_.end() && total->second.sign() > 0) {
            text += total->second.toPlainString() + " " + std::string(unit);
        }
    }
    r.set("OPISWAGI", temba::cutCString(text, 100));
    printBand("SPECWAGAPODSUMOWANIE", p_.DrukujWage == 1 ? kBody : framework::TextBand{100, 0, 0});
}

}  // namespace

// The temporary lives until run() has finished, so the whole print happens within this statement.
void WZ_ZbiorczeRap(std::uint8_t preview, double documentId) {
    WzZbiorczeRap(preview, documentId).run();
}

}  // namespace qv::warehouse_docs
