// The settlement offset notice on the report-procedure shape: the view yields the one document;
// its body prints the letter, the receivables and the payables the document links, and the
// remainder.

#include <algorithm>

#include "finance/finance_report.h"
#include "finance/kompensata.h"
#include "framework/printout/printout_lookups.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"

namespace qv::finance {
namespace {

using temba::glo;

const framework::TextBand kFirst{100, 0, 0};  // NAGLOWEKFIRMY, NAPIS

// prepare reads the document, the payer and the linked rows into members, customizeReport copies
// the values that hold for the whole notice into the report, and processRecord prints the bands
// from rows_. Both later steps therefore depend on prepare having run.
class KompensataRap final : public FinanceReport {
  public:
    KompensataRap(std::uint8_t preview, double document)
        : FinanceReport(preview), document_(document) {}

  protected:
    std::string procedureName() const override { return "K_Rap"; }
    const report::Layout& layout() const override { return kompensataLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO",
                "ID_DOKUMENTU_FINANSOWEGO = " + db::sqlNumber(document_)};
    }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    // prepare stores the address and the subject in the globals; this override and the next only
    // hand them on.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void prepare() override {
        const auto found = statementRows(
            "select numer,data,typ_platnika,id_platnika,sym_wal from dokument_finansowy where "
            "id_dokumentu_finansowego=" +
                db::sqlNumber(document_),
            OnFailure::EndRun);
        if (found.empty()) {
            return;
        }
        // The indexes below follow the column order of the select, so the two must change
        // together.
        const Row& d = found.front();
        numer_ = d[0];
        data_ = db::wholeValue(d[1]);
        typ_ = clipped(d[2]);
        platnik_ = db::wholeValue(d[3]);
        symWal_ = clipped(d[4]);
        // A document with a currency symbol is shown in that currency: the flag switches both the
        // total below and the rows of offsetRowsSql to the _wal columns.
        const bool waluta = !symWal_.empty();
        // The absolute link amounts count the offset once on the receivable side and once on the
        // payable side. Links of 100 and -100 sum to 200, and half of that, 100, is the amount
        // offset.
        kwota_ = db::amountValue(
            firstValue(std::string("select round(sum(abs(") + (waluta ? "kwota_wal" : "kwota") +
                           "))/2,2) from inter_fin_rozrach where id_dokumentu_finansowego=" +
                           db::sqlNumber(document_),
                       OnFailure::EndRun));
        payerBlock();
        for (const Row& row : statementRows(offsetRowsSql(document_, waluta), OnFailure::EndRun)) {
            // Index 5 is skipped because the sixth column of offsetRowsSql is the constant 1; the
            // summed link amount sits at index 6.
            rows_.push_back(
                {row[0], db::wholeValue(row[1]), row[2], row[3], db::wholeValue(row[4]), row[6]});
        }
        rows_ = receivablesFirst(std::move(rows_));
        // Payer type k alone has an address looked up; for the others the global is emptied, so an
        // address left by an earlier run is not used.
        glo().EMAILADRESS =
            typ_ == "k" ? framework::POBIERZEMAILKONTRAHENTA(static_cast<double>(platnik_)) : "";
        // The fixed text takes 14 of the 49 characters, which leaves 35 for the number.
        glo().SUBJECT = temba::cutString("Kompensata nr " + numer_, 49);
        glo().NUMERSTOPKI = temba::cutString(numer_, 19);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_TAB"});
        r.set("NAGLOWEK", temba::cutString("Kompensata rozrachunków nr: " + numer_, 49));
        r.set("DOKF:DATA", data_);
        r.set("DOKF:SYM_WAL", symWal_);
        r.set("NAZWA_PLATNIK", nazwaPlatnik_);
        r.set("DATA_RAPORTU", static_cast<std::int64_t>(today()));
        r.set("KWOTA", kwota_.abs());
        // The receivables section comes first, so its heading is set before a row is seen;
        // processRecord replaces it at the first payable.
        r.set("NAGLOWEK_BREAK", std::string("Należności"));
        firmaZnaleziona_ = companyHeader(r);
    }

