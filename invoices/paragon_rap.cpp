// The receipt printout on the report-procedure shape: before the progress window the company,
// the receipt type and the document (numbered first when it needs a receipt number); the view
// yields the document's row, whose body refuses what cannot have a receipt, asks about a net
// document, and prints the header, the positions in gross, the VAT lines, the stored total and
// the payment form with the remarks.

#include "invoices/paragon_rap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/output_state.h"
#include "framework/dispatch/report_registry.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::invoices {
namespace {

using temba::glo;

constexpr std::string_view kPytanieNetto =
    "Dokument wystawiony jest w trybie netto,|natomiast Paragon zostanie obliczony i "
    "wydrukowany w trybie brutto.|Czy na pewno chcesz wydrukować paragon?";

// The text bands of the receipt: width 100 and the band's two flags.
framework::TextBand pasmo(std::uint8_t pierwsza, std::uint8_t druga) {
    return framework::TextBand{100, pierwsza, druga};
}

// A position of POZYCJA_KOREKTY as the body reads it.
struct Pozycja {
    // The part receiptLine calculates from; the remaining fields are for display or for looking up
    // the name.
    ReceiptLineInput dane;
    std::string jednostka;
    std::string kodVat;
    std::string nazwa;
    std::string nazwa2;
    double idArtykulu = 0;
};

// Prints one document per object. prepare loads and, where needed, numbers the document and leaves
// a copy in dok_ with the texts derived from it; customizeReport and processRecord then work from
// these members. Later reads into the shared record buffers therefore do not change the document
// being printed.
class ParagonRap final : public framework::ReportProcedure {
  public:
    ParagonRap(std::uint8_t preview, double document) : ReportProcedure(preview), id_(document) {}

  protected:
    std::string procedureName() const override { return "Paragon_Rap"; }
    const report::Layout& layout() const override { return paragonLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO",
                "ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(id_)};
    }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    // Reads dok_, so it gives the payer's address only once prepare has run.
    std::string outlookRecipient() override {
        return framework::POBIERZEMAILKONTRAHENTA(dok_.ID_PLATNIKA);
    }
    std::string outlookSubject() override { return tytul_; }

    // The company is fetched first because daneDokumentu takes the default address id from its
    // buffer.
    void prepare() override {
        temba::fetchFirma(glo().ID_FIRMY);
        // Without a 'PR' type the text is empty and strtod gives 0, so the comparison below then
        // treats a document of any non-zero type as not being a receipt.
        const double typParagonu = std::strtod(
            vorrun::FUNCSQL("select id_typu from typ_dokumentu_handlowego where id_firmy=" +
                            std::to_string(glo().ID_FIRMY) + " and sygnatura='PR'")
                .c_str(),
            nullptr);
        nazwyKontrahenta_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
        if (temba::fetchDokumentHandlowyRap(id_)) {
            const auto& d = temba::dokumentHandlowyRap();
            // A document of the receipt type keeps its own number. Modes other than 0 are left
            // out, so documents that otwarcie refuses for modes 1 to 3 do not use up a receipt
            // number.
            if (d.ID_TYPU != typParagonu && d.TRYBREJESTRACJI == 0) {
                nadajNumer();
            }
        }
        // Read again because the numbering procedure changes the row on the server; the first read
        // would still show the document without its new receipt number.
        znaleziony_ = temba::fetchDokumentHandlowyRap(id_);
        dok_ = temba::dokumentHandlowyRap();
        if (znaleziony_) {
            daneDokumentu();
        }
    }

    // Clears the two layout fields that get no value elsewhere in the run. The title is passed on
    // only for a found document, since daneDokumentu is what fills it.
    void customizeReport(report::Report& r) override {
        r.set("CPCSPGOFPGSTR", std::string());
        r.set("PUSTY", std::string());
        if (znaleziony_) {
            setDocumentTitle(tytul_, tytul_);
        }
    }

