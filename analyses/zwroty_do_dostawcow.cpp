// ZwrotyDoDostawcow on the analysis shape: the current warehouse's row drives one pass, whose
// body sends the one statement and prints the headings, a line per position given back (and
// its identifier line) and the total purchase value.
//
// It runs inside report 22's run, so it takes the working date range as the application left
// it: the copies that its own start fills are put back before the statement is built. The
// header prints the range's description. The e-mail carries no recipient and no subject, and
// the run leaves the e-mail globals as it found them.

#include <optional>

#include "analyses/analysis_shape.h"
#include "analyses/zwroty.h"
#include "analyses/zwroty_run.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"

namespace qv::analyses {
namespace {

using temba::glo;

// The columns of the statement.
enum Column : std::size_t {
    kNazwa,
    kData,
    kIlosc,
    kCenaNettoR,
    kWartosc,
    kSkrot,
    kNazwaKontrahenta,
    kNumer,
    kIdentyfikator,
};

// The caption of the identifier line's column; none for a value the window does not offer.
std::string identifierCaption(std::uint8_t drukujIndeks) {
    return drukujIndeks <= 3 ? std::string(zwrotyIdentifier(drukujIndeks).caption) : std::string();
}

class ZwrotyDoDostawcowRap final : public AnalysisReport {
  public:
    explicit ZwrotyDoDostawcowRap(std::uint8_t preview)
        : AnalysisReport(preview, ProcessRecord::Warehouse) {}

  protected:
    std::string procedureName() const override { return "ZwrotyDoDostawcow"; }
    const report::Layout& layout() const override { return zwrotyDoDostawcowLayout(); }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return {}; }

    void readVariantParameters() override {
        range_ = WorkingDateRange::asFound();
        readVariant(ZwrotyFields, v_);
    }

    void prepare() override {
        range_.putBack();
        keptMailGlobals_.emplace();
        const auto& params = temba::parametryRaportu();
        ZwrotyQuery query;
        query.pomijajUslugi = v_.PomijajUslugi;
        query.drukujIndeks = v_.DrukujIndeks;
        query.dataOd = range_.dataOd;
        query.dataDo = range_.dataDo;
        query.articles =
            zwrotyArticles(params.KONTEKST.str(), params.FILTR.str(), params.FILTRSQL.str(),
                           params.ORDER.str(), glo().ID_MAGAZYNU);
        query.accessFilter = warehouseAccessFilter();
        if (!query.accessFilter.empty()) {
            uwagi_ = std::string(kAccessNoteLabel) + " " + std::string(kAccessNote);
        }
        sql_ = zwrotyDoDostawcowSql(query);
        nfirmy_ = temba::cutString(companyHeadingName(), 50);
        nmagazynu_ = temba::cutString(headingName("select nazwa from magazyn where id_magazynu=" +
                                                  std::to_string(glo().ID_MAGAZYNU)),
                                      50);
        stopka_ = temba::cutString(footerText(), 100);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1:2", "BOX3:2"});
        if (!purchaseValuesAllowed()) {
            for (const char* use : {"R_Z_CENA", "R_Z_WARTOSC", "S_Z_WARTOSC"}) {
                r.control(use).hide();
            }
        }
        r.set("NFIRMY", nfirmy_);
        r.set("NMAGAZYNU", nmagazynu_);
        r.set("UWAGI", uwagi_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS);
        r.set("STOPKA", stopka_);
    }

    void processRecord() override {
        vorrun::CloseSqlAtEnd closeSql;
        const bool open = vorrun::EXECSQL(sql_);
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        report().set("OPISLINII", identifierCaption(v_.DrukujIndeks));
        printBand("NAGLOWEK");
        while (open && vorrun::nextRow(db::VAX())) {
            printLine(db::VAX());
        }
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        report().set("S_Z_WARTOSC", total_);
        printBand("PODSUMOWANIE");
    }

  private:
    void printLine(const db::ResultChannel& vax) {
        const Decimal wartosc = db::amountValue(vax.value(kWartosc), 2);
        total_ += wartosc;
        report::Report& r = report();
        r.set("LP", ++lp_);
        r.set("R_NAZWA_ARTYKULU", temba::cutString(vax.value(kNazwa), 50));
        r.set("R_DATA", db::wholeValue(vax.value(kData)));
        r.set("R_ILOSC", db::amountValue(vax.value(kIlosc), 4));
        r.set("R_Z_CENA", db::amountValue(vax.value(kCenaNettoR), 2));
        r.set("R_Z_WARTOSC", wartosc);
        r.set("R_JED", temba::cutString(vax.value(kSkrot), 10));
        r.set("R_NAZWA_KONTRAHENTA", temba::cutString(vax.value(kNazwaKontrahenta), 50));
        r.set("R_NUMER", temba::cutCString(vax.value(kNumer), 31));
        printBand("POZYCJA");
        const std::string identifier = temba::cutCString(vax.value(kIdentyfikator), 20);
        if (v_.DrukujIndeks != 0 && !clipped(identifier).empty()) {
            r.set("R_INDEKS_ARTYKULU", identifier);
            printBand("POZYCJA1");
        }
    }

    WorkingDateRange range_;
    std::optional<MailGlobalsKept> keptMailGlobals_;
    ZwrotyVariant v_;
    std::string sql_;
    std::string uwagi_;
    std::string nfirmy_;
    std::string nmagazynu_;
    std::string stopka_;
    std::int64_t lp_ = 0;
    Decimal total_{0};
};

}  // namespace

void ZwrotyDoDostawcow(std::uint8_t preview) {
    ZwrotyDoDostawcowRap(preview).run();
}

}  // namespace qv::analyses
