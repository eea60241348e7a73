// The stocktaking printouts of one stocktaking document: one ReportProcedure whose kind
// (stocktaking.h) says what it reads, how its lines print and how it closes.

#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"
#include "stock/stocktaking.h"

namespace qv::stock {

using temba::glo;

namespace {

// prepare() reads the saved sort order under this window and key, and stocktakingOrder() and
// spisArkuszSql() compare the text with fixed captions. Under another window or key the text may
// match none of them.
constexpr std::string_view kSortWindow = "Artykul_Remanentu_Brw";
constexpr std::string_view kSortKey = "sortowanie";
// The column left empty for the counted quantity.
const std::string kStanPus(8, ' ');
// The name's lines on the inventory reports, graphic and in text mode.
constexpr std::int32_t kNameWidth = 24;
// printInventoryLine() also cuts each piece of the name to 30 characters, so a wider value here
// could lose text unless that cut grows with it.
constexpr std::int32_t kTextNameWidth = 30;
// Text mode: the name's caption stands 20 blanks to the right.
const std::string kTextNameCaption = std::string(20, ' ') + "Nazwa artykułu";

// Reads the stocks and PRZELICZNIK alike, so both operands reach stockInUnit() read in the same
// way.
Decimal quantity(const std::string& text) {
    return db::amountValue(text, 6);
}
Decimal price(const std::string& text) {
    return db::amountValue(text, 4);
}

// One object serves one run. The variant must be read before prepare(), which uses StanyPoRozne,
// and prepare() must come before viewSpec(), which for an ungrouped kind builds its filter and
// order from the texts gathered there. Processing records then adds to lp_ and the sums, and
// afterLastRecord() prints them.
class StocktakingReport final : public framework::ReportProcedure {
  public:
    // The kind is kept as a reference, so the caller's object must outlive the report. The entry
    // points below pass namespace constants.
    StocktakingReport(const StocktakingKind& kind, std::uint8_t preview, double documentId)
        : ReportProcedure(preview), kind_(kind), documentId_(documentId) {}

  protected:
    std::string procedureName() const override { return std::string(kind_.procedure); }
    const report::Layout& layout() const override { return kind_.layout(); }

    framework::ViewSpec viewSpec() const override {
        framework::ViewSpec view;
        view.name = std::string(kind_.warningTable);
        if (grouped()) {
            // The document's one row drives the run; its lines come from the grouped statement.
            view.table = "DOKUMENT_MAGAZYNOWY";
            view.key = "ID_DOK_MAGAZYNOWEGO";
            view.filter = "ID_DOK_MAGAZYNOWEGO = " + db::sqlNumber(documentId_);
            return view;
        }
        view.table = stocktakingViewTable();
        view.columns = stocktakingViewColumns();
        // A sort text that stocktakingOrder() does not know leaves this key empty.
        view.key = stocktakingOrder(sortowanie_);
        // The labels still hold the placeholder for the document; the id goes in here, together
        // with the change from labels to table aliases.
        view.filter = stocktakingFilterSql(filterLabels_, documentId_);
        return view;
    }

    void readVariantParameters() override {
        readVariant(kStocktakingFields, v_);
        // Kinds that do not offer this choice skip these fields, which then keep the values the
        // variant was created with.
        if (kind_.readsStanPrzedPo) {
            readVariant(kSheetFields, v_);
        }
        // Must come after the reads, because it fills in just the fields they left empty.
        applyDefaults(v_);
    }

    void prepare() override {
        opis_ = stocktakingOpis(v_.StanyPoRozne);
        readHeader();
        // The count takes in the document's rows without the variant's stock filters or the list's
        // filter, so a filtered run may process fewer records than the progress total announces.
        rows_ = db::wholeValue(firstValue(stocktakingCountSql(documentId_), OnFailure::WarnEmpty));
        sortowanie_ = vorrun::POBIERZPARAMETROKNA(kSortWindow, kSortKey);
        // The grouped sheet needs neither value: spisArkuszSql() writes its own conditions, and
        // its lines carry no price.
        if (!grouped()) {
            filterLabels_ = stocktakingFilterLabels(v_, temba::parametryRaportu().FILTRSQL.str());
            // Without this right stocktakingPrice() leaves purchase prices at zero, and the values
            // computed from them are zero too. Sale prices are not affected.
            seesPurchasePrices_ = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) != 0;
        }
        nameWidth_ = textMode() ? kTextNameWidth : kNameWidth;
    }

