// The best-customers / best-suppliers ranking on the report-procedure shape: the view yields
// the current company's row, whose body sends two statements (the total, then the contractors
// with their turnover) and prints one line per contractor and a summary.

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_war.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

using temba::glo;

// Day number that stands in for an end date of 0; a "between" with an upper bound of 0 would leave
// out the later dates.
constexpr std::int32_t kOpenEnd = 99999;
constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach handlowych, dostępnych dla obecnie "
    "zalogowanego użytkownika.";

// Fills with blanks on the right up to `width` bytes; a text that is already as long or longer
// comes back whole, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// The overridden steps hand their results on through the fields: readVariantParameters() fills v_,
// prepare() turns it and the access filter into texts, customizeReport() puts the texts into the
// report, and processRecord() builds the statements from them and prints. A step that reads a
// field has to run after the one that sets it.
class NajlepsiOdbiorcyRap final : public ReportProcedure {
  public:
    NajlepsiOdbiorcyRap(std::uint8_t preview, std::uint8_t suppliers)
        : ReportProcedure(preview), suppliers_(suppliers == 1) {}

  protected:
    std::string procedureName() const override { return "NajlepsiOdbiorcy_Rap"; }
    const report::Layout& layout() const override { return najlepsiOdbiorcyLayout(); }
    ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }

    void readVariantParameters() override { readVariant(NajlepsiOdbiorcyKeys, v_); }

    void prepare() override {
        // TopOK = 1 with Top = 10 gives "top 10"; any other TopOK gives an empty text, and the
        // rows statement then returns the whole ranking.
        topText_ = v_.TopOK == 1 ? "top " + std::to_string(v_.Top) : std::string();
        const std::string filter = clipped(temba::filtryDostepu().HANDLOWE);
        if (!filter.empty()) {
            note_ = kAccessNote;
            // The statements name dokument_handlowy without an alias, so the filter's "a."
            // prefixes have to go: "a.X = 1" becomes " and X = 1". The leading " and " lets the
            // text be appended straight to the where clause.
            accessCondition_ = " and " + vorrun::REPLACEPROC2(filter, "a.", "");
        }
        temba::FixedString<50> company;
        company = temba::fetchFirma(glo().ID_FIRMY) ? temba::firma().NAZWA : std::string();
        companyName_ = company.str();
        footer_ = printout::programFooterTextDated();
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1", "BOX2"});
        if (suppliers_) {
            r.control("TYTUL").setText("Najlepsi dostawcy");
        }
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("FIRMA", companyName_);
        r.set("ZAKRESOPIS", glo().ZAKRESOPIS_LOC);
        r.set("UWAGI", note_);
        r.set("STOPKA", footer_);
        r.set("CPCSPGOFPGSTR", std::string());
    }

    void processRecord() override {
        printBand("NAGLOWEK");
        printBand("NAGLOWEK2");
        const std::int32_t end = glo().DATA_DO_LOC == 0 ? kOpenEnd : glo().DATA_DO_LOC;
        const NajlepsiOdbiorcySql sql = najlepsiOdbiorcySql(
            suppliers_, glo().ID_FIRMY, glo().DATA_OD_LOC, end, topText_, accessCondition_);
        // The rows statement has no CLOSESQL() of its own, unlike the one in readTotal(); this
        // guard closes it once printRows() has finished reading.
        vorrun::CloseSqlAtEnd closeSql;
        // The total runs beside the rows statement, so that the two scans of the documents
        // take the time of one; where nothing can run beside the report's connection, the
        // total runs first on it.
        std::future<db::RowsBeside> total = db::startBeside(*db::currentConnection(), sql.total);
        // An invalid future means that nothing was started beside this connection. The total then
        // has to be read and closed before the rows statement opens on the same channel.
        if (!total.valid()) {
            readTotal(sql.total);
        }
        const bool rowsOpen = vorrun::EXECSQL(sql.rows);
        // The message is copied straight after the failing statement, because takeTotal() may
        // bring up a stop of its own before this one is shown.
        const std::string rowsError = rowsOpen ? std::string() : vorrun::FILEERRORMSG();
        // Fetching the first row here lets the wait for it overlap the total's. printRows() has to
        // start from this row; fetching again first would drop the top contractor.
        const bool firstRow = rowsOpen && vorrun::nextRow(db::VAX());
        if (total.valid()) {
            // Waits for the total to finish. This has to come before printRows(), which divides by
            // total_.
            takeTotal(total.get());
        }
        if (!rowsOpen) {
            stopOnFailure(rowsError);
        }
        printRows(rowsOpen, firstRow);
    }

  private:
    void takeTotal(const db::RowsBeside& total) {
        // Zero is set first, so a failed or empty total leaves 0 and the shares print as 0 if the
        // report goes on.
        total_ = Decimal(0);
        if (!total.ok) {
            stopOnFailure(total.error);
            return;
        }
        if (!total.rows.empty() && !total.rows.front().empty()) {
            total_ = db::amountValue(total.rows.front().front());
        }
    }

    // The statement's failure in the stop dialog; the report goes on when the user says so.
    bool execute(const std::string& sql) {
        if (vorrun::EXECSQL(sql)) {
            return true;
        }
        stopOnFailure(vorrun::FILEERRORMSG());
        return false;
    }

    void readTotal(const std::string& sql) {
        total_ = Decimal(0);
        if (execute(sql) && vorrun::nextRow(db::VAX())) {
            total_ = db::amountValue(db::VAX().value(0));
        }
        // Closes after a failure too, which leaves the channel free for the rows statement that
        // follows.
        vorrun::CLOSESQL();
    }

    // The rows of the statement when it opened, the first one already read when `row` is true.
    void printRows(bool open, bool row) {
        std::int32_t lp = 0;
        Decimal percent(0);
        Decimal turnoverTotal(0);
        Decimal percentTotal(0);
        report::Report& r = report();
        for (; row; row = vorrun::nextRow(db::VAX())) {
            ++lp;
            const Decimal turnover = db::amountValue(db::VAX().value(1));
            if (!total_.isZero()) {
                // The quotient keeps 12 places and is rounded after the multiplication: 250 of
                // 1200 gives 0.208333333333, then 20.83. With a total of zero the division is
                // skipped and percent keeps its initial 0.
                percent = (Decimal::divide(turnover, total_, 12) * Decimal(100)).rounded(2);
            }
            turnoverTotal += turnover;
            percentTotal += percent;
            r.set("LP", static_cast<std::int64_t>(lp));
            r.set("NAZWAKONTRAHENTA", temba::cutString(db::VAX().value(0), 50));  // STRING(50)
            r.set("OBROTKONTRAHENTA", turnover);
            r.set("PROCENTOBROTU", percent);
            printBand("POZYCJA");
        }
        // nextRow() answers false at the end of the rows as well as on a failure, so the error
        // code tells a broken read from a finished one.
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        if (lp > 0) {
            // The sum adds rounded shares and can pass 100: six equal contractors at 16.67 make
            // 100.02, printed as 100. A sum below 100 stays as it is, for example 99.99 from three
            // shares of 33.33.
            percentTotal = std::min(percentTotal, Decimal(100));
            r.set("OBROT2", turnoverTotal);
            r.set("PROCENT2", percentTotal);
            printBand("PODSUMOWANIE");
        }
    }

    bool suppliers_;
    NajlepsiOdbiorcyVariant v_;
    std::string topText_;
    std::string note_;
    std::string accessCondition_;
    std::string companyName_;
    std::string footer_;
    Decimal total_;
};

}  // namespace

