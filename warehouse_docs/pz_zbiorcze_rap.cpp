// PZ_Zbiorcze_Rap, the collective goods receipt of one purchase invoice: the header of the
// trade document, every position of its warehouse documents in the chosen pricing, the totals,
// the invoice's own VAT table and the sections the variant asks for.

#include "warehouse_docs/pz_zbiorcze_rap.h"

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
#include "warehouse_docs/document_steps.h"
#include "warehouse_docs/position_values.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/pz_zbiorcze_layout.h"
#include "warehouse_docs/receipt_printout.h"

namespace qv::warehouse_docs {
namespace {

using report::Font;
using temba::glo;

// Longest quantity text, in characters, that keeps the normal 8 points. Eight characters still fit
// the rule; nine switch to 6 points.
constexpr std::size_t kLongQuantity = 8;
// How far the smaller quantity is moved down from the level of its neighbour, as its letters are
// lower than those beside it.
constexpr std::int32_t kSmallQuantityDrop = 15;
// Left edge and width of the name once it also takes over the identifier column. 208 + 2600 =
// 2808, which stays left of the border at 3058 where the symbol column begins.
constexpr std::int32_t kIdentifierX = 208;
constexpr std::int32_t kIdentifierWidth = 2600;

using receipt_column::Column;
using enum receipt_column::Column;

// Supplies the steps that the base class's run needs for this printout. The order matters: prepare
// reads the variant, so readVariantParameters must come first, and viewSpec and progressTotal give
// useful answers only after prepare has set tradeId_ and positions_. All state belongs to one run.
class PzZbiorczeRap final : public ReceiptPrintout {
  public:
    PzZbiorczeRap(std::uint8_t preview, double documentId)
        : ReceiptPrintout(preview, documentId, {}) {}

  protected:
    std::string procedureName() const override { return "PZ_Zbiorcze_Rap"; }
    const report::Layout& layout() const override { return pzZbiorczeLayout(); }
    // Selects the single trade document found by acceptPlace. It uses tradeId_ and not
    // documentId(), because from the warehouse-document list the two are ids of different tables.
    framework::ViewSpec viewSpec() const override {
        return {"DOKUMENT_HANDLOWY_RAP A", "A.ID_DOKUMENTU_HANDLOWEGO",
                "A.ID_DOKUMENTU_HANDLOWEGO=" + db::sqlNumber(tradeId_)};
    }
    std::optional<long long> progressTotal() override { return positions_; }
    // title_ is composed in fillHeader, so the subject is empty until the header has been filled.
    std::string outlookSubject() override { return temba::cutString(title_, 49); }

    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& r) override;
    void processRecord() override;

  private:
    void acceptPlace();
    // By default a border is hidden in all four table bands; a caller names fewer letters when the
    // rule should stay in some of them.
    void hideColumns(report::Report& r, std::initializer_list<std::string_view> uses,
                     std::initializer_list<int> borders, std::string_view bands = "HPDS");
    void withoutPrices(report::Report& r);
    void identifierOnSecondLine(report::Report& r);
    void prepareDocumentLayout(report::Report& r);
    bool fillHeader();
    void printPositions();
    void printPosition();
    void setQuantityCells(const std::string& quantity);
    void printLabelled(std::string_view label, const std::string& text);
    void printClosing();

    // Reads the row last fetched by the loop in printPositions, so it may be used only while that
    // query is open.
    std::string row(Column column) const { return db::VAX().value(column); }