    // otwarcie comes first because it can still end the run before any band is printed, and
    // because it loads the buyer whom the position names may need.
    void processRecord() override {
        otwarcie();
        printBand("DANENAGLOWKOWE", pasmo(0, 0));
        printBand("NAGLOWEKPOZYCJI", pasmo(0, 0));
        printBand("TABPOZYCJI", pasmo(1, 1));
        pozycje();
        // The rule under the positions belongs to the graphic printout only.
        report().print("LINIA");
        linieVat();
        // The total is the document's stored gross value, not a sum of the printed lines, which
        // are rounded one by one and may add up to a slightly different amount.
        report().set("SUMABRUTTO", dok_.WARTOSC_BRUTTO.rounded(2));
        printBand("PODSUMOWANIEVAT", pasmo(0, 1));
        report().set("DOKH:FORMA_PLATNOSCI", temba::cutString(clipped(dok_.FORMA_PLATNOSCI), 20));
        report().set("DOKH:UWAGI", clipped(dok_.UWAGI.str()));
        printBand("UWAGI", pasmo(1, 0));
    }

  private:
    // The document gets its receipt number; a failure is told with the driver's text and ends
    // the run, so that no receipt prints under the document's own number.
    void nadajNumer() {
        const bool wykonano =
            vorrun::EXECSQL("call QZ_NadajNumerParagonu(" + db::sqlNumber(id_) + ")");
        // The failure text is taken before CLOSESQL, while the failed call is still the current
        // statement; the run is stopped only after closing.
        const std::string blad = wykonano ? std::string() : numberingFailure();
        vorrun::CLOSESQL();
        if (!wykonano) {
            stopRun(blad);
        }
    }

    // The title, the header text, the footer's number, the seller's address and the file name.
    void daneDokumentu() {
        const std::string paragon = clipped(dok_.NUMER_PARAGONU.str());
        const std::string numer = clipped(dok_.NUMER.str());
        // "Paragon nr " takes 11 of the 40 characters, which leaves 29 for the number; the TYTUL
        // control has the same limit of 40.
        tytul_ = temba::cutString("Paragon nr " + (paragon.empty() ? numer : paragon), 40);
        framework::PODAJNAGLOWEKMAGAZYNU(dok_.ID_MAGAZYNU, naglowek_);
        // The footer's number is the document's own, even when the title shows a receipt number.
        glo().NUMERSTOPKI = temba::cutString(numer, 19);
        const auto& firma = temba::firma();
        // A missing default address gives a warning and does not end the run.
        if (!temba::fetchAdresFirmy(firma.ID_ADRESU_DOMYSLNEGO)) {
            vorrun::MSG_OSTRZEZENIE("Proszę określić domyślny adres dla firmy!");
        }
        const auto& adres = temba::adresyFirmy();
        ulica_ = temba::cutString(
            vorrun::PODAJADRES(adres.ULICA.str(), adres.NR_DOMU.str(), adres.NR_LOKALU.str()), 49);
        kodPocztowy_ = temba::cutString(clipped(adres.KOD_POCZTOWY), 6);
        miejscowosc_ = temba::cutString(clipped(adres.MIEJSCOWOSC), 40);
        // Document numbers may contain slashes, which would act as folder separators in a path:
        // "Paragon nr 12/5" becomes "Paragon nr 12_5".
        app::outputState().NazwaPlikuRaportu = vorrun::REPLACEPROC2(tytul_, "/", "_");
    }

    // The cases in otwarcie have no break and rely on this not returning. endRun must therefore
    // leave by other means than a normal return.
    [[noreturn]] void odmowa(std::string_view komunikat) {
        vorrun::MSG_OSTRZEZENIE(komunikat);
        endRun(temba::RequestCancelled);
    }

