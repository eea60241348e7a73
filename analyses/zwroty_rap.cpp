// ZwrotyDoOdbiorcow on the report-procedure shape: the current warehouse's row drives one
// pass, whose body sends the one statement and prints the headings, a line per returned item
// (and its identifier line), and the totals. A variant asking for the returns to suppliers
// hands the run over before any window opens.
//
// The rows are those of the working date range the run copied at its start, which the header
// prints too. The e-mail carries no recipient and no subject, and the run leaves the e-mail
// globals as it found them.

#include <functional>
#include <optional>

#include "analyses/zwroty.h"
#include "analyses/zwroty_run.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"

namespace qv::analyses {
namespace {

using temba::glo;

constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
    "użytkownika.";

// The columns of the statement.
enum Column : std::size_t {
    kNazwa,
    kData,
    kIlosc,
    kCenaNettoR,
    kWartosc,
    kWartoscZakupu,
    kSkrot,
    kNazwaKontrahenta,
    kNumer,
    kIdentyfikator,
};

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

class ZwrotyDoOdbiorcowRap final : public framework::ReportProcedure {
  public:
    ZwrotyDoOdbiorcowRap(std::uint8_t preview, const std::function<void(std::uint8_t)>& toSuppliers)
        : ReportProcedure(preview), toSuppliers_(toSuppliers) {}

  protected:
    std::string procedureName() const override { return "ZwrotyDoOdbiorcow"; }
    const report::Layout& layout() const override { return zwrotyDoOdbiorcowLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
    }
    bool hasOutlookRoute() const override { return true; }
    // The message goes to no one and has no subject.
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return {}; }

    void readVariantParameters() override {
        readVariant(ZwrotyFields, v_);
        if (clipped(v_.RodzajZwrotu) == zwroty::kDoDostawcow) {
            toSuppliers_(previewFlag());
            endRun(temba::GLOBALRESPONSE);
        }
    }

    void prepare() override {
        keptMailGlobals_.emplace();
        const auto& params = temba::parametryRaportu();
        ZwrotyQuery query;
        query.pomijajUslugi = v_.PomijajUslugi;
        query.drukujIndeks = v_.DrukujIndeks;
        query.dataOd = glo().DATA_OD_LOC;
        query.dataDo = glo().DATA_DO_LOC;
        query.articles =
            zwrotyArticles(params.KONTEKST.str(), params.FILTR.str(), params.FILTRSQL.str(),
                           params.ORDER.str(), glo().ID_MAGAZYNU);
        query.accessFilter = clipped(temba::filtryDostepu().MAGAZYNOWE);
        if (!query.accessFilter.empty()) {
            uwagi_ = kAccessNote;
        }
        sql_ = zwrotyDoOdbiorcowSql(query);
        cenyZakupu_ = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) == 1;
        nfirmy_ = temba::cutString(vorrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                                                   std::to_string(glo().ID_FIRMY)),
                                   50);
        nmagazynu_ =
            temba::cutString(vorrun::FUNCSQL("select nazwa from magazyn where id_magazynu=" +
                                             std::to_string(glo().ID_MAGAZYNU)),
                             50);
        stopka_ = temba::cutString(framework::printout::programFooterTextDated(), 100);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1:2", "BOX3:2"});
        if (!cenyZakupu_) {
            for (const char* use : {"R_Z_CENA", "R_Z_WARTOSC", "S_Z_WARTOSC"}) {
                r.control(use).hide();
            }
        }
        r.set("NFIRMY", nfirmy_);
        r.set("NMAGAZYNU", nmagazynu_);
        r.set("UWAGI", uwagi_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS_LOC);
        r.set("OPISLINII", std::string(zwrotyIdentifier(v_.DrukujIndeks).caption));
        r.set("STOPKA", stopka_);
    }

    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        printBand("NAGLOWEK");
        {
            vorrun::CloseSqlAtEnd closeSql;
            const bool open = vorrun::EXECSQL(sql_);
            if (!open) {
                stopOnFailure(vorrun::FILEERRORMSG());
            }
            while (open && vorrun::nextRow(db::VAX())) {
                printLine(db::VAX());
            }
            if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
                stopOnFailure(vorrun::FILEERRORMSG());
            }
        }
        report::Report& r = report();
        r.set("S_S_WARTOSC", sSWartosc_);
        r.set("S_Z_WARTOSC", sZWartosc_);
        printBand("PODSUMOWANIE");
    }

  private:
    void printLine(const db::ResultChannel& vax) {
        const Decimal ilosc = db::amountValue(vax.value(kIlosc), 4);
        const Decimal wartosc = db::amountValue(vax.value(kWartosc), 2);
        const Decimal wartoscZakupu = db::amountValue(vax.value(kWartoscZakupu), 2);
        sSWartosc_ += wartosc;
        sZWartosc_ += wartoscZakupu;
        report::Report& r = report();
        r.set("LP", ++lp_);
        r.set("R_DATA", db::wholeValue(vax.value(kData)));
        r.set("R_NUMER", temba::cutCString(vax.value(kNumer), 31));
        r.set("R_NAZWA_KONTRAHENTA", temba::cutString(vax.value(kNazwaKontrahenta), 50));
        r.set("R_NAZWA_ARTYKULU", temba::cutString(vax.value(kNazwa), 50));
        r.set("R_JED", temba::cutString(vax.value(kSkrot), 10));
        r.set("R_ILOSC", ilosc);
        r.set("R_S_CENA", db::amountValue(vax.value(kCenaNettoR), 2));
        r.set("R_S_WARTOSC", wartosc);
        r.set("R_Z_CENA", ilosc.isZero() ? Decimal() : Decimal::divide(wartoscZakupu, ilosc, 2));
        r.set("R_Z_WARTOSC", wartoscZakupu);
        printBand("POZYCJA");
        const std::string identifier = temba::cutString(vax.value(kIdentyfikator), 20);
        if (v_.DrukujIndeks != 0 && !blank(identifier)) {
            r.set("R_INDEKS_ARTYKULU", identifier);
            printBand("POZYCJA1");
        }
    }

    const std::function<void(std::uint8_t)>& toSuppliers_;
    // Kept from the start of this statement's own run (not around a hand-over).
    std::optional<MailGlobalsKept> keptMailGlobals_;
    ZwrotyVariant v_;
    std::string sql_;
    std::string uwagi_;
    std::string nfirmy_;
    std::string nmagazynu_;
    std::string stopka_;
    bool cenyZakupu_ = false;
    std::int64_t lp_ = 0;
    Decimal sSWartosc_{0};
    Decimal sZWartosc_{0};
};

}  // namespace

void ZwrotyDoOdbiorcow(std::uint8_t preview, const std::function<void(std::uint8_t)>& toSuppliers) {
    ZwrotyDoOdbiorcowRap(preview, toSuppliers).run();
}

void ZwrotyDoOdbiorcow(std::uint8_t preview) {
    ZwrotyDoOdbiorcow(preview, ZwrotyDoDostawcow);
}

}  // namespace qv::analyses
