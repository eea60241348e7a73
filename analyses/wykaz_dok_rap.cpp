// The document registers on the report-procedure shape: the view yields the current
// warehouse's row, whose body runs the register's statement and prints one line per document
// and the totals. One core serves both; RegisterKind says where they differ.

#include <cstdint>
#include <string>

#include "analyses/analysis_shape.h"
#include "analyses/wykaz_dok.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/text_functions.h"

namespace qv::analyses {
namespace {

using temba::glo;

constexpr const char* kCatalogue = "REJ_DOK";
constexpr std::int32_t kNameWidth = 50;

// The columns of the warehouse register's statement.
enum MagColumn : std::size_t {
    MagNumer,
    MagData,
    MagNetto,
    MagBrutto,
    MagKontrahent,
    MagNumerHandlowego,
    MagDataHandlowego,
    MagMagazynDocelowy,
    MagZakupNetto,
    MagZakupBrutto,
    MagPrzychod,
};

// The columns of the trade register's statement.
enum HandlColumn : std::size_t {
    HandlKontrahent,
    HandlData,
    HandlNetto,
    HandlBrutto,
    HandlNumer,
    HandlTyp,
};

// A day number for a date control; a missing date (no trade document) prints blank.
report::FieldValue dayValue(const std::string& text) {
    if (clipped(text).empty()) {
        return std::string();
    }
    return static_cast<std::int64_t>(db::wholeValue(text));
}

class WykazDokRap final : public framework::ReportProcedure {
  public:
    WykazDokRap(const RegisterKind& kind, std::uint8_t preview)
        : ReportProcedure(preview), kind_(kind) {}

  protected:
    std::string procedureName() const override { return std::string(kind_.procedure); }
    const report::Layout& layout() const override {
        return warehouse() ? wykazDokMagLayout() : wykazDokHandlLayout();
    }
    framework::ViewSpec viewSpec() const override {
        return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
    }
    // A message made from the register has its subject and no recipient.
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return std::string(kind_.subject); }

    void readVariantParameters() override {
        // Read before the shape copies the range: only a catalogue start works on the host's.
        found_ = WorkingDateRange::asFound();
        if (kind_.warehouseVariant) {
            readVariant(WykazDokMagFields, v_);
        }
    }