    PzZbiorczeVariant p_;
    ReceiptQuery query_;
    double tradeId_ = 0;
    // SQL condition on the alias A that picks the positions for the checks and counts made before
    // printing. acceptPlace sets it along with tradeId_; the printed rows come from
    // receiptPositionsSql instead.
    std::string receiptCondition_;
    long long positions_ = 0;
    std::string opisWyceny_;
    std::int32_t godzina_ = 0;
    // Characters in one line of a name, second name or description; prepare chooses it.
    std::int32_t nameWidth_ = 28;
    // Set once the run-time changes of prepareDocumentLayout have been made, so they are not
    // repeated.
    bool laidOut_ = false;
    std::string title_;
    std::int32_t lp_ = 0;
    // Sums over the printed positions, restarted by printPositions. The net and gross sums stay at
    // zero when Wycena is 0, since printClosing then takes the amounts stored with the document.
    Decimal totalQuantity_;
    Decimal totalNet_;
    Decimal totalGross_;
};

void PzZbiorczeRap::readVariantParameters() {
    readDocumentVariant(PZZbiorczeOwnKeys, p_);
}

// The purchase places only. From the warehouse-document list the id is a warehouse
// document's: its trade document prints, and one without a trade document is refused.
void PzZbiorczeRap::acceptPlace() {
    const std::string context = clipped(temba::parametryRaportu().KONTEKST.str());
    const std::string id = db::sqlNumber(documentId());
    // A context that matches neither branch leaves the id at zero and so falls into the refusal
    // below.
    tradeId_ = 0;
    if (context == "QD_FV_Z" || context == "QZ_FVRR_Z") {
        tradeId_ = documentId();
        receiptCondition_ = "A.ID_DOK_HANDLOWEGO=" + id;
    } else if (context == "QD_ZEST_DM") {
        // A warehouse document without a trade document must end up as zero here, because that is
        // what the refusal tests. The positions checked are those of the documents marked in the
        // list under the current user's id, not only of the one the cursor stood on.
        tradeId_ =
            db::amountValue(vorrun::FUNCSQL("select id_dokumentu_handlowego from "
                                            "dokument_magazynowy where id_dok_magazynowego=" +
                                            id),
                            db::kAsWritten)
                .toDouble();
        receiptCondition_ =
            "A.ID_DOK_MAGAZYNOWEGO in (select id from zaznaczone where uzycie=1 and id_sesji=" +
            db::sqlNumber(glo().ID_UZYTKOWNIKA) + ")";
    }
    // Has to come before the next query, which is completed with receiptCondition_; an unlisted
    // context leaves that condition empty.
    if (tradeId_ <= 0) {
        vorrun::MSG_OSTRZEZENIE(
            "Wydruk przychodu zbiorczego można wykonać tylko dla faktur zakupu!");
        endRun(temba::RequestCancelled);
    }
    const std::string received = vorrun::FUNCSQL(
        "Select sum(a.ilosc) from pozycja_dokumentu_magazynowego a where a.Rodzaj_Pozycji='P' "
        "and " +
        receiptCondition_);
    // SQL's sum over no rows is null, so a blank answer is tested as well as zero. Receipt lines
    // that cancel out, such as 5 and -5, are refused too.
    if (blank(received) || db::amountValue(received, db::kAsWritten).isZero()) {
        vorrun::MSG_OSTRZEZENIE(
            "Nie można wydrukować przychodu zbiorczego, ponieważ nie znaleziono pozycji "
            "przychodowej!");
        endRun(temba::RequestCancelled);
    }
}

// acceptPlace goes first because it may refuse the run and because the position count below needs
// its condition. The rest turns the variant into the settings of the positions query and into
// values that stay fixed during the run.
void PzZbiorczeRap::prepare() {
    acceptPlace();
    // The default must be in place before receiptSortColumn translates the sort name into a
    // column.
    if (blank(p_.Sortowanie)) {
        p_.Sortowanie = "wg porządku dodawania";
    }
    query_.sort = receiptSortColumn(p_.Sortowanie);
    query_.indywidualnyKontrahenta = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    query_.drukujIndeks = p_.DrukujIndeks;
    query_.drukujPkwSww = p_.DrukujPKW_SWW;
    query_.pricing = receiptPricing(p_.Wycena, p_.IdCeny, false);
    // Positions are gathered by the trade document's id, which is what joins the lines of its
    // several warehouse documents into one receipt.
    query_.keyColumn = "p.id_dok_handlowego";
    // Needs query_.pricing from the lines above. An empty text makes printClosing print the
    // signatures without a pricing note.
    opisWyceny_ =
        p_.DrukujOpisWyceny == 1 ? "Wydrukowano w cenach: " + query_.pricing.text : std::string();
    // Taken once, so the printed time does not move on while a long document is being printed.
    godzina_ = clockNow();
    // The variant's own length counts only in text mode and only when it is not zero. The wider
    // name column overrides it: a length of 35 with Identw2Linii set still gives 40. The condition
    // for 40 must stay the same as the one in customizeReport that calls identifierOnSecondLine,
    // or the text would be broken for a column of another width.
    nameWidth_ = textMode() && p_.DlugoscNazwyTxt != 0 ? p_.DlugoscNazwyTxt : 28;
    if (p_.Identw2Linii == 1 || p_.DrukujIndeks == 3) {
        nameWidth_ = 40;
    }
    // Serves both the progress display and the test for the last position, which gets no dividing
    // rule after it.
    positions_ =
        db::amountValue(
            vorrun::FUNCSQL("select count(1) from pozycja_dokumentu_magazynowego A where " +
                            receiptCondition_),
            db::kAsWritten)
            .toInt64();
    temba::fetchFirma(glo().ID_FIRMY);
}

// Hides the named controls, then the given borders in each listed band. Border 7 with "HPDS" hides
// LINE_H7, LINE_P7, LINE_D7 and LINE_S7. Widths are left alone, so a caller that removes the last
// columns must shorten the frames itself.
void PzZbiorczeRap::hideColumns(report::Report& r, std::initializer_list<std::string_view> uses,
                                std::initializer_list<int> borders, std::string_view bands) {
    for (std::string_view use : uses) {
        r.control(use).hide();
    }
    for (int border : borders) {
        for (char band : bands) {
            r.control("LINE_" + std::string(1, band) + std::to_string(border)).hide();
        }
    }
}

// Removes everything to the right of the quantity. Border 6 is missing from the list on purpose:
// it becomes the table's right edge.
void PzZbiorczeRap::withoutPrices(report::Report& r) {
    hideColumns(
        r,
        {"STRING_ST", "STRING_PROC", "STRING_CENANETTO", "STRING_NETTO1", "STRING_WARNETTO",
         "STRING_NETTO2", "STRING_CENABRUTTO", "STRING_BRUTTO1", "STRING_WARBRUTTO",
         "STRING_BRUTTO2", "KOD_VAT", "CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO",
         "STRING_XXNETTO", "STRING_XXBRUTTO", "DOKHRAP:WARTOSC_NETTO", "DOKHRAP:WARTOSC_BRUTTO"},
        {7, 8, 9, 10, 11});
    // The horizontal frames would otherwise still run to 7500; they are cut to border 6, at 4458,
    // to close on the remaining rule.
    for (std::string_view frame : {"BOX1", "LINEPOZYCJI", "BOX11:6"}) {
        r.control(frame).setWidth(pz_zb::kBorders[pz_zb::kQuantityBorder]);
    }
}

// Merges the identifier and name columns. The identifier's cell and border 2 disappear from the
// headings, positions and continuation lines, but the rule stays in the totals band, which has no
// name to widen. printPosition then prints the identifier as a line of its own.
void PzZbiorczeRap::identifierOnSecondLine(report::Report& r) {
    hideColumns(r, {"INDEKS", "PUSTE_PKWIU", "PUSTE_LOPIS"}, {2}, "HPD");
    report::ControlRef name = r.control("NAGLOWEKNAZWY");
    name.setPosition(kIdentifierX, name.y(), kIdentifierWidth, name.height());
    report::ControlRef identifier = r.control("NAGLOWEKINDEKSU");
    // This 208 is the height of the second heading line, not the left edge of the same value: the
    // name heading stays on the first line and the identifier heading goes under it.
    identifier.setPosition(kIdentifierX, 208, kIdentifierWidth, identifier.height());
    for (std::string_view use : {"TOWAR", "LINIAOPISU"}) {
        report::ControlRef control = r.control(use);
        control.setX(kIdentifierX);
        control.setWidth(kIdentifierWidth);
    }
    // With DrukujIndeks 3 no identifier is printed at all, so its heading is emptied while the
    // name keeps the wider column.
    if (p_.DrukujIndeks == 3) {
        identifier.setText("");
    }
}

// Settings that hold for the whole run and need no contractor data. Those that depend on the print
// mode's conversion wait for prepareDocumentLayout. A negative top margin counts as zero.
void PzZbiorczeRap::customizeReport(report::Report& r) {
    const std::int32_t top = std::max<std::int32_t>(0, p_.MarginesGorny);
    if (fastMode()) {
        report::BandRef footer = r.band("STOPKA");
        // In fast mode the top margin given to the report is zero, and the footer is raised by
        // that amount instead. The margin is in millimetres and the layout in thousandths of an
        // inch: 10 mm gives 10 * 1000 / 25.4, cut to 393.
        footer.setY(footer.y() - static_cast<std::int32_t>(top * 1000 / 25.4));
        setMargins(r, 0, p_.MarginesBoczny);
    } else {
        setMargins(r, top, p_.MarginesBoczny);
    }
    const double warehouse = db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble();
    // A document with no warehouse gets an empty line and no lookup.
    r.set("MAG_OPIS", warehouse > 0
                          ? "Magazyn: " + vorrun::FUNCSQL("select symbol+' ( '+nazwa+' )' from "
                                                          "magazyn where id_magazynu = " +
                                                          db::sqlNumber(warehouse))
                          : std::string());
    showLogo(r, p_.Logo, "IMAGE1");
    if (p_.DrukujGodzine == 1) {
        r.control("STRING_GODZINA").unhide();
        r.control("GODZINA").unhide();
    }
    if (footerHidden(r)) {
        r.band("STOPKA").hide();
    }
    // The VAT table's boxes keep their shade.
    shadeBoxes(r, {"BOX1", "BOX11:6", "BOX6:5", "BOX6:6", "BOX11:6:1"});
    static constexpr std::string_view kIdentifiers[] = {"Nr katalogowy", "Nr handlowy",
                                                        "Kod kreskowy"};
    // The table has three entries, so this test also keeps the index in range. Value 3 means no
    // identifier and is dealt with in identifierOnSecondLine.
    if (p_.DrukujIndeks <= 2) {
        r.control("NAGLOWEKINDEKSU").setText(std::string(kIdentifiers[p_.DrukujIndeks]));
    }
    static constexpr std::string_view kSymbols[] = {"sww/ku", "pkwiu", "kod cn", "kod plu"};
    // Values above 3 are read as 3, which keeps the index inside the four entries.
    r.control("NAGLOWEKSYMBOLU")
        .setText(std::string(kSymbols[std::min<std::uint8_t>(p_.DrukujPKW_SWW, 3)]));
    if (p_.Identw2Linii == 1 || p_.DrukujIndeks == 3) {
        identifierOnSecondLine(r);
    }
    // With Wycena 0, a user whose ArtykCenOZ right for this warehouse is not 1 gets the amounts
    // hidden. The border list is empty, so headings and rules stay and the columns print blank,
    // unlike withoutPrices, which removes them.
    if (p_.Wycena == 0 &&
        vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(warehouse)) != 1) {
        hideColumns(r,
                    {"CENA_NETTO", "CENA_BRUTTO", "WAR_NETTO", "WAR_BRUTTO",
                     "DOKHRAP:WARTOSC_NETTO", "DOKHRAP:WARTOSC_BRUTTO"},
                    {});
    }
    app::outputState().KOL.clear();
    r.set("TEKSTSTOPKI", app::outputState().TekstStopkiWydruku.str());
    // Set whether or not the time is printed; the control shows only if DrukujGodzine revealed it
    // above.
    r.set("GODZINA", static_cast<std::int64_t>(godzina_));
}

