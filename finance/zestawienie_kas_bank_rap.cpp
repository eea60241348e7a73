// The statement of cash and bank reports on the report-procedure shape: the company's row
// drives it; its body runs the statement and prints the documents in sections by currency.

#include <map>

#include "finance/finance_report.h"
#include "finance/zestawienie_kas_bank.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::finance {
namespace {

using framework::printout::programFooterTextDated;
using temba::glo;

// kPlain goes with bands that have no frame, kTable with the two that draw a box, NAGLOWEKTABELI
// and DETAIL1. The row and signature bands pass values of their own.
const framework::TextBand kPlain{100, 0, 0};
const framework::TextBand kTable{100, 1, 1};

// prepare() decides between cash desk and bank account and collects the statement and the heading
// texts in the fields; customizeReport() and processRecord() only read them, so prepare() has to
// come first.
class ZestawienieKasBankRap final : public FinanceReport {
  public:
    using FinanceReport::FinanceReport;

  protected:
    std::string procedureName() const override { return "ZestawienieKasBank_Rap"; }
    const report::Layout& layout() const override { return zestawienieKasBankLayout(); }
    // The view only supplies the current company's row that sets off processRecord(); the
    // documents themselves come from select_, which body() runs on its own.
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    std::string outlookSubject() override { return {}; }

    void prepare() override {
        const auto& par = temba::parametryRaportu();
        // Only a first letter k or K means a cash desk; any other text, an empty one included, is
        // taken as a bank account.
        const std::string kind = par.ID_STRING.str().substr(0, 1);
        kasa_ = kind == "k" || kind == "K";
        select_ = zestawienieKasBankSql();
        // An empty statement means there is no condition to select by, so the user is warned and
        // the run ends as cancelled.
        if (select_.empty()) {
            vorrun::MSG_OSTRZEZENIE(
                "Lista raportów nie przekazała filtru.|Zestawienie nie zostanie wydrukowane.");
            endRun(temba::RequestCancelled);
        }
        firma_ = temba::cutString(companyName(glo().ID_FIRMY, OnFailure::EndRun), 50);
        const std::string id = db::sqlNumber(par.ID_LONG);
        // ID_LONG is a key in kasy_firmy or in rachunek_firmy depending on kasa_, so the kind must
        // be settled before this query.
        const auto found = statementRows(
            kasa_ ? "select nazwa from kasy_firmy where id_kasy=" + id
                  : "select numer_rachunku from rachunek_firmy where id_rachunku=" + id,
            OnFailure::WarnEmpty);
        // Without a row oznaczenie_ stays empty and the heading shows just "Kasa: " or "Konto: ".
        if (!found.empty()) {
            oznaczenie_ = temba::cutString(found.front().front(), 50);
        }
        // These are shared globals, so values set before this run would otherwise still be there.
        glo().EMAILADRESS.clear();
        glo().SUBJECT.clear();
    }

