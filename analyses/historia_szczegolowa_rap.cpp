// The detailed histories on the analysis shape: the view yields the current warehouse's row,
// whose body sends the one statement and prints every position under its article, with the
// article, group and final summaries. The pickers the variant asks for run before anything
// opens.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/analysis_shape.h"
#include "analyses/historia_szczegolowa.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"

namespace qv::analyses {
namespace {

using temba::glo;

// Length to which the article index and the group name are cut, both for printing and for telling
// one article or group from the next.
constexpr std::size_t kKeySize = 50;
constexpr int kQuantityPlaces = 4;
constexpr int kMoneyPlaces = 2;
// Values of GrupujWKategorie; the statement builders expect one of these two.
constexpr std::uint8_t kByCategory = 1;
constexpr std::uint8_t kByContractor = 2;

// The statement's columns shared by both histories.
enum Column : std::size_t {
    // Positions in the fetched row, counted from 0, so Ilosc2 is 9. Both statements must select
    // these ten in this order; what follows differs between the histories, hence the separate
    // constants below.
    Grupa,
    Nazwa,
    Indeks,
    NumerDm,
    DataPozycji,
    Druga,
    NumerDh,
    DataDokh,
    Ilosc,
    Ilosc2,
};
// The receipts' further columns.
constexpr std::size_t RSkrot = 12, RPozostalo = 14, RCena = 15, RWartosc = 16;
// The issues' further columns.
constexpr std::size_t ISkrot = 10, IKorekta = 11, IWycena = 12, IPkwiu = 13;

// One printed position.
struct Line {
    Decimal ilosc;  // the quantity shown, basis of the values
    // The quantity the summaries add up, while ilosc is the one that prices and values are worked
    // out from; the statement delivers them separately.
    Decimal ilosc2;
    Decimal pozostalo;
    Decimal cena;
    Decimal wartoscBylo;
    Decimal wartoscPozostalo;
};

// A summary set: of the article, the group or the whole report.
struct Sums {
    Decimal ilosc;
    Decimal pozostalo;
    Decimal wartoscBylo;
    Decimal wartoscPozostalo;
    Decimal srednia;

    // Opens a set with its first line already counted, so the caller must not add that line again.
    void start(const Line& l) {
        *this = Sums{};
        add(l);
    }
    // The average is recomputed from the totals after each line, so it is weighted by quantity: 10
    // pieces worth 50.00 and 5 worth 40.00 give 90.00 / 15 = 6.00, not the 6.50 between the prices
    // 5.00 and 8.00.
    void add(const Line& l) {
        ilosc += l.ilosc2;
        pozostalo += l.pozostalo;
        wartoscBylo += l.wartoscBylo;
        wartoscPozostalo += l.wartoscPozostalo;
        // A set whose quantity is not above zero has no average: 0, never another set's.
        srednia = ilosc.sign() > 0 ? Decimal::divide(wartoscBylo, ilosc, kMoneyPlaces) : Decimal();
    }
};

// What tells the two histories apart: the flag picks the statement, layout and row columns, the
// texts go into messages and the heading.
struct Kind {
    bool receipts;
    std::string_view procedureName;
    std::string_view noMarkedDocument;
    std::string_view contractorCaption;
};

constexpr Kind kReceipts{true, "PrzychodySumaryczneSzczeg_Rap",
                         "Proszę zaznaczyć dokumenty przychodowe!", "Dostawca:"};
constexpr Kind kIssues{false, "RozchodySumaryczneSzczeg_Rap",
                       "Proszę zaznaczyć dokumenty rozchodowe!", "Odbiorca:"};

// One run of either history. prepare fixes the variant, the statement and the price right, which
// customizeReport and processRecord then read, so it has to come first. Rows are grouped by
// comparing each with the keys of the open article and group; a set is summarised when the next
// one starts, and the last ones after the loop.
class HistoriaSzczegolowaRap final : public AnalysisReport {
  public:
    HistoriaSzczegolowaRap(const Kind& kind, std::uint8_t preview)
        : AnalysisReport(preview, ProcessRecord::Warehouse), kind_(kind) {}