// Before the document's first band.
void PzZbiorczeRap::prepareDocumentLayout(report::Report& r) {
    convertOnce(r, {FastFlavour::A, "BOX7", "BOX1", "LINE16"});
    if (laidOut_) {
        return;
    }
    // The flag goes up before the changes, which act on the report's own controls and so last for
    // the rest of the run.
    laidOut_ = true;
    if (textMode()) {
        // Text mode positions headings by leading spaces: eight spaces and "Symbol" make 14
        // characters, the length of the SYMBOL field's picture.
        r.control("STRING_SYMBOL").setText("        Symbol");
        r.control("STRING_ILOSC").setText("      Ilość");
        // Without prices the name heading is laid out for 50 characters; otherwise it follows the
        // line length chosen in prepare.
        const std::size_t width = p_.Wycena == 3 ? 50 : static_cast<std::size_t>(nameWidth_);
        report::ControlRef name = r.control("NAGLOWEKNAZWY");
        name.setText(rightInLetters(clipped(name.text()), width));
    }
    if (p_.PozycjeRozdzielajLinia == 0) {
        r.control("LINEPOZYCJI").hide();
    }
    if (p_.Wycena == 3) {
        withoutPrices(r);
    }
    if (p_.DrukujIndeks == 2) {
        // Copies the font and changes only its size, so the typeface and style of the control are
        // kept.
        Font font = r.control("INDEKS").font();
        font.points = 7;
        r.control("INDEKS").setFont(font);
    }
}