    // The refusals, the net question, the footer, the header band and the buyer.
    void otwarcie() {
        // Checked before the net question, so the user is not asked about a document that is
        // refused anyway.
        switch (dok_.TRYBREJESTRACJI) {
            case 1:
                odmowa("Nie można drukować paragonu do dokumentu nierejestrowanego!");
            case 2:
                odmowa("Nie można drukować paragonu do dokumentu nieobrotowego!");
            case 3:
                odmowa("Nie można drukować paragonu do faktury zaliczkowej!");
            default:
                break;
        }
        // Answer 1 is "Tak"; any other result cancels the run. A document not marked "Netto" skips
        // the message, as the first condition already fails.
        if (clipped(dok_.BRUTTO_NETTO) == "Netto" &&
            win::message(kPytanieNetto, vorrun::kTitlePytanie, win::Icon::Exclamation, "Tak|Nie",
                         1) != 1) {
            endRun(temba::RequestCancelled);
        }
        auto& r = report();
        r.set("STOPKA", framework::printout::programFooterText());
        r.set("NAGLOWEK", naglowek_);
        printBand("NAGLOWEK", pasmo(0, 0));
        // Loads the buyer for nazwaKontrahenta, which reads the group and contractor ids from this
        // buffer for each position.
        temba::fetchKontrahent(dok_.ID_KONTRAHENTA);
        const auto& f = temba::firma();
        r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
        r.set("ULICA", ulica_);
        r.set("ADRFIR:KOD_POCZTOWY", kodPocztowy_);
        r.set("ADRFIR:MIEJSCOWOSC", miejscowosc_);
        r.set("FIR:NIP", temba::cutString(clipped(f.NIP), 25));
        r.set("TYTUL", tytul_);
        r.set("DOKH:DATA_WYSTAWIENIA", std::int64_t{dok_.DATA_WYSTAWIENIA});
    }

    // The positions of the document in the order of their key.
    void pozycje() {
        // Each row is printed as soon as it is read, so a read error part of the way leaves the
        // earlier positions on the printout and is reported with the table's name.
        std::unique_ptr<db::Cursor> kursor;
        try {
            // odczytaj picks the columns by index, from 0 for CENA_NETTO to 10 for ID_ARTYKULU; a
            // column added or moved here has to be followed there.
            kursor = db::currentConnection()->run(
                "select CENA_NETTO, ILOSC, JEDNOSTKA, KOD_VAT, STAWKA, STAWKA2, NAZWA, NAZWA2, "
                "PRZELICZNIK, RODZAJ_POZYCJI, ID_ARTYKULU from POZYCJA_KOREKTY where "
                "ID_DOK_HANDLOWEGO=" +
                db::sqlNumber(id_) + " order by ID_POZ_DOK_MAG");
            while (kursor->next()) {
                drukujPozycje(odczytaj(*kursor));
            }
        } catch (const db::Error& e) {
            framework::StandardWarning(framework::kRecordRetrievalError, "POZYCJA_KOREKTY",
                                       e.what());
        }
    }

    // Amounts are parsed with a fixed number of decimals: 4 for the price, 6 for quantity and
    // converter, 2 for the rates. The texts are cut to the lengths of their layout controls.
    Pozycja odczytaj(const db::Cursor& c) const {
        Pozycja p;
        p.dane.cenaNetto = db::amountValue(c.text(0), 4);
        p.dane.ilosc = db::amountValue(c.text(1), 6);
        p.jednostka = temba::cutString(clipped(c.text(2)), 9);
        p.kodVat = temba::cutString(clipped(c.text(3)), 7);
        p.dane.stawka = db::amountValue(c.text(4), 2);
        p.dane.stawka2 = db::amountValue(c.text(5), 2);
        p.nazwa = clipped(c.text(6));
        p.nazwa2 = clipped(c.text(7));
        p.dane.przelicznik = db::amountValue(c.text(8), 6);
        p.dane.rodzaj = clipped(c.text(9));
        // The class belongs to the document and is the same for each position; receiptLine needs
        // it beside the position's kind to choose the sign.
        p.dane.klasa = clipped(dok_.TYP_DOKUMENTU);
        p.idArtykulu = std::strtod(c.text(10).c_str(), nullptr);
        return p;
    }

    void drukujPozycje(const Pozycja& p) {
        const ReceiptLine wynik = receiptLine(p.dane);
        std::string nazwa = p.nazwa + " " + p.nazwa2;
        // With the setting on, the looked-up name replaces both name parts, at the cost of one
        // more query per position.
        if (nazwyKontrahenta_) {
            nazwa = nazwaKontrahenta(p.idArtykulu);
        }
        auto& r = report();
        r.set("NAZWA", temba::cutString(clipped(nazwa), 99));
        r.set("ILOSCTEKST", wynik.iloscTekst);
        r.set("JEDNOSTKA", p.jednostka);
        r.set("KODVAT", p.kodVat);
        r.set("CENABRUTTO", wynik.cenaBrutto);
        r.set("WARTOSCBRUTTO", wynik.wartoscBrutto);
        printBand("POZYCJA", pasmo(0, 1));
    }

