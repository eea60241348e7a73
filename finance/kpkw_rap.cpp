// The cash voucher on the report-procedure shape: the view yields the one document, whose
// body prints the whole voucher.

#include "finance/finance_report.h"
#include "finance/kpkw.h"
#include "framework/printout/printout_lookups.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::finance {
namespace {

using temba::glo;

const framework::TextBand kBand{100, std::nullopt, std::nullopt};
const framework::TextBand kTitleBand{140, std::nullopt, std::nullopt};

// The variant is read into flags, then processRecord prints the voucher from top to bottom.
// documentType settles the title and the currency, payerLines the address, and positions and total
// depend on the currency chosen there.
class KpkwRap final : public FinanceReport {
  public:
    KpkwRap(std::uint8_t preview, double document) : FinanceReport(preview), document_(document) {}

  protected:
    std::string procedureName() const override { return "KPKW_Rap"; }
    const report::Layout& layout() const override { return kpkwLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO",
                "ID_DOKUMENTU_FINANSOWEGO = " + db::sqlNumber(document_)};
    }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    // The address and the subject come from globals that processRecord sets at its end, so they
    // are current only once the body has been printed.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        KpkwVariant v;
        readVariant(KPKWFields, v);
        polaDodatkowe_ = v.PolaDodatkowe;
        pozycje_ = v.DrukujPozycjeKPKW == 1;
        wWalucie_ = v.DrukujWWalucie == 1;
        pracownik_ = v.DrukujPracownika == 1;
        bezPodpisow_ = v.BezPodpisow == 1;
    }

    // Blanks the employee name up front; processRecord fills it only under certain conditions, and
    // DETAIL4 is printed in either case.
    void customizeReport(report::Report& r) override {
        r.set("PODPISSTRING", std::string());
        r.set("DANEPRACOWNIKA", std::string());
    }

    // The order matters: the base currency, the document's currency and the date must be known
    // before documentType and payerLines run, and each field must be set before the band that
    // shows it is printed.
    void processRecord() override {
        report::Report& r = report();
        // A blank base currency setting falls back to PLN, so the comparisons with wybrana_ have a
        // symbol to work with.
        baza_ = clipped(glo().WAL_BAZOWA).empty() ? "PLN" : clipped(glo().WAL_BAZOWA);
        // An empty symbol marks a document in the base currency; the later currency decisions test
        // for it.
        symWal_ = clipped(field("SYM_WAL"));
        data_ = db::wholeValue(field("DATA"));
        if (companyHeader(r)) {
            printBand("NAGLOWEKFIRMY", kBand);
        }
        const std::string kasa =
            "Kasa:" + firstValue("select symbol from kasy_firmy where id_kasy=" +
                                     std::to_string(db::wholeValue(field("ID_RACHUNKU_KASY"))),
                                 OnFailure::EndRun);
        documentType(r, kasa);
        printBand("NAPIS", kTitleBand);
        // Empty here means that documentType found no type row or a signature other than KP and
        // KW; the procedure name then serves as the title.
        if (tytulRaportu_.empty()) {
            tytulRaportu_ = "KPKW_Rap";
            setDocumentTitle(tytulRaportu_, tytulRaportu_);
        }
        payerLines(r);
        printBand("NAGLOWEK", kBand);
        // Pairs the payer lines with the right-hand column: the amount caption beside the name,
        // the currency beside the second line, nothing beside the third.
        const std::string lines[][2] = {
            {linie_[0], kolumnaPlatnik_}, {linie_[1], kolumnaWaluta_}, {linie_[2], ""}};
        for (const auto& [left, right] : lines) {
            r.set("NAZWA_PLATNIK", left);
            r.set("KOLUMNA_PLATNIK", right);
            printBand("DETAIL1", kBand);
        }
        if (pozycje_) {
            positions(r);
        }
        // Must come before both bands below: it sets the sum for DETAIL3 and the words and title
        // text for TYTULEM.
        total(r);
        printBand("DETAIL3", kBand);
        printBand("TYTULEM", kBand);
        classifiers(r);
        const std::int64_t pracownik = db::wholeValue(field("ID_PRACOWNIKA"));
        // The name belongs above the issuer's signature line, so it is left out when the
        // signatures are suppressed or the document has no employee.
        if (pracownik_ && !bezPodpisow_ && pracownik > 0) {
            r.set("DANEPRACOWNIKA",
                  temba::cutString(firstValue("select imie_1+' '+nazwisko from pracownik where "
                                              "id_pracownika=" +
                                                  std::to_string(pracownik),
                                              OnFailure::EndRun),
                                   49));
        }
        printBand("DETAIL4", kBand);
        const std::string numer = field("NUMER");
        // Set for the e-mail route and the footer number. A payer other than type k gets an empty
        // address, which also clears one left by an earlier voucher.
        glo().EMAILADRESS = clipped(field("TYP_PLATNIKA")) == "k"
                                ? framework::POBIERZEMAILKONTRAHENTA(
                                      static_cast<double>(db::wholeValue(field("ID_PLATNIKA"))))
                                : std::string();
        glo().SUBJECT = temba::cutString(numer, 49);
        glo().NUMERSTOPKI = temba::cutString(numer, 19);
    }

  private:
    // Fixes the wording by the type's signature, then the currency, then the report title. It
    // stores the currency and the column captions in members for the steps that follow.
    void documentType(report::Report& r, const std::string& kasa) {
        const auto found =
            statementRows("select sygnatura from typ_dokumentu_finansowego where id_typu=" +
                              std::to_string(db::wholeValue(field("ID_TYPU"))),
                          OnFailure::EndRun);
        if (found.empty()) {
            return;
        }
        // Hides the captions and lines of the three office signatures; the two cash signatures
        // lower in DETAIL4 stay.
        if (bezPodpisow_) {
            for (const char* use : {"STRING_WYSTAWIL", "STRING_SPRAWDZIL", "STRING_ZATWIERDZIL",
                                    "LINE_WYSTAWIL", "LINE_SPRAWDZIL", "LINE_ZATWIERDZIL"}) {
                r.control(use).hide();
            }
        }
        const std::string sygnatura = clipped(found.front().front());
        const std::string dnia = formatPicture(data_, "d17");
        std::string tytul;
        if (sygnatura == "KP") {
            tytul = "DOWÓD WPŁATY";
            kolumnaPlatnik_ = "Kwota wpłacana";
            r.set("OPIS_NAGLOWKA", "  [Wpłacający]   Dnia: " + dnia + "  " + kasa);
        } else if (sygnatura == "KW") {
            tytul = "DOWÓD WYPŁATY";
            kolumnaPlatnik_ = "Kwota wypłacana";
            // The layout carries the wording of a receipt, so only a payment has to replace the
            // two captions.
            r.control("STRING_PRZYJAL").setText("wypłacił");
            r.control("STRING_WPLACIL").setText("otrzymał");
            r.set("OPIS_NAGLOWKA", "  [Dla]   Dnia: " + dnia + "  " + kasa);
        }
        r.set("NAPIS_ZM", tytul);
        r.set("DOKF:NUMER", field("NUMER"));
        // A foreign currency document is printed in its own currency if the variant says so;
        // otherwise the user chooses. A base currency document needs no choice and leaves wybrana_
        // empty.
        if (!symWal_.empty()) {
            if (wWalucie_) {
                wybrana_ = symWal_;
            } else {
                const int przycisk = win::message("W jakiej walucie drukować dokument?",
                                                  vorrun::kTitlePytanie, win::Icon::Exclamation,
                                                  "&" + glo().WAL_BAZOWA + "|&" + symWal_, 1);
                // The second button is the document's currency; any other answer takes the base
                // currency.
                wybrana_ = przycisk == 2 ? symWal_ : baza_;
            }
            kolumnaWaluta_ = "Waluta (" + wybrana_ + ")";
        } else {
            kolumnaWaluta_ = "Waluta (" + baza_ + ")";
        }
        // With a known signature the title is, for example, "DOWÓD WPŁATY 5/K". Without one it is
        // cleared again, which is the sign for processRecord to use its fallback.
        tytulRaportu_ = temba::cutString(tytul + " " + field("NUMER"), 99);
        if (!tytul.empty()) {
            setDocumentTitle(tytulRaportu_, tytulRaportu_);
        } else {
            tytulRaportu_.clear();
        }
    }

    // Fills linie_ according to the payer type. Another type letter, or a payer that is not found,
    // leaves the lines blank and the voucher is still printed.
    void payerLines(report::Report& r) {
        (void)r;
        const std::string typ = clipped(field("TYP_PLATNIKA"));
        const std::int64_t id = db::wholeValue(field("ID_PLATNIKA"));
        const std::string key = std::to_string(id);
        if (typ == "k") {
            // Checked first to tell two cases apart: a missing contractor only leaves the lines
            // blank, while an existing one without an address ends the run with a warning.
            if (statementRows("select id_kontrahenta from kontrahent where id_kontrahenta=" + key,
                              OnFailure::EndRun)
                    .empty()) {
                return;
            }
            // The document's date is passed so that the address is the one for that day. The
            // result arrives in the shared contractor buffer read below, and a nonzero return
            // means none was found.
            if (framework::PodajAdresKontrahenta(static_cast<std::int32_t>(data_),
                                                 static_cast<double>(id)) != 0) {
                vorrun::MSG_OSTRZEZENIE("Nie znaleziony wpisów o odresie płatnika/odbiorcy.");
                endRun(temba::RequestCancelled);
            }
            const temba::KONTRAHENT& k = temba::kontrahent();
            // A payer line is a single-line field, so line breaks in the full name become spaces;
            // a blank full name gives way to NAZWA.
            std::string nazwa = vorrun::REPLACEPROC2(k.NAZWA_PELNA, "\r\n", " ");
            linie_[0] = clipped(nazwa).empty() ? k.NAZWA : nazwa;
            linie_[1] = clipped(k.KOD_POCZTOWY) + " " + clipped(k.MIEJSCOWOSC);
            linie_[2] = k.ULICA_LOKAL;
        } else if (typ == "p") {
            const auto found =
                statementRows("select imie_1,nazwisko from pracownik where id_pracownika=" + key,
                              OnFailure::EndRun);
            if (found.empty()) {
                return;
            }
            linie_[0] = clipped(found[0][0]) + " " + clipped(found[0][1]);
            // Without an address for that date the name stands alone and the other two lines stay
            // blank.
            if (const auto adres = employeeAddressLines(id, data_, OnFailure::EndRun)) {
                linie_[1] = (*adres)[0];
                linie_[2] = (*adres)[1];
            }
        } else if (typ == "u") {
            if (const auto office = taxOfficeLines(id, OnFailure::EndRun)) {
                linie_ = *office;
            }
        }
    }

    // Reuses the NAGLOWEK band as the heading of the list by overwriting its two fields, so it
    // must run after the voucher's own header line has been printed.
    void positions(report::Report& r) {
        r.set("OPIS_NAGLOWKA", std::string("Pozycje dokumentu"));
        r.set("DOKF:NUMER", std::string());
        printBand("NAGLOWEK", kBand);
        const Decimal kurs = db::amountValue(field("KURS"), 8);
        // The description wraps at 59 characters in text mode and at 70 otherwise.
        const std::int32_t szerokosc = textMode() ? 59 : 70;
        for (const Row& row : statementRows(
                 "select isnull(opispozycji,''),kwota,kwota_wal from inter_fin_rozrach with "
                 "(nolock) where id_dokumentu_finansowego=" +
                     db::sqlNumber(document_),
                 OnFailure::EndRun)) {
            Decimal kwota = db::amountValue(row[1]);
            // A foreign currency document printed in the base currency is converted from its
            // currency amount: 10.01 at a rate of 4.3215 gives 43.258215, rounded to 43.26.
            // Printed in its own currency it takes kwota_wal, and a base currency document keeps
            // kwota.
            if (wybrana_ == baza_ && !symWal_.empty()) {
                kwota = (db::amountValue(row[2], 4) * kurs).rounded(2);
            } else if (!symWal_.empty() && wybrana_ == symWal_) {
                kwota = db::amountValue(row[2]);
            }
            // Line breaks are taken out first, so the width alone decides where the text wraps.
            // The first piece is taken without asking more(), so a position with a blank
            // description still prints its amount.
            Wrap opis(withoutCrLf(row[0]), szerokosc);
            r.set("POZ_OPIS", opis.next());
            r.set("POZ_KWOTA", kwota);
            printBand("POZYCJA", kBand);
            while (opis.more()) {
                r.set("POZ_OPIS_CD", opis.next());
                printBand("POZYCJA1", kBand);
            }
        }
        r.set("OPIS_NAGLOWKA", std::string());
    }

    // Takes the sum from the document's own columns, not from the positions, so it is the same
    // whether or not they are printed. KWOTA_WAL is used only for a foreign currency document not
    // printed in the base currency.
    void total(report::Report& r) {
        const bool wWalucie = !symWal_.empty() && wybrana_ != baza_;
        const Decimal kwota =
            wWalucie ? db::amountValue(field("KWOTA_WAL")) : db::amountValue(field("KWOTA"));
        r.set("KWOTA", kwota);
        // For the chosen base currency the symbol is omitted from the call; otherwise wybrana_ is
        // passed so that the words refer to that currency.
        const std::string slownie = wybrana_ == baza_ ? vorrun::SLOWNIE(kwota.toDouble())
                                                      : vorrun::SLOWNIE(kwota.toDouble(), wybrana_);
        r.set("SLOWNIE_TEKST", "Słownie:" + slownie);
        r.set("DOKF:TYTULEM", field("TYTULEM"));
    }

    // The values of this document are loaded first, then placed in the POLADODATKOWE band by the
    // variant's column selection. A nonzero result leaves the band out.
    void classifiers(report::Report& r) {
        vorrun::ClassifierValues values;
        vorrun::KLASYFIKATORY_INITUSE("Dokument_finansowy", "id_dokumentu_finansowego", document_,
                                      values);
        if (vorrun::KLASYFIKATORY_RAPORT("Dokument_finansowy", values, r, "POLADODATKOWE",
                                         polaDodatkowe_) == 0) {
            printBand("POLADODATKOWE", kBand);
        }
    }

    double document_;
    std::string polaDodatkowe_;
    bool pozycje_ = false;
    bool wWalucie_ = false;
    bool pracownik_ = false;
    bool bezPodpisow_ = false;
    std::string baza_;
    std::string symWal_;
    std::int64_t data_ = 0;
    // Set only for a document with a currency symbol, which is why positions and total test
    // symWal_ as well.
    std::string wybrana_;
    std::string kolumnaPlatnik_;
    std::string kolumnaWaluta_;
    std::string tytulRaportu_;
    // The name followed by two address lines; entries not filled by payerLines print blank.
    AddressLines linie_;
};

}  // namespace

void KPKW_Rap(std::uint8_t preview, double documentId) {
    KpkwRap report(preview, documentId);
    report.run();
}

}  // namespace qv::finance
