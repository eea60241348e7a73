// Orders and reservations per article: the article set (FILTRSQL, a parenthesised subquery of
// article ids), its count for the progress, one grouped statement over the positions of orders
// in the normal registration mode, and every figure printed with a decimal comma.

#include <optional>

#include "framework/printout_texts.h"
#include "orders/order_report_parts.h"
#include "orders/page_fit.h"
#include "orders/stan_zamowien_dla_asort.h"
#include "orders/warehouse_row_report.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"

namespace qv::orders {

using temba::glo;

namespace {

constexpr std::string_view kCaptions = "MASTER_HEADER";
constexpr std::string_view kLine = "MASTER_DETAIL";
constexpr std::string_view kSecondLine = "POZYCJE_INDEKS";
constexpr std::string_view kPageBreak = "PODSUMOWANIE_STRONY";
// Both columns carry the alias A that stanZamowienStatement gives Artykul, and both are in its
// GROUP BY, as a sort column of a grouped statement has to be. None of the words
// stanZamowienSecondField looks for occurs here, so the default order brings A.NAZWA2 with an
// empty caption.
constexpr const char* kDefaultOrder = "A.ID_MAGAZYNU,A.NAZWA";

// A figure as the report prints it: read as a decimal, written back as plain text (no trailing
// zero decimals), its point made a comma.
std::string printed(const Decimal& value) {
    // The cut at 20 characters matches the "@s20" picture of the figure controls in the layout.
    return temba::cutString(framework::ZamienKropkeNaPrzecinek(value.toPlainString()), 20);
}

// A quantity of the statement at the four places quantities have: a stock summed from
// receipts and issues comes with binary noise past them, which must not print.
Decimal figure(const std::string& text) {
    return db::amountValue(text, 4);
}

// The quantities of one article line: stock p3, suppliers p4, customers p5, reserved p6,
// still to reserve p7.
struct Figures {
    // The order of the members is a rule: processRecord fills them by position from columns 2 to 6
    // of the statement.
    Decimal stan, dostawcy, odbiorcy, zarezerwowano, doRezerwacji;
    // A quantity added to the struct must be added here too, or its total never grows.
    Figures& operator+=(const Figures& other) {
        stan += other.stan;
        dostawcy += other.dostawcy;
        odbiorcy += other.odbiorcy;
        zarezerwowano += other.zarezerwowano;
        doRezerwacji += other.doRezerwacji;
        return *this;
    }
    // Reservations do not enter the forecast: stock 10, suppliers 5 and customers 8 give 7,
    // whatever is reserved.
    Decimal prognoza() const { return stan + dostawcy - odbiorcy; }
};

// prepare settles FILTRSQL and ORDER in the shared parameter group, and processRecord reads them
// back from there, so the count and the printed lines rest on the same article set.
class StanZamowien final : public WarehouseRowReport {
  public:
    using WarehouseRowReport::WarehouseRowReport;

  protected:
    std::string procedureName() const override { return "Stan_zamowien_dla_asort"; }
    const report::Layout& layout() const override { return stanZamowienLayout(); }

    void prepare() override {
        auto& params = temba::parametryRaportu();
        // Has to come before the count: a blank FILTRSQL would leave the alias B standing as the
        // table name.
        heading_.filterNote = takeCondition(stanZamowienDefaultSet(glo().ID_MAGAZYNU));
        takeSortOrder(kDefaultOrder);
        heading_.nfirmy = reports::nazwaFirmy(glo().ID_FIRMY);
        heading_.magazynOpis = reports::magazynOpis(glo().ID_MAGAZYNU);
        bool counted = false;
        try {
            // The set is a parenthesised subquery, so it can stand as a derived table, which B
            // names.
            auto cursor = db::currentConnection()->run("select count(*) from " +
                                                       params.FILTRSQL.str() + " B");
            if (cursor->next()) {
                articles_ = db::wholeValue(cursor->text(0));
                counted = true;
            }
        } catch (const db::Error&) {
            counted = false;
        }
        // Reached with false both on a database error and when no row came back. A count of zero
        // is a valid answer and lets the run go on.
        if (!counted) {
            vorrun::MSG_OSTRZEZENIE(reports::preparationFailed());
            endRun(temba::RequestCancelled);
        }
    }

