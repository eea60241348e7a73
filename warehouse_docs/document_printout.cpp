/*
 * Supplies the steps that warehouse document printouts share: choosing the documents, printing
 * text lines and optional sections, and adapting the layout to fast text printing. A section
 * usually runs a statement, puts each row into report fields and prints a band, with its heading
 * held back until there is something to show. Weights and serial-code positions are gathered with
 * addWeight and addKol while a document is printed, and printWeights and printSerialCodes read
 * them afterwards. startDocument must therefore run before each document, or the earlier one's
 * data would be carried over. Most statement failures show a warning and the printout goes on; the
 * VAT table hands its failure to stopOnFailure.
 */
#include "warehouse_docs/document_printout.h"

#include <algorithm>
#include <functional>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout/serial_codes.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"
#include "warehouse_docs/document_steps.h"
#include "warehouse_docs/position_values.h"
#include "warehouse_docs/positions_query.h"

namespace qv::warehouse_docs {
namespace {

using report::Font;
using temba::glo;

// The line of the one-line band ZAMOWIENIA (it shows LINIAOPISU).
constexpr std::string_view kLineControl = "LINIAOPISU:2";
constexpr std::int32_t kTractorFeed = 8;
// The print property of the paper bin, as the run time numbers it.
constexpr int kPaperBinProperty = 0x7B06;
// The total's units, in the order the total is written.
constexpr std::string_view kWeightUnits[] = {"t", "kg", "dkg", "g"};

// A statement can fail while its rows are read (the database computes them as they come):
// the driver's words are shown, and the section ends with what was read.
bool warnedAfterRows() {
    // Must be called after the row loop and before the channel is closed, as the callers here do:
    // nextRow ends the loop alike for the last row and for a failure, and only the error code
    // separates them.
    if (vorrun::ERRORCODE() != vorrun::kFileSystemError) {
        return false;
    }
    vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
    return true;
}

// A 17-point font becomes plain 16-point Courier New in either case. Flavour A leaves other fonts
// alone; otherwise they become Arial with 6 points raised to 7, 10 kept and the rest set to 8, so
// 12-point bold turns into 8-point bold.
Font fastFont(const Font& was, FastFlavour flavour) {
    Font font = was;
    const double size = was.points;
    if (size == 17) {
        font.face = "Courier New";
        font.points = 16;
        font.bold = false;
        font.italic = false;
        font.underline = false;
        return font;
    }
    if (flavour == FastFlavour::A) {
        return was;
    }
    font.face = "Arial";
    font.points = size == 6 ? 7 : size == 10 ? 10 : 8;
    return font;
}

// Texts gathered three to a line, each line beginning with a blank, the texts joined by a
// comma and a blank; a text equal to the one before it is left out.
class LinesOfThree {
  public:
    // Only neighbours are compared, so A, A, B, C prints as " A, B, C", while A, B, A keeps both
    // A's. The comparison also holds across a line break, since last_ is not cleared with the
    // line.
    void add(const std::string& text, const std::function<void(const std::string&)>& print) {
        if (text == last_) {
            return;  // the same text twice in a row goes once
        }
        last_ = text;
        line_ += (count_ == 0 ? " " : ", ") + text;
        if (++count_ == 3) {
            print(line_);
            line_.clear();
            count_ = 0;
        }
    }
    // Prints the one or two texts left over from an unfinished group of three. It does not reset
    // the line, so it is called once, after the last add.
    void finish(const std::function<void(const std::string&)>& print) {
        if (count_ > 0) {
            print(line_);
        }
    }

