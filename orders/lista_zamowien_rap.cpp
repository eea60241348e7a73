// The order list: the calling list's condition (an article condition turned into a subquery on
// the positions, or the warehouse and date range of the document registers), the user's orders
// access condition on both the count and the list, one line per order with its position count,
// and the totals.

#include <algorithm>
#include <optional>

#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "framework/routers/order_options.h"
#include "orders/control_style.h"
#include "orders/lista_zamowien.h"
#include "orders/order_report_parts.h"
#include "orders/page_fit.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"

namespace qv::orders {

using temba::glo;

namespace {

constexpr const char* kTitle = "Rejestr zamówień";
constexpr std::string_view kCaptions = "MASTER_HEADER";
constexpr std::string_view kLine = "MASTER_DETAIL";
constexpr std::string_view kPageBreak = "PODSUMOWANIE_STRONY";
// Upper end of the issue date range when DATA_DO is 0, that is, when no end date is given.
constexpr std::int32_t kOpenEnd = 99999;
// A list condition longer than this is the calling list's own.
constexpr std::size_t kListConditionLength = 17;

// Changes the letters a to z and leaves other bytes, those of Polish letters included, as they
// are. The length stays the same, so a position found in the result also holds in the original
// text; listConditionForArticle relies on that.
std::string upperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

// An empty text is not a number, nor is one with a sign, a comma or a blank. That leaves
// std::stoll nothing but digits to read.
bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// True for an empty text as well, so listSortOrder tests for that itself. An accepted text enters
// the SQL order unchanged, so a character added here can reach the statement.
bool isSortList(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.' || c == ',' || c == ' ';
    });
}

