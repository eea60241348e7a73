// The register of financial documents on the report-procedure shape: the logged-in user's row
// drives it; its body runs the register's statement and prints one row per document, the title
// wrapped at 23 characters, and the totals.

#include <map>
#include <utility>

#include "finance/finance_report.h"
#include "finance/rej_oper_fin.h"
#include "framework/printout/layout_kit.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::finance {
namespace {

using framework::printout::programFooterTextDated;
using temba::glo;

// Upper bound of the date range when no end date is set.
constexpr std::int32_t kOpenEnd = 99999;
// The marks condition in rejOperFinSql spells this number out as uzycie=3, so the two must change
// together.
constexpr std::int32_t kMarkUsage = 3;
// The distance between the receipt and payment columns of the layout, 5350 - 4400; it must follow
// any change of those columns.
constexpr std::int32_t kPaymentsShift = 950;

class RejOperFinRap final : public FinanceReport {
  public:
    using FinanceReport::FinanceReport;

  protected:
    std::string procedureName() const override { return "RejOperFin_Rap"; }
    const report::Layout& layout() const override { return rejOperFinLayout(); }
    framework::ViewSpec viewSpec() const override {
        // The condition picks the row of one user, which only serves to start the body; the
        // documents come from the separate statement in select_.
        return {"UZYTKOWNIK", "ID_UZYTKOWNIKA",
                "ID_UZYTKOWNIKA = " + std::to_string(glo().ID_UZYTKOWNIKA)};
    }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void prepare() override {
        const RejOperFinSql sql = rejOperFinSql();
        // The statement is settled before anything else, so a list launch without a usable filter
        // or order is turned down with its message before any printing.
        if (!sql.refusal.empty()) {
            vorrun::MSG_OSTRZEZENIE(sql.refusal);
            endRun(temba::RequestCancelled);
        }
        select_ = sql.select;
        firma_ = temba::cutString(companyName(glo().ID_FIRMY, OnFailure::EndRun), 50);
        if (!accessFilter().empty()) {
            uwagi_ = kAccessNote;
        }
        glo().EMAILADRESS.clear();
        glo().SUBJECT = "Rejestr operacji finansowych";
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_TAB", "BOX_SUM"});
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("NFIRMY", firma_);
        r.set("ZAKRESOPIS", glo().ZAKRESOPIS);
        r.set("UWAGI", uwagi_);
        r.set("TekstStopkiWydruku", programFooterTextDated());
        r.set("CPCSPGOFPGSTR", std::string());
    }

    // The totals are gathered while the documents print, so they have to come last.
    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        printBand("INFORMACJATAB");
        printDocuments();
        printTotals();
    }

  private:
    // Columns are read by their position in the select of rejOperFinSql: 0 title, 1 date, 2
    // amount, 4 direction, 5 and 6 payer, 7 number, 8 id. Column 3 repeats the amount and is not
    // read here, but it holds the later positions in place.
    void printDocuments() {
        report::Report& r = report();
        std::int64_t lp = 0;
        try {
            std::unique_ptr<db::Cursor> cursor = db::currentConnection()->run(select_);
            while (cursor->next()) {
                const Decimal kwota = db::amountValue(cursor->text(2));
                const std::string kierunek = clipped(cursor->text(4));
                const Columns columns = columnsOf(kierunek, kwota);
                // Only "w" and "y" count towards the totals; a document with another direction
                // still gets its row and number.
                if (kierunek == "w") {
                    sumaWplat_ += kwota;
                } else if (kierunek == "y") {
                    sumaWyplat_ += kwota;
                }
                r.set("LP", ++lp);
                r.set("ID_DOK", temba::cutString(cursor->text(8), 9));
                r.set("NUMER", cursor->text(7));
                r.set("DATA", db::wholeValue(cursor->text(1)));
                r.set("NAZWA_PLATNIKA",
                      temba::cutString(
                          listedPayer(clipped(cursor->text(5)), db::wholeValue(cursor->text(6))),
                          29));
                r.set("WPLATA", columns.wplata.abs());
                r.set("WYPLATA", columns.wyplata.abs());
                Wrap opis(cursor->text(0), 23);
                r.set("LINIAOPISU", opis.next());
                printBand("DET1");
                // DET1 and DET11 show the same value, so it is set again before each band.
                while (opis.more()) {
                    r.set("LINIAOPISU", opis.next());
                    printBand("DET11");
                }
            }
        } catch (const db::Error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
            endRun(temba::RequestCancelled);
        }
    }

