// Aktywnosc_Rap on the analysis shape: the logged-in user's row drives one pass, whose body
// sends the statement and prints a numbered line per journal entry.

#include <array>

#include "analyses/aktywnosc.h"
#include "analyses/analysis_shape.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"

namespace qv::analyses {
namespace {

using temba::glo;

// A day as 'yyyymmdd', which every server date setting reads alike; an open end (0) as the last
// day the application knows.
std::string dayLiteral(std::int32_t day) {
    const std::optional<CivilDate> date = toCivilDate(day == 0 ? kOpenEndDay : day);
    // A day without a calendar date still gives a well-formed literal, so the statement keeps its
    // syntax.
    if (!date) {
        return "18010101";
    }
    char text[16];
    // Zero padding keeps the eight digits: 5 March 2024 becomes 20240305.
    std::snprintf(text, sizeof text, "%04d%02d%02d", date->year, date->month, date->day);
    return text;
}

// Matched by position with the select list of aktywnoscSql(): value i of a row goes into field i,
// so UZYTKOWNIK receives A.identyfikator. Both lists must change together.
constexpr std::array<const char*, 6> kColumns{
    "DOKUMENT", "IDENTYFIKATOR_OPISOWY", "OPERACJA", "DATAICZAS", "UZYTKOWNIK", "NAZWA"};

// selection_ is built in prepare() and read by progressTotal() and processRecord(), so the count
// and the printed lines rest on the same condition.
class AktywnoscRap final : public AnalysisReport {
  public:
    explicit AktywnoscRap(std::uint8_t preview) : AnalysisReport(preview, ProcessRecord::User) {}

  protected:
    std::string procedureName() const override { return "Aktywnosc_Rap"; }
    const report::Layout& layout() const override { return aktywnoscLayout(); }

    void readVariantParameters() override { range_ = WorkingDateRange::asFound(); }

    void prepare() override {
        range_.putBack();
        const auto& g = glo();
        const auto& params = temba::parametryRaportu();
        // Any context but the catalogue's symbol, a blank one included, is taken as a launch from
        // the list.
        selection_ = clipped(params.KONTEKST.str()) == kAktywnoscCatalogue
                         ? aktywnoscCatalogueSelection(g.ID_FIRMY, range_.zakresPos, range_.dataOd,
                                                       range_.dataDo)
                         : aktywnoscListSelection(clipped(params.FILTR.str()),
                                                  params.FILTRSQL.str(), params.ORDER.str());
        nfirmy_ = temba::cutString(companyHeadingName(), 50);
        stopka_ = footerText();
    }

    // The unsent message goes to whoever the application last named; the report names no one.
    std::string unsentMessageRecipient() override { return glo().EMAILADRESS; }

    std::optional<long long> progressTotal() override {
        return db::wholeValue(vorrun::FUNCSQL(
            "select count(*) from aktywnosc_uzytkownika_v A where " + selection_.condition));
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_KOLUMNY"});
        r.set("TekstStopkiWydruku", stopka_);
        r.set("NFIRMY", nfirmy_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS);
    }

    void processRecord() override {
        // Both headings are printed before the statement is sent, so they appear even when it
        // returns no rows.
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        std::int64_t lp = 0;
        // Capturing lp by reference works because forEachRow() calls the lambda only while it runs
        // itself.
        forEachRow(aktywnoscSql(selection_), [this, &lp](const db::ResultChannel& row) {
            report::Report& r = report();
            r.set("LP", ++lp);
            for (std::size_t i = 0; i < kColumns.size(); ++i) {
                // The cut at 100 characters matches the @s100 picture of these fields in the
                // layout.
                r.set(kColumns[i], temba::cutString(row.value(i), 100));
            }
            printBand("BODY");
        });
    }

  private:
    WorkingDateRange range_;
    AktywnoscSelection selection_;
    std::string nfirmy_;
    std::string stopka_;
};

}  // namespace

AktywnoscSelection aktywnoscCatalogueSelection(std::int64_t idFirmy, std::int32_t zakresPos,
                                               std::int32_t dataOd, std::int32_t dataDo) {
    AktywnoscSelection s;
    s.condition = "A.ID_FIRMY=" + std::to_string(idFirmy);
    // A zakresPos of 1 or less leaves the dates out, whatever they hold. For 5 to 7 March 2024 the
    // bounds become '20240305 00:00:00' and '20240307 23:59:59'.
    if (zakresPos > 1) {
        // 'yyyymmdd hh:mm:ss' reads alike under every date setting of the server.
        s.condition += " and A.DATAICZAS between '" + dayLiteral(dataOd) + " 00:00:00' and '" +
                       dayLiteral(dataDo) + " 23:59:59'";
    }
    s.order = "A.dataiczas desc";
    return s;
}

std::string descendingOrder(std::string_view order) {
    std::string out;
    std::size_t start = 0;
    // The end position is included so that an empty field after a trailing comma is still copied.
    // For "-A.dataiczas,A.nazwa" start goes 0, 13, 21 and the result is "A.dataiczas
    // DESC,A.nazwa".
    while (start <= order.size()) {
        // For the last field find() gives npos, the largest value, which min() turns into the end
        // of the text.
        const std::size_t comma = std::min(order.find(',', start), order.size());
        std::string field(order.substr(start, comma - start));
        const std::size_t first = field.find_first_not_of(' ');
        // Blanks before the minus are skipped for the test but stay in the output. A field of
        // blanks only gives npos, which must be ruled out before indexing, and is copied
        // unchanged.
        if (first != std::string::npos && field[first] == '-') {
            field = clipped(field.erase(first, 1)) + " DESC";
        }
        // start is 0 only for the first field, so each later one gets its comma back.
        out += start == 0 ? field : "," + field;
        start = comma + 1;
    }
    return out;
}

AktywnoscSelection aktywnoscListSelection(std::string_view filtr, std::string_view filtrSql,
                                          std::string_view order) {
    const framework::ListCondition list =
        framework::callingListCondition(filtr, filtrSql, order, "AKT:", "A.");
    return {clipped(list.condition), descendingOrder(clipped(list.order))};
}

std::string aktywnoscSql(const AktywnoscSelection& selection) {
    // Style 120 gives the time as yyyy-mm-dd hh:mi:ss text; an order on A.dataiczas still sorts by
    // the column itself.
    return "select A.dokument,A.identyfikator_opisowy,A.operacja,convert(varchar(20),A.DATAICZAS,"
           "120),A.identyfikator,A.nazwa  from aktywnosc_uzytkownika_v A where " +
           selection.condition + " order by " + selection.order;
}

void Aktywnosc_Rap(std::uint8_t preview) {
    AktywnoscRap(preview).run();
}

}  // namespace qv::analyses