    // The progress counts the articles of the set.
    std::optional<long long> progressTotal() override { return articles_; }

    void customizeReport(report::Report& r) override {
        r.set("NAGRAPORTU", std::string("Sumaryczne stany zamówień i rezerwacji"));
        reports::openHeading(r, heading_, {"BOX3", "BOX2"});
    }

    void processRecord() override {
        report::Report& r = report();
        const auto& params = temba::parametryRaportu();
        PageFit fit(r);
        fit.Init(208);
        // Caption and printed column come from the same function and the same ORDER, here and
        // inside stanZamowienStatement, so they cannot disagree.
        const SecondField second = stanZamowienSecondField(params.ORDER.str());
        r.set("DRUGIE_POLE", second.caption);
        fit.PrintBand("NAGLOWEKRAPORTUP");
        fit.PrintBand("INFORMACJANAGLOWKOWA");
        fit.PrintBand(kCaptions);

        Figures totals;
        Decimal prognozy;
        std::int64_t lp = 0;
        try {
            auto cursor = db::currentConnection()->run(
                stanZamowienStatement(params.FILTRSQL.str(), params.ORDER.str()));
            // Every row of the statement prints: an article listed twice in the set, or one
            // without its base unit, changes the rows, not the run.
            while (cursor->next()) {
                // Columns count from 0 while the aliases count from 1: p3 is column 2, p7 is
                // column 6, and p12 below is column 11.
                const Figures line{figure(cursor->text(2)), figure(cursor->text(3)),
                                   figure(cursor->text(4)), figure(cursor->text(5)),
                                   figure(cursor->text(6))};
                r.set("LP", ++lp);
                r.set("GW:P1", temba::cutString(cursor->text(0), 50));
                r.set("GW:P2", temba::cutString(cursor->text(1), 20));
                r.set("GW:P11", temba::cutString(cursor->text(10), 20));
                const std::string drugie = temba::cutString(cursor->text(11), 50);
                r.set("GW:P12", drugie);
                r.set("GW:P3", printed(line.stan));
                r.set("GW:P4", printed(line.dostawcy));
                r.set("GW:P5", printed(line.odbiorcy));
                r.set("GW:P6", printed(line.zarezerwowano));
                r.set("GW:P7", printed(line.doRezerwacji));
                r.set("GW:P20", printed(line.prognoza()));
                fit.PrintBand(kLine);
                // The fit is checked after each band, with the name of the band just printed; the
                // second line therefore needs a check of its own.
                fit.BreakIfFull(kLine, kPageBreak, kCaptions, FitResolution::Print);
                // An article whose second field is blank takes one band instead of two.
                if (!clipped(drugie).empty()) {
                    fit.PrintBand(kSecondLine);
                    fit.BreakIfFull(kSecondLine, kPageBreak, kCaptions, FitResolution::Print);
                }
                totals += line;
                prognozy += line.prognoza();
            }
        } catch (const db::Error& error) {
            // The try covers the fetching as well as the start of the statement, so a failure may
            // arrive after some lines have already been printed.
            vorrun::MSG_OSTRZEZENIE(reports::preparationFailed(error.what()));
            endRun(temba::RequestCancelled);
        }
        r.set("GW:P13", printed(totals.stan));
        r.set("GW:P14", printed(totals.dostawcy));
        r.set("GW:P15", printed(totals.odbiorcy));
        r.set("GW:P16", printed(totals.zarezerwowano));
        r.set("GW:P17", printed(totals.doRezerwacji));
        r.set("GW:P21", printed(prognozy));
        fit.PrintBand("PODSUMOWANIE_RAPORTU");
    }

