// Przecena_Rap: the price change's row drives one pass. Before the progress window the variant,
// the warehouse text and the count of lines; when the row is read the heading and the column
// captions print; in the first timer tick one statement brings every line of the change, each
// line adds its values to the totals, a new article prints its line (with the prices of the
// one price list printed, when only one is), its identifier, and in the all-price-lists mode a
// line per price list follows; the totals close the table and the signatures the report.
//
// A statement that fails shows the driver's text and the run ends with nothing printed: a
// protocol of zeros would pass for a change without lines.

#include <optional>

#include "app/output_state.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "stock/przecena_layout.h"
#include "stock/przecena_rap.h"

namespace qv::stock {
namespace {

namespace c = przecena_controls;

constexpr std::string_view kNetto = "netto";
constexpr std::string_view kBrak = "brak";
constexpr std::string_view kByName = "p.nazwa";
constexpr const char* kPricePicture = "n12_`2";
constexpr const char* kDifferencePicture = "n-12_`2";

// The text-mode flags of the bands; the third value handed over is the page area's width.
constexpr int kTextWidth = 100;

// The columns of a line.
enum Column {
    kNazwa,
    kStan,
    kSkrot,
    kCena,
    kStaraNetto,
    kStaraBrutto,
    kNowaNetto,
    kNowaBrutto,
    kSymWal,
    kIndeksKatalogowy,
    kIdentyfikator,
    kIdArtykulu,
};

// The figures of one line at the prices printed.
struct LineValues {
    Decimal oldPrice{0};
    Decimal newPrice{0};
    Decimal oldValue{0};
    Decimal newValue{0};
    Decimal difference{0};
};

class PrzecenaRap final : public framework::ReportProcedure {
  public:
    PrzecenaRap(std::uint8_t preview, double priceChangeId)
        : ReportProcedure(preview), priceChangeId_(priceChangeId) {}

  protected:
    std::string procedureName() const override { return "Przecena_Rap"; }
    const report::Layout& layout() const override { return przecenaLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"PRZECENA", "ID_PRZECENY", "ID_PRZECENY = " + db::sqlNumber(priceChangeId_)};
    }
    std::optional<long long> progressTotal() override { return lineCount_; }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }

    void readVariantParameters() override {
        readVariant(PrzecenaKeys, v_);
        if (v_.Ceny.empty()) {
            v_.Ceny = std::string(kNetto);
        }
        if (v_.Identyfikator.empty()) {
            v_.Identyfikator = std::string(kBrak);
        }
        netto_ = clipped(v_.Ceny) == kNetto;
        identifier_ = przecenaIdentifier(v_.Identyfikator);
        order_ = przecenaOrder(v_.Sortowanie);
    }

    void prepare() override {
        const std::vector<Row> warehouse =
            statementRows(przecenaWarehouseSql(priceChangeId_), OnFailure::EndRun);
        if (!warehouse.empty() && warehouse.front().size() >= 2) {
            const Row& row = warehouse.front();
            magazyn_ = temba::cutCString(clipped(row[1]) + " (" + clipped(row[0]) + ")", 50);
        }
        lineCount_ =
            db::amountValue(firstValue(przecenaCountSql(priceChangeId_), OnFailure::EndRun), 0)
                .toInt64();
    }

    void customizeReport(report::Report& r) override {
        // This protocol prints in the printer's normal mode.
        r.printer().draftMode = false;
        pageWidth_ = r.body().width;
        shadeBoxes(r, {c::kHeaderBox});
        r.control(c::kIdentifierCaption).setText(std::string(identifier_.caption));
        if (!netto_) {
            for (std::string_view use : {c::kPriceBefore, c::kPriceAfter}) {
                r.control(use).setText("Ceny brutto");
            }
            for (std::string_view use : {c::kValueBefore, c::kValueAfter}) {
                r.control(use).setText("Wartość brutto");
            }
            r.control(c::kDifferenceKind).setText("brutto magazynu");
        }
        r.set(c::kTitle, "Protokół przeceny nr: " + clipped(field("NUMER")));
        r.set(c::kToday, static_cast<std::int64_t>(today()));
        r.set("PRZ:DATA", wholeField("DATA"));
        r.set("PRZ:GODZINA", wholeField("GODZINA"));
        r.set("PRZ:NAZWA", field("NAZWA"));
        r.set("PRZ:OPIS", field("OPIS"));
        r.set(c::kWarehouse, magazyn_);
        r.set(c::kFooterText, std::string(app::outputState().TekstStopkiWydruku.str()));
        printBand("NAGLOWEKDOKUMENTU", text(1, std::nullopt));
        printBand("NAGLOWEKPOZYCJI", text(1, 1));
    }

