// ZwrotyDoOdbiorcow on the analysis shape: the current warehouse's row drives one
// pass, whose body sends the one statement and prints the headings, a line per returned item
// (and its identifier line), and the totals. A variant asking for the returns to suppliers
// hands the run over before any window opens.
//
// The rows are those of the working date range the run copied at its start, which the header
// prints too. The e-mail carries no recipient and no subject, and the run leaves the e-mail
// globals as it found them.

#include <functional>

#include "analyses/zwroty_run.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"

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
    kWartoscZakupu,
    kSkrot,
    kNazwaKontrahenta,
    kNumer,
    kIdentyfikator,
};

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

class ZwrotyDoOdbiorcowRap final : public ZwrotyReport {
  public:
    ZwrotyDoOdbiorcowRap(std::uint8_t preview, const std::function<void(std::uint8_t)>& toSuppliers)
        : ZwrotyReport(preview), toSuppliers_(toSuppliers) {}

  protected:
    std::string procedureName() const override { return "ZwrotyDoOdbiorcow"; }
    const report::Layout& layout() const override { return zwrotyDoOdbiorcowLayout(); }

    void readVariantParameters() override {
        readVariant(ZwrotyFields, v_);
        if (clipped(v_.RodzajZwrotu) == zwroty::kDoDostawcow) {
            toSuppliers_(previewFlag());
            endRun(temba::GLOBALRESPONSE);
        }
    }

    void prepare() override {
        prepareStatement(glo().DATA_OD_LOC, glo().DATA_DO_LOC, zwrotyDoOdbiorcowSql);
    }

    void customizeReport(report::Report& r) override {
        setHeading(r, glo().ZAKRESOPIS_LOC);
        r.set("OPISLINII", std::string(zwrotyIdentifier(v_.DrukujIndeks).caption));
    }

    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        printBand("NAGLOWEK");
        forEachRow(sql_, [this](const db::ResultChannel& row) { printLine(row); });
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