  private:
    reports::Heading heading_;
    long long articles_ = 0;
};

}  // namespace

// The outer parentheses are needed, as the text is used both after "from" and after "in". For
// warehouse 3 the condition reads A.ID_MAGAZYNU=3. An article whose Rodzaj is null is left out as
// well, since a comparison with null is not true in SQL.
std::string stanZamowienDefaultSet(std::int32_t idMagazynu) {
    return " (select a.id_artykulu from ANALIZA_ILOSCIOWA_ARTYKULOW_ZAM_V A where A.ID_MAGAZYNU=" +
           std::to_string(idMagazynu) + " and A.Rodzaj<>'Usługa')";
}

SecondField stanZamowienSecondField(const std::string& order) {
    // A plain, case-sensitive search: a column written in lower case in the order is not found.
    const auto has = [&order](std::string_view word) {
        return order.find(word) != std::string::npos;
    };
    // The two index columns return at once and so win over the words tested further down.
    if (has("INDEKS_HANDLOWY")) {
        return {"A.INDEKS_HANDLOWY", "Indeks handlowy"};
    }
    if (has("INDEKS_KATALOGOWY")) {
        return {"A.INDEKS_KATALOGOWY", "Indeks katalogowy"};
    }
    // From here the last match wins: an order with both PLU and KOD_KRESKOWY gives the bar code.
    // With no match the second name prints under an empty caption.
    SecondField field{"A.NAZWA2", ""};
    if (has("PLU")) {
        field = {"A.PLU", "Numer PLU"};
    }
    if (has("KOD_KRESKOWY")) {
        field = {"A.KOD_KRESKOWY", "Kod kreskowy"};
    }
    if (has("NAZWA_ORYG")) {
        field = {"A.NAZWA_ORYG", "Nazwa oryginalna"};
    }
    return field;
}

std::string stanZamowienStatement(const std::string& filtrSql, const std::string& order) {
    const std::string p12 = stanZamowienSecondField(order).column;
    // Typ 2 rows feed the supplier sums and typ 1 rows the customer sums. What is outstanding is
    // ordered less fulfilled: 10 ordered and 4 fulfilled add 6. The stock is a grouped column, not
    // a sum, so several positions of one article do not multiply it.
    std::string sql =
        "select a.nazwa as p1,j.skrot as p2,a.stan as p3,sum(case when pz.typ=2 then "
        "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p4,sum(case when pz.typ=1 then "
        "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p5,sum(case when pz.typ=1 then "
        "pz.ZAREZERWOWANO else 0 end) as p6,sum(case when pz.typ=1 then pz.DO_REZERWACJI else 0 "
        "end) as p7,(a.stan-a.ilosc_edytowana-a.zarezerwowano) as p8,sum(case when pz.typ=2 then "
        "pz.ZAMOWIONO else 0 end) as p9,sum(case when pz.typ=1 then pz.ZAMOWIONO else 0 end) as "
        "p10,a.RODZAJ as p11," +
        p12 + " as p12 ";
    // The test of trybrejestracji belongs to the join, not to the where clause: an article without
    // such positions keeps its row, and each sum falls to its else branch, 0. Moved to the where
    // clause it would drop those articles.
    sql +=
        "from Jednostka J,Artykul A left join POZYCJA_ZAMOWIENIA pz on "
        "(a.id_artykulu=pz.id_artykulu and pz.trybrejestracji=0) ";
    sql += "where  j.id_jednostki=a.id_jednostki and j.ID_ARTYKULU is null ";
    // The text follows "in" directly, so it must bring its own parentheses. A blank one leaves the
    // articles unrestricted.
    if (!clipped(filtrSql).empty()) {
        sql += "and a.id_artykulu in " + clipped(filtrSql);
    }
    // The chosen column is appended because KOD_KRESKOWY and NAZWA_ORYG are not in the fixed list,
    // and a selected column that is not aggregated has to be grouped.
    sql +=
        " GROUP BY a.ID_ARTYKULU,A.STAN,A.ILOSC_EDYTOWANA,A.ZAREZERWOWANO,A.RODZAJ,A.NAZWA,"
        "j.skrot,A.id_magazynu,A.PLU,A.NAZWA2,A.INDEKS_HANDLOWY,A.INDEKS_KATALOGOWY," +
        p12;
    if (!clipped(order).empty()) {
        sql += " ORDER BY " + clipped(order);
    }
    return sql;
}

void Stan_zamowien_dla_asort(std::uint8_t preview) {
    StanZamowien report(preview);
    report.run();
}

}  // namespace qv::orders
