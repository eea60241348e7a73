// The correcting invoice printout: its entry (a warehouse correction turned into its trade
// correction), the corrected and original documents, the related-documents text, the options
// and the header: seller, buyer and payer, the account by the sign of the correction, the
// title and the currency question.

#include "invoices/faktura_vat_kor_rap.h"

#include "invoices/faktura_vat_war.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/dispatch/report_registry.h"
#include "framework/printout/invoice_layout_setup.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/texprin_printer.h"
#include "invoices/faktura_vat_kor_layout.h"
#include "invoices/faktura_vat_kor_rap_internal.h"
#include "invoices/faktura_vat_rap_internal.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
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

using framework::printout::InvoiceLayoutOptions;
using temba::glo;

namespace correction {

namespace {

// Upper limit, in characters, of the related-documents text; dokumentyKorygowane cuts to it after
// adding a document, so a very long chain loses its end.
constexpr std::size_t kDotyczy = 200000;

std::string krotkaData(std::int32_t data) {
    return formatPicture(std::int64_t{data}, "@d17");
}

}  // namespace

// The original's advance id is tested first, and the correction's own id counts only when the
// original has one. So (0, 5) gives Zwykla, (12, 15) gives Zaliczkowa and (12, 0) gives
// Rozliczona.
Przypadek przypadekKorekty(double zaliczkaOryginalu, double zaliczkaWlasna) {
    if (zaliczkaOryginalu <= 0) {
        return Przypadek::Zwykla;
    }
    return zaliczkaWlasna > 0 ? Przypadek::Zaliczkowa : Przypadek::Rozliczona;
}

// A return needs both the correction flag 1 and an advance above zero, and it wins over the
// registration mode. Mode 3 with flag 1 and advance 7 gives "data zwrotu zaliczki: ", mode 3 with
// flag 0 gives "data przyjęcia zaliczki: ", and mode 1 with flag 0 gives "data sprzedaży: ". The
// trailing space stays because the caller appends the date directly.
std::string etykietaDaty(std::uint8_t trybRejestracji, std::uint8_t dokKorekty, double zaliczka) {
    const bool zwrot = dokKorekty == 1 && zaliczka > 0;
    if (trybRejestracji != 3 && !zwrot) {
        return "data sprzedaży: ";
    }
    return std::string("data ") + (zwrot ? "zwrotu" : "przyjęcia") + " zaliczki: ";
}

FakturaKorygujacaVatRap::FakturaKorygujacaVatRap(std::uint8_t preview, double argument)
    : InvoicePrintout(preview, argument) {}

const report::Layout& FakturaKorygujacaVatRap::layout() const {
    return fakturaVatKorLayout();
}

// The fields of the variant, each filled from its key.
constexpr framework::VariantField<CorrectionOptions> kPolaOpcji[] = {
    {key::DrukujIKat, &CorrectionOptions::drukujIKat},
    {key::DrukujPKW_SWW, &CorrectionOptions::drukujPKW_SWW},
    {key::DrukujPracownika, &CorrectionOptions::drukujPracownika},
    {key::NapisKopiaOrg, &CorrectionOptions::napisKopiaOrg},
    {key::DrukujSpecZamKli, &CorrectionOptions::drukujSpecZamKli},
    {key::ZmianaSprzedawcyOdb, &CorrectionOptions::zmianaSprzedawcyOdb},
    {key::DrukujIdKlienta, &CorrectionOptions::drukujIdKlienta},
    {key::DrukujKodyEgz, &CorrectionOptions::drukujKodyEgz},
    {key::KolumnaBold, &CorrectionOptions::kolumnaBold},
    {key::PolaDodatkowe, &CorrectionOptions::polaDodatkowe},
    {key::PrzedPoPozycjach, &CorrectionOptions::przedPoPozycjach},
    {key::DrukujUwagi, &CorrectionOptions::drukujUwagi},
    {key::BezPodpisow, &CorrectionOptions::bezPodpisow},
    {key::NrSeriiDataWaznosci, &CorrectionOptions::nrSeriiDataWaznosci},
    {key::PozycjeRozdzielajLinia, &CorrectionOptions::pozycjeRozdzielajLinia},
    {key::UkryjRabat, &CorrectionOptions::ukryjRabat},
    {key::DrukujOpisPozycji, &CorrectionOptions::drukujOpisPozycji},
    {key::Sortowanie, &CorrectionOptions::sortowanie},
    {key::DrukujDateDokFinFzal, &CorrectionOptions::drukujDateDokFinFzal},
    {key::DataSprzedazyCiagla, &CorrectionOptions::dataSprzedazyCiagla},
    {key::NieDrukujNazwyCD, &CorrectionOptions::nieDrukujNazwyCD},
    {key::KontoSwift, &CorrectionOptions::kontoSwift},
    {key::SklejajNazInd, &CorrectionOptions::sklejajNazInd},
    {key::PozPrzedKorekta, &CorrectionOptions::pozPrzedKorekta},
    {key::PozPoKorekcie, &CorrectionOptions::pozPoKorekcie},
    {key::DlugoscNazwyTxt, &CorrectionOptions::dlugoscNazwyTxt},
    {key::ZaliczkaZadatek, &CorrectionOptions::zaliczkaZadatek},
    {key::OdstepSprzNab, &CorrectionOptions::odstepSprzNab},
    {key::Certyfikat, &CorrectionOptions::certyfikat},
    {key::UkryjPlatnika, &CorrectionOptions::ukryjPlatnika},
    {key::MarginesGorny, &CorrectionOptions::marginesGorny},
};
// The build stops here when savesEvery rejects the pairing, so change the key list and this table
// together.
static_assert(framework::savesEvery(FakturaVATKorKeys, kPolaOpcji));

// Has to run before prepare, which already reads the copy-caption and continuous-sale options from
// o_. customizeReport may still overwrite some of these values for the run.
void FakturaKorygujacaVatRap::readVariantParameters() {
    readVariant(kPolaOpcji, o_);
}

// The steps depend on one another: ustalDokument settles id_, the query on id_ gives the
// original's id, the original's id gives zaliczkaOrg_, and dokumentyKorygowane needs all three.
void FakturaKorygujacaVatRap::prepare() {
    ustalDokument();
    // A row is fetched only after the query succeeded. When it fails or finds nothing, korygowany_
    // and oryginal_ keep the values they had.
    if (wykonaj("select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where "
                "ID_DOKUMENTU_HANDLOWEGO = " +
                db::sqlNumber(id_)) &&
        vorrun::nextRow(db::VAX())) {
        korygowany_ = std::strtod(db::VAX().value(0).c_str(), nullptr);
        oryginal_ = std::strtod(db::VAX().value(1).c_str(), nullptr);
    }
    vorrun::CLOSESQL();
    // An empty or non-numeric answer becomes 0, which the rest of the class reads as an original
    // outside an advance chain.
    zaliczkaOrg_ = std::strtod(
        funkcja("select id_fzal_org from dokument_handlowy where id_dokumentu_handlowego = " +
                db::sqlNumber(oryginal_))
            .c_str(),
        nullptr);
    dokumentyKorygowane();
    framework::CopyCaptionPrinting kopie;
    kopie.captions =
        framework::copyCaptionsFor(framework::currentCopyCaptionChoice(o_.napisKopiaOrg));
    useCopyCaptions(std::move(kopie));
    temba::fetchFirma(glo().ID_FIRMY);
    // The comparison is exact: another spelling of the setting, or an empty one, counts as no.
    nazwyKontrahenta_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
}

// The correction of the argument: under "QD_WZk" the warehouse correction's trade document.
void FakturaKorygujacaVatRap::ustalDokument() {
    id_ = argument_;
    if (clipped(temba::parametryRaportu().KONTEKST.str()) != "QD_WZk") {
        return;
    }
    // An empty answer turns into 0, the value tested below for a warehouse document without a
    // trade document.
    id_ = std::strtod(funkcja("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where "
                              "ID_DOK_MAGAZYNOWEGO=" +
                              db::sqlNumber(argument_))
                          .c_str(),
                      nullptr);
    // Without a trade document there is nothing to print, so the user is warned and the run ends
    // as cancelled rather than failed.
    if (id_ == 0) {
        vorrun::MSG_OSTRZEZENIE(
            "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!");
        endRun(temba::RequestCancelled);
    }
}

// "Dotyczy faktury:": every earlier document of the original invoice's chain.
void FakturaKorygujacaVatRap::dokumentyKorygowane() {
    // Cleared before the query, so that a failure leaves an empty text and not the one from an
    // earlier call.
    dotyczy_.clear();
    // wykonaj has already closed the failed query and reported it, so returning here leaves
    // nothing open.
    if (!wykonaj(correctedDocumentsSql(oryginal_, id_))) {
        return;
    }
    // The sale date takes the picture "@d14-" instead of the short date only when the original has
    // no advance. customizeReport applies the same condition to the layout, and the two must stay
    // in step.
    const bool miesiac = o_.dataSprzedazyCiagla == 1 && zaliczkaOrg_ == 0;
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        const auto sprzedaz = std::atoi(v.value(2).c_str());
        // Builds one entry from the row: column 0 opens it, 1 is the issue date and 2 the sale
        // date. The label takes columns 3, 5 and 4 in that order, so a change to the column order
        // in correctedDocumentsSql must be followed here. The separator goes in front of an entry
        // when the text already holds something, so two documents read "A, ...; B, ..." with no
        // separator at the end.
        std::string wpis =
            (dotyczy_.empty() ? "" : "; ") + clipped(v.value(0)) +
            ", data wystawienia: " + krotkaData(std::atoi(v.value(1).c_str())) + ", " +
            etykietaDaty(static_cast<std::uint8_t>(std::atoi(v.value(3).c_str())),
                         static_cast<std::uint8_t>(std::atoi(v.value(5).c_str())),
                         std::strtod(v.value(4).c_str(), nullptr)) +
            (miesiac ? formatPicture(std::int64_t{sprzedaz}, "@d14-") : krotkaData(sprzedaz));
        dotyczy_ = temba::cutString(dotyczy_ + wpis, kDotyczy);
    }
    vorrun::CLOSESQL();
}

