// The order history of an article: the rows of the article's orders (FILTRSQL, a condition on
// the alias "A" of ZAMOWIENIA_ARTYKULU_V) counted and read with one statement each, signed by
// the order's kind, summed, and closed by the summary kept together on one page.

#include "orders/historia_zamowien.h"
#include "orders/order_report_parts.h"
#include "orders/page_fit.h"
#include "orders/warehouse_row_report.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"

namespace qv::orders {

using temba::glo;

namespace {

constexpr const char* kTitle = "Historia zamówień dla asortymentu ";
// The e-mail subject's own spelling.
constexpr const char* kSubject = "Historia zamówień dla asortmentu ";
// These must equal the band names in the layout; nothing but the text connects the two.
constexpr std::string_view kCaptions = "MASTER_HEADER";
constexpr std::string_view kLine = "MASTER_DETAIL";
constexpr std::string_view kPageBreak = "PODSUMOWANIE_STRONY";
// The sort columns carry the alias A, which the statement in printRows gives to the view.
constexpr const char* kDefaultOrder = "A.ID_MAGAZYNU,A.DATA_REALIZACJI,A.NUMER";

// Four decimals, the same number the quantity pictures of the layout print, so the sums agree with
// the printed rows.
Decimal quantity(const std::string& text) {
    return db::amountValue(text, 4);
}

// The whole history is handled as a single record: processRecord prints all rows itself. It relies
// on prepare having set the condition, the row count and the stock, and the e-mail subject relies
// on afterLastRecord, which needs the article name read in prepare.
class HistoriaZamowien final : public WarehouseRowReport {
  public:
    using WarehouseRowReport::WarehouseRowReport;

  protected:
    std::string procedureName() const override { return "Historia_zamowien"; }
    const report::Layout& layout() const override { return historiaZamowienLayout(); }
    bool hasOutlookRoute() const override { return true; }
    // The history goes to the address the globals already hold.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    // The value is the one afterLastRecord stores; asked for earlier, it would still be whatever
    // the globals held before.
    std::string outlookSubject() override { return glo().SUBJECT; }

    void prepare() override {
        auto& params = temba::parametryRaportu();
        idArtykulu_ = params.ID_LONG;
        // The history has no meaning without an article, and 0 stands for none, so the run ends as
        // cancelled with a warning.
        if (idArtykulu_ == 0) {
            vorrun::MSG_OSTRZEZENIE(
                "Brak zdefiniowanego asortymentu! Raport historii zamówień| drukowany jest w "
                "kontekście asortymentu.");
            endRun(temba::RequestCancelled);
        }
        // The default condition is offered here, before FILTRSQL is read for condition_ below;
        // keep this order, or the default would come too late for the statements.
        heading_.filterNote =
            takeCondition(historiaZamowienDefaultCondition(glo().ID_MAGAZYNU, idArtykulu_));
        takeSortOrder(kDefaultOrder);
        heading_.nfirmy = reports::nazwaFirmy(glo().ID_FIRMY);
        const std::string access = reports::ordersAccessCondition();
        if (!access.empty()) {
            heading_.uwagi = reports::kAccessNote;
        }
        // Built once and used by both the count and the rows, so that the two statements select by
        // the same rule.
        condition_ = historiaZamowienCondition(params.FILTRSQL.str(), access);
        heading_.magazynOpis = reports::magazynOpis(glo().ID_MAGAZYNU);
        readArticle();
        countRows();
    }

    // The progress counts the rows of the history.
    std::optional<long long> progressTotal() override { return rows_; }

    void customizeReport(report::Report& r) override {
        r.set("NAGRAPORTU", std::string(kTitle));
        r.set("ASORTYMENT", asortyment_);
        reports::openHeading(r, heading_, {"BOX3", "BOX2", "BOX4"});
    }