// Both statements use the same company, date range, document kinds, registration modes and access
// condition, so a contractor's share is measured against the documents it was summed from. A
// condition changed in one has to be changed in the other.
NajlepsiOdbiorcySql najlepsiOdbiorcySql(bool suppliers, std::int32_t company, std::int32_t from,
                                        std::int32_t to, std::string_view top,
                                        std::string_view accessCondition) {
    const std::string end = std::to_string(to == 0 ? kOpenEnd : to);
    const std::string range = "  where id_firmy = " + std::to_string(company) +
                              "  and   DATA_SPRZEDAZY between " + std::to_string(from) + " and " +
                              end;
    const std::string condition(accessCondition);
    NajlepsiOdbiorcySql sql;
    if (!suppliers) {
        sql.total = "select sum(wartosc_netto)  from dokument_handlowy" + range +
                    "  and   (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks') and (TRYBREJESTRACJI = "
                    "0 or TRYBREJESTRACJI = 3)" +
                    condition;
    } else {
        sql.total =
            "select sum(wartosc_netto)  from dokument_handlowy" + range +
            "  and   (TYP_DOKUMENTU = 'z' or TYP_DOKUMENTU = 'kz') and TRYBREJESTRACJI = 0" +
            condition;
    }
    const std::string kinds = suppliers ? "  and   (TYP_DOKUMENTU = 'z' or TYP_DOKUMENTU = 'kz')"
                                        : "  and   (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks')";
    // The padding adds blanks after the condition, 30 of them to the 27 characters for suppliers;
    // they change the length of the statement's text, not its result.
    const std::string mode =
        suppliers ? padded("  and   TRYBREJESTRACJI = 0", 57)
                  : padded("  and   (TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3)", 82);
    // The inner select sums per contractor and the outer one adds the name. "top" keeps the first
    // rows of the ordered result, so the descending order is what makes them the largest.
    // printRows() reads the columns by position: name 0, turnover 1.
    sql.rows = "select " + std::string(top) + " k.nazwa," + " o.obrot" + " from kontrahent k," +
               " (select sum(wartosc_netto) obrot, id_kontrahenta" + "  from dokument_handlowy" +
               range + kinds + mode + condition + "  group by id_kontrahenta) o" +
               " where k.id_kontrahenta = o.id_kontrahenta" + " order by o.obrot DESC";
    return sql;
}

void NAJLEPSIODBIORCY_RAP(std::uint8_t preview, std::uint8_t suppliers) {
    NajlepsiOdbiorcyRap(preview, suppliers).run();
}

}  // namespace qv::framework
