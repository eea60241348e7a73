// The demand letter on the report-procedure shape: the view yields the current company; its
// one row prints the whole letter.

#include <set>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/diktar.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"
#include "settlements/settlement_report.h"
#include "settlements/wezwanie.h"

namespace qv::settlements {
namespace {

using temba::glo;

// The answer of MSG_PYTANIE that counts as consent; interestTable ends the run on any other.
constexpr int kButtonYes = 2;

// Filled by position from the four columns selected in prepare, so the order of the fields and of
// the select list must stay the same.
struct Settlement {
    std::string typPlatnika;
    std::int64_t idPlatnika = 0;
    std::int64_t idFirmy = 0;
    std::int64_t dataWystawienia = 0;
};

// The variant parameters and the settlement's row are gathered into fields first; customizeReport
// then sets what is fixed for the letter, and processRecord prints it. Within processRecord the
// currency has to be chosen before any interest is computed or the amount is put into words,
// because both read waluta_.
class WezwanieRap final : public SettlementReport {
  public:
    WezwanieRap(std::uint8_t preview, double settlement)
        : SettlementReport(preview), settlement_(settlement) {}

  protected:
    std::string procedureName() const override { return "Wezwanie_Rap"; }
    const report::Layout& layout() const override { return wezwanieLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    bool printsPageOfPages() const override { return false; }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        LetterVariant v;
        readVariant(WezwanieFields, v);
        drukujOdsetki_ = v.DrukujOdsetki;
        dataOdsetek_ = v.DataOdsetek;
        naliczajZaZaplaty_ = v.NaliczajZaZaplaty;
        drukujWlasnyOpis_ = v.DrukujWlasnyOpis;
        opis_ = v.Opis;
        idTabOds_ = v.IdTabeliOdsetek;
        idRachunku_ = v.IdRachunku;
        polozeniePlatnika_ = v.PolozeniePlatnika;
        // A day of 0 means the day of printing, so a variant saved without a date follows the
        // calendar. After this the date is usable in the interest query and in the table header.
        if (dataOdsetek_ == 0) {
            dataOdsetek_ = static_cast<std::int32_t>(today());
        }
    }

    void prepare() override {
        // The id arrives as a double and goes through a whole number, because to_string on a
        // double would write 102 as "102.000000".
        const auto found = statementRows(
            "select typ_platnika,id_platnika,id_firmy,data_wystawienia from rozrachunek "
            "where id_rozrachunku=" +
                std::to_string(static_cast<long long>(settlement_)),
            OnFailure::EndRun);
        // Without a row the payer block and bank lines stay empty, and markedMode then refuses the
        // marked settlements, as there is no payer or company to select them by.
        if (!found.empty()) {
            const Row& r = found.front();
            settlementFound_ = true;
            row_ = {clipped(r[0]), db::wholeValue(r[1]), db::wholeValue(r[2]),
                    db::wholeValue(r[3])};
            nazwaPlatnik_ = payerBlock(row_.typPlatnika, row_.idPlatnika, row_.dataWystawienia);
            bank_ = companyBankLines(row_.idFirmy, idRachunku_);
            temba::fetchFirma(static_cast<double>(row_.idFirmy));
        }
        framework::PODAJNAGLOWEKMAGAZYNU(glo().ID_MAGAZYNU, naglowekFirmowy_);
        // Only payers of kind "k" have an address looked up. The global is assigned in the other
        // case too, so an address left by an earlier letter is not used for this one.
        // outlookRecipient reads it from there.
        glo().EMAILADRESS =
            row_.typPlatnika == "k" ? framework::POBIERZEMAILKONTRAHENTA(row_.idPlatnika) : "";
        glo().SUBJECT = "Wezwanie do zapłaty";
    }