  private:
    std::string last_;
    std::string line_;
    int count_ = 0;
};

}  // namespace

// The context is trimmed first, then must match a listed name exactly, including case. An empty
// list gives false. The constructor asks once, so the context has to be set before the printout
// object is created.
bool launchContextIn(std::span<const std::string_view> contexts) {
    const std::string context = clipped(temba::parametryRaportu().KONTEKST.str());
    return std::find(contexts.begin(), contexts.end(), context) != contexts.end();
}

void convertForFastMode(report::Report& r, const FastConversion& conversion) {
    std::vector<report::ControlRef> boxes;
    for (report::ControlRef control : r.controls()) {
        switch (control.kind()) {
            case report::ControlKind::String:
            case report::ControlKind::Text:
                control.setFont(fastFont(control.font(), conversion.flavour));
                break;
            case report::ControlKind::Line:
                // Leaves only lines with a width visible. A vertical rule, whose width is 0,
                // disappears; a line with a width ends visible even if it was hidden before.
                control.hide();
                if (control.width() != 0) {
                    control.unhide();
                }
                break;
            case report::ControlKind::Box:
                // Boxes are only collected here, because replacing them creates new controls and
                // the report's controls are still being walked.
                boxes.push_back(control);
                break;
            default:
                break;
        }
    }
    for (report::ControlRef box : boxes) {
        const std::string use = box.use();
        // A box that was already hidden leaves no line behind, and neither does keptBox. Otherwise
        // the top edge becomes a line, and headingBox gets its bottom edge too: at y 100 with
        // height 300, lines at 100 and 400. Each box is hidden afterwards.
        if (!box.hidden() && use != conversion.keptBox) {
            r.create(box.band(), report::Line{.at = {box.x(), box.y(), box.width(), 0}});
            if (use == conversion.headingBox) {
                r.create(box.band(),
                         report::Line{.at = {box.x(), box.y() + box.height(), box.width(), 0}});
            }
        }
        box.hide();
    }
    if (!conversion.footerRule.empty() && r.hasControl(conversion.footerRule)) {
        r.control(conversion.footerRule).hide();
    }
}

DocumentPrintout::DocumentPrintout(std::uint8_t preview, double documentId,
                                   std::span<const std::string_view> tradeContexts)
    : ReportProcedure(preview),
      documentId_(documentId),
      tradeDocument_(launchContextIn(tradeContexts)) {}

// The same documentId_ is a trade document's id or a warehouse document's id, depending on the
// launch context read in the constructor. progressTotal makes the same choice, so the count and
// the view follow one selection.
framework::ViewSpec DocumentPrintout::viewSpec() const {
    const std::string id = db::sqlNumber(documentId_);
    return {"DOKUMENT_MAGAZYNOWY_RAP A", "A.ID_DOK_MAGAZYNOWEGO",
            tradeDocument_ ? "A.ID_DOKUMENTU_HANDLOWEGO=" + id : "A.ID_DOK_MAGAZYNOWEGO=" + id};
}

std::optional<long long> DocumentPrintout::progressTotal() {
    const std::string id = db::sqlNumber(documentId_);
    const std::string condition =
        tradeDocument_ ? "A.ID_DOK_HANDLOWEGO=" + id : "A.ID_DOK_MAGAZYNOWEGO=" + id;
    const std::string count =
        vorrun::FUNCSQL("select count(*) from pozycja_dokumentu_magazynowego A where " + condition);
    // The count is also kept in positionCount_, which holds the real number only once
    // progressTotal has run.
    positionCount_ = db::amountValue(count, db::kAsWritten).toInt64();
    return positionCount_;
}

framework::TextModePrinter* DocumentPrintout::textModePrinter() {
    return &framework::texprinPrinter();
}

std::string DocumentPrintout::outlookRecipient() {
    return framework::POBIERZEMAILKONTRAHENTA(lastContractor_);
}

std::string DocumentPrintout::outlookSubject() {
    return temba::cutString(lastTitle_, 100);
}

// Remembers whom and what the mail is for. outlookRecipient and outlookSubject read these values
// later, so when several documents are printed the last one reported here decides both.
void DocumentPrintout::documentPrinted(double contractorId, const std::string& title) {
    lastContractor_ = contractorId;
    lastTitle_ = title;
}

// The weights belong to this object, but KOL is application-wide output state, so it may also hold
// entries from outside this printout until it is cleared here.
void DocumentPrintout::startDocument() {
    weights_.clear();
    weightTotals_.clear();
    app::outputState().KOL.clear();
    report().set("DUZYTEKST", std::string());
}

// Only the Heading section gets the heading style; each other section, including the gaps and the
// framed ones, falls back to the body style.
framework::TextBand DocumentPrintout::sectionBand(Section section) const {
    return section == Section::Heading ? heading() : body();
}

void DocumentPrintout::printLine(std::string_view band, const std::string& text) {
    printLine(band, text, sectionBand(Section::Body));
}

void DocumentPrintout::printLine(std::string_view band, const std::string& text,
                                 const framework::TextBand& as) {
    // The field must be set before the band is printed, since the band shows whatever the field
    // holds at that moment.
    report().set("LINIAOPISU", text);
    printBand(band, as);
}

// PODZIELLINIE returns line n and sets n to 0 when no more follow; a three-line text takes calls
// with 1, 2 and 3. The first call is made even when fromFirst is false, because it tells whether
// there is a second line; the first line itself is then left to the caller.
void DocumentPrintout::printWrapped(const std::string& text, std::int32_t width, bool fromFirst) {
    std::int32_t n = 1;
    std::string line = vorrun::PODZIELLINIE(text, n, width);
    if (fromFirst) {
        printLine("POZYCJA2", line);
    }
    while (n != 0) {
        ++n;
        line = vorrun::PODZIELLINIE(text, n, width);
        printLine("POZYCJA2", line);
    }
}

void DocumentPrintout::printLabelled(std::string_view field, std::string_view label,
                                     const std::string& text, std::int32_t width,
                                     const framework::TextBand& as) {
    report().set(field, std::string(label));
    std::int32_t n = 1;
    printLine("POZYCJA2", vorrun::PODZIELLINIE(text, n, width), as);
    // The label is emptied after the first line so that continuation lines print without it, and
    // so that it does not show up in later bands.
    report().set(field, std::string());
    while (n != 0) {
        ++n;
        printLine("POZYCJA2", vorrun::PODZIELLINIE(text, n, width), as);
    }
}

// A rule goes between positions only, so none follows the last one. The pointer is tested because
// textModePrinter may yield none.
void DocumentPrintout::ruleBetweenPositions(bool separated, bool more) {
    if (!textMode() || !separated || !more) {
        return;
    }
    if (framework::TextModePrinter* text = textModePrinter()) {
        text->LINIARAPORTUTXT();
    }
}

// Puts the name and identifier headings in one column, sharing x and width, and moves the fields
// below to match. The identifier is returned so that the caller can adjust it further.
report::ControlRef DocumentPrintout::identifierUnderName(report::Report& r, std::int32_t w) {
    constexpr std::int32_t x = 208;
    report::ControlRef name = r.control("NAGLOWEKNAZWY");
    name.setX(x);
    name.setWidth(w);
    report::ControlRef identifier = r.control("NAGLOWEKINDEKSU");
    identifier.setPosition(x, 208, w, identifier.height());
    for (std::string_view use : {"TOWAR", "LINIAOPISU"}) {
        report::ControlRef control = r.control(use);
        control.setX(x);
        control.setWidth(w);
    }
    if (textMode()) {
        r.control("STRING_LOKALIZACJA").hide();
        r.control("LINIALOKALIZACJI").setX(x);
    }
    return identifier;
}

// Changes the control itself, so the type stays on for later lines until it is switched off. Each
// heading therefore wraps its printLine between a call with true and one with false.
void DocumentPrintout::setHeadingType(bool on) {
    report::ControlRef line = report().control(kLineControl);
    Font font = line.font();
    font.bold = on;
    font.italic = on;
    font.underline = on;
    line.setFont(font);
}

void DocumentPrintout::printAdvanceInvoices(double tradeDocumentId) {
    // Dates are stored as day numbers and shifted by 36163 to the server's day 0, which is
    // 1900-01-01: a stored 36164 prints as 1900-01-02. Style 120 starts with year-month-day, and
    // ten characters keep just that part.
    const bool ok = vorrun::ESQL2(
        "select numer+' z dnia '+convert(varchar(10),convert(datetime,dh.data_wystawienia-36163),"
        "120) from dokument_handlowy dh where dh.id_fzal_org=" +
        db::sqlNumber(tradeDocumentId) + " order by dh.id_dokumentu_handlowego asc ");
    if (!ok) {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
    }
    const auto print = [this](const std::string& line) { printLine("ZAMOWIENIA", line); };
    LinesOfThree lines;
    bool headed = false;
    while (ok && vorrun::nextRow(db::VAX2())) {
        const std::string text = clipped(db::VAX2().value(0));
        if (blank(text)) {
            continue;
        }
        // The heading waits for the first number that is not blank, so a document without advance
        // invoices gets only the closing empty line.
        if (!headed) {
            headed = true;
            printLine("ZAMOWIENIA", "");
            setHeadingType(true);
            printLine("ZAMOWIENIA", "Dokument wystawiony do faktur zaliczkowych:");
            setHeadingType(false);
        }
        lines.add(text, print);
    }
    // Checked only when the statement started, since a failure to start has already been shown
    // above.
    if (ok) {
        warnedAfterRows();
    }
    vorrun::CLOSESQL2();
    lines.finish(print);
    printLine("ZAMOWIENIA", "");
}

// Lists the corrections of one original up to and including the current document, without the
// original and without later ones. With original 10 and corrections 12, 15 and 20, printing
// document 15 lists the numbers of 12 and 15. If the statement fails, the band is printed with
// empty text, without the intro.
void DocumentPrintout::printCorrectionList(const std::string& intro, double correctedId,
                                           double documentId) {
    std::string text = intro;
    if (vorrun::EXECSQL(
            "select dm.numer from dokument_magazynowy dm where dm.id_dok_oryginalnego= " +
            db::sqlNumber(correctedId) + " and dm.id_dok_magazynowego<=" +
            db::sqlNumber(documentId) + " and dm.id_dok_magazynowego<> " +
            db::sqlNumber(correctedId) + "order by dm.id_dok_magazynowego")) {
        bool first = true;
        while (vorrun::nextRow(db::VAX())) {
            text += (first ? " " : ", ") + clipped(db::VAX().value(0));
            first = false;
        }
        warnedAfterRows();
        vorrun::CLOSESQL();
        report().set("DUZYTEKST", temba::cutCString(text, 60001));
    } else {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        report().set("DUZYTEKST", std::string());
    }
    printBand("BARDZODUZYTEKST", sectionBand(Section::Framed));
    // Emptied at once, because other sections print through the same field.
    report().set("DUZYTEKST", std::string());
}

// Mode 1 lists the customers' order numbers, 2 the orders' own numbers, 3 both; other values print
// nothing.
void DocumentPrintout::printOrderNumbers(std::uint8_t mode, double documentId, bool pairs,
                                         std::string_view keyColumn) {
    if (mode < 1 || mode > 3) {
        return;
    }
    const std::string order = mode == 1   ? "z.nr_zamowienia_klienta"
                              : mode == 2 ? "z.numer"
                                          : "z.numer,z.nr_zamowienia_klienta";
    // With pairs, a single-number mode gets an empty second column, so its rows have the same
    // two-column shape as in mode 3. The sort uses only the real columns.
    const std::string columns = !pairs || mode == 3 ? order : order + ",''";
    const framework::TextBand line = sectionBand(Section::OrderLines);
    const bool ok = vorrun::ESQL2(
        "select distinct " + columns + " " +
        "from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm " +
        "where tpz.id_pozycji_zamowienia=pdm.id_poz_zam and " +
        "        z.id_zamowienia=tpz.id_zamowienia and   " + "      " + std::string(keyColumn) +
        "=" + db::sqlNumber(documentId) + " order by " + order);
    if (!ok) {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        return;
    }
    bool headed = false;
    while (vorrun::nextRow(db::VAX2())) {
        const std::string first = clipped(db::VAX2().value(0));
        // The first column decides: in mode 3 an order with a blank own number is skipped even if
        // it has a customer's number.
        if (blank(first)) {
            continue;
        }
        if (!headed) {
            headed = true;
            for (int i = 0; i < 3; ++i) {
                printLine("ZAMOWIENIA", "", line);
            }
            setHeadingType(true);
            printLine("ZAMOWIENIA", "Numery zamówień rozliczanych dokumentem: ", line);
            setHeadingType(false);
        }
        printLine("ZAMOWIENIA", std::string(10, ' ') + first + "   " + clipped(db::VAX2().value(1)),
                  line);
    }
    warnedAfterRows();
    vorrun::CLOSESQL2();
}

void DocumentPrintout::printQuantityList(double documentId,
                                         const std::optional<std::string>& condition,
                                         std::string_view keyColumn) {
    // The condition lands directly after the key comparison in the where clause, so it must begin
    // with its own "and". Without one only the grouping is added.
    const std::string grouping =
        condition ? " " + *condition + " group by p.jednostka " : " group by p.jednostka ";
    const bool ok = vorrun::ESQL2(
        "select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from "
        "pozycja_dokumentu_magazynowego p                  where " +
        std::string(keyColumn) + "=" + db::sqlNumber(documentId) + grouping);
    if (!ok) {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        return;
    }
    Decimal total = Decimal(0).rounded(4);
    bool headed = false;
    while (vorrun::nextRow(db::VAX2())) {
        const std::string unit = clipped(db::VAX2().value(0));
        // A row without a unit is neither printed nor added to the total.
        if (blank(unit)) {
            continue;
        }
        if (!headed) {
            headed = true;
            printLine("ZAMOWIENIA", "", sectionBand(Section::QuantityGap));
            printBand("SPECILOSCNAGLOWEK", sectionBand(Section::Heading));
        }
        const Decimal sum = db::amountValue(db::VAX2().value(1), db::kAsWritten).rounded(4);
        report().set("JEDN", temba::cutString(unit, 12));
        report().set("SPEC_ILOSC", quantityText(sum));
        printBand("SPECILOSCPOZYCJE", sectionBand(Section::Body));
        total += sum;
    }
    // Failure is read before the channel is closed and acted on after, so the channel is released
    // either way. A total over part of the rows is not printed.
    const bool failed = warnedAfterRows();
    vorrun::CLOSESQL2();
    if (failed) {
        return;  // the section is skipped
    }
    report().set("SPEC_SUMA_ILOSCI", quantityText(total));
    printBand("SPECILOSCPODSUMOWANIE", sectionBand(Section::Body));
}

// Each weight is listed, but only t, kg, dkg and g are totalled. Units are not converted: 2 kg and
// 500 g stay two separate totals.
void DocumentPrintout::addWeight(std::int32_t lp, const std::string& identifier,
                                 const std::string& name, const std::string& unit,
                                 const Decimal& weight) {
    const std::string jed = clipped(unit);
    for (std::string_view known : kWeightUnits) {
        if (jed == known) {
            weightTotals_[jed] += weight;
        }
    }
    weights_.push_back({lp, temba::cutString(identifier, 20), temba::cutString(name, 40),
                        temba::cutString(jed, 5), weight});
}

void DocumentPrintout::addKol(double positionId, const std::string& name,
                              const std::string& identifier) {
    app::KolEntry entry;
    entry.ID_POZ_DOK_MAG = positionId;
    entry.NAZWART = name;
    entry.INDEKS = identifier;
    app::outputState().KOL.push_back(entry);
}

// A value of 1 prints the list and the totals, 2 only the totals, and others nothing.
void DocumentPrintout::printWeights(std::uint8_t drukujWage, std::string_view caption,
                                    bool positiveOnly) {
    if (drukujWage == 1) {
        printBand("SPECWAGANAGLOWEK", heading());
        for (const WeightEntry& entry : weights_) {
            report().set("WQ:LP_W", static_cast<std::int64_t>(entry.LP_W));
            report().set("WQ:NUMER_W", entry.NUMER_W);
            report().set("WQ:NAZWA_W", entry.NAZWA_W);
            report().set("WQ:JED_W", entry.JED_W);
            report().set("WQ:WAGA", entry.WAGA);
            printBand("SPECWAGAPOZYCJE", body());
        }
    }
    if (drukujWage != 1 && drukujWage != 2) {
        return;
    }
    std::string text(caption);
    bool firstUnit = true;
    for (std::string_view unit : kWeightUnits) {
        // The blank is added for each unit after the first, even when that unit has no total. With
        // only kilograms the text is the caption, a blank, the kg total and two more blanks.
        if (!firstUnit) {
            text += " ";
        }
        firstUnit = false;
        const auto total = weightTotals_.find(std::string(unit));
        if (total == weightTotals_.end()) {
            continue;
        }
        // With positiveOnly a negative total is hidden along with zero; otherwise it is shown and
        // only zero is left out.
        const bool shown = positiveOnly ? total->second.sign() > 0 : !total->second.isZero();
        if (shown) {
            text += total->second.toPlainString() + " " + std::string(unit);
        }
    }
    report().set("OPISWAGI", text);
    printBand("SPECWAGAPODSUMOWANIE", body());
}

void DocumentPrintout::printSerialCodes(std::string_view headingText) {
    std::vector<framework::KolEntry> kol;
    for (const app::KolEntry& entry : app::outputState().KOL) {
        kol.push_back({entry.ID_POZ_DOK_MAG, entry.NAZWART.str(), entry.INDEKS.str()});
    }
    const framework::SerialCodePrint where{
        report(), [this](std::string_view band) { printBand(band, sectionBand(Section::Framed)); }};
    framework::SerialCodeList list;
    list.statement = [](double position) {
        return framework::serialCodesSql("id_POZYCJI_dok_mag", position);
    };
    // The heading is passed as a callback, so printSerialCodeList decides when it is printed. It
    // refers to this object and to the caller's text without copying it, so it must not be kept
    // after this call.
    list.heading = [this, headingText] {
        printLine("ZAMOWIENIA", "", sectionBand(Section::SerialGap));
        setHeadingType(true);
        printLine("ZAMOWIENIA", std::string(headingText), sectionBand(Section::SerialHeading));
        setHeadingType(false);
        printLine("ZAMOWIENIA", "", sectionBand(Section::SerialHeading));
    };
    list.numberField = "KOL_NR";
    framework::printSerialCodeList(where, kol, list);
    report().set("DUZYTEKST", std::string());
}

// Expects the rate, the net amount and the VAT amount in that column order. The headings are
// printed before the statement runs, so they remain even if it fails.
void DocumentPrintout::printVatTable(const std::string& sql) {
    printLine("ZAMOWIENIA", "", sectionBand(Section::VatGap));
    printBand("NAGLOWEKVAT", sectionBand(Section::Heading));
    if (!vorrun::EXECSQL(sql)) {
        // The run stops when the user says so; otherwise the table stays empty.
        stopOnFailure(vorrun::FILEERRORMSG());
        return;
    }
    Decimal net = Decimal(0).rounded(2);
    Decimal vat = Decimal(0).rounded(2);
    while (vorrun::nextRow(db::VAX())) {
        // Rows are rounded before they are summed, so the totals agree with the printed rows: two
        // nets of 10.004 print as 10.00 each and total 20.00, not 20.01. Gross is added up from
        // the rounded parts.
        const Decimal rowNet = db::amountValue(db::VAX().value(1), db::kAsWritten).rounded(2);
        const Decimal rowVat = db::amountValue(db::VAX().value(2), db::kAsWritten).rounded(2);
        report().set("VAT_STAWKA", temba::cutString(db::VAX().value(0), 2));
        report().set("VAT_NETTO", rowNet);
        report().set("VAT_VAT", rowVat);
        report().set("VAT_BRUTTO", rowNet + rowVat);
        printBand("SEKCJAVAT", sectionBand(Section::Body));
        net += rowNet;
        vat += rowVat;
    }
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        stopOnFailure(error);
        return;
    }
    vorrun::CLOSESQL();
    report().set("SUMA_VATNETTO", net);
    report().set("SUMA_VAT_VAT", vat);
    report().set("SUMA_VATBRUTTO", net + vat);
    printBand("PODSUMOWANIEVAT", sectionBand(Section::Body));
}