// Fills the header fields and prints the bands down to the column headings. It returns false,
// before printing anything, when the contractor's address lookup answers 1; processRecord then
// cancels the run.
bool PzZbiorczeRap::fillHeader() {
    report::Report& r = report();
    const double contractor = db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble();
    const std::int32_t date = static_cast<std::int32_t>(
        db::amountValue(field("DATA_WYSTAWIENIA"), db::kAsWritten).toDouble());
    // Without a contractor the shared buffer is cleared, since it could still hold a supplier from
    // an earlier lookup and the lines below print whatever it contains.
    if (contractor == 0) {
        temba::kontrahent() = temba::KONTRAHENT{};
    } else if (framework::PodajAdresKontrahenta(date, contractor) == 1) {
        return false;
    }
    const temba::KONTRAHENT& kon = temba::kontrahent();
    r.set("KON:NAZWA_PELNA", kon.NAZWA_PELNA);
    r.set("ADRESODBIORCY", kon.ULICA_LOKAL);
    r.set("KON:MIEJSCOWOSC", kon.MIEJSCOWOSC);
    const std::string numer = clipped(field("NUMER"));
    title_ = "PRZYCHÓD ZBIORCZY nr " + numer;
    r.set("NAGLOWEKDOKUMENTU", title_);
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(
        db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble(), header);
    r.set("NAGLOWEKFIRMOWY", header);
    glo().NUMERSTOPKI = temba::cutString(numer, 19);
    r.set("DOKHRAP:DATA_WYSTAWIENIA", static_cast<std::int64_t>(date));
    r.set("DOKHRAP:NUMER", numer);
    // The label is emptied together with the text, so no lone "Uwagi:" is left. The cut at 1000
    // matches the field's picture.
    r.set("DOKHRAP:UWAGI", p_.DrukujUwagi == 1 ? temba::cutString(field("UWAGI"), 1000) : "");
    r.control("STRING_UWAGI").setText(p_.DrukujUwagi == 1 ? "Uwagi:" : "");
    setDocumentTitle(r.title(), title_);
    // Must precede the first printBand, because bands print with the controls as they stand at
    // that moment.
    prepareDocumentLayout(r);
    printBand("NAGLOWEKFIRMY", kHeaderText);
    printBand("NAGLOWEK", kHeaderText);
    // The additional fields print here for 0 and in printClosing for 1; another value prints them
    // in neither place.
    if (p_.PrzedPoPozycjach == 0) {
        printClassifiers(tradeId_, p_.PolaDodatkowe, "Dokument_handlowy",
                         "id_dokumentu_handlowego");
    }
    printBand("NAGLOWEKSTRONY", kHeadingText);
    return true;
}

