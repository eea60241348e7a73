// The VAT-RR invoice printout: the entry, the checks, the header with the farmer and the
// company, the positions, then the refund per rate, the fund deductions with the buyer's
// statement, packaging, the amount due, advances and the closing sections.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/faktura_vat_rr_war.h"
#include "farmer_eu_invoices/farmer_invoice.h"
#include "framework/invoice_keys.h"
#include "framework/printout/printout_lookups.h"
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
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::farmer_eu_invoices {

using temba::glo;

namespace {

constexpr InvoiceTraits kTraits{.procedure = "FakturaVAT_RR_Rap", .nameWidth = 40};

// Deductions apply to documents issued from this day on (1 July 2009).
const DayNumber kDeductionsFrom = *toDayNumber(2009, 7, 1);

constexpr const char* kCrLf = "\r\n";

// The shaded boxes: the two parties, the column headings, packaging, receivables and the
// quantity specification.
constexpr std::string_view kShadedBoxes[] = {"BOX1",   "BOX1:2", "BOX1:4", "BOX6",
                                             "BOX6:3", "BOX6:4", "BOX6:5", "BOX6:6"};

// The variant's options, in the order they are read.
struct RrOptions {
    // 1 prints the warehouse documents between the header and the column headings.
    std::uint8_t drukujDM = 0;
    std::uint8_t drukujNaleznosci = 0;
    // Picks the index caption through a four-entry table: 0 gives an empty caption, 1 to 3 a named
    // index. The same value goes into the positions query, the printing of a position and the
    // serial codes.
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::uint8_t drukujPracownika = 0;
    std::uint8_t napisKopiaOrg = 0;
    std::uint8_t drukujSpecZamKli = 0;
    std::uint8_t drukujSpecIlosci = 0;
    std::uint8_t drukujIdKlienta = 0;
    std::uint8_t drukujKodyEgz = 0;
    std::string sortowanie;
    std::uint8_t kolumnaBold = 0;
    std::string polaDodatkowe;
    // 0 puts the classifier block ahead of the positions and 1 puts it after the advances. With
    // another value neither test matches and the block is left out.
    std::uint8_t przedPoPozycjach = 0;
    std::string marginesGorny;
};

std::string shortDate(std::int32_t day) {
    return formatPicture(std::int64_t{day}, "@d17");
}

std::string withoutCr(std::string text) {
    for (char& c : text) {
        if (c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// One object serves one printout. The steps of processRecord pass their results to later steps
// through the members below, so a step that is moved may read a value that is still empty or zero.
class FakturaVatRrRap final : public FarmerEuInvoice {
  public:
    FakturaVatRrRap(std::uint8_t preview, double argument)
        : FarmerEuInvoice(preview, argument, kTraits) {}

  protected:
    const report::Layout& layout() const override { return fakturaVatRrLayout(); }
    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;

  private:
    void checks();
    void readDeductions();
    void paymentStamp();
    void parties();
    void headerTexts();
    void beforePositions();
    void positions();
    void positionRow(const Row& row);
    void vatSummary();
    void deductions();
    void packaging();
    void amountDue();
    void advances();
    void statementBand();
    void signatures();
    void receivables();

    RrOptions o_;
    bool contractorNames_ = false;
    // Built in headerTexts(). It is also quoted in the buyer's statement and used as the mail
    // subject, so a change of its wording shows up in those places too.
    std::string title_;
    // Filled in checks(), not in parties(), which reads it along with statementBand().
    std::string sellerAddress_;
    std::string sellerTown_;
    std::string buyerAddress_;
    std::string buyerTown_;
    // Stays empty for documents issued before kDeductionsFrom. That alone switches off the
    // deduction rows and, through a zero deductionsTotal_, the buyer's statement.
    std::vector<Deduction> deductions_;
    std::int32_t lp_ = 1;
    // This sum and the deduction and packaging totals start at zero here and are not reset by the
    // methods that add to them. Printing a second document with the same object would carry the
    // first one's amounts over.
    Decimal netSum_ = Decimal(0).rounded(2);
    Decimal grossSum_ = Decimal(0).rounded(2);
    // Holds the gross of the VAT summary until deductions() lowers it. From then on it is the
    // amount left after the fund deductions, which amountDue() builds on.
    Decimal grossTotal_ = Decimal(0).rounded(2);
    Decimal deductionsTotal_ = Decimal(0).rounded(2);
    Decimal packagingValue_ = Decimal(0).rounded(2);
    // The gross before deductions, kept because grossTotal_ is lowered in place. The packaging
    // header prints this value and its words.
    Decimal subtotal_ = Decimal(0).rounded(2);
    std::string subtotalWords_;
    Decimal due_ = Decimal(0).rounded(2);
    // The current payment, the advances and the remainder stay at zero when nothing has been paid.
    // A zero remaining_ therefore does not by itself mean that the invoice is settled.
    Decimal currentPayment_ = Decimal(0).rounded(2);
    Decimal advances_ = Decimal(0).rounded(2);
    Decimal remaining_ = Decimal(0).rounded(2);
};

namespace key = framework::invoice_key;

// The fields of the variant, each filled from its key, in the order they are read.
constexpr framework::VariantField<RrOptions> kOptionFields[] = {
    {key::DrukujDM, &RrOptions::drukujDM},
    {key::DrukujNaleznosci, &RrOptions::drukujNaleznosci},
    {key::DrukujIKat, &RrOptions::drukujIKat},
    {key::DrukujPKW_SWW, &RrOptions::drukujPKW_SWW},
    {key::DrukujPracownika, &RrOptions::drukujPracownika},
    {key::NapisKopiaOrg, &RrOptions::napisKopiaOrg},
    {key::DrukujSpecZamKli, &RrOptions::drukujSpecZamKli},
    {key::DrukujSpecIlosci, &RrOptions::drukujSpecIlosci},
    {key::DrukujIdKlienta, &RrOptions::drukujIdKlienta},
    {key::DrukujKodyEgz, &RrOptions::drukujKodyEgz},
    {key::Sortowanie, &RrOptions::sortowanie},
    {key::KolumnaBold, &RrOptions::kolumnaBold},
    {key::PolaDodatkowe, &RrOptions::polaDodatkowe},
    {key::PrzedPoPozycjach, &RrOptions::przedPoPozycjach},
    {key::MarginesGorny, &RrOptions::marginesGorny},
};
// Ties the table to FakturaVATRRKeys at compile time, so a change to the variant's keys has to be
// made in both places or the build stops.
static_assert(framework::savesEvery(FakturaVATRRKeys, kOptionFields));

void FakturaVatRrRap::readVariantParameters() {
    readVariant(kOptionFields, o_);
    o_.sortowanie = clipped(o_.sortowanie);
}

// Settles which document is printed and loads what later steps take for granted: the company
// record read in parties(), the copy captions, and the setting for contractor names that goes into
// the positions and packaging queries.
void FakturaVatRrRap::prepare() {
    resolveDocument();
    if (auto printing =
            framework::copySetPrinting(framework::kFakturaVatRrCopySets, o_.napisKopiaOrg)) {
        // The captions are replaced when the option yields a copy set. Otherwise those already in
        // place stay.
        useCopyCaptions(std::move(*printing));
    }
    kol_.clear();
    contractorNames_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    temba::fetchFirma(glo().ID_FIRMY);
}

void FakturaVatRrRap::customizeReport(report::Report& r) {
    // The document is fetched by id_, so resolveDocument() in prepare() has to come first.
    temba::fetchDokumentHandlowyRap(id_);
    openLayout(r, o_.marginesGorny, kShadedBoxes);
    constexpr const char* indexCaptions[] = {"", "Indeks katalogowy", "Indeks handlowy",
                                             "Kod kreskowy"};
    // The bound check keeps a stored option above 3 from reading past the four captions. Such a
    // value prints an empty caption.
    r.setTextIfPresent("STRINGINDEKS", o_.drukujIKat <= 3 ? indexCaptions[o_.drukujIKat] : "");
    // In text mode these headings get leading spaces, which shift the words within their columns.
    if (textMode()) {
        r.setTextIfPresent("STRING27", "     Symbol");
        r.setTextIfPresent("STRING29", "    Ilość");
        r.setTextIfPresent("STRING37", "    Wartość");
    }
}

// The order matters beyond the look of the page. Checks and deductions come before the first band,
// the VAT summary supplies the gross that the deductions lower, packaging is added to what is
// left, and the advances are measured against that final amount.
void FakturaVatRrRap::processRecord() {
    checks();
    readDeductions();
    paymentStamp();
    parties();
    headerTexts();
    if (glo().DRUKUJTEKSTOWO == 1) {
        restyleFast(report());
    }
    beforePositions();
    positions();
    vatSummary();
    deductions();
    packaging();
    amountDue();
    advances();
    if (o_.przedPoPozycjach == 1) {
        classifierBlock(o_.polaDodatkowe);
    }
    statementBand();
    // The remarks band is skipped when the field is empty or blank, so no empty band appears.
    if (!clipped(dok().UWAGI.str()).empty()) {
        report().set("DOKHRAP:UWAGI", clipped(dok().UWAGI.str()));
        print("UWAGI");
    }
    if (o_.drukujKodyEgz == 1) {
        serialCodes(o_.drukujIKat);
    }
    signatures();
    orderNumbers(o_.drukujSpecZamKli);
    receivables();
    if (o_.drukujSpecIlosci == 1) {
        quantitySpecification();
    }
    glo().EMAILADRESS = outlookRecipient();
    glo().SUBJECT = title_;
}

// The checks of the document, in their order; each refusal warns and ends the run before any
// page.
void FakturaVatRrRap::checks() {
    auto& d = dok();
    // Shared by the text refusals so that each shows its warning before the run is cancelled. The
    // address check further down cancels without a warning of its own.
    const auto refuse = [this](std::string_view text) {
        vorrun::MSG_OSTRZEZENIE(text);
        endRun(temba::RequestCancelled);
    };
    if (clipped(d.MIEJSCE.str()).empty()) {
        refuse("Brak miejsca wystawienia faktury!");
    }
    // The comparison is with the exact contractor name used for retail sales. An invoice of this
    // kind has to name the farmer, so the anonymous retail customer is refused.
    if (clipped(d.NAZWA_KONTRAHENTA) == "Sprzedaż detaliczna") {
        refuse("Prosze wypełnić dane kontrahenta!");
    }
    // The document id is held as a floating value and the last version id is compared as an
    // integer, hence the rounding. If document 120 has 125 as its last version, the two differ and
    // printing is refused.
    if (clipped(d.SYGNATURA.str()) == "PR" &&
        d.ID_OSTATNIEJ_WERSJI != std::llround(d.ID_DOKUMENTU_HANDLOWEGO)) {
        refuse("Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
    }
    if (framework::PodajAdresKontrahenta(d.DATA_WYSTAWIENIA, d.ID_KONTRAHENTA) == 1) {
        endRun(temba::RequestCancelled);
    }
    const auto& k = temba::kontrahent();
    sellerAddress_ = clipped(k.ULICA_LOKAL);
    const ContractorBank bank = contractorBank(d.ID_RACHUNKU, d.DOK_WAL == 1);
    auto& r = report();
    r.set("BAN:NAZWA", bank.bank);
    r.set("NUMERRACHUNKU", bank.account);
    r.set("TERMINPLATNOSCI", paymentTermLine(d.DATA_WYSTAWIENIA, d.TERMIN_PLAT));
    // Comes last, after the refusals and the address check.
    prepareOnServer();
}

// The deductions are read before anything prints: a document whose deductions cannot be
// read does not print, rather than print too high an amount due.
void FakturaVatRrRap::readDeductions() {
    deductions_.clear();
    // The first day counts: a document of 30 June 2009 returns here with an empty list, while one
    // of 1 July 2009 goes on to the query.
    if (dok().DATA_WYSTAWIENIA < kDeductionsFrom) {
        return;
    }
    deductions_ = deductionsOrEnd(rrDeductionsSql(id_));
}

// Decides whether the paid stamp and its box show. Cash counts when the due date equals the issue
// date, and prepayment shows the stamp whatever the dates, with its own text. amountDue() can
// still hide both, so this has to run before it.
void FakturaVatRrRap::paymentStamp() {
    const auto& d = dok();
    auto& r = report();
    const std::string form = clipped(d.FORMA_PLATNOSCI);
    const bool shown = form == "gotówka" && d.TERMIN_PLAT == d.DATA_WYSTAWIENIA;
    r.showIfPresent("STRING136", shown);
    r.showIfPresent("BOX10", shown);
    if (form == "przedpłata") {
        r.setTextIfPresent("STRING136", "        Zapłacono");
        r.showIfPresent("STRING136", true);
        r.showIfPresent("BOX10", true);
    }
}

// On this invoice the roles are reversed: the company is the buyer and the contractor, the farmer,
// is the seller. FIR fields and the company address therefore go to the buyer's side, KON fields
// to the seller's. The address lines are kept for the statement.
void FakturaVatRrRap::parties() {
    const auto& d = dok();
    const auto& f = temba::firma();
    const auto& k = temba::kontrahent();
    auto& r = report();
    if (!temba::fetchAdresFirmy(f.ID_ADRESU_DOMYSLNEGO)) {
        vorrun::MSG_OSTRZEZENIE("Proszę określić domyślny adres dla firmy!");
    }
    const auto& a = temba::adresyFirmy();
    buyerAddress_ = clipped(vorrun::PODAJADRES(a.ULICA.str(), a.NR_DOMU.str(), a.NR_LOKALU.str()));
    buyerTown_ = clipped(a.KOD_POCZTOWY) + " " + clipped(a.MIEJSCOWOSC);
    sellerTown_ = clipped(k.KOD_POCZTOWY) + " " + clipped(k.MIEJSCOWOSC);
    r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
    r.set("ADRESNABYWCY", buyerAddress_);
    r.set("ADRFIR:MIEJSCOWOSC", buyerTown_);
    r.set("FIR:NIP", clipped(f.NIP));
    r.set("FIR:REGON", clipped(f.REGON));
    r.set("KON:NAZWA_PELNA", clipped(k.NAZWA_PELNA));
    r.set("ADRESSPRZEDAWCY", sellerAddress_);
    r.set("KON:MIEJSCOWOSC", sellerTown_);
    const FarmerIdentity identity = farmerIdentity(
        k.NIP, k.PESEL, k.DOKUMENT_TOZSAMOSCI, k.NR_DOKUMENTU_TOZSAMOSCI, k.DOKUMENT_WYDANY_PRZEZ);
    r.set("NIPPESEL", identity.nipPesel);
    r.set("DOWOD", identity.document);
    r.set("WYDANYPRZEZ", identity.issuer);
    // The numbers are appended to the caption the control already has, so the layout's own wording
    // stays in front. Without that control in the layout the option has no effect.
    if (o_.drukujIdKlienta == 1 && r.hasControl("STRING7")) {
        r.control("STRING7").setText(clipped(r.control("STRING7").text()) + " (nr klienta " +
                                     db::sqlNumber(d.ID_KONTRAHENTA) + " nr FK " +
                                     std::to_string(k.KOD_KONTRAHENTA) + ")");
    }
}

void FakturaVatRrRap::headerTexts() {
    const auto& d = dok();
    auto& r = report();
    // The title is limited to 50 characters, and the statement quotes this shortened form. The
    // DOKHRAP:NUMER field gets the number in full.
    title_ = temba::cutString("Faktura VAT RR nr " + clipped(d.NUMER.str()), 50);
    glo().SUBJECT = title_;
    setDocumentTitle(title_, title_);
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(d.ID_MAGAZYNU, header);
    r.set("NAGLOWEKFIRMOWY", header);
    r.set("NAGLOWEKDOKUMENTU", title_);
    r.set("DOKHRAP:NUMER", clipped(d.NUMER.str()));
    r.set("DOKHRAP:MIEJSCE", clipped(d.MIEJSCE.str()));
    r.set("DOKHRAP:DATA_WYSTAWIENIA", std::int64_t{d.DATA_WYSTAWIENIA});
    r.set("DOKHRAP:DATA_SPRZEDAZY", std::int64_t{d.DATA_SPRZEDAZY});
    r.set("DOKHRAP:FORMA_PLATNOSCI", clipped(d.FORMA_PLATNOSCI));
    r.set("DOKHRAP:ODEBRAL", clipped(d.ODEBRAL));
}

void FakturaVatRrRap::beforePositions() {
    print("NAGLOWEKFIRMY");
    print("DANENAGLOWKOWE");
    if (o_.przedPoPozycjach == 0) {
        classifierBlock(o_.polaDodatkowe);
    }
    if (o_.drukujDM == 1) {
        warehouseDocuments();
    }
    print("NAGLOWEKPOZYCJI");
}

void FakturaVatRrRap::positions() {
    const auto& d = dok();
    const auto& k = temba::kontrahent();
    RrLinesQuery q;
    q.document = id_;
    q.priceGroup = k.ID_GRUPY;
    q.farmer = k.ID_KONTRAHENTA;
    q.contractorNames = contractorNames_;
    // Merging of lines is decided by the document itself, not by the print variant.
    q.merged = d.GRUPOWANIE == 1;
    q.drukujIKat = o_.drukujIKat;
    q.drukujPKW_SWW = o_.drukujPKW_SWW;
    q.sortowanie = o_.sortowanie;
    lp_ = 1;
    for (const Row& row : rowsOrStop(rrLinesSql(q))) {
        positionRow(row);
    }
    // This net total is the sum of the rounded line values, gathered by positionRow(). The VAT
    // summary below takes its amounts from a query of its own.
    report().set("SUMA_NETTO", netSum_);
    print("PODSUMOWANIE");
}

// One position: columns name, classification, quantity, unit, net price, gross price,
// discount, VAT code, index, second name, description, second discount, position id, parcel.
void FakturaVatRrRap::positionRow(const Row& row) {
    auto& r = report();
    const Decimal quantity = db::amountValue(row[2], 4);
    setQuantity(quantityText(quantity));
    r.set("JEDN", clipped(row[3]));
    r.set("NRPACZKI", clipped(row[13]));
    const Decimal d1 = db::amountValue(row[6], 2);
    const Decimal d2 = db::amountValue(row[11], 2);
    // The two discounts are compounded, not just added. As the rate is added to 1, a reduction has
    // to be negative: -10 and -5 give -15 + 0.5 = -14.50 and a factor of 0.855, the same as 0.90 *
    // 0.95.
    const Decimal rate = (d1 + d2 + Decimal::divide(d1 * d2, Decimal(100), 8)).rounded(2);
    const Decimal factor = Decimal(1) + Decimal::divide(rate, Decimal(100), 8);
    const std::string vatCode = clipped(row[7]);
    Decimal net;
    Decimal gross;
    // The side on which the document is priced is computed from its unit price, and the other side
    // is derived from that line value by the VAT code. The unit price is rounded to grosze before
    // it is multiplied: 2.00 * 0.855 = 1.71, and 10 units give 17.10.
    if (clipped(dok().BRUTTO_NETTO) == "Netto") {
        net = ((factor * db::amountValue(row[4], 4)).rounded(2) * quantity).rounded(2);
        gross = Decimal::fromDouble(vorrun::OBLICZBRUTTO(net.toDouble(), vatCode), 2);
    } else {
        gross = ((factor * db::amountValue(row[5], 4)).rounded(2) * quantity).rounded(2);
        net = Decimal::fromDouble(vorrun::OBLICZNETTO(gross.toDouble(), vatCode), 2);
    }
    // The net unit price is printed in both modes. On a gross-priced document the net value comes
    // from the gross one instead, so price times quantity may differ from it slightly.
    r.set("CENANETTO", (factor * db::amountValue(row[4], 4)).rounded(2));
    r.set("NETTO", net);
    const double positionId = std::strtod(row[12].c_str(), nullptr);
    PositionTexts texts{row[0], row[9], row[8], {}};
    // The description column serves only as a flag here. The text that prints is read from the
    // position by its id, and the extra query is saved for positions without a description.
    if (!clipped(row[10]).empty()) {
        texts.description =
            firstValue("select OPIS from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG=" +
                           db::sqlNumber(positionId),
                       OnFailure::WarnEmpty);
    }
    printPosition(lp_, positionId, texts, o_.drukujIKat, o_.kolumnaBold);
    netSum_ += net;
    grossSum_ += gross;
    ++lp_;
}

// Prints one band for each row of the query and adds up the gross that the rest of the invoice
// works from. A row with net 100.00 and refund 7.00 adds 107.00.
void FakturaVatRrRap::vatSummary() {
    auto& r = report();
    Decimal net = Decimal(0).rounded(2);
    Decimal refund = Decimal(0).rounded(2);
    Decimal gross = Decimal(0).rounded(2);
    for (const Row& row :
         rowsOrStop(rrVatSummarySql(id_, clipped(dok().BRUTTO_NETTO) == "Netto"))) {
        const Decimal n = db::amountValue(row[1], 2);
        const Decimal v = db::amountValue(row[2], 2);
        r.set("VAT_STAWKA", temba::cutString(clipped(row[0]), 2));
        r.set("VAT_VAT", v);
        print("SEKCJAVAT");
        net += n;
        refund += v;
        gross += n + v;
    }
    grossTotal_ = gross;
    r.set("SUMA_VAT_BRUTTO", grossTotal_);
    print("PODSUMOWANIEVAT");
}

// Lowers the gross by the fund deductions. With a gross of 107.00 and deductions of 0.10 and 0.20,
// two rows print, followed by a third with 106.70 as the amount left.
void FakturaVatRrRap::deductions() {
    auto& r = report();
    const std::string currency = clipped(dok().SYM_WAL.str());
    // Both values are taken before the subtraction below, since packaging() prints the total of
    // the goods without deductions.
    subtotal_ = grossTotal_;
    subtotalWords_ = "Słownie:" + vorrun::SLOWNIE(grossTotal_.toDouble(), currency);
    int count = 0;
    for (const Deduction& deduction : deductions_) {
        r.set("POTRACENIE_OPIS", "Potrącono na " + deduction.fund + ":");
        r.set("POTRACENIE_KWOTA", deduction.amount);
        print("POTRACENIA");
        deductionsTotal_ += deduction.amount;
        ++count;
    }
    // Without a positive total there is no closing row, and grossTotal_ keeps the full gross.
    if (deductionsTotal_.sign() <= 0) {
        return;
    }
    grossTotal_ -= deductionsTotal_;
    // The closing row reuses the band of the deduction rows, so its text and amount overwrite
    // theirs. The noun is plural from two deductions on.
    r.set("POTRACENIE_OPIS", std::string("Kwota należności pozostała po ") +
                                 (count > 1 ? "potrąceniach:" : "potrąceniu:"));
    r.set("POTRACENIE_KWOTA", grossTotal_);
    print("POTRACENIA");
}

void FakturaVatRrRap::packaging() {
    auto& r = report();
    Decimal received = Decimal(0).rounded(4);
    Decimal issued = Decimal(0).rounded(4);
    std::int64_t lp = 0;
    for (const Row& row :
         rowsOrStop(rrPackagingSql(id_, contractorNames_, temba::kontrahent().ID_GRUPY))) {
        // The headings wait for the first row, so a document without packaging prints nothing of
        // this section.
        if (lp == 0) {
            r.set("SUMATOWAROW", subtotal_);
            r.set("WALUTA_SUMA", std::string("zł"));
            r.set("SUMATOWAROWSLOWNIE", subtotalWords_);
            print("NAGLOWEKOPAKOWANPRE");
            print("NAGLOWEKOPAKOWAN");
        }
        const Decimal in = db::amountValue(row[2], 4);
        const Decimal out = db::amountValue(row[3], 4);
        const Decimal price = db::amountValue(row[4], 4);
        // The value is signed: 10 received and 4 issued at 2.50 give 15.00, which raises the
        // amount due, while more issued than received gives a negative value that lowers it.
        const Decimal value = ((in - out) * price).rounded(2);
        r.set("OPAK_LP", ++lp);
        r.set("OPAK_NAZWA", clipped(row[0]));
        r.set("OPAK_PRZYJETO", in);
        r.set("OPAK_WYDANO", out);
        r.set("OPAK_CENA", price);
        r.set("OPAK_WARTOSC", value);
        print("POZYCJAOPAKOWANIA");
        received += in;
        issued += out;
        packagingValue_ += value;
    }
    if (lp > 0) {
        r.set("OPAK_SUMA_PRZYJETO", received);
        r.set("OPAK_SUMA_WYDANO", issued);
        r.set("OPAK_SUMA_WARTOSC", packagingValue_);
        print("PODSUMOWANIEOPAKOWAN");
    }
}

// Adds packaging to the gross left after deductions, then splits what was paid. The advances are
// contained in the paid amount: with 106.70 due, 50.00 paid and 20.00 of that in advances, the
// current payment is 30.00 and 56.70 remains.
void FakturaVatRrRap::amountDue() {
    const auto& d = dok();
    auto& r = report();
    const std::string currency = clipped(d.SYM_WAL.str());
    due_ = grossTotal_ + packagingValue_;
    if (d.ZAPLACONO.sign() > 0 || d.ZAPLACONO_WAL.sign() > 0) {
        // A currency document takes the paid amount from its currency field, the others from the
        // plain one.
        currentPayment_ = (d.DOK_WAL == 0 ? d.ZAPLACONO : d.ZAPLACONO_WAL) - d.ZALICZKI;
        advances_ = d.ZALICZKI;
        remaining_ = due_ - currentPayment_ - advances_;
    }
    // An invoice with something left to pay must not carry the paid stamp, so this overrides what
    // paymentStamp() chose. The box goes in text mode as well, even where the stamp itself stays.
    if (remaining_.sign() > 0) {
        r.showIfPresent("STRING136", false);
    }
    if (remaining_.sign() > 0 || glo().DRUKUJTEKSTOWO == 1) {
        r.showIfPresent("BOX10", false);
    }
    r.set("DOZAPLATYSTR", "DO ZAPŁATY: " + amountText(due_, 16) + " zł");
    r.set("DOZAPLATYSLOWNIE", "Słownie:" + vorrun::SLOWNIE(due_.toDouble(), currency));
    print("DOZAPLATY");
}

void FakturaVatRrRap::advances() {
    const auto& d = dok();
    // The section is for a partial payment or for advances. An invoice paid in full without
    // advances has nothing to explain here and skips it.
    if (d.ZAPLACONO.sign() <= 0 || (remaining_.sign() <= 0 && advances_.sign() <= 0)) {
        return;
    }
    auto& r = report();
    r.set("WPLATA_BIEZACA", currentPayment_);
    r.set("ZALICZKI:2", advances_);
    r.set("POZOSTALO", remaining_);
    r.set("POZOSTALO_SLOWNIE",
          remaining_.sign() == 0
              ? std::string("zero zł")
              : "Słownie:" + vorrun::SLOWNIE(remaining_.toDouble(), clipped(d.SYM_WAL.str())));
    print("ZALICZKI");
}

// Follows the same test as the closing row in deductions(), so the statement appears exactly when
// an amount was taken off. It needs deductionsTotal_, the title and the address lines from earlier
// steps.
void FakturaVatRrRap::statementBand() {
    if (deductionsTotal_.sign() <= 0) {
        return;
    }
    const auto& k = temba::kontrahent();
    const StatementParties parties{clipped(temba::firma().NAZWA_PELNA),
                                   buyerAddress_,
                                   buyerTown_,
                                   clipped(k.NAZWA_PELNA),
                                   sellerAddress_,
                                   sellerTown_,
                                   k.PESEL,
                                   clipped(k.NIP)};
    report().set("OSWIADCZENIENABYWCY",
                 buyersStatement(parties, deductions_, title_, dok().DATA_WYSTAWIENIA) + kCrLf);
    print("OSWIADCZENIE");
}

void FakturaVatRrRap::signatures() {
    setEmployee(o_.drukujPracownika == 1);
    print("PODPISY");
}

// Lists the farmer's receivables for documents not kept in a currency. The heading waits for the
// first row, and the sum covers what is still unpaid, not the original values.
void FakturaVatRrRap::receivables() {
    if (o_.drukujNaleznosci != 1 || dok().DOK_WAL != 0) {
        return;
    }
    auto& r = report();
    Decimal total = Decimal(0).rounded(2);
    bool any = false;
    for (const Row& row : rowsOrStop(rrReceivablesSql(temba::kontrahent().ID_KONTRAHENTA, id_))) {
        if (!any) {
            any = true;
            print("NAGLOWEKNALEZNOSCI");
        }
        const Decimal left = db::amountValue(row[3], 2);
        r.set("NAL_NUMER", clipped(row[0]));
        // The days arrive as text and are passed on as numbers. Text without digits gives 0.
        r.set("NAL_DATA", std::int64_t{std::atoll(row[1].c_str())});
        r.set("NAL_WARTOSC", db::amountValue(row[2], 2));
        r.set("NAL_POZOSTALO", left);
        r.set("NAL_TERMIN", std::int64_t{std::atoll(row[4].c_str())});
        print("POZYCJANALEZNOSCI");
        total += left;
    }
    if (any) {
        r.set("NAL_SUMA", total);
        print("PODSUMOWANIENALEZNOSCI");
    }
}

}  // namespace

// Builds the statement up to the last deduction, without the closing reference to the invoice,
// which buyersStatementEnding() adds. The fund names and amounts come from the same list that
// deductions() prints.
std::string buyersStatementLines(const StatementParties& p,
                                 const std::vector<Deduction>& deductions, std::string_view indent,
                                 int amountWidth) {
    std::string text = std::string(kCrLf) + "OŚWIADCZENIE NABYWCY" + kCrLf + std::string(indent) +
                       withoutCr(p.company) + " " + p.buyerAddress + " " + p.buyerTown +
                       " tj. nabywca oświadcza, że zgodnie z ustawą o funduszach promocji "
                       "produktów rolno-spożywczych z dnia 22 maja 2009 (Dz.U.Nr 97 Poz.799 z "
                       "2009 r.)" +
                       " dokonał naliczenia i pobrania od sprzedawcy tj. " + withoutCr(p.farmer) +
                       " zam. " + p.sellerAddress + " " + p.sellerTown +
                       (p.pesel > 0 ? " numer PESEL " + std::to_string(p.pesel) : " NIP " + p.nip) +
                       " :";
    for (const Deduction& deduction : deductions) {
        // The product is taken from the fund's name by dropping the common phrase: "Fundusz
        // Promocji Mleka" leaves " Mleka", which is trimmed and printed as "mleka". The search is
        // case-sensitive, and a name without the phrase is used whole.
        std::string product = deduction.fund;
        if (const auto at = product.find("Fundusz Promocji"); at != std::string::npos) {
            product.erase(at, std::string_view("Fundusz Promocji").size());
        }
        product.erase(0, product.find_first_not_of(' '));
        text += std::string(kCrLf) + "    -   kwoty " + amountText(deduction.amount, amountWidth) +
                " zł tytułem wpłaty na " + deduction.fund + " należnej od kwoty " +
                amountText(deduction.base, amountWidth) + " zł " + kCrLf +
                "        stanowiącej wartość netto " + clipped(lowerCase(product)) + ",";
    }
    return text;
}

// Turns the title into the case the sentence needs: "Faktura VAT RR nr 12" becomes "faktury VAT RR
// nr 12". A title without that word is quoted unchanged.
std::string buyersStatementEnding(std::string_view title, std::int32_t issueDay) {
    std::string onInvoice(title);
    if (const auto at = onInvoice.find("Faktura"); at != std::string::npos) {
        onInvoice.replace(at, std::string_view("Faktura").size(), "faktury");
    }
    std::string day = shortDate(issueDay);
    // The formatted date may start with padding, which would leave a double space in the sentence.
    day.erase(0, day.find_first_not_of(' '));
    return std::string(kCrLf) + " na podstawie " + onInvoice + " z dnia " + day + ".";
}

std::string buyersStatement(const StatementParties& p, const std::vector<Deduction>& deductions,
                            std::string_view title, std::int32_t issueDay) {
    return buyersStatementLines(p, deductions) + buyersStatementEnding(title, issueDay);
}

void FakturaVAT_RR_Rap(std::uint8_t preview, double document) {
    FakturaVatRrRap(preview, document).run();
}

}  // namespace qv::farmer_eu_invoices