    void processRecord() override {
        const std::vector<Row> lines = statementRows(
            przecenaLinesSql(priceChangeId_, identifier_.column, v_.Domyslna, v_.Id_ceny, order_),
            OnFailure::EndRun);
        for (const Row& line : lines) {
            printLine(line);
        }
        report::Report& r = report();
        r.set("GS:W_N_PRZED", totalOld_);
        r.set("GS:W_N_PO", totalNew_);
        r.set("GS:W_ROZNICY", totalDifference_);
        printBand("POZYCJE3", text(0, 1));
    }

    bool closesAfterCancel() const override { return true; }
    void afterLastRecord() override { printBand("PODSUMOWANIE", text(1, std::nullopt)); }

  private:
    framework::TextBand text(std::uint8_t first, std::optional<std::uint8_t> second) const {
        return {.width = kTextWidth, .first = first, .second = second, .pageAreaWidth = pageWidth_};
    }

    std::int64_t wholeField(std::string_view column) const {
        return db::amountValue(field(column), 0).toInt64();
    }

    bool singlePriceList() const { return v_.Domyslna == 1 || v_.Id_ceny > 0; }
    bool everyPriceList() const { return v_.Domyslna == 0 && v_.Id_ceny == 0; }

    LineValues valuesOf(const Row& line) const {
        LineValues values;
        const Decimal stan = db::amountValue(line[kStan], 4);
        values.oldPrice = db::amountValue(line[netto_ ? kStaraNetto : kStaraBrutto], 2);
        values.newPrice = db::amountValue(line[netto_ ? kNowaNetto : kNowaBrutto], 2);
        values.oldValue = (values.oldPrice * stan).rounded(2);
        values.newValue = (values.newPrice * stan).rounded(2);
        values.difference = values.newValue - values.oldValue;
        return values;
    }

    void printLine(const Row& line) {
        const LineValues values = valuesOf(line);
        totalOld_ = totalOld_ + values.oldValue;
        totalNew_ = totalNew_ + values.newValue;
        totalDifference_ = totalDifference_ + values.difference;

        report::Report& r = report();
        const std::string currency = temba::cutString(line[kSymWal], 3);
        // Two articles may share a name and an index: the article is its id.
        if (previousArticle_ != line[kIdArtykulu]) {
            ++lp_;
            if (singlePriceList()) {
                r.set(c::kOldPrice, formatPicture(values.oldPrice, kPricePicture));
                r.set(c::kNewPrice, formatPicture(values.newPrice, kPricePicture));
                r.set(c::kOldValue, formatPicture(values.oldValue, kPricePicture));
                r.set(c::kNewValue, formatPicture(values.newValue, kPricePicture));
                r.set(c::kDifference, formatPicture(values.difference, kDifferencePicture));
                r.set(c::kCurrency, currency);
            }
            r.set("RAP:LP", lp_);
            r.set("GR:ART", temba::cutCString(line[kNazwa], 50));
            r.set("GR:ILOSC", db::amountValue(line[kStan], 4));
            r.set("GR:JM", temba::cutCString(line[kSkrot], 10));
            printBand("POZYCJE", text(0, 1));
            if (clipped(v_.Identyfikator) != kBrak) {
                r.set(c::kIdentifier, temba::cutCString(line[kIdentyfikator], 30));
                printBand("POZYCJE1", text(0, 1));
            }
        }
        if (everyPriceList()) {
            r.set("GR:CENA", temba::cutCString(line[kCena], 50));
            r.set("GR:S_CENA", values.oldPrice);
            r.set("GR:N_CENA", values.newPrice);
            r.set("GR:S_WARTOSC", values.oldValue);
            r.set("GR:N_WARTOSC", values.newValue);
            r.set("GR:ROZNICA", values.difference);
            r.set("GR:WAL", currency);
            printBand("POZYCJE2", text(0, 1));
        }
        previousArticle_ = line[kIdArtykulu];
    }

