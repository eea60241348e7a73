// RO_Rap, the packaging settlement: each warehouse document of the call (one, or every one of
// a trade document) prints its header with the document it belongs to and its payment, its
// positions with the packaging received and issued, its signed totals and the sections the
// variant asks for; the pages of all of them go to one preview, print job or e-mail,
// addressed to the contractor of the last one.

#include <algorithm>
#include <cmath>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/contractor_buffers.h"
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
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/ro_positions.h"
#include "warehouse_docs/ro_rap.h"

namespace qv::warehouse_docs {
namespace {

using report::Font;
using temba::glo;

// The document number follows directly, hence the trailing space. The whole is cut to 50, the
// length of the title's picture.
constexpr std::string_view kTitle = "ROZLICZENIE OPAKOWAŃ nr ";
// How far the columns right of the name move, and by how much the name widens, when the money
// columns go. Both use one value so that the name ends at the moved border.
constexpr std::int32_t kNameGrowth = 2600;
// The table frame then becomes 7772 - 200 = 7572 wide.
constexpr std::int32_t kFrameCut = 200;
// Taken from the y of the two lowest header rows and from the height of the header, so the room
// from the top of the remarks to the end of the band stays the same: 1950 - 1750 = 200 before and
// 1324 - 1124 = 200 after.
constexpr std::int32_t kTransferMove = 626;

using position_column::Column;
using enum position_column::Column;

// The steps of the packaging settlement that the common document printout calls. The variant, the
// query settings, the name width and the target warehouse hold for the whole run, while the title,
// the running number and the totals belong to one document and are set afresh in processRecord and
// fillHeader. readVariantParameters has to come before prepare, and prepare before the first
// record, since each uses what the one before has stored.
class RoRap final : public DocumentPrintout {
  public:
    RoRap(std::uint8_t preview, double documentId)
        : DocumentPrintout(preview, documentId, kSalesTradeContexts) {}

  protected:
    std::string procedureName() const override { return "RO_Rap"; }
    const report::Layout& layout() const override { return roLayout(); }

    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& r) override;
    void processRecord() override;
    framework::TextBand sectionBand(Section section) const override;

  private:
    static constexpr framework::TextBand kFirst{100, 1, std::nullopt};
    static constexpr framework::TextBand kFirstBoth{100, 1, 1};
    static constexpr framework::TextBand kRow{100, 0, 1};
    static constexpr framework::TextBand kPlain{100, 0, std::nullopt};

    bool withoutPrices() const { return p_.Wycena == 3; }
    // Decides whether the delivery columns of a row are read and which serial-number call is made.
    // valuePackagingPosition and changeUnit test the same pair of settings, so the three
    // conditions must stay in step.
    bool perDelivery() const { return p_.Wycena == 1 && p_.Po_Pozycjach != 0; }

    void hide(report::Report& r, std::initializer_list<std::string_view> uses);
    void hideMoneyColumns(report::Report& r);
    void prepareTransfer(report::Report& r, double target);
    void identifierOnSecondLine(report::Report& r);
    void prepareDocumentLayout(report::Report& r);

    void fillHeader();
    void printPositions();
    void printPosition();
    std::optional<OtherUnit> otherUnit() const;
    void printContinuation(const std::string& name, std::int32_t line,
                           const std::string& identifier);
    void printSerials(const Decimal& quantity);
    void printClosing();

    // Positions are read through the second result channel, VAX2. The lookups made while a
    // position prints use VAX, so they don't disturb the open positions statement. Columns of the
    // document itself come from field().
    std::string row(Column column) const { return db::VAX2().value(column); }

    RoVariant p_;
    PositionsQuery query_;
    std::string opisWyceny_;
    std::int32_t godzina_ = 0;
    // Characters of the name per printed line: 24 normally, 40 when the identifier goes to its own
    // line, 50 without prices. TOWAR is cut at 50, so a larger width would lose text.
    std::int32_t nameWidth_ = 24;
    bool layoutPrepared_ = false;
    // Empty unless the first document is a transfer. When filled, it prints in place of the
    // contractor's name.
    std::string targetWarehouse_;

