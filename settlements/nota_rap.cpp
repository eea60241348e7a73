// The interest note on the report-procedure shape: the view yields the note's settlement; its
// one row prints the note.

#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/text_functions.h"
#include "settlements/nota.h"
#include "settlements/settlement_report.h"

namespace qv::settlements {
namespace {

using temba::glo;

// Prints one note in stages that hand values on through the members: the variant's options are
// read, prepare loads the note and its bank account, customizeReport sets the heading values, and
// processRecord prints the bands.
class NotaRap final : public SettlementReport {
  public:
    NotaRap(std::uint8_t preview, double note) : SettlementReport(preview), note_(note) {}

  protected:
    std::string procedureName() const override { return "Nota_Rap"; }
    const report::Layout& layout() const override { return notaLayout(); }
    // Limits the view to the note's own id, so processRecord has a single settlement to print.
    framework::ViewSpec viewSpec() const override {
        return {"ROZRACHUNEK", "ID_ROZRACHUNKU", "ID_ROZRACHUNKU = " + db::sqlNumber(note_)};
    }
    // The footer shows just the current page number and has no control for a total.
    bool printsPageOfPages() const override { return false; }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        LetterVariant v;
        readVariant(NotaFields, v);
        drukujWlasnyOpis_ = v.DrukujWlasnyOpis;
        opis_ = v.Opis;
        idRachunku_ = v.IdRachunku;
        polozeniePlatnika_ = v.PolozeniePlatnika;
    }

    void prepare() override {
        const auto found = statementRows(
            "select numer,data_wystawienia,termin_platnosci,typ_platnika,id_platnika,id_firmy,"
            "wartosc_brutto,sym_wal,wartosc_brutto_wal,czy_prefiks from rozrachunek where "
            "id_rozrachunku=" +
                db::sqlNumber(note_),
            OnFailure::EndRun);
        // Without a row the members keep their initial zero and empty values.
        if (found.empty()) {
            return;
        }
        const Row& n = found.front();
        numer_ = n[0];
        dataWystawienia_ = db::wholeValue(n[1]);
        terminPlatnosci_ = db::wholeValue(n[2]);
        const std::string kind = clipped(n[3]);
        const std::int64_t payer = db::wholeValue(n[4]);
        symWal_ = clipped(n[7]);
        // A note without a currency symbol takes wartosc_brutto, and one with a symbol such as
        // "EUR" takes wartosc_brutto_wal. symWal_ therefore has to be set before this line.
        sumaNoty_ = db::amountValue(symWal_.empty() ? n[6] : n[8]);
        nazwaPlatnik_ = payerBlock(kind, payer, dataWystawienia_);
        // The account is looked up for the company stored on the note, using the account picked in
        // the variant. If none is found, both bank lines stay empty.
        const BankLines bank = companyBankLines(db::wholeValue(n[5]), idRachunku_);
        if (bank.found) {
            nazwaBanku_ = bank.nazwaBanku;
            // The note's switch puts the account's prefix directly before the formatted account.
            const std::string prefix = db::wholeValue(n[9]) == 1 ? bank.prefiks : std::string();
            kontoBanku_ =
                prefix + framework::FormatujNumerRachunku(bank.lk, bank.numer, 0, 1, 0, 0);
        }
        // Only payers of kind "k" have an address looked up. Both globals are written here and
        // read back by outlookRecipient and outlookSubject, so prepare has to run before either of
        // them.
        glo().EMAILADRESS = kind == "k" ? framework::POBIERZEMAILKONTRAHENTA(payer) : "";
        glo().SUBJECT = "Nota odsetkowa nr " + numer_;
    }