    // The buyer's own name of the article, else its price group's, else the article's.
    std::string nazwaKontrahenta(double idArtykulu) const {
        const auto& k = temba::kontrahent();
        // isnull treats a missing row and an empty name alike, so both fall through to the next
        // source. The outer joins keep the article's row when neither price list has it.
        return vorrun::FUNCSQL(
            "select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case "
            "when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end "
            "from  ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = "
            "a.id_artykulu and ci.ID_GRUPY = " +
            db::sqlNumber(k.ID_GRUPY) +
            ") LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
            "ck.ID_KONTRAHENTA = " +
            db::sqlNumber(k.ID_KONTRAHENTA) + ") " +
            " where a.ID_ARTYKULU=" + db::sqlNumber(idArtykulu));
    }

    // The VAT lines: the gross amount of each rate.
    void linieVat() {
        // One position of kind 'O' is enough to make vatLinesSql calculate the lines from the
        // positions instead of reading the stored ones.
        const bool opakowania =
            std::atoll(vorrun::FUNCSQL("select count(1) from pozycja_dokumentu_magazynowego "
                                       "where id_dok_handlowego=" +
                                       db::sqlNumber(id_) + " and rodzaj_artykulu='O'")
                           .c_str()) != 0;
        const std::string sql = vatLinesSql(id_, opakowania, clipped(dok_.BRUTTO_NETTO) == "Netto");
        // The text is saved before the statement is closed, and the return keeps the loop from
        // reading a result that does not exist.
        if (!vorrun::EXECSQL(sql)) {
            const std::string blad = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL();
            stopOnFailure(blad);
            return;
        }
        auto& r = report();
        // Each form of the query gives the code, the net and the tax in this order, so the gross
        // is the sum of columns 1 and 2: 100.00 + 23.00 = 123.00.
        while (vorrun::nextRow(db::VAX())) {
            const auto& v = db::VAX();
            r.set("STAWKA", temba::cutString(clipped(v.value(0)), 2));
            r.set("KWOTABRUTTO",
                  (db::amountValue(v.value(1), 2) + db::amountValue(v.value(2), 2)).rounded(2));
            printBand("SEKCJAVAT", pasmo(0, 1));
        }
        // nextRow gives false both at the end of the rows and on a read error, so the error code
        // decides which it was. It is read before CLOSESQL, and the stop follows once the result
        // is closed.
        const bool bladOdczytu = vorrun::ERRORCODE() == vorrun::kFileSystemError;
        const std::string blad = bladOdczytu ? vorrun::FILEERRORMSG() : std::string();
        vorrun::CLOSESQL();
        if (bladOdczytu) {
            stopOnFailure(blad);
        }
    }

    double id_;
    // False leaves the title and address texts empty; customizeReport checks it before setting the
    // title.
    bool znaleziony_ = false;
    bool nazwyKontrahenta_ = false;
    temba::DOKUMENT_HANDLOWY_RAP dok_;
    std::string tytul_;
    std::string naglowek_;
    std::string ulica_;
    std::string kodPocztowy_;
    std::string miejscowosc_;
};

}  // namespace

std::string numberingFailure() {
    // SQLite's "database is locked" (busy, or locked by another connection of the process).
    constexpr int kBusy = 5;
    constexpr int kLocked = 6;
    const std::string code = vorrun::FILEERRORCODE();
    // SQLite's extended codes carry the primary code in the low byte, and the remainder brings
    // them back to it: 261 % 256 = 5, a busy database. An empty or non-numeric code becomes 0 and
    // falls through to the driver's own text.
    const int primary = code.empty() ? 0 : std::atoi(code.c_str()) % 256;
    if (primary == kBusy || primary == kLocked) {
        return "Nie można nadać numeru dokumentu: baza danych jest zajęta przez innego "
               "użytkownika. Proszę spróbować ponownie.";
    }
    return vorrun::FILEERRORMSG();
}