// The order is fixed: the header sets title_, the positions build the sums, and the closing part
// prints them. documentPrinted comes last and needs the finished title.
void PzZbiorczeRap::processRecord() {
    startDocument();
    if (!fillHeader()) {
        endRun(temba::RequestCancelled);
    }
    printPositions();
    printClosing();
    documentPrinted(db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(), title_);
}

void PzZbiorczeRap::printPositions() {
    lp_ = 0;
    // The sums start again from zero, with four decimal places for the quantity and two for the
    // money.
    totalQuantity_ = Decimal(0).rounded(4);
    totalNet_ = Decimal(0).rounded(2);
    totalGross_ = Decimal(0).rounded(2);
    // Must be set before the query text is built. printClosing reads it again, so that the
    // quantity list covers the same positions as the table.
    query_.correctionOnly = db::amountValue(field("DOK_KOREKTY"), db::kAsWritten).toDouble() == 1;
    const std::string sql = receiptPositionsSql(
        query_, tradeId_, db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_GRUPY_KONTRAHENTA"), db::kAsWritten).toDouble());
    if (!vorrun::EXECSQL(sql)) {
        stopOnFailure(vorrun::FILEERRORMSG());
        return;
    }
    while (vorrun::nextRow(db::VAX())) {
        printPosition();
    }
    // The loop ends both at the last row and on a read failure; only the error code tells them
    // apart. The message is read before CLOSESQL so that closing cannot replace it, and the query
    // is closed on both paths.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        stopOnFailure(error);
        return;
    }
    vorrun::CLOSESQL();
}