// prepare builds condition_, which both the count in progressTotal and the view of the list use,
// so the two cover the same orders. customizeReport creates fit_ and loads the options before
// processRecord needs them; processRecord gathers the sums that afterLastRecord prints.
class ListaZamowien final : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    std::string procedureName() const override { return "Lista_zamowien_rap"; }
    const report::Layout& layout() const override { return listaZamowienLayout(); }
    framework::ViewSpec viewSpec() const override {
        framework::ViewSpec view;
        view.table = "ZAMOWIENIE_V A";
        view.columns = "A.*";
        view.name = "ZAMOWIENIE_V";
        // Needs condition_ from prepare. The conditions name their columns with the alias A, so
        // the view's table has to keep that alias, as does the count.
        view.filter = condition_;
        view.key = listSortOrder(temba::parametryRaportu().ORDER.str());
        return view;
    }
    bool hasOutlookRoute() const override { return true; }
    // The list goes to the address the globals already hold.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return kTitle; }

    void readVariantParameters() override { o_ = framework::readOpcjeWydrukuQZ(); }

    void prepare() override {
        auto& params = temba::parametryRaportu();
        // The test below compares the condition with its own first 17 characters:
        // "A.ID_MAGAZYNU=1" has 15 and comes back whole, so filterNote_ stays false; a longer one
        // is cut, differs and sets it. The condition is judged as given, before an article
        // condition grows into a subquery.
        const std::string given = clipped(params.FILTRSQL.str());
        // Characters are counted, not bytes: a short condition with Polish letters is still
        // short.
        filterNote_ = temba::cutToCharacters(given, kListConditionLength) != given;
        std::string filtr = listConditionForArticle(params.FILTRSQL.str());
        // From the document registers a short condition is replaced, not extended, by the
        // warehouse and date range. A condition with filterNote_ set is kept.
        if (clipped(params.KONTEKST.str()) == "REJ_DOK" && !filterNote_) {
            // With warehouse 3, DATA_OD 80000 and DATA_DO 0 the condition becomes "
            // a.id_magazynu=3 and a.data between 80000 and 99999". Both ends belong to the range.
            const std::int32_t koniec = glo().DATA_DO == 0 ? kOpenEnd : glo().DATA_DO;
            filtr = " a.id_magazynu=" + std::to_string(glo().ID_MAGAZYNU) + " and a.data between " +
                    std::to_string(glo().DATA_OD) + " and " + std::to_string(koniec);
        }
        // params is a reference, so this changes the shared report parameters; condition_ is then
        // built from the new text.
        params.FILTRSQL = filtr;
        heading_.nfirmy = reports::nazwaFirmy(glo().ID_FIRMY);
        const std::string access = reports::ordersAccessCondition();
        if (!access.empty()) {
            heading_.uwagi = reports::kAccessNote;
        }
        heading_.magazynOpis = reports::magazynOpis(glo().ID_MAGAZYNU);
        heading_.filterNote = filterNote_;
        condition_ = reports::bothConditions(params.FILTRSQL.str(), access);
    }

    // The orders the list will print; 0 when the count fails.
    std::optional<long long> progressTotal() override {
        // An empty condition must leave out "where" altogether, or the statement would not be
        // valid SQL.
        std::string sql = "select count(*) from ZAMOWIENIE_V A";
        if (!clipped(condition_).empty()) {
            sql += " where " + condition_;
        }
        return db::wholeValue(vorrun::FUNCSQL(sql));
    }

    void customizeReport(report::Report& r) override {
        r.set("NAGZAMOWIENIA", std::string(kTitle));
        // PageFit needs the report, which is first at hand here; that is why fit_ is an optional.
        // processRecord uses it without a test.
        fit_.emplace(r);
        fit_->Init(206);
        o_ = framework::readOpcjeWydrukuQZ();  // with the defaults of a block never loaded
        constexpr const char* columns[] = {"ZAMV:NUMER", "ZAMV:DATA", "ZAMV:DATA_REALIZACJI",
                                           "ZAMV:NAZWA"};
        // BOLD_NAZWA counts the columns from 1: 2 makes ZAMV:DATA bold. A value outside 1 to 4
        // matches none of the four.
        for (std::uint8_t n = 1; n <= 4; ++n) {
            setWeight(r, columns[n - 1], o_.BOLD_NAZWA == n);
        }
        reports::openHeading(r, heading_, {"BOX3", "BOX2"});
    }

    void processRecord() override {
        report::Report& r = report();
        // The heading waits for the first order, so a list without orders does not print these
        // bands from here.
        if (!headed_) {
            headed_ = true;
            fit_->PrintBand("NAGLOWEKRAPORTUP");
            fit_->PrintBand("INFORMACJANAGLOWKOWA");
            fit_->PrintBand(kCaptions);
        }
        const std::string id = field("ID_ZAMOWIENIA");
        // One count query per order. The id is turned into a number and written back as an SQL
        // number, so the field's raw text does not enter the statement.
        r.set("ILE_POZ", db::wholeValue(vorrun::FUNCSQL(
                             "select count(*) from pozycja_zamowienia where id_zamowienia=" +
                             db::sqlNumber(db::amountValue(id, 0).toDouble()))));
        const Decimal netto = db::amountValue(field("WARTOSC_NETTO"));
        const Decimal brutto = db::amountValue(field("WARTOSC_BRUTTO"));
        const Decimal zaliczka = db::amountValue(field("ZALICZKA"));
        r.set("ZAMV:NUMER", field("NUMER"));
        r.set("ZAMV:DATA", db::wholeValue(field("DATA")));
        r.set("ZAMV:DATA_REALIZACJI", db::wholeValue(field("DATA_REALIZACJI")));
        r.set("ZAMV:NAZWA", field("NAZWA"));
        r.set("ZAMV:WARTOSC_NETTO", netto);
        r.set("ZAMV:WARTOSC_BRUTTO", brutto);
        r.set("ZAMV:ZALICZKA", zaliczka);
        r.print(kLine);
        // The sum is rounded to two places after each order, not once at the end: two amounts of
        // 0.004 add up to 0.00 here, where rounding their sum would give 0.01. afterLastRecord
        // tests the same option before it prints the sums.
        if (o_.SUMA == 1) {
            sumaNetto_ = (sumaNetto_ + netto).rounded(2);
            sumaBrutto_ = (sumaBrutto_ + brutto).rounded(2);
            sumaZaliczek_ = (sumaZaliczek_ + zaliczka).rounded(2);
        }
        // The line was printed through the report, not through fit_, so its height is added
        // separately, and before the test for a full page.
        fit_->AddBandHeight(kLine);
        fit_->BreakIfFull(kLine, kPageBreak, kCaptions, FitResolution::Vertical);
    }

    // The totals or the closing rule print however the loop ends, after a cancel with the
    // orders printed so far.
    bool closesAfterCancel() const override { return true; }

    void afterLastRecord() override {
        report::Report& r = report();
        // Either the totals or the closing rule ends the table, not both.
        if (o_.SUMA == 1) {
            r.set("SUMA_NETTO", sumaNetto_);
            r.set("SUMA_BRUTTO", sumaBrutto_);
            r.set("SUMA_ZALICZEK", sumaZaliczek_);
            r.print("PODSUMOWANIE_RAPORTU");
        } else {
            r.print("LINIA_KONCOWA");
        }
        glo().SUBJECT = kTitle;
    }

  private:
    framework::OpcjeWydrukuQZ o_;
    reports::Heading heading_;
    // True when the given condition is longer than 17 characters; it also goes into the heading.
    bool filterNote_ = false;
    bool headed_ = false;
    std::string condition_;
    std::optional<PageFit> fit_;
    // The sums stay at zero unless the SUMA option is 1.
    Decimal sumaNetto_;
    Decimal sumaBrutto_;
    Decimal sumaZaliczek_;
};

}  // namespace