// Runs a query and leaves it open on success: the caller reads the rows from db::VAX() and then
// calls CLOSESQL. On failure the error text is read before the query is closed, the query is
// closed here, and the text goes to stopOnFailure. Callers that go on after false must cope with
// having no row.
bool FakturaKorygujacaVatRap::wykonaj(const std::string& sql) {
    if (vorrun::EXECSQL(sql)) {
        return true;
    }
    const std::string blad = vorrun::FILEERRORMSG();
    vorrun::CLOSESQL();
    stopOnFailure(blad);
    return false;
}

// Loads the record of id_ first, since the layout choices below and the header later read it
// through dok(). It needs the ids and zaliczkaOrg_ from prepare.
void FakturaKorygujacaVatRap::customizeReport(report::Report& r) {
    temba::fetchDokumentHandlowyRap(id_);
    const auto& d = dok();
    const auto& f = temba::firma();
    zaliczkaWlasna_ = d.ID_FZAL_ORG;
    przypadek_ = przypadekKorekty(zaliczkaOrg_, zaliczkaWlasna_);
    // For a correction that has its own advance, the variant's choice of positions before and
    // after the correction is switched off for this run, whatever the user saved.
    if (przypadek_ == Przypadek::Zaliczkowa) {
        o_.pozPrzedKorekta = 0;
        o_.pozPoKorekcie = 0;
    }
    // The signature of the original document's type, not of the correction's. nipy and tytul
    // compare it with "FUE", and tytul also with "FV" and "FW"; the layout options and the payer's
    // block receive it too.
    sygnaturaOdniesienia_ = temba::cutString(
        funkcja("select t.sygnatura from typ_dokumentu_handlowego t,dokument_handlowy d where "
                "t.id_typu=d.id_typu and d.id_dokumentu_handlowego=" +
                db::sqlNumber(oryginal_)),
        5);
    r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
    r.set("FIR:NIP", clipped(f.NIP));
    InvoiceLayoutOptions uklad;
    uklad.drukujTekstowo = glo().DRUKUJTEKSTOWO;
    uklad.marginesGorny = o_.marginesGorny;
    uklad.odstepSprzNab = o_.odstepSprzNab;
    uklad.zmianaSprzedawcyOdb = o_.zmianaSprzedawcyOdb;
    uklad.ukryjRabat = o_.ukryjRabat;
    uklad.drukujPKW_SWW = o_.drukujPKW_SWW;
    uklad.dlugoscNazwyTxt = o_.dlugoscNazwyTxt;
    uklad.sygnatura = sygnaturaOdniesienia_;
    // An original with an advance switches the continuous-sale form off, as in
    // dokumentyKorygowane, so the header and the related-documents text treat the sale date alike.
    uklad.dataSprzedazyCiagla = zaliczkaOrg_ == 0 ? o_.dataSprzedazyCiagla : 0;
    uklad.kontoSwift = o_.kontoSwift;
    uklad.korekta = true;
    szerokoscNazwy_ = framework::printout::openInvoiceLayout(r, uklad);
    // A zero or negative width from the layout is replaced, so the name column has a positive
    // width from here on.
    if (szerokoscNazwy_ <= 0) {
        szerokoscNazwy_ = 26;
    }
    // This depends on the correction's own advance, not the original's. The heading becomes "Data
    // zwrotu zadatku" when zaliczkaZadatek is 1, otherwise "Data zwrotu zaliczki".
    if (zaliczkaWlasna_ > 0 && r.hasControl("STRINGDATASPRZEDAZY")) {
        r.control("STRINGDATASPRZEDAZY")
            .setText(std::string("Data zwrotu ") +
                     (o_.zaliczkaZadatek == 1 ? "zadatku" : "zaliczki"));
    }
    if (textMode()) {
        framework::printout::textColumnHeadings(r);
    }
    report().showIfPresent("LINEPOZYCJI", o_.pozycjeRozdzielajLinia == 1);
}