    void customizeReport(report::Report& r) override {
        r.set("NAGLOWEKFIRMOWY", naglowekFirmowy_);
        r.set("NAZWA_PLATNIK", nazwaPlatnik_);
        r.set("NAZWA_BANKU", bank_.nazwaBanku);
        r.set("KONTO_BANKU", bank_.kontoBanku);
        r.set("DATA_WYDRUKU", static_cast<std::int64_t>(today()));
        r.set("PAR:DATAODSETEK", static_cast<std::int64_t>(dataOdsetek_));
        r.set("PAR:OPIS", opis_);
        shadeBoxes(r, {"BOX1", "BOX2"});
        companyFound_ = temba::fetchFirma(glo().ID_FIRMY);
        if (!companyFound_) {
            r.control("IMAGE1").hide();
            return;
        }
        r.set("FIR:NAZWA_PELNA", temba::firma().NAZWA_PELNA);
        showLogo(r, temba::firma().PLIK_LOGO, "IMAGE1", "NAGLOWEKFIRMOWY");
        // The controls of the interest column sit in three bands, so each is hidden by name. A
        // control added to that column has to join this list.
        if (drukujOdsetki_ != 1) {
            for (const char* hidden : {"STRING_ODSETKI", "PAR:DATAODSETEK", "ODSETKI_ROZRACH",
                                       "SUMA_ODSETEK", "LINE_ODS1", "LINE_ODS2"}) {
                r.control(hidden).hide();
            }
            for (const char* box : {"BOX1", "BOX2"}) {
                report::ControlRef control = r.control(box);
                control.setWidth(5000 - control.x());
            }
        }
        if (polozeniePlatnika_ > 0) {
            report::ControlRef block = r.control("NAZWA_PLATNIK");
            // Millimetres to thousandths of an inch.
            block.setX(block.x() + static_cast<std::int32_t>(polozeniePlatnika_ * 10000LL / 254));
        }
    }

    // Prints the letter from top to bottom. D1 and D2 wait for the first row, so with no rows they
    // are left out, while the totals and D6 are still printed.
    void processRecord() override {
        report::Report& r = report();
        if (companyFound_) {
            printBand("RPT:NAGLOWEKFIRMY");
        }
        // Initialised by position in the order of LetterRows. Both the single settlement and the
        // payer's data are passed; letterRowsSql picks one of them by the marked flag.
        LetterRows query{"",
                         settlement_,
                         markedMode(),
                         glo().ID_UZYTKOWNIKA,
                         row_.typPlatnika,
                         row_.idPlatnika,
                         row_.idFirmy};
        // chooseCurrency needs the filled query to find the marked settlements, so the suffix can
        // only be set afterwards. "_wal" makes the rows statement read the amounts in the
        // settlement's own currency.
        query.suffix = chooseCurrency(query) ? "_wal" : "";
        const auto lines = statementRows(letterRowsSql(query), OnFailure::EndRun);
        Decimal razWar;
        Decimal razPoz;
        Decimal sumaOdsetek;
        std::int64_t table = -1;  // decided once, at the first row
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The columns come in the order of letterRowsSql: number, issue date, gross value,
            // remaining amount, due date and settlement id.
            const Row& line = lines[i];
            if (i == 0) {
                printBand("RPT:D1");
                printBand("RPT:D2");
            }
            Decimal odsetki;
            if (drukujOdsetki_ == 1) {
                // -1 means not yet decided and 0 means no interest, so a 0 from interestTable
                // keeps the later rows from asking the user again. As the choice is made inside
                // the loop, a letter without rows or without interest raises no question about
                // tables.
                if (table < 0) {
                    table = interestTable();
                }
                // With table 0 the row's interest stays zero and the letter is printed all the
                // same.
                if (table > 0) {
                    odsetki = db::amountValue(interestOf(db::wholeValue(line[5]), table));
                }
                sumaOdsetek += odsetki;
            }
            const Decimal wartosc = db::amountValue(line[2]);
            const Decimal pozostalo = db::amountValue(line[3]);
            // The band prints the values held at that moment, so all of them are set anew for each
            // row before D3.
            r.set("H:NUMER", line[0]);
            r.set("H:DATA_WYSTAWIENIA", db::wholeValue(line[1]));
            r.set("H:WARTOSC_BRUTTO", wartosc);
            r.set("H:POZOSTALO", pozostalo);
            r.set("H:TERMIN_PLATNOSCI", db::wholeValue(line[4]));
            r.set("ODSETKI_ROZRACH", odsetki);
            printBand("RPT:D3");
            razWar += wartosc;
            razPoz += pozostalo;
        }
        // Remaining amounts of 1000.00 and 200.00 with interest of 15.50 give 1215.50. When
        // interest is off its sum stays zero and this equals the remaining total.
        const Decimal razem = razPoz + sumaOdsetek;
        r.set("RAZ_WAR", razWar);
        r.set("RAZ_POZ", razPoz);
        r.set("SUMA_ODSETEK", sumaOdsetek);
        r.set("RAZEM", razem);
        // waluta_ is empty for the base currency. The amount becomes a double only for the
        // wording; the printed figure stays a Decimal.
        r.set("SLOWNIE_TEKST", vorrun::SLOWNIE(razem.toDouble(), waluta_));
        const bool ownRemarks = drukujWlasnyOpis_ == 1 && !clipped(opis_).empty();
        if (ownRemarks) {
            // Has to happen before D4 is printed, since the caption belongs to that band. The own
            // remarks in D5 then take the place of the seven-day sentence.
            r.control("STRING_7DNI").setText("");
        }
        printBand("RPT:D4");
        if (ownRemarks) {
            printBand("RPT:D5");
        }
        printBand("RPT:D6");
    }

