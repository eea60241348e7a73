// The close of the VAT invoice printout: the goods total in words, the returnable packaging,
// the amount to pay with the payments and advances, the classifier fields placed after the
// positions, the total discount, remarks, weights, serial codes, the valuation note, the
// signatures, the order numbers, the quantities by unit and the customer's other receivables.

#include <cstdlib>

#include "app/output_state.h"
#include "invoices/faktura_vat_rap_internal.h"
#include "invoices/faktura_vat_sql.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::invoices::vat_invoice {

using temba::glo;

namespace {

// Takes the printout from the goods total to its end, with zamkniecie calling the sections in a
// fixed order; many of them return without printing when their option or data is absent. The
// starting amount is vatBrutto_ as the VAT tables left it. From it, or from the document's own
// gross, doZaplaty sets the amount to pay and stores the split of payments in members that
// zaliczki reads, so those two must keep their order. Sections that list query rows read them from
// the shared record db::VAX() and hold back their heading until there is a row to print.
std::string slownie(const Decimal& kwota, const std::string& waluta) {
    return "Słownie:" + vorrun::SLOWNIE(kwota.toDouble(), waluta);
}

}  // namespace

void FakturaVatRap::zamkniecie() {
    auto& r = report();
    // On an invoice of an advance chain vatBrutto_ is the total of its last advance VAT table, so
    // the figure and its wording show what this invoice takes and not the whole value of the
    // goods.
    r.set("SUMATOWAROW", vatBrutto_);
    r.set("WALUTA_SUMA", symbolWaluty_);
    r.set("SUMATOWAROWSLOWNIE", slownie(vatBrutto_, symbolWRekordzie()));
    // Packaging is listed only on an invoice that is neither printed as a bill nor part of an
    // advance chain.
    if (app::outputState().TrybRachunku != 1 && dok().ID_FZAL_ORG == 0) {
        opakowania();
    }
    doZaplaty();
    zaliczki();
    polaDodatkowePoPozycjach();
    kwotaRabatu();
    uwagi();
    specyfikacjaWagowa();
    if (o_.drukujKodyEgz == 1) {
        kodyEgzemplarzowe();
    }
    opisWyceny();
    podpisy();
    numeryZamowien();
    specyfikacjaIlosci();
    naleznosci();
}

// The record's own currency field: the document's currency on a currency document, blank on a
// document in the base currency and after the base currency was chosen.
std::string FakturaVatRap::symbolWRekordzie() const {
    return dok().DOK_WAL == 1 ? clipped(dok().SYM_WAL.str()) : std::string();
}

// Returnable packaging: issued less received, at the net price.
void FakturaVatRap::opakowania() {
    const auto& d = dok();
    auto& r = report();
    PackagingQuery opcje;
    opcje.dokument = id_;
    opcje.grupowanie = d.GRUPOWANIE == 1;
    opcje.nazwyKontrahenta = nazwyKontrahenta_;
    opcje.grupaCennika = d.ID_GRUPY_KONTRAHENTA;
    opcje.walutowy = d.DOK_WAL == 1;
    vorrun::CloseSqlAtEnd zamknij;
    if (!wykonaj(packagingSql(opcje))) {
        return;
    }
    Decimal przyjeto(0);
    Decimal wydano(0);
    Decimal wartosc(0);
    bool pierwszy = true;
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        if (pierwszy) {
            pierwszy = false;
            drukuj("NAGLOWEKOPAKOWANPRE");
            drukuj("NAGLOWEKOPAKOWAN");
        }
        const Decimal przyjete = db::amountValue(v.value(2), 4);
        const Decimal wydane = db::amountValue(v.value(3), 4);
        const Decimal cena = db::amountValue(v.value(4), 2);
        // Rounding each row before adding it makes the printed total equal the sum of the printed
        // rows. With 10 issued, 4 received and a price of 2.50 the row is 15.00; more received
        // than issued gives a negative row that lowers the total.
        const Decimal kwota = ((wydane - przyjete) * cena).rounded(2);
        r.set("OPAK_NAZWA", clipped(v.value(0)));
        r.set("OPAK_INDEKS", clipped(v.value(1)));
        r.set("OPAK_PRZYJETO", przyjete);
        r.set("OPAK_WYDANO", wydane);
        r.set("OPAK_CENA", cena);
        r.set("OPAK_WARTOSC", kwota);
        drukuj("POZYCJAOPAKOWANIA");
        przyjeto += przyjete;
        wydano += wydane;
        wartosc += kwota;
    }
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    if (!pierwszy) {
        r.set("OPAK_SUMA_PRZYJETO", przyjeto);
        r.set("OPAK_SUMA_WYDANO", wydano);
        r.set("OPAK_SUMA_WARTOSC", wartosc);
        drukuj("PODSUMOWANIEOPAKOWAN");
    }
}

