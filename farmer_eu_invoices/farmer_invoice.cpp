// The shared core of the farmer and intra-EU purchase invoices.

#include "farmer_eu_invoices/farmer_invoice.h"

#include <algorithm>
#include <cstdlib>

#include "app/output_state.h"
#include "framework/printout/invoice_closing_sql.h"
#include "framework/printout/invoice_layout_setup.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::farmer_eu_invoices {

using temba::glo;

namespace {

// Carries out the steps the invoice printouts share, from finding the document to filling and
// printing bands. resolveDocument settles id_, which the later queries use, so it has to run
// before viewSpec and prepareOnServer; openLayout stores layout_ for restyleFast. The printing
// methods set report fields first and then send the band through print. printPosition also records
// positions in kol_, from which serialCodes prints, and the widths in traits_ decide where texts
// wrap.
constexpr std::size_t kKolText = 101;

// Works on a copy of the font, so the change takes effect only through setFont. A layout without
// the control is left alone.
void setBold(report::Report& r, std::string_view control, bool bold) {
    if (!r.hasControl(control)) {
        return;
    }
    report::Font font = r.control(control).font();
    font.bold = bold;
    r.control(control).setFont(font);
}

// A section's heading line in bold italic underlined (normal weight when asked), then back.
void emphasised(report::Report& r, std::string_view control, bool bold, bool on) {
    if (!r.hasControl(control)) {
        return;
    }
    report::Font font = r.control(control).font();
    font.bold = on && bold;
    font.italic = font.underline = on;
    r.control(control).setFont(font);
}

}  // namespace

// The passed label is used only outside the EU form. The Regon number steps in when no tax number
// comes back, and then replaces the label as well, even on the EU form.
TaxId taxId(std::string_view nip, std::string_view country, std::string_view regon, bool euForm,
            std::string_view label) {
    TaxId id{clipped(vorrun::NIPUE(clipped(nip), clipped(country), euForm ? 1 : 0)),
             std::string(euForm ? "VAT UE:" : label)};
    if (id.number.empty() && !clipped(regon).empty()) {
        id.number = clipped(regon);
        id.label = "Regon:";
    }
    return id;
}

std::string withDecimalComma(std::string text) {
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = ',';
    }
    return text;
}

// Width 12 gives the picture "@n-12_`2". The leading blanks of the formatted number are stripped
// afterwards, so the width limits the number but does not align it; a result of blanks only
// becomes empty.
std::string amountText(const Decimal& amount, int width) {
    std::string text = formatPicture(amount.rounded(2), "@n-" + std::to_string(width) + "_`2");
    text.erase(0, text.find_first_not_of(' '));
    return clipped(text);
}

std::string quantityText(const Decimal& quantity) {
    return withDecimalComma(quantity.rounded(4).toPlainString());
}

// Both arguments are day numbers, so their difference is the term: 80000 and 80014 give 14 and
// "dni". Only a difference of exactly 1 takes the singular "dzień"; 0 also takes "dni".
std::string paymentTermLine(std::int32_t issueDay, std::int32_t dueDay) {
    const std::int32_t days = dueDay - issueDay;
    return "Termin: " + std::to_string(days) + (days == 1 ? " dzień upływa " : " dni upływa ") +
           formatPicture(std::int64_t{dueDay}, "@d17");
}

// Parts that are blank, or a pesel of 0, are left out together with their connecting words. The
// document text ends in "wydany przez" when there is an issuer, because the issuer itself is
// returned as a separate third text. The cuts to 40, 60 and 60 characters come last, after
// joining.
FarmerIdentity farmerIdentity(std::string_view nip, std::int64_t pesel,
                              std::string_view documentKind, std::string_view documentNumber,
                              std::string_view issuer) {
    std::string document = clipped(documentKind);
    if (!clipped(documentNumber).empty()) {
        document += " nr " + clipped(documentNumber);
    }
    if (!clipped(issuer).empty()) {
        document += " wydany przez";
    }
    return {temba::cutString(
                clipped(nip) + (pesel > 0 ? " / " + std::to_string(pesel) : std::string()), 40),
            temba::cutString(document, 60), temba::cutString(clipped(issuer), 60)};
}