    // The document being printed.
    std::string title_;
    std::int32_t lp_ = 0;
    double lastPosition_ = -1;
    Decimal totalNet_;
    Decimal totalGross_;
    Decimal totalIssued_;
    Decimal totalReceived_;
};

// There is no default label, so a compiler that checks enum switches can point out a Section added
// later. Until it is handled here it would print like the body rows.
framework::TextBand RoRap::sectionBand(Section section) const {
    switch (section) {
        case Section::Heading:
            return kFirstBoth;
        case Section::Framed:
        case Section::OrderLines:
        case Section::QuantityGap:
        case Section::SerialGap:
        case Section::VatGap:
            return kFirst;
        case Section::SerialHeading:
            return kPlain;
        case Section::Body:
            break;
    }
    return kRow;
}

void RoRap::readVariantParameters() {
    readDocumentVariant(ROOwnKeys, p_);
}

// Settles what is the same for every document of the run: sorting, pricing, the description of the
// prices and the time.
void RoRap::prepare() {
    // sortColumn takes the text of the setting, so a variant saved without one gets the order in
    // which positions were added.
    if (blank(p_.Sortowanie)) {
        p_.Sortowanie = "wg porządku dodawania";
    }
    query_.form = QueryForm::PackagingSettlement;
    query_.sort = sortColumn(p_.Sortowanie);
    query_.drukujIndeks = std::min<std::uint8_t>(p_.DrukujIndeks, 2);
    query_.drukujPkwSww = std::min<std::uint8_t>(p_.DrukujPKW_SWW, 2);
    // Clamped before the cast so that the enum keeps a known value: a stored 7 becomes 3.
    // printPosition clamps the same way, which keeps the statement and the valuation on one
    // pricing.
    const Wycena wycena = static_cast<Wycena>(std::min<std::uint8_t>(p_.Wycena, 3));
    query_.pricing =
        pricingFragments(wycena, p_.Po_Pozycjach != 0, p_.IdCeny, QueryForm::PackagingSettlement);
    // Needs the pricing fragments built just above, because they supply the wording.
    opisWyceny_ = p_.DrukujOpisWyceny == 1
                      ? temba::cutCString("Wydrukowano w cenach: " + query_.pricing.text, 100)
                      : std::string();
    // Read once, so all documents of the run show the same time.
    godzina_ = clockNow();
    temba::fetchFirma(glo().ID_FIRMY);
}

void RoRap::hide(report::Report& r, std::initializer_list<std::string_view> uses) {
    for (std::string_view use : uses) {
        r.control(use).hide();
    }
}

// Pricing 3: no money column; what stays right of the name moves right and the name widens.
void RoRap::hideMoneyColumns(report::Report& r) {
    hide(r,
         {"STRING_CENANETTO", "STRING_PLN1", "STRING_WARNETTO", "STRING_PLN2", "STRING_CENABRUTTO",
          "STRING_PLN3", "STRING_WARBRUTTO", "STRING_PLN4", "CENA_NETTO", "WAR_NETTO",
          "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO", "STRING_X1", "STRING_X2"});
    for (char band : {'H', 'P', 'D', 'L'}) {
        // Rules 9 to 12 are the right borders of the money columns 8 to 11. Rule 8 stays and, once
        // moved, closes the table on the right.
        for (int line = 9; line <= 12; ++line) {
            r.control("LINE_" + std::string(1, band) + std::to_string(line)).hide();
        }
    }
    // Column n lies between borders n and n + 1, so border 3 is the right edge of the name (column
    // 2) and border 8 the left edge of the first money column.
    const std::int32_t nameRight = kRoBorders[3];
    const std::int32_t moneyLeft = kRoBorders[8];
    for (std::string_view band :
         {"NAGLOWEKSTRONY", "POZYCJE", "POZYCJA2", "POZYCJA3", "PODSUMOWANIE"}) {
        for (report::ControlRef control : r.band(band).controls()) {
            // A line of width 0 is a vertical rule and moves with its column. The horizontal line
            // under a position must stay at the left edge and is only shortened below.
            const bool vertical =
                control.kind() != report::ControlKind::Line || control.width() == 0;
            // Hidden controls are skipped, so the hiding above has to come first. The 20 units of
            // tolerance catch controls that start slightly left of the border, and the upper bound
            // is inclusive so that rule 8 itself moves. Boxes keep their place and are shortened
            // instead.
            if (control.kind() != report::ControlKind::Box && vertical && !control.hidden() &&
                control.x() >= nameRight - 20 && control.x() <= moneyLeft) {
                control.setX(control.x() + kNameGrowth);
            }
        }
    }
    // The texts of the name column grow by the distance the next column has moved. These four are
    // the controls of that column in the heading, position, continuation and location bands.
    for (std::string_view use : {"NAGLOWEKNAZWY", "TOWAR", "LINIAOPISU", "LINIALOKALIZACJI"}) {
        report::ControlRef control = r.control(use);
        control.setWidth(control.width() + kNameGrowth);
    }
    for (std::string_view use : {"BOXKOLUMNY", "BOXSUMA", "LINEPOZYCJI"}) {
        report::ControlRef control = r.control(use);
        control.setWidth(control.width() - kFrameCut);
    }
}

// A target warehouse takes the place of the recipient, so the address, the client number and the
// caption of the linked document go. The text is built here once and fillHeader prints it for each
// document of the run.
void RoRap::prepareTransfer(report::Report& r, double target) {
    hide(r, {"STRING_DODOKUMENTU", "ADRESODBIORCY", "KON:KOD_POCZTOWY", "KON:MIEJSCOWOSC",
             "IDKLIENTASTRING"});
    r.control("KON:NAZWA_PELNA").setHeight(208);
    targetWarehouse_ =
        "Magazyn docelowy: " +
        vorrun::FUNCSQL("select symbol+' ( '+nazwa+' )' from magazyn where id_magazynu = " +
                        db::sqlNumber(target));
    for (std::string_view use : {"STRING_MAGAZYN", "MAG_OPIS", "STRING_UWAGI", "DOKMRAP:UWAGI"}) {
        report::ControlRef control = r.control(use);
        control.setY(control.y() - kTransferMove);
    }
    report::BandRef header = r.band("NAGLOWEK");
    header.setHeight(header.height() - kTransferMove);
    r.setTitle("Dokument MW");
}

// Removes the identifier column and the rule between it and the name in the heading, position and
// continuation bands. The location band (L) is left out because its caption stands in that column.
void RoRap::identifierOnSecondLine(report::Report& r) {
    hide(r, {"INDEKS"});
    for (char band : {'H', 'P', 'D'}) {
        r.control("LINE_" + std::string(1, band) + "2").hide();
    }
    identifierUnderName(r, 2600);
}

// The layout follows the first document of the run.
void RoRap::customizeReport(report::Report& r) {
    constexpr std::string_view kFilled[] = {"BOXKOLUMNY", "BOXSUMA", "BOXSPECILOSC",
                                            "BOXSPECILOSCSUMA", "BOXKODY"};
    shadeBoxes(r, kFilled);
    if (p_.DrukujGodzine == 1) {
        r.control("STRING_GODZINA").unhide();
        r.control("GODZINA").unhide();
    }
    if (footerHidden(r)) {
        r.band("STOPKA").hide();
    }
    // The name width must match the column: hideMoneyColumns widens it, so more characters fit.
    // The identifier setting doesn't change the 50 used here.
    if (withoutPrices()) {
        nameWidth_ = 50;
        hideMoneyColumns(r);
    } else {
        nameWidth_ = p_.Identw2Linii == 1 ? 40 : 24;
        const std::string symbol = clipped(field("SYGNATURA"));
        const bool canSee =
            vorrun::POBIERZUPRAWNIENIE(
                "ArtykCenOZ",
                static_cast<std::int32_t>(
                    db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble())) == 1;
        const bool purchaseMarked = symbol == "WZ" && clipped(field("ZNACZNIK")) == "Z";
        // Without the right for the document's warehouse, amounts are hidden when they would be
        // purchase prices: under pricing 1, or under pricing 0 for an MW or a WZ marked "Z". Such
        // a WZ under pricing 2 still shows them. Only the figures go; the columns and headings
        // stay, unlike in hideMoneyColumns.
        if (!canSee && (p_.Wycena == 1 || (p_.Wycena == 0 && (symbol == "MW" || purchaseMarked)))) {
            hide(r, {"CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO"});
        }
    }
    // A sale of services shows no issuing warehouse, so both the caption and the value go.
    if (clipped(field("NAZWA_TYPU")) == "Sprzedaż usług") {
        hide(r, {"STRING_MAGAZYN", "MAG_OPIS"});
    }
    const double target =
        db::amountValue(field("ID_MAGAZYNU_DOCELOWEGO"), db::kAsWritten).toDouble();
    // A positive target warehouse is what marks a transfer here; the document symbol isn't
    // consulted.
    if (target > 0) {
        prepareTransfer(r, target);
    }
    static constexpr std::string_view kIdentifiers[] = {"Nr katalogowy", "Nr handlowy",
                                                        "Kod kreskowy"};
    // The heading follows the same clamped setting that chose the identifier in the query, so 0, 1
    // and 2 and anything above pick matching text and data.
    r.control("NAGLOWEKINDEKSU")
        .setText(std::string(kIdentifiers[std::min<std::uint8_t>(p_.DrukujIndeks, 2)]));
    if (p_.DrukujIndeks >= 2) {
        Font font = r.control("INDEKS").font();
        font.points = 7;
        r.control("INDEKS").setFont(font);
    }
    static constexpr std::string_view kSymbols[] = {"sww/ku", "pkwiu", "kod cn"};
    r.control("NAGLOWEKSYMBOLU")
        .setText(std::string(kSymbols[std::min<std::uint8_t>(p_.DrukujPKW_SWW, 2)]));
    if (p_.Identw2Linii == 1) {
        identifierOnSecondLine(r);
    }
    // Emptied once for the run and not for each document, so entries gathered from several
    // documents stay together.
    app::outputState().KOL.clear();
    r.set("TEKSTSTOPKI", app::outputState().TekstStopkiWydruku.str());
    r.set("GODZINA", static_cast<std::int64_t>(godzina_));
}

// Once per run, before the first document's bands.
void RoRap::prepareDocumentLayout(report::Report& r) {
    if (layoutPrepared_) {
        return;
    }
    layoutPrepared_ = true;
    convertOnce(r, {FastFlavour::B, "BOXODBIORCA", "BOXKOLUMNY", "LINE_STOPKA"});
    if (!textMode()) {
        return;
    }
    // The leading spaces place the headings over their columns in the text copy; they are part of
    // the alignment and shouldn't be trimmed.
    r.control("STRING_SYMBOL").setText("        Symbol");
    r.control("STRING_WYDANO").setText("  Wydano");
    if (withoutPrices()) {
        if (p_.Identw2Linii == 1) {
            r.control("NAGLOWEKNAZWY")
                .setText("                             Nazwa artykułu/usługi");
        } else {
            report::ControlRef identifier = r.control("NAGLOWEKINDEKSU");
            // Adds to the text that customizeReport has already chosen. A second pass would push
            // the heading another nine characters to the right, which is one reason for the flag
            // above.
            identifier.setText("         " + identifier.text());
            r.control("NAGLOWEKNAZWY").setText("                         Nazwa artykułu/usługi");
        }
    }
}

// Fills every header field first and prints the bands at the end, because a band shows what its
// controls hold at that moment. Fields with nothing to show are set to empty text, or the previous
// document's value would remain.
void RoRap::fillHeader() {
    report::Report& r = report();
    const double contractor = db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble();
    // Loads the buffer that kontrahent() returns, so it has to come before the reference is used.
    temba::fetchKontrahent(contractor);
    const temba::KONTRAHENT& kon = temba::kontrahent();
    r.set("KON:NAZWA_PELNA", targetWarehouse_.empty() ? kon.NAZWA_PELNA : targetWarehouse_);
    r.set("ADRESODBIORCY", temba::cutString(kon.ULICA_LOKAL, 100));
    r.set("KON:KOD_POCZTOWY", kon.KOD_POCZTOWY);
    r.set("KON:MIEJSCOWOSC", kon.MIEJSCOWOSC);
    r.set("IDKLIENTASTRING",
          p_.DrukujIdKlienta == 1 ? "Nr kontrahenta: " + db::sqlNumber(contractor) : std::string());
    r.set("MAG_OPIS", temba::cutCString(clipped(field("SYMBOL_MAGAZYNU")) + " ( " +
                                            clipped(field("NAZWA_MAGAZYNU")) + " )",
                                        100));
    const std::string numer = clipped(field("NUMER"));
    title_ = temba::cutString(std::string(kTitle) + numer, 50);
    r.set("NAGLOWEKDOKUMENTU", title_);
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(
        db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble(), header);
    r.set("NAGLOWEKFIRMOWY", header);
    glo().NUMERSTOPKI = temba::cutString(numer, 20);
    r.set("DOKMRAP:DATA",
          static_cast<std::int64_t>(db::amountValue(field("DATA"), db::kAsWritten).toDouble()));
    r.set("DOKMRAP:NUMER", numer);
    // An id of 0 means that the settlement belongs to no other document; the field is then empty
    // and no query is made.
    const double linked = db::amountValue(field("ID_RO"), db::kAsWritten).toDouble();
    r.set("NR_DOK_MAG",
          linked == 0 ? std::string()
                      : temba::cutCString(
                            vorrun::FUNCSQL(
                                "select numer from dokument_magazynowy where id_dok_magazynowego=" +
                                db::sqlNumber(linked)),
                            30));
    // These values stand when the query fails or finds no row. The result is closed in either
    // case, which leaves VAX free for the lookups that follow.
    std::string forma;
    std::int64_t termin = 0;
    if (vorrun::EXECSQL(
            "select forma_platnosci,termin_platnosci from rozrachunek_mag_v where "
            "typ_dok='m' and id_nag_dok_m=" +
            db::sqlNumber(
                db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble())) &&
        vorrun::nextRow(db::VAX())) {
        forma = clipped(db::VAX().value(0));
        termin = static_cast<std::int64_t>(
            db::amountValue(db::VAX().value(1), db::kAsWritten).toDouble());
    }
    vorrun::CLOSESQL();
    r.set("FORMA_DOK_MAG", temba::cutCString(forma, 30));
    r.set("TERMIN_DOK_MAG", termin);
    r.set("DOKMRAP:UWAGI", p_.DrukujUwagi == 1 ? temba::cutString(field("UWAGI"), 1000) : "");
    // The caption is emptied along with the remarks, so no lone "Uwagi:" is left on the page.
    r.control("STRING_UWAGI").setText(p_.DrukujUwagi == 1 ? "Uwagi:" : "");
    setDocumentTitle(r.title(), title_);
    if (p_.PozycjeRozdzielajLinia == 0) {
        r.control("LINEPOZYCJI").hide();
    }
    // Has to come before the first band, since the text-mode headings and the conversion would
    // otherwise miss what is already printed.
    prepareDocumentLayout(r);
    printBand("NAGLOWEKFIRMY", kFirst);
    printBand("NAGLOWEK", kFirst);
    const double own = db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble();
    // The additional fields print here for 0 and after the totals for 1 (see printClosing), so a
    // document never gets them twice.
    if (p_.PrzedPoPozycjach == 0) {
        printClassifiers(own, p_.PolaDodatkowe);
    }
    printBand("NAGLOWEKSTRONY", kFirstBoth);
}

// One document from start to end. The counters are cleared first because the same object prints
// the whole run; otherwise a second document would go on from the first one's numbers and totals.
// documentPrinted comes last, as it needs the title that fillHeader has built.
void RoRap::processRecord() {
    startDocument();
    lp_ = 0;
    lastPosition_ = -1;
    totalNet_ = Decimal(0).rounded(2);
    totalGross_ = Decimal(0).rounded(2);
    totalIssued_ = Decimal(0).rounded(4);
    totalReceived_ = Decimal(0).rounded(4);
    fillHeader();
    printPositions();
    printClosing();
    documentPrinted(db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(), title_);
}

void RoRap::printPositions() {
    // Read before the statement is built, because the query settings decide its text.
    query_.indywidualnyKontrahenta = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    const std::string sql = positionsSql(
        query_, db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_GRUPY_KONTRAHENTA"), db::kAsWritten).toDouble());
    if (!vorrun::ESQL2(sql)) {
        stopOnFailure(vorrun::FILEERRORMSG());
        return;
    }
    while (vorrun::nextRow(db::VAX2())) {
        printPosition();
    }
    // The loop ends both after the last row and on a read error, and only the error code tells
    // them apart. The message is fetched before the statement is closed, so that it still
    // describes the failed read.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL2();
        stopOnFailure(error);
        return;
    }
    vorrun::CLOSESQL2();
}

// The result depends on the unit setting: 1 gives the storage unit, 2 the sales unit, and other
// values nothing, so the position's own unit prints. Its factor of 0 for the storage unit is never
// used, because changeUnit reads only the abbreviation there.
std::optional<OtherUnit> RoRap::otherUnit() const {
    if (p_.Jednostki == 1) {
        return OtherUnit{
            vorrun::FUNCSQL(
                "select skrot from jednostka where id_jednostki=" +
                db::sqlNumber(db::amountValue(row(kIdJednostki), db::kAsWritten).toDouble())),
            Decimal(0)};
    }
    if (p_.Jednostki != 2) {
        return std::nullopt;
    }
    // Stays empty when the sales unit isn't found; changeUnit then leaves quantity, prices and
    // unit as they were.
    std::optional<OtherUnit> unit;
    if (vorrun::EXECSQL(
            "select skrot,przelicznik from jednostka where id_jednostki=" +
            db::sqlNumber(db::amountValue(row(kIdJednostkiSprz), db::kAsWritten).toDouble())) &&
        vorrun::nextRow(db::VAX())) {
        unit = OtherUnit{clipped(db::VAX().value(0)),
                         db::amountValue(db::VAX().value(1), db::kAsWritten)};
    }
    vorrun::CLOSESQL();
    return unit;
}

// Values one row, adds it to the totals and prints it. The raw columns go into a PositionRow and
// the variant's choices into the rules, so the arithmetic itself stays in ro_positions.cpp. The
// main line comes first, then the continuation lines and the serial numbers, and last the line
// that separates it from the next position.
void RoRap::printPosition() {
    report::Report& r = report();
    PositionRow position;
    position.cena1 = db::amountValue(row(kCena1), db::kAsWritten);
    position.cena2 = db::amountValue(row(kCena2), db::kAsWritten);
    position.ilosc = db::amountValue(row(kIlosc), db::kAsWritten);
    position.przelicznik = db::amountValue(row(kPrzelicznik), db::kAsWritten);
    position.rabat = db::amountValue(row(kRabat), db::kAsWritten);
    position.rabat2 = db::amountValue(row(kRabat2), db::kAsWritten);
    position.kodVat = clipped(row(kKodVat));
    position.rodzajPozycji = clipped(row(kRodzajPozycji));
    position.waga = db::amountValue(row(kWaga), db::kAsWritten);
    // Filled only for purchase prices per delivery; the valuation then replaces the quantity,
    // prices and VAT code of the position with those of the delivery.
    if (perDelivery()) {
        position.dostawa = PositionRow::Delivery{
            db::amountValue(row(kDostawaIlosc), db::kAsWritten),
            db::amountValue(row(kDostawaCena), db::kAsWritten),
            db::amountValue(row(kDostawaCenaBrutto), db::kAsWritten), clipped(row(kDostawaKodVat)),
            clipped(row(kTrybDostawy)) == "Brutto"};
    }
    ValuationRules rules;
    rules.wycena = static_cast<Wycena>(std::min<std::uint8_t>(p_.Wycena, 3));
    rules.poPozycjach = p_.Po_Pozycjach != 0;
    rules.jednostki = static_cast<Jednostki>(std::min<std::uint8_t>(p_.Jednostki, 2));
    // Comes from the document, not from the variant, so it can change between documents of one
    // run.
    rules.dokumentBrutto = clipped(field("TRYB_CEN")) == "Brutto";
    ++lp_;
    const PositionValues v = valuePackagingPosition(rules, position, otherUnit(), obliczVat());
    const std::string identifier = clipped(row(kIndeks));
    const std::string name = clipped(row(kNazwa));
    // Collected here and printed as a list after the totals, so the weights must be added before
    // printClosing runs.
    addWeight(lp_, identifier, name, clipped(row(kJedWagi)), v.waga);

    // A position issued from several deliveries shows its packaging on each line but counts it
    // once.
    const double positionId = db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble();
    const Decimal issued = db::amountValue(row(kOpakowaniaWydano), db::kAsWritten);
    const Decimal received = db::amountValue(row(kOpakowaniaPrzyjeto), db::kAsWritten);
    // This compares with the previous row only, so rows of one position must be adjacent. With 5
    // crates each, the ids 7, 7, 8 total 10, while 7, 8, 7 would total 15.
    if (positionId != lastPosition_) {
        totalIssued_ += issued;
        totalReceived_ += received;
        lastPosition_ = positionId;
    }
    // Values are added for every row, unlike packaging, because each delivery line carries its own
    // value.
    totalNet_ += v.wartoscNetto;
    totalGross_ += v.wartoscBrutto;

    // The first line of the name goes into the main row. If line isn't 0 after the call,
    // printContinuation takes it that some of the name is left and prints the rest.
    std::int32_t line = 1;
    const std::string first = vorrun::PODZIELLINIE(name, line, nameWidth_);
    addKol(positionId, name, identifier);
    r.set("LP", static_cast<std::int64_t>(lp_));
    r.set("INDEKS", identifier);
    r.set("TOWAR", temba::cutString(first, 50));
    r.set("SYMBOL", clipped(row(kSymbol)));
    // The valuation names a unit only when it switched to another one; otherwise the position's
    // own is used. An empty name from the valuation still counts as a name and prints blank.
    r.set("JEDNOSTKA", v.jednostka.value_or(clipped(row(kJednostka))));
    r.set("WYDANO", temba::cutString(packagingText(issued), 10));
    r.set("PRZYJETO", temba::cutString(packagingText(received.abs()), 10));
    r.set("KOD_VAT", v.kodVat);
    r.set("CENA_NETTO", v.cenaNetto);
    r.set("CENA_BRUTTO", v.cenaBrutto);
    r.set("WAR_NETTO", v.wartoscNetto);
    r.set("WAR_BRUTTO", v.wartoscBrutto);
    printBand("POZYCJE", kRow);
    printContinuation(name, line, identifier);
    printSerials(v.ilosc);
    // The count check keeps the separating line from following the last position.
    ruleBetweenPositions(p_.PozycjeRozdzielajLinia == 1, lp_ < positionCount());
}

// Prints what didn't fit in the main row, in a fixed order: the rest of the name, the second name,
// the identifier, the description, the location. The flag given to printWrapped is false for the
// name, whose first line is already printed, and true for texts that start here.
void RoRap::printContinuation(const std::string& name, std::int32_t line,
                              const std::string& identifier) {
    if (line != 0) {
        printWrapped(name, nameWidth_, false);
    }
    const std::string nazwa2 = clipped(row(kNazwa2));
    if (!nazwa2.empty()) {
        printWrapped(nazwa2, nameWidth_, true);
    }
    if (p_.Identw2Linii == 1) {
        printLine("POZYCJA2", identifier);
    }
    // The column of the row only tells whether there is a description. The text itself is read
    // from the position table, cut to 1000 characters and joined into one line before it is
    // wrapped.
    if (!blank(row(kOpis))) {
        const std::string opis = temba::cutString(
            vorrun::FUNCSQL(
                "select opis from pozycja_dokumentu_magazynowego where "
                "id_poz_dok_mag=" +
                db::sqlNumber(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble())),
            1000);
        printWrapped(clipped(oneLine(opis)), nameWidth_, true);
    }
    if (!blank(row(kLokalizacja)) && p_.Lokalizacja == 1) {
        // In the text copy with the identifier on its own line, a short prefix marks the location
        // in the line itself.
        const std::string prefix = textMode() && p_.Identw2Linii == 1 ? "Lok:" : "";
        report().set("LINIALOKALIZACJI", prefix + clipped(row(kLokalizacja)));
        printBand("POZYCJA3", kRow);
    }
}

// "S: " lines from the serial-number function, or the position's own when it gives none. A
// failure of the function is shown (the driver's text) before the position's own line.
void RoRap::printSerials(const Decimal& quantity) {
    if (p_.NrSeriiDataWaznosci != 1) {
        return;
    }
    // The function takes a position id and a delivery id, with 0 for the one that isn't used: (0,
    // delivery) when pricing per delivery, otherwise (position, 0).
    const std::string sql =
        perDelivery()
            ? "select * from  dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (0," +
                  db::sqlNumber(
                      db::amountValue(row(kDostawaPrzyjecie), db::kAsWritten).toDouble()) +
                  ")"
            : "select * from  dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (" +
                  db::sqlNumber(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble()) +
                  ",0)";
    const auto printLot = [this](const std::string& serial, std::int64_t expiry,
                                 const Decimal& amount) {
        // POZYCJA2 also prints plain text lines, so the date and the quantity are emptied again
        // after the line. Without that, the wrapped name of the next position would show them.
        report().set("DOSTAWA_DATA", expiry > 0 ? formatPicture(expiry, "d17") : std::string());
        report().set("DOSTAWA_ILOSC", temba::cutString(quantityText(amount), 6));
        printLine("POZYCJA2", "S: " + clipped(serial));
        report().set("DOSTAWA_DATA", std::string());
        report().set("DOSTAWA_ILOSC", std::string());
    };
    bool any = false;
    if (vorrun::EXECSQL(sql)) {
        while (vorrun::nextRow(db::VAX())) {
            any = true;
            // Under pricing 1 the line shows the quantity already valued for this row; under the
            // others it shows the amount the function returns for the lot.
            printLot(
                db::VAX().value(0),
                static_cast<std::int64_t>(
                    db::amountValue(db::VAX().value(1), db::kAsWritten).toDouble()),
                p_.Wycena == 1 ? quantity : db::amountValue(db::VAX().value(2), db::kAsWritten));
        }
    }
    // The function may fail when it starts or while its rows are read.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
    }
    vorrun::CLOSESQL();
    const std::string serial = clipped(row(kNrSerii));
    const std::int64_t expiry =
        static_cast<std::int64_t>(db::amountValue(row(kDataWaznosci), db::kAsWritten).toDouble());
    // The position's own data is used only when no row came back, and a serial number or an expiry
    // date alone is enough. With neither, nothing prints.
    if (!any && (!serial.empty() || expiry > 0)) {
        printLot(serial, expiry,
                 p_.Wycena == 1 ? quantity : db::amountValue(row(kIlosc), db::kAsWritten));
    }
}