// Fits the quantity to its column. Up to eight characters print in 8 points level with the
// neighbouring cell; a longer text prints in 6 points, 15 lower, so ILOSC2 moves from 10 to 25. It
// runs for each position because a short quantity after a long one has to restore the normal size.
void PzZbiorczeRap::setQuantityCells(const std::string& quantity) {
    if (textMode()) {
        return;
    }
    report::Report& r = report();
    const bool small = clipped(quantity).size() > kLongQuantity;
    const auto place = [&](std::string_view use, std::string_view level) {
        report::ControlRef cell = r.control(use);
        Font font = cell.font();
        font.points = small ? 6 : 8;
        cell.setFont(font);
        // The height is taken from the neighbour and not from the cell itself, so repeated calls
        // do not add up the drop.
        cell.setY(r.control(level).y() + (small ? kSmallQuantityDrop : 0));
    };
    place("ILOSC2", "JEDNOSTKA");
    place("CSUMA_ILOSCI", "STRING_XXNETTO");
}

// Values the current row, adds it to the sums and prints the main line, then the optional
// continuation lines in a fixed order: rest of the name, second name, identifier, description,
// location, serial number, expiry date.
void PzZbiorczeRap::printPosition() {
    report::Report& r = report();
    ++lp_;
    ReceiptRules rules;
    rules.wycena = p_.Wycena;
    rules.dokumentBrutto = clipped(field("BRUTTO_NETTO")) == "Brutto";
    rules.symbol = "";  // every quantity as it is stored
    // The values are matched to the fields of ReceiptRow by position, so their order here must
    // follow that type's declaration.
    const ReceiptRow position{db::amountValue(row(kCenaNetto), db::kAsWritten),
                              db::amountValue(row(kCenaBrutto), db::kAsWritten),
                              db::amountValue(row(kIlosc), db::kAsWritten),
                              db::amountValue(row(kPrzelicznik), db::kAsWritten),
                              db::amountValue(row(kRabat), db::kAsWritten),
                              db::amountValue(row(kRabat2), db::kAsWritten),
                              clipped(row(kKodVat)),
                              clipped(row(kRodzajPozycji))};
    const ReceiptValues v = valueReceiptPosition(rules, position, std::nullopt, obliczVat());
    totalQuantity_ += v.ilosc;
    // The quantity is summed in all pricings, the money only when it was recalculated: for Wycena
    // 0 the closing part prints the document's stored totals.
    if (p_.Wycena != 0) {
        totalNet_ += v.wartoscNetto;
        totalGross_ += v.wartoscBrutto;
    }
    const std::string quantity = quantityText(v.ilosc);
    const std::string name = clipped(row(kNazwa));
    const std::string identifier = clipped(row(kIndeks));
    // line goes in as 1 for the first line of the name. PODZIELLINIE updates it, and a value other
    // than 0 afterwards means that more of the name is left to print.
    std::int32_t line = 1;
    const std::string first = vorrun::PODZIELLINIE(name, line, nameWidth_);
    addKol(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble(), name, identifier);
    setQuantityCells(quantity);
    r.set("LP", static_cast<std::int64_t>(lp_));
    r.set("INDEKS", identifier);
    r.set("TOWAR", temba::cutString(first, 100));
    r.set("SYMBOL", temba::cutString(clipped(row(kSymbol)), 14));
    r.set("JEDNOSTKA", clipped(row(kJednostka)));
    r.set("ILOSC2", quantity);
    r.set("KOD_VAT", temba::cutString(position.kodVat, 2));
    r.set("CENA_NETTO", v.cenaNetto);
    r.set("CENA_BRUTTO", v.cenaBrutto);
    r.set("WAR_NETTO", v.wartoscNetto);
    r.set("WAR_BRUTTO", v.wartoscBrutto);
    // The label shares its column with the identifier, so it is emptied before the unlabelled
    // continuation lines print.
    r.set("OPIS_NRSER_DATWAZ", std::string());
    printBand("POZYCJE", kBodyText);
    // The false says that the first line is already on paper, in the main row; texts that start on
    // a continuation line pass true.
    if (line != 0) {
        printWrapped(name, nameWidth_, false);
    }
    const std::string nazwa2 = p_.NieDrukujNazwyCD == 1 ? std::string() : clipped(row(kNazwa2));
    if (!nazwa2.empty()) {
        printWrapped(nazwa2, nameWidth_, true);
    }
    if (p_.Identw2Linii == 1 && p_.DrukujIndeks != 3) {
        printLine("POZYCJA2", identifier, kBodyText);
    }
    // The row's own value only tells whether there is a description. The text printed is read
    // again from the table by the position's id and cut to 1000 characters.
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
        printLine("POZYCJA2", (textMode() ? "Lok:" : "") + clipped(row(kLokalizacja)), kBodyText);
    }
    if (p_.DrukujNrSerii == 1 && !blank(row(kNrSerii))) {
        printLabelled("Nr serii", temba::cutString(clipped(row(kNrSerii)), 50));
    }
    // The date is held as a number, and 0 stands for no date, so such positions get no expiry
    // line.
    const std::int64_t expiry =
        static_cast<std::int64_t>(db::amountValue(row(kDataWaznosci), db::kAsWritten).toDouble());
    if (p_.DrukujDateWaznosci == 1 && expiry != 0) {
        printLabelled("Data ważności", formatPicture(expiry, "d17"));
    }
    // The rule goes between positions only: of three positions, the first two pass true for the
    // second argument and the third passes false.
    ruleBetweenPositions(p_.PozycjeRozdzielajLinia == 1, lp_ < positions_);
}

