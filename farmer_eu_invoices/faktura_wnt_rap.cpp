// The intra-Community acquisition invoice (report 48) on the farmer and intra-EU invoices'
// core: the header with both parties, the positions in the document's currency, the other
// components of the tax base at the document's rate, "RAZEM", the VAT summary, the amount due
// with its words and the rate line, and the closing lists.

#include <cstdlib>
#include <string>

#include "app/output_state.h"
#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "farmer_eu_invoices/farmer_invoice.h"
#include "farmer_eu_invoices/wnt_table_bands.h"
#include "framework/invoice_keys.h"
#include "framework/printout/invoice_layout_setup.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/copy_captions.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::farmer_eu_invoices {
namespace {

namespace key = framework::invoice_key;
using temba::glo;

// readVariant fills these members through kFields. A new option needs both a member here and a row
// there; without the row it keeps its default whatever the user chose.
struct WntOptions {
    std::string marginesGorny;
    std::uint8_t drukujDM = 0;
    // 0 prints no index, 1 the catalogue index, 2 the trade index and 3 the bar code, as the
    // captions in customizeReport show.
    std::uint8_t drukujIKat = 0;
    // The value 3 removes the symbol column and widens the index caption by the freed space.
    std::uint8_t drukujPKW_SWW = 0;
    std::uint8_t drukujPracownika = 0;
    std::uint8_t drukujSpecZamKli = 0;
    std::uint8_t drukujSpecIlosci = 0;
    std::uint8_t drukujIdKlienta = 0;
    std::uint8_t drukujKodyEgz = 0;
    std::string sortowanie;
    // Picks what is printed bold: 1 the line number, 2 the name, 3 the catalogue or trade index, 4
    // the bar code.
    std::uint8_t kolumnaBold = 0;
    std::string polaDodatkowe;
    // 0 prints the classifier fields before the positions and 1 after them; any other value prints
    // them in neither place.
    std::uint8_t przedPoPozycjach = 0;
    std::uint8_t drukujOpisWyceny = 0;
    std::uint8_t drukujInfCeneNB = 0;
    std::uint8_t drukujUwagi = 0;
    std::uint8_t nrSeriiDataWaznosci = 0;
    std::uint8_t drukujOpisPozycji = 0;
    // Works the other way round from the other flags: zero is what prints the second name.
    std::uint8_t nieDrukujNazwyCD = 0;
};

// The keys the sales invoice's option window saves for this printout, in the order read.
constexpr framework::VariantField<WntOptions> kFields[] = {
    {key::MarginesGorny, &WntOptions::marginesGorny},
    {key::DrukujDM, &WntOptions::drukujDM},
    {key::DrukujIKat, &WntOptions::drukujIKat},
    {key::DrukujPKW_SWW, &WntOptions::drukujPKW_SWW},
    {key::DrukujPracownika, &WntOptions::drukujPracownika},
    {key::DrukujSpecZamKli, &WntOptions::drukujSpecZamKli},
    {key::DrukujSpecIlosci, &WntOptions::drukujSpecIlosci},
    {key::DrukujIdKlienta, &WntOptions::drukujIdKlienta},
    {key::DrukujKodyEgz, &WntOptions::drukujKodyEgz},
    {key::Sortowanie, &WntOptions::sortowanie},
    {key::KolumnaBold, &WntOptions::kolumnaBold},
    {key::PolaDodatkowe, &WntOptions::polaDodatkowe},
    {key::PrzedPoPozycjach, &WntOptions::przedPoPozycjach},
    {key::DrukujOpisWyceny, &WntOptions::drukujOpisWyceny},
    {key::DrukujInfCeneNB, &WntOptions::drukujInfCeneNB},
    {key::DrukujUwagi, &WntOptions::drukujUwagi},
    {key::NrSeriiDataWaznosci, &WntOptions::nrSeriiDataWaznosci},
    {key::DrukujOpisPozycji, &WntOptions::drukujOpisPozycji},
    {key::NieDrukujNazwyCD, &WntOptions::nieDrukujNazwyCD},
};

constexpr InvoiceTraits kTraits{.procedure = "FakturaWNT_Rap", .nameWidth = 26};

// The seven shaded frames: both parties, the positions' heading, the VAT total, the quantity
// specification's heading and total, the serial codes.
constexpr std::string_view kShadedBoxes[] = {"BOX1",   "BOX1:2", "BOX1:4",   "BOX5",
                                             "BOX6:5", "BOX6:6", "BOX11:6:1"};

constexpr const char* kCostHeading = "Inne składniki podstawy opodatkowania";

// Turns a result column's text into a decimal. Money uses the default of 2 places, while
// quantities and unit prices ask for 4.
Decimal amount(const std::string& text, int places = 2) {
    return db::amountValue(text, places);
}

std::string town(std::string_view postcode, std::string_view name) {
    return clipped(postcode) + " " + clipped(name);
}

std::string dateText(std::int64_t day) {
    return formatPicture(day, "@d17");
}

// Changes the weight alone and keeps the font's other properties. It also takes bold away, and a
// control that the layout lacks is skipped before it is looked up.
void setBold(report::Report& r, std::string_view control, bool bold) {
    if (!r.hasControl(control)) {
        return;
    }
    report::Font font = r.control(control).font();
    font.bold = bold;
    r.control(control).setFont(font);
}

// The steps share their results through members: positions and costs raise lp_ and the two totals,
// total prints them, and vatSummary leaves due_ for amountDue. Nothing here sets the counters
// back, so one object serves one run.
class FakturaWntRap final : public FarmerEuInvoice {
  public:
    FakturaWntRap(std::uint8_t preview, double document)
        : FarmerEuInvoice(preview, document, kTraits) {}

