// The cash report and bank statement on the report-procedure shape: the view yields the
// report's documents (only those the user's access filter lets through); the first opens the
// report, each prints its row and continuation lines, and the end prints the stored totals and,
// for a cash report with per-currency balances, the currency part.

#include <algorithm>
#include <map>

#include "finance/finance_report.h"
#include "finance/raport_kas_bank.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_functions.h"

namespace qv::finance {
namespace {

using framework::printout::programFooterTextDated;
using temba::glo;

const framework::TextBand kPlain{100, 0, 0};
const framework::TextBand kHead{100, 1, 1};
const framework::TextBand kRow{100, 0, 1};
const framework::TextBand kCaption{100, 1, 0};

// One foreign-currency document of a cash report, or a filler of a currency without any.
struct Transaction {
    std::string numer;
    Decimal wplata{0};
    Decimal wyplata{0};
    Decimal kurs{0};
    std::string symbol;
};

// Days come in as whole numbers from the report row; the same picture formats both ends of the
// range, so the title and any later use read alike.
std::string date(std::int64_t day) {
    return formatPicture(day, "d17");
}

// One instance prints one report and carries its state from step to step. customizeReport reads
// the report row, which settles kasa_ and raport_; processRecord then prints the documents and
// gathers lp_, the base-currency sums and queue_; finish spends them. printDocument and
// currencyPart therefore depend on readReport having run.
class RaportKasBankRap final : public FinanceReport {
  public:
    RaportKasBankRap(std::uint8_t preview, double reportId)
        : FinanceReport(preview), reportId_(reportId) {}

  protected:
    std::string procedureName() const override { return "RaportKasBank_Rap"; }
    const report::Layout& layout() const override { return raportKasBankLayout(); }
    // The report row drives the printout; its documents are read in the body.
    framework::ViewSpec viewSpec() const override {
        return {"RAPORT_KAS_BANK", "ID_RAPORTU_KB", "ID_RAPORTU_KB = " + db::sqlNumber(reportId_)};
    }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        // Only the value 1 switches full names on. std::get throws when the option holds another
        // type, so the type here has to match the one the option is stored with.
        nazwaPelna_ = std::get<std::uint8_t>(variantValue(key::NazwaPelna)) == 1;
    }

    void prepare() override {
        std::string firma =
            temba::cutString(companyFullName(glo().ID_FIRMY, OnFailure::EndRun), 50);
        // The swap is one character for one, so the name stays within the cut made above; a CR LF
        // pair becomes two spaces.
        std::replace(firma.begin(), firma.end(), '\n', ' ');
        std::replace(firma.begin(), firma.end(), '\r', ' ');
        firma_ = firma;
        if (!accessFilter().empty()) {
            // The totals come from the stored report row while the documents pass the access
            // filter, so with a filter the rows may add up to less than the totals. The note on
            // the printout tells the reader a filter was on.
            uwagi_ = kAccessNote;
        }
        // The address is global state, so one left there from earlier would otherwise still be set
        // during this run.
        glo().EMAILADRESS.clear();
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_TAB", "BOX_SUM"});
        // This has to precede everything below: kasa_ picks the captions, and raport_ supplies the
        // dates, number, currency and balances.
        readReport();
        const std::string od = date(raport_.od);
        const std::string doDnia = date(raport_.doDnia);
        if (kasa_) {
            r.control("TYTUL").setText(
                upperCase("Raport kasowy od dnia " + od + " do dnia " + doDnia));
            r.control("KASA").setText("Kasa: " + oznaczenie_ + " " + raport_.symWal);
            r.set("TYTUL_STOPKI", std::string("RAPORT KASOWY"));
            // outlookSubject hands back this global, so the subject is only right once this method
            // has run.
            glo().SUBJECT = temba::cutString("Raport kasowy :" + raport_.numer, 49);
        } else {
            r.control("TYTUL").setText(
                upperCase("WyciĄg operacji bankowych od dnia " + od + " do dnia " + doDnia));
            r.control("KASA").setText("Konto: " + oznaczenie_ + " " + raport_.symWal);
            r.set("TYTUL_STOPKI", std::string("WYCIĄG OPERACJI BANKOWYCH"));
            glo().SUBJECT = temba::cutString("Wyciąg bankowy :" + raport_.numer, 49);
            // A bank statement has no currency marks, since printDocument fills the marker for
            // cash reports only; the marker column goes together with its heading and rules.
            for (const char* use :
                 {"H_ZNACZNIK", "ZNACZNIKWALUTA", "LINE_TAB7", "LINE_POZ7", "LINE_CD7"}) {
                r.control(use).hide();
            }
        }
        if (textMode()) {
            textModeCaptions(r);
        }
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("RAPKB:NUMER", raport_.numer);
        r.set("NFIRMY", firma_);
        r.set("UWAGI", uwagi_);
        r.set("RAPKB:SALDO_OTWARCIA", raport_.otwarcie);
        // Turnovers print without a sign because their column already tells the direction. The
        // opening and closing balances keep theirs, as a balance may be negative.
        r.set("RAPKB:WPLYW", raport_.wplyw.abs());
        r.set("RAPKB:WYPLYW", raport_.wyplyw.abs());
        r.set("RAPKB:SALDO_KONCOWE", raport_.koniec);
        r.set("RAPKB:SYM_WAL", raport_.symWal);
        r.set("TekstStopkiWydruku", programFooterTextDated());
        r.set("CPCSPGOFPGSTR", std::string());
        r.set("PODPISSTRING", std::string());
    }