// naglowek comes first: it settles the currency, the price basis and the title, and prints the
// opening bands ahead of the position blocks.
void FakturaKorygujacaVatRap::processRecord() {
    naglowek();
    przedKorekta();
    poKorekcie();
    wartoscKorekty();
    doZaplaty();
    zamkniecie();
}

// Header steps 1 to 21, before the first band prints.
void FakturaKorygujacaVatRap::naglowek() {
    auto& d = dok();
    auto& r = report();
    ustalWalutePodatku();
    r.set("ADRESSPRZEDAWCY", framework::PODAJADRESFIRMY(d.DATA_SPRZEDAZY));
    // A result of 1 cancels the run. The buyer's record is read through kontrahent() only after
    // this call.
    if (framework::PodajAdresKontrahenta(d.DATA_WYSTAWIENIA, d.ID_KONTRAHENTA) == 1) {
        endRun(temba::RequestCancelled);
    }
    const auto& k = temba::kontrahent();
    r.set("KON:NAZWA_PELNA", clipped(k.NAZWA_PELNA));
    r.set("ADRESNABYWCY", clipped(k.ULICA_LOKAL));
    // The tax number, the account and, further down, the title are worked out before the currency
    // question. They therefore follow DOK_WAL as the record holds it, even if the user then picks
    // the base currency.
    nipy();
    rachunekBankowy();
    cenyNetto_ = clipped(d.BRUTTO_NETTO) == "Netto";
    // The captions change to gross only for an original without an advance, while cenyNetto_ above
    // follows the record alone.
    if (clipped(d.BRUTTO_NETTO) == "Brutto" && zaliczkaOrg_ == 0) {
        report().setTextIfPresent("STRING31", "Cena brutto");
        report().setTextIfPresent("STRING36", "brutto");
    }
    r.set("TERMINPLATNOSCI",
          framework::TerminPlatnosciTekst(d.DATA_WYSTAWIENIA, d.DATA_SPRZEDAZY, d.TERMIN_PLAT));
    const auto& a = temba::adresyFirmy();
    r.set("ADRFIR:MIEJSCOWOSC", miasto(a.KOD_POCZTOWY, a.MIEJSCOWOSC));
    r.set("KON:MIEJSCOWOSC", miasto(k.KOD_POCZTOWY, k.MIEJSCOWOSC));
    blokPlatnika(sygnaturaOdniesienia_, o_.ukryjPlatnika);
    if (o_.drukujIdKlienta == 1) {
        identyfikatoryKlienta();
    }
    // Runs once the names, addresses and tax numbers of both sides and the payer's block have been
    // handled.
    if (o_.zmianaSprzedawcyOdb == 1) {
        zamianaSprzedawcyNabywcy();
    }
    tytul();
    // Must stay ahead of the next lines: the answer may reset DOK_WAL and SYM_WAL, from which the
    // currency captions are derived.
    pytanieOWalute();
    walutowy_ = d.DOK_WAL == 1;
    symbolWaluty_ = walutowy_ ? clipped(d.SYM_WAL.str()) : "zł";
    walutaNaglowka_ = "(" + symbolWaluty_ + ")";
    // The VAT column can carry another currency than the rest. For a document in EUR with zWaluta_
    // 1, the other captions show "(EUR)" and this one "(zł)"; with zWaluta_ other than 1 both show
    // "(EUR)".
    const std::string walutaVat = zWaluta_ == 1 || !walutowy_ ? "(zł)" : walutaNaglowka_;
    for (std::string_view c : {"WALUTA_NAW", "WALUTA_NAW:2", "WALUTA_NAW:3", "WALUTA_NAW:4",
                               "WALUTA_NAW:5", "WALUTA_NAW:6", "WALUTA_CENA", "WALUTA_WARTOSC"}) {
        // The caption is given both as the control's text and as the field's value, so it appears
        // whichever of the two the control prints from.
        report().setTextIfPresent(c, walutaNaglowka_);
        r.set(c, walutaNaglowka_);
    }
    report().setTextIfPresent("WALUTA_VAT", walutaVat);
    r.set("WALUTA_VAT", walutaVat);
    if (zWaluta_ == 1) {
        report().setTextIfPresent("STRINGKWOTAVAT", "Kwota VAT (zł)");
    }
    glo().NUMERSTOPKI = clipped(d.NUMER.str());
    r.set("DOKHRAP:NUMER", clipped(d.NUMER.str()));
    r.set("DOKHRAP:MIEJSCE", clipped(d.MIEJSCE.str()));
    r.set("DOKHRAP:DATA_WYSTAWIENIA", std::int64_t{d.DATA_WYSTAWIENIA});
    r.set("DOKHRAP:DATA_SPRZEDAZY", std::int64_t{d.DATA_SPRZEDAZY});
    r.set("DOKHRAP:FORMA_PLATNOSCI", clipped(d.FORMA_PLATNOSCI));
    r.set("DOKHRAP:ODEBRAL", clipped(d.ODEBRAL));
    // The restyling stands before the first drukuj call, since a band that is already printed
    // would keep its old look.
    if (glo().DRUKUJTEKSTOWO == 1) {
        framework::printout::restyleFastPrintout(
            r, InvoiceLayoutOptions{
                   .drukujTekstowo = 1, .drukujPKW_SWW = o_.drukujPKW_SWW, .korekta = true});
    }
    std::string naglowekFirmy;
    framework::PODAJNAGLOWEKMAGAZYNU(d.ID_MAGAZYNU, naglowekFirmy);
    r.set("NAGLOWEKFIRMOWY", naglowekFirmy);
    drukuj("NAGLOWEKFIRMY");
    drukuj("DANENAGLOWKOWE");
    // Emptied so that the orders band prints without a description line left in the field.
    r.set("LINIAOPISU:2", std::string());
    drukuj("ZAMOWIENIA");
    // Called outside the condition below, so klasyfikatory_ is filled even when the additional
    // fields are not printed above the positions.
    vorrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id_,
                                  klasyfikatory_);
    // With przedPoPozycjach 0 the additional fields belong here. When KLASYFIKATORY_RAPORT returns
    // 0, the band is printed once directly; with another setting the call is skipped altogether.
    if (o_.przedPoPozycjach == 0 &&
        vorrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", klasyfikatory_, r, "POLADODATKOWE",
                                     o_.polaDodatkowe) == 0) {
        drukuj("POLADODATKOWE");
    }
    r.set("DOTYCZYTXT", dotyczy_);
    if (o_.drukujUwagi == 1) {
        r.set("DOKHRAP:UWAGI", clipped(d.UWAGI.str()));
    } else {
        // Without remarks the caption is hidden along with the value, otherwise "Podstawa
        // korekty:" would stand with nothing after it.
        report().showIfPresent("STRINGPODSTAWA", false);
        r.set("DOKHRAP:UWAGI", std::string());
    }
    drukuj("TYTULKOREKTY");
    std::string pracownik;
    // The name stays empty when the option is off, the query fails or the employee is not found,
    // and the field is set in each case so that it holds no older text.
    if (o_.drukujPracownika == 1) {
        if (wykonaj("select IMIE_1, NAZWISKO from PRACOWNIK where ID_PRACOWNIKA=" +
                    db::sqlNumber(d.ID_PRACOWNIKA)) &&
            vorrun::nextRow(db::VAX())) {
            pracownik = clipped(db::VAX().value(0)) + " " + clipped(db::VAX().value(1));
        }
        vorrun::CLOSESQL();
    }
    r.set("DANEPRACOWNIKA", pracownik);
    if (o_.drukujPKW_SWW == 1) {
        report().setTextIfPresent("STRING28", "SWW/KU");
    } else if (o_.drukujPKW_SWW == 2) {
        report().setTextIfPresent("STRING28", "Kod CN");
    }
    // The option is the index into this table: 0 gives no heading and 2 gives "Indeks handlowy".
    // The test against 3 keeps a larger value from reading past the end, so raise it when an entry
    // is added.
    constexpr const char* indeksy[] = {"", "Indeks katalogowy", "Indeks handlowy", "Kod kreskowy"};
    report().setTextIfPresent("STRINGINDEKS", o_.drukujIKat <= 3 ? indeksy[o_.drukujIKat] : "");
}