// Calculates one printed line from the net price, the rates and the quantity, without touching the
// database or the report, so it can be called on its own.
ReceiptLine receiptLine(const ReceiptLineInput& p) {
    ReceiptLine wynik;
    Decimal ilosc = p.ilosc.rounded(4);
    // A zero converter means no conversion and also avoids dividing by zero. The division starts
    // from the unrounded quantity, so rounding to 4 places happens once: 10 with a converter of 4
    // gives 2.5.
    if (!p.przelicznik.isZero()) {
        ilosc = Decimal::divide(p.ilosc, p.przelicznik, 10).rounded(4);
    }
    // These two pairs of document class and position kind reverse the quantity's sign, and with it
    // the sign of the line's value; the price keeps its own.
    if ((p.klasa == "s" && p.rodzaj == "P") || (p.klasa == "z" && p.rodzaj == "R")) {
        ilosc = -ilosc;
    }
    wynik.ilosc = ilosc;
    std::string tekst = ilosc.toPlainString();
    // Polish notation uses a decimal comma; a whole number without a point stays as it is.
    if (const auto kropka = tekst.find('.'); kropka != std::string::npos) {
        tekst[kropka] = ',';
    }
    wynik.iloscTekst = temba::cutString(tekst, 15);
    const Decimal hundred(100);
    // The second rate also applies to the first one's amount: 8 and 5 give 8 + 5 + 0.40 = 13.40.
    // With the second rate at 0 the first remains unchanged.
    const Decimal stawka =
        (p.stawka + p.stawka2 + Decimal::divide(p.stawka * p.stawka2, hundred, 10)).rounded(2);
    // The unit price is rounded before it is multiplied, so the printed price times the quantity
    // matches the printed value. Net 9.99 at 23 is 12.2877, printed as 12.29, and three pieces
    // cost 36.87; multiplying first would give 36.86.
    wynik.cenaBrutto =
        Decimal::divide(p.cenaNetto.rounded(4) * (hundred + stawka), hundred, 10).rounded(2);
    wynik.wartoscBrutto = (wynik.cenaBrutto * ilosc).rounded(2);
    return wynik;
}

// Chooses among three queries that return the same columns: VAT code, net, tax. Without 'O'
// positions the document's stored VAT summary is used, and the netto flag has no effect.
std::string vatLinesSql(double dokument, bool opakowania, bool netto) {
    const std::string id = db::sqlNumber(dokument);
    if (!opakowania) {
        return " select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat "
               "s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " +
               id + " order by s.stawka desc,s.kod_vat asc";
    }
    // Shared ending of the two calculated queries. It leaves out the 'O' positions, groups by VAT
    // code and closes the subselect p that each beginning opens, so the parentheses balance only
    // once the parts are joined.
    const std::string ogon =
        std::string(" from POZYCJA_FAKTURY_V pf ") + " where pf.ID_DOK_HANDLOWEGO = " + id +
        " and   pf.RODZAJ_ARTYKULU <> 'O'" + " group by pf.KOD_VAT) p, " + "STAWKA_VAT v " +
        " where p.KOD_VAT = v.KOD_VAT" + " order by v.stawka desc";
    // Tax is added on top of the summed net: 100 at a rate of 23 gives 23.
    if (netto) {
        return std::string(
                   " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from "
                   "(select pf.KOD_VAT, sum (") +
               "pf.wartosc_netto" + ") s_netto " + ogon;
    }
    // Tax is taken out of the summed gross: 123 at a rate of 23 gives 123 * 23 / 123 = 23 of tax
    // and 100 net.
    return std::string(
               " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), "
               "ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum "
               "(") +
           "pf.wartosc_brutto" + ") s_brutto " + ogon;
}

// A fresh object for each call, so no title, address or document copy carries over from an earlier
// printout.
void Paragon_Rap(std::uint8_t preview, double document) {
    ParagonRap(preview, document).run();
}

// The name has to stay the same as the one procedureName returns. Until this has run, the registry
// has no entry from here for the receipt.
void registerParagon() {
    framework::registerReportProcedure("Paragon_Rap",
                                       framework::ReportPreviewDocument(&Paragon_Rap));
}

}  // namespace qv::invoices