    // The documents in the order of their report key; none prints nothing at all.
    void processRecord() override {
        std::string sql =
            "select a.NUMER,a.DATA,a.TYP_PLATNIKA,a.ID_PLATNIKA,a.KWOTA,a.KWOTA_WAL,a.SYM_WAL,"
            "a.KURS,a.TYTULEM,a.ID_TYPU from DOKUMENT_FINANSOWY a where a.ID_RAP = " +
            db::sqlNumber(reportId_);
        if (!accessFilter().empty()) {
            // The filter is joined with a bare "and", so it must be a plain condition without a
            // leading keyword, and its columns must resolve against the alias a.
            sql += " and " + accessFilter();
        }
        // ID_RAP is the same for all rows here, so the document id alone decides the order.
        sql += " order by a.ID_RAP, a.ID_DOKUMENTU_FINANSOWEGO";
        for (const Row& row : statementRows(sql, OnFailure::EndRun)) {
            // lp_ is still zero only before the first document, because printDocument raises it.
            // The heading bands thus print once, and a report without documents gets neither
            // headings nor totals.
            if (lp_ == 0) {
                printBand("NAGLOWEKRAPORTUP", kPlain);
                printBand("NAGLOWEK", kPlain);
                printBand("INFORMACJANAGLOWKOWAEXT1", kPlain);
                printBand("NAGLOWEKTABELI", kHead);
            }
            printDocument(row);
        }
        if (lp_ > 0) {
            finish();
        }
    }

  private:
    // The end of the report, once every document printed.
    void finish() {
        report::Report& r = report();
        // lp_ counts the documents printed, which are those the access filter let through.
        r.set("OPISSTRING", "Razem dokumentów w załączniku : " + std::to_string(lp_));
        printBand("DETAIL1", kRow);
        printBand("DETAIL2", kPlain);
        if (kasa_) {
            currencyPart();
        }
        // By now currencyPart may have added fillers to the queue, so it no longer holds documents
        // alone.
        queue_.clear();
        printBand("PODPIS", kCaption);
    }

    struct Raport {
        std::string numer;
        std::int64_t od = 0;
        std::int64_t doDnia = 0;
        Decimal otwarcie{0};
        Decimal wplyw{0};
        Decimal wyplyw{0};
        Decimal koniec{0};
        std::string symWal;
    };

