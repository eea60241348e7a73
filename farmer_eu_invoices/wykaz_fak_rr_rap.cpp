// The list of VAT-RR invoices on the report-procedure shape: the view yields the current
// warehouse's row, whose body runs the list's statement and prints the fund blocks, each with
// its heading, column captions, rows (the farmer's name over lines of 50) and totals.

#include <cstdint>
#include <optional>
#include <string>

#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/text_functions.h"

namespace qv::farmer_eu_invoices {
namespace {

using temba::glo;

constexpr const char* kCatalogue = "REJ_DOK";
constexpr std::int32_t kNameWidth = 50;

// The columns of the list's statement.
enum Column : std::size_t {
    Kontrahent,
    DataWystawienia,
    WartoscOdniesienia,
    WartoscPotracenia,
    Numer,
    TypDokumentu,
    IdFprom,
    NazwaFunduszu,
};

class WykazFakRRRap final : public framework::ReportProcedure {
  public:
    explicit WykazFakRRRap(std::uint8_t preview) : ReportProcedure(preview) {}

  protected:
    std::string procedureName() const override { return "WykazFak_RR_Rap"; }
    const report::Layout& layout() const override { return wykazFakRRLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
    }
    // A message made from the list has its subject and no recipient.
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return "Wykaz dokumentów handlowych"; }

    void readVariantParameters() override {
        // Read before the shape copies the range: only a catalogue start works on the host's.
        found_ = framework::WorkingDateRange::asFound();
        readVariant(WykazFakRRFields, v_);
    }

    void prepare() override {
        const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
        WykazFakRRLaunch launch;
        launch.catalogue = params.KONTEKST.str() == kCatalogue;
        launch.rodzaj = v_.Rodzaj;
        if (!launch.catalogue) {
            found_.putBack();
            launch.filtr = params.FILTR.str();
            launch.filtrSql = params.FILTRSQL.str();
            launch.order = params.ORDER.str();
        }
        launch.dataOd = glo().DATA_OD_LOC;
        launch.dataDo = glo().DATA_DO_LOC;
        launch.idFirmy = glo().ID_FIRMY;
        launch.accessFilter = clipped(temba::filtryDostepu().HANDLOWE);
        statements_ = wykazFakRRStatements(launch);
        if (!launch.accessFilter.empty()) {
            uwagi_ = framework::printout::kDocumentAccessNote;
        }
        filtered_ = !clipped(params.FILTR.str()).empty() || !clipped(params.FILTRSQL.str()).empty();
        nfirmy_ = temba::cutString(vorrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                                                   std::to_string(glo().ID_FIRMY)),
                                   50);
        stopka_ = temba::cutString(framework::printout::programFooterTextDated(), 100);
    }

    // The rows the list will print; 0 when there are none.
    std::optional<long long> progressTotal() override {
        const std::string count = vorrun::FUNCSQL(statements_.count);
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        return db::wholeValue(count);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_NAGLOWEK", "BOX_PODSUMOWANIE"});
        if (filtered_) {
            r.control("STRING_FILTRY").unhide();
        }
        r.set("NFIRMY", nfirmy_);
        r.set("UWAGI", uwagi_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("STOPKA", stopka_);
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS);
        r.set("NAZWA_FUNDUSZU", std::string());
    }

    void processRecord() override {
        printBand("FUNDUSZNAGLOWEK");
        vorrun::CloseSqlAtEnd closeSql;
        const bool open = vorrun::ESQL(statements_.main);
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        lp_ = 0;
        rows_ = 0;
        odniesienie_ = Decimal();
        potracenie_ = Decimal();
        fundusz_ = 0;
        while (open && vorrun::nextRow(db::VAX())) {
            row(db::VAX());
        }
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        if (rows_ == 0) {
            printBand("NAGLOWEK");
        }
        podsumowanie();
    }

  private:
    void podsumowanie() {
        report().set("SUMA_ODNIESIENIA", odniesienie_);
        report().set("SUMA_POTRACENIA", potracenie_);
        printBand("PODSUMOWANIE");
    }

    // A purchase document's values stay hidden from a user without the right to purchase
    // prices; the right is asked once, at the first such document.
    bool showsPurchasePrices() {
        if (!cenyZakupu_) {
            cenyZakupu_ = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) != 0;
        }
        return *cenyZakupu_;
    }

    // One invoice of a fund: a new fund closes the block before it and opens its own.
    void row(const db::ResultChannel& vax) {
        report::Report& r = report();
        Decimal odniesienie = vax.amount(WartoscOdniesienia);
        Decimal potracenie = vax.amount(WartoscPotracenia);
        r.set("NUMER", temba::cutString(vax.value(Numer), 30));
        r.set("DATA", static_cast<std::int64_t>(db::wholeValue(vax.value(DataWystawienia))));
        r.set("NAZWA_FUNDUSZU", temba::cutString(vax.value(NazwaFunduszu), 50));
        const std::int64_t fundusz = db::wholeValue(vax.value(IdFprom));
        if (fundusz != fundusz_) {
            if (fundusz_ > 0) {
                podsumowanie();
                odniesienie_ = Decimal();
                potracenie_ = Decimal();
                lp_ = 0;
            }
            printBand("FUNDUSZNAGLOWEK");
            printBand("NAGLOWEK");
        }
        fundusz_ = fundusz;
        ++rows_;
        if (clipped(vax.value(TypDokumentu)) == "z" && !showsPurchasePrices()) {
            odniesienie = Decimal();
            potracenie = Decimal();
        }
        ++lp_;
        odniesienie_ += odniesienie;
        potracenie_ += potracenie;
        r.set("LP", static_cast<std::int64_t>(lp_));
        r.set("WARTOSC_ODNIESIENIA", odniesienie);
        r.set("WARTOSC_POTRACENIA", potracenie);
        const std::string name =
            vorrun::REPLACEPROC2(temba::cutCString(vax.value(Kontrahent), 1001), "\r\n", " ");
        framework::Wrap lines(name, kNameWidth);
        r.set("KONTRAHENT", temba::cutString(lines.next(), kNameWidth));
        printBand("POZYCJA");
        while (lines.more()) {
            r.set("KONTRAHENT1", temba::cutString(lines.next(), kNameWidth));
            printBand("POZYCJA1");
        }
    }

    WykazFakRRVariant v_;
    framework::WorkingDateRange found_;  // so a list start leaves the working copies as they were
    WykazFakRRStatements statements_;
    std::string uwagi_;
    std::string nfirmy_;
    std::string stopka_;
    bool filtered_ = false;
    std::optional<bool> cenyZakupu_;
    std::int32_t lp_ = 0;  // within the fund
    long long rows_ = 0;
    std::int64_t fundusz_ = 0;
    Decimal odniesienie_;
    Decimal potracenie_;
};

}  // namespace

void WykazFak_RR_Rap(std::uint8_t preview) {
    WykazFakRRRap(preview).run();
}

}  // namespace qv::farmer_eu_invoices