// The amount to pay in figures and words, and what was paid of it.
void FakturaVatRap::doZaplaty() {
    const auto& d = dok();
    auto& r = report();
    const bool walutowy = d.DOK_WAL == 1;
    // With saOpakowania_ set the amount is the gross stored in the document, in its own currency
    // on a currency document; otherwise it is the total of the VAT tables.
    doZaplaty_ = saOpakowania_ ? (walutowy ? d.WARTOSC_BRUTTO_WAL : d.WARTOSC_BRUTTO) : vatBrutto_;
    doZaplaty_ = doZaplaty_.rounded(2);
    r.set("DOZAPLATYSLOWNIE", slownie(doZaplaty_, symbolWRekordzie()));
    r.set("DOZAPLATYSTR", std::string(d.TRYBREJESTRACJI == 3 ? "ZAPŁACONO: " : "DO ZAPŁATY: ") +
                              kwotaTekst(doZaplaty_) + " " + symbolWaluty_);
    // All three stay at zero when nothing was paid, so a zero pozostalo_ stands for an unpaid
    // invoice as well as for one settled in full.
    pozostalo_ = wplataBiezaca_ = pobraneZaliczki_ = Decimal(0).rounded(2);
    if (d.ZAPLACONO.sign() > 0 || d.ZAPLACONO_WAL.sign() > 0) {
        if (walutowy || !wybranaWaluta_.empty()) {
            wplataBiezaca_ = d.ZAPLACONO_WAL - d.ZALICZKI;
            pobraneZaliczki_ = d.ZALICZKI;
            if (!wybranaWaluta_.empty()) {
                // Once a currency was chosen, the advances are converted at the document's rate
                // and rounded before they are taken off ZAPLACONO. Advances of 100.00 at a rate of
                // 4.30 become 430.00, and of 1000.00 paid the current payment is 570.00.
                pobraneZaliczki_ = (d.ZALICZKI * d.KURS_WAL).rounded(2);
                wplataBiezaca_ = d.ZAPLACONO - pobraneZaliczki_;
            }
        } else {
            wplataBiezaca_ = d.ZAPLACONO - d.ZALICZKI;
            pobraneZaliczki_ = d.ZALICZKI;
        }
        // A chain invoice's amount to pay is what its advance VAT rows take, the advances
        // already deducted; only the document's own gross value still holds them.
        const bool zaliczkiOdjete = d.ID_FZAL_ORG > 0 && !saOpakowania_;
        // The paid sum was split into current payment and advances, so subtracting both takes it
        // off once: 1230.00 less 300.00 and 200.00 leaves 730.00. On a chain invoice the amount
        // has already come down to 1030.00 and only the 300.00 is subtracted, which gives the same
        // 730.00. An overpayment makes the result negative.
        pozostalo_ = doZaplaty_ - wplataBiezaca_ - (zaliczkiOdjete ? Decimal(0) : pobraneZaliczki_);
    }
    if (pozostalo_.sign() > 0) {
        report().showIfPresent("STRING136", false);
        report().showIfPresent("BOX10", false);
    }
    if (glo().DRUKUJTEKSTOWO == 1) {
        report().showIfPresent("BOX10", false);
    }
    drukuj("DOZAPLATY");
}

void FakturaVatRap::zaliczki() {
    const auto& d = dok();
    // Option 0 is the one that prints. An invoice paid in full without advances, 1230.00 of
    // 1230.00, is left out, while one paid in full with advances still shows them.
    if (o_.drukujZaliczki != 0 || d.ZAPLACONO.sign() <= 0 || d.TRYBREJESTRACJI == 3 ||
        (pozostalo_.sign() <= 0 && pobraneZaliczki_.sign() <= 0)) {
        return;
    }
    auto& r = report();
    r.set("WALUTA_ZALICZKI", symbolWaluty_);
    r.set("WPLATA_BIEZACA", wplataBiezaca_);
    r.set("ZALICZKI:2", pobraneZaliczki_);
    r.set("POZOSTALO", pozostalo_);
    // Zero is worded here with the printed currency symbol; other amounts go through slownie with
    // the record's symbol, which is blank in the base currency.
    r.set("POZOSTALO_SLOWNIE",
          pozostalo_.isZero() ? "zero " + symbolWaluty_ : slownie(pozostalo_, symbolWRekordzie()));
    drukuj("ZALICZKI");
}