    // Prints both sections in one pass over rows_. Receivables with 200 and 50 remaining and a
    // payable with 100 remaining give section sums of 250 and 100 and a remainder of 150.
    void processRecord() override {
        if (firmaZnaleziona_) {
            printBand("NAGLOWEKFIRMY", kFirst);
        }
        printBand("NAPIS", kFirst);
        printBand("DETNAG", {100, 1, 0});
        printBand("DETTAB", {100, 1, 1});
        report::Report& r = report();
        Decimal naleznosci(0);
        Decimal zobowiazania(0);
        Decimal sekcja(0);
        bool wZobowiazaniach = false;
        for (const OffsetRow& row : rows_) {
            // The sign of the gross amount decides the side, by the same test as in
            // receivablesFirst; a zero gross counts as a receivable.
            const bool zobowiazanie = db::amountValue(row.wartoscBrutto) < Decimal(0);
            // The first payable closes the receivables with their sum and opens the second
            // section. TEMP_POZ must be set before DETSUM is printed, and sekcja cleared only
            // after that. If there are payables alone, the receivables section still appears, with
            // a sum of 0.
            if (zobowiazanie && !wZobowiazaniach) {
                r.set("TEMP_POZ", sekcja);
                printBand("DETSUM", {100, 0, 1});
                sekcja = Decimal(0);
                wZobowiazaniach = true;
                r.set("NAGLOWEK_BREAK", std::string("Zobowiązania"));
                printBand("DETNAG", {100, 1, 0});
                printBand("DETTAB", {100, 1, 1});
            }
            const Decimal pozostalo = db::amountValue(row.pozostalo).abs();
            (zobowiazanie ? zobowiazania : naleznosci) += pozostalo;
            sekcja += pozostalo;
            r.set("H_NUMER", row.numer);
            r.set("H_DATA_WYSTAWIENIA", row.dataWystawienia);
            r.set("H_WARTOSC_BRUTTO", db::amountValue(row.wartoscBrutto).abs());
            r.set("H_POZOSTALO", db::amountValue(row.pozostalo).abs());
            r.set("H_TERMIN_PLATNOSCI", row.terminPlatnosci);
            r.set("KW", db::amountValue(row.kwota).abs());
            printBand("DETNAL", {100, 0, 1});
        }
        // No further row triggers the sum of the last section, so it is printed after the loop;
        // with no rows it shows 0.
        r.set("TEMP_POZ", sekcja);
        printBand("DETSUM", {100, 0, 1});
        // Both totals are sums of absolute values, so a negative difference means the payables are
        // larger. An exact balance takes the receivable wording.
        const Decimal roznica = naleznosci - zobowiazania;
        r.set("ROZNICA", roznica.abs());
        r.set("NAPISPOZOSTALO",
              std::string(roznica < Decimal(0) ? "Pozostała do rozliczenia kwota (zobowiązanie) :"
                                               : "Pozostała do rozliczenia kwota (należność) :"));
        printBand("DETEND", {100, 1, 0});
    }

  private:
    // Builds the payer text from typ_ and platnik_, which prepare must have set. A payer that is
    // not found, or another type letter, leaves the lines blank.
    void payerBlock() {
        AddressLines lines;
        if (typ_ == "k") {
            lines = contractorLines(platnik_, OnFailure::EndRun).value_or(AddressLines{});
        } else if (typ_ == "p") {
            lines[0] = payerName("p", platnik_, false);
        } else if (typ_ == "u") {
            lines = taxOfficeLines(platnik_, OnFailure::EndRun).value_or(AddressLines{});
        }
        nazwaPlatnik_ = temba::cutString(joinedLines(lines), 499);
    }

    double document_;
    std::string numer_;
    std::int64_t data_ = 0;
    std::string typ_;
    std::int64_t platnik_ = 0;
    std::string symWal_;
    Decimal kwota_{0};
    std::string nazwaPlatnik_;
    std::vector<OffsetRow> rows_;
    bool firmaZnaleziona_ = false;
};

}  // namespace

// prepare reads the columns by position, so their order is fixed. Links to the same item are
// summed: 40 and 60 on one invoice come back as one row with kw 100, and the largest kw comes
// first.
std::string offsetRowsSql(double documentId, bool currency) {
    const std::string brutto = currency ? "h.wartosc_brutto_wal" : "h.wartosc_brutto";
    const std::string pozostalo = currency ? "h.pozostalo_wal" : "h.pozostalo";
    const std::string kwota = currency ? "i.kwota_wal" : "i.kwota";
    return "select h.numer,h.data_wystawienia," + brutto + "," + pozostalo +
           ",h.termin_platnosci,1,sum(" + kwota +
           ") as kw from inter_fin_rozrach i inner join rozrachunek_v h on "
           "i.ID_rozrachunku=h.ID_rozrachunku where i.id_dokumentu_finansowego=" +
           db::sqlNumber(documentId) + " group by h.numer,h.data_wystawienia," + brutto + "," +
           pozostalo + ",h.termin_platnosci order by kw desc";
}

// The partition is stable, so the descending kw order of the query survives within each side:
// gross amounts 100, -50, 80 become 100, 80, -50.
std::vector<OffsetRow> receivablesFirst(std::vector<OffsetRow> rows) {
    std::stable_partition(rows.begin(), rows.end(), [](const OffsetRow& row) {
        return !(db::amountValue(row.wartoscBrutto) < Decimal(0));
    });
    return rows;
}

void K_Rap(std::uint8_t preview, double documentId) {
    KompensataRap report(preview, documentId);
    report.run();
}

}  // namespace qv::finance