// The statement must deliver the name first and then two amounts, which are read to two decimals.
// A failed statement is handled with EndRun, unlike the lookups below that use WarnEmpty.
std::vector<Deduction> FarmerEuInvoice::deductionsOrEnd(const std::string& sql) {
    std::vector<Deduction> deductions;
    for (const Row& row : statementRows(sql, OnFailure::EndRun)) {
        deductions.push_back(
            {clipped(row[0]), db::amountValue(row[1], 2), db::amountValue(row[2], 2)});
    }
    return deductions;
}

std::string warehouseDocumentsSql(double document) {
    return "select d.NUMER, d.DATA, m.NAZWA from DOKUMENT_MAGAZYNOWY d, MAGAZYN m where "
           "d.ID_DOKUMENTU_HANDLOWEGO=" +
           db::sqlNumber(document) + " and d.ID_MAGAZYNU=m.ID_MAGAZYNU";
}

// The text ends in a comma so that it can be spliced in front of the next column, in a select list
// or a group by. Values other than 1 to 3, including 0, still yield the catalogue index, which
// keeps the number of columns constant. The contractor's own index is taken only for value 1.
std::string indexColumn(std::uint8_t drukujIKat, bool contractorNames) {
    switch (drukujIKat) {
        case 1:
            return contractorNames ? std::string(framework::printout::kContractorArticleIndex) + ","
                                   : "a.INDEKS_KATALOGOWY,";
        case 2:
            return "a.INDEKS_HANDLOWY,";
        case 3:
            return "a.KOD_KRESKOWY,";
        default:
            return "a.INDEKS_KATALOGOWY,";
    }
}