void FakturaVatRap::polaDodatkowePoPozycjach() {
    // The classifier call is reached only with the option on, and the band is printed only when
    // that call returns 0.
    if (o_.przedPoPozycjach == 1 &&
        vorrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", klasyfikatory_, report(), "POLADODATKOWE",
                                     o_.polaDodatkowe) == 0) {
        drukuj("POLADODATKOWE");
    }
}

// The document's total discount or mark-up.
void FakturaVatRap::kwotaRabatu() {
    if (o_.drukujKwoteRabatu != 1) {
        return;
    }
    const auto& d = dok();
    Decimal kwota;
    {
        // The inner block ends the query before the line is printed. A failed query and a result
        // without rows both just skip the assignment, with no message and no stop.
        vorrun::CloseSqlAtEnd zamknij;
        if (vorrun::EXECSQL(discountAmountSql(id_, d.DOK_WAL == 1)) && vorrun::nextRow(db::VAX())) {
            kwota = db::amountValue(db::VAX().value(0), 2);
        }
    }
    if (kwota.isZero()) {
        return;
    }
    liniaZamowien(std::string("Udzielono łącznego ") +
                      (kwota.sign() < 0 ? "rabatu brutto" : "narzutu brutto") +
                      (d.TRYBREJESTRACJI == 3 ? " wg specyfikacji faktury" : "") + ": " +
                      kwotaTekst(kwota) + " " + symbolWaluty_,
                  0, 1);
}

void FakturaVatRap::uwagi() {
    if (o_.drukujUwagi == 1 && !clipped(dok().UWAGI.str()).empty()) {
        drukuj("UWAGI");
    }
}

// The weight of every position, then the totals of the four units.
void FakturaVatRap::specyfikacjaWagowa() {
    // Setting 1 prints the positions and the totals, setting 2 the totals alone.
    if (o_.drukujWage != 1 && o_.drukujWage != 2) {
        return;
    }
    auto& r = report();
    if (o_.drukujWage == 1) {
        drukuj("SPECWAGANAGLOWEK");
        for (const WeightLine& w : kolejkaWag_) {
            r.set("WQ:LP_W", static_cast<std::int64_t>(w.lp));
            r.set("WQ:NUMER_W", w.numer);
            r.set("WQ:NAZWA_W", w.nazwa);
            r.set("WQ:WAGA", w.waga);
            r.set("WQ:JED_W", w.jednostka);
            drukuj("SPECWAGAPOZYCJE");
        }
    }
    // A unit without weight gives an empty text, though the blanks between the units stay. Nothing
    // is carried from one unit to the next: a total of 1500 g is printed in grams and not as 1.5
    // kg.
    const auto czesc = [](const Decimal& waga, const char* jednostka) {
        return waga.sign() > 0 ? waga.toPlainString() + jednostka : std::string();
    };
    // g, dkg, kg, t in the queue's order; printed from the tonnes down.
    r.set("OPISWAGI", "Waga razem: " + czesc(wagi_[3], " t") + " " + czesc(wagi_[2], " kg") + " " +
                          czesc(wagi_[1], " dkg") + " " + czesc(wagi_[0], " g"));
    if (o_.drukujWage == 1) {
        drukuj("SPECWAGAPODSUMOWANIE");
    } else {
        drukuj("SPECWAGAPODSUMOWANIE", 0, 0);
    }
}

void FakturaVatRap::opisWyceny() {
    if (o_.drukujOpisWyceny != 1) {
        return;
    }
    report().set("DUZYTEKST", "Dokument wyceniono w cenach: " + clipped(dok().BRUTTO_NETTO));
    drukuj("BARDZODUZYTEKST");
}

void FakturaVatRap::podpisy() {
    // The option hides the captions and lines only; the band itself is printed either way.
    if (o_.bezPodpisow == 1) {
        for (std::string_view c :
             {"DOKHRAP:ODEBRAL", "LINE38", "LINE39", "STRING51", "STRING53", "STRING52"}) {
            report().showIfPresent(c, false);
        }
    }
    drukuj("PODPISY");
}

// One line of the free band: blank lines, headings and single texts.
void FakturaVatRap::liniaZamowien(const std::string& text, int first, int second, bool naglowek) {
    auto& r = report();
    // The font is set on each call because one control serves both headings and plain lines and
    // would otherwise keep the style of the line before. Starting from the control's own font
    // leaves its face and size as they were.
    if (r.hasControl("LINIAOPISU:2")) {
        report::Font font = r.control("LINIAOPISU:2").font();
        font.bold = font.italic = font.underline = naglowek;
        r.control("LINIAOPISU:2").setFont(font);
    }
    r.set("LINIAOPISU:2", text);
    drukuj("ZAMOWIENIA", first, second);
}