    // Heading bands come first, then the rows, then the summary. With no rows the second statement
    // is skipped and the sums keep their starting values, so the summary still prints with the
    // stock.
    void processRecord() override {
        report::Report& r = report();
        PageFit fit(r);
        fit.Init(209);
        fit.PrintBand("NAGLOWEKRAPORTUP");
        fit.PrintBand("INFORMACJANAGLOWKOWA");
        fit.PrintBand(kCaptions);
        HistoriaSums sums;
        if (rows_ > 0) {
            printRows(fit, sums);
        }
        sums.stan = stan_;
        // The summary fields must be set before PrintClosingBands, which prints the band that
        // shows them.
        r.set("GW:P13", sums.stan);
        r.set("GW:P14", sums.dostawcyZamowiono);
        r.set("GW:P15", sums.dostawcyZrealizowano);
        r.set("GW:P16", sums.odbiorcyZamowiono);
        r.set("GW:P17", sums.odbiorcyZrealizowano);
        r.set("GW:P18", sums.doRezerwacji);
        r.set("GW:P19", sums.zarezerwowano);
        // With stock 10, suppliers 20 ordered and 5 delivered, customers 12 ordered and 4 given,
        // the forecast is (20 - 5) + 10 - (12 - 4) = 17.
        r.set("GW:P20", sums.prognoza());
        fit.PrintClosingBands(kPageBreak, "LINIA_KONCOWA", "PODSUMOWANIE2");
    }

    void afterLastRecord() override {
        // The limit of 49 covers the fixed text and the article together, so a long article name
        // loses its end while the fixed text stays whole.
        glo().SUBJECT = temba::cutString(kSubject + asortyment_, 49);
    }

  private:
    // The article's name and stock; a failed read leaves them empty.
    void readArticle() {
        // The stock is selected by the article's id alone, not by condition_: a narrower FILTRSQL
        // changes the order sums of the summary but not its stock. An error here is swallowed and
        // the report goes on, unlike in countRows.
        try {
            auto cursor = db::currentConnection()->run(
                "select nazwa, nazwa2, stan from artykul where id_artykulu=" +
                db::sqlNumber(idArtykulu_));
            if (cursor->next()) {
                // Both name parts are clipped first so that padding does not end up between them.
                // The limit of 100 matches the @s100 picture of the field ASORTYMENT.
                asortyment_ = temba::cutString(
                    clipped(cursor->text(0)) + " " + clipped(cursor->text(1)), 100);
                stan_ = quantity(cursor->text(2));
            }
        } catch (const db::Error&) {
            // The heading and the stock stay empty.
        }
    }

    // The rows of the condition. No row prints the heading and the summary alone; a failed
    // statement ends the run.
    void countRows() {
        try {
            auto cursor = db::currentConnection()->run(
                "select count(*) from ZAMOWIENIA_ARTYKULU_V A where  " + condition_);
            // rows_ serves as the progress total, decides whether the rows are read at all, and
            // bounds the loop in printRows.
            rows_ = cursor->next() ? db::wholeValue(cursor->text(0)) : 0;
        } catch (const db::Error&) {
            // Going on with a count of 0 would print a summary that looks like an article without
            // orders, so the failure stops the run instead.
            vorrun::MSG_OSTRZEZENIE(reports::preparationFailed());
            endRun(temba::RequestCancelled);
        }
    }

