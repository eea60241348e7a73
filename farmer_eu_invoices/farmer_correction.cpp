// The correction printout of the farmer and intra-EU invoices: the header with both parties, the
// documents the correction concerns, the before and after blocks with the invoice's cumulative
// value (and, on the VAT-RR correction, the fund deductions), the correction's value per rate,
// the amount to pay, the signatures and the orders.

#include "farmer_eu_invoices/farmer_correction.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/output_state.h"
#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "farmer_eu_invoices/wnt_table_bands.h"
#include "framework/invoice_keys.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout/serial_codes.h"
#include "framework/printout_texts.h"
#include "framework/variant_keys.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::farmer_eu_invoices {

using temba::glo;

namespace {

// Deductions apply to documents issued from this day on (1 July 2009).
const DayNumber kDeductionsFrom = *toDayNumber(2009, 7, 1);

constexpr const char* kCrLf = "\r\n";
// readChain() cuts the list of concerned documents to this length after each document it adds.
constexpr std::size_t kConcernedText = 200000;

// The variant's options, in the order they are read.
struct CorrectionOptions {
    // 0 prints the block before the correction with its full heading, 1 with the heading about
    // corrected positions alone, and 2 leaves the whole block out together with its deductions.
    std::uint8_t pozPrzedKorekta = 0;
    // 0 and 1 choose the heading as for the block before; a higher value drops the headings, but
    // the block after the correction still prints.
    std::uint8_t pozPoKorekcie = 0;
    // Also the subscript of the caption table in processRecord(), where values above 3 give an
    // empty caption.
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::uint8_t kolumnaBold = 0;
    std::uint8_t nieDrukujNazwyCD = 0;
    std::uint8_t drukujOpisPozycji = 0;
    std::uint8_t nrSeriiDataWaznosci = 0;
    std::uint8_t drukujKodyEgz = 0;
    std::uint8_t drukujSpecZamKli = 0;
    std::uint8_t drukujIdKlienta = 0;
    std::uint8_t zmianaSprzedawcyOdb = 0;
    std::uint8_t drukujPracownika = 0;
    std::uint8_t drukujUwagi = 0;
    std::string polaDodatkowe;
    // 0 prints the additional fields before the correction's title, 1 after the buyer's statement;
    // another value prints them in neither place.
    std::uint8_t przedPoPozycjach = 0;
    std::uint8_t napisKopiaOrg = 0;
    std::string marginesGorny;
};

namespace key = framework::invoice_key;

// An option takes effect through its row here: a member added to the structure without a row keeps
// its default whatever the variant says.
constexpr framework::VariantField<CorrectionOptions> kOptionFields[] = {
    {key::PozPrzedKorekta, &CorrectionOptions::pozPrzedKorekta},
    {key::PozPoKorekcie, &CorrectionOptions::pozPoKorekcie},
    {key::DrukujIKat, &CorrectionOptions::drukujIKat},
    {key::DrukujPKW_SWW, &CorrectionOptions::drukujPKW_SWW},
    {key::KolumnaBold, &CorrectionOptions::kolumnaBold},
    {key::NieDrukujNazwyCD, &CorrectionOptions::nieDrukujNazwyCD},
    {key::DrukujOpisPozycji, &CorrectionOptions::drukujOpisPozycji},
    {key::NrSeriiDataWaznosci, &CorrectionOptions::nrSeriiDataWaznosci},
    {key::DrukujKodyEgz, &CorrectionOptions::drukujKodyEgz},
    {key::DrukujSpecZamKli, &CorrectionOptions::drukujSpecZamKli},
    {key::DrukujIdKlienta, &CorrectionOptions::drukujIdKlienta},
    {key::ZmianaSprzedawcyOdb, &CorrectionOptions::zmianaSprzedawcyOdb},
    {key::DrukujPracownika, &CorrectionOptions::drukujPracownika},
    {key::DrukujUwagi, &CorrectionOptions::drukujUwagi},
    {key::PolaDodatkowe, &CorrectionOptions::polaDodatkowe},
    {key::PrzedPoPozycjach, &CorrectionOptions::przedPoPozycjach},
    {key::NapisKopiaOrg, &CorrectionOptions::napisKopiaOrg},
    {key::MarginesGorny, &CorrectionOptions::marginesGorny},
};

// Blanks are removed on both sides because the result is set into running text. A date that
// formats to blanks gives an empty text.
std::string shortDate(std::int32_t day) {
    std::string text = formatPicture(std::int64_t{day}, "@d17");
    text.erase(0, text.find_first_not_of(' '));
    return clipped(text);
}

// Replaces the first occurrence alone and returns the text unchanged when there is none, as with a
// title that begins "Zwrot do paragonu".
std::string replacedOnce(std::string text, std::string_view what, std::string_view with) {
    if (const auto at = text.find(what); at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// The buyer's statement names just the amounts really deducted. Of 20.00, 0.00 and -5.00 it keeps
// 20.00, while the printed deduction rows and their sum still take in all three.
std::vector<Deduction> positiveOnly(const std::vector<Deduction>& deductions) {
    std::vector<Deduction> positive;
    for (const Deduction& deduction : deductions) {
        if (deduction.amount.sign() > 0) {
            positive.push_back(deduction);
        }
    }
    return positive;
}

// The correction's statement has one blank more before the company's name than the invoice's,
// and its amounts are not held to eleven characters, so a base of a million złoty and more
// prints in figures.
constexpr std::string_view kStatementIndent = "     ";
constexpr int kStatementAmountWidth = 16;

std::string correctionStatementLines(const StatementParties& parties,
                                     const std::vector<Deduction>& deductions) {
    return buyersStatementLines(parties, positiveOnly(deductions), kStatementIndent,
                                kStatementAmountWidth);
}

// Text without a number gives 0, which positionRow() reads as the id of a merged line. Whole ids
// stay exact in a double up to 2^53.
double idOf(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Layouts differ, so a control that is absent is passed over. Bold is the one attribute changed;
// the rest of the font is written back as read.
void setWeight(report::Report& r, std::string_view control, bool bold) {
    if (!r.hasControl(control)) {
        return;
    }
    report::Font font = r.control(control).font();
    font.bold = bold;
    r.control(control).setFont(font);
}

// A list caption in bold italic underlined (plain weight in the fast printout), then back.
void listCaption(report::Report& r, bool on) {
    if (!r.hasControl("LINIAOPISU:2")) {
        return;
    }
    report::Font font = r.control("LINIAOPISU:2").font();
    // Switching off clears bold, italic and underline outright and does not bring back an earlier
    // style, so the control is expected to be plain outside captions.
    font.bold = on && glo().DRUKUJTEKSTOWO != 1;
    font.italic = font.underline = on;
    r.control("LINIAOPISU:2").setFont(font);
}

// The concerned documents take a line each and the text grows downwards, while "Podstawa
// korekty:" and the remarks stand where the layout put them: they move down by the lines
// beyond the first, so that the two do not print over each other.
void basisBelowConcerned(report::Report& r, const std::string& concerned) {
    // The shift needs the text and both controls below it; a layout without one of them keeps its
    // positions.
    if (!r.hasControl("DOTYCZYTXT") || !r.hasControl("STRINGPODSTAWA") ||
        !r.hasControl("DOKHRAP:UWAGI")) {
        return;
    }
    const report::Unit units = r.units();
    // Line height and positions have to be in one unit to be added. The report's own unit is put
    // back at the end, because later code relies on it.
    r.setUnits(report::Unit::Thousandths);
    const report::ControlRef text = r.control("DOTYCZYTXT");
    const report::Font font = text.font();
    const auto lines =
        static_cast<std::int32_t>(report::wrapText(concerned, text.width(), font).size());
    // Three documents of one line each give a shift of two line heights; max() keeps an empty text
    // from moving the controls upwards. The shift is added to the current position, so a second
    // call would move them again.
    const std::int32_t shift = std::max(lines - 1, 0) * report::lineHeight(font);
    for (const char* control : {"STRINGPODSTAWA", "DOKHRAP:UWAGI"}) {
        r.control(control).setY(r.control(control).y() + shift);
    }
    r.setUnits(units);
}

// Where the printout stands, for the text-mode flags of the bands used in several places.
enum class Section { Header, Before, After, Closing };

// Prints one correction in three stages that depend on each other: prepare() finds the chain of
// documents, customizeReport() adapts the layout and makes the first title, and processRecord()
// fills and prints the bands. The differences between kinds of correction come from kind_, those
// between variants from o_. Members such as title_, section_ and the sums carry results from one
// step to the next, so the steps cannot be reordered freely.
class FarmerCorrection final : public FarmerEuInvoice {
  public:
    FarmerCorrection(const CorrectionKind& kind, std::uint8_t preview, double argument)
        : FarmerEuInvoice(preview, argument, kind.invoice), kind_(kind) {}

  protected:
    const report::Layout& layout() const override { return kind_.layout(); }
    void readVariantParameters() override { readVariant(kOptionFields, o_); }
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;
    framework::TextBand textBand(std::string_view band) const override;

  private:
    void readChain();
    void readDeductions();
    void parties();
    void bankAccount();
    void headerTexts();
    void block(bool after);
    void positionRow(const Row& row, bool after);
    void blockTotal(bool after);
    void blockDeductions(bool after);
    void blockSerialCodes(bool after);
    void otherComponents(double document);
    void swapParties(report::Report& r);
    void vatSummary();
    void balancesAndAmount();
    void statementBand();
    Decimal printDeductionRows(const std::vector<Deduction>& rows, std::int32_t& count);

    // Held by reference: the kind has to outlive the printout.
    const CorrectionKind& kind_;
    CorrectionOptions o_;
    // Has to be current before a band prints, because textBand() chooses the flags of the serial
    // code bands by it.
    Section section_ = Section::Header;
    // True while the list of serial codes prints, so that textBand() can tell its ZAMOWIENIA lines
    // from the other uses of that band.
    bool serialCaptions_ = false;
    double corrected_ = 0;       // the corrected document
    double initialInvoice_ = 0;  // the chain's first invoice
    std::string concerned_;
    bool contractorNames_ = false;
    // "_WAL" for a currency document and empty otherwise; the positions statement receives it in
    // its query.
    std::string currencySuffix_;
    std::string currencyText_;
    std::string word_;
    std::string correctedSignature_;  // the chain's invoice's type (4 characters)
    std::string title_;
    std::string companyAddress_;
    std::string companyTown_;
    std::string contractorAddress_;
    std::string contractorTown_;
    std::string lastVatCode_;
    // Restarts in each block and runs on from the positions into the other components of the tax
    // base.
    std::int32_t lp_ = 0;
    bool deductionsApply_ = false;
    // Set once a block's deductions or the balances have a sum other than zero; without it
    // statementBand() prints nothing.
    bool deductionsFlag_ = false;
    // The sum left by the block before the correction, for the decision in the block after it. It
    // stays zero when the first block is not printed.
    Decimal beforeDeductions_ = Decimal(0).rounded(2);
    std::vector<Deduction> deductionsBefore_;
    std::vector<Deduction> deductionsAfter_;
    std::vector<Deduction> balances_;
    // The three sums are used in turn: for the chain's total in each block, then for the
    // correction's own VAT summary. sumGross_ is further reduced by the deductions and ends as the
    // amount to pay.
    Decimal sumNet_ = Decimal(0).rounded(2);
    Decimal sumVat_ = Decimal(0).rounded(2);
    Decimal sumGross_ = Decimal(0).rounded(2);
    StatementParties statementParties_;
    std::string statement_;
};

void FarmerCorrection::prepare() {
    // The document has to be settled before readChain(), whose queries go by id_.
    resolveDocument(kind_.warehouseContext);
    // The copy captions are replaced just when the kind's copy sets and the variant's option yield
    // some.
    if (auto printing = framework::copySetPrinting(kind_.copySets, o_.napisKopiaOrg)) {
        useCopyCaptions(std::move(*printing));
    }
    readChain();
    kol_.clear();
    contractorNames_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    temba::fetchFirma(glo().ID_FIRMY);
}

// The corrected document, the initial invoice and the documents of the chain before this one.
void FarmerCorrection::readChain() {
    const auto chain = rowsOrStop(correctionChainSql(id_));
    // Without a chain row both ids stay 0, and the later queries run with 0 as the document.
    if (!chain.empty()) {
        corrected_ = idOf(chain.front()[0]);
        initialInvoice_ = idOf(chain.front()[1]);
    }
    concerned_.clear();
    for (const Row& row : rowsOrStop(concernedDocumentsSql(initialInvoice_, id_))) {
        // The line break goes before each document but the first, so the text has no empty last
        // line, which basisBelowConcerned() could count as one more line.
        if (!concerned_.empty()) {
            concerned_ += kCrLf;
        }
        concerned_ += clipped(temba::cutString(row[0], 30)) +
                      ", data wystawienia: " + shortDate(std::atoi(row[1].c_str())) +
                      std::string(kind_.secondDateCaption) + shortDate(std::atoi(row[2].c_str()));
        concerned_ = temba::cutString(concerned_, kConcernedText);
    }
}

void FarmerCorrection::customizeReport(report::Report& r) {
    // The record is fetched before the title is made, since the title takes the document's number
    // and, for receipts, its type.
    temba::fetchDokumentHandlowyRap(id_);
    auto options = layoutOptions(o_.marginesGorny, kind_.shadedBoxes);
    options.fastShiftTenths = 24;
    options.korekta = true;
    // Only a symbol column goes by DrukujPKW_SWW (3: none); the class description always prints.
    options.drukujPKW_SWW = kind_.secondColumn == SecondColumn::Symbol ? o_.drukujPKW_SWW : 0;
    options.movesSymbolCell = kind_.secondColumn == SecondColumn::Symbol;
    openLayout(r, options);
    kol_.clear();
    // The chosen spelling is kept in word_, because headerTexts() builds the title again for the
    // cash method and must use the same one.
    word_ = textMode() ? "korygujĄca" : "korygująca";
    // This is the default title. A receipt correction replaces it just below, and headerTexts()
    // may replace it again, so it is not final until that method has run.
    title_ = temba::cutString(
        std::string(kind_.titlePrefix) + word_ + " nr " + clipped(dok().NUMER.str()), 50);
    if (kind_.receiptTitles &&
        clipped(vorrun::FUNCSQL("select sygnatura from typ_dokumentu_handlowego where id_typu=" +
                                db::sqlNumber(dok().ID_TYPU))) == "PRk") {
        title_ = temba::cutString("Zwrot do paragonu nr " + clipped(dok().NUMER.str()), 50);
        r.setTextIfPresent("STRINGDOTYCZY", "Dotyczy paragonu:");
    }
    // Both are needed: a kind that allows the exchange and a variant that asks for it.
    if (kind_.swappable && o_.zmianaSprzedawcyOdb == 1) {
        swapParties(r);
    }
    if (kind_.secondColumn == SecondColumn::Symbol) {
        wntSymbolHeading(r, o_.drukujPKW_SWW);
    }
    // Kinds with a symbol column share the text-mode headings of the acquisition invoice; the
    // others get their own, padded with blanks to sit over their columns.
    if (textMode() && kind_.secondColumn == SecondColumn::Symbol) {
        wntTextHeadings(r);
    } else if (textMode()) {
        r.setTextIfPresent("STRING27", "       Opis");
        r.setTextIfPresent("STRING29", "    Ilość");
        r.setTextIfPresent("STRING37", "    Wartość");
        r.setTextIfPresent("STRING39", "   Kwota");
        r.setTextIfPresent("STRING42", "    Wartość");
        r.setTextIfPresent("STRING35", " Cena jedn.");
    }
}

// The order of the calls matters. parties() sets the signature that headerTexts() needs for the
// title and the parties named in the buyer's statement; headerTexts() completes the title that the
// statement quotes; vatSummary() leaves the gross sum from which balancesAndAmount() works out the
// amount to pay.
void FarmerCorrection::processRecord() {
    readDeductions();
    parties();
    bankAccount();
    headerTexts();
    if (glo().DRUKUJTEKSTOWO == 1) {
        // The controls are restyled before the first band goes out, as a printed band can no
        // longer change.
        restyleFast(report());
    }
    print("NAGLOWEKFIRMY");
    print("DANENAGLOWKOWE");
    report().set("LINIAOPISU:2", std::string());
    print("ZAMOWIENIA");
    if (o_.przedPoPozycjach == 0) {
        classifierBlock(o_.polaDodatkowe);
    }
    basisBelowConcerned(report(), concerned_);
    print("TYTULKOREKTY");
    setEmployee(o_.drukujPracownika == 1);
    constexpr const char* indexCaptions[] = {"", "Indeks katalogowy", "Indeks handlowy",
                                             "Kod kreskowy"};
    // The table has four captions, so the test against 3 guards the subscript.
    report().set("OPIS_LINII", std::string(o_.drukujIKat <= 3 ? indexCaptions[o_.drukujIKat] : ""));
    if (o_.pozPrzedKorekta != 2) {
        block(false);
    }
    block(true);
    // From here on the bands belong to neither block, and textBand() must not give them a block's
    // flags.
    section_ = Section::Closing;
    vatSummary();
    balancesAndAmount();
    statementBand();
    if (o_.przedPoPozycjach == 1) {
        classifierBlock(o_.polaDodatkowe);
    }
    print("PODPISY");
    // The orders are looked up for the corrected document, not for the correction.
    orderNumbers(o_.drukujSpecZamKli, corrected_);
    glo().EMAILADRESS = outlookRecipient();
    glo().SUBJECT = title_;
}

// The deductions are read before anything prints: a correction whose deductions cannot be read
// does not print, rather than print a wrong amount to pay.
void FarmerCorrection::readDeductions() {
    // The first day counts: a correction issued on 1 July 2009 has deductions, one issued on 30
    // June 2009 does not. When they do not apply the lists stay empty, and the later steps test
    // deductionsApply_ before using them.
    deductionsApply_ = kind_.deductions && dok().DATA_WYSTAWIENIA >= kDeductionsFrom;
    if (!deductionsApply_) {
        return;
    }
    // The state before the correction is read just when its block will print, so a failed query
    // for unused figures cannot stop the printout.
    if (o_.pozPrzedKorekta != 2) {
        deductionsBefore_ = deductionsOrEnd(deductionsAfterSql(initialInvoice_, corrected_, true));
    }
    deductionsAfter_ = deductionsOrEnd(deductionsAfterSql(initialInvoice_, id_, false));
    balances_ = deductionsOrEnd(deductionBalancesSql(id_));
}

void FarmerCorrection::parties() {
    auto& d = dok();
    auto& r = report();
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(d.ID_MAGAZYNU, header);
    r.set("NAGLOWEKFIRMOWY", header);
    companyAddress_ = clipped(framework::PODAJADRESFIRMY(d.DATA_SPRZEDAZY));
    // A result of 1 ends the run as cancelled, before a band has been printed. The contractor's
    // address goes by the issue date, the company's by the sale date.
    if (framework::PodajAdresKontrahenta(d.DATA_WYSTAWIENIA, d.ID_KONTRAHENTA) == 1) {
        endRun(temba::RequestCancelled);
    }
    const auto& k = temba::kontrahent();
    const auto& f = temba::firma();
    const auto& a = temba::adresyFirmy();
    contractorAddress_ = clipped(k.ULICA_LOKAL);
    companyTown_ = clipped(a.KOD_POCZTOWY) + " " + clipped(a.MIEJSCOWOSC);
    contractorTown_ = clipped(k.KOD_POCZTOWY) + " " + clipped(k.MIEJSCOWOSC);
    // The EU form of the tax numbers goes by the type of the chain's invoice, so that every
    // correction of an acquisition invoice (also one correcting a correction) prints in it.
    correctedSignature_ = temba::cutString(
        clipped(vorrun::FUNCSQL("select t.sygnatura from typ_dokumentu_handlowego "
                                "t,dokument_handlowy d where t.id_typu=d.id_typu and "
                                "d.id_dokumentu_handlowego=" +
                                db::sqlNumber(initialInvoice_))),
        4);
    // The signature was cut to four characters, the length of "FZUE", so the comparison is with
    // the whole value. taxId() gets the same flag for both parties, which keeps their numbers in
    // one form.
    const bool eu = correctedSignature_ == "FZUE";
    const TaxId company = taxId(f.NIP, "PL", f.REGON, eu, "NIP: ");
    const TaxId contractor =
        taxId(k.NIP, k.SYM_KRAJU, k.REGON, eu, kind_.companyLeft ? "NIP:" : "NIP/PESEL:");
    r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
    r.set("ADRESSPRZEDAWCY", companyAddress_);
    r.set("ADRFIR:MIEJSCOWOSC", companyTown_);
    r.set("FIR:NIP", company.number);
    r.setTextIfPresent("STRINGNIPFIRMY", company.label);
    r.set("FIR:REGON", clipped(f.REGON));
    r.set("KON:NAZWA_PELNA", clipped(k.NAZWA_PELNA));
    r.set("ADRESNABYWCY", contractorAddress_);
    r.set("KON:MIEJSCOWOSC", contractorTown_);
    r.set("KON:NIP", contractor.number);
    r.setTextIfPresent("STRINGNIPKONTR", contractor.label);
    // The identity lines show the NIP as printed (the EU form or the REGON in its place).
    const FarmerIdentity identity =
        farmerIdentity(contractor.number, k.PESEL, k.DOKUMENT_TOZSAMOSCI, k.NR_DOKUMENTU_TOZSAMOSCI,
                       k.DOKUMENT_WYDANY_PRZEZ);
    r.set("NIP_PESEL", identity.nipPesel);
    r.set("DOWOD_TOZSAMOSCI", identity.document);
    r.set("WYDANY_PRZEZ", identity.issuer);
    // The heading set in the layout is replaced by one with both numbers, for example the kind's
    // heading followed by " (nr klienta 17 nr FK 204)".
    if (o_.drukujIdKlienta == 1) {
        r.setTextIfPresent("STRINGKONTRAHENT", std::string(kind_.contractorHeading) +
                                                   " (nr klienta " +
                                                   db::sqlNumber(d.ID_KONTRAHENTA) + " nr FK " +
                                                   std::to_string(k.KOD_KONTRAHENTA) + ")");
    }
    // The statement about the deductions names both parties as their blocks print them.
    statementParties_ = {
        clipped(f.NAZWA_PELNA), companyAddress_, companyTown_, clipped(k.NAZWA_PELNA),
        contractorAddress_,     contractorTown_, k.PESEL,      contractor.number};
}

// The account by the sign of the signed amount: below 0 the contractor pays back into the
// company's account; otherwise the company pays into the contractor's.
void FarmerCorrection::bankAccount() {
    auto& d = dok();
    std::string sql;
    std::string label;
    // An amount of -120.00 selects the company's account. Zero goes with the positive amounts and
    // selects the contractor's.
    if (d.WARTOSC_BRUTTO.sign() < 0) {
        // A document without an account takes the company's current one. It is written into the
        // record, so code that reads ID_RACHUNKU later in the run sees it too.
        if (d.ID_RACHUNKU == 0) {
            d.ID_RACHUNKU = glo().ID_KONTA_BANKOWEGO;
        }
        sql = companyAccountSql(d.ID_RACHUNKU);
        label = " (Bank i rachunek nabywcy)";
    } else {
        sql = contractorAccountSql(d.ID_RACHUNKU, d.ID_KONTRAHENTA);
        label = " (Bank i rachunek sprzedawcy)";
    }
    std::string bank;
    std::string account;
    const auto rows = rowsOrStop(sql);
    // The first row is enough. With no row both texts stay empty and are still set, so the label
    // does not print without a bank.
    if (!rows.empty()) {
        const Row& row = rows.front();
        bank = clipped(row[1]) + label;
        // The prefix from the fourth column is put before the number for a currency document and
        // left out for one in złoty.
        account = (d.DOK_WAL == 1 ? clipped(row[3]) : std::string()) +
                  clipped(framework::FormatujNumerRachunku(row[2], row[0], 0, 1, 0, 0));
    }
    report().set("NAZWABANKU", bank);
    report().set("NUMERRACHUNKU", account);
}

void FarmerCorrection::headerTexts() {
    auto& d = dok();
    auto& r = report();
    // The headings change on the same condition by which positionRow() chooses the gross price, so
    // the caption and the figures below it agree.
    if (clipped(d.BRUTTO_NETTO) == "Brutto") {
        r.setTextIfPresent("STRING31", "Cena brutto");
        r.setTextIfPresent("STRING36", "brutto");
    }
    r.set("TERMINPLATNOSCI",
          kind_.configuredPaymentTerm
              ? framework::TerminPlatnosciTekst(d.DATA_WYSTAWIENIA, d.DATA_SPRZEDAZY, d.TERMIN_PLAT)
              : paymentTermLine(d.DATA_WYSTAWIENIA, d.TERMIN_PLAT));
    if (kind_.otherComponents) {
        r.set("STRINGKOSZTY", std::string("Inne składniki podstawy opodatkowania") +
                                  (d.KOSZTY_W_PLN == 1 ? " (wartości w PLN)" : ""));
    }
    // Fixes the currency for the rest of the printout: the suffix goes into the positions
    // statement, the text into the column headings, the balances and the amount to pay.
    if (d.DOK_WAL == 1) {
        currencySuffix_ = "_WAL";
        currencyText_ = clipped(d.SYM_WAL.str());
    } else {
        currencySuffix_.clear();
        currencyText_ = "zł";
    }
    r.set("WALUTA_NAW:2", "(" + currencyText_ + ")");
    r.set("WALUTA_NAW:3", "(" + currencyText_ + ")");
    // A currency correction of an intra-Community acquisition invoice.
    if (kind_.receiptTitles && d.DOK_WAL == 1 && correctedSignature_ == "FZUE") {
        // This relies on the signature of the chain's first invoice, which parties() has already
        // read.
        title_ = temba::cutString(
            std::string("Faktura Korygująca Wewnętrzna WNT") + " nr " + clipped(d.NUMER.str()), 50);
    }
    // Tested last, so the cash method's title wins over those set before it.
    if (d.MP == 1) {
        title_ = temba::cutString(
            std::string(kind_.cashTitlePrefix) + word_ + " nr " + clipped(d.NUMER.str()), 50);
    }
    // The place of issue comes either from the current warehouse's record or from a setting shared
    // by all warehouses. Both are cut to the 50 characters kept for the field, and the value is
    // written into the record from which it is printed below.
    if (vorrun::POBIERZPARAMKONF("s", "MiejscWystMag") == "Tak") {
        d.MIEJSCE = temba::cutString(
            clipped(vorrun::FUNCSQL("select miejsce_wystawienia from magazyn where id_magazynu=" +
                                    std::to_string(glo().ID_MAGAZYNU))),
            50);
    } else {
        d.MIEJSCE = temba::cutString(vorrun::POBIERZPARAMKONF("s", "MiejWystFak/Rach"), 50);
    }
    glo().NUMERSTOPKI = clipped(d.NUMER.str());
    glo().SUBJECT = title_;
    setDocumentTitle(title_, title_);
    r.set("NAGLOWEKDOKUMENTU", title_);
    r.set("DOKHRAP:NUMER", clipped(d.NUMER.str()));
    r.set("DOKHRAP:MIEJSCE", clipped(d.MIEJSCE.str()));
    r.set("DOKHRAP:DATA_WYSTAWIENIA", std::int64_t{d.DATA_WYSTAWIENIA});
    r.set("DOKHRAP:DATA_SPRZEDAZY", std::int64_t{d.DATA_SPRZEDAZY});
    r.set("DOKHRAP:FORMA_PLATNOSCI", clipped(d.FORMA_PLATNOSCI));
    r.set("DOKHRAP:ODEBRAL", clipped(d.ODEBRAL));
    r.set("DOTYCZYTXT", concerned_);
    // A kind that does not leave the remarks to the variant prints them whatever the option says.
    // Otherwise an empty text is set, which clears what the control held.
    const bool remarks = !kind_.remarksByVariant || o_.drukujUwagi == 1;
    r.set("DOKHRAP:UWAGI", remarks ? clipped(d.UWAGI.str()) : std::string());
}

void FarmerCorrection::block(bool after) {
    // Set before the first print of the block, because the bands' flags depend on it.
    section_ = after ? Section::After : Section::Before;
    auto& r = report();
    const std::uint8_t which = after ? o_.pozPoKorekcie : o_.pozPrzedKorekta;
    // Values above 1 suppress the block's heading and the column heading together; the rows, the
    // total and the deductions below are not affected by this test.
    if (which <= 1) {
        const char* heading =
            after ? (which == 0 ? "Po korekcie" : "Po korekcie (tylko pozycje skorygowane)")
                  : (which == 0 ? "Przed korektą" : "Przed korektą (tylko pozycje skorygowane)");
        r.set("NAGLOWEKKOREKTY", std::string(heading));
        r.setTextIfPresent("STRING1:2", heading);
        print("NAGLOWEKKOREKTY");
        print("NAGLOWEKPOZYCJI");
    }
    lp_ = 0;
    const auto& k = temba::kontrahent();
    CorrectionLinesQuery q;
    // The statement gets both documents and the side to show, so the same query type serves the
    // block before and the block after.
    q.correction = id_;
    q.corrected = corrected_;
    q.after = after;
    q.which = which;
    q.merged = dok().GRUPOWANIE == 1;
    q.contractorNames = contractorNames_;
    q.priceGroup = k.ID_GRUPY;
    q.contractor = k.ID_KONTRAHENTA;
    q.drukujIKat = o_.drukujIKat;
    q.drukujPKW_SWW = o_.drukujPKW_SWW;
    q.currencySuffix = currencySuffix_;
    for (const Row& row : rowsOrStop(correctionLinesSql(kind_, q))) {
        positionRow(row, after);
    }
    // The block after takes the components of the correction itself, the block before those of the
    // document it corrects.
    if (kind_.otherComponents) {
        otherComponents(after ? id_ : corrected_);
    }
    // The total comes first: it sets sumGross_ afresh, and blockDeductions() then subtracts from
    // it to show what remains.
    blockTotal(after);
    blockDeductions(after);
    if (o_.drukujKodyEgz == 1) {
        blockSerialCodes(after);
    }
    // The serial code list is printed from kol_, so the positions of the first block have to be
    // gone before the second one begins.
    if (!after) {
        kol_.clear();
    }
}

// One position (columns: name, second column, quantity, unit, net and gross price, discount,
// VAT code, index, second name, description, 0, position id, expiry date, serial number, net
// and gross in the currency, net and gross in złoty).
void FarmerCorrection::positionRow(const Row& row, bool after) {
    auto& r = report();
    ++lp_;
    // The blank classification as the article records it prints empty.
    const std::string second = temba::cutString(clipped(row[1]), 20);
    // The filler counts as blank for a symbol column alone; in a class description the same text
    // would print as it is.
    const bool blankSymbol =
        kind_.secondColumn == SecondColumn::Symbol && second == "00.00.00-00.00";
    r.set("SYMBOLPKWIU", blankSymbol ? std::string() : second);
    setQuantity(quantityText(db::amountValue(row[2], 4)));
    r.set("JEDN", clipped(row[3]));
    const Decimal discount = db::amountValue(row[6], 2);
    lastVatCode_ = temba::cutString(clipped(row[7]), 2);
    r.set("VATSTAWKA", lastVatCode_);
    // The unit price follows the document's basis: a gross document shows the gross price, another
    // the net one.
    const Decimal price =
        db::amountValue(clipped(dok().BRUTTO_NETTO) == "Brutto" ? row[5] : row[4], 4);
    const int places = kind_.values == PositionValues::Pln ? 2 : 4;
    // The discount carries its sign: -10.00 gives the factor 0.90 and turns a price of 5.00 into
    // 4.50, while 5.00 is a surcharge and gives 1.05.
    const Decimal factor = Decimal(1) + Decimal::divide(discount, Decimal(100), 8);
    r.set("CENANETTOBR", price);
    r.set("NARZUT", discount);
    r.set("CENANETTO", (factor * price).rounded(places));
    const Decimal netPln = db::amountValue(row[17], 2);
    const Decimal grossPln = db::amountValue(row[18], 2);
    // The net value is in złoty or in the document's currency by the kind, whereas gross and VAT
    // next to it are in złoty for each kind. VAT is the difference of the two rounded złoty
    // values, so the three add up.
    r.set("NETTO", kind_.values == PositionValues::Pln ? netPln : db::amountValue(row[15], 2));
    r.set("BRUTTO_PLN", grossPln);
    r.set("VAT_PLN", grossPln - netPln);
    const double positionId = idOf(row[12]);
    PositionTexts texts{row[0], {}, row[8], {}};
    if (o_.nieDrukujNazwyCD != 1) {
        texts.secondName = row[9];
    }
    // A merged line (position 0) has no record of its own: its description is the statement's.
    if (o_.drukujOpisPozycji == 1 && !clipped(row[10]).empty()) {
        // A position of its own has its description fetched again by its id, one query for each
        // described line. A failure there warns and leaves the description empty, and the printout
        // goes on.
        texts.description =
            positionId == 0
                ? row[10]
                : firstValue(
                      "select OPIS from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG=" +
                          db::sqlNumber(positionId),
                      OnFailure::WarnEmpty);
    }
    printPosition(lp_, positionId, texts, o_.drukujIKat, o_.kolumnaBold);
    // The line always belongs to the block after the correction; the block before has it just for
    // kinds that ask for it. Without an expiry date and a serial number no line is printed.
    if (o_.nrSeriiDataWaznosci == 1 && (after || kind_.expiryInBothBlocks)) {
        const std::int32_t expiry = std::atoi(row[13].c_str());
        const std::string serial = clipped(row[14]);
        if (expiry > 0 || !serial.empty()) {
            continuationLine(formatPicture(std::int64_t{expiry}, "@d17") + " " + serial, false);
        }
    }
}

// The block's document's other tax-base components, each as a position line in złoty at the
// document's rate (or as they stand when the document keeps them in złoty).
void FarmerCorrection::otherComponents(double document) {
    const auto& d = dok();
    // The heading prints before the components are read, so it appears even when the document has
    // none.
    print("NAGLOWEKKOSZTU");
    for (const Row& c : rowsOrStop(wntCostsSql(document))) {
        const WntCostValues values =
            wntCostValues(c, d.KURS_WAL, clipped(d.BRUTTO_NETTO) != "Brutto", d.KOSZTY_W_PLN == 1);
        // The numbering goes on from the positions: after three positions the first component is
        // number 4.
        printCostLine(++lp_, c, values.vat, values.gross, {"VAT_PLN", "BRUTTO_PLN"});
    }
}

// The company's and the contractor's blocks exchange places, pair by pair.
void FarmerCorrection::swapParties(report::Report& r) {
    // The controls trade positions and keep their names, so parties() fills them the same way
    // whether or not they were exchanged. A pair with a control absent from the layout stays where
    // it is.
    constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {"STRINGFIRMA", "STRINGKONTRAHENT"},  {"FIR:NAZWA_PELNA", "KON:NAZWA_PELNA"},
        {"ADRESSPRZEDAWCY", "ADRESNABYWCY"},  {"ADRFIR:MIEJSCOWOSC", "KON:MIEJSCOWOSC"},
        {"STRINGNIPFIRMY", "STRINGNIPKONTR"}, {"FIR:NIP", "KON:NIP"}};
    for (const auto& [company, contractor] : kPairs) {
        if (r.hasControl(company) && r.hasControl(contractor)) {
            framework::ZamienPolozenieKontrolek(r, company, contractor);
        }
    }
}

// The invoice's value after the block's document: the chain summed up to it.
void FarmerCorrection::blockTotal(bool after) {
    auto& r = report();
    // Cleared first, so that a chain without a total prints zeros and not the figures of the
    // previous block.
    sumNet_ = sumVat_ = sumGross_ = Decimal(0).rounded(2);
    // With an invoice of 1000.00 corrected by -200.00 and now by -50.00, the block before shows
    // 800.00 and the block after 750.00.
    const auto rows = rowsOrStop(chainTotalSql(kind_, initialInvoice_, after ? id_ : corrected_));
    if (!rows.empty()) {
        sumNet_ = db::amountValue(rows.front()[1], 2);
        sumVat_ = db::amountValue(rows.front()[2], 2);
        sumGross_ = sumNet_ + sumVat_;
    }
    r.set("RAZEMTXT", std::string(after ? kind_.totalAfter : kind_.totalBefore));
    r.set("SUMA_VATNETTO", sumNet_);
    // The total line carries the VAT code of the last position printed.
    r.set("VATSTAWKA:2", lastVatCode_);
    r.set("SUMA_VAT_VAT", sumVat_);
    r.set("SUMA_VATBRUTTO", sumGross_);
    print("PODSUMOWANIEPOZYCJI");
}

// Prints one line for each deduction, zero and negative amounts included, and returns their signed
// sum. The count is added to the caller's variable, which therefore has to start at zero.
Decimal FarmerCorrection::printDeductionRows(const std::vector<Deduction>& rows,
                                             std::int32_t& count) {
    auto& r = report();
    Decimal sum = Decimal(0).rounded(2);
    for (const Deduction& deduction : rows) {
        r.set("NAZWAFUNDUSZURR", "Kwota potrącenia na " + deduction.fund + ":");
        r.set("WARTOSC_POTRACENIARR", deduction.amount);
        print("POTRACENIANAFUNDUSZE");
        sum += deduction.amount;
        ++count;
    }
    return sum;
}

// The deductions in force after the block's document and what remains of its value.
void FarmerCorrection::blockDeductions(bool after) {
    if (!deductionsApply_) {
        return;
    }
    std::int32_t count = 0;
    const Decimal sum = printDeductionRows(after ? deductionsAfter_ : deductionsBefore_, count);
    if (!after) {
        beforeDeductions_ = sum;
    }
    // After the correction the remaining line also prints when its own deductions come to zero but
    // those before did not: 20.00 before and 0.00 after still shows the full value as remaining.
    const bool remaining =
        after ? (beforeDeductions_.sign() != 0 || sum.sign() != 0) : sum.sign() != 0;
    if (sum.sign() != 0) {
        deductionsFlag_ = true;
    }
    if (after) {
        // Without a remaining line the statement has no closing line.
        statement_ = correctionStatementLines(statementParties_, deductionsAfter_);
    }
    if (!remaining) {
        return;
    }
    // With a total of 1000.00 and deductions of 10.00 the line shows 990.00. The reduced sum does
    // not reach the amount to pay, because vatSummary() starts its sums again.
    sumGross_ -= sum;
    // One deduction takes the singular wording, two or more the plural.
    report().set("NAZWAFUNDUSZURR", std::string("Kwota należności pozostała po ") +
                                        (count < 2 ? "potrąceniu:" : "potrąceniach:"));
    report().set("WARTOSC_POTRACENIARR", sumGross_);
    print("POTRACENIANAFUNDUSZE");
    if (after) {
        // Replaces the statement made above by the same lines with the closing sentence, which
        // quotes the final title and the issue date.
        statement_ = correctionBuyersStatement(statementParties_, deductionsAfter_, title_,
                                               dok().DATA_WYSTAWIENIA);
    }
}

void FarmerCorrection::blockSerialCodes(bool after) {
    auto& r = report();
    serialCaptions_ = true;
    // Lets the shared list print through this class's print(), so its bands get the flags chosen
    // in textBand().
    const framework::SerialCodePrint where{r, [this](std::string_view band) { print(band); }};
    framework::SerialCodeList list;
    list.statement = [](double position) {
        return framework::serialCodesSql("id_POZYCJI_dok_mag", position);
    };
    // Prints the caption between two empty lines. The style is switched off before the last one,
    // as the same control serves the ordinary lines that follow.
    list.heading = [this, &r, after] {
        r.set("LINIAOPISU:2", std::string());
        print("ZAMOWIENIA");
        listCaption(r, true);
        r.set("LINIAOPISU:2", std::string(after ? "Specyfikacja egzemplarzowa (po korekcie)"
                                                : "Specyfikacja egzemplarzowa (przed korektą)"));
        print("ZAMOWIENIA");
        listCaption(r, false);
        r.set("LINIAOPISU:2", std::string());
        print("ZAMOWIENIA");
    };
    list.numberField = "LP:1";
    framework::printSerialCodeList(where, kol_, o_.drukujIKat, list);
    // Left on, the flag would give later ZAMOWIENIA lines of the same block the flags of the
    // serial code list.
    serialCaptions_ = false;
}

// The correction's own differences per rate.
void FarmerCorrection::vatSummary() {
    auto& r = report();
    print("NAGLOWEKVAT");
    // The blocks used these members for the chain's totals, so they start again from zero.
    // Afterwards sumGross_ holds the gross change made by this correction alone.
    sumNet_ = sumVat_ = sumGross_ = Decimal(0).rounded(2);
    for (const Row& row : rowsOrStop(correctionVatSql(id_))) {
        const Decimal net = db::amountValue(row[1], 2);
        const Decimal vat = db::amountValue(row[2], 2);
        r.set("VAT_STAWKA", temba::cutString(clipped(row[0]), 2));
        r.set("VAT_NETTO", net);
        r.set("VAT_VAT", vat);
        r.set("VAT_BRUTTO", net + vat);
        print("SEKCJAVAT");
        sumNet_ += net;
        sumVat_ += vat;
        sumGross_ += net + vat;
    }
    r.set("SUMA_VATNETTO:2", sumNet_);
    r.set("SUMA_VAT_VAT:2", sumVat_);
    r.set("SUMA_VATBRUTTO:2", sumGross_);
    print("PODSUMOWANIEVAT");
}

// The change of the deductions, then the amount to pay.
void FarmerCorrection::balancesAndAmount() {
    auto& r = report();
    if (deductionsApply_) {
        r.set("LINIAOPISU:2", std::string());
        print("ZAMOWIENIA");
        Decimal sum = Decimal(0).rounded(2);
        for (const Deduction& balance : balances_) {
            r.set("LINIAOPISU:2", "Saldo potrąceń na " + balance.fund + ": " +
                                      amountText(balance.amount, 16) + " " + currencyText_);
            print("ZAMOWIENIA");
            sum += balance.amount;
        }
        // The balances are signed and are taken off the gross change: a correction of -200.00 with
        // balances of -2.00 leaves -198.00 to pay. Balances that cancel out to zero print their
        // own lines but no joint line.
        if (sum.sign() != 0) {
            deductionsFlag_ = true;
            sumGross_ -= sum;
            r.set("LINIAOPISU:2",
                  "Łączna korekta kwot potrąceń: " + amountText(sum, 16) + " " + currencyText_);
            print("ZAMOWIENIA");
        }
    }
    const Decimal amount = sumGross_;
    // With a rate line the currency is named there, and the amount stands without it. Otherwise
    // the rate text is cleared and the currency follows the amount.
    if (kind_.amountLine == AmountLine::WithRate) {
        const auto& d = dok();
        r.set("OPIS_KURSU", wntRateLine(d.SYM_WAL.str(), d.KURS_WAL, d.DATA_KURSU));
        r.set("DOZAPLATYSTR", "DO ZAPŁATY: " + amountText(amount, 16));
    } else {
        r.set("OPIS_KURSU", std::string());
        r.set("DOZAPLATYSTR", "DO ZAPŁATY: " + amountText(amount, 16) + " " + currencyText_);
    }
    // The words are made from the same amount as the figures, after the balances have been taken
    // off.
    r.set("DOZAPLATYSLOWNIE", "Słownie:" + vorrun::SLOWNIE(amount.toDouble()));
    print("DOZAPLATY");
}

void FarmerCorrection::statementBand() {
    // Two conditions have to hold: some deduction sum was not zero, and the text contains "kwoty".
    // The second keeps back a statement that names no amount, since positiveOnly() may have
    // removed the deductions.
    if (!deductionsFlag_ || statement_.find("kwoty") == std::string::npos) {
        return;
    }
    auto& r = report();
    r.set("OSWIADCZENIENABYWCY", statement_ + (textMode() ? "" : kCrLf));
    // Bold applies to this one print and is taken off straight after it.
    setWeight(r, "OSWIADCZENIENABYWCY", true);
    print("OSWIADNABYWCY");
    setWeight(r, "OSWIADCZENIENABYWCY", false);
}

// The text-mode width and flags of each band.
framework::TextBand FarmerCorrection::textBand(std::string_view band) const {
    // The three flags go in this order into first, second and third of the result; fourth is zero
    // for each band.
    struct Flags {
        int width;
        std::uint8_t a, b, c;
    };
    // The bands with fixed flags are tested first, then those that depend on the section, and the
    // last return serves the rest. A new band therefore gets the flags 1, 1, 0 until it has a case
    // of its own.
    const auto flags = [&]() -> Flags {
        if (band == "NAGLOWEKFIRMY" || band == "DANENAGLOWKOWE") {
            return {kind_.invoice.wideBands, 0, 1, 0};
        }
        if (band == "PODPISY") {
            return {kind_.invoice.wideBands, 2, 1, 0};
        }
        if (band == "DOZAPLATY") {
            return {kind_.invoice.otherBands, 2, 1, 0};
        }
        if (band == "NAGLOWEKKOREKTY") {
            return {kind_.invoice.otherBands, 0, 1, 0};
        }
        if (band == "NAGLOWEKPOZYCJI" || band == "NAGLOWEKVAT") {
            return {kind_.invoice.otherBands, 1, 0, 1};
        }
        if (band == "POZYCJE" || band == "SEKCJAIKAT" || band == "PODSUMOWANIEPOZYCJI" ||
            band == "SEKCJAVAT" || band == "PODSUMOWANIEVAT") {
            return {kind_.invoice.otherBands, 0, 0, 1};
        }
        if (band == "POTRACENIANAFUNDUSZE") {
            return {kind_.invoice.otherBands, 0, 0, 0};
        }
        if (band == "NAGLOWEKKOSZTU") {
            return {kind_.invoice.otherBands, 1, 0, 0};
        }
        // The two serial code bands count by name alone, ZAMOWIENIA just while the list of codes
        // is printing.
        const bool serial = band == "KODY_EGZEMPLARZOWE" || band == "BARDZODUZYTEKST" ||
                            (band == "ZAMOWIENIA" && serialCaptions_);
        // The two blocks have opposite flags, 0 and 1 before the correction and 1 and 0 after it.
        // In the header and closing sections a serial band falls through to the default.
        if (serial && section_ == Section::Before) {
            return {kind_.invoice.otherBands, 0, 1, 0};
        }
        if (serial && section_ == Section::After) {
            return {kind_.invoice.otherBands, 1, 0, 0};
        }
        // ZAMOWIENIA's other lines, POLADODATKOWE, TYTULKOREKTY, OSWIADNABYWCY.
        return {kind_.invoice.otherBands, 1, 1, 0};
    }();
    framework::TextBand text;
    text.width = flags.width;
    text.first = flags.a;
    text.second = flags.b;
    text.third = flags.c;
    text.fourth = 0;
    return text;
}

}  // namespace

// The title is put into the case the sentence needs: "korygująca nr 5" becomes "korygującej nr 5".
// A title without that word is quoted unchanged.
std::string correctionBuyersStatement(const StatementParties& parties,
                                      const std::vector<Deduction>& deductions,
                                      std::string_view title, std::int32_t issueDay) {
    return correctionStatementLines(parties, deductions) +
           buyersStatementEnding(replacedOnce(std::string(title), "korygująca", "korygującej"),
                                 issueDay);
}

void printCorrection(const CorrectionKind& kind, std::uint8_t preview, double document) {
    // The printout object lives for this one call, so no state passes from one printed correction
    // to the next.
    FarmerCorrection(kind, preview, document).run();
}

void FakturaVAT_RR_korekta_Rap(std::uint8_t preview, double document) {
    printCorrection(kFakturaVatRrKorekta, preview, document);
}

}  // namespace qv::farmer_eu_invoices