    void prepare() override {
        const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
        RegisterLaunch launch;
        launch.catalogue = params.KONTEKST.str() == kCatalogue;
        if (kind_.warehouseVariant) {
            launch.warehouseCondition = warehouseCondition(v_, glo().ID_MAGAZYNU, glo().ID_FIRMY);
        }
        if (!launch.catalogue) {
            found_.putBack();
            if (kind_.warehouseVariant && v_.Magazyny != 0) {
                vorrun::MSG_OSTRZEZENIE(
                    std::string("Przy włączonym wariancie magazynu \"") +
                    (v_.Magazyny == 1 ? "Wszystkie" : "Wybrany") +
                    "\" nie można z tego miejsca wydrukować raportu.|Proszę wejść w menu "
                    "Raporty->Zestawienia->Rejestry dokumentów");
                endRun(temba::RequestCancelled);
            }
            launch.filtr = params.FILTR.str();
            launch.filtrSql = params.FILTRSQL.str();
            launch.order = params.ORDER.str();
        }
        launch.dataOd = glo().DATA_OD_LOC;
        launch.dataDo = glo().DATA_DO_LOC;
        launch.idFirmy = glo().ID_FIRMY;
        launch.accessFilter = clipped(temba::filtryDostepu().*kind_.accessFilter);
        statements_ = registerStatements(kind_, launch);
        if (!launch.accessFilter.empty()) {
            uwagi_ = framework::printout::kDocumentAccessNote;
        }
        filtered_ = !clipped(params.FILTR.str()).empty() || !clipped(params.FILTRSQL.str()).empty();
        cenyZakupu_ = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) == 1;
        nfirmy_ = temba::cutString(vorrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                                                   std::to_string(glo().ID_FIRMY)),
                                   50);
        stopka_ = temba::cutString(framework::printout::programFooterTextDated(), 100);
    }

    // The documents the register will print; 0 when the count fails.
    std::optional<long long> progressTotal() override {
        return db::wholeValue(vorrun::FUNCSQL(statements_.count));
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_NAGLOWEK", "BOX_PODSUMOWANIE"});
        if (filtered_) {
            r.control("STRING_FILTRY").unhide();
        }
        if (warehouse() && !cenyZakupu_) {
            for (const char* use :
                 {"STRING_WG_CEN_ZAKUPU", "STRING_ZAKUP_NETTO", "ZAKUP", "SUMA_ZAKUP"}) {
                r.control(use).hide();
            }
        }
        r.set("NFIRMY", nfirmy_);
        r.set("UWAGI", uwagi_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("STOPKA", stopka_);
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS);
    }

    void processRecord() override {
        if (warehouse()) {
            report().set("MAGAZYN", warehouseText());
        }
        vorrun::CloseSqlAtEnd closeSql;
        const bool open = vorrun::ESQL(statements_.main);
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        printBand("NAGLOWEK");
        lp_ = 0;
        while (open && vorrun::nextRow(db::VAX())) {
            if (warehouse()) {
                warehouseRow(db::VAX());
            } else {
                tradeRow(db::VAX());
            }
        }
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        report::Report& r = report();
        r.set("SUMA_NETTO", netto_);
        r.set("SUMA_BRUTTO", brutto_);
        r.set(warehouse() ? "SUMA_ZAKUP" : "SUMA_VAT", warehouse() ? zakup_ : vat_);
        printBand("PODSUMOWANIE");
    }

  private:
    bool warehouse() const { return kind_.rows == RegisterRows::Warehouse; }

    // "Wszystkie magazyny", or the warehouse's symbol and name: the chosen one, else the
    // current one; empty when it cannot be read.
    std::string warehouseText() const {
        if (v_.Magazyny != 0 && v_.Magazyny != 2) {
            return "Wszystkie magazyny";
        }
        const std::string id = v_.Magazyny == 2 && v_.IdMagazynu > 0
                                   ? db::sqlNumber(v_.IdMagazynu)
                                   : std::to_string(glo().ID_MAGAZYNU);
        try {
            const auto row = db::currentConnection()->run(
                "select symbol, nazwa from magazyn where id_magazynu=" + id);
            if (row->next()) {
                return temba::cutCString(row->text(0) + "  (" + clipped(row->text(1)) + ")", 51);
            }
        } catch (const db::Error&) {
            // Not readable: no warehouse line.
        }
        return {};
    }

    // A warehouse document: without a contractor the target warehouse; the purchase value of
    // an issue from its deliveries, of a receipt its net value (0, with its values, without
    // the right to purchase prices).
    void warehouseRow(const db::ResultChannel& vax) {
        report::Report& r = report();
        Decimal netto = vax.amount(MagNetto);
        Decimal brutto = vax.amount(MagBrutto);
        Decimal zakup;
        if (clipped(vax.value(MagPrzychod)) != "1") {
            zakup = vax.amount(MagZakupNetto);
        } else {
            if (!cenyZakupu_) {
                netto = Decimal();
                brutto = Decimal();
            }
            zakup = netto;
        }
        std::string kontrahent = temba::cutString(vax.value(MagKontrahent), 50);
        if (clipped(kontrahent).empty()) {
            kontrahent = vax.value(MagMagazynDocelowy);
        }
        ++lp_;
        netto_ += netto;
        brutto_ += brutto;
        zakup_ += zakup;
        r.set("LP", static_cast<std::int64_t>(lp_));
        r.set("NUMER", temba::cutString(vax.value(MagNumer), 30));
        r.set("DATA", dayValue(vax.value(MagData)));
        r.set("KONTRAHENT", temba::cutString(kontrahent, 100));
        r.set("NUMER_HANDLOWEGO", temba::cutString(vax.value(MagNumerHandlowego), 30));
        r.set("DATA_HANDLOWEGO", dayValue(vax.value(MagDataHandlowego)));
        r.set("NETTO", netto);
        r.set("BRUTTO", brutto);
        r.set("ZAKUP", zakup);
        printBand("POZYCJA");
    }

    // A trade document: VAT the gross less the net; a purchase document without the right to
    // purchase prices 0; the contractor's name over as many lines of 50 as it needs.
    void tradeRow(const db::ResultChannel& vax) {
        report::Report& r = report();
        Decimal netto = vax.amount(HandlNetto);
        Decimal brutto = vax.amount(HandlBrutto);
        Decimal vat = brutto - netto;
        if (clipped(vax.value(HandlTyp)) == "z" && !cenyZakupu_) {
            netto = brutto = vat = Decimal();
        }
        ++lp_;
        netto_ += netto;
        brutto_ += brutto;
        vat_ += vat;
        r.set("LP", static_cast<std::int64_t>(lp_));
        r.set("NUMER", temba::cutString(vax.value(HandlNumer), 30));
        r.set("DATA", dayValue(vax.value(HandlData)));
        r.set("NETTO", netto);
        r.set("BRUTTO", brutto);
        r.set("VAT", vat);
        const std::string name =
            vorrun::REPLACEPROC2(temba::cutCString(vax.value(HandlKontrahent), 1001), "\r\n", " ");
        framework::Wrap lines(name, kNameWidth);
        r.set("KONTRAHENT", temba::cutString(lines.next(), kNameWidth));
        printBand("POZYCJA");
        while (lines.more()) {
            // A further line keeps its whole width of 50.
            r.set("KONTRAHENT1", lines.next());
            printBand("POZYCJA1");
        }
    }

    const RegisterKind& kind_;
    WykazDokMagVariant v_;
    WorkingDateRange found_;  // so a list start leaves the working copies as they were
    RegisterStatements statements_;
    std::string uwagi_;
    std::string nfirmy_;
    std::string stopka_;
    bool filtered_ = false;
    bool cenyZakupu_ = false;
    std::int32_t lp_ = 0;
    Decimal netto_;
    Decimal brutto_;
    Decimal zakup_;
    Decimal vat_;
};

}  // namespace

void WykazDokMag_Rap(std::uint8_t preview) {
    WykazDokRap(kWykazDokMag, preview).run();
}

void WykazDokHandl_Rap(std::uint8_t preview) {
    WykazDokRap(kWykazDokHandl, preview).run();
}

}  // namespace qv::analyses
