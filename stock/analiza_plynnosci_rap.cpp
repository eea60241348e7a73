// AnalizaPlynnosci_Rap: the company's row drives one pass. Before the progress window the
// condition and order of the article rows, the variant, the warehouse text and the count;
// when the row is read the heading and the captions print; its body reads the article rows
// and, when the delivery rows are asked for, each article's deliveries while the article rows
// stay open; the totals close the report however the pass ends.
//
// The article rows are those of the analysis asked for, within the list's condition. A
// statement that fails shows the driver's text in the stop dialog: going on prints the rest
// without its rows, stopping ends the run with nothing printed.

#include <optional>

#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "stock/analiza_plynnosci.h"

namespace qv::stock {
namespace {

using temba::glo;

// Runs the report from the calling list's filter to the totals. analizaPlynnosciRows makes one
// condition and order, the Sql functions build the statements, and AnalizaPlynnosciRap executes
// them and sends the rows to named bands of the layout. prepare has to fill rows_ before the count
// or the article query uses it. Articles are read through VAX and deliveries through VAX2, so that
// one can run inside the other. The line number and totals build up in the object and are not
// reset, so each run needs a new one.
constexpr int kTextWidth = 100;
// The rule above the totals starts right of the "Lp." column unless it spans the page.
constexpr std::int32_t kLpWidth = 365;

// The columns of an article row.
enum ArticleColumn : std::size_t {
    // The values are positions in the select list of analizaPlynnosciArticlesSql, counted from 0:
    // a column added or moved there must be added or moved here, or values land in the wrong
    // fields.
    kNazwa,
    kIndeksKatalogowy,
    kSumaPrzychodow,
    kSkrot,
    kCzasDoPierwSprzed,
    kCzasSprzed,
    kStanDostaw,
    kWartoscDostaw,
    kIdArtykulu,
};

// The columns of a delivery row.
enum DeliveryColumn : std::size_t {
    // Positions in the select list of analizaPlynnosciDeliveriesSql. Both enums are unscoped in
    // one namespace, so names that would repeat an article column carry a "kD" prefix.
    kDataDostawy,
    kDostawca,
    kDSumaPrzychodow,
    kDSkrot,
    kDCzasDoPierwSprzed,
    kDCzasSprzed,
    kDStanDostaw,
    kDWartoscDostaw,
};

class AnalizaPlynnosciRap final : public framework::ReportProcedure {
  public:
    AnalizaPlynnosciRap(std::uint8_t preview, double analysisId)
        : ReportProcedure(preview), analysisId_(analysisId) {}

  protected:
    std::string procedureName() const override { return "AnalizaPlynnosci_Rap"; }
    const report::Layout& layout() const override { return analizaPlynnosciLayout(); }
    // The key condition limits the driving view to the current company, so the article query in
    // processRecord is not repeated for other companies.
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    // Progress is measured in articles, not in driving rows, of which there is one, nor in
    // deliveries. The number is ready only after prepare.
    std::optional<long long> progressTotal() override { return articleCount_; }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    bool closesAfterCancel() const override { return true; }

    void readVariantParameters() override { readVariant(AnalizaPlynnosciKeys, v_); }

    // rows_ comes first because the count is built from its condition, and the article query later
    // uses the same one, so the count and the printed rows rest on one filter.
    void prepare() override {
        const auto& params = temba::parametryRaportu();
        rows_ = analizaPlynnosciRows(params.FILTR.str(), params.FILTRSQL.str(), params.ORDER.str(),
                                     analysisId_);
        magazyn_ = warehouseText();
        const std::string count = vorrun::FUNCSQL(analizaPlynnosciCountSql(rows_));
        // The error code is read straight after the count, before another statement can replace
        // it.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        articleCount_ = db::wholeValue(count);
        // Taken once and kept, so that the heading prints the day the run was prepared.
        printDate_ = today();
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1", "BOX2"});
        // Without deliveries the articles form a plain list: the rule under each one goes, and the
        // rule above the totals grows left over the "Lp." column, from x 365 and width 6903 to x 0
        // and width 7268. Moving and widening by the same amount keeps its right end in place.
        if (v_.PozycjeDostaw != 1) {
            r.control("LINEDUCH").hide();
            report::ControlRef rule = r.control("LINEDUCH2");
            rule.setX(rule.x() - kLpWidth);
            rule.setWidth(rule.width() + kLpWidth);
        }
        // The heading values must be set before printBand below, as the band prints with what its
        // controls hold at that moment.
        r.set("GLO:WYDRUKOWANOZPROGRAMU", framework::printout::programFooterText());
        r.set("DATA_WYDRUKU", static_cast<std::int64_t>(printDate_));
        r.set("MAGAZYN", magazyn_);
        printBand("NAGLOWEKDOKUMENTU", text(1, 0));
        printBand("NAGLOWEKPOZYCJI", text(0, 1));
    }