std::string listConditionForArticle(const std::string& filtrSql) {
    // The search runs on the upper-case copy, while the pieces are cut from the original text, so
    // values keep their case.
    const std::string upper = upperAscii(filtrSql);
    if (upper.find("A.ID_ARTYKULU") == std::string::npos) {
        return filtrSql;
    }
    const std::size_t g = upper.find("AND");
    std::string article =
        temba::cutString(filtrSql.substr(0, g == std::string::npos ? filtrSql.size() : g), 50);
    if (!article.empty()) {
        // Swaps the alias of the orders view for that of the positions: "A.ID_ARTYKULU=12 "
        // becomes "P.ID_ARTYKULU=12 ". This counts on the article condition starting with its
        // alias.
        article[0] = 'P';
    }
    const std::string subquery =
        "A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia p where " + article +
        ")";
    if (g == std::string::npos) {
        return subquery;
    }
    // g + 4 steps over "AND" and the blank after it: in "A.ID_ARTYKULU=12 AND A.ID_MAGAZYNU=1" g
    // is 17 and the rest starts at 21. std::min keeps the start inside the text, as substr throws
    // beyond its end.
    return filtrSql.substr(std::min(g + 4, filtrSql.size())) + " AND " + subquery;
}

std::string listSortOrder(const std::string& order) {
    const std::string text = clipped(order);
    if (isNumber(text)) {
        // Eighteen digits always fit a long long; a longer number could make std::stoll throw.
        // Leading zeros do not matter, so "01" sorts like "1".
        const long long key = std::stoll(text.substr(0, 18));
        if (key == 1) {
            return "A.ID_MAGAZYNU,A.DATA";
        }
        if (key == 3) {
            return "A.ID_MAGAZYNU,A.DATA_REALIZACJI";
        }
    } else if (!text.empty() && isSortList(text)) {
        // A list of numbers such as "1,3" is not a number because of its comma, so it goes into
        // the SQL order as it stands.
        return text;
    }
    return "A.ID_MAGAZYNU,A.NUMER";
}

void Lista_zamowien_rap(std::uint8_t preview) {
    // A new object for each call, so the sums start at zero and the heading is printed anew.
    ListaZamowien report(preview);
    report.run();
}

}  // namespace qv::orders
