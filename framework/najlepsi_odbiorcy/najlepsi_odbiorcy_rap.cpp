// The best-customers / best-suppliers ranking on the report-procedure shape: the view yields
// the current company's row, whose body sends two statements (the total, then the contractors
// with their turnover) and prints one line per contractor and a summary.

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "framework/najlepsi_odbiorcy_war.h"
#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

using temba::glo;

constexpr std::int32_t kOpenEnd = 99999;
constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach handlowych, dostępnych dla obecnie "
    "zalogowanego użytkownika.";

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

std::string clipped(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// A value of the database as a decimal of 2 places; empty (no row, NULL) is 0.
Decimal amount(const std::string& text) {
    if (text.empty()) {
        return Decimal(0);
    }
    if (auto value = Decimal::parse(text)) {
        return value->rounded(2);
    }
    return Decimal::fromDouble(std::strtod(text.c_str(), nullptr), 2);
}

class NajlepsiOdbiorcyRap final : public ReportProcedure {
  public:
    NajlepsiOdbiorcyRap(std::uint8_t preview, std::uint8_t suppliers)
        : ReportProcedure(preview), dostawcy_(suppliers == 1) {}

  protected:
    std::string procedureName() const override { return "NajlepsiOdbiorcy_Rap"; }
    const report::Layout& layout() const override { return najlepsiOdbiorcyLayout(); }
    ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }

    void readVariantParameters() override { readVariant(NajlepsiOdbiorcyKeys, v_); }

    void prepare() override {
        topText_ = v_.TopOK == 1 ? "top " + std::to_string(v_.Top) : std::string();
        const std::string filter = clipped(temba::filtryDostepu().HANDLOWE);
        if (!filter.empty()) {
            uwagi_ = kAccessNote;
            warunekDostepu_ = " and " + vorrun::REPLACEPROC2(filter, "a.", "");
        }
        temba::FixedString<50> firma;
        firma = vorrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                                std::to_string(glo().ID_FIRMY));
        firma_ = firma.str();
        stopka_ = "Wydrukowano z programu Tovarix dla Windows (wersja " +
                  wersjaStopki(glo().WERSJABAZY) + ")" + " dnia " +
                  formatPicture(static_cast<std::int64_t>(today()), "d17");
    }

    void customizeReport(report::Report& r) override {
        if (vorrun::POBIERZPARAMKONF("u", "DrukujTlo") != "Tak") {
            r.control("BOX1").setFill(report::kNoColour);
            r.control("BOX2").setFill(report::kNoColour);
        }
        if (dostawcy_) {
            r.control("TYTUL").setText("Najlepsi dostawcy");
        }
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("FIRMA", firma_);
        r.set("ZAKRESOPIS", glo().ZAKRESOPIS_LOC);
        r.set("UWAGI", uwagi_);
        r.set("STOPKA", stopka_);
        r.set("CPCSPGOFPGSTR", std::string());
    }

    void processRecord() override {
        printBand("NAGLOWEK");
        printBand("NAGLOWEK2");
        const std::int32_t koniec = glo().DATA_DO_LOC == 0 ? kOpenEnd : glo().DATA_DO_LOC;
        const NajlepsiOdbiorcySql sql = najlepsiOdbiorcySql(
            dostawcy_, glo().ID_FIRMY, glo().DATA_OD_LOC, koniec, topText_, warunekDostepu_);
        CloseSqlAtEnd closeSql;
        // The total runs beside the rows statement, so that the two scans of the documents
        // take the time of one; where nothing can run beside the report's connection, the
        // total runs first on it.
        std::future<db::RowsBeside> total = db::startBeside(*db::currentConnection(), sql.suma);
        if (!total.valid()) {
            readTotal(sql.suma);
        }
        const bool rowsOpen = vorrun::EXECSQL(sql.wiersze);
        const std::string rowsError = rowsOpen ? std::string() : vorrun::FILEERRORMSG();
        const bool firstRow = rowsOpen && vorrun::nextRow(db::VAX());
        if (total.valid()) {
            takeTotal(total.get());
        }
        if (!rowsOpen) {
            stopOnFailure(rowsError);
        }
        printRows(rowsOpen, firstRow);
    }

  private:
    // The free-SQL statement is ended however the body ends.
    struct CloseSqlAtEnd {
        CloseSqlAtEnd() = default;
        CloseSqlAtEnd(const CloseSqlAtEnd&) = delete;
        CloseSqlAtEnd& operator=(const CloseSqlAtEnd&) = delete;
        ~CloseSqlAtEnd() { vorrun::CLOSESQL(); }
    };

    void takeTotal(const db::RowsBeside& total) {
        suma_ = Decimal(0);
        if (!total.ok) {
            stopOnFailure(total.error);
            return;
        }
        if (!total.rows.empty() && !total.rows.front().empty()) {
            suma_ = amount(total.rows.front().front());
        }
    }

    // The statement's failure in the stop dialog; the report goes on when the user says so.
    bool execute(const std::string& sql) {
        if (vorrun::EXECSQL(sql)) {
            return true;
        }
        stopOnFailure(vorrun::FILEERRORMSG());
        return false;
    }

    void readTotal(const std::string& sql) {
        suma_ = Decimal(0);
        if (execute(sql) && vorrun::nextRow(db::VAX())) {
            suma_ = amount(db::VAX().value(0));
        }
        vorrun::CLOSESQL();
    }

    // The rows of the statement when it opened, the first one already read when `row` is true.
    void printRows(bool open, bool row) {
        std::int32_t lp = 0;
        Decimal procent(0);
        Decimal sumaObrotow(0);
        Decimal sumaProcentow(0);
        report::Report& r = report();
        for (; row; row = vorrun::nextRow(db::VAX())) {
            ++lp;
            const Decimal obrot = amount(db::VAX().value(1));
            if (!suma_.isZero()) {
                procent = (Decimal::divide(obrot, suma_, 12) * Decimal(100)).rounded(2);
            }
            sumaObrotow += obrot;
            sumaProcentow += procent;
            r.set("LP", static_cast<std::int64_t>(lp));
            r.set("NAZWAKONTRAHENTA", temba::cutString(db::VAX().value(0), 50));  // STRING(50)
            r.set("OBROTKONTRAHENTA", obrot);
            r.set("PROCENTOBROTU", procent);
            printBand("POZYCJA");
        }
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        if (lp > 0) {
            sumaProcentow = std::min(sumaProcentow, Decimal(100));
            r.set("OBROT2", sumaObrotow);
            r.set("PROCENT2", sumaProcentow);
            printBand("PODSUMOWANIE");
        }
    }

    bool dostawcy_;
    NajlepsiOdbiorcyVariant v_;
    std::string topText_;
    std::string uwagi_;
    std::string warunekDostepu_;
    std::string firma_;
    std::string stopka_;
    Decimal suma_;
};

}  // namespace