    void processRecord() override {
        // Declared before the query so that the article rows are closed on every way out, the
        // early return included.
        vorrun::CloseSqlAtEnd closeSql;
        if (!vorrun::EXECSQL(analizaPlynnosciArticlesSql(rows_))) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return;
        }
        // printDeliveries runs between two fetches of this loop and must therefore leave VAX
        // alone; the article id is still that of the row just printed.
        while (vorrun::nextRow(db::VAX())) {
            printArticle(db::VAX());
            if (v_.PozycjeDostaw == 1) {
                printDeliveries(db::wholeValue(db::VAX().value(kIdArtykulu)));
            }
        }
        // The loop ends both when the rows run out and when a fetch fails; only the error code
        // tells them apart. Without this test a broken read would look like a short but complete
        // report.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
    }

    void afterLastRecord() override {
        report::Report& r = report();
        r.set("RAZEM_STAN_DOSTAW", totalStock_);
        r.set("RAZEM_WARTOSC_DOSTAW", totalValue_);
        printBand("PODSUMOWANIE", text(0, 1));
    }

  private:
    // "symbol (name)" of the current warehouse.
    std::string warehouseText() {
        vorrun::CloseSqlAtEnd closeSql;
        if (!vorrun::EXECSQL(analizaPlynnosciWarehouseSql(glo().ID_MAGAZYNU))) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return {};
        }
        // No row for the warehouse gives an empty text, and the heading then prints with the field
        // blank.
        if (!vorrun::nextRow(db::VAX())) {
            return {};
        }
        const db::ResultChannel& vax = db::VAX();
        // Both parts are clipped before joining, so "MG" and "Główny" give "MG (Główny)" without
        // padding. The cut to 50 comes last, so a long name loses its end, closing bracket
        // included.
        return temba::cutCString(clipped(vax.value(1)) + " (" + clipped(vax.value(0)) + ")", 50);
    }

    static framework::TextBand text(std::uint8_t first, std::uint8_t second) {
        return {.width = kTextWidth, .first = first, .second = second};
    }

    void printArticle(const db::ResultChannel& vax) {
        ++lp_;
        // The totals add the very values that are printed, already at 4 and 2 decimals, so the sum
        // on paper agrees with the lines above it. Deliveries are not added, since their article's
        // row already counts.
        const Decimal stan = db::amountValue(vax.value(kStanDostaw), 4);
        const Decimal wartosc = db::amountValue(vax.value(kWartoscDostaw), 2);
        totalStock_ += stan;
        totalValue_ += wartosc;
        report::Report& r = report();
        r.set("LP", lp_);
        r.set("NAZWA", temba::cutCString(vax.value(kNazwa), 50));
        r.set("INDEKS_KATALOGOWY", temba::cutCString(vax.value(kIndeksKatalogowy), 20));
        r.set("SUMA_PRZYCHODOW", db::amountValue(vax.value(kSumaPrzychodow), 4));
        r.set("SKROT", temba::cutCString(vax.value(kSkrot), 10));
        r.set("CZAS_DO_PIERW_SPRZED", db::wholeValue(vax.value(kCzasDoPierwSprzed)));
        r.set("CZAS_SPRZED", db::wholeValue(vax.value(kCzasSprzed)));
        r.set("STAN_DOSTAW", stan);
        r.set("WARTOSC_DOSTAW", wartosc);
        printBand("POZYCJE", text(0, 1));
    }