// The filter is built from id_, not from argument_, since the two differ when the run starts from
// a warehouse document.
framework::ViewSpec FarmerEuInvoice::viewSpec() const {
    return {"DOKUMENT_HANDLOWY_RAP", "ID_DOKUMENTU_HANDLOWEGO",
            "ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(id_)};
}

framework::TextModePrinter* FarmerEuInvoice::textModePrinter() {
    return &framework::texprinPrinter();
}

// The recipient is looked up for the payer, while contractorBank works with ID_KONTRAHENTA.
std::string FarmerEuInvoice::outlookRecipient() {
    return framework::POBIERZEMAILKONTRAHENTA(dok().ID_PLATNIKA);
}

// The argument is taken as the trade document's id unless a context is given and equals the
// current one. In that case it is a warehouse document's id and is translated by a query.
void FarmerEuInvoice::resolveDocument(std::string_view warehouseContext) {
    id_ = argument_;
    if (warehouseContext.empty() ||
        clipped(temba::parametryRaportu().KONTEKST.str()) != warehouseContext) {
        return;
    }
    // An empty answer is converted to 0, so a warehouse document without a trade document ends in
    // the warning below.
    id_ = std::strtod(vorrun::FUNCSQL("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY "
                                      "where ID_DOK_MAGAZYNOWEGO=" +
                                      db::sqlNumber(argument_))
                          .c_str(),
                      nullptr);
    if (id_ == 0) {
        vorrun::MSG_OSTRZEZENIE(
            "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!");
        endRun(temba::RequestCancelled);
    }
}

// Needs the document's row to be loaded, as the issue date is passed to the procedure. If the
// procedure returns a value that is not blank, it replaces the document number, cut to 30
// characters; otherwise the loaded number stays.
void FarmerEuInvoice::prepareOnServer() {
    auto& d = dok();
    const auto& g = glo();
    if (!vorrun::EXECSQL("Call QD_Faktura_Pre (" + db::sqlNumber(id_) + "," +
                         std::to_string(g.ID_FIRMY) + "," + std::to_string(g.ID_MAGAZYNU) + "," +
                         std::to_string(d.DATA_WYSTAWIENIA) + "," +
                         std::to_string(g.ID_UZYTKOWNIKA) + ")")) {
        // The error text is fetched before the statement is closed and shown only afterwards.
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(error);
        endRun(temba::RequestCancelled);
    }
    vorrun::CloseSqlAtEnd close;
    if (vorrun::nextRow(db::VAX()) && !clipped(db::VAX().value(0)).empty()) {
        d.NUMER = temba::cutString(clipped(db::VAX().value(0)), 30);
    }
}

// Account 0 on the document means the contractor's default account. If that is blank too, it
// converts to 0 and the account query runs with id 0; with no row found, bank and account both
// stay empty.
ContractorBank FarmerEuInvoice::contractorBank(double documentAccount, bool foreignCurrency) {
    ContractorBank out;
    std::string account = db::sqlNumber(documentAccount);
    if (documentAccount == 0) {
        account =
            clipped(vorrun::FUNCSQL("select ID_RACHUNKU from KONTRAHENT where "
                                    "ID_KONTRAHENTA=" +
                                    db::sqlNumber(dok().ID_KONTRAHENTA)));
    }
    const auto rows = statementRows(
        "select NUMER_RACHUNKU, LK, SYM_WALUTY, ID_BANKU from RACHUNEK_KONTRAHENTA where "
        "ID_RACHUNKU=" +
            db::sqlNumber(std::strtod(account.c_str(), nullptr)),
        OnFailure::WarnEmpty);
    if (rows.empty()) {
        return out;
    }
    const Row& r = rows.front();
    out.bank = clipped(firstValue("select NAZWA from BANKI where ID_BANKU=" +
                                      db::sqlNumber(std::strtod(r[3].c_str(), nullptr)),
                                  OnFailure::WarnEmpty));
    // The number goes first in the query but second in the call, after LK. The currency symbol is
    // put directly in front for foreign currency only.
    out.account = (foreignCurrency ? clipped(r[2]) : std::string()) +
                  clipped(framework::FormatujNumerRachunku(r[1], r[0], 0, 1, 0, 0));
    return out;
}

framework::printout::InvoiceLayoutOptions FarmerEuInvoice::layoutOptions(
    std::string_view marginesGorny, std::span<const std::string_view> shadedBoxes) const {
    framework::printout::InvoiceLayoutOptions options;
    options.drukujTekstowo = glo().DRUKUJTEKSTOWO;
    options.marginesGorny = std::string(marginesGorny);
    options.sygnatura = clipped(dok().SYGNATURA.str());
    options.shadedBoxes = shadedBoxes;
    return options;
}

void FarmerEuInvoice::openLayout(report::Report& report, std::string_view marginesGorny,
                                 std::span<const std::string_view> shadedBoxes) {
    openLayout(report, layoutOptions(marginesGorny, shadedBoxes));
}

// The options are kept in layout_ before the layout opens because restyleFast needs the same ones
// later. The shaded box names arrive as a span, which does not own them, so callers should pass
// names that last as long as the printout.
void FarmerEuInvoice::openLayout(report::Report& report,
                                 const framework::printout::InvoiceLayoutOptions& options) {
    layout_ = options;
    framework::printout::openInvoiceLayout(report, layout_);
    report.set("GLO:WYDRUKOWANOZPROGRAMU",
               std::string(app::outputState().TekstStopkiWydruku.str()));
}

void FarmerEuInvoice::restyleFast(report::Report& report) {
    framework::printout::restyleFastPrintout(report, layout_);
}

// The two company and document heading bands and the signatures use the wide measure, and other
// band names fall to the second one.
framework::TextBand FarmerEuInvoice::textBand(std::string_view band) const {
    framework::TextBand text;
    text.width = band == "NAGLOWEKFIRMY" || band == "DANENAGLOWKOWE" || band == "PODPISY"
                     ? traits_.wideBands
                     : traits_.otherBands;
    return text;
}

void FarmerEuInvoice::print(std::string_view band) {
    printBand(band, textBand(band));
}

// Copies the whole result before returning, so the shared channel is closed again by the time the
// caller prints or runs another statement. An empty vector can therefore mean no rows as well as a
// failed start.
std::vector<framework::ReportProcedure::Row> FarmerEuInvoice::rowsOrStop(const std::string& sql) {
    std::vector<Row> rows;
    if (!vorrun::EXECSQL(sql)) {
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        stopOnFailure(error);
        return rows;
    }
    vorrun::CloseSqlAtEnd close;
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        Row row;
        for (int i = 0; i < v.columnCount(); ++i) {
            row.push_back(v.value(static_cast<std::size_t>(i)));
        }
        rows.push_back(std::move(row));
    }
    // The loop ends the same way at the last row and on a read error; only the error code tells
    // them apart. It is checked while the statement is still open.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    return rows;
}