    // Loads the report row into raport_, then looks up the name of the cash desk or the number of
    // the bank account it belongs to. The kind must be known first, because the same id column
    // points to a different table for each.
    void readReport() {
        const auto found = statementRows(
            "select rodzaj,id_rachunku_kasy,numer,data_od,data_do,saldo_otwarcia,wplyw,wyplyw,"
            "saldo_koncowe,sym_wal from raport_kas_bank where id_rap=" +
                db::sqlNumber(reportId_),
            OnFailure::WarnEmpty);
        // With no row the defaults stay: kasa_ is false, so the bank statement captions are used,
        // and the amounts are zero.
        if (found.empty()) {
            return;
        }
        const Row& row = found.front();
        const std::string kind = clipped(row[0]);
        kasa_ = kind == "k" || kind == "K";
        // The values are assigned by position: the selected columns from numer to sym_wal must
        // keep the order of the fields in Raport. Adding a field in the middle means changing
        // both.
        raport_ = {temba::cutString(row[2], 30), db::wholeValue(row[3]),  db::wholeValue(row[4]),
                   db::amountValue(row[5]),      db::amountValue(row[6]), db::amountValue(row[7]),
                   db::amountValue(row[8]),      clipped(row[9])};
        const std::string id = std::to_string(db::wholeValue(row[1]));
        const auto desk = statementRows(kasa_ ? "select nazwa from kasy_firmy where id_kasy=" + id
                                              : "select numer_rachunku from rachunek_firmy where "
                                                "id_rachunku=" +
                                                    id,
                                        OnFailure::WarnEmpty);
        // When nothing is found oznaczenie_ stays blank and the caption shows just its label and
        // the currency.
        if (!desk.empty()) {
            oznaczenie_ = temba::cutString(desk.front().front(), 50);
        }
    }

    void textModeCaptions(report::Report& r) {
        r.control("H_DATA").setText("      Data");
        r.control("H_PLATNIK").setText(padFront("Wpłacający/Wypłacający", 22));
        r.control("H_OPIS").setText(padFront("Opis operacji", 23));
        if (raport_.symWal.empty()) {
            for (const char* use : {"WAL_OTW", "WAL_OBR", "WAL_KON"}) {
                r.control(use).hide();
            }
        }
        if (kasa_) {
            r.control("STRING_FIRMA").setY(52);
            const std::pair<const char*, std::int32_t> moves[] = {
                {"S_WPLATA", 300}, {"S_WYPLATA", 420}, {"S_KONCOWY", 500}};
            // Each shift is added to the control's current position, so running this twice on one
            // report would move the columns twice.
            for (const auto& [use, by] : moves) {
                report::ControlRef control = r.control(use);
                control.setAlign(report::Align::Right);
                control.setX(control.x() + by);
            }
        }
    }

    // Right-aligns a caption with leading spaces, counting characters and not bytes because of the
    // Polish letters. "Opis operacji" has 13 characters, so width 23 puts 10 spaces in front;
    // "Wpłacający/Wypłacający" has exactly 22 and comes back unchanged.
    static std::string padFront(std::string text, std::size_t width) {
        const std::size_t length = characterCount(text);
        return length < width ? std::string(width - length, ' ') + text : text;
    }

    // Looks up the direction of a document type and remembers it in directions_, so a report with
    // many documents of few types queries once per type. A blank direction is remembered too,
    // since the test is on the key.
    std::string direction(const std::string& type) {
        if (auto found = directions_.find(type); found != directions_.end()) {
            return found->second;
        }
        return directions_
            .emplace(type,
                     clipped(firstValue(
                         "select kierunek from typ_dokumentu_finansowego where id_typu=" + type,
                         OnFailure::EndRun)))
            .first->second;
    }