    void printRows(PageFit& fit, HistoriaSums& sums) {
        report::Report& r = report();
        // The loop below reads these columns by position, TYP being 4 and DATA_REALIZACJI 9. A
        // column inserted in the middle shifts every later index; add new ones at the end.
        std::string sql =
            "select A.NUMER,A.STAN_ZAM,A.DATA,A.KONTRAHENT,A.TYP,A.ZAMOWIONO,A.ZREALIZOWANO,"
            "A.DO_REZERWACJI,A.ZAREZERWOWANO,A.DATA_REALIZACJI from ZAMOWIENIA_ARTYKULU_V A "
            "where  " +
            condition_;
        const std::string order = clipped(temba::parametryRaportu().ORDER.str());
        // A blank order leaves the clause out, since ORDER BY with nothing after it is not valid
        // SQL; the row order is then up to the database.
        if (!order.empty()) {
            sql += " ORDER BY " + order;
        }
        try {
            auto cursor = db::currentConnection()->run(sql);
            // The count sets the number of turns. Rows added since the count are not printed; if
            // rows have gone, say 4 left of 5, the fifth turn throws and the catch below ends the
            // run, though four lines were already printed.
            for (long long row = 0; row < rows_; ++row) {
                if (!cursor->next()) {
                    throw db::Error(0, "");  // the rows ended before the count
                }
                // Only this exact text, after clipping, marks a customer order. Any other TYP, an
                // empty one included, is printed with "+" and added to the suppliers.
                const bool odbiorcy = clipped(cursor->text(4)) == "od odbiorcy";
                const Decimal zamowiono = quantity(cursor->text(5));
                const Decimal zrealizowano = quantity(cursor->text(6));
                const Decimal doRezerwacji = quantity(cursor->text(7));
                const Decimal zarezerwowano = quantity(cursor->text(8));
                r.set("ZAV:NUMER", temba::cutCString(cursor->text(0), 31));
                r.set("ZAV:STAN_ZAM", temba::cutCString(cursor->text(1), 2));
                // Dates are passed as whole numbers; the @d17 picture in the layout turns them
                // into a printed date.
                r.set("ZAV:DATA", db::wholeValue(cursor->text(2)));
                r.set("ZAV:KONTRAHENT", temba::cutCString(cursor->text(3), 51));
                r.set("ZNAK", std::string(odbiorcy ? "-" : "+"));
                r.set("ZAV:ZAMOWIONO", zamowiono);
                r.set("ZAV:ZREALIZOWANO", zrealizowano);
                r.set("ZAV:DO_REZERWACJI", doRezerwacji);
                r.set("ZAV:ZAREZERWOWANO", zarezerwowano);
                r.set("ZAV:DATA_REALIZACJI", db::wholeValue(cursor->text(9)));
                fit.PrintBand(kLine);
                // The check comes after the line has been printed and is given the caption band
                // too, so the columns can be named again on a new page.
                fit.BreakIfFull(kLine, kPageBreak, kCaptions, FitResolution::Print);
                // Both kinds are summed as they were read, without a sign; the minus for customers
                // is applied only in prognoza(). A customer row of 12 ordered and 4 given adds 12
                // and 4 here and lowers the forecast by 8.
                if (odbiorcy) {
                    sums.odbiorcyZamowiono += zamowiono;
                    sums.odbiorcyZrealizowano += zrealizowano;
                } else {
                    sums.dostawcyZamowiono += zamowiono;
                    sums.dostawcyZrealizowano += zrealizowano;
                }
                // The reservation figures are not split by kind and do not enter the forecast.
                sums.doRezerwacji += doRezerwacji;
                sums.zarezerwowano += zarezerwowano;
            }
        } catch (const db::Error& error) {
            // This also catches the error thrown above for missing rows, so both cases warn and
            // end the run as cancelled before any summary is printed.
            vorrun::MSG_OSTRZEZENIE(reports::preparationFailed(error.what()));
            endRun(temba::RequestCancelled);
        }
    }

    reports::Heading heading_;
    double idArtykulu_ = 0;
    std::string condition_;
    std::string asortyment_;
    Decimal stan_;
    long long rows_ = 0;
};

}  // namespace

// The alias A has to match the one in the count and row statements. Warehouse 3 gives
// "A.ID_MAGAZYNU=3 AND A.ID_ARTYKULU=" followed by the article's id.
std::string historiaZamowienDefaultCondition(std::int32_t idMagazynu, double idArtykulu) {
    return "A.ID_MAGAZYNU=" + std::to_string(idMagazynu) +
           " AND A.ID_ARTYKULU=" + db::sqlNumber(idArtykulu);
}

// A blank access condition returns the filter unchanged. Otherwise the condition goes into a
// subquery, because it is written for the alias "a" of ZAMOWIENIE while the outer "A" is the view;
// inside the parentheses the inner alias wins, and only the order id links the two.
std::string historiaZamowienCondition(const std::string& filtrSql, const std::string& access) {
    if (clipped(access).empty()) {
        return filtrSql;
    }
    return reports::bothConditions(
        filtrSql,
        "A.ID_ZAMOWIENIA in (select a.ID_ZAMOWIENIA from ZAMOWIENIE a where " + access + ")");
}

// Each call creates its own report object, so the condition, count and stock of one run do not
// carry over to the next; the parameters and the response travel through the globals.
void Historia_zamowien(std::uint8_t preview) {
    HistoriaZamowien report(preview);
    report.run();
}

}  // namespace qv::orders
