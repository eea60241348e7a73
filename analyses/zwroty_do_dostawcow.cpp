// ZwrotyDoDostawcow on the analysis shape: the current warehouse's row drives one pass, whose
// body sends the one statement and prints the headings, a line per position given back (and
// its identifier line) and the total purchase value.
//
// It runs inside report 22's run, so it takes the working date range as the application left
// it: the copies that its own start fills are put back before the statement is built. The
// header prints the range's description. The e-mail carries no recipient and no subject, and
// the run leaves the e-mail globals as it found them.

#include "analyses/zwroty_run.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"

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

class ZwrotyDoDostawcowRap final : public ZwrotyReport {
  public:
    explicit ZwrotyDoDostawcowRap(std::uint8_t preview) : ZwrotyReport(preview) {}

  protected:
    std::string procedureName() const override { return "ZwrotyDoDostawcow"; }
    const report::Layout& layout() const override { return zwrotyDoDostawcowLayout(); }

    void readVariantParameters() override {
        range_ = WorkingDateRange::asFound();
        readVariant(ZwrotyFields, v_);
    }

    void prepare() override {
        range_.putBack();
        prepareStatement(range_.dataOd, range_.dataDo, zwrotyDoDostawcowSql);
    }

    void customizeReport(report::Report& r) override { setHeading(r, glo().ZAKRESOPIS); }

    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        report().set("OPISLINII", identifierCaption(v_.DrukujIndeks));
        printBand("NAGLOWEK");
        forEachRow(sql_, [this](const db::ResultChannel& row) { printLine(row); });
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
    Decimal total_{0};
};

}  // namespace

void ZwrotyDoDostawcow(std::uint8_t preview) {
    ZwrotyDoDostawcowRap(preview).run();
}

}  // namespace qv::analyses
