// The advance-payment sections of an invoice of an advance chain, between its VAT summary and
// the goods total: what was received earlier in the chain (A), the payments of an advance
// invoice (B), and the VAT of what this invoice itself takes (C).

#include <cstdlib>

#include "invoices/faktura_vat_rap_internal.h"
#include "invoices/faktura_vat_sql.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"

namespace qv::invoices::vat_invoice {

namespace {

// Prints up to three blocks for an invoice whose ID_FZAL_ORG is positive, with sekcjeZaliczkowe
// choosing them and fixing their order. Rows are fetched one at a time into the shared record
// db::VAX(), copied to named report fields and sent out band by band through drukuj. The blocks
// share captions and headings, so a text or position set by one is still there for the next. The
// VAT totals are members that callers of wierszeVat zero first, and the closing sections read what
// the last table left in them.
constexpr std::int32_t kKolumnyWartosci = 5156;  // where the value columns start

std::string krotkaData(const std::string& dzien) {
    return formatPicture(std::int64_t{std::atoll(dzien.c_str())}, "@d17");
}

// A caption of the text printout: blanks in front up to the width (in characters).
std::string wyrownany(const std::string& text, std::size_t szerokosc) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so Polish letters
    // do not shorten the padding: "Tytułem" is 8 bytes but 7 characters, and a width of 45 puts 38
    // blanks in front of it. Text at or over the width comes back uncut.
    std::size_t dlugosc = 0;
    for (unsigned char c : text) {
        dlugosc += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return dlugosc >= szerokosc ? text : std::string(szerokosc - dlugosc, ' ') + text;
}

}  // namespace

void FakturaVatRap::sekcjeZaliczkowe() {
    const auto& d = dok();
    if (d.ID_FZAL_ORG <= 0) {
        return;
    }
    auto& r = report();
    pustaLiniaDokMag();
    if (o_.drukujDateDokFinFzal == 1) {
        report().setTextIfPresent("STRING_FZAL_NRDOKFIN", "Data i nr dokumentu finansowego");
    }
    const std::string waluta = "(" + symbolWaluty_ + ")";
    report().setTextIfPresent("STRING_FZAL_KWOTA0",
                              clipped(waluta).empty()
                                  ? "Wartość otrzymanej kwoty brutto "
                                  : "Otrzymana kwota brutto " + clipped(waluta));
    if (textMode()) {
        constexpr std::pair<const char*, std::size_t> podpisy[] = {
            {"STRING_FZAL_TRESC", 45}, {"STRING_FZAL_NRDOKFIN", 45}, {"STRING_FZAL_KWOTA0", 37}};
        // The caption may sit in the control's text or, when that is empty, in a string value of
        // the same name, so both are tried. The control is then aligned left because the added
        // blanks already push the text to the right.
        for (const auto& [podpis, szerokosc] : podpisy) {
            if (r.hasControl(podpis)) {
                std::string text = r.control(podpis).text();
                const report::FieldValue wartosc = r.value(podpis);
                if (text.empty() && std::holds_alternative<std::string>(wartosc)) {
                    text = std::get<std::string>(wartosc);
                }
                report().setTextIfPresent(podpis, wyrownany(clipped(text), szerokosc));
                r.control(podpis).setAlign(report::Align::Left);
            }
        }
    }
    // With equal ids the earlier receipts are left out. They have to be printed before
    // wplatyZaliczki, which changes the STRING_FZAL_TRESC caption for whatever follows.
    if (d.ID_FZAL != d.ID_FZAL_ORG) {
        otrzymaneWczesniej();
    }
    if (d.TRYBREJESTRACJI == 3) {
        wplatyZaliczki();
    }
    vatZaliczki();
}

void FakturaVatRap::pustaLiniaDokMag() {
    report().set("DOKMAG", std::string());
    drukuj("DOKMAG");
}

// A heading of the advance sections, bold, without its rule.
void FakturaVatRap::naglowekZaliczek(const std::string& text) {
    report().setTextIfPresent("STRING86", text);
    report().showIfPresent("LINE53", false);
    drukuj("NAGLOWEKDOKMAG", 0, 0);
}

// The column-heading frames cover only the value columns.
void FakturaVatRap::naglowekKolumnWartosci() {
    auto& r = report();
    if (r.hasBand("NAGLOWEKPOZYCJI")) {
        for (report::ControlRef c : r.band("NAGLOWEKPOZYCJI").controls()) {
            // A narrowed box starts exactly at 5156 and no longer passes the x test, so a second
            // call, on an invoice that prints both VAT tables, leaves it alone. Without the test
            // its width would shrink by 5156 again.
            if (c.kind() == report::ControlKind::Box && c.x() < kKolumnyWartosci) {
                c.setWidth(c.width() - kKolumnyWartosci);
                c.setX(kKolumnyWartosci);
            }
        }
    }
    drukuj("NAGLOWEKPOZYCJI");
}

// The text and financial-document cells of a payments row.
void FakturaVatRap::wierszWplaty(const std::string& tresc) {
    // Works on the row the caller's nextRow has just fetched, so it belongs inside the fetch loop.
    // The amount and the printing of the band stay with the caller.
    const auto& v = db::VAX();
    auto& r = report();
    const std::string numerDokFin = clipped(v.value(6));
    r.set("TRESC_FZAL", temba::cutString(tresc, 50));
    // A blank document number turns the whole cell into the "brak płatności!" note, and the date
    // is then dropped even when its option is on.
    r.set(
        "NRDOKFIN_FZAL",
        temba::cutString(
            numerDokFin.empty()
                ? std::string("            brak płatności!")
                : (o_.drukujDateDokFinFzal == 1 ? krotkaData(v.value(5)) + " " : "") + numerDokFin,
            40));
}

// Section A: the parts of the amount received earlier in the chain.
void FakturaVatRap::otrzymaneWczesniej() {
    const auto& d = dok();
    auto& r = report();
    const bool walutowy = d.DOK_WAL == 1;
    Decimal razem(0);
    bool wiersze = false;
    {
        // The inner block ends this query before wierszeVat opens the next one on the same shared
        // record.
        vorrun::CloseSqlAtEnd zamknij;
        if (!wykonaj(advancePaymentsSql(id_, d.ID_FZAL_ORG, 0))) {
            return;
        }
        while (vorrun::nextRow(db::VAX())) {
            const auto& v = db::VAX();
            Decimal kwota = db::amountValue(v.value(walutowy ? 7 : 3), 2);
            // A row with zero in column 3 and no financial document takes its amount from column
            // 4, or from column 9 on a currency document. The zero test reads column 3 in both
            // cases, although a currency document's usual amount is in column 7.
            if (db::amountValue(v.value(3), 2).isZero() && clipped(v.value(6)).empty()) {
                kwota = db::amountValue(v.value(walutowy ? 9 : 4), 2);
            }
            razem += kwota;
            if (!wiersze) {
                wiersze = true;
                naglowekZaliczek("Zestawienie otrzymanych wcześniej części należności");
                drukuj("FZAL_NAG_NALEZNOSCI");
            }
            // The three variants are all 16 characters long, counting the leading blank of "
            // korekta zadatku", so the text cell keeps its width.
            const std::string korekta =
                kwota.sign() < 0
                    ? (o_.zaliczkaZadatek == 1 ? " korekta zadatku" : "korekta zaliczki")
                    : std::string(16, ' ');
            wierszWplaty(krotkaData(v.value(0)) + "  " + clipped(v.value(1)) + " " + korekta);
            r.set("KWOTA_FZAL", kwota);
            drukuj("FZAL_POZ_NALEZNOSCI");
        }
        // The loop ends on the last row and on a failed read alike; the error code tells them
        // apart before a total of only some rows is printed.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
    }
    if (!wiersze) {
        return;
    }
    if (o_.podsumowanie2Fzal != 1) {
        r.set("RAZEM_FZAL", razem);
        drukuj("FZAL_RAZEM_NALEZNOSCI");
        return;
    }
    naglowekZaliczek(std::string());
    // wierszeVat adds to these members without clearing them, so without the reset its totals
    // would still hold the amounts of an earlier table.
    vatNetto_ = vatVat_ = vatBrutto_ = Decimal(0).rounded(2);
    sumaBrutto_ = razem;
    naglowekKolumnWartosci();
    razemBrutto(razem);
    wierszeVat(earlierAdvancesVatSql(id_, d.ID_FZAL_ORG, walutowy), walutowy);
}

// Section B: the payments received for an advance invoice.
void FakturaVatRap::wplatyZaliczki() {
    const auto& d = dok();
    auto& r = report();
    const bool walutowy = d.DOK_WAL == 1;
    if (o_.drukujDateDokFinFzal == 1) {
        report().setTextIfPresent("STRING_FZAL_NRDOKFIN", "Data i nr dokumentu finansowego");
    }
    report().setTextIfPresent("STRING_FZAL_TRESC",
                              textMode() ? wyrownany("Tytułem", 45) : "Tytułem");
    const std::string numer = clipped(d.NUMER.str());
    Decimal razem(0);
    bool wiersze = false;
    vorrun::CloseSqlAtEnd zamknij;
    if (!wykonaj(advancePaymentsSql(id_, d.ID_FZAL_ORG, 1))) {
        return;
    }
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        if (!wiersze) {
            wiersze = true;
            pustaLiniaDokMag();
            naglowekZaliczek("Pobrana część należności");
            drukuj("FZAL_NAG_NALEZNOSCI");
        }
        const std::string dokument = clipped(v.value(1));
        // A row carrying the invoice's own number is described as the deposit or advance for the
        // order; a row with another number shows that number.
        wierszWplaty(dokument != numer
                         ? dokument
                         : std::string(o_.zaliczkaZadatek == 1 ? "zadatku" : "zaliczki") +
                               " do zamówienia wg w/w specyfikacji");
        const Decimal kwota = db::amountValue(v.value(walutowy ? 7 : 3), 2);
        razem += kwota;
        r.set("KWOTA_FZAL", kwota);
        drukuj("FZAL_POZ_NALEZNOSCI");
    }
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    if (wiersze && o_.podsumowanie2Fzal == 0) {
        r.set("RAZEM_FZAL", razem);
        drukuj("FZAL_RAZEM_NALEZNOSCI");
    }
}

