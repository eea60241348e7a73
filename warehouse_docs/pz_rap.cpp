// PZ_Rap, the goods-receipt note: each warehouse document of the call (one, or every one of a
// purchase or sales-correction invoice) prints its header, its positions in the chosen pricing,
// its summary and the sections the variant asks for. A correction prints as a receipt or, from
// the correction places, as a return note; a return of issued goods takes the prices of the
// issue it corrects or of the stock history. The pages of all documents go to one preview,
// print job or e-mail, addressed to the contractor of the last one.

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
#include "warehouse_docs/position_values.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/pz_layout.h"
#include "warehouse_docs/pz_rap.h"
#include "warehouse_docs/receipt_printout.h"

namespace qv::warehouse_docs {
namespace {

using framework::TextBand;
using report::Font;
using temba::glo;

// In these contexts the id given to the printout is treated as a trade document's. The first two
// become Place::Trade; the third becomes Place::SalesCorrection, whose stock check compares the id
// with IdDokumentuHandlowego.
constexpr std::string_view kPurchaseTradeContexts[] = {"QD_FV_Z", "QZ_FVRR_Z", "QD_FVk_S"};
// Starts with "and" and uses the alias p because it is appended to a finished where clause, as in
// the count of printClosing. A query that takes it must name the positions table p.
constexpr std::string_view kReturnCondition = " and p.RODZAJ_POZYCJI='R' ";
constexpr std::int32_t kIdentifierX = 208;
constexpr std::int32_t kIdentifierWidth = 2600;
constexpr std::int32_t kTransferMove = 626;
constexpr std::size_t kLongQuantity = 8;  // characters of the quantity text
constexpr std::int32_t kSmallQuantityDrop = 15;

// Where the note is printed from, as step 1 of the selection tells them apart.
enum class Place { Trade, Receipt, ReceiptCorrection, IssueCorrection, SalesCorrection, Other };

// The context must match exactly after clipping; anything unknown becomes Other. PzRap never tells
// Trade, Receipt and Other apart: all three print as a plain receipt, without a position condition
// or a stock check.
Place launchPlace() {
    const std::string context = clipped(temba::parametryRaportu().KONTEKST.str());
    if (context == "QD_FV_Z" || context == "QZ_FVRR_Z") {
        return Place::Trade;
    }
    if (context == "QD_PZ") {
        return Place::Receipt;
    }
    if (context == "QD_PZk") {
        return Place::ReceiptCorrection;
    }
    if (context == "QD_WZk") {
        return Place::IssueCorrection;
    }
    if (context == "QD_FVk_S") {
        return Place::SalesCorrection;
    }
    return Place::Other;
}

using receipt_column::Column;
using enum receipt_column::Column;

// The base class drives the run through the protected overrides. prepare and customizeReport set
// up what the documents share; processRecord then prints one document. One object serves several
// documents, so whatever is stored under "The document being printed" has to be reset for each, as
// fillHeader and printPositions do.
class PzRap final : public ReceiptPrintout {
  public:
    // Only the value 1 means "print as a receipt"; any other value leaves the return form in force
    // where the launch place has one. The place is read from the global report parameters here, so
    // these must be filled before the object is built.
    PzRap(std::uint8_t preview, std::uint8_t drukujJakoPrzyjecie, double documentId)
        : ReceiptPrintout(preview, documentId, kPurchaseTradeContexts),
          asReceipt_(drukujJakoPrzyjecie == 1),
          place_(launchPlace()) {}

  protected:
    std::string procedureName() const override { return "PZ_Rap"; }
    const report::Layout& layout() const override { return pzLayout(); }
    std::string outlookSubject() override { return temba::cutString(lastTitle_, 50); }

    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& r) override;
    void processRecord() override;

  private:
    // Goods coming back from a customer. These two places take the return positions whatever
    // asReceipt_ says, while a receipt correction does so only when it is not printed as a
    // receipt.
    bool returnPlace() const {
        return place_ == Place::IssueCorrection || place_ == Place::SalesCorrection;
    }
    // A receipt correction printed as a return to the supplier.
    bool returnToSupplier() const { return place_ == Place::ReceiptCorrection && !asReceipt_; }
    // When true, prices come from the stock history through query_.pricing, and printPosition does
    // not look up the corrected issue position.
    bool fromHistory() const { return returnPlace() && p_.WJakichCenach == "z"; }
    // Decides whether the summary shows sums of the printed positions or the totals stored with
    // the document. The stored ones serve only pricing 0 outside the correction places and without
    // a base document. It reads baseNumber_, so it is meaningful only after fillHeader.
    bool sumsPositions() const {
        return p_.Wycena != 0 || returnPlace() || place_ == Place::ReceiptCorrection ||
               !baseNumber_.empty();
    }
    void selectByPlace();
    void refuseWithoutStockEffect();