    void printTotals() {
        report::Report& r = report();
        r.set("SUMA_WPLAT", sumaWplat_.abs());
        r.set("SUMA_WYPLAT", sumaWyplat_.abs());
        r.set("ROZNICA", (sumaWplat_ - sumaWyplat_).abs());
        // The balance has no sign, so its column tells the side. Receipts of 500 and payments of
        // 800 print 300 under the payments; equal sums print zero there too.
        if (!(sumaWplat_ > sumaWyplat_)) {
            report::ControlRef roznica = r.control("ROZNICA");
            roznica.setX(roznica.x() + kPaymentsShift);
        }
        printBand("DET2");
    }

    std::string select_;
    std::string firma_;
    std::string uwagi_;
    Decimal sumaWplat_{0};
    Decimal sumaWyplat_{0};
};

}  // namespace

// Builds the statement for either launch. The catalogue launch makes its own condition and order;
// a list launch joins up to three parts with "and": the list's filter, the ready SQL filter and
// the marks.
RejOperFinSql rejOperFinSql() {
    const auto& par = temba::parametryRaportu();
    const std::string user = std::to_string(glo().ID_UZYTKOWNIKA);
    std::string condition;
    std::string order;
    if (clipped(par.KONTEKST.str()) == "REJ_DOK") {
        condition = "A.ID_FIRMY=" + std::to_string(glo().ID_FIRMY) + " and TRYBREJESTRACJI=0";
        // At 1 or below no date condition is added at all. Above it, a start of 81000 with an end
        // of 0 gives "between 81000 and 99999".
        if (glo().ZAKRESPOS > 1) {
            const std::int32_t koniec = glo().DATA_DO_LOC == 0 ? kOpenEnd : glo().DATA_DO_LOC;
            condition += " and A.DATA between " + std::to_string(glo().DATA_OD_LOC) + " and " +
                         std::to_string(koniec);
        }
        const std::string filter = clipped(temba::filtryDostepu().FINANSOWE);
        if (!filter.empty()) {
            condition += " and " + filter;
        }
        order = "A.data, A.numer";
    } else {
        // The aliases A. and C. given here are those of the from clause below, and must stay the
        // same as there.
        condition =
            clipped(vorrun::PRZYGOTUJFILTR(par.FILTR.str(), "DOKF:", "TYPDF1:", "A.", "C."));
        // The first character is dropped, so "+A.kwota>0" yields "A.kwota>0"; a value of one
        // character or none counts as no filter.
        const std::string ready =
            par.FILTRSQL.str().size() > 1 ? clipped(par.FILTRSQL.str().substr(1)) : std::string();
        if (!ready.empty()) {
            condition = condition.empty() ? ready : condition + " and " + ready;
        }
        const bool marked = vorrun::ILEZAZNACZONYCH(kMarkUsage) > 0;
        // Marks narrow the list further, and on their own they suffice as a condition. Without
        // marks the whole filtered list prints.
        if (marked) {
            const std::string marks =
                "A.id_dokumentu_finansowego in (select id from zaznaczone where uzycie=3 and "
                "id_sesji=" +
                user + ")";
            condition = condition.empty() ? marks : condition + " and " + marks;
        }
        order = clipped(vorrun::PRZYGOTUJFILTR(par.ORDER.str(), "DOKF:", "TYPDF1:", "A.", "C."));
        // Either one blank would leave the statement broken off after "and" or "order by". Marks
        // can stand in for a filter, but nothing replaces the order.
        if (condition.empty() || order.empty()) {
            return {{},
                    "Lista dokumentów finansowych nie przekazała filtru lub porządku.|Rejestr "
                    "nie zostanie wydrukowany."};
        }
    }
    // The blank second member tells prepare that there is a statement. The join on the type drops
    // documents whose type has no row.
    return {
        "select A.tytulem,A.data,A.kwota,A.kwota,C.kierunek,A.typ_platnika,A.id_platnika,"
        "A.numer,A.id_dokumentu_finansowego from dokument_finansowy_v A, "
        "typ_dokumentu_finansowego C where A.id_typu=C.id_typu and " +
            condition + " order by " + order,
        {}};
}

void RejOperFin_Rap(std::uint8_t preview) {
    RejOperFinRap report(preview);
    report.run();
}

}  // namespace qv::finance