// Seller's and buyer's tax numbers (the seller's "VAT UE:" form is the opening's).
void FakturaKorygujacaVatRap::nipy() {
    const auto& d = dok();
    const auto& k = temba::kontrahent();
    if (sygnaturaOdniesienia_ == "FUE") {
        vorrun::NIPUE(clipped(k.NIP), clipped(k.SYM_KRAJU), 1);
    }
    // The last argument is 1 only for a document in a foreign currency that is not a domestic one;
    // rachunek uses the same condition for the country prefix of the account.
    std::string nip = clipped(vorrun::NIPUE(
        clipped(k.NIP), clipped(k.SYM_KRAJU),
        static_cast<std::uint8_t>(d.DOK_WAL == 1 && d.KRAJOWY_W_WALUCIE == 0 ? 1 : 0)));
    // A buyer without a tax number is identified by REGON, and the caption changes with it. If
    // both are empty, the caption stays and the field is blank.
    if (nip.empty() && !clipped(k.REGON).empty()) {
        nip = clipped(k.REGON);
        report().setTextIfPresent("STRING126", "Regon:");
    }
    report().set("KON:NIP", nip);
}

// The account printed: the company's when the buyer pays, the buyer's when money goes back.
void FakturaKorygujacaVatRap::rachunekBankowy() {
    const auto& d = dok();
    // The test is strictly above zero, so a correction with a total of 0 takes the buyer's
    // account, like a negative one.
    if (d.WARTOSC_BRUTTO.sign() > 0) {
        double id = d.ID_RACHUNKU;
        // The document's own account comes first, then the warehouse's, then the general one. With
        // 0 on the document, 0 for the warehouse and 7 as the general account, 7 is used.
        if (id == 0) {
            id = glo().ID_KONTA_MAGAZYNU > 0 ? glo().ID_KONTA_MAGAZYNU : glo().ID_KONTA_BANKOWEGO;
        }
        // Must precede the call below, because rachunek takes the account id and the bank id from
        // rachunekFirmy().
        temba::fetchRachunekFirmy(id);
        rachunek(companyAccountSql(id), true);
        return;
    }
    // The account stored on the document is read here as a contractor's account; with none stored,
    // it is looked up by the payer.
    rachunek(
        d.ID_RACHUNKU != 0 ? contractorAccountSql(d.ID_RACHUNKU) : payerAccountSql(d.ID_PLATNIKA),
        false);
}