    std::optional<long long> progressTotal() override { return rows_; }
    // A grouped run has one record, so a step of 25 would not be reached.
    int recordsPerTick() const override { return grouped() ? 1 : 25; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    bool hasOutlookRoute() const override { return true; }

    // Fills what stays the same for the whole run. Captions that some layouts may lack go through
    // setTextIfPresent(), while control() is used for those the layout is expected to have.
    void customizeReport(report::Report& r) override {
        r.set("DATA_WYDRUKU", static_cast<std::int64_t>(today()));
        r.set("REM_DATA", static_cast<std::int64_t>(remData_));
        r.set("REM_NUMER", remNumer_);
        r.set("NAZWA_MAGAZYNU", nazwaMagazynu_);
        r.set("OPIS", opis_);
        r.set("STAN_PUS", kStanPus);
        r.set("STOPKA", framework::printout::programFooterText());
        r.control("STRING_IDENTYFIKATOR").setText(identifierCaption(kind_, v_.Identyfikator));
        // printSheetLine() takes the stock after under the same value of StanPrzedPo, so the
        // caption and the figures must change together.
        if (kind_.readsStanPrzedPo && v_.StanPrzedPo == 1) {
            r.control("STRING_STAN").setText("Stan po");
            r.setTextIfPresent("STRING_WARTOSC", "Wartość po");
        }
        if (gross()) {
            r.setTextIfPresent("STRING_CENA", "Cena brutto");
        }
        if (textMode()) {
            r.control("STRING_NAZWA").setText(kTextNameCaption);
        }
        shadeBoxes(r, {"BOX_NAGLOWEKPOZYCJI", "BOX_PODSUMOWANIE"});
    }

    void processRecord() override {
        // Leaves before the heading check below, because printGroupedSheet() prints the heading
        // itself once its statement has returned.
        if (grouped()) {
            printGroupedSheet();
            return;
        }
        // The heading waits for the first record, since its bands are printed from the loop and
        // not from customizeReport(). The flag keeps later records from printing it again.
        if (!headingPrinted_) {
            printHeading();
        }
        RowValues row = rowValues();
        // The closing also tells the line layouts apart: a sheet closed in words has one quantity
        // and one value, the other ungrouped kinds have the stock before and possibly after.
        if (kind_.closing == StocktakingClosing::InWords) {
            printSheetLine(row);
        } else {
            printInventoryLine(row);
        }
    }

    // The closing bands print however the loop ends: a cancelled run's preview has them too.
    bool closesAfterCancel() const override { return true; }

    void afterLastRecord() override {
        report::Report& r = report();
        // After the loop lp_ is the number of the last line, so here it serves as the count of
        // printed lines.
        r.set("RAP:LP", static_cast<std::int64_t>(lp_));
        switch (kind_.closing) {
            case StocktakingClosing::InWords:
                r.set("RAP:WARTOSCMAGAZYNU_PO", totalAfter_);
                r.set("SLOWNIE_TEXT",
                      temba::cutCString("Słownie:" + vorrun::SLOWNIE(totalAfter_.toDouble()), 500));
                print("PODSUMOWANIE");
                break;
            case StocktakingClosing::GroupedNote:
                r.set("SLOWNIE_TEXT", std::string("Arkusz spisowy z pozycjami zgrupowanymi."));
                print("PODSUMOWANIE");
                break;
            case StocktakingClosing::Committee:
                r.set("RAP:WARTOSCMAGAZYNU", totalBefore_);
                print("PODSUMOWANIE");
                print("KONIEC");
                break;
            case StocktakingClosing::TotalsCommittee:
                r.set("RAP:WARTOSCMAGAZYNU_PRZED", totalBefore_);
                r.set("RAP:WARTOSCMAGAZYNU_PO", totalAfter_);
                // Taken from the two totals, not from shortages and surpluses, whose roundings can
                // make their sum differ slightly.
                r.set("RAP:WARTOSCMAGAZYNU_ROZNICA", totalAfter_ - totalBefore_);
                r.set("RAP:NIEDOBORY", shortages_);
                r.set("RAP:NADWYZKI", surpluses_);
                print("PODSUMOWANIE");
                print("KONIEC");
                break;
        }
    }

  private:
    // One stocktaking row as the printouts use it, its stocks in the article's unit.
    struct RowValues {
        Decimal stan;
        Decimal stanPo;
        Decimal cena;
    };

    // A band of the page; in text mode it goes to the text with 100 columns and the width of
    // the page area.
    void print(std::string_view band) { printBand(band, {.pageAreaWidth = report().body().width}); }

    bool grouped() const { return kind_.rows == StocktakingRows::Grouped; }
    bool gross() const { return clipped(v_.Ceny) == "brutto"; }

    // The document's header; a document that is not there leaves it empty.
    void readHeader() {
        // The row is read by position, in the order of the select list in stocktakingHeaderSql():
        // name, date, symbol, number.
        const std::vector<Row> rows =
            statementRows(stocktakingHeaderSql(kind_, documentId_), OnFailure::WarnEmpty);
        std::string numer;
        if (!rows.empty() && rows.front().size() >= 4) {
            const Row& h = rows.front();
            // Symbol first, name in brackets: 'MG' and 'Magazyn główny' give "MG (Magazyn
            // główny)".
            nazwaMagazynu_ = temba::cutCString(clipped(h[2]) + " (" + clipped(h[0]) + ")", 50);
            remData_ = static_cast<DayNumber>(db::wholeValue(h[1]));
            numer = h[3];
        }
        // Stands outside the check so that the title prints even when no document was found, then
        // without a number.
        remNumer_ = temba::cutCString(std::string(kind_.title) + numer, 80);
    }

    void printHeading() {
        print("NAGLOWEKDOKUMENTU");
        print("NAGLOWEKPOZYCJI");
        headingPrinted_ = true;
    }

    // Turns the current record into figures per article unit. With STAN 12, STAN_PO 18 and
    // PRZELICZNIK 6, the stocks become 2 and 3.
    RowValues rowValues() const {
        const Decimal factor = quantity(field("PRZELICZNIK"));
        RowPrices prices{.purchaseNet = price(field("CENA_ZAKUPU_NETTO")),
                         .purchaseGross = price(field("CENA_ZAKUPU_BRUTTO")),
                         .saleNet = price(field("CENARTV_CENA_NETTO")),
                         .saleGross = price(field("CENARTV_CENA_BRUTTO")),
                         .currency = field("CENARTV_SYM_WAL"),
                         .rate = db::amountValue(field("CENARTV_KURS"), 8),
                         .factor = factor};
        RowValues row;
        const bool zeroed = v_.ZerujStanPrzed == 1;
        row.stan = zeroed ? Decimal() : stockInUnit(quantity(field("STAN")), factor);
        // ZerujStanPrzed clears the stock before for each kind, but the stock after just where the
        // kind says so. In the example of 12 and 18 with factor 6, the other kinds get 0 and 3,
        // hence a difference of 3.
        row.stanPo = zeroed && kind_.zeroes == ZeroedStocks::BeforeAndAfter
                         ? Decimal()
                         : stockInUnit(quantity(field("STAN_PO")), factor);
        row.cena = stocktakingPrice(v_, seesPurchasePrices_, prices);
        return row;
    }

    // The texts compared here must stay the same as those in identifierCaption(), or the caption
    // and the printed value part. "brak" and unknown texts give an empty value.
    std::string identifierValue() const {
        const std::string id = clipped(v_.Identyfikator);
        if (id == "indeks katalogowy") {
            return field("ART_INDEKS_KATALOGOWY");
        }
        if (id == "indeks handlowy") {
            return field("ART_INDEKS_HANDLOWY");
        }
        if (id == "kod kreskowy") {
            return field("ART_KOD_KRESKOWY");
        }
        if (id == "plu") {
            return std::to_string(db::wholeValue(field("ART_PLU")));
        }
        return {};
    }

    // The priced sheet's line: one quantity, the price and the value.
    void printSheetLine(const RowValues& row) {
        report::Report& r = report();
        const Decimal lStan = v_.StanPrzedPo == 1 ? row.stanPo : row.stan;
        // Rounded per line before it is summed, so the total equals the sum of the printed values.
        // 1.2345 at 2.35 gives 2.901075, printed and added as 2.90.
        const Decimal value = (lStan * row.cena).rounded(2);
        ++lp_;
        r.set("RAP:LP", static_cast<std::int64_t>(lp_));
        r.set("REMA:NAZWA", temba::cutString(field("NAZWA"), 50));
        r.set("IDENTYFIKATOR_WARTOSC", temba::cutCString(identifierValue(), 30));
        r.set("L_STAN", lStan);
        r.set("REMA:JEDNOSTKA", temba::cutString(field("JEDNOSTKA"), 10));
        r.set("CENA_ZAKUPU", row.cena);
        r.set("TEMP_WARTOSC_PO", value);
        print("POZYCJE");
        totalAfter_ += value;
    }

    // The inventory reports' line: the name wrapped over POZYCJE and POZYCJE2, the identifier
    // on a POZYCJE2 line of its own; 122 prints the stock after, the difference and the value
    // after, and sums the shortages and surpluses.
    void printInventoryLine(const RowValues& row) {
        report::Report& r = report();
        const Decimal before = (row.stan * row.cena).rounded(2);
        const Decimal after = (row.stanPo * row.cena).rounded(2);
        const Decimal difference = row.stanPo - row.stan;
        if (kind_.closing == StocktakingClosing::TotalsCommittee) {
            // Rounded on its own, so it need not equal after minus before. At 0.04, stocks of 0.4
            // and 0.8 are worth 0.02 and 0.03, a gap of 0.01, yet the change of 0.4 rounds to
            // 0.02.
            const Decimal change = (difference * row.cena).rounded(2);
            if (difference.sign() > 0) {
                surpluses_ += change;
            } else if (difference.sign() < 0) {
                // The sum keeps its sign: from 10 down to 7 at 2.50 adds -7.50, so shortages print
                // as a negative amount.
                shortages_ += change;
            }
            r.set("REMA:STAN_PO", row.stanPo);
            r.set("TEMP_STAN_ROZNICA", difference);
            r.set("TEMP_WARTOSC_PO", after);
        }
        ++lp_;
        r.set("RAP:LP", static_cast<std::int64_t>(lp_));
        r.set("REMA:STAN", row.stan);
        r.set("REMA:JEDNOSTKA", temba::cutString(field("JEDNOSTKA"), 10));
        r.set("CENA_ZAKUPU", row.cena);
        r.set("TEMP_WARTOSC_PRZED", before);

        const std::string name = field("NAZWA");
        std::int32_t position = 1;
        r.set("TOWAR", temba::cutString(vorrun::PODZIELLINIE(name, position, nameWidth_), 30));
        print("POZYCJE");
        // The loop has no other way out than PODZIELLINIE setting position to zero or below.
        // Raising it before the call asks for the next piece; if the first call already ended the
        // name, no continuation band prints.
        while (position > 0) {
            ++position;
            // Continuation pieces borrow the identifier's field, which is why the identifier
            // itself is set and printed after the loop.
            r.set("IDENTYFIKATOR_WARTOSC",
                  temba::cutString(vorrun::PODZIELLINIE(name, position, nameWidth_), 30));
            print("POZYCJE2");
        }
        // The test is for "brak" alone. An unknown identifier text would still print a POZYCJE2
        // band, with an empty value.
        if (clipped(v_.Identyfikator) != "brak") {
            r.set("IDENTYFIKATOR_WARTOSC", temba::cutString(identifierValue(), 30));
            print("POZYCJE2");
        }
        totalBefore_ += before;
        totalAfter_ += after;
    }

    // The counting sheet: the grouped statement's lines under the heading. A statement that
    // fails is told with the driver's text and nothing prints.
    void printGroupedSheet() {
        // Runs before printHeading(), so that a failing statement ends the run with no band
        // printed.
        const std::vector<Row> lines =
            statementRows(spisArkuszSql(v_, documentId_, sortowanie_), OnFailure::EndRun);
        printHeading();
        report::Report& r = report();
        for (const Row& line : lines) {
            r.set("ART_NAZWA", temba::cutCString(line.size() > 0 ? line[0] : "", 41));
            r.set("ART_JEDNOSTKA", temba::cutCString(line.size() > 1 ? line[1] : "", 11));
            r.set("ART_STAN_PRZED", db::amountValue(line.size() > 2 ? line[2] : "", 4));
            // The statement has a fourth column just for the four known identifiers. With "brak"
            // it returns three, and the size check turns the absent one into an empty text.
            r.set("ART_WARTOSC", temba::cutCString(line.size() > 3 ? line[3] : "", 31));
            ++lp_;
            r.set("RAP:LP", static_cast<std::int64_t>(lp_));
            print("POZYCJE");
        }
    }

    const StocktakingKind& kind_;
    double documentId_;
    StocktakingVariant v_;
    std::string opis_;
    std::string remNumer_;
    std::string nazwaMagazynu_;
    DayNumber remData_ = 0;
    long long rows_ = 0;
    std::string sortowanie_;
    std::string filterLabels_;
    bool seesPurchasePrices_ = true;
    std::int32_t nameWidth_ = kNameWidth;
    bool headingPrinted_ = false;
    std::int32_t lp_ = 0;
    Decimal totalBefore_;
    Decimal totalAfter_;
    Decimal shortages_;
    Decimal surpluses_;
};

}  // namespace

// The report is a local object, so numbering and sums start from zero on each call and are gone
// when run() returns.
void printStocktaking(const StocktakingKind& kind, std::uint8_t preview, double documentId) {
    StocktakingReport report(kind, preview, documentId);
    report.run();
}

void SpisZNatury_Rap(std::uint8_t preview, double documentId) {
    printStocktaking(kSpisZNatury, preview, documentId);
}

void SpisArkusz_Rap(std::uint8_t preview, double documentId) {
    printStocktaking(kSpisArkusz, preview, documentId);
}

void Inwentaryzacyjny_Rap(std::uint8_t preview, double documentId) {
    printStocktaking(kInwentaryzacyjny, preview, documentId);
}

void InwentaryzacyjnyPo_Rap(std::uint8_t preview, double documentId) {
    printStocktaking(kInwentaryzacyjnyPo, preview, documentId);
}

}  // namespace qv::stock