    // The layout, once.
    void hideColumns(report::Report& r, std::initializer_list<std::string_view> uses,
                     std::initializer_list<int> borders);
    void withoutPrices(report::Report& r);
    void prepareTransfer(report::Report& r);
    void identifierOnSecondLine(report::Report& r);
    void textCaptions(report::Report& r);

    // One document.
    bool fillHeader();
    void printPositions();
    void printPosition();
    std::optional<CorrectedPosition> correctedPosition() const;
    void setQuantityCells(const std::string& quantity);
    void printContinuation(const std::string& identifier);
    void printCaptioned(std::string_view caption, const std::string& text);
    void printClosing();

    // Reads the current row of the first channel, so it may be called only inside the loop of
    // printPositions, before CLOSESQL.
    std::string row(Column column) const { return db::VAX().value(column); }

    bool asReceipt_;
    Place place_;
    PzVariant p_;
    ReceiptQuery query_;
    std::string checkSql_;
    std::string opisWyceny_;
    std::int32_t godzina_ = 0;
    // Counted in characters, not in layout units.
    std::int32_t nameWidth_ = 28;
    // Filled by customizeReport for a transfer and empty otherwise. fillHeader prints it in place
    // of the supplier's name, so customizeReport has to come first.
    std::string targetWarehouse_;
    std::string lastTitle_;