// The values must be initialised for this document before the report call uses them. The band is
// printed only when that call returns 0.
void DocumentPrintout::printClassifiers(double documentId, const std::string& mask,
                                        std::string_view kind, std::string_view keyColumn) {
    vorrun::ClassifierValues values;
    vorrun::KLASYFIKATORY_INITUSE(kind, keyColumn, documentId, values);
    if (vorrun::KLASYFIKATORY_RAPORT(kind, values, report(), "POLADODATKOWE", mask) == 0) {
        printBand("POLADODATKOWE", sectionBand(Section::Framed));
    }
}

// Shifts the body's origin and leaves its size alone. The shift is added to the current position,
// so a second call would move it again. The conversion drops the fraction: 10 mm is 393.7 and
// moves the body by 393, and -10 mm by -393.
void DocumentPrintout::setMargins(report::Report& r, std::int32_t topMm, std::int32_t leftMm) {
    // Millimetres in thousandths of an inch.
    const auto thou = [](std::int32_t mm) { return static_cast<std::int32_t>(mm * 1000 / 25.4); };
    report::Rect body = r.body();
    body.y += thou(topMm);
    body.x += thou(leftMm);
    r.setBody(body);
}

// A blank key leaves the logo out; a key with any other text shows the company's logo file.
void DocumentPrintout::showLogo(report::Report& r, std::string_view logoKey,
                                std::string_view image) {
    if (blank(logoKey)) {
        return;
    }
    ReportProcedure::showLogo(r, temba::firma().PLIK_LOGO, image);
}