// Prints the account found by sql, whose columns 0 and 2 go into the number and column 1 is the
// bank's name. firmowy must match the query: it decides how the number is formatted, whose country
// prefix is used and whether SWIFT is set. With no row or a failed query, number and bank are
// printed empty.
void FakturaKorygujacaVatRap::rachunek(const std::string& sql, bool firmowy) {
    const auto& d = dok();
    std::string numer;
    std::string bank;
    if (wykonaj(sql) && vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        const double idRachunku = firmowy ? temba::rachunekFirmy().ID_RACHUNKU : 0;
        numer = firmowy ? framework::FormatujNumerRachunku(
                              clipped(v.value(2)), clipped(v.value(0)), 0, 1,
                              static_cast<std::int32_t>(std::llround(d.ID_PLATNIKA)),
                              static_cast<std::int32_t>(std::llround(idRachunku)))
                        : framework::FormatujNumerRachunku(clipped(v.value(2)), clipped(v.value(0)),
                                                           0, 1);
        bank = clipped(v.value(1));
        if (!firmowy) {
            bank += " (Bank i rachunek nabywcy)";
        }
        // The country symbol goes in front of the formatted number, the company's for its own
        // account and the buyer's otherwise: "PL" and "12 3456" give "PL12 3456".
        if (d.DOK_WAL == 1 && d.KRAJOWY_W_WALUCIE == 0) {
            numer = clipped(firmowy ? temba::adresyFirmy().SYM_KRAJU.str()
                                    : temba::kontrahent().SYM_KRAJU) +
                    clipped(numer);
        }
    }
    vorrun::CLOSESQL();
    auto& r = report();
    r.set("NUMERRACHUNKU", clipped(numer));
    r.set("BAN:NAZWA", bank);
    // BAN:SWIFT is filled for the company's account only; for the buyer's account the field is
    // left as it was.
    if (firmowy) {
        temba::fetchBanki(temba::rachunekFirmy().ID_BANKU);
        r.set("BAN:SWIFT", clipped(temba::banki().SWIFT));
    }
}