    // A document: NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL, KURS,
    // TYTULEM, ID_TYPU.
    void printDocument(const Row& d) {
        report::Report& r = report();
        ++lp_;
        const std::string symWal = clipped(d[6]);
        const std::string& baza = glo().WAL_BAZOWA;
        // A document without a currency symbol counts as base currency.
        const bool obca = !symWal.empty() && symWal != baza;
        const Decimal kwota = db::amountValue(d[4]);
        const Decimal kwotaWal = db::amountValue(d[5]);
        // A foreign document shows its currency amount unless the report itself is kept in the
        // base currency. With base PLN and a EUR document of KWOTA 430 and KWOTA_WAL 100, a PLN
        // report prints 430 and a EUR report prints 100.
        const Decimal kwotaDruku = obca && raport_.symWal != baza ? kwotaWal : kwota;
        const std::string kierunek = direction(d[9]);
        const Columns columns = columnsOf(kierunek, kwotaDruku);
        r.set("LP", static_cast<std::int64_t>(lp_));
        r.set("DOKF:NUMER", temba::cutString(d[0], 30));
        r.set("DOKF:DATA", db::wholeValue(d[1]));
        r.set("WPLATA", columns.wplata.abs());
        r.set("WYPLATA", columns.wyplata.abs());
        std::string znacznik;
        // For a cash report this collects what currencyPart needs: foreign documents go to the
        // queue in their own currency, base ones into the two running sums. A direction other than
        // "w" or "y" adds nothing to the sums, but a foreign document is still queued, with both
        // amounts zero.
        if (kasa_) {
            if (obca) {
                znacznik = "w";
                Transaction t{temba::cutString(d[0], 30), Decimal(0), Decimal(0),
                              db::amountValue(d[7], 8), symWal};
                if (kierunek == "w") {
                    t.wplata = db::amountValue(d[5], 4);
                } else if (kierunek == "y") {
                    t.wyplata = db::amountValue(d[5], 4);
                }
                queue_.push_back(std::move(t));
            } else if (kierunek == "w") {
                wplatyBazowe_ += db::amountValue(d[4], 4);
            } else if (kierunek == "y") {
                wyplatyBazowe_ += db::amountValue(d[4], 4);
            }
        }
        // Set for each document, blank included, or a base-currency row would show the mark of the
        // foreign row before it.
        r.set("ZNACZNIKWALUTA", znacznik);
        const std::string platnik =
            withoutCrLf(payerName(clipped(d[2]), db::wholeValue(d[3]), nazwaPelna_));
        Wrap nazwa(platnik, 22);
        Wrap opis(withoutCrLf(d[8]), 23);
        r.set("NAZWA_PLATNIKA", nazwa.next());
        r.set("OPIS", opis.next());
        printBand("POZYCJA", kRow);
        // Payer and description wrap independently, and the one with more lines decides how many
        // continuation rows follow.
        while (nazwa.more() || opis.more()) {
            r.set("NAZWA_CD", nazwa.next());
            r.set("OPIS_CD", opis.next());
            printBand("POZYCJA2", kRow);
        }
    }

    // Reads the stored opening balance of one currency of this report, with a query of its own for
    // each state row that needs it.
    Decimal opening(const std::string& symbol) {
        return db::amountValue(
            firstValue("select saldo_otwarcia from rap_wal_kas_bank where id_rap=" +
                           db::sqlNumber(reportId_) + " and sym_wal=" + vorrun::sqlText(symbol),
                       OnFailure::EndRun),
            4);
    }

    // Prints one currency's state. The closing balance is worked out here and not read: opening
    // 100, receipts 50 and payments 30 give 120. It uses the signed sums, while the printed
    // turnovers drop their sign.
    void stateRow(const std::string& symbol, const Decimal& start, const Decimal& in,
                  const Decimal& out) {
        report::Report& r = report();
        r.set("CSYMBOLWALUTY", symbol);
        r.set("NSTANPOCZATKOWY", start);
        r.set("NOBROTYWPLATA", in.abs());
        r.set("NOBROTYWYPLATA", out.abs());
        r.set("NSTANKONCOWY", start + in - out);
        printBand("POZYCJASUMAW", kPlain);
    }