bool DocumentPrintout::fastMode() const {
    return glo().DRUKUJTEKSTOWO == 1;
}

// The tractor feed may be reported as the paper source or as a separate print property, and either
// one is enough. Otherwise the footer is hidden only in fast mode with graphics switched off.
bool pageFooterHidden(const report::PrinterProperties& printer, bool fastMode,
                      std::uint8_t graphicsInFastMode) {
    const auto bin = printer.other.find(kPaperBinProperty);
    const bool tractor = printer.paperSource == kTractorFeed ||
                         (bin != printer.other.end() && bin->second == kTractorFeed);
    return tractor || (fastMode && graphicsInFastMode == 0);
}

bool DocumentPrintout::footerHidden(const report::Report& r) const {
    return pageFooterHidden(r.printer(), fastMode(), app::outputState().GrafikaWWydrukuSzybkim);
}

// The conversion must not run twice on one layout: outside flavour A a 6-point font would go to 7
// and then to 8, and a 17-point heading to 16-point Courier New and then to 8-point Arial.
void DocumentPrintout::convertOnce(report::Report& r, const FastConversion& conversion) {
    if (!converted_ && fastMode()) {
        convertForFastMode(r, conversion);
        converted_ = true;
    }
}

}  // namespace qv::warehouse_docs