  protected:
    std::string procedureName() const override { return std::string(kind_.procedureName); }
    const report::Layout& layout() const override {
        return historiaSzczegolowaLayout(kind_.receipts);
    }
    bool hasOutlookRoute() const override { return true; }
    // The e-mail's recipient and subject are the caller's, left as found.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        readVariant(framework::HistoryFields, v_);
        // At detail level 0 a variant without grouping falls back to categories, since the
        // printout has a group heading and the statement needs a grouping.
        if (v_.Szczegoly == 0 && v_.GrupujWKategorie == 0) {
            v_.GrupujWKategorie = kByCategory;
        }
    }

    void prepare() override {
        // The pickers come first because the ids they put into v_ go into both the statement and
        // the heading lines.
        askBeforePrinting();
        const bool purchase = v_.ZakupSprzedaz == 0;
        DetailedHistoryContext c;
        c.kontekst = temba::parametryRaportu().KONTEKST.str();
        // Launched from marked documents, the history has nothing to select by when none is
        // marked, so the user is warned and the run is cancelled. No return follows endRun: the
        // code relies on it leaving this method.
        if (c.kontekst == "QD_ZEST_DM" && vorrun::ILEZAZNACZONYCH(1) < 1) {
            vorrun::MSG_OSTRZEZENIE(kind_.noMarkedDocument);
            endRun(temba::RequestCancelled);
        }
        // Any other context is a list of articles, whose condition and order are carried over; for
        // the two named contexts both stay empty.
        if (c.kontekst != "STAN_MAG" && c.kontekst != "QD_ZEST_DM") {
            const LaunchSelection list = launchSelection("STAN_MAG", "ART:", "a.");
            c.listCondition = list.condition;
            c.listOrder = list.order;
        }
        c.idMagazynu = glo().ID_MAGAZYNU;
        c.idUzytkownika = glo().ID_UZYTKOWNIKA;
        c.dataOd = glo().DATA_OD_LOC;
        c.dataDo = glo().DATA_DO_LOC;
        c.accessFilter = warehouseAccessFilter();
        sql_ =
            kind_.receipts ? historiaPrzychodowSzczegSql(v_, c) : historiaRozchodowSzczegSql(v_, c);
        describe(purchase);
        // The right matters for purchase prices alone; with another pricing the columns are shown
        // to everyone.
        hidePrices_ = purchase && !purchaseValuesAllowed();
        // Cut to 100 to match the footer control's "@s100".
        stopka_ = temba::cutString(glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY, 100);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_NAGLOWEK", "BOX_ARTYKUL", "BOX_KONCOWE"});
        if (hidePrices_) {
            for (const std::string_view use : priceControls()) {
                r.control(use).hide();
            }
        }
        // Grouped by contractor, the group heading and summary name the contractor, so the column
        // that otherwise shows him is captioned as the category. The layout is shared by both
        // groupings, hence the change here on the report.
        if (v_.GrupujWKategorie == kByContractor) {
            r.control("STRING_KONTRAHENT").setText("Kategoria");
            r.control("STRING_PODSUMOWANIEGRUPY").setText("PODSUMOWANIE KONTRAHENTA:");
            r.control("STRING_GRUPA").setText("KONTRAHENT:");
        }
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        setHeaderBlocks(r);
        r.set("STOPKA", stopka_);
    }

    void processRecord() override {
        final_ = Sums{};
        // Declared before the statement is sent, so its destructor runs on each way out, the early
        // return included.
        vorrun::CloseSqlAtEnd closeSql;
        if (!vorrun::EXECSQL(sql_)) {
            // A failed statement is handled differently: the issues warn and cancel, while the
            // receipts go through stopOnFailure and, if that returns, print the heading and
            // captions without positions.
            if (!kind_.receipts) {
                vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
                endRun(temba::RequestCancelled);
            }
            stopOnFailure(vorrun::FILEERRORMSG());
            printBand("NAGLOWEKRAPORTUL");
            printBand("NAGLOWEK");
            return;
        }
        // Printed before the first row is fetched, so a range without documents still gives a page
        // with heading and captions, and no summaries.
        printBand("NAGLOWEKRAPORTUL");
        printBand("NAGLOWEK");
        while (vorrun::nextRow(db::VAX())) {
            printRow(db::VAX());
        }
        // Looked at once the loop has ended and before the closing summaries, so that a read error
        // is not taken for the end of the data.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        // printRow closes an article or group when the next one begins, so the last of each is
        // still open here. Article, group, report is the order the inner summaries keep too.
        // lines_ is zero when no row came.
        if (lines_ != 0) {
            printArticleSummary();
            printGroupSummary();
            setSums("S_", final_);
            printBand("PODSUMOWANIE");
        }
    }