std::vector<std::string> FarmerEuInvoice::wrapped(std::string_view text) const {
    return wrapped(text, continuationWidth());
}

std::int32_t FarmerEuInvoice::continuationWidth() const {
    return traits_.continuationWidth > 0 ? traits_.continuationWidth : traits_.nameWidth;
}

// The first line shares its band with the other columns and the rest goes to continuation lines,
// which may have another width. With equal widths one pass is enough, and a name that fits on one
// line needs no second.
std::vector<std::string> FarmerEuInvoice::wrappedName(std::string_view name) const {
    if (continuationWidth() == traits_.nameWidth) {
        return wrapped(name, traits_.nameWidth);
    }
    std::vector<std::string> lines = wrapped(name, traits_.nameWidth);
    if (lines.size() < 2) {
        return lines;
    }
    // The rest of the name after its first line, wrapped anew at the wider measure.
    std::string_view rest = name;
    // Finds where the first line ends in the original text. If it cannot be found there, nothing
    // is removed and the whole name is wrapped again.
    const auto at = rest.find(lines.front());
    rest.remove_prefix(at == std::string_view::npos ? 0 : at + lines.front().size());
    // When only blanks and line breaks remain, the search returns npos and the minimum limits the
    // removal to what is left.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \r\n")));
    std::vector<std::string> out{lines.front()};
    for (std::string& line : wrapped(rest, continuationWidth())) {
        out.push_back(std::move(line));
    }
    return out;
}

// Blank text gives no lines, so callers print no band for it. PODZIELLINIE gets a copy of the line
// number and sets it to 0 at the last line; that line is stored before the loop stops.
std::vector<std::string> FarmerEuInvoice::wrapped(std::string_view text, std::int32_t width) const {
    std::vector<std::string> lines;
    if (clipped(text).empty()) {
        return lines;
    }
    for (std::int32_t n = 1;; ++n) {
        std::int32_t line = n;
        lines.push_back(clipped(vorrun::PODZIELLINIE(text, line, width)));
        if (line == 0) {
            break;
        }
    }
    return lines;
}

// Outside text mode a quantity longer than 7 characters prints in size 6, 15 units below the
// unit's level; otherwise in size 8 level with the unit.
void FarmerEuInvoice::setQuantity(const std::string& text) {
    auto& r = report();
    r.set("ILOSC", text);
    if (!r.hasControl("ILOSC") || !r.hasControl("JEDN")) {
        return;
    }
    auto cell = r.control("ILOSC");
    report::Font font = cell.font();
    // Starting from the unit's position and size 8 on each call undoes the shift left by a long
    // quantity on the previous line.
    std::int32_t y = r.control("JEDN").y();
    font.points = 8;
    // "1234,567" has 8 characters and prints small and lowered; "123,456" has 7 and stays at size
    // 8.
    if (!textMode() && clipped(text).size() > 7) {
        font.points = 6;
        y += 15;
    }
    cell.setFont(font);
    cell.setY(y);
}

// Reads c by position: name, quantity, price, then the VAT rate at 4 and net at 5, so at least six
// columns are needed. VAT and gross come from the caller, which also names their fields in cells.
// Symbol and unit are blanked so that nothing from an earlier position shows in the shared band.
void FarmerEuInvoice::printCostLine(std::int32_t lp, std::span<const std::string> c,
                                    const Decimal& vat, const Decimal& gross,
                                    const CostCells& cells) {
    auto& r = report();
    const Decimal price = db::amountValue(c[2], 2);
    r.set("LP", std::int64_t{lp});
    r.set("TOWAR", temba::cutString(clipped(c[0]), 40));
    r.set("SYMBOLPKWIU", std::string());
    r.set("JEDN", std::string());
    setQuantity(quantityText(db::amountValue(c[1], 4)));
    r.set("CENANETTOBR", price);
    r.set("CENANETTO", price);
    r.set("NARZUT", Decimal(0).rounded(2));
    r.set("VATSTAWKA", clipped(c[4]));
    r.set("NETTO", db::amountValue(c[5], 2));
    r.set(cells.vat, vat);
    r.set(cells.gross, gross);
    print("POZYCJE");
}