    // Prints the state of each currency, preceded by the foreign documents if there were any. A
    // report without rows in rap_wal_kas_bank has no currency part, and the method leaves at once.
    void currencyPart() {
        const std::string id = db::sqlNumber(reportId_);
        if (db::wholeValue(
                firstValue("select top 1 id_rap from rap_wal_kas_bank where id_rap=" + id,
                           OnFailure::EndRun)) <= 0) {
            return;
        }
        const std::string baza = glo().WAL_BAZOWA.empty() ? "PLN" : clipped(glo().WAL_BAZOWA);
        report::Report& r = report();
        auto bySymbol = [](const Transaction& a, const Transaction& b) {
            return a.symbol < b.symbol;
        };
        if (!queue_.empty()) {
            // The sort must be stable: within a currency the documents keep the order in which
            // they were printed above.
            std::stable_sort(queue_.begin(), queue_.end(), bySymbol);
            std::string symbol;
            std::int64_t lpw = 0;
            for (std::size_t i = 0; i < queue_.size(); ++i) {
                const Transaction& t = queue_[i];
                // A change of symbol opens a new currency block with its own headings, and its
                // numbering starts again at 1.
                if (i == 0 || t.symbol != symbol) {
                    symbol = t.symbol;
                    lpw = 0;
                    r.set("CSYMBOLWALUTY", symbol);
                    printBand("NAGLOWEKW", kCaption);
                    printBand("NAGLOWEKWALUTA", kHead);
                }
                r.set("LPW", ++lpw);
                r.set("Q_NUMER", t.numer);
                r.set("Q_WPLATA", t.wplata.abs());
                r.set("Q_WYPLATA", t.wyplata.abs());
                r.set("Q_KURS", t.kurs);
                printBand("POZYCJAWALUTA", kRow);
            }
            printBand("PODSUMAWALUTA", kCaption);
            // One filler per stored currency gives a state row to currencies without documents;
            // where there are documents it adds only zero. The fillers must come after the listing
            // above, which would otherwise print them as documents. The base currency is left out
            // because it gets its own row first.
            for (const Row& row :
                 statementRows("select distinct sym_wal from rap_wal_kas_bank where id_rap=" + id +
                                   " and sym_wal<>" + vorrun::sqlText(baza),
                               OnFailure::EndRun)) {
                queue_.push_back({{}, Decimal(0), Decimal(0), Decimal(1), clipped(row[0])});
            }
            stateRow(baza, opening(baza), wplatyBazowe_, wyplatyBazowe_);
            // Sorted again because the fillers were appended at the end, and the summing below
            // needs equal symbols side by side.
            std::stable_sort(queue_.begin(), queue_.end(), bySymbol);
            // The inner loop moves i past a whole currency, so the outer one has no step of its
            // own. EUR receipts of 100, EUR payments of 30, a EUR filler and a USD filler give two
            // rows: EUR with 100 and 30, USD with zeros.
            for (std::size_t i = 0; i < queue_.size();) {
                const std::string symbol = queue_[i].symbol;
                Decimal in(0);
                Decimal out(0);
                for (; i < queue_.size() && queue_[i].symbol == symbol; ++i) {
                    in += queue_[i].wplata;
                    out += queue_[i].wyplata;
                }
                stateRow(symbol, opening(symbol), in, out);
            }
            return;
        }
        // Without foreign documents there is no listing. The base row prints regardless, the other
        // currencies only with a non-zero opening balance, which is then their closing balance as
        // well.
        printBand("PODSUMAWALUTA", kCaption);
        stateRow(baza, opening(baza), wplatyBazowe_, wyplatyBazowe_);
        for (const Row& row :
             statementRows("select sym_wal,saldo_otwarcia from rap_wal_kas_bank where "
                           "id_rap=" +
                               id + " and sym_wal<>" + vorrun::sqlText(baza),
                           OnFailure::EndRun)) {
            const Decimal start = db::amountValue(row[1], 4);
            if (!start.isZero()) {
                stateRow(clipped(row[0]), start, Decimal(0), Decimal(0));
            }
        }
    }

    double reportId_;
    bool nazwaPelna_ = false;
    bool kasa_ = false;
    Raport raport_;
    std::string oznaczenie_;
    std::string firma_;
    std::string uwagi_;
    // Doubles as the sign that the headings are already out.
    std::size_t lp_ = 0;
    // Signed sums of the base-currency documents, filled for cash reports only.
    Decimal wplatyBazowe_{0};
    Decimal wyplatyBazowe_{0};
    // Holds the foreign documents in print order until currencyPart sorts it and adds the fillers.
    std::vector<Transaction> queue_;
    std::map<std::string, std::string> directions_;
};

}  // namespace

// The report object lives for one call, so numbering, sums and queue start empty on each run.
void RaportKasBank_Rap(std::uint8_t preview, double reportId) {
    RaportKasBankRap report(preview, reportId);
    report.run();
}

}  // namespace qv::finance