  private:
    bool byContractor() const { return v_.GrupujWKategorie == kByContractor; }

    // The pickers the variant asks for; one left without a choice ends the run with the
    // picker's response, printing nothing. The ids chosen serve this run only.
    void askBeforePrinting() {
        ContractorScope scope{.mode = v_.Dostawca,
                              .askContractor = v_.ZapytajOKontrahenta,
                              .askGroup = static_cast<std::uint8_t>(v_.ZapytajOGrupe == 1 ? 1 : 0),
                              .idKontrahenta = v_.IdKontrahenta,
                              .idGrupy = v_.IdGrupy};
        askContractorScope(scope);
        v_.IdKontrahenta = scope.idKontrahenta;
        v_.IdGrupy = scope.idGrupy;
        if (v_.ZapytajOCene != 0) {
            // The request must be set before the picker opens. A response other than completed
            // ends the run with that same response; otherwise the chosen price is read from the
            // price record the picker leaves.
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::CENA_BRW();
            if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
                endRun(temba::GLOBALRESPONSE);
            }
            v_.IdCeny = siblings::cena().ID_CENY;
        }
    }

    void describe(bool purchase) {
        // The histories read ZakupSprzedaz differently beyond 0: for receipts any other value
        // means sale prices, for issues just 1 does. With 2 the receipts print "Sprzedaży (…)" and
        // the issues "Rzeczywiste".
        const bool salePrices = kind_.receipts ? !purchase : v_.ZakupSprzedaz == 1;
        std::string cena;
        if (salePrices) {
            cena = temba::cutString(
                headingName("select nazwa from cena where id_ceny=" + db::sqlNumber(v_.IdCeny)),
                20);
        }
        // Adds label and value together, so both header blocks keep the same number of entries and
        // stay level.
        const auto line = [this](std::string_view label, std::string_view value) {
            appendHeaderLabel(label);
            appendHeaderValue(value);
        };
        line("Firma:", companyHeadingName());
        line("Magazyn:", headingName("select nazwa from magazyn where id_magazynu=" +
                                     std::to_string(glo().ID_MAGAZYNU)));
        line("Szczegóły:", "Pozycje dokumentów z pozycjami asortymentowymi");
        line("Wycena:", v_.BruttoNetto == 1 ? "Brutto" : "Netto");
        line("Cena:", purchase     ? std::string("Zakupu")
                      : salePrices ? "Sprzedaży (" + clipped(cena) + ")"
                                   : std::string("Rzeczywiste"));
        line(kind_.contractorCaption,
             contractorScopeText(
                 {.mode = v_.Dostawca, .idKontrahenta = v_.IdKontrahenta, .idGrupy = v_.IdGrupy}));
        line("Grupowanie wg:", byContractor() ? "Nazw kontrahentów" : "Kategorii asortymentowych");
        line("Zakres dat:", glo().ZAKRESOPIS_LOC);
        appendAccessNote();
    }

    // The price and value controls hidden from a user without the right to purchase prices.
    std::vector<std::string_view> priceControls() const {
        // The names must be controls of the layout in use; the issues have no remaining value, so
        // their list leaves those out.
        if (kind_.receipts) {
            return {"CENA",      "WARTOSCBYLO",   "WARTOSCPOZOSTALO",
                    "A_SREDNIA", "A_WARTOSCBYLO", "A_WARTOSCPOZOSTALO",
                    "G_SREDNIA", "G_WARTOSCBYLO", "G_WARTOSCPOZOSTALO",
                    "S_SREDNIA", "S_WARTOSCBYLO", "S_WARTOSCPOZOSTALO"};
        }
        return {"CENA",      "WARTOSCBYLO",   "A_SREDNIA", "A_WARTOSCBYLO",
                "G_SREDNIA", "G_WARTOSCBYLO", "S_SREDNIA", "S_WARTOSCBYLO"};
    }