// Section C: the VAT of what this invoice takes, from its advance VAT rows.
void FakturaVatRap::vatZaliczki() {
    const auto& d = dok();
    auto& r = report();
    const bool walutowy = d.DOK_WAL == 1;
    pustaLiniaDokMag();
    if (r.hasControl("STRING86") && (d.TRYBREJESTRACJI == 3 || r.hasControl("STRING27"))) {
        // The heading's left edge moves; its right edge stays.
        auto naglowek = r.control("STRING86");
        const std::int32_t x =
            d.TRYBREJESTRACJI == 3 ? kKolumnyWartosci : r.control("STRING27").x();
        // The width goes first because it is worked out from the old x: a heading at 1000 and 7000
        // wide that moves to 5156 becomes 7000 + 1000 - 5156 = 2844 wide and still ends at 8000.
        naglowek.setWidth(naglowek.width() + naglowek.x() - x);
        naglowek.setX(x);
    }
    naglowekZaliczek(d.TRYBREJESTRACJI == 3
                         ? "Wartość pobranej części należności"
                         : "Wartość po uwzględnieniu wcześniej otrzymanych części należności");
    vatNetto_ = vatVat_ = vatBrutto_ = Decimal(0).rounded(2);
    naglowekKolumnWartosci();
    // This gross has its own query and is not summed from the rows below. The total wierszeVat
    // leaves in vatBrutto_ is the one zamkniecie and doZaplaty use later.
    razemBrutto(db::amountValue(funkcja(advanceGrossSql(id_, walutowy)), 2));
    wierszeVat(advanceVatSql(id_, walutowy), walutowy);
}