    // The document being printed.
    std::string title_;
    // Number of the document this one corrects, empty if there is none. Besides the title it
    // controls the list of corrections and the way totals are formed.
    std::string baseNumber_;
    // Counts the rows read, including those printPosition skips, because printClosing compares it
    // with the number of stored rows.
    std::int32_t counted_ = 0;
    // Set when the positions could not be read to the end; it keeps printClosing from reporting a
    // wrong count on top of the database error.
    bool positionsFailed_ = false;
    Decimal totalQuantity_;
    Decimal totalNet_;
    Decimal totalGross_;
};

void PzRap::readVariantParameters() {
    readDocumentVariant(PZOwnKeys, p_);
}

// The position condition and the stock-effect check of the launch place.
void PzRap::selectByPlace() {
    // The same id names a warehouse document in the first two cases and a trade document in the
    // sales correction, hence the different key columns below.
    const std::string id = db::sqlNumber(documentId());
    switch (place_) {
        // Printed as a receipt, a correction keeps an empty condition and an empty checkSql_, so
        // it is never refused for lack of stock effect.
        case Place::ReceiptCorrection:
            if (!asReceipt_) {
                query_.condition = kReturnCondition;
                checkSql_ =
                    "Select sum(ilosc) from pozycja_dokumentu_magazynowego where "
                    "Rodzaj_Pozycji='R' and Id_Dok_Magazynowego=" +
                    id;
            }
            break;
        case Place::IssueCorrection:
            query_.condition = kReturnCondition;
            checkSql_ =
                "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and "
                "RodzajPozycji='R' and IdDokumentuMagazynowego=" +
                id;
            break;
        case Place::SalesCorrection:
            query_.condition = kReturnCondition;
            checkSql_ =
                "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and "
                "RodzajPozycji='R' and IdDokumentuHandlowego=" +
                id;
            break;
        default:
            break;
    }
}

void PzRap::refuseWithoutStockEffect() {
    if (checkSql_.empty()) {
        return;
    }
    // In SQL a sum over no rows is NULL, not 0, which is why a blank result is tested beside a
    // zero one.
    const std::string result = vorrun::FUNCSQL(checkSql_);
    if (blank(result) || db::amountValue(result, db::kAsWritten).isZero()) {
        vorrun::MSG_OSTRZEZENIE(
            "Nie można wydrukować dokumentu zwrotu ponieważ żadna pozycja dokumentu nie zmienia "
            "stanu magazynu! (np. wystąpiła tylko korekta ceny/rabatu)");
        endRun(temba::RequestCancelled);
    }
}

void PzRap::prepare() {
    // selectByPlace must come first: it fills checkSql_, which the next call reads, and the
    // condition that query_ carries into the positions statement.
    selectByPlace();
    refuseWithoutStockEffect();
    query_.indywidualnyKontrahenta = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    query_.drukujIndeks = p_.DrukujIndeks;
    query_.drukujPkwSww = p_.DrukujPKW_SWW;
    query_.pricing = receiptPricing(p_.Wycena, p_.IdCeny, fromHistory());
    query_.sort = receiptSortColumn(p_.Sortowanie);
    // Needs query_.pricing from above, since the description is part of it.
    opisWyceny_ =
        p_.DrukujOpisWyceny == 1 ? "Wydrukowano w cenach: " + query_.pricing.text : std::string();
    godzina_ = clockNow();
    // The variant's own name width counts only in text mode and only if it is not zero. With
    // DlugoscNazwyTxt = 35 the width is 35 in text mode and 28 otherwise; the next test replaces
    // either by 40 when the identifier column is given up.
    nameWidth_ = textMode() && p_.DlugoscNazwyTxt != 0 ? p_.DlugoscNazwyTxt : 28;
    // The same test stands in customizeReport, which widens the name column. Both have to change
    // together, or lines would be broken for a column of another width.
    if (p_.Identw2Linii == 1 || p_.DrukujIndeks == 3) {
        nameWidth_ = 40;
    }
    temba::fetchFirma(glo().ID_FIRMY);
}

// Takes control names and border numbers separately, because a border stands for three rules:
// border 2 hides LINE_H2, LINE_P2 and LINE_D2. An empty border list leaves the grid as it is.
void PzRap::hideColumns(report::Report& r, std::initializer_list<std::string_view> uses,
                        std::initializer_list<int> borders) {
    for (std::string_view use : uses) {
        r.control(use).hide();
    }
    for (int border : borders) {
        for (char band : {'H', 'P', 'D'}) {
            r.control("LINE_" + std::string(1, band) + std::to_string(border)).hide();
        }
    }
}

// "Bez cen": no price, value or rate anywhere, and the frames end at the quantity column.
void PzRap::withoutPrices(report::Report& r) {
    // Border 6 is missing from the list on purpose: it becomes the right edge of the shortened
    // table.
    hideColumns(r,
                {"STRING_ST", "STRING_PROC", "STRING_CENANETTO", "STRING_NETTO1", "STRING_WARNETTO",
                 "STRING_NETTO2", "STRING_CENABRUTTO", "STRING_BRUTTO1", "STRING_WARBRUTTO",
                 "STRING_BRUTTO2", "KOD_VAT", "CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO",
                 "WAR_BRUTTO", "DOKMRAP:WARTOSC_NETTO", "DOKMRAP:WARTOSC_BRUTTO"},
                {7, 8, 9, 10, 11});
    // These frames span the full 7772, so without the cut to kBorders[6] = 4788 they would run on
    // past the last visible rule.
    for (std::string_view frame : {"BOXKOLUMNY", "LINEPOZYCJI", "BOXSUMA"}) {
        r.control(frame).setWidth(pz::kBorders[pz::kQuantityBorder]);
    }
}

// An inter-warehouse receipt (MP): the target warehouse in place of the supplier.
void PzRap::prepareTransfer(report::Report& r) {
    hideColumns(r,
                {"STRING_NRFAKTURY", "DOKHRAP:NUMER", "ADRESDOSTAWCY", "ADRESDOSTAWCYCD",
                 "IDKLIENTASTRING"},
                {});
    // The long warehouse name gets a taller cell, from 900 to 1108, which still ends above the
    // next row once that has moved up to 1740 - 626 = 1114.
    r.control("KON:NAZWA_PELNA").setHeight(208);
    for (std::string_view use : {"STRING_MAGAZYN", "MAG_OPIS", "STRING_UWAGI", "DOKMRAP:UWAGI"}) {
        report::ControlRef control = r.control(use);
        control.setY(control.y() - kTransferMove);
    }
    // The band loses the same 626 as its controls moved, from 2150 to 1524; otherwise an empty
    // strip would remain above the positions.
    report::BandRef header = r.band("NAGLOWEK");
    header.setHeight(header.height() - kTransferMove);
    r.setTitle("Dokument MP");
}

// Hiding INDEKS and border 2 joins the identifier and name columns. The joined text runs from 208
// to 208 + 2600 = 2808, short of the symbol column's border at 3012.
void PzRap::identifierOnSecondLine(report::Report& r) {
    hideColumns(r, {"INDEKS"}, {2});
    r.control("NAGLOWEKNAZWY")
        .setPosition(kIdentifierX, r.control("NAGLOWEKNAZWY").y(), kIdentifierWidth,
                     r.control("NAGLOWEKNAZWY").height());
    report::ControlRef identifier = r.control("NAGLOWEKINDEKSU");
    identifier.setPosition(kIdentifierX, 208, kIdentifierWidth, identifier.height());
    // The first line of the name and its continuation lines are moved together so that they stay
    // aligned.
    for (std::string_view use : {"TOWAR", "LINIAOPISU"}) {
        report::ControlRef control = r.control(use);
        control.setX(kIdentifierX);
        control.setWidth(kIdentifierWidth);
    }
}

void PzRap::textCaptions(report::Report& r) {
    r.control("STRING_SYMBOL").setText("        Symbol");
    r.control("STRING_ILOSC").setText("      Ilość");
    // Without prices the name heading is given 50 characters, but only the heading: the positions
    // are still broken at nameWidth_.
    const std::size_t width = p_.Wycena == 3 ? 50 : static_cast<std::size_t>(nameWidth_);
    report::ControlRef name = r.control("NAGLOWEKNAZWY");
    std::string caption = clipped(name.text());
    // Only a caption shorter than the width is padded, so a narrow setting never cuts the heading.
    if (caption.size() < width) {
        caption = rightInLetters(caption, width);
    }
    name.setText(caption);
}

void PzRap::customizeReport(report::Report& r) {
    shadeBoxes(r, {"BOXKOLUMNY", "BOXSUMA", "BOXSPECILOSC", "BOXSPECILOSCSUMA", "BOXKODY"});
    // A negative top margin counts as none.
    const std::int32_t top = std::max<std::int32_t>(0, p_.MarginesGorny);
    if (fastMode()) {
        // The fast printout starts at the top of the paper: the footer moves up instead.
        report::BandRef footer = r.band("STOPKA");
        // The margin is in millimetres and the layout in thousandths of an inch: a top margin of
        // 10 moves the footer up by 10 * 1000 / 25.4, cut to 393.
        footer.setY(footer.y() - static_cast<std::int32_t>(top * 1000 / 25.4));
        setMargins(r, 0, p_.MarginesBoczny);
    } else {
        setMargins(r, top, p_.MarginesBoczny);
    }
    // A target warehouse above zero marks a transfer. This is decided while the layout is being
    // prepared, and the outcome stays in targetWarehouse_ for the headers printed later.
    const double target =
        db::amountValue(field("ID_MAGAZYNU_DOCELOWEGO"), db::kAsWritten).toDouble();
    if (target > 0) {
        targetWarehouse_ =
            "Magazyn docelowy: " +
            vorrun::FUNCSQL("select symbol+' ( '+nazwa+' )' from magazyn where id_magazynu = " +
                            db::sqlNumber(target));
        prepareTransfer(r);
    }
    showLogo(r, p_.Logo, "IMAGE1");
    if (p_.DrukujGodzine == 1) {
        r.control("STRING_GODZINA").unhide();
        r.control("GODZINA").unhide();
    }
    if (footerHidden(r)) {
        r.band("STOPKA").hide();
    }
    // Value 3 has an empty heading because it prints no identifier: identifierOnSecondLine hides
    // the column, and printContinuation leaves the line out.
    static constexpr std::string_view kIdentifiers[] = {"Nr katalogowy", "Nr handlowy",
                                                        "Kod kreskowy", ""};
    r.control("NAGLOWEKINDEKSU")
        .setText(std::string(kIdentifiers[std::min<std::uint8_t>(p_.DrukujIndeks, 3)]));
    // The clamp mirrors ReceiptQuery, where 3 and more also mean PLU, so heading and column
    // content agree.
    static constexpr std::string_view kSymbols[] = {"sww/ku", "pkwiu", "kod cn", "kod plu"};
    r.control("NAGLOWEKSYMBOLU")
        .setText(std::string(kSymbols[std::min<std::uint8_t>(p_.DrukujPKW_SWW, 3)]));
    if (p_.Identw2Linii == 1 || p_.DrukujIndeks == 3) {
        identifierOnSecondLine(r);
    }
    // Pricing 0 needs the right "ArtykCenOZ" for the document's warehouse, and any answer but 1
    // hides the amounts. Other pricings never ask for the right. Only the figures disappear here;
    // headings and rules stay, unlike in withoutPrices.
    const bool purchasePricesHidden =
        p_.Wycena == 0 &&
        vorrun::POBIERZUPRAWNIENIE(
            "ArtykCenOZ", static_cast<std::int32_t>(
                              db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble())) !=
            1;
    if (purchasePricesHidden) {
        hideColumns(r,
                    {"CENA_NETTO", "CENA_BRUTTO", "WAR_NETTO", "WAR_BRUTTO",
                     "DOKMRAP:WARTOSC_NETTO", "DOKMRAP:WARTOSC_BRUTTO"},
                    {});
    }
    // Here goods leave the warehouse, so the captions speak of a recipient, an issue and the
    // person issuing.
    if (returnToSupplier()) {
        r.control("STRING_DOSTAWCA").setText("Odbiorca:");
        r.control("STRING_MAGAZYN").setText("Wydanie towaru z magazynu:");
        r.control("STRING_PRZYJAL").setText("Wydał");
    }
    if (textMode()) {
        textCaptions(r);
    }
    if (p_.PozycjeRozdzielajLinia == 0) {
        r.control("LINEPOZYCJI").hide();
    }
    if (p_.Wycena == 3) {
        withoutPrices(r);
    }
    // Barcodes are printed one point smaller than the layout's default of 8.
    if (p_.DrukujIndeks == 2) {
        Font font = r.control("INDEKS").font();
        font.points = 7;
        r.control("INDEKS").setFont(font);
    }
    r.set("TEKSTSTOPKI", app::outputState().TekstStopkiWydruku.str());
    // The time was taken once in prepare, so the documents of a run carry the same time.
    r.set("GODZINA", static_cast<std::int64_t>(godzina_));
}

// Steps of the document's header: false when the contractor could not be read.
bool PzRap::fillHeader() {
    report::Report& r = report();
    const double contractor = db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble();
    const std::int32_t date =
        static_cast<std::int32_t>(db::amountValue(field("DATA"), db::kAsWritten).toDouble());
    // Without a contractor the shared buffer is cleared; otherwise the header would show the
    // address left there by an earlier document.
    if (contractor == 0) {
        temba::kontrahent() = temba::KONTRAHENT{};
    } else if (framework::PodajAdresKontrahenta(date, contractor) == 1) {
        return false;
    }
    const temba::KONTRAHENT& kon = temba::kontrahent();
    r.set("KON:NAZWA_PELNA", targetWarehouse_.empty() ? kon.NAZWA_PELNA : targetWarehouse_);
    r.set("ADRESDOSTAWCY", kon.ULICA_LOKAL);
    r.set("ADRESDOSTAWCYCD", kon.KOD_POCZTOWY + " " + kon.MIEJSCOWOSC);
    r.set("IDKLIENTASTRING",
          p_.DrukujIdKlienta == 1 ? "Nr kontrahenta: " + db::sqlNumber(contractor) : std::string());
    r.set("MAG_OPIS",
          clipped(field("SYMBOL_MAGAZYNU")) + " ( " + clipped(field("NAZWA_MAGAZYNU")) + " )");
    // A document whose original is another document is a correction of it; equal ids mean it
    // stands on its own.
    const double own = db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble();
    const double base = db::amountValue(field("ID_DOK_ORYGINALNEGO"), db::kAsWritten).toDouble();
    // A sales correction is not among the places here, so its title reads "PRZYJĘCIA" and it may
    // show a base number, although it prints only return positions.
    const bool returnNote =
        !asReceipt_ && (place_ == Place::IssueCorrection || place_ == Place::ReceiptCorrection);
    // Cleared for each document, since a number left from the previous one would change this one's
    // title and totals.
    baseNumber_.clear();
    if (base != own && !returnNote) {
        baseNumber_ = clipped(temba::cutString(
            vorrun::FUNCSQL("select numer from dokument_magazynowy where id_dok_magazynowego=" +
                            db::sqlNumber(base)),
            30));
    }
    const std::string numer = clipped(field("NUMER"));
    // For a base document numbered 5 and a correction numbered 7 the title reads "DOKUMENT
    // PRZYJĘCIA nr 5 (7)"; a return note gives only its own number.
    title_ = "DOKUMENT " + std::string(returnNote ? "ZWROTU" : "PRZYJĘCIA") + " nr " +
             (baseNumber_.empty() ? numer : baseNumber_ + " (" + numer + ")");
    r.set("NAGLOWEKDOKUMENTU", title_);
    setDocumentTitle(r.title(), title_);
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(
        db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble(), header);
    r.set("NAGLOWEKFIRMOWY", header);
    glo().NUMERSTOPKI = temba::cutString(numer, 20);
    r.set("DOKMRAP:DATA", static_cast<std::int64_t>(date));
    r.set("DOKMRAP:NUMER", numer);
    r.set("DOKHRAP:NUMER", clipped(field("NUMER_HANDLOWEGO")));
    // Without remarks both the text and its caption are emptied instead of hidden, so the header
    // keeps its height.
    r.set("DOKMRAP:UWAGI", p_.DrukujUwagi == 1 ? temba::cutString(field("UWAGI"), 1000) : "");
    r.control("STRING_UWAGI").setText(p_.DrukujUwagi == 1 ? "Uwagi:" : "");
    r.control("STRING_NRFAKTURY")
        .setText(db::amountValue(field("ID_SADU"), db::kAsWritten).toDouble() > 0 ? "Nr sadu:"
                                                                                  : "Nr faktury:");
    convertOnce(r, {FastFlavour::A, "BOXKONTRAHENT", "BOXKOLUMNY", "LINE_STOPKA"});
    printBand("NAGLOWEKFIRMY", kHeaderText);
    printBand("NAGLOWEK", kHeaderText);
    // The value 0 prints the classifiers here, before the positions, and 1 prints them in
    // printClosing; any other value prints them in neither place.
    if (p_.PrzedPoPozycjach == 0) {
        printClassifiers(own, p_.PolaDodatkowe);
    }
    if (!baseNumber_.empty()) {
        printCorrectionList(
            "Wydruk dotyczy dokumentu przyjęcia " + baseNumber_ + " po korektach: ", base, own);
    }
    printBand("NAGLOWEKSTRONY", kHeadingText);
    return true;
}

// The order is binding: fillHeader sets baseNumber_, which decides whether printPositions adds up
// amounts, and printClosing needs the count, the totals and the failure flag that printPositions
// leaves behind. lastTitle_ is set only after the closing, so the mail subject names a document
// printed to its end.
void PzRap::processRecord() {
    startDocument();
    if (!fillHeader()) {
        endRun(temba::RequestCancelled);
    }
    printPositions();
    printClosing();
    lastTitle_ = title_;
    documentPrinted(db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(), title_);
}

void PzRap::printPositions() {
    counted_ = 0;
    totalQuantity_ = Decimal(0).rounded(4);
    totalNet_ = Decimal(0).rounded(2);
    totalGross_ = Decimal(0).rounded(2);
    positionsFailed_ = false;
    // The one part of query_ that depends on the document; the rest was fixed in prepare.
    query_.correctionOnly = db::amountValue(field("KOREKTA"), db::kAsWritten).toDouble() == 1;
    const std::string sql = receiptPositionsSql(
        query_, db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_GRUPY_KONTRAHENTA"), db::kAsWritten).toDouble());
    if (!vorrun::EXECSQL(sql)) {
        positionsFailed_ = true;
        stopOnFailure(vorrun::FILEERRORMSG());
        return;
    }
    while (vorrun::nextRow(db::VAX())) {
        printPosition();
    }
    // The loop also ends when a read fails, so the error code has to tell a broken read from the
    // end of the rows.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        positionsFailed_ = true;
        // The message is fetched before the channel is closed, so that closing cannot replace it.
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        stopOnFailure(error);
        return;
    }
    vorrun::CLOSESQL();
}

// The issue position a return corrects, on the second channel (the positions stay open on
// the first).
std::optional<CorrectedPosition> PzRap::correctedPosition() const {
    // Stays empty when the query fails or finds no row; the second channel is closed either way.
    std::optional<CorrectedPosition> issue;
    if (vorrun::ESQL2(
            "select cena_netto,cena_brutto,ilosc,przelicznik,rabat,rabat2 from "
            "pozycja_dokumentu_magazynowego where id_poz_dok_mag=" +
            db::sqlNumber(db::amountValue(row(kIdPozKorygowanej), db::kAsWritten).toDouble())) &&
        vorrun::nextRow(db::VAX2())) {
        const db::ResultChannel& v = db::VAX2();
        // The values are taken by position, so the select list above and the fields of
        // CorrectedPosition must keep the same order.
        issue = CorrectedPosition{db::amountValue(v.value(0), db::kAsWritten),
                                  db::amountValue(v.value(1), db::kAsWritten),
                                  db::amountValue(v.value(2), db::kAsWritten),
                                  db::amountValue(v.value(3), db::kAsWritten),
                                  db::amountValue(v.value(4), db::kAsWritten),
                                  db::amountValue(v.value(5), db::kAsWritten)};
    }
    vorrun::CLOSESQL2();
    return issue;
}

// A long quantity prints in small type a little lower, and the summary's total with it.
void PzRap::setQuantityCells(const std::string& quantity) {
    // Text mode works with characters, where type size and small shifts have no use.
    if (textMode()) {
        return;
    }
    report::Report& r = report();
    // Eight characters still print at 8 points; a ninth switches to 6.
    const bool small = clipped(quantity).size() > kLongQuantity;
    const std::int32_t drop = small ? kSmallQuantityDrop : 0;
    const auto place = [&](std::string_view use, std::string_view level) {
        report::ControlRef cell = r.control(use);
        Font font = cell.font();
        font.points = small ? 6 : 8;
        cell.setFont(font);
        // The height is taken from a neighbouring control rather than from the cell itself, so
        // repeated calls do not add up. ILOSC stands at 10 or at 10 + 15 = 25, however many
        // positions came before.
        cell.setY(r.control(level).y() + drop);
    };
    place("ILOSC", "JEDNOSTKA");
    place("CSUMA_ILOSCI", "DOKMRAP:WARTOSC_NETTO");
}

void PzRap::printPosition() {
    report::Report& r = report();
    // Raised before the row can be skipped, so the count matches the rows read.
    ++counted_;
    ReceiptRules rules;
    rules.wycena = p_.Wycena;
    rules.context = returnPlace()                        ? ReceiptContext::IssueReturn
                    : place_ == Place::ReceiptCorrection ? ReceiptContext::ReceiptCorrection
                                                         : ReceiptContext::Receipt;
    rules.purchaseHistory = fromHistory();
    rules.dokumentBrutto = clipped(field("TRYB_CEN")) == "Brutto";
    const std::string symbol = clipped(field("SYGNATURA"));
    rules.symbol = symbol;
    ReceiptRow position{db::amountValue(row(kCenaNetto), db::kAsWritten),
                        db::amountValue(row(kCenaBrutto), db::kAsWritten),
                        db::amountValue(row(kIlosc), db::kAsWritten),
                        db::amountValue(row(kPrzelicznik), db::kAsWritten),
                        db::amountValue(row(kRabat), db::kAsWritten),
                        db::amountValue(row(kRabat2), db::kAsWritten),
                        clipped(row(kKodVat)),
                        clipped(row(kRodzajPozycji))};
    std::optional<CorrectedPosition> issue;
    // Only a return priced without the stock history needs the issue position; in the other cases
    // the valuation receives an empty one.
    if (returnPlace() && !fromHistory()) {
        issue = correctedPosition();
    }
    const ReceiptValues v = valueReceiptPosition(rules, position, issue, obliczVat());
    if (v.skipped) {
        return;  // nothing left to return; the ordinal stays used
    }
    totalQuantity_ += v.ilosc;
    // Uses the same test as printClosing, which shows these sums only when it holds.
    if (sumsPositions()) {
        totalNet_ += v.wartoscNetto;
        totalGross_ += v.wartoscBrutto;
    }
    const std::string quantity = quantityText(v.ilosc);
    const std::string identifier = clipped(row(kIndeks));
    const std::string name = clipped(row(kNazwa));
    std::int32_t line = 1;
    // The call changes line: a value other than 0 afterwards means that part of the name is left,
    // which is printed below the position.
    const std::string first = vorrun::PODZIELLINIE(name, line, nameWidth_);
    addKol(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble(), name, identifier);
    setQuantityCells(quantity);
    r.set("LP", static_cast<std::int64_t>(counted_));
    r.set("INDEKS", identifier);
    r.set("TOWAR", first);
    r.set("SYMBOL", clipped(row(kSymbol)));
    r.set("JEDNOSTKA", clipped(row(kJednostka)));
    r.set("ILOSC", quantity);
    r.set("KOD_VAT", temba::cutString(position.kodVat, 2));
    r.set("CENA_NETTO", v.cenaNetto);
    r.set("CENA_BRUTTO", v.cenaBrutto);
    r.set("WAR_NETTO", v.wartoscNetto);
    r.set("WAR_BRUTTO", v.wartoscBrutto);
    printBand("POZYCJE", kBodyText);
    // Cleared so that a caption from the previous position does not appear beside this one's
    // continuation lines.
    r.set("OPISPOLA", std::string());
    // The last argument of printWrapped is false here, where the first line has already gone out,
    // and true for texts that begin on a line of their own.
    if (line != 0) {
        printWrapped(name, nameWidth_, false);
    }
    printContinuation(identifier);
    // The count is compared with the number of positions so that no separating line follows the
    // last one.
    ruleBetweenPositions(p_.PozycjeRozdzielajLinia == 1, counted_ < positionCount());
}

// A wrapped text with a caption on its first line only (none with the identifier on the
// second line: its column is gone).
void PzRap::printCaptioned(std::string_view caption, const std::string& text) {
    printLabelled("OPISPOLA", p_.Identw2Linii == 1 ? std::string_view() : caption, text, nameWidth_,
                  kBodyText);
}

void PzRap::printContinuation(const std::string& identifier) {
    const std::string nazwa2 = p_.NieDrukujNazwyCD == 1 ? std::string() : clipped(row(kNazwa2));
    if (!nazwa2.empty()) {
        printWrapped(nazwa2, nameWidth_, true);
    }
    if (p_.Identw2Linii == 1 && p_.DrukujIndeks != 3) {
        printWrapped(identifier, nameWidth_, true);
    }
    // The description in the row only shows whether there is one; the text itself is read again
    // from the table and cut to 1000 characters.
    if (p_.DrukujOpisPozycji == 1 && !blank(row(kOpis))) {
        const std::string opis = temba::cutString(
            vorrun::FUNCSQL(
                "select opis from pozycja_dokumentu_magazynowego where "
                "id_poz_dok_mag=" +
                db::sqlNumber(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble())),
            1000);
        printWrapped(clipped(opis), nameWidth_, true);
    }
    if (p_.Lokalizacja == 1 && !blank(row(kLokalizacja))) {
        printWrapped((textMode() ? "Lok:" : "") + clipped(row(kLokalizacja)), nameWidth_, true);
    }
    if (p_.DrukujNrSerii == 1 && !blank(row(kNrSerii))) {
        printCaptioned("Nr serii", clipped(row(kNrSerii)));
    }
    // The date is a day number, and an empty or zero one prints nothing.
    const std::int64_t expiry =
        static_cast<std::int64_t>(db::amountValue(row(kDataWaznosci), db::kAsWritten).toDouble());
    if (p_.DrukujDateWaznosci == 1 && expiry > 0) {
        printCaptioned("Data ważności", formatPicture(expiry, "d17"));
    }
}

void PzRap::printClosing() {
    report::Report& r = report();
    const double own = db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble();
    // Corrections are left out because their statement is narrowed by correctionOnly, which this
    // count does not know. After a failed read the count would be incomplete anyway.
    if (db::amountValue(field("KOREKTA"), db::kAsWritten).toDouble() != 1 && !positionsFailed_) {
        // Counted with the positions' own condition, so a receipt with issue ("R") positions
        // agrees with what it printed.
        const std::int32_t stored = static_cast<std::int32_t>(
            db::amountValue(
                vorrun::FUNCSQL(
                    "select count(*) from pozycja_dokumentu_magazynowego p with (nolock) where "
                    "p.id_dok_magazynowego=" +
                    db::sqlNumber(own) + query_.condition),
                db::kAsWritten)
                .toDouble());
        // Skipped rows are part of both numbers: with 12 stored rows, 2 of them skipped, counted_
        // is still 12 and the note goes on.
        if (stored != counted_) {
            vorrun::MSG_OSTRZEZENIE(
                "Wydrukowano inną ilość pozycji niż posiada dokument magazynowy.|Proszę ponowić "
                "wydruk lub skontaktować się z administratorem.");
            endRun(temba::RequestCancelled);
        }
    }
    if (sumsPositions()) {
        r.set("DOKMRAP:WARTOSC_NETTO", totalNet_);
        r.set("DOKMRAP:WARTOSC_BRUTTO", totalGross_);
    } else {
        // Stored totals are printed without their sign, so -12.50 appears as 12.50.
        r.set("DOKMRAP:WARTOSC_NETTO",
              db::amountValue(field("WARTOSC_NETTO"), db::kAsWritten).rounded(4).abs());
        r.set("DOKMRAP:WARTOSC_BRUTTO",
              db::amountValue(field("WARTOSC_BRUTTO"), db::kAsWritten).rounded(4).abs());
    }
    r.set("DANEPRACOWNIKA", p_.DrukujPracownika == 1
                                ? temba::cutString(clipped(field("IMIE_PRACOWNIKA")) + " " +
                                                       clipped(field("NAZWISKO_PRACOWNIKA")),
                                                   50)
                                : std::string());
    // The totals have to be in place before PODSUMOWANIE is printed, because the band shows the
    // values set at that moment.
    r.set("CSUMA_ILOSCI", quantityText(totalQuantity_));
    printBand("PODSUMOWANIE", kBodyText);
    // The VAT table comes from a database function given the document's id and price mode, not
    // from the totals added up here, so it does not follow the chosen pricing.
    if (p_.DrukujVat == 1) {
        printVatTable("select * from dbo.QF_Func_PodajTabVatuMag(" + db::sqlNumber(own) + ",'" +
                      clipped(field("TRYB_CEN")) + "')");
    }
    printOrderNumbers(p_.DrukujSpecZamKli, own, false);
    // For a receipt correction the list is narrowed to the side being printed: 'P' positions as a
    // receipt, 'R' as a return. Elsewhere the condition stays empty.
    if (p_.DrukujSpecIlosci == 1) {
        std::string condition;
        if (place_ == Place::ReceiptCorrection) {
            condition = asReceipt_ ? " and p.rodzaj_pozycji='P'" : " and p.rodzaj_pozycji='R'";
        }
        printQuantityList(own, condition);
    }
    if (p_.DrukujKodyEgz == 1) {
        printSerialCodes("Specyfikacja przyjętych egzemplarzy");
    }
    if (p_.PrzedPoPozycjach == 1) {
        printClassifiers(own, p_.PolaDodatkowe);
    }
    r.set("OPISWYCENY", opisWyceny_);
    printBand("PODPISY", kSignaturesText);
}

}  // namespace

// The third parameter is accepted but ignored. The id may be a warehouse or a trade document's,
// depending on the launch context, so the report parameters must be set before the call.
void PZ_Rap(std::uint8_t preview, std::uint8_t drukujJakoPrzyjecie, std::uint8_t,
            double documentId) {
    PzRap(preview, drukujJakoPrzyjecie, documentId).run();
}

}  // namespace qv::warehouse_docs