    Line lineOf(const db::ResultChannel& vax) const {
        Line l;
        l.ilosc = db::amountValue(vax.value(Ilosc), kQuantityPlaces);
        l.ilosc2 = db::amountValue(vax.value(Ilosc2), kQuantityPlaces);
        if (kind_.receipts) {
            l.pozostalo = db::amountValue(vax.value(RPozostalo), kQuantityPlaces);
            l.cena = db::amountValue(vax.value(RCena), kMoneyPlaces);
            // With purchase pricing the statement's own value is taken as it is; otherwise price
            // times quantity, rounded to 2 places.
            l.wartoscBylo = v_.ZakupSprzedaz == 0
                                ? db::amountValue(vax.value(RWartosc), kMoneyPlaces)
                                : (l.cena * l.ilosc).rounded(kMoneyPlaces);
            // When nothing has been used up, the full value is reused and not recomputed, so both
            // columns agree: 3 pieces worth 10.00 at 3.33 would come back as 9.99. With 2 left the
            // result is 3.33 * 2 = 6.66.
            l.wartoscPozostalo = l.pozostalo != l.ilosc
                                     ? (l.cena * l.pozostalo).rounded(kMoneyPlaces)
                                     : l.wartoscBylo;
            return l;
        }
        const Decimal wycena = db::amountValue(vax.value(IWycena), kMoneyPlaces);
        // The same column is a total with purchase pricing and a unit price otherwise. A total of
        // 10.00 for 4 pieces gives the price 2.50; a zero quantity gives the price 0 and avoids
        // the division.
        if (v_.ZakupSprzedaz == 0) {
            l.wartoscBylo = wycena;
            l.cena = l.ilosc.isZero() ? Decimal() : Decimal::divide(wycena, l.ilosc, kMoneyPlaces);
        } else {
            l.cena = wycena;
            l.wartoscBylo = (wycena * l.ilosc).rounded(kMoneyPlaces);
        }
        return l;
    }