// The payer's block when the payer is another contractor and the variant shows it.
// The title by the correction's own type and the referred invoice's signature.
void FakturaKorygujacaVatRap::tytul() {
    const auto& d = dok();
    auto& r = report();
    const std::string numer = clipped(d.NUMER.str());
    const std::string slowoKorekty = glo().DRUKUJTEKSTOWO == 2 ? "korygujĄca" : "korygująca";
    std::string tytul = "Faktura VAT korygująca nr " + numer;
    std::string opis;
    const std::string wlasna = funkcja(
        "select sygnatura from typ_dokumentu_handlowego where id_typu=" + db::sqlNumber(d.ID_TYPU));
    if (wlasna == "PRk") {
        tytul = "Zwrot do paragonu nr " + numer;
        report().setTextIfPresent("STRINGDOTYCZY", "Dotyczy paragonu:");
    }
    // A foreign-currency document whose original has a signature other than "FUE", "FV" or "FW"
    // matches no branch and keeps the title it has so far.
    if (d.DOK_WAL == 1) {
        if (sygnaturaOdniesienia_ == "FUE") {
            tytul = "Faktura VAT WE " + slowoKorekty + " nr " + numer;
            opis = "(z tytułu wewnątrzwspólnotowej dostawy towarów)";
            if (d.TROJSTRONNY_UE == 1) {
                const std::string linia =
                    "VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu";
                r.set("LINIADEMO", linia);
                report().showIfPresent("LINIADEMO", true);
            }
        } else if (sygnaturaOdniesienia_ == "FV" || sygnaturaOdniesienia_ == "FW") {
            if (d.KRAJOWY_W_WALUCIE == 1) {
                tytul = "Faktura VAT " + slowoKorekty + " nr " + numer;
                opis = "(krajowa wystawiona w walucie)";
            } else {
                tytul = "Faktura walutowa " + slowoKorekty + " nr " + numer;
            }
        }
    }
    if (d.MP == 1) {
        tytul = "Faktura VAT-MP " + slowoKorekty + " nr " + numer;
    }
    // Cut to 50 characters first and trimmed afterwards, so a cut that falls on a blank leaves
    // none at the end. The band, the document title and the file name all use this shortened form.
    tytul_ = clipped(temba::cutString(tytul, 50));
    r.set("NAGLOWEKDOKUMENTU", tytul_);
    report().setTextIfPresent("NAGLOWEKDOKUMENTU", tytul_);
    r.set("OPISTYPU", temba::cutString(opis, 101));
    report().setTextIfPresent("OPISTYPU", temba::cutString(opis, 101));
    // A slash would split the file name into folders, so "nr 1/2024" becomes "nr 1_2024" there,
    // while the printed title keeps the slash.
    std::string plik = tytul_;
    std::replace(plik.begin(), plik.end(), '/', '_');
    setDocumentTitle(tytul_, plik);
}