// Sets only the number and the name itself, so quantity, prices and other fields of the band must
// be filled before the call. The order on paper is the name, its remaining lines, the second name,
// the index and the description.
void FarmerEuInvoice::printPosition(std::int32_t lp, double positionId, const PositionTexts& texts,
                                    std::uint8_t drukujIKat, std::uint8_t kolumnaBold) {
    auto& r = report();
    const std::vector<std::string> name = wrappedName(texts.name);
    r.set("LP", std::int64_t{lp});
    r.set("TOWAR", name.empty() ? std::string() : name.front());
    setBold(r, "LP", kolumnaBold == 1);
    setBold(r, "TOWAR", kolumnaBold == 2);
    // Recorded with the full name rather than its first line, since serialCodes hands this list on
    // after the positions are printed.
    kol_.push_back({positionId, temba::cutString(clipped(texts.name), kKolText),
                    temba::cutString(clipped(texts.index), kKolText)});
    print("POZYCJE");
    for (std::size_t n = 1; n < name.size(); ++n) {
        continuationLine(name[n], kolumnaBold == 2);
    }
    for (const std::string& line : wrapped(texts.secondName)) {
        continuationLine(line, kolumnaBold == 2);
    }
    if (drukujIKat != 0) {
        // Choice 3 makes the index bold for kinds 1 and 2, choice 4 for kind 3 only. The index
        // line is indented by two blanks and is not wrapped.
        const bool bold = (kolumnaBold == 3 && (drukujIKat == 1 || drukujIKat == 2)) ||
                          (kolumnaBold == 4 && drukujIKat == 3);
        continuationLine("  " + clipped(texts.index), bold);
    }
    // Every line break (CR LF, or either alone) becomes one blank.
    std::string description;
    for (std::size_t i = 0; i < texts.description.size(); ++i) {
        const char c = texts.description[i];
        // The CR of a pair is skipped and its LF then gives the blank, so "a\r\nb" becomes "a b"
        // and not two blanks.
        if (c == '\r' && i + 1 < texts.description.size() && texts.description[i + 1] == '\n') {
            continue;
        }
        description += c == '\r' || c == '\n' ? ' ' : c;
    }
    for (const std::string& line : wrapped(description)) {
        continuationLine(line, false);
    }
}

// The weight is set on every call, so a bold line does not carry over to the next.
void FarmerEuInvoice::continuationLine(const std::string& text, bool bold) {
    setBold(report(), "LINIAOPISU", bold);
    report().set("LINIAOPISU", text);
    print("SEKCJAIKAT");
}

// The values are loaded for id_ first and then passed to the report call; the band is printed here
// only when that call returns 0.
void FarmerEuInvoice::classifierBlock(std::string_view polaDodatkowe) {
    vorrun::ClassifierValues values{};
    vorrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id_, values);
    if (vorrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", values, report(), "POLADODATKOWE",
                                     polaDodatkowe) == 0) {
        print("POLADODATKOWE");
    }
}

// The field is written in every case, so it is empty when the employee is not wanted or not found.
void FarmerEuInvoice::setEmployee(bool wanted) {
    std::string employee;
    if (wanted) {
        const auto rows =
            statementRows("select IMIE_1, NAZWISKO from PRACOWNIK where ID_PRACOWNIKA=" +
                              db::sqlNumber(dok().ID_PRACOWNIKA),
                          OnFailure::WarnEmpty);
        if (!rows.empty()) {
            employee = clipped(rows.front()[0]) + " " + clipped(rows.front()[1]);
        }
    }
    report().set("DANEPRACOWNIKA", employee);
}

// The heading goes out before the query, so it prints even when there are no documents. The date
// column is converted as a day number, and a failed query goes to stopOnFailure instead of leaving
// the list empty.
void FarmerEuInvoice::warehouseDocuments() {
    print("NAGLOWEKDOKMAG");
    for (const Row& row : rowsOrStop(warehouseDocumentsSql(id_))) {
        report().set("DOKMAG", clipped(row[0]) + " z dnia " +
                                   formatPicture(std::int64_t{std::atoll(row[1].c_str())}, "@d17") +
                                   ", " + clipped(row[2]));
        print("DOKMAG");
    }
}