// The numbers of the orders the invoice settles.
void FakturaVatRap::numeryZamowien() {
    const std::uint8_t opcja = o_.drukujSpecZamKli;
    if (opcja < 1 || opcja > 3) {
        return;
    }
    const auto& d = dok();
    vorrun::CloseSqlAtEnd zamknij;
    if (!vorrun::EXECSQL(
            orderNumbersSql(id_, opcja, d.TRYBREJESTRACJI == 3 && d.ID_FZAL_ORG > 0))) {
        // A failed query costs only this list: a warning is raised and the closing goes on with
        // the next section.
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        return;
    }
    bool pierwszy = true;
    while (vorrun::nextRow(db::VAX())) {
        const std::string pierwsza = clipped(db::VAX().value(0));
        const std::string druga = clipped(db::VAX().value(1));
        // Blank rows are passed over before the heading is considered, so a result made up of
        // blank rows alone prints nothing.
        if (pierwsza.empty() && druga.empty()) {
            continue;
        }
        if (pierwszy) {
            pierwszy = false;
            for (int n = 0; n < 3; ++n) {
                liniaZamowien(std::string(), 1, 1);
            }
            liniaZamowien("Numery zamówień rozliczanych fakturą: ", 1, 1,
                          glo().DRUKUJTEKSTOWO != 1);
        }
        liniaZamowien(std::string(10, ' ') + pierwsza + std::string(3, ' ') + druga, 0, 1);
    }
}

// The quantities summed by unit, packaging included.
void FakturaVatRap::specyfikacjaIlosci() {
    if (o_.drukujSpecIlosci != 1) {
        return;
    }
    auto& r = report();
    vorrun::CloseSqlAtEnd zamknij;
    if (!vorrun::EXECSQL(quantitiesByUnitSql(id_))) {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        return;
    }
    Decimal suma(0);
    bool pierwszy = true;
    while (vorrun::nextRow(db::VAX())) {
        const std::string jednostka = clipped(db::VAX().value(0));
        const std::string ilosc = clipped(db::VAX().value(1));
        // A row is dropped only when unit and quantity are both blank; a quantity without a unit
        // is still printed and added.
        if (jednostka.empty() && ilosc.empty()) {
            continue;
        }
        if (pierwszy) {
            pierwszy = false;
            liniaZamowien(std::string(), 1, 1);
            drukuj("SPECILOSCNAGLOWEK");
        }
        const Decimal wartosc = db::amountValue(ilosc, 4);
        suma += wartosc;
        r.set("SPECILOSC_JEDNOSTKA", jednostka);
        r.set("SPECILOSC_ILOSC", zPrzecinkiem(wartosc.toPlainString()));
        drukuj("SPECILOSCPOZYCJE");
    }
    if (!pierwszy) {
        r.set("SPECILOSC_SUMA", zPrzecinkiem(suma.toPlainString()));
        drukuj("SPECILOSCPODSUMOWANIE");
    }
}

// The customer's other open receivables issued before this invoice.
void FakturaVatRap::naleznosci() {
    const auto& d = dok();
    // A currency document gets no list of receivables even with the option on.
    if (o_.drukujNaleznosci != 1 || d.DOK_WAL == 1) {
        return;
    }
    auto& r = report();
    vorrun::CloseSqlAtEnd zamknij;
    if (!wykonaj(receivablesSql(id_, d.ID_KONTRAHENTA, d.DATA_WYSTAWIENIA))) {
        return;
    }
    Decimal suma(0);
    bool pierwszy = true;
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        if (pierwszy) {
            pierwszy = false;
            liniaZamowien(std::string(), 1, 1);
            drukuj("NAGLOWEKNALEZNOSCI");
        }
        const Decimal pozostalo = db::amountValue(v.value(3), 2);
        // The total adds what is still open, column 3, and not the full value in column 2: a
        // receivable of 500.00 with 200.00 open adds 200.00.
        suma += pozostalo;
        r.set("NAL_NUMER", clipped(v.value(0)));
        // Both dates are handed over as numbers, and a blank one becomes 0.
        r.set("NAL_DATA", static_cast<std::int64_t>(std::atoll(v.value(1).c_str())));
        r.set("NAL_WARTOSC", db::amountValue(v.value(2), 2));
        r.set("NAL_POZOSTALO", pozostalo);
        r.set("NAL_TERMIN", static_cast<std::int64_t>(std::atoll(v.value(4).c_str())));
        drukuj("POZYCJANALEZNOSCI");
    }
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    if (!pierwszy) {
        r.set("NAL_SUMA", suma);
        drukuj("PODSUMOWANIENALEZNOSCI");
    }
}

}  // namespace qv::invoices::vat_invoice