// "RAZEM" with a gross total in the value column.
void FakturaVatRap::razemBrutto(const Decimal& brutto) {
    auto& r = report();
    r.set("SUMA_NETTO", brutto);
    r.set("SUMA_BRUTTO", brutto);
    report().showIfPresent("LINE25", false);
    drukuj("PODSUMOWANIE");
}

// VAT rows by rate (code, net, VAT and for a currency document the base-currency VAT), each
// with its gross, and their totals.
void FakturaVatRap::wierszeVat(const std::string& sql, bool walutowy) {
    auto& r = report();
    {
        vorrun::CloseSqlAtEnd zamknij;
        if (wykonaj(sql)) {
            while (vorrun::nextRow(db::VAX())) {
                const auto& v = db::VAX();
                const Decimal netto = db::amountValue(v.value(1), 2);
                const Decimal vat = db::amountValue(v.value(2), 2);
                const Decimal brutto = netto + vat;
                // On a currency document the VAT shown and totalled is column 3, but the gross is
                // still net plus column 2. With 100.00, 23.00 and 98.90 the row shows VAT 98.90
                // and gross 123.00, so the printed net and VAT need not add up to the gross.
                const Decimal pokazany = walutowy ? db::amountValue(v.value(3), 2) : vat;
                r.set("VAT_STAWKA", temba::cutString(clipped(v.value(0)), 2));
                r.set("VAT_NETTO", netto);
                r.set("VAT_VAT", pokazany);
                r.set("VAT_BRUTTO", brutto);
                vatNetto_ += netto;
                vatVat_ += pokazany;
                vatBrutto_ += brutto;
                drukuj("SEKCJAVAT");
            }
            if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
                stopOnFailure(vorrun::FILEERRORMSG());
            }
        }
    }
    // The totals row is printed even when the query gave no rows, with the totals as the caller
    // set them.
    r.set("SUMA_VAT_NETTO", vatNetto_);
    r.set("SUMA_VAT_VAT", vatVat_);
    r.set("SUMA_VAT_BRUTTO", vatBrutto_);
    drukuj("PODSUMOWANIEVAT");
}

}  // namespace qv::invoices::vat_invoice