void FarmerEuInvoice::orderNumbers(std::uint8_t drukujSpecZamKli) {
    orderNumbers(drukujSpecZamKli, id_);
}

void FarmerEuInvoice::orderNumbers(std::uint8_t drukujSpecZamKli, double document) {
    if (drukujSpecZamKli < 1 || drukujSpecZamKli > 3) {
        return;
    }
    const auto rows = statementRows(
        framework::printout::orderNumbersSql(document, drukujSpecZamKli), OnFailure::WarnEmpty);
    auto& r = report();
    bool first = true;
    for (const Row& row : rows) {
        if (clipped(row[0]).empty()) {
            continue;
        }
        // The heading waits for the first number that is not blank, so a list of blanks prints
        // nothing. The field is emptied first to make the three bands above the heading blank
        // ones.
        if (first) {
            first = false;
            r.set("LINIAOPISU:2", std::string());
            print("ZAMOWIENIA");
            print("ZAMOWIENIA");
            print("ZAMOWIENIA");
            emphasised(r, "LINIAOPISU:2", glo().DRUKUJTEKSTOWO != 1, true);
            r.set("LINIAOPISU:2", std::string("Numery zamówień rozliczanych fakturą: "));
            print("ZAMOWIENIA");
            // Resets the style before the numbers, which print in the same control as the heading.
            emphasised(r, "LINIAOPISU:2", false, false);
        }
        // The second column is optional, so its presence is checked before reading.
        const std::string second = row.size() > 1 ? clipped(row[1]) : std::string();
        r.set("LINIAOPISU:2", std::string(10, ' ') + clipped(row[0]) + "   " + second);
        print("ZAMOWIENIA");
    }
}

// Heading and total appear only if at least one unit is not blank. The total adds the printed
// quantities whatever their unit: 10 and 2.5 give 12.5.
void FarmerEuInvoice::quantitySpecification() {
    const auto rows =
        statementRows(framework::printout::quantitiesByUnitSql(id_), OnFailure::WarnEmpty);
    auto& r = report();
    Decimal total = Decimal(0).rounded(4);
    bool any = false;
    for (const Row& row : rows) {
        if (clipped(row[0]).empty()) {
            continue;
        }
        if (!any) {
            any = true;
            r.set("LINIAOPISU:2", std::string());
            print("ZAMOWIENIA");
            print("SPECILOSCNAGLOWEK");
        }
        const Decimal quantity = db::amountValue(row[1], 4);
        total += quantity;
        r.set("SPECILOSC_JEDNOSTKA", clipped(row[0]));
        r.set("SPECILOSC_ILOSC", quantityText(quantity));
        print("SPECILOSCPOZYCJE");
    }
    if (any) {
        r.set("SPECILOSC_SUMA", quantityText(total));
        print("SPECILOSCPODSUMOWANIE");
    }
}

// Has to follow the printing of the positions, since kol_ is filled by printPosition. The position
// query and the heading are handed over as functions, and the bands go through print so that they
// get the same text widths as the rest.
void FarmerEuInvoice::serialCodes(std::uint8_t drukujIKat) {
    auto& r = report();
    const framework::SerialCodePrint where{r, [this](std::string_view band) { print(band); }};
    framework::SerialCodeList list;
    list.statement = [](double position) {
        return framework::serialCodesSql("id_POZYCJI_dok_mag", position);
    };
    list.heading = [this, &r] {
        r.set("LINIAOPISU:2", std::string());
        print("ZAMOWIENIA");
        emphasised(r, "LINIAOPISU:2", true, true);
        r.set("LINIAOPISU:2", std::string("Specyfikacja sprzedanych egzemplarzy"));
        print("ZAMOWIENIA");
        emphasised(r, "LINIAOPISU:2", false, false);
        r.set("LINIAOPISU:2", std::string());
        print("ZAMOWIENIA");
    };
    list.numberField = "KOL:NUMER";
    framework::printSerialCodeList(where, kol_, drukujIKat, list);
}

}  // namespace qv::farmer_eu_invoices