    // Replaces the layout's default title and caption with those of the chosen kind and sets the
    // values that stay the same for the whole printout.
    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_TAB", "BOX_SUM"});
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.control("TYTUL").setText(kasa_ ? "Rejestr operacji kasowych"
                                         : "Wyciąg operacji bankowych");
        r.control("KASA").setText((kasa_ ? "Kasa: " : "Konto: ") + oznaczenie_);
        r.set("NFIRMY", firma_);
        r.set("TekstStopkiWydruku", programFooterTextDated());
        r.set("CPCSPGOFPGSTR", std::string());
        r.set("PODPISSTRING", std::string());
    }

    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP", kPlain);
        printBand("NAGLOWEK", kPlain);
        body();
        printBand("PODPIS", {100, 2, 0});
    }

  private:
    // Reads the rows once and breaks them into sections whenever the currency changes. Count,
    // totals and balances belong to the current section, and rows of one currency must arrive
    // together, or that currency would get a second section.
    void body() {
        report::Report& r = report();
        std::int64_t lp = 0;
        std::string poprzednia;
        Decimal wplyw(0);
        Decimal wyplyw(0);
        // Takes the section's state by reference, so it must run before the count and totals are
        // reset. The currency comes from poprzednia, because at a break waluta already holds the
        // next section's; it is blank for the section headed PLN.
        auto closeSection = [&] {
            r.set("OPISSTRING", "Razem dokumentów w załączniku : " + std::to_string(lp));
            r.set("WPLYW", wplyw);
            r.set("WYPLYW", wyplyw);
            r.set("SYM_WAL_PREV", poprzednia);
            printBand("ZALACZNIKI", kPlain);
            printBand("DETAIL1", kTable);
        };
        std::unique_ptr<db::Cursor> cursor;
        try {
            cursor = db::currentConnection()->run(select_);
            while (cursor->next()) {
                const std::string waluta = clipped(cursor->text(4));
                // The count is tested too because poprzednia starts empty: a first row with a
                // blank currency would otherwise look like a continuation and print no heading.
                if (lp == 0 || waluta != poprzednia) {
                    if (lp > 0) {
                        closeSection();
                        lp = 0;
                        wplyw = Decimal(0);
                        wyplyw = Decimal(0);
                    }
                    r.set("NAGLOWEK_WALUTY",
                          "Zestawienie dla waluty:" + (waluta.empty() ? "PLN" : waluta));
                    printBand("NAGLOWEKWALUTY", kPlain);
                    printBand("NAGLOWEKTABELI", kTable);
                }
                ++lp;
                // The opening balance is taken from the section's first row only, while the
                // closing balance is overwritten by every row. With reports going 100 to 150 and
                // then 150 to 120, the section shows 100 and 120.
                if (lp == 1) {
                    r.set("SALDO_OTWARCIA", db::amountValue(cursor->text(9)));
                }
                r.set("SALDO_KONCOWE", db::amountValue(cursor->text(10)));
                // A blank currency symbol takes the amount from d.kwota, any other from
                // d.kwota_wal.
                const Decimal kwota = db::amountValue(cursor->text(waluta.empty() ? 2 : 3));
                const std::string kierunek = clipped(cursor->text(8));
                const Columns columns = columnsOf(kierunek, kwota);
                // The totals add the amount with its sign, whereas the row prints absolute values.
                // A direction other than w or y is printed and counted but enters neither total.
                if (kierunek == "w") {
                    wplyw += kwota;
                } else if (kierunek == "y") {
                    wyplyw += kwota;
                }
                r.set("LP", lp);
                r.set("NR_DOK", temba::cutString(cursor->text(0), 38));
                r.set("DATA_DOK", db::wholeValue(cursor->text(1)));
                r.set("NAZWA_PLATNIKA",
                      temba::cutString(
                          listedPayer(clipped(cursor->text(6)), db::wholeValue(cursor->text(7))),
                          29));
                r.set("WPLATA", columns.wplata.abs());
                r.set("WYPLATA", columns.wyplata.abs());
                r.set("OPIS_DOK", temba::cutString(cursor->text(5), 49));
                printBand("POZYCJA", {100, 0, 1});
                poprzednia = waluta;
            }
        } catch (const db::Error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
            endRun(temba::RequestCancelled);
        }
        // With no documents no currency heading was printed, and the balances were never set;
        // zeros are put in so that the closing bands below still print, with a count of 0.
        if (lp == 0) {
            r.set("SALDO_OTWARCIA", Decimal(0));
            r.set("SALDO_KONCOWE", Decimal(0));
        }
        // The loop closes a section only when the next one begins, so the last is closed here.
        closeSection();
    }

    bool kasa_ = false;
    std::string select_;
    std::string firma_;
    std::string oznaczenie_;
};

}  // namespace

// Joins the list's filter, rewritten from the prefix "RAPKB:" to the alias "A.", with the ready
// condition in FILTRSQL.
std::string zestawienieKasBankSql() {
    const auto& par = temba::parametryRaportu();
    std::string condition =
        clipped(vorrun::PRZYGOTUJFILTR(par.FILTR.str(), "RAPKB:", "", "A.", ""));
    // The first character is dropped whatever it is, so "+A.id_rap=7" gives "A.id_rap=7"; a text
    // of one character or none counts as no condition.
    const std::string ready =
        par.FILTRSQL.str().size() > 1 ? clipped(par.FILTRSQL.str().substr(1)) : std::string();
    if (!ready.empty()) {
        condition = condition.empty() ? ready : condition + " and " + ready;
    }
    // The statement below ends its fixed part with "and ", so it cannot stand without a condition;
    // prepare() turns the empty text into a warning.
    if (condition.empty()) {
        return {};
    }
    // body() reads the columns by position, from 0 for d.numer to 10 for A.saldo_koncowe, so a new
    // column belongs at the end. The alias A must stay, since the filter refers to it. The order
    // by report and date is what makes the first and last rows of a section carry its opening and
    // closing balances.
    return "select d.numer,d.data,d.kwota,d.kwota_wal,d.sym_wal,d.tytulem,d.typ_platnika,"
           "d.id_platnika,t.kierunek,A.saldo_otwarcia,A.saldo_koncowe,A.id_rap from "
           "dokument_finansowy d, raport_kas_bank A, typ_dokumentu_finansowego t where "
           "d.id_rap=A.id_rap and d.id_typu=t.id_typu and " +
           condition + " order by A.sym_wal,A.data,A.ID_RAP,d.data,d.id_dokumentu_finansowego";
}

void ZestawienieKasBank_Rap(std::uint8_t preview) {
    ZestawienieKasBankRap report(preview);
    report.run();
}

}  // namespace qv::finance