  protected:
    const report::Layout& layout() const override { return fakturaWntLayout(); }
    void readVariantParameters() override { readVariant(kFields, o_); }
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;

  private:
    // The steps compare this code trimmed: "FZUE" affects the tax numbers, and "PR" marks a
    // receipt that must be the latest version.
    std::string signature() const { return clipped(dok().SYGNATURA.str()); }
    bool foreignCurrency() const { return dok().DOK_WAL == 1; }
    // Any text other than exactly "Brutto", an empty one included, counts as the net basis.
    bool netBasis() const { return clipped(dok().BRUTTO_NETTO) != "Brutto"; }

    void parties();
    void header();
    void paidMarker();
    void titleAndCurrency();
    void placeOfIssue();
    void beforePositions();
    void positions();
    void position(const Row& row);
    void costs();
    void total();
    void vatSummary();
    void amountDue();
    void closing();

    WntOptions o_;
    // Found in prepare and needed by paidMarker for the search for the cash entry.
    double settlement_ = 0;
    bool contractorNames_ = false;
    std::string currency_;  // the document's currency, "zł" for złoty
    std::string title_;
    // Runs on through the cost lines, so after five positions the first cost is number 6.
    std::int32_t lp_ = 0;
    Decimal netTotal_ = Decimal(0).rounded(2);    // in the document's currency
    Decimal grossTotal_ = Decimal(0).rounded(2);  // in złoty
    // Comes from the VAT summary and not from the two totals above, so it is valid after
    // vatSummary.
    Decimal due_ = Decimal(0).rounded(2);
};

// The document is resolved before id_ is first used in the settlement lookup.
void FakturaWntRap::prepare() {
    resolveDocument();
    // An empty answer turns into 0 here instead of stopping the printout.
    settlement_ = std::strtod(
        firstValue(wntSettlementSql(glo().ID_FIRMY, id_), OnFailure::WarnEmpty).c_str(), nullptr);
    kol_.clear();
    temba::fetchFirma(glo().ID_FIRMY);
    contractorNames_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
}

void FakturaWntRap::customizeReport(report::Report& r) {
    temba::fetchDokumentHandlowyRap(id_);
    openLayout(r, o_.marginesGorny, kShadedBoxes);
    layout_.drukujPKW_SWW = o_.drukujPKW_SWW;
    if (o_.drukujPKW_SWW == 3) {
        // The helper returns the width of the removed column, and the index caption grows by
        // exactly that much, so no gap is left in the heading.
        const std::int32_t freed =
            framework::printout::hideReportColumn(r, framework::printout::InvoiceColumn::Symbol);
        if (r.hasControl("STRINGINDEKS")) {
            auto caption = r.control("STRINGINDEKS");
            caption.setWidth(caption.width() + freed);
        }
    }
    // The page of pages goes with the rest of the footer (tractor feed, fast without graphics).
    if (r.hasControl("STRING164") && r.hasControl("CPCSPGOFPGSTR") &&
        r.control("STRING164").hidden()) {
        r.control("CPCSPGOFPGSTR").hide();
    }
    r.setTextIfPresent("STRING26", "Nazwa towaru lub usługi");
    if (textMode()) {
        wntTextHeadings(r);
    }
    static const char* const kIndexCaptions[] = {"", "Indeks katalogowy", "Indeks handlowy",
                                                 "Kod kreskowy"};
    // The table has four entries, so the comparison keeps the subscript within it; a larger value
    // gives an empty caption. The call comes after wntTextHeadings, so this caption stands
    // whatever the text headings wrote.
    r.setTextIfPresent("STRINGINDEKS", o_.drukujIKat < 4 ? kIndexCaptions[o_.drukujIKat] : "");
    wntSymbolHeading(r, o_.drukujPKW_SWW);
}

// The order matters. header loads the contractor whose price group positions uses, the totals must
// be complete before total prints them, and amountDue needs the due_ that vatSummary leaves.
void FakturaWntRap::processRecord() {
    header();
    // The restyling has to come before the first band is printed, or that band would go out in the
    // old style.
    if (glo().DRUKUJTEKSTOWO == 1) {
        restyleFast(report());
    }
    print("NAGLOWEKFIRMY");
    print("DANENAGLOWKOWE");
    beforePositions();
    positions();
    costs();
    total();
    vatSummary();
    amountDue();
    closing();
}

// The company in the buyer's frame, the supplier in the seller's, with their tax numbers.
void FakturaWntRap::parties() {
    // The two addresses are asked for by different days: the company's by the sale date, the
    // supplier's by the issue date. A result of 1 from the supplier's lookup ends the run as
    // cancelled, before anything is printed.
    auto& r = report();
    const auto& d = dok();
    r.set("ADRESNABYWCY", framework::PODAJADRESFIRMY(d.DATA_SPRZEDAZY));
    if (framework::PodajAdresKontrahenta(d.DATA_WYSTAWIENIA, d.ID_KONTRAHENTA) == 1) {
        endRun(temba::RequestCancelled);
    }
    const auto& k = temba::kontrahent();
    const auto& f = temba::firma();
    // The flag goes into both tax numbers, so the supplier's and the company's follow the same
    // form.
    const bool eu = signature() == "FZUE";
    const TaxId seller = taxId(k.NIP, k.SYM_KRAJU, k.REGON, eu, "NIP:");
    // The company's country is fixed as "PL", while the supplier's comes from its own record.
    const TaxId buyer = taxId(f.NIP, "PL", f.REGON, eu, "NIP:");
    r.set("KON:NIP", seller.number);
    r.setTextIfPresent("STRING126", seller.label);
    r.set("FIR:NIP", buyer.number);
    r.setTextIfPresent("STRING125", buyer.label);
    r.set("KON:NAZWA_PELNA", clipped(k.NAZWA_PELNA));
    r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
}

void FakturaWntRap::header() {
    auto& r = report();
    auto& d = dok();
    // Comes first because the contractor's data used further down are read after the lookup made
    // there.
    parties();
    r.set("STRINGKOSZTY",
          std::string(kCostHeading) + (d.KOSZTY_W_PLN == 1 ? " (wartości w PLN)" : ""));
    // A receipt whose latest version has another id has been corrected. The user gets the warning
    // and the run ends, still before the first band. The id is held as a double, hence the cast
    // for the comparison.
    if (signature() == "PR" && d.ID_OSTATNIEJ_WERSJI != static_cast<std::int32_t>(id_)) {
        vorrun::MSG_OSTRZEZENIE(
            "Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
        endRun(temba::RequestCancelled);
    }
    const auto& k = temba::kontrahent();
    r.set("ADRESSPRZEDAWCY", clipped(k.ULICA_LOKAL));
    // An account id that is not positive is passed on as 0.
    const ContractorBank bank =
        contractorBank(d.ID_RACHUNKU > 0 ? d.ID_RACHUNKU : 0, foreignCurrency());
    r.set("BAN:NAZWA", bank.bank);
    r.set("NUMERRACHUNKU", bank.account);
    r.set("TERMINPLATNOSCI",
          framework::TerminPlatnosciTekst(d.DATA_WYSTAWIENIA, d.DATA_SPRZEDAZY, d.TERMIN_PLAT));
    prepareOnServer();
    // The layout's own captions suit the net basis, so they are replaced just for a gross
    // document.
    if (!netBasis()) {
        r.setTextIfPresent("STRING31", "Cena brutto");
        r.setTextIfPresent("STRING36", "brutto");
    }
    paidMarker();
    if (o_.drukujIdKlienta == 1) {
        r.setTextIfPresent("STRING7", "Sprzedawca (nr klienta " + db::sqlNumber(d.ID_KONTRAHENTA) +
                                          " nr FK " + std::to_string(k.KOD_KONTRAHENTA) + ")");
    }
    titleAndCurrency();
    std::string text;
    framework::PODAJNAGLOWEKMAGAZYNU(d.ID_MAGAZYNU, text);
    r.set("NAGLOWEKFIRMOWY", text);
    placeOfIssue();
    const auto& a = temba::adresyFirmy();
    // The joined postcode and town are cut to 50 characters for the supplier and to 40 for the
    // company.
    r.set("KON:MIEJSCOWOSC", temba::cutString(town(k.KOD_POCZTOWY, k.MIEJSCOWOSC), 50));
    r.set("ADRFIR:MIEJSCOWOSC", temba::cutString(town(a.KOD_POCZTOWY, a.MIEJSCOWOSC), 40));
    // The fixed line about the acquisition is always printed; the base document's number joins it
    // when there is one.
    const std::string base = clipped(d.NR_PODSTAWY.str());
    r.set("D0", std::string(framework::kFakturaWntCopySets.fixedCaption) +
                    (base.empty() ? "" : "   Nr podstawy: " + base));
    r.set("DOKHRAP:NUMER", clipped(d.NUMER.str()));
    r.set("DOKHRAP:DATA_WYSTAWIENIA", std::int64_t{d.DATA_WYSTAWIENIA});
    r.set("DOKHRAP:DATA_SPRZEDAZY", std::int64_t{d.DATA_SPRZEDAZY});
    r.set("DOKHRAP:FORMA_PLATNOSCI", clipped(d.FORMA_PLATNOSCI));
    r.set("DOKHRAP:ODEBRAL", clipped(d.ODEBRAL));
    r.set("DOKHRAP:UWAGI", clipped(d.UWAGI.str()));
    // title_ is filled by titleAndCurrency, so this call must stay below it.
    setDocumentTitle(title_, title_);
}

// "Zapłacono gotówką" for cash paid on the day with its financial entry, "Zapłacono" for a
// prepayment; a remaining amount hides it again (amountDue).
void FakturaWntRap::paidMarker() {
    const auto& d = dok();
    const std::string method = clipped(d.FORMA_PLATNOSCI);
    bool shown = false;
    // Cash counts when the due date equals the issue date and the settlement has at least one
    // matching entry. A count of "1" shows the marker; an empty answer reads as 0 and leaves it
    // hidden.
    if (method == "gotówka" && d.TERMIN_PLAT == d.DATA_WYSTAWIENIA) {
        shown = std::atoll(firstValue("select count(*) from inter_fin_rozrach where "
                                      "id_rozrachunku=" +
                                          db::sqlNumber(settlement_) +
                                          " and czy_powstaje_rozrachunek=2",
                                      OnFailure::WarnEmpty)
                               .c_str()) > 0;
    }
    if (method == "przedpłata") {
        shown = true;
        report().setTextIfPresent("STRING136", "        Zapłacono");
    }
    // The caption and its frame are switched together, and are set in both cases, so the layout's
    // initial state does not matter.
    report().showIfPresent("STRING136", shown);
    report().showIfPresent("BOX10", shown);
}

void FakturaWntRap::titleAndCurrency() {
    auto& d = dok();
    // Złoty is the word for every document not marked as foreign, whatever currency symbol its
    // record holds.
    currency_ = foreignCurrency() ? clipped(d.SYM_WAL.str()) : std::string("zł");
    title_ = clipped(wntTitle(signature(), foreignCurrency(), d.MP == 1, d.NUMER.str()));
    report().set("NAGLOWEKDOKUMENTU", title_);
    glo().NUMERSTOPKI = temba::cutString(clipped(d.NUMER.str()), 20);
    report().set("WALUTA", "(" + currency_ + ")");
}

void FakturaWntRap::placeOfIssue() {
    auto& d = dok();
    // With the setting at "Tak" the place comes from the current warehouse's record, otherwise
    // from a general setting. Either way it is written into the document's buffer, which the
    // printed field then reads.
    if (vorrun::POBIERZPARAMKONF("s", "MiejscWystMag") == "Tak") {
        d.MIEJSCE =
            clipped(firstValue("select miejsce_wystawienia from magazyn where "
                               "id_magazynu=" +
                                   std::to_string(glo().ID_MAGAZYNU),
                               OnFailure::WarnEmpty));
    } else {
        d.MIEJSCE = vorrun::POBIERZPARAMKONF("s", "MiejWystFak/Rach");
    }
    report().set("DOKHRAP:MIEJSCE", clipped(d.MIEJSCE.str()));
}

void FakturaWntRap::beforePositions() {
    if (o_.przedPoPozycjach == 0) {
        classifierBlock(o_.polaDodatkowe);
    }
    if (o_.drukujDM == 1) {
        // The heading is printed before the rows are fetched, so it appears even when the document
        // has no warehouse documents.
        print("NAGLOWEKDOKMAG");
        for (const Row& row : rowsOrStop(wntWarehouseDocumentsSql(id_))) {
            report().set("DOKMAG", clipped(row[0]) + " z dnia " +
                                       dateText(std::atoll(row[1].c_str())) + ", " +
                                       clipped(row[2]));
            print("DOKMAG");
        }
    }
    setEmployee(o_.drukujPracownika == 1);
    print("NAGLOWEKPOZYCJI");
}

// The price group comes from the contractor buffer that parties has filled. Each row is one
// printed position, already merged and sorted by the statement.
void FakturaWntRap::positions() {
    const auto& k = temba::kontrahent();
    const WntLinesQuery query{.document = id_,
                              .priceGroup = k.ID_GRUPY,
                              .supplier = dok().ID_KONTRAHENTA,
                              .contractorNames = contractorNames_,
                              .merged = dok().GRUPOWANIE == 1,
                              .foreignCurrency = foreignCurrency(),
                              .drukujIKat = o_.drukujIKat,
                              .drukujPKW_SWW = o_.drukujPKW_SWW,
                              .sortowanie = o_.sortowanie};
    for (const Row& row : rowsOrStop(wntLinesSql(query))) {
        position(row);
    }
}

void FakturaWntRap::position(const Row& c) {
    auto& r = report();
    ++lp_;
    const std::string symbol = clipped(c[1]);
    Decimal quantity = amount(c[2], 4);
    // Kind "R" turns the sign of the quantity alone; the values further down are printed as the
    // statement delivers them.
    if (clipped(c[15]) == "R") {
        quantity = -quantity;
    }
    const Decimal gross = amount(c[5], 4);
    // The list price is on the document's basis: column 4 for net, column 5 for gross. Both are
    // kept at 4 places.
    const Decimal first = netBasis() ? amount(c[4], 4) : gross;
    const Decimal discount = amount(c[6]);
    // The discount is a signed percentage: -10 gives the factor 0.90, so a price of 12.50 becomes
    // 11.25.
    const Decimal factor = Decimal(1) + Decimal::divide(discount, Decimal(100), 6);
    const Decimal price = (first * factor).rounded(4);
    const Decimal grossPrice = (gross * factor).rounded(4);
    const std::string vatCode = clipped(c[7]);
    const Decimal net = amount(c[16]);
    const Decimal grossPln = amount(c[19]);
    // The price on the opposite basis: a net document shows the discounted gross price, and a
    // gross one has the tax taken out of it by the line's VAT code, to 2 places.
    const Decimal otherBasis =
        netBasis() ? grossPrice
                   : Decimal::fromDouble(vorrun::OBLICZNETTO(grossPrice.toDouble(), vatCode), 2);
    const std::string otherWord = netBasis() ? "brutto" : "netto";

    r.set("LP", std::int64_t{lp_});
    // The all-zero symbol is printed as a blank.
    r.set("SYMBOLPKWIU", symbol == "00.00.00-00.00" ? std::string() : symbol);
    setQuantity(quantityText(quantity));
    r.set("JEDN", clipped(c[3]));
    r.set("CENANETTOBR", first);
    r.set("NARZUT", discount);
    r.set("CENANETTO", price);
    r.set("NETTO", net);
    r.set("VATSTAWKA", vatCode);
    // The tax is the difference of two amounts from the row, so it agrees with the printed gross:
    // 123.00 less 100.00 gives 23.00.
    r.set("VATKWOTA", grossPln - amount(c[18]));
    r.set("BRUTTO", grossPln);
    // The first piece of the wrapped name goes into the position band and the others into
    // continuation lines. An empty name yields no pieces, hence the check before front().
    const std::vector<std::string> name = wrapped(c[0]);
    r.set("TOWAR", name.empty() ? std::string() : name.front());
    setBold(r, "LP", o_.kolumnaBold == 1);
    setBold(r, "TOWAR", o_.kolumnaBold == 2);
    const double positionId = std::strtod(c[12].c_str(), nullptr);
    // Remembers each line's id, name and index, the texts cut to 101 characters. prepare empties
    // the list, so the lines of one document do not mix with older ones.
    kol_.push_back(
        {positionId, temba::cutString(clipped(c[0]), 101), temba::cutString(clipped(c[8]), 101)});
    print("POZYCJE");

    // The first continuation line carries the price on the other basis, when asked.
    bool priceShown = o_.drukujInfCeneNB != 1;
    // Every continuation line goes through here. The first one takes the price and its word and
    // raises the flag; later ones must blank both fields, which would otherwise still hold the
    // first line's values.
    const auto line = [&](const std::string& text, bool bold) {
        r.set("CENANB", priceShown ? std::string() : amountText(otherBasis, 14));
        r.set("OPISCENANB", priceShown ? std::string() : otherWord);
        priceShown = true;
        continuationLine(text, bold);
    };
    const bool boldName = o_.kolumnaBold == 2;
    for (std::size_t n = 1; n < name.size(); ++n) {
        line(name[n], boldName);
    }
    if (!clipped(c[9]).empty() && o_.nieDrukujNazwyCD == 0) {
        for (const std::string& text : wrapped(c[9])) {
            line(text, boldName);
        }
    }
    if (o_.drukujIKat > 0) {
        // The index is bold when the chosen bold column matches its kind: 3 goes with the
        // catalogue or trade index, 4 with the bar code.
        line("  " + clipped(c[8]),
             (o_.kolumnaBold == 3 && (o_.drukujIKat == 1 || o_.drukujIKat == 2)) ||
                 (o_.kolumnaBold == 4 && o_.drukujIKat == 3));
    }
    if (o_.drukujOpisPozycji == 1) {
        // A line with an id reads its description from the position itself; without one, the row's
        // own column is used. The text is cut to 500 characters before it is wrapped.
        const std::string description =
            positionId != 0 ? firstValue(
                                  "select OPIS from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                                  "ID_POZ_DOK_MAG=" +
                                      db::sqlNumber(positionId),
                                  OnFailure::WarnEmpty)
                            : c[10];
        for (const std::string& text : wrapped(temba::cutString(description, 500))) {
            line(text, false);
        }
    }
    // A short name without further lines has left the price unprinted, so an empty line carries
    // it. This comes before the expiry line, which therefore never takes the price.
    if (!priceShown) {
        line(std::string(), false);
    }
    const std::int64_t expiry = std::atoll(c[13].c_str());
    // Either part is enough for the line: an expiry day above zero or a serial number that is not
    // blank.
    if (o_.nrSeriiDataWaznosci == 1 && (expiry > 0 || !clipped(c[14]).empty())) {
        line((expiry > 0 ? dateText(expiry) : std::string()) + " " + clipped(c[14]), false);
    }
    // The two totals are in different currencies, so they must not be added to or subtracted from
    // each other.
    netTotal_ += net;
    grossTotal_ += grossPln;
}

// The other components of the tax base: at the document's rate, or as they stand when the
// document keeps them in złoty.
void FakturaWntRap::costs() {
    // Without cost rows not even the heading is printed. A failed count ends the run instead of
    // passing for zero.
    if (std::atoll(firstValue(wntCostCountSql(id_), OnFailure::EndRun).c_str()) <= 0) {
        return;
    }
    const auto& d = dok();
    print("NAGLOWEKKOSZTU");
    for (const Row& c : rowsOrStop(wntCostsSql(id_))) {
        const WntCostValues values = wntCostValues(c, d.KURS_WAL, netBasis(), d.KOSZTY_W_PLN == 1);
        printCostLine(++lp_, c, values.vat, values.gross, {"VATKWOTA", "BRUTTO"});
        // The net amount is added as the row holds it, while the gross is the value worked out by
        // wntCostValues, matching the currencies of the two totals.
        netTotal_ += amount(c[5]);
        grossTotal_ += values.gross;
    }
}

// "RAZEM": the net total in the currency on a net document, the gross total in złoty on a
// gross one; nothing when the costs are kept in złoty.
void FakturaWntRap::total() {
    auto& r = report();
    // At most one of the two sums is visible, by the document's basis. The band itself is printed
    // in every case, so its lines still close the table.
    const bool shown = dok().KOSZTY_W_PLN != 1;
    r.set("SUMA_NETTO", netTotal_);
    r.set("SUMA_BRUTTO", grossTotal_);
    r.showIfPresent("SUMA_NETTO", shown && netBasis());
    r.showIfPresent("SUMA_BRUTTO", shown && !netBasis());
    r.showIfPresent("STRING45", shown);
    print("PODSUMOWANIE");
}

void FakturaWntRap::vatSummary() {
    auto& r = report();
    // Adds up amounts already rounded per rate: 100.00 + 23.00 and 50.00 + 4.00 give 150.00 net,
    // 27.00 tax and 177.00 due. With no rows the closing line still appears, with zeros.
    Decimal net = Decimal(0).rounded(2);
    Decimal vat = Decimal(0).rounded(2);
    for (const Row& c : rowsOrStop(wntVatSummarySql(id_))) {
        const Decimal rowNet = amount(c[1]);
        const Decimal rowVat = amount(c[2]);
        r.set("VAT_STAWKA", clipped(c[0]));
        r.set("VAT_NETTO", rowNet);
        r.set("VAT_VAT", rowVat);
        r.set("VAT_BRUTTO", rowNet + rowVat);
        print("SEKCJAVAT");
        net += rowNet;
        vat += rowVat;
    }
    due_ = net + vat;
    r.set("SUMA_VAT_NETTO", net);
    r.set("SUMA_VAT_VAT", vat);
    r.set("SUMA_VAT_BRUTTO", due_);
    print("PODSUMOWANIEVAT");
}

// The amount due (in złoty) with its words and the document's rate; a remaining amount hides
// the paid marker.
void FakturaWntRap::amountDue() {
    auto& r = report();
    const auto& d = dok();
    r.set("DOZAPLATYSTR", "DO ZAPŁATY: " + amountText(due_, 16) + " zł");
    r.set("DOZAPLATYSLOWNIE", "Słownie:" + vorrun::SLOWNIE(due_.toDouble()));
    r.set("STRINGWGKURSU", wntRateLine(d.SYM_WAL.str(), d.KURS_WAL, d.DATA_KURSU));
    // Stays at zero when nothing has been paid, and then the marker is left as paidMarker set it.
    Decimal remaining = Decimal(0).rounded(2);
    if (d.ZAPLACONO.sign() > 0 || d.ZAPLACONO_WAL.sign() > 0) {
        const Decimal paid = foreignCurrency() ? d.ZAPLACONO_WAL : d.ZAPLACONO;
        // Advances are part of the paid amount, so they are taken out of it and subtracted on
        // their own. In złoty, 123.00 due with 100.00 paid, 20.00 of it in advance, leaves 123.00
        // - 80.00 - 20.00 = 23.00, which hides the marker.
        remaining = due_ - (paid - d.ZALICZKI).rounded(2) - d.ZALICZKI.rounded(2);
    }
    if (remaining.sign() > 0) {
        r.showIfPresent("STRING136", false);
        r.showIfPresent("BOX10", false);
    }
    // A text printout drops just the frame; the caption stays when it is shown.
    if (glo().DRUKUJTEKSTOWO == 1) {
        r.showIfPresent("BOX10", false);
    }
    print("DOZAPLATY");
}

void FakturaWntRap::closing() {
    // The counterpart of the check in beforePositions, so the fields are printed once at most.
    if (o_.przedPoPozycjach == 1) {
        classifierBlock(o_.polaDodatkowe);
    }
    // The option alone is not enough: blank remarks would print an empty band.
    if (o_.drukujUwagi == 1 && !clipped(dok().UWAGI.str()).empty()) {
        print("UWAGI");
    }
    if (o_.drukujKodyEgz == 1) {
        serialCodes(o_.drukujIKat);
    }
    if (o_.drukujOpisWyceny == 1) {
        // Names the price basis with the document's own word, trimmed.
        report().set("DUZYTEKST", "Dokument wyceniono w cenach: " + clipped(dok().BRUTTO_NETTO));
        print("BARDZODUZYTEKST");
    }
    print("PODPISY");
    // Called whatever the option holds, since the value itself is handed over; the other optional
    // blocks are decided here.
    orderNumbers(o_.drukujSpecZamKli);
    if (o_.drukujSpecIlosci == 1) {
        quantitySpecification();
    }
}

}  // namespace

void FakturaWNT_Rap(std::uint8_t preview, double document) {
    // A fresh object for each call starts the line number and the totals at zero.
    FakturaWntRap(preview, document).run();
}

}  // namespace qv::farmer_eu_invoices