// Prints the totals, then the optional sections, then the signatures. It relies on what
// printPosition has gathered: the totals and the weight list.
void RoRap::printClosing() {
    report::Report& r = report();
    const double own = db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble();
    r.set("SUMA_WYDANO", temba::cutString(packagingText(totalIssued_), 10));
    r.set("SUMA_PRZYJETO", temba::cutString(packagingText(totalReceived_), 10));
    r.set("DANEPRACOWNIKA", p_.DrukujPracownika == 1
                                ? temba::cutCString(clipped(field("IMIE_PRACOWNIKA")) + " " +
                                                        clipped(field("NAZWISKO_PRACOWNIKA")),
                                                    51)
                                : std::string());
    // With the document's own prices the stored totals replace the sums, so the printout agrees
    // with the document even where rounded rows would add up to slightly more or less. This must
    // happen before NETTO and BRUTTO are set.
    if (p_.Wycena == 0) {
        totalNet_ = db::amountValue(field("WARTOSC_NETTO"), db::kAsWritten).rounded(2);
        totalGross_ = db::amountValue(field("WARTOSC_BRUTTO"), db::kAsWritten).rounded(2);
    }
    r.set("NETTO", totalNet_);
    r.set("BRUTTO", totalGross_);
    printBand("PODSUMOWANIE", kRow);
    printOrderNumbers(p_.DrukujSpecZamKli, own);
    if (p_.DrukujSpecIlosci == 1) {
        printQuantityList(own);
    }
    printWeights(p_.DrukujWage, "Razem: ", true);
    if (p_.DrukujKodyEgz == 1) {
        printSerialCodes("Specyfikacja wydanych egzemplarzy");
    }
    if (p_.PrzedPoPozycjach == 1) {
        printClassifiers(own, p_.PolaDodatkowe);
    }
    // Empty when the variant doesn't ask for it. It is set before the signatures band, the last
    // one of the document.
    r.set("OPISWYCENY", opisWyceny_);
    printBand("PODPISY", kPlain);
}

}  // namespace

// The object lives for this one call, so variant settings, layout flags and totals don't carry
// over to the next printout.
void RO_Rap(std::uint8_t preview, double documentId) {
    RoRap(preview, documentId).run();
}

}  // namespace qv::warehouse_docs
