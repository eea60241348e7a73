// The VAT invoice printout: its entry (the warehouse document turned into its trade document,
// the settlement), the options, the checks that may refuse the document, and the header: seller,
// buyer and payer, account, payment lines, the currency question and the title.

#include "invoices/faktura_vat_rap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/output_state.h"
#include "framework/dispatch/report_registry.h"
#include "framework/printout/invoice_layout_setup.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/texprin_printer.h"
#include "invoices/faktura_vat_kor_rap.h"
#include "invoices/faktura_vat_layout.h"
#include "invoices/faktura_vat_rap_internal.h"
#include "invoices/faktura_vat_war.h"
#include "invoices/paragon_rap.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::invoices {

using framework::printout::InvoiceLayoutOptions;
using temba::glo;

namespace vat_invoice {

namespace {

constexpr std::string_view kZaliczkaPytanie =
    "Dokument został powiązany z fakturą zaliczkową. Wystawionych faktur zaliczkowych "
    "dokumentujących łącznie rozliczenie zaliczkami na 100% wartości może być wiele. Z tego "
    "miejsca można wydrukować tylko pierwszą fakturę zaliczkową. Kontynuować?";

// Reads the document record afresh on each call, with the padding clipped, so the comparisons with
// "PR" or "FUE" can be plain equality. The record has to be fetched before the first call, which
// customizeReport does.
std::string sygnatura() {
    return clipped(dok().SYGNATURA.str());
}

// A rate with four decimals after a decimal comma.
std::string kursTekst(const Decimal& kurs) {
    // Rounding comes before the text is made: 4.25678 becomes 4.2568 and prints as "4,2568".
    std::string text = kurs.rounded(4).toString();
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string krotkaData(std::int32_t data) {
    return formatPicture(std::int64_t{data}, "@d17");
}

// "postcode town" of an address.
}  // namespace

// The argument may be the id of a warehouse document, so it is not yet the id to print.
// ustalDokument derives id_ from it during prepare.
FakturaVatRap::FakturaVatRap(std::uint8_t preview, double argument)
    : InvoicePrintout(preview, argument) {}

const report::Layout& FakturaVatRap::layout() const {
    return fakturaVatLayout();
}

// The fields of the variant, each filled from its key.
constexpr framework::VariantField<InvoiceOptions> kPolaOpcji[] = {
    {key::DrukujDM, &InvoiceOptions::drukujDM},
    {key::DrukujNaleznosci, &InvoiceOptions::drukujNaleznosci},
    {key::DrukujIKat, &InvoiceOptions::drukujIKat},
    {key::DrukujPKW_SWW, &InvoiceOptions::drukujPKW_SWW},
    {key::DrukujPracownika, &InvoiceOptions::drukujPracownika},
    {key::NapisKopiaOrg, &InvoiceOptions::napisKopiaOrg},
    {key::DrukujSpecZamKli, &InvoiceOptions::drukujSpecZamKli},
    {key::DrukujSpecIlosci, &InvoiceOptions::drukujSpecIlosci},
    {key::ZmianaSprzedawcyOdb, &InvoiceOptions::zmianaSprzedawcyOdb},
    {key::DrukujIdKlienta, &InvoiceOptions::drukujIdKlienta},
    {key::DrukujKodyEgz, &InvoiceOptions::drukujKodyEgz},
    {key::Sortowanie, &InvoiceOptions::sortowanie},
    {key::KolumnaBold, &InvoiceOptions::kolumnaBold},
    {key::PolaDodatkowe, &InvoiceOptions::polaDodatkowe},
    {key::PrzedPoPozycjach, &InvoiceOptions::przedPoPozycjach},
    {key::MarginesGorny, &InvoiceOptions::marginesGorny},
    {key::DrukujOpisWyceny, &InvoiceOptions::drukujOpisWyceny},
    {key::DrukujWage, &InvoiceOptions::drukujWage},
    {key::DrukujInfCeneNB, &InvoiceOptions::drukujInfCeneNB},
    {key::DrukujUwagi, &InvoiceOptions::drukujUwagi},
    {key::BezPodpisow, &InvoiceOptions::bezPodpisow},
    {key::NrSeriiDataWaznosci, &InvoiceOptions::nrSeriiDataWaznosci},
    {key::PozycjeRozdzielajLinia, &InvoiceOptions::pozycjeRozdzielajLinia},
    {key::UkryjRabat, &InvoiceOptions::ukryjRabat},
    {key::Podsumowanie2Fzal, &InvoiceOptions::podsumowanie2Fzal},
    {key::DrukujOpisPozycji, &InvoiceOptions::drukujOpisPozycji},
    {key::DrukujDateDokFinFzal, &InvoiceOptions::drukujDateDokFinFzal},
    {key::DataSprzedazyCiagla, &InvoiceOptions::dataSprzedazyCiagla},
    {key::DrukujKGO, &InvoiceOptions::drukujKGO},
    {key::NieDrukujNazwyCD, &InvoiceOptions::nieDrukujNazwyCD},
    {key::KontoSwift, &InvoiceOptions::kontoSwift},
    {key::SklejajNazInd, &InvoiceOptions::sklejajNazInd},
    {key::DrukujZaliczki, &InvoiceOptions::drukujZaliczki},
    {key::DlugoscNazwyTxt, &InvoiceOptions::dlugoscNazwyTxt},
    {key::ZaliczkaZadatek, &InvoiceOptions::zaliczkaZadatek},
    {key::DrukujKwoteRabatu, &InvoiceOptions::drukujKwoteRabatu},
    {key::OdstepSprzNab, &InvoiceOptions::odstepSprzNab},
    {key::Certyfikat, &InvoiceOptions::certyfikat},
    {key::UkryjPlatnika, &InvoiceOptions::ukryjPlatnika},
};
// The build stops when savesEvery rejects this table against FakturaVATKeys, so the key list and
// the table have to be changed together.
static_assert(framework::savesEvery(FakturaVATKeys, kPolaOpcji));

// One pass over kPolaOpcji fills o_. A new option needs a row in that table as well as a field in
// InvoiceOptions.
void FakturaVatRap::readVariantParameters() {
    readVariant(kPolaOpcji, o_);
}

void FakturaVatRap::prepare() {
    // Has to come first: the settlement query below uses id_, which until this call has not been
    // resolved from the argument.
    ustalDokument();
    // The settlement is looked up by company and document, among entries of type 'h'. strtod turns
    // an empty answer into 0, so a document without a settlement leaves idRozrachunku_ at 0.
    // napisyZaplacono later uses this id.
    idRozrachunku_ = std::strtod(
        funkcja("select id_rozrachunku from rozrachunek_mag_v with (nolock) where id_firmy=" +
                std::to_string(glo().ID_FIRMY) + " and id_nag_dok_m=" + db::sqlNumber(id_) +
                " and typ_dok='h'")
            .c_str(),
        nullptr);
    framework::CopyCaptionPrinting kopie;
    kopie.captions =
        framework::copyCaptionsFor(framework::currentCopyCaptionChoice(o_.napisKopiaOrg));
    useCopyCaptions(std::move(kopie));
    // The working collections are emptied here, so a run starts without entries left by an earlier
    // one on the same object.
    kol_.clear();
    kolejkaWag_.clear();
    temba::fetchFirma(glo().ID_FIRMY);
    nazwyKontrahenta_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
}

// The trade document of the argument: under "QD_WZ" the warehouse document's, or the first
// advance invoice of its chain when the user agrees.
void FakturaVatRap::ustalDokument() {
    // Outside the "QD_WZ" context the argument already is the trade document's id. Within it, id_
    // is overwritten by the lookups below.
    id_ = argument_;
    if (clipped(temba::parametryRaportu().KONTEKST.str()) != "QD_WZ") {
        return;
    }
    const std::string wz = db::sqlNumber(argument_);
    // Both lookups treat 0 as "no link", which is also what strtod gives for an empty answer. The
    // directly linked trade document wins; the advance invoice is tried when this first lookup
    // yields 0.
    id_ = std::strtod(funkcja("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where "
                              "ID_DOK_MAGAZYNOWEGO=" +
                              wz)
                          .c_str(),
                      nullptr);
    if (id_ != 0) {
        return;
    }
    id_ = std::strtod(
        funkcja("select ID_FZAL_ORG from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO=" + wz)
            .c_str(),
        nullptr);
    // The question appears only when an advance invoice was found. Answer 2 means go on; any other
    // answer cancels the run. With neither link present the code falls through to the refusal
    // below.
    if (id_ != 0) {
        if (vorrun::MSG_PYTANIE(kZaliczkaPytanie) != 2) {
            endRun(temba::RequestCancelled);
        }
        return;
    }
    odmowa("Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!");
}

// Common way out for a document that must not be printed: the message is shown first, then the run
// ends as cancelled, so the caller sees the same result as when the user backs out.
void FakturaVatRap::odmowa(std::string_view komunikat) {
    vorrun::MSG_OSTRZEZENIE(komunikat);
    endRun(temba::RequestCancelled);
}

// A statement of the printout into VAX; a failure stops the run unless the user goes on.
bool FakturaVatRap::wykonaj(const std::string& sql) {
    if (vorrun::EXECSQL(sql)) {
        return true;
    }
    // The false below is reached when the user chose to go on after the failure. It tells the
    // caller that the statement produced no rows to read.
    stopOnFailure(vorrun::FILEERRORMSG());
    return false;
}

void FakturaVatRap::customizeReport(report::Report& r) {
    // The record is fetched before anything else because the layout options below take sygnatura
    // and the registration mode from it. id_ must already be settled by prepare.
    temba::fetchDokumentHandlowyRap(id_);
    const auto& f = temba::firma();
    r.set("STRING86", std::string("Wydano wg dokumentów"));
    r.set("STRING_FZAL_TRESC", std::string("Data i numer faktury VAT"));
    r.set("STRING_FZAL_NRDOKFIN", std::string("Nr dokumentu finansowego"));
    r.set("STRING_FZAL_KWOTA0", std::string("Wartość otrzymanej kwoty brutto"));
    r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
    r.set("FIR:NIP", clipped(f.NIP));
    // These options describe how the controls are to be arranged. naglowekWartosci builds the same
    // set again for the text-mode restyling, so an option added here usually has to be added there
    // too.
    InvoiceLayoutOptions uklad;
    uklad.trybRachunku = app::outputState().TrybRachunku;
    uklad.drukujTekstowo = glo().DRUKUJTEKSTOWO;
    uklad.marginesGorny = o_.marginesGorny;
    uklad.odstepSprzNab = o_.odstepSprzNab;
    uklad.zmianaSprzedawcyOdb = o_.zmianaSprzedawcyOdb;
    uklad.ukryjRabat = o_.ukryjRabat;
    uklad.drukujPKW_SWW = o_.drukujPKW_SWW;
    uklad.dlugoscNazwyTxt = o_.dlugoscNazwyTxt;
    uklad.sygnatura = sygnatura();
    uklad.trybRejestracji = dok().TRYBREJESTRACJI;
    uklad.zaliczkaZadatek = o_.zaliczkaZadatek;
    uklad.dataSprzedazyCiagla = o_.dataSprzedazyCiagla;
    uklad.kontoSwift = o_.kontoSwift;
    szerokoscNazwy_ = framework::printout::openInvoiceLayout(r, uklad);
    if (textMode()) {
        framework::printout::textColumnHeadings(r);
    }
    // openInvoiceLayout returns the width for the name column. Zero or a negative result is
    // replaced by 26, so the code that uses szerokoscNazwy_ can count on a positive value.
    if (szerokoscNazwy_ <= 0) {
        szerokoscNazwy_ = 26;
    }
}

void FakturaVatRap::processRecord() {
    // The order matters. The checks come before any band is printed, so a refused document leaves
    // no partial printout, and they may also change the number and dates in the record.
    // naglowekWartosci then fills the fields that the two header bands show, so it has to precede
    // both drukuj calls.
    sprawdzenia();
    naglowekWartosci();
    drukuj("NAGLOWEKFIRMY");
    drukuj("DANENAGLOWKOWE");
    przedPozycjami();
    pozycje();
    sprawdzLiczbePozycji();
    razem();
    podsumowanieVat();
    kosztOdpadowRazem();
    sekcjeZaliczkowe();
    zamkniecie();
}

// Checks 1 to 12; the ones that refuse end the run after their message.
void FakturaVatRap::sprawdzenia() {
    auto& d = dok();
    auto& r = report();
    ustalWalutePodatku();
    if (d.GRUPOWANIE == 1) {
        sprawdzGrupowanie();
    }
    // The seller's address is taken as of the sale date, while the buyer's below is taken as of
    // the issue date. When an address changed between the two days, the choice of date decides
    // which one is printed.
    r.set("ADRESSPRZEDAWCY", framework::PODAJADRESFIRMY(d.DATA_SPRZEDAZY));
    if (clipped(d.MIEJSCE.str()).empty()) {
        odmowa("Brak miejsca wystawienia faktury!");
    }
    // A result of 1 cancels the run with no message from this method.
    if (framework::PodajAdresKontrahenta(d.DATA_WYSTAWIENIA, d.ID_KONTRAHENTA) == 1) {
        endRun(temba::RequestCancelled);
    }
    const auto& k = temba::kontrahent();
    if (sygnatura() == "FUE") {
        report().setTextIfPresent("STRING126", "VAT UE:");
    }
    // The last argument is 1 only for a currency document that is not a domestic one, for instance
    // DOK_WAL 1 with KRAJOWY_W_WALUCIE 0. This is decided on the record as fetched, before the
    // user is asked about the print currency.
    std::string nip = vorrun::NIPUE(
        clipped(k.NIP), clipped(k.SYM_KRAJU),
        static_cast<std::uint8_t>(d.DOK_WAL == 1 && d.KRAJOWY_W_WALUCIE == 0 ? 1 : 0));
    // A buyer without a NIP is identified by REGON, if there is one. The caption is changed in the
    // same step, after the "VAT UE:" caption was set, so that the caption matches the number
    // printed beside it. With both blank the field stays empty.
    if (clipped(nip).empty() && !clipped(k.REGON).empty()) {
        nip = clipped(k.REGON);
        report().setTextIfPresent("STRING126", "Regon:");
    }
    r.set("KON:NIP", clipped(nip));
    r.set("KON:NAZWA_PELNA", clipped(k.NAZWA_PELNA));
    // The receipt is checked here, well before paragonNaFakture, so a corrected or already
    // converted receipt is refused before the numbering procedure is called.
    if (sygnatura() == "PR") {
        sprawdzParagon();
    }
    r.set("ADRESNABYWCY", clipped(k.ULICA_LOKAL));
    rachunekBankowy();
    r.set("TERMINPLATNOSCI",
          framework::TerminPlatnosciTekst(d.DATA_WYSTAWIENIA, d.DATA_SPRZEDAZY, d.TERMIN_PLAT));
    // Stands last because it calls the procedure that returns an invoice number. The refusals
    // above have all had their chance by then.
    if (sygnatura() == "PR") {
        paragonNaFakture();
    }
}

void FakturaVatRap::sprawdzGrupowanie() {
    // Grouping merges positions, so options that print details of a single position are refused,
    // one message for each conflict.
    if (o_.nrSeriiDataWaznosci == 1) {
        odmowa("Przy opcji grupowania pozycji jednocześnie nie można drukować numerów serii!");
    }
    if (o_.drukujWage == 1) {
        odmowa("Przy opcji grupowania pozycji nie można drukować specyfikacji wagowej towaru!");
    }
    if (o_.drukujKodyEgz == 1) {
        odmowa("Przy opcji grupowania pozycji nie można drukować specyfikacji egzemplarzowej!");
    }
    // Sorting by an index is accepted with grouping only if that same index is printed: drukujIKat
    // 1 goes with the catalogue index and 2 with the trade index. With drukujIKat 2 and sorting
    // "wg indeksu katalogowego", for example, the document is refused.
    if (o_.drukujIKat != 1 && o_.sortowanie == "wg indeksu katalogowego") {
        odmowa(
            "Przy opcji grupowania i braku wyboru indeksu katalogowego nie można drukować "
            "pozycji posortowanych po indeksie katalogowym!");
    }
    if (o_.drukujIKat != 2 && o_.sortowanie == "wg indeksu handlowego") {
        odmowa(
            "Przy opcji grupowania i braku wyboru indeksu handlowego nie można drukować pozycji "
            "posortowanych po indeksie handlowym!");
    }
}

// Checks 7 and 8: a receipt printed as an invoice.
void FakturaVatRap::sprawdzParagon() {
    const auto& d = dok();
    // A receipt whose latest version has another id than the receipt itself has been corrected.
    // The document id is a floating-point value, so it is rounded before the comparison with the
    // integer id.
    if (d.ID_OSTATNIEJ_WERSJI != std::llround(d.ID_DOKUMENTU_HANDLOWEGO)) {
        odmowa("Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
    }
    const std::string numer = clipped(d.NUMER_PARAGONU.str());
    // An empty number or one starting with a capital P passes. Anything else means that another
    // document has already been issued for the receipt, and its number is quoted in the refusal.
    if (numer.empty() || numer.front() == 'P') {
        return;
    }
    // Only the copy of the first two characters is put in upper case, so "fn12" selects the
    // wording for "FN" while the message still shows "fn12" as stored. The cast to unsigned char
    // keeps toupper defined for Polish letters in a single-byte encoding.
    std::string poczatek = numer.substr(0, 2);
    std::transform(poczatek.begin(), poczatek.end(), poczatek.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    odmowa(std::string("Nie można drukować faktury do paragonu, ") +
           (poczatek == "FN" ? "dla którego została wystawiona faktura nieobrotowa "
                             : "dla którego został wystawiony dokument ") +
           numer);
}

// Check 12: the right, the contractor, the issue date, and the invoice number the receipt gets.
void FakturaVatRap::paragonNaFakture() {
    auto& d = dok();
    // The right is checked for the document's warehouse, not for the one the user is working in.
    // The warehouse id is stored as a floating-point value and has to be rounded to an integer
    // first.
    if (vorrun::POBIERZUPRAWNIENIE("PrzedrukParagNaFak",
                                   static_cast<std::int32_t>(std::llround(d.ID_MAGAZYNU))) == 0) {
        odmowa("Brak uprawnień na przedrukowanie paragonu na fakturę!");
    }
    if (clipped(temba::kontrahent().NAZWA) == "Sprzedaż detaliczna") {
        odmowa("Proszę wybrać innego kontrahenta niż Sprzedaż detaliczna!");
    }
    const auto dzis = static_cast<std::int32_t>(today());
    // The question is asked only when the dates differ, and answer 2 means yes. The new date goes
    // into the record in memory, from where the procedure call below and the header take it. Any
    // other answer keeps the receipt's own date.
    if (d.DATA_WYSTAWIENIA != dzis &&
        vorrun::MSG_PYTANIE("Data wystawienia jest inna niż data dzisiejsza!|Czy zaktualizować "
                            "datę wystawienia paragonu?") == 2) {
        d.DATA_WYSTAWIENIA = dzis;
    }
    const auto& g = glo();
    if (!vorrun::EXECSQL("Call QD_Faktura_Pre (" + db::sqlNumber(id_) + "," +
                         std::to_string(g.ID_FIRMY) + "," + std::to_string(g.ID_MAGAZYNU) + "," +
                         std::to_string(d.DATA_WYSTAWIENIA) + "," +
                         std::to_string(g.ID_UZYTKOWNIKA) + ")")) {
        // The failure text is collected while the query is still open, then the query is closed,
        // and only then does the run stop.
        const std::string blad = numberingFailure();
        vorrun::CLOSESQL();
        stopRun(blad);
    }
    // The row holds the number, the place and the receipt number, in that order. They replace the
    // fields in the record, which the title, the subtitle and the footer number are built from
    // later. If the first column is blank, the record stays as it was.
    if (vorrun::nextRow(db::VAX()) && !clipped(db::VAX().value(0)).empty()) {
        d.NUMER = clipped(db::VAX().value(0));
        d.MIEJSCE = clipped(db::VAX().value(1));
        d.NUMER_PARAGONU = clipped(db::VAX().value(2));
    }
    vorrun::CLOSESQL();
}

// Check 10: the company account printed, by the document's account or the default one.
void FakturaVatRap::rachunekBankowy() {
    const auto& d = dok();
    // The document's own account comes first, then the warehouse account if its id is above 0,
    // then the general bank account. With 0 in the document, 0 for the warehouse and 7 for the
    // bank account, account 7 is printed.
    double idRachunku = d.ID_RACHUNKU;
    if (idRachunku == 0) {
        idRachunku =
            glo().ID_KONTA_MAGAZYNU > 0 ? glo().ID_KONTA_MAGAZYNU : glo().ID_KONTA_BANKOWEGO;
    }
    temba::fetchRachunekFirmy(idRachunku);
    const auto& rachunek = temba::rachunekFirmy();
    // The bank is found through the account record, so the account has to be fetched first.
    temba::fetchBanki(rachunek.ID_BANKU);
    std::string tekst =
        framework::FormatujNumerRachunku(rachunek.LK.str(), rachunek.NUMER_RACHUNKU, 0, 1,
                                         static_cast<std::int32_t>(std::llround(d.ID_PLATNIKA)),
                                         static_cast<std::int32_t>(std::llround(idRachunku)));
    // For a currency document that is not domestic, the country symbol from the company's address
    // is put in front of the number. This happens before pytanieOWalute, so the prefix remains
    // even if the user then chooses the base currency.
    if (d.DOK_WAL == 1 && d.KRAJOWY_W_WALUCIE == 0) {
        tekst = clipped(temba::adresyFirmy().SYM_KRAJU.str()) + clipped(tekst);
    }
    auto& r = report();
    r.set("NUMERRACHUNKU", tekst);
    r.set("BAN:NAZWA", clipped(temba::banki().NAZWA));
    r.set("BAN:SWIFT", clipped(temba::banki().SWIFT));
}

// Header values 1 to 10, after the checks.
void FakturaVatRap::naglowekWartosci() {
    auto& d = dok();
    auto& r = report();
    const bool rachunek = app::outputState().TrybRachunku == 1;
    // The headings change only for a document kept in gross prices that is neither a bill nor tied
    // to an advance invoice. STRING31 heads the undiscounted price and STRING36 is the second line
    // of the unit price heading.
    if (clipped(d.BRUTTO_NETTO) == "Brutto" && !rachunek && d.ID_FZAL_ORG == 0) {
        report().setTextIfPresent("STRING31", "Cena brutto");
        report().setTextIfPresent("STRING36", "brutto");
    }
    napisyZaplacono();
    const auto& a = temba::adresyFirmy();
    const auto& k = temba::kontrahent();
    r.set("ADRFIR:MIEJSCOWOSC", miasto(a.KOD_POCZTOWY, a.MIEJSCOWOSC));
    r.set("KON:MIEJSCOWOSC", miasto(k.KOD_POCZTOWY, k.MIEJSCOWOSC));
    blokPlatnika(sygnatura(), o_.ukryjPlatnika);
    if (o_.drukujIdKlienta == 1) {
        identyfikatoryKlienta();
    }
    // Comes after the addresses, the payer block and the ids are filled in. The exchange works on
    // finished pairs, and a value set afterwards would land on the wrong side.
    if (o_.zmianaSprzedawcyOdb == 1) {
        zamianaSprzedawcyNabywcy();
    }
    // The user's answer may turn the currency document into a base-currency one by setting DOK_WAL
    // to 0. The labels and the title read that field, so both calls have to follow this one.
    pytanieOWalute();
    etykietyWaluty();
    tytulIPodtytul();
    std::string naglowek;
    framework::PODAJNAGLOWEKMAGAZYNU(d.ID_MAGAZYNU, naglowek);
    r.set("NAGLOWEKFIRMOWY", naglowek);
    // The footer takes its number from this global. It is set here, after paragonNaFakture may
    // have replaced the receipt's number with the invoice's.
    glo().NUMERSTOPKI = clipped(d.NUMER.str());
    r.set("DOKHRAP:NUMER", clipped(d.NUMER.str()));
    r.set("DOKHRAP:MIEJSCE", clipped(d.MIEJSCE.str()));
    r.set("DOKHRAP:DATA_WYSTAWIENIA", std::int64_t{d.DATA_WYSTAWIENIA});
    r.set("DOKHRAP:DATA_SPRZEDAZY", std::int64_t{d.DATA_SPRZEDAZY});
    r.set("DOKHRAP:FORMA_PLATNOSCI", clipped(d.FORMA_PLATNOSCI));
    r.set("DOKHRAP:ODEBRAL", clipped(d.ODEBRAL));
    r.set("DOKHRAP:UWAGI", clipped(d.UWAGI.str()));
    // The fast text printout gets its controls restyled after the captions and visibility above
    // have been settled. The options repeat those given to openInvoiceLayout, with the text mode
    // fixed at 1.
    if (glo().DRUKUJTEKSTOWO == 1) {
        framework::printout::restyleFastPrintout(
            r, InvoiceLayoutOptions{.trybRachunku = app::outputState().TrybRachunku,
                                    .drukujTekstowo = 1,
                                    .marginesGorny = o_.marginesGorny,
                                    .odstepSprzNab = o_.odstepSprzNab,
                                    .zmianaSprzedawcyOdb = o_.zmianaSprzedawcyOdb,
                                    .ukryjRabat = o_.ukryjRabat,
                                    .drukujPKW_SWW = o_.drukujPKW_SWW,
                                    .dlugoscNazwyTxt = o_.dlugoscNazwyTxt,
                                    .sygnatura = sygnatura(),
                                    .trybRejestracji = d.TRYBREJESTRACJI,
                                    .zaliczkaZadatek = o_.zaliczkaZadatek,
                                    .dataSprzedazyCiagla = o_.dataSprzedazyCiagla,
                                    .kontoSwift = o_.kontoSwift});
    }
    report().showIfPresent("LINEPOZYCJI", o_.pozycjeRozdzielajLinia == 1);
}

// "Zapłacono gotówką" in DOZAPLATY, or "Zapłacono" for a prepaid or paid document.
void FakturaVatRap::napisyZaplacono() {
    const auto& d = dok();
    const std::string forma = clipped(d.FORMA_PLATNOSCI);
    const bool tegoDnia = d.TERMIN_PLAT == d.DATA_WYSTAWIENIA;
    bool pokazany = false;
    bool zaplacono = false;
    // Cash due on the day of issue keeps the caption from the layout and merely makes it visible.
    // The settlement table is queried only if the registration mode is not 2, because the || stops
    // at the first true part.
    if (forma == "gotówka" && tegoDnia &&
        (d.TRYBREJESTRACJI == 2 ||
         std::atoll(funkcja("select count(*) from inter_fin_rozrach where id_rozrachunku=" +
                            db::sqlNumber(idRozrachunku_) + " and czy_powstaje_rozrachunek=2")
                        .c_str()) > 0)) {
        pokazany = true;
    }
    if (forma == "przedpłata") {
        pokazany = zaplacono = true;
    }
    // Any amount already paid, in złoty or in currency, also shows the caption, unless the
    // advances are printed in detail. Cash due on the issue day is left out here, so its caption
    // from the layout is not replaced.
    if (o_.drukujZaliczki != 1 && (d.ZAPLACONO.sign() > 0 || d.ZAPLACONO_WAL.sign() > 0) &&
        (forma != "gotówka" || !tegoDnia)) {
        pokazany = zaplacono = true;
    }
    if (!pokazany) {
        return;
    }
    report().showIfPresent("STRING136", true);
    report().showIfPresent("BOX10", true);
    if (!zaplacono) {
        return;
    }
    report().setTextIfPresent("STRING136", "        Zapłacono");
    auto& r = report();
    if (app::outputState().TrybRachunku == 1 && r.hasControl("BOX10") && r.hasControl("LINE3:12") &&
        r.hasControl("STRING136")) {
        // Moves the box so that its left edge meets LINE3:12, and the caption by the same
        // distance. With the rule at 4000, the box at 3000 and the caption at 3100, the box goes
        // to 4000 and the caption to 4100.
        const std::int32_t przesuniecie = r.control("LINE3:12").x() - r.control("BOX10").x();
        r.control("BOX10").setX(r.control("BOX10").x() + przesuniecie);
        r.control("STRING136").setX(r.control("STRING136").x() + przesuniecie);
    }
}

// Header value 4: the payer's block when the payer is another contractor.
// Header value 5: the contractors' ids after the block captions.
// Header value 6: seller and buyer change places, pair by pair.
// Header value 7: a currency document asks in which currency it prints, unless its kind
// decides; the rate line under the amounts.
void FakturaVatRap::pytanieOWalute() {
    auto& d = dok();
    if (d.DOK_WAL != 1) {
        return;
    }
    // The symbol, rate and date are copied out before the branches below, because choosing the
    // base currency clears SYM_WAL while the rate line still has to name the currency.
    const std::string waluta = clipped(d.SYM_WAL.str());
    const std::string kurs = kursTekst(d.KURS_WAL);
    const std::string dataKursu = krotkaData(d.DATA_KURSU);
    bool liniaPodatku = false;
    // A domestic currency document prints as it is, with the tax line. One tied to an advance
    // invoice gets that line only when gross exceeds net, that is, when there is tax to convert.
    // Neither asks the user anything.
    if (d.KRAJOWY_W_WALUCIE == 1) {
        liniaPodatku = true;
    } else if (d.ID_FZAL_ORG != 0) {
        liniaPodatku = d.WARTOSC_BRUTTO_WAL > d.WARTOSC_NETTO_WAL;
    } else {
        const int przycisk =
            win::message("W jakiej walucie drukować dokument?", "TOVARIX: Pytanie",
                         win::Icon::Exclamation, "&" + glo().WAL_BAZOWA + "|&" + waluta, 1);
        // Button 1 is the base currency. From here on the record counts as a złoty document:
        // DOK_WAL is 0 and the symbol is empty, while wybranaWaluta_ keeps the original symbol.
        // With the other button the record stays unchanged and no rate line is shown.
        if (przycisk == 1) {
            d.DOK_WAL = 0;
            wybranaWaluta_ = waluta;
            d.SYM_WAL = std::string();
            report().set("STRINGWGKURSU",
                         "Wg kursu " + waluta + " " + kurs + " z dnia " + dataKursu);
            report().setTextIfPresent("STRINGWGKURSU",
                                      "Wg kursu " + waluta + " " + kurs + " z dnia " + dataKursu);
            report().showIfPresent("STRINGWGKURSU", true);
        }
    }
    if (!liniaPodatku) {
        return;
    }
    const std::string linia =
        "Kwota podatku " + std::string(d.TRYBREJESTRACJI == 3 ? "pobranej części należności" : "") +
        " wg kursu " + waluta + " " + kurs + " z dnia " + dataKursu;
    report().set("STRINGWGKURSU", linia);
    report().setTextIfPresent("STRINGWGKURSU", linia);
    report().showIfPresent("STRINGWGKURSU", true);
    // A second wording of the rate, starting in lower case and limited to 200 characters, is kept
    // in the object. It stays unset when no tax line applies.
    tekstStawki_ = temba::cutString(
        "kwota podatku wg kursu " + waluta + " " + kurs + " z dnia " + dataKursu, 200);
}

// Header value 8: the currency of the columns and totals.
void FakturaVatRap::etykietyWaluty() {
    const auto& d = dok();
    const bool walutowy = d.DOK_WAL == 1;
    symbolWaluty_ = walutowy ? clipped(d.SYM_WAL.str()) : "zł";
    // The VAT column has its own label, since the tax may be given in złoty while the other
    // columns are in the document's currency. That happens when zWaluta_ is 1.
    const std::string vat = !walutowy || zWaluta_ == 1 ? "(zł)" : symbolWaluty_;
    report().setTextIfPresent("WALUTA_VAT", vat);
    report().set("WALUTA_VAT", vat);
    const std::string naglowek = "(" + symbolWaluty_ + ")";
    // The same label goes into several controls. Each gets both the control text and the field
    // value, so that the label is right whichever of the two the control prints.
    for (std::string_view c : {"WALUTA_NAW", "WALUTA_NAW:2", "WALUTA_NAW:3", "WALUTA_NAW:4",
                               "WALUTA_NAW:5", "WALUTA_NAW:6", "WALUTA_CENA", "WALUTA_WARTOSC"}) {
        report().setTextIfPresent(c, naglowek);
        report().set(c, naglowek);
    }
}

// Header value 9: title, subtitle, the attachment's name and the footer's number.
void FakturaVatRap::tytulIPodtytul() {
    const auto& d = dok();
    const InvoiceTitle t = invoiceTitle({.sygnatura = sygnatura(),
                                         .numer = clipped(d.NUMER.str()),
                                         .numerParagonu = clipped(d.NUMER_PARAGONU.str()),
                                         .walutowy = d.DOK_WAL == 1,
                                         .krajowyWWalucie = d.KRAJOWY_W_WALUCIE == 1,
                                         .mp = d.MP == 1,
                                         .uproszczonaWe = d.TROJSTRONNY_UE == 1,
                                         .rachunek = app::outputState().TrybRachunku == 1,
                                         .zaliczkaOrg = d.ID_FZAL_ORG,
                                         .trybRejestracji = d.TRYBREJESTRACJI,
                                         .zadatek = o_.zaliczkaZadatek == 1});
    auto& r = report();
    report().setTextIfPresent("NAGLOWEKDOKUMENTU", t.tytul);
    r.set("NAGLOWEKDOKUMENTU", t.tytul);
    report().setTextIfPresent("OPISTYPU", t.podtytul);
    r.set("OPISTYPU", t.podtytul);
    // The line stays hidden unless invoiceTitle supplied a text, which it does only for the
    // simplified "FUE" invoice.
    if (!t.liniaDemo.empty()) {
        report().setTextIfPresent("LINIADEMO", t.liniaDemo);
        r.set("LINIADEMO", t.liniaDemo);
        report().showIfPresent("LINIADEMO", true);
    }
    tytul_ = clipped(t.tytul);
    setDocumentTitle(tytul_, tytul_);
}

}  // namespace vat_invoice

// Works purely on its input and touches neither the record nor the report. The subtitle is
// gathered piece by piece and gets its parentheses at the end.
InvoiceTitle invoiceTitle(const InvoiceTitleInput& d) {
    InvoiceTitle t;
    const std::string mp = d.mp ? "-MP" : "";
    const std::string n = clipped(d.numer);
    std::string podtytul;
    const bool fvFw = d.sygnatura == "FV" || d.sygnatura == "FW";
    // The first matching branch decides. "FUE" comes before the currency tests, so such an invoice
    // gets the WE title whatever its currency. Among "FV" and "FW" currency documents the domestic
    // ones are picked out before the general case.
    if (d.sygnatura == "FUE") {
        t.tytul = "Faktura VAT WE" + mp + " nr " + n;
        podtytul = "z tytułu wewnątrzwspólnotowej dostawy towarów";
        if (d.uproszczonaWe) {
            t.liniaDemo = "VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu";
        }
    } else if (d.walutowy && fvFw && d.krajowyWWalucie) {
        t.tytul = "Faktura VAT " + mp + " nr " + n;
        podtytul = "krajowa wystawiona w walucie";
    } else if (d.walutowy && fvFw) {
        t.tytul = "Faktura VAT walutowa" + mp + " nr " + n;
    } else if (!d.walutowy) {
        t.tytul = "Faktura VAT" + mp + " nr " + n;
        // The receipt number is mentioned only on documents that are not in a currency. A currency
        // document that the user chose to print in the base currency counts as one of these,
        // because walutowy is taken from DOK_WAL after the question.
        if (!clipped(d.numerParagonu).empty()) {
            podtytul = "do paragonu nr " + clipped(d.numerParagonu);
        }
    }
    // A bill replaces the whole title, including the "-MP" mark, but keeps the subtitle found
    // above.
    if (d.rachunek) {
        t.tytul = "Rachunek nr " + n;
    }
    // The advance wording goes in front of what the branches left. With zaliczkaOrg 5, zadatek
    // false, trybRejestracji 0 and receipt P7, the subtitle becomes "(zaliczkowa końcowa do
    // paragonu nr P7)".
    if (d.zaliczkaOrg > 0) {
        podtytul = std::string(d.zadatek ? "zadatkowa" : "zaliczkowa") +
                   (d.trybRejestracji == 0 ? " końcowa" : "") +
                   (podtytul.empty() ? "" : " " + podtytul);
    }
    if (!podtytul.empty()) {
        podtytul = "(" + podtytul + ")";
    }
    t.tytul = temba::cutString(t.tytul, 50);
    t.podtytul = temba::cutString(podtytul, 100);
    return t;
}

// The printout object lives for this one call, so its members do not carry over to the next
// invoice. The shared record buffers and globals that it changes, such as NUMERSTOPKI, do outlive
// it.
void FakturaVAT_Rap(std::uint8_t preview, double document) {
    vat_invoice::FakturaVatRap(preview, document).run();
}

}  // namespace qv::invoices