// A document in a foreign currency asks in which currency it prints, unless it is a domestic
// invoice in a currency or its original invoice belongs to an advance chain.
void FakturaKorygujacaVatRap::pytanieOWalute() {
    auto& d = dok();
    if (d.DOK_WAL != 1 || d.KRAJOWY_W_WALUCIE == 1 || zaliczkaOrg_ != 0) {
        return;
    }
    // Taken before the answer is handled, since choosing the base currency empties SYM_WAL.
    const std::string waluta = clipped(d.SYM_WAL.str());
    const int przycisk =
        win::message("W jakiej walucie drukować dokument?", "TOVARIX: Pytanie",
                     win::Icon::Exclamation, "&" + glo().WAL_BAZOWA + "|&" + waluta, 1);
    // Button 1 is the base currency, as it stands first in the button list. Clearing both fields
    // in the record buffer makes naglowek treat the document as a domestic one, with "zł" as its
    // symbol; another answer leaves the record as it is.
    if (przycisk == 1) {
        d.DOK_WAL = 0;
        d.SYM_WAL = std::string();
    }
}

}  // namespace correction

// Builds the printout for one call and runs it to the end; the object and its state are gone when
// the call returns.
void FakturaKorygujacaVAT_Rap(std::uint8_t preview, double document) {
    correction::FakturaKorygujacaVatRap(preview, document).run();
}

// Makes the procedure available under its text name. That name is what a caller looks up, so
// renaming the function must not change the string. It has to run before the report is requested
// by name.
void registerFakturaKorygujaca() {
    framework::registerReportProcedure("FakturaKorygujacaVAT_Rap",
                                       framework::ReportPreviewDocument(&FakturaKorygujacaVAT_Rap));
}

}  // namespace qv::invoices