// Wrapped lines with a label on the first only; the label is cleared after the last.
void PzZbiorczeRap::printLabelled(std::string_view label, const std::string& text) {
    // The class name is needed, since this method hides the base one of the same name. With the
    // identifier on the second line the text has moved over the label's column, so the label is
    // left out.
    DocumentPrintout::printLabelled("OPIS_NRSER_DATWAZ",
                                    p_.Identw2Linii == 1 ? std::string_view() : label, text,
                                    nameWidth_, kBodyText);
}

void PzZbiorczeRap::printClosing() {
    report::Report& r = report();
    // Stored totals are printed without their sign: -120.50 appears as 120.50. In the other
    // pricings the sums built by printPositions are used as they are.
    if (p_.Wycena == 0) {
        r.set("DOKHRAP:WARTOSC_NETTO",
              db::amountValue(field("WARTOSC_NETTO"), db::kAsWritten).rounded(4).abs());
        r.set("DOKHRAP:WARTOSC_BRUTTO",
              db::amountValue(field("WARTOSC_BRUTTO"), db::kAsWritten).rounded(4).abs());
    } else {
        r.set("DOKHRAP:WARTOSC_NETTO", totalNet_);
        r.set("DOKHRAP:WARTOSC_BRUTTO", totalGross_);
    }
    r.set("CSUMA_ILOSCI", quantityText(totalQuantity_));
    std::string employee;
    // The first name and surname come from two lookups, joined by a space and cut to 50
    // characters. If the option is off, the empty text still has to be set for the signatures.
    if (p_.DrukujPracownika == 1) {
        employee = temba::cutString(
            clipped(vorrun::FUNCSQL(
                "select imie_1 from pracownik where id_pracownika=" +
                db::sqlNumber(
                    db::amountValue(field("ID_PRACOWNIKA"), db::kAsWritten).toDouble()))) +
                " " +
                clipped(vorrun::FUNCSQL(
                    "select nazwisko from pracownik where id_pracownika=" +
                    db::sqlNumber(
                        db::amountValue(field("ID_PRACOWNIKA"), db::kAsWritten).toDouble()))),
            50);
    }
    r.set("DANEPRACOWNIKA", employee);
    printBand("PODSUMOWANIE", kBodyText);
    // These rows are the ones stored for the trade document, so the table does not follow the
    // chosen pricing.
    if (p_.DrukujVat == 1) {
        printVatTable(
            "select kod_vat,netto,vat from inter_dokh_vat_v where id_dokumentu_handlowego=" +
            db::sqlNumber(tradeId_));
    }
    // Settings above 3 are treated as 3, so 5 prints the same section as 3.
    printOrderNumbers(p_.DrukujSpecZamKli > 3 ? 3 : p_.DrukujSpecZamKli, tradeId_, false,
                      "pdm.id_dok_handlowego");
    if (p_.DrukujSpecIlosci == 1) {
        // Only the positions that printed: a correcting document's correction positions.
        printQuantityList(tradeId_, query_.correctionOnly ? " and p.poz_korekty=1" : "",
                          "p.id_dok_handlowego");
    }
    if (p_.DrukujKodyEgz == 1) {
        printSerialCodes("Specyfikacja przyjętych egzemplarzy");
    }
    if (p_.PrzedPoPozycjach == 1) {
        printClassifiers(tradeId_, p_.PolaDodatkowe, "Dokument_handlowy",
                         "id_dokumentu_handlowego");
    }
    // Set just before the band that closes the document; the text was composed in prepare.
    r.set("OPISWYCENY", opisWyceny_);
    printBand("PODPISY", kSignaturesText);
}

}  // namespace

// The two unnamed parameters are accepted but not used. The printout object exists only for this
// call, so totals, title and layout flags start fresh each time.
void PZ_Zbiorcze_Rap(std::uint8_t preview, std::uint8_t, std::uint8_t, double documentId) {
    PzZbiorczeRap(preview, documentId).run();
}

}  // namespace qv::warehouse_docs