    // Prints one row with whatever headings and summaries it triggers. Rows must arrive sorted by
    // group and then article: a key that came back later would open a second heading and summary.
    void printRow(const db::ResultChannel& vax) {
        report::Report& r = report();
        const Line line = lineOf(vax);
        const std::string indeks = temba::cutString(vax.value(Indeks), kKeySize);
        const std::string grupa = temba::cutString(vax.value(Grupa), kKeySize);
        // Left empty when grouping by category, so that the index alone separates articles; by
        // contractor, the same article under the next contractor starts afresh.
        const std::string kontrahent = byContractor() ? grupa : std::string();

        r.set("NUMERDM", temba::cutString(vax.value(NumerDm), 20));
        r.set("DATAPOZYCJI", db::wholeValue(vax.value(DataPozycji)));
        r.set("DRUGA", temba::cutString(vax.value(Druga), 50));
        r.set("NUMERDH", temba::cutString(vax.value(NumerDh), 20));
        r.set("DATADOKH", db::wholeValue(vax.value(DataDokh)));
        // Blanks the printed quantity for issue rows marked 2; the price, the value and the sums
        // still use the row's quantities.
        const bool noQuantity = !kind_.receipts && db::wholeValue(vax.value(IKorekta)) == 2;
        r.set("ILOSC", noQuantity ? std::string() : clipped(vax.value(Ilosc)));
        r.set("JEDN", temba::cutString(vax.value(kind_.receipts ? RSkrot : ISkrot), 10));
        r.set("CENA", line.cena);
        r.set("WARTOSCBYLO", line.wartoscBylo);
        if (kind_.receipts) {
            r.set("POZOSTALO", clipped(vax.value(RPozostalo)));
            r.set("WARTOSCPOZOSTALO", line.wartoscPozostalo);
        }

        const bool newArticle =
            indeks != popIndeks_ || (byContractor() && kontrahent != popKontrahent_);
        if (newArticle) {
            // Before the first row both keys are empty, and there is no article to summarise yet.
            if (!clipped(popIndeks_).empty() || !clipped(popKontrahent_).empty()) {
                printArticleSummary();
            }
            // Replaced after the summary above, which still prints the previous article's index.
            popIndeks_ = indeks;
            popKontrahent_ = kontrahent;
            article_.start(line);
            lines_ = 1;
            // Group changes are looked for inside a new article. The finished article's summary is
            // already out by now, so the group's follows it, and popGrupa_ changes after that
            // print.
            if (clipped(grupa) != clipped(popGrupa_)) {
                if (!clipped(popGrupa_).empty()) {
                    printGroupSummary();
                }
                popGrupa_ = grupa;
                group_.start(line);
                r.set("GRUPA", grupa);
                printBand("NAGLOWEKKATEGORII");
            } else {
                // A new article in the same group: the line joins the running group sums, where
                // start() would discard them.
                group_.add(line);
            }
            r.set("NAZWA", temba::cutString(vax.value(Nazwa), 50));
            r.set("INDEKS", kind_.receipts ? indeks : temba::cutString(indeks, 20));
            // Set again for the article heading, whose GRUPA:2 control shows this field.
            r.set("GRUPA", grupa);
            if (!kind_.receipts) {
                r.set("PKWIU", temba::cutString(vax.value(IPkwiu), 18));
            }
            printBand("NAGLOWEKARTYKULU");
        } else {
            article_.add(line);
            group_.add(line);
            ++lines_;
        }
        // Outside the branches, so each row enters the final sums once, whether or not it opened
        // an article.
        final_.add(line);
        // Comes last, so that the headings stand above the line; its fields were filled at the top
        // of the method.
        printBand("POZYCJA");
    }

    // Uses the stored key and not the current row's, because by the time it runs inside printRow
    // the row already belongs to the next article.
    void printArticleSummary() {
        report().set("POPINDEKS", popIndeks_);
        setSums("A_", article_);
        printBand("PODSUMOWANIEARTYKULU");
    }

    void printGroupSummary() {
        report().set("POPGRUPA", popGrupa_);
        setSums("G_", group_);
        printBand("PODSUMOWANIEKATEGORII");
    }

    // Fills the summary controls named by prefix and field. The remaining quantity and value are
    // set for receipts alone, as the issue bands have no such controls.
    void setSums(const std::string& prefix, const Sums& s) {
        report::Report& r = report();
        r.set(prefix + "ILOSC", s.ilosc);
        r.set(prefix + "SREDNIA", s.srednia);
        r.set(prefix + "WARTOSCBYLO", s.wartoscBylo);
        if (kind_.receipts) {
            r.set(prefix + "POZOSTALO", s.pozostalo);
            r.set(prefix + "WARTOSCPOZOSTALO", s.wartoscPozostalo);
        }
    }

    // Refers to one of the two constants above, which outlive the run.
    const Kind& kind_;
    framework::HistoryVariant v_;
    std::string sql_;
    std::string stopka_;
    bool hidePrices_ = false;
    // Keys of the open article and group; empty means none has been opened.
    std::string popIndeks_;
    std::string popKontrahent_;
    std::string popGrupa_;
    // Positions in the open article, restarted at 1 with each new one; the code tests it just for
    // zero, to see whether anything was printed.
    long lines_ = 0;
    Sums article_;
    Sums group_;
    Sums final_;
};

}  // namespace

// A fresh object for each run, so keys and sums start empty and picked ids do not carry over.
void PrzychodySumaryczneSzczeg_Rap(std::uint8_t preview) {
    HistoriaSzczegolowaRap(kReceipts, preview).run();
}

void RozchodySumaryczneSzczeg_Rap(std::uint8_t preview) {
    HistoriaSzczegolowaRap(kIssues, preview).run();
}

}  // namespace qv::analyses