  private:
    // Marks apply outside group printing, when the user has marked settlements.
    bool markedMode() {
        // Both tests come before the query, so group printing and an unknown settlement always use
        // the single id.
        if (app::outputState().TrybWydrukuGrupowego == 1 || !settlementFound_) {
            return false;
        }
        // This counts the user's marks whatever their payer; markedCondition narrows them to the
        // payer and company of the letter later.
        return db::wholeValue(
                   firstValue("select count(*) from zaznaczone where uzycie=5 and id_sesji=" +
                                  std::to_string(glo().ID_UZYTKOWNIKA),
                              OnFailure::EndRun)) > 0;
    }

    // The currency of the letter: true when the settlement's own currency was chosen. Only a
    // foreign symbol asks (a blank or the base one is the base currency), in group printing too.
    // Marked settlements of several currencies print in the base currency without a question.
    bool chooseCurrency(const LetterRows& query) {
        std::string symbol;
        if (query.marked) {
            std::set<std::string> symbols;
            for (const Row& r :
                 statementRows("select distinct isnull(h.sym_wal,'') from ROZRACHUNEK_V h "
                               "where " +
                                   markedCondition(query),
                               OnFailure::EndRun)) {
                const std::string s = clipped(r[0]);
                // A blank symbol is counted as the base currency. With base PLN, marks of "" and
                // "PLN" make one symbol, while "" and "EUR" make two and lead to the base
                // currency.
                symbols.insert(s.empty() ? clipped(glo().WAL_BAZOWA) : s);
            }
            // This also covers an empty set, so the query below runs only when all the marks agree
            // on one currency.
            if (symbols.size() != 1) {
                return false;
            }
            // Any row will do, since all of them stand for the same currency. The raw symbol may
            // still be blank, which the test below treats as the base currency.
            symbol = firstValue(
                "select top 1 h.sym_wal from ROZRACHUNEK_V h where " + markedCondition(query),
                OnFailure::EndRun);
        } else {
            symbol = firstValue("select sym_wal from rozrachunek_v where id_rozrachunku=" +
                                    std::to_string(static_cast<long long>(settlement_)),
                                OnFailure::EndRun);
        }
        symbol = clipped(symbol);
        const std::string base = clipped(glo().WAL_BAZOWA);
        if (symbol.empty() || db::compareText(symbol, base) == 0) {
            return false;
        }
        // The buttons are the base currency and then the settlement's own, so 2 is the foreign one
        // and any other answer keeps the base.
        if (win::message("W jakiej walucie drukować dokument?", "TOVARIX: Pytanie",
                         win::Icon::Exclamation, "&" + base + "|&" + symbol, 1) != 2) {
            return false;
        }
        // Set only on this path, so a non-empty waluta_ also tells interestOf that the letter is
        // in the foreign currency. At most four characters are kept.
        waluta_ = symbol.substr(0, 4);
        return true;
    }