    // Sets the values that stay the same for the whole note; those that change from line to line
    // are set in processRecord.
    void customizeReport(report::Report& r) override {
        r.set("ROZ:NUMER", numer_);
        r.set("ROZ:DATA_WYSTAWIENIA", dataWystawienia_);
        r.set("ROZ:TERMIN_PLATNOSCI", terminPlatnosci_);
        r.set("NAZWA_PLATNIK", nazwaPlatnik_);
        r.set("NAZWA_BANKU", nazwaBanku_);
        r.set("KONTO_BANKU", kontoBanku_);
        r.set("SUMA_NOTY", sumaNoty_);
        // The words state the printed amount, with its currency when that is not the base one.
        const bool base = symWal_ == clipped(glo().WAL_BAZOWA);
        r.set("SLOWNIE_TEKST", vorrun::SLOWNIE(sumaNoty_.toDouble(), base ? "" : symWal_));
        r.set("PAR:OPIS", opis_);
        shadeBoxes(r, {"BOX1", "BOX2"});
        companyFound_ = temba::fetchFirma(glo().ID_FIRMY);
        // The note's own fields are already set by now, so leaving early costs only the company
        // header, the logo and the payer block's shift. processRecord reads the same flag and
        // leaves out the header band.
        if (!companyFound_) {
            r.control("IMAGE1").hide();
            return;
        }
        std::string header;
        framework::PODAJNAGLOWEKMAGAZYNU(0, header);
        r.set("NAGLOWEKFIRMOWY", header);
        showLogo(r, temba::firma().PLIK_LOGO, "IMAGE1", "NAGLOWEKFIRMOWY");
        if (polozeniePlatnika_ > 0) {
            report::ControlRef block = r.control("NAZWA_PLATNIK");
            // Moves the payer block right by the variant's setting; zero or less leaves it alone.
            // A setting of 25 gives 250000 / 254 = 984, the fraction being dropped, so the block
            // goes from 3800 to 4784. The LL suffix keeps the product in 64 bits.
            block.setX(block.x() + static_cast<std::int32_t>(polozeniePlatnika_ * 10000LL / 254));
        }
    }

    void processRecord() override {
        report::Report& r = report();
        if (companyFound_) {
            printBand("RPT:NAGLOWEKFIRMY");
        }
        const auto lines = statementRows(noteLinesSql(note_), OnFailure::EndRun);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Row& line = lines[i];
            // The heading with the table captions goes out once, ahead of the first line.
            if (i == 0) {
                printBand("RPT:D1");
            }
            r.set("H:NUMER", line[0]);
            r.set("H:DATA_WYSTAWIENIA", db::wholeValue(line[1]));
            r.set("H:WARTOSC_BRUTTO", db::amountValue(line[2]));
            r.set("H:TERMIN_PLATNOSCI", db::wholeValue(line[3]));
            // Interest runs from the day after the due date up to the payment date. Due on day 100
            // and paid on day 110, the line shows 101 to 110, which is ten days.
            r.set("DATA_OD", db::wholeValue(line[3]) + 1);
            r.set("F:NUMER", line[4]);
            r.set("F:DATA", db::wholeValue(line[5]));
            r.set("F:DATA_DO", db::wholeValue(line[5]));
            r.set("I:KWOTA", db::amountValue(line[6]));
            r.set("I:SUMA_ODSETEK", db::amountValue(line[7]));
            // Both bands go out for every link, so a settlement cleared by two late payments
            // appears twice, each time with its own payment. All values have to be set before the
            // first of the two is printed.
            printBand("RPT:D2");
            printBand("RPT:D3");
        }
        // The total shown is the amount stored on the note, not a sum of the lines above.
        printBand("RPT:D4");
        if (drukujWlasnyOpis_ == 1 && !clipped(opis_).empty()) {
            printBand("RPT:D5");
        }
        printBand("RPT:D6");
    }

  private:
    double note_;
    std::uint8_t drukujWlasnyOpis_ = 0;
    std::string opis_;
    std::int32_t idRachunku_ = 0;
    std::int32_t polozeniePlatnika_ = 0;

    std::string numer_;
    std::int64_t dataWystawienia_ = 0;
    std::int64_t terminPlatnosci_ = 0;
    std::string symWal_;
    Decimal sumaNoty_;
    std::string nazwaPlatnik_;
    std::string nazwaBanku_;
    std::string kontoBanku_;
    // Set in customizeReport and read in processRecord.
    bool companyFound_ = false;
};

}  // namespace

// processRecord reads these columns by position, 0 to 7, so their order is part of the contract.
// The strict comparison leaves out payments made on the due date itself, which also keeps the
// printed start day from falling after the end day.
std::string noteLinesSql(double note) {
    return "select h.numer,h.DATA_WYSTAWIENIA,h.WARTOSC_BRUTTO,h.TERMIN_PLATNOSCI,f.numer,f.data,"
           "i.KWOTA,i.SUMA_ODSETEK from INTER_FIN_ROZRACH i, DOKUMENT_FINANSOWY f, ROZRACHUNEK_V h "
           "where i.ID_DOKUMENTU_FINANSOWEGO=f.ID_DOKUMENTU_FINANSOWEGO and i.ID_NOTY=" +
           db::sqlNumber(note) +
           " and h.ID_ROZRACHUNKU = i.ID_ROZRACHUNKU and f.data>h.TERMIN_PLATNOSCI";
}

void Nota_Rap(std::uint8_t preview, double settlementId) {
    NotaRap report(preview, settlementId);
    report.run();
}

}  // namespace qv::settlements