    double priceChangeId_;
    PrzecenaVariant v_;
    bool netto_ = true;
    PrzecenaIdentifier identifier_;
    std::string_view order_ = kByName;
    std::string magazyn_;
    long long lineCount_ = 0;
    std::int32_t pageWidth_ = 0;
    std::int64_t lp_ = 0;
    std::optional<std::string> previousArticle_;
    Decimal totalOld_{0};
    Decimal totalNew_{0};
    Decimal totalDifference_{0};
};

}  // namespace

PrzecenaIdentifier przecenaIdentifier(std::string_view identyfikator) {
    static constexpr PrzecenaIdentifier kBrakIdentyfikatora{"Brak identyfikatora", ",''"};
    static constexpr struct {
        std::string_view value;
        PrzecenaIdentifier identifier;
    } kIdentifiers[] = {
        {kBrak, kBrakIdentyfikatora},
        {"indeks katalogowy", {"Indeks katalogowy", ",a.indeks_katalogowy"}},
        {"indeks handlowy", {"Indeks handlowy", ",a.indeks_handlowy"}},
        {"kod kreskowy", {"Kod kreskowy", ",a.kod_kreskowy"}},
        {"plu", {"Plu", ",a.plu"}},
    };
    const std::string_view value = clippedView(identyfikator);
    for (const auto& known : kIdentifiers) {
        if (known.value == value) {
            return known.identifier;
        }
    }
    return {"", ",''"};
}

std::string_view przecenaOrder(std::string_view sortowanie) {
    return clippedView(sortowanie) == "indeks katalogowy" ? "p.indeks_katalogowy" : kByName;
}

std::string przecenaWarehouseSql(double priceChangeId) {
    return "select m.nazwa,m.symbol from magazyn m,przecena p where "
           "p.id_magazynu=m.id_magazynu and p.id_przeceny=" +
           db::sqlNumber(priceChangeId);
}

std::string przecenaCountSql(double priceChangeId) {
    return "select count(*) from przecena_poz_v where id_przeceny=" + db::sqlNumber(priceChangeId);
}

std::string przecenaLinesSql(double priceChangeId, std::string_view identifierColumn,
                             std::uint8_t domyslna, double idCeny, std::string_view order) {
    std::string sql =
        "select p.nazwa,p.stan,j.skrot,p.cena,p.s_cn,p.s_cb,p.n_cn,p.n_cb,p.sym_wal,"
        "a.indeks_katalogowy ";
    sql += identifierColumn;
    sql += ",p.id_artykulu";
    sql += " from przecena_poz_v p, artykul a, jednostka j";
    sql += " where p.id_przeceny=" + db::sqlNumber(priceChangeId);
    sql += " and p.id_artykulu=a.id_artykulu and a.id_jednostki=j.id_jednostki";
    if (idCeny != 0) {
        sql += " and p.id_ceny=" + db::sqlNumber(idCeny);
    } else if (domyslna == 1) {
        sql += " and p.id_ceny=a.id_ceny_dom";
    }
    // The article id breaks the ties of the order, so that the lines of an article come
    // together even beside another article of the same name or index.
    sql += " order by ";
    sql += order;
    sql += ",p.id_artykulu";
    return sql;
}

void Przecena_Rap(std::uint8_t preview, double priceChangeId) {
    PrzecenaRap procedure(preview, priceChangeId);
    procedure.run();
}

}  // namespace qv::stock