NajlepsiOdbiorcySql najlepsiOdbiorcySql(bool dostawcy, std::int32_t firma, std::int32_t od,
                                        std::int32_t doDnia, std::string_view top,
                                        std::string_view warunekDostepu) {
    const std::string koniec = std::to_string(doDnia == 0 ? kOpenEnd : doDnia);
    const std::string zakres = "  where id_firmy = " + std::to_string(firma) +
                               "  and   DATA_SPRZEDAZY between " + std::to_string(od) + " and " +
                               koniec;
    const std::string warunek(warunekDostepu);
    NajlepsiOdbiorcySql sql;
    if (!dostawcy) {
        sql.suma = "select sum(wartosc_netto)  from dokument_handlowy" + zakres +
                   "  and   (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks') and (TRYBREJESTRACJI = "
                   "0 or TRYBREJESTRACJI = 3)" +
                   warunek;
    } else {
        sql.suma = "select sum(wartosc_netto)  from dokument_handlowy" + zakres +
                   "  and   (TYP_DOKUMENTU = 'z' or TYP_DOKUMENTU = 'kz') and TRYBREJESTRACJI = 0" +
                   warunek;
    }
    const std::string typy = dostawcy ? "  and   (TYP_DOKUMENTU = 'z' or TYP_DOKUMENTU = 'kz')"
                                      : "  and   (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks')";
    const std::string tryb =
        dostawcy ? padded("  and   TRYBREJESTRACJI = 0", 57)
                 : padded("  and   (TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3)", 82);
    sql.wiersze = "select " + std::string(top) + " k.nazwa," + " o.obrot" + " from kontrahent k," +
                  " (select sum(wartosc_netto) obrot, id_kontrahenta" + "  from dokument_handlowy" +
                  zakres + typy + tryb + warunek + "  group by id_kontrahenta) o" +
                  " where k.id_kontrahenta = o.id_kontrahenta" + " order by o.obrot DESC";
    return sql;
}

void NAJLEPSIODBIORCY_RAP(std::uint8_t preview, std::uint8_t suppliers) {
    NajlepsiOdbiorcyRap(preview, suppliers).run();
}

}  // namespace qv::framework