    // The article's deliveries, read while the article rows stay open; the heading before the
    // first.
    void printDeliveries(std::int64_t idArtykulu) {
        db::ResultChannel& vax2 = db::VAX2();
        // A local guard for the second channel: its destructor closes the delivery query after
        // success, a failed start or a failed fetch, leaving the channel free for the next
        // article.
        struct CloseAtEnd {
            ~CloseAtEnd() { vorrun::CLOSESQL2(); }
        } closeSql2;
        if (!vorrun::ESQL2(analizaPlynnosciDeliveriesSql(analysisId_, idArtykulu))) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return;
        }
        bool first = true;
        report::Report& r = report();
        while (vorrun::nextRow(vax2)) {
            // The heading waits for the first row, so an article without deliveries prints none.
            if (first) {
                printBand("NAGLOWEKPOZYCJI2", text(0, 1));
                first = false;
            }
            r.set("D:DATA_DOSTAWY", db::wholeValue(vax2.value(kDataDostawy)));
            r.set("D:DOSTAWCA", temba::cutCString(vax2.value(kDostawca), 50));
            r.set("D:SUMA_PRZYCHODOW", db::amountValue(vax2.value(kDSumaPrzychodow), 4));
            r.set("D:SKROT", temba::cutCString(vax2.value(kDSkrot), 10));
            r.set("D:CZAS_DO_PIERW_SPRZED", db::wholeValue(vax2.value(kDCzasDoPierwSprzed)));
            r.set("D:CZAS_SPRZED", db::wholeValue(vax2.value(kDCzasSprzed)));
            r.set("D:STAN_DOSTAW", db::amountValue(vax2.value(kDStanDostaw), 4));
            r.set("D:WARTOSC_DOSTAW", db::amountValue(vax2.value(kDWartoscDostaw), 2));
            printBand("POZYCJE2", text(0, 1));
        }
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
    }

    double analysisId_;
    AnalizaPlynnosciVariant v_;
    AnalizaPlynnosciRows rows_;
    std::string magazyn_;
    long long articleCount_ = 0;
    std::int64_t printDate_ = 0;
    std::int64_t lp_ = 0;
    Decimal totalStock_{0};
    Decimal totalValue_{0};
};

// True for an empty text and for one made of spaces only; a tab or other character counts as
// content.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

// Each round removes one "-" and adds none, so the loop ends. In "A.STAN,-A.NAZWA" the minus is at
// 7; with it gone no comma follows, so " DESC" goes to the end: "A.STAN,A.NAZWA DESC". Each "-" is
// taken as a sort sign, wherever it stands.
std::string descendingSort(std::string_view sort) {
    std::string out(sort);
    for (std::size_t minus = out.find('-'); minus != std::string::npos; minus = out.find('-')) {
        out.erase(minus, 1);
        const std::size_t comma = out.find(',', minus);
        out.insert(comma == std::string::npos ? out.size() : comma, " DESC");
    }
    return out;
}

AnalizaPlynnosciRows analizaPlynnosciRows(std::string_view filtr, std::string_view filtrSql,
                                          std::string_view order, double analysisId) {
    const framework::ListCondition list =
        framework::callingListCondition(filtr, filtrSql, order, "ANAP:", "A.");
    AnalizaPlynnosciRows rows;
    const std::string analysis = "a.id_analizy=" + db::sqlNumber(analysisId);
    // A blank list condition is dropped, as joining it would leave " and " with nothing before it.
    // For analysis 12 the condition is then just the comparison of a.id_analizy with 12.
    rows.condition = blank(list.condition) ? analysis : list.condition + " and " + analysis;
    if (!blank(list.order)) {
        rows.order = descendingSort(list.order);
    }
    return rows;
}

std::string analizaPlynnosciWarehouseSql(std::int32_t idMagazynu) {
    return "select m.nazwa,m.symbol from magazyn m where m.id_magazynu=" +
           std::to_string(idMagazynu);
}

// Uses the same view, alias and condition as the article query; the "a" alias is what the "A."
// prefixes in the condition refer to.
std::string analizaPlynnosciCountSql(const AnalizaPlynnosciRows& rows) {
    return "select count(*) from analiza_plynnosci_poz_v a where " + rows.condition;
}

std::string analizaPlynnosciArticlesSql(const AnalizaPlynnosciRows& rows) {
    std::string sql =
        "select a.nazwa,a.indeks_katalogowy,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,"
        "a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW,a.id_artykulu from "
        "ANALIZA_PLYNNOSCI_POZ_V a where " +
        rows.condition;
    // An empty order must leave out the whole clause, since "order by" with nothing after it is
    // not valid SQL.
    if (!rows.order.empty()) {
        sql += " order by " + rows.order;
    }
    return sql;
}

// Selects by analysis and article alone: the list's filter decides which articles appear, not
// which of their deliveries. The oldest delivery comes first.
std::string analizaPlynnosciDeliveriesSql(double analysisId, std::int64_t idArtykulu) {
    return "select a.data_dostawy,a.dostawca,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,"
           "a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW from ANALIZA_PLYNNOSCI_POZ_DOST_V "
           "a where  a.id_analizy=" +
           db::sqlNumber(analysisId) + " and a.id_artykulu=" + std::to_string(idArtykulu) +
           " order by a.data_dostawy";
}

void AnalizaPlynnosci_Rap(std::uint8_t preview, double analysisId) {
    AnalizaPlynnosciRap(preview, analysisId).run();
}

}  // namespace qv::stock