    // The interest table of the letter: the contractor's own one or the variant's, with the
    // question when they differ; the picker when there is none. 0: no interest.
    std::int64_t interestTable() {
        std::int64_t table = 0;
        // Only a payer of kind "k" can have a table of its own; for others the value stays 0 and
        // the variant's table is taken next.
        if (row_.typPlatnika == "k") {
            table = db::wholeValue(
                firstValue("select isnull(id_tabeli_odsetek,0) from kontrahent where "
                           "id_kontrahenta=" +
                               std::to_string(row_.idPlatnika),
                           OnFailure::EndRun));
        }
        if (table <= 0) {
            table = idTabOds_;
        }
        // With 3 for the contractor and 5 in the variant the user is asked, and consent gives 5.
        // With 3 and 0 the contractor's 3 is used without a question, with 0 and 5 the variant's
        // 5, and with 0 and 0 the picker opens.
        if (idTabOds_ > 0 && table != idTabOds_) {
            if (vorrun::MSG_PYTANIE("W parametrach wydruku wybrano inną tabelę odsetek niż jest "
                                    "przypisana dla kontrahenta!|Czy kontynuować?") != kButtonYes) {
                endRun(temba::RequestCancelled);
            }
            table = idTabOds_;
        }
        if (table == 0) {
            // The picker takes its request and returns its answer through these globals. They are
            // saved and put back so that the report's own request state survives, and the answer
            // must be read before the restore.
            const int request = temba::GLOBALREQUEST;
            const int response = temba::GLOBALRESPONSE;
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::TABELA_ODSETEK_BRW();
            const bool chosen = temba::GLOBALRESPONSE == temba::RequestCompleted;
            temba::GLOBALREQUEST = request;
            temba::GLOBALRESPONSE = response;
            if (!chosen) {
                // Leaving the picker does not stop the letter; the user is warned and the rows get
                // zero interest.
                vorrun::MSG_OSTRZEZENIE(
                    "Nie wybrano tabeli odsetek!|Brak możliwości naliczenia odsetek.");
                return 0;
            }
            // The picker leaves the chosen row in this shared buffer, so it is read only after a
            // completed selection.
            table = static_cast<std::int64_t>(siblings::tabelaOdsetek().ID_TABELI);
        }
        return table;
    }

    // The database function computes the interest of one settlement up to dataOdsetek_. The fourth
    // argument is 1 when the letter is in the foreign currency, so the interest matches the
    // amounts it is added to.
    std::string interestOf(std::int64_t settlement, std::int64_t table) {
        return firstValue("select dbo.QF_Func_PodajKwoteOdsetek(" + std::to_string(settlement) +
                              "," + std::to_string(table) + "," + std::to_string(dataOdsetek_) +
                              "," + (waluta_.empty() ? "0" : "1") + "," +
                              std::to_string(static_cast<int>(naliczajZaZaplaty_)) + ")",
                          OnFailure::EndRun);
    }

    double settlement_;
    std::uint8_t drukujOdsetki_ = 0;
    std::int32_t dataOdsetek_ = 0;
    std::uint8_t naliczajZaZaplaty_ = 0;
    std::uint8_t drukujWlasnyOpis_ = 0;
    std::string opis_;
    std::int32_t idTabOds_ = 0;
    std::int32_t idRachunku_ = 0;
    // In millimetres, added to the payer block's place in the layout.
    std::int32_t polozeniePlatnika_ = 0;

    bool settlementFound_ = false;
    Settlement row_;
    std::string nazwaPlatnik_;
    BankLines bank_;
    std::string naglowekFirmowy_;
    bool companyFound_ = false;
    std::string waluta_;
};

}  // namespace

// The suffix goes on the two amount columns only: "_wal" gives h.WARTOSC_BRUTTO_wal and
// h.pozostalo_wal. processRecord reads the columns by position, so a new one belongs at the end.
std::string letterRowsSql(const LetterRows& query) {
    const std::string columns = "select h.numer,h.DATA_WYSTAWIENIA,h.WARTOSC_BRUTTO" +
                                query.suffix + ",h.pozostalo" + query.suffix +
                                ",h.TERMIN_PLATNOSCI,h.id_rozrachunku from ROZRACHUNEK_V h where ";
    if (!query.marked) {
        return columns +
               "h.ID_ROZRACHUNKU=" + std::to_string(static_cast<long long>(query.settlement));
    }
    return columns + markedCondition(query) +
           " order by h.termin_platnosci,h.data_wystawienia,h.id_rozrachunku";
}

// Shared by the currency check and the rows statement, so both see the same settlements. Every
// column is qualified with h, which the calling statement must give to ROZRACHUNEK_V. The payer
// kind is text and goes through sqlText; the other values are numbers.
std::string markedCondition(const LetterRows& query) {
    return "h.id_rozrachunku in (select id from zaznaczone where uzycie=5 and id_sesji=" +
           std::to_string(query.user) + ") and h.typ_platnika=" + vorrun::sqlText(query.payerKind) +
           " and h.id_platnika=" + std::to_string(query.payer) +
           " and h.id_firmy=" + std::to_string(query.company);
}

// One object serves one letter, so the chosen currency and the totals cannot carry over to the
// next.
void Wezwanie_Rap(std::uint8_t preview, double settlementId) {
    WezwanieRap report(preview, settlementId);
    report.run();
}

}  // namespace qv::settlements
