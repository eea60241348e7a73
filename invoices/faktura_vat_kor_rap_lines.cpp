// The body of the correcting invoice printout: the positions before and after the correction
// with their totals and serial codes, the value of the correction by rate, the amount to pay
// or to return in figures and words, the advance tables of corrections tied to advance
// invoices, and the closing bands.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "framework/report/texprin_printer.h"
#include "invoices/faktura_vat_kor_rap_internal.h"
#include "invoices/faktura_vat_rap_internal.h"
#include "invoices/faktura_vat_sql.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/text_functions.h"

namespace qv::invoices::correction {

using temba::glo;
using vat_invoice::kwotaTekst;
using vat_invoice::linie;
using vat_invoice::zPrzecinkiem;

namespace {

// A zero date is not filtered out here; the expiry date and the table of returns test for 0 before
// they call it.
std::string krotkaData(std::int32_t data) {
    return formatPicture(std::int64_t{data}, "@d17");
}

// The layout may lack the control, in which case nothing happens. The font belongs to the control
// and not to one printed row, so callers sharing a control must set the weight they need before
// printing.
void ustawPogrubienie(report::Report& r, std::string_view control, bool pogrubiona) {
    if (!r.hasControl(control)) {
        return;
    }
    report::Font font = r.control(control).font();
    if (font.bold != pogrubiona) {
        font.bold = pogrubiona;
        r.control(control).setFont(font);
    }
}

// A text padded with blanks to a length in characters (the text printout's table headings).
std::string dopelnij(std::string text, std::size_t dlugosc) {
    std::size_t znaki = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so Polish letters
    // count once. "Tytułem" has 8 bytes but 7 characters, and padding it to 44 adds 37 blanks.
    for (unsigned char c : text) {
        znaki += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    // A text already at or over the length is returned whole, never cut.
    if (znaki < dlugosc) {
        text.append(dlugosc - znaki, ' ');
    }
    return text;
}

// Clipping comes first so that a comma followed by padding still counts as the last character. One
// comma at most is removed: "A, B," becomes "A, B". An empty text stays empty.
std::string bezPrzecinkaNaKoncu(std::string text) {
    text = clipped(text);
    if (!text.empty() && text.back() == ',') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Prints a band with the values its controls hold at that moment, so the fields must be set before
// the call. Three bands get a text width of 140, the others 100.
void FakturaKorygujacaVatRap::drukuj(std::string_view band) {
    const bool szerokie = band == "NAGLOWEKFIRMY" || band == "DANENAGLOWKOWE" || band == "PODPISY";
    framework::TextBand t;
    t.width = szerokie ? 140 : 100;
    printBand(band, t);
}

// Both numbers are narrowed to 8 bits, so callers must keep them within 0 to 255.
void FakturaKorygujacaVatRap::drukuj(std::string_view band, int first, int second) {
    printBand(band, framework::TextBand{.width = 100,
                                        .first = static_cast<std::uint8_t>(first),
                                        .second = static_cast<std::uint8_t>(second)});
}

// Picks between two ready phrases by the variant's option. Callers pass both already inflected,
// because the Polish endings differ with the sentence, as in "pobranej zaliczki" against
// "pobranego zadatku".
std::string FakturaKorygujacaVatRap::slowo(std::string_view zaliczki,
                                           std::string_view zadatku) const {
    return std::string(o_.zaliczkaZadatek == 1 ? zadatku : zaliczki);
}

// The column headings belong to the position blocks. The value of the correction and the advance
// tables pass false, since they print column headings of their own.
void FakturaKorygujacaVatRap::naglowekBloku(const std::string& tekst, bool kolumny) {
    report().setTextIfPresent("STRINGKOREKTA", tekst);
    drukuj("NAGLOWEKKOREKTY");
    if (kolumny) {
        drukuj("NAGLOWEKPOZYCJI");
    }
}

// One block's positions, one row of its statement each.
void FakturaKorygujacaVatRap::pozycje(CorrectionBlock blok, std::uint8_t wybor) {
    const auto& d = dok();
    auto& r = report();
    // Numbering and the list for the serial codes start afresh in each block, so kodyBloku has to
    // run before the next call of this method. The sums in sumy_ are not reset here; przedKorekta
    // and poKorekcie do that first.
    licznik_ = 1;
    kol_.clear();
    CorrectionLinesQuery opcje;
    opcje.blok = blok;
    opcje.korekta = id_;
    opcje.korygowany = korygowany_;
    opcje.grupowanie = d.GRUPOWANIE == 1;
    opcje.nazwyKontrahenta = nazwyKontrahenta_;
    opcje.grupaCennika = d.ID_GRUPY_KONTRAHENTA;
    opcje.odbiorca = d.ID_KONTRAHENTA;
    opcje.drukujIKat = o_.drukujIKat;
    opcje.drukujPKW_SWW = o_.drukujPKW_SWW;
    opcje.sortowanie = o_.sortowanie;
    opcje.walutowy = walutowy_;
    opcje.wybor = wybor;
    // kolumnaBold names one column: 1 is the ordinal number and 2 the goods name, both set once
    // per block here. The values 3 and 4 concern the index line and are handled in wiersz.
    ustawPogrubienie(r, "LP", o_.kolumnaBold == 1);
    ustawPogrubienie(r, "TOWAR", o_.kolumnaBold == 2);
    // Declared before the query runs, so the statement is closed on the early return as well as
    // after the last row.
    vorrun::CloseSqlAtEnd zamknij;
    if (!wykonaj(correctionLinesSql(opcje))) {
        return;
    }
    while (vorrun::nextRow(db::VAX())) {
        wiersz(blok);
    }
    // The loop ends in the same way after the last row and after a read error. Without this test a
    // broken read would pass for a shorter block and the invoice would print with positions left
    // out.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
}

// One position row and its continuation lines.
void FakturaKorygujacaVatRap::wiersz(CorrectionBlock blok) {
    auto& r = report();
    const auto& v = db::VAX();
    // Columns are numbered from 1 here, while the result channel counts from 0. The numbers below
    // therefore follow the column order of correctionLinesSql, and a change of its select list
    // must be carried over here.
    const auto kol = [&v](int n) -> const std::string& { return v.value(n - 1); };
    // The counter test keeps the separator between positions: none is printed above the first one
    // of a block.
    if (textMode() && o_.pozycjeRozdzielajLinia == 1 && licznik_ > 1) {
        framework::texprinPrinter().LINIARAPORTUTXT();
    }
    r.set("SYMBOLPKWIU", clipped(kol(11)) == "00.00.00-00.00" ? std::string() : clipped(kol(11)));
    const std::string iloscTekst = zPrzecinkiem(db::amountValue(kol(3), 4).toPlainString());
    r.set("ILOSC", iloscTekst);
    // A longer quantity gets a smaller font: up to 5 characters 8 points, 6 or 7 characters 7
    // points, more 6 points and a place 15 units lower. With DRUKUJTEKSTOWO at 2 a long text stays
    // at 7 points and is not moved. The position is taken from JEDN on each row, so the shift does
    // not add up from row to row.
    if (r.hasControl("ILOSC") && r.hasControl("JEDN")) {
        auto cell = r.control("ILOSC");
        report::Font font = cell.font();
        const std::size_t znaki = clipped(iloscTekst).size();
        std::int32_t y = r.control("JEDN").y();
        if (znaki < 6) {
            font.points = 8;
        } else if (znaki <= 7 || glo().DRUKUJTEKSTOWO == 2) {
            font.points = 7;
        } else {
            font.points = 6;
            y += 15;
        }
        cell.setFont(font);
        cell.setY(y);
    }
    r.set("JEDN", clipped(kol(4)));

    // Prices and values by the price basis; the advance cases show net prices.
    const Decimal rabat = db::amountValue(kol(7), 2);
    // The discount is a signed percentage added to 100. A price of 200.00 with -10 gives 200.00 *
    // 90 / 100 = 180.00, and with 5 it gives 210.00. The quotient keeps 8 places before the
    // rounding to 2.
    const auto poRabacie = [&rabat](const Decimal& cena) {
        return Decimal::divide(cena * (Decimal(100) + rabat), Decimal(100), 8).rounded(2);
    };
    const Decimal cenaNetto = db::amountValue(kol(5), 4);
    const Decimal cenaBrutto = db::amountValue(kol(6), 4);
    const std::string kodVat = clipped(kol(8));
    const Decimal netto = db::amountValue(kol(16), 2);
    const Decimal brutto = db::amountValue(kol(17), 2);
    // With zWaluta_ at 1 the tax comes from columns 18 and 19, while the net and gross cells still
    // show columns 16 and 17. The three printed amounts of a row then need not add up.
    const Decimal vat =
        zWaluta_ == 1 ? db::amountValue(kol(19), 2) - db::amountValue(kol(18), 2) : brutto - netto;
    Decimal cenaBezRabatu = cenyNetto_ ? cenaNetto : cenaBrutto;
    Decimal cena = poRabacie(cenaBezRabatu);
    const bool zaliczkowe = przypadek_ != Przypadek::Zwykla;
    // True for the block after an advance correction whatever the price basis. With gross prices
    // it is also true for the block before an advance correction and for both blocks of a settled
    // invoice. A plain correction keeps the invoice's own price basis.
    const bool cenyZNetto =
        (zaliczkowe && !cenyNetto_ &&
         (blok == CorrectionBlock::Before || przypadek_ == Przypadek::Rozliczona)) ||
        (przypadek_ == Przypadek::Zaliczkowa && blok == CorrectionBlock::After);
    if (cenyZNetto) {
        // The discounted price is found from the gross price: discount and rounding first, then
        // the net amount at the row's rate. For 123.00 gross, a discount of -10 and a 23% rate,
        // that is 110.70 and then 90.00. Reversing the steps could change the last digit.
        cenaBezRabatu = cenaNetto;
        cena =
            Decimal::fromDouble(vorrun::OBLICZNETTO(poRabacie(cenaBrutto).toDouble(), kodVat), 2);
    }
    r.set("NARZUT", rabat);
    r.set("CENANETTOBR", cenaBezRabatu);
    r.set("CENANETTO", cena);
    r.set("NETTO", netto);
    r.set("BRUTTO", brutto);
    r.set("VATSTAWKA", temba::cutString(kodVat, 2));
    r.set("VATKWOTA", vat);
    // Only the tax and the side matching the price basis are summed; sumaBloku derives the other
    // side. In the plain case sumy_ stays at 0, because the total is then read from the database.
    if (zaliczkowe) {
        sumy_.vat += vat;
        if (cenyNetto_) {
            sumy_.netto += netto;
        } else {
            sumy_.brutto += brutto;
        }
    }

    std::string indeks = clipped(kol(9));
    const std::string opis = clipped(kol(2));
    const double idPozycji = std::strtod(kol(13).c_str(), nullptr);
    std::string nazwa = clipped(kol(1));
    // Clearing the index after joining it to the name also suppresses the separate index line
    // further down. The serial code list still receives the index from column 9.
    if (o_.sklejajNazInd == 1) {
        nazwa = nazwa + "/" + indeks;
        indeks.clear();
    }
    kol_.push_back({idPozycji, temba::cutString(nazwa, 100), kol(9)});
    // The name is wrapped to the width of its column. The first piece is printed in the position
    // row and the rest follow as continuation lines, so the row must be printed before them.
    const std::vector<std::string> linieNazwy = linie(nazwa, szerokoscNazwy_);
    r.set("TOWAR", linieNazwy.empty() ? std::string() : linieNazwy.front());
    r.set("LP", static_cast<std::int64_t>(licznik_));
    drukuj("POZYCJE");

    const bool nazwaPogrubiona = o_.kolumnaBold == 2;
    for (std::size_t n = 1; n < linieNazwy.size(); ++n) {
        liniaKontynuacji(linieNazwy[n], nazwaPogrubiona);
    }
    if (o_.nieDrukujNazwyCD == 0) {
        for (const std::string& linia : linie(kol(10), szerokoscNazwy_)) {
            liniaKontynuacji(linia, nazwaPogrubiona);
        }
    }
    // The bold choice depends on what the index line shows: column 3 goes with drukujIKat 1 or 2,
    // column 4 with drukujIKat 3. Other pairs print the line in normal weight.
    if (o_.drukujIKat != 0 && !indeks.empty()) {
        const bool pogrubiony =
            (o_.kolumnaBold == 3 && (o_.drukujIKat == 1 || o_.drukujIKat == 2)) ||
            (o_.kolumnaBold == 4 && o_.drukujIKat == 3);
        liniaKontynuacji("  " + indeks, pogrubiony);
    }
    // Column 2 decides whether there is a description at all. The text itself is read again from
    // the position's own record, and column 2 is printed only when the row has no position id.
    if (!opis.empty() && o_.drukujOpisPozycji == 1) {
        const std::string pelny =
            idPozycji != 0
                ? funkcja("select OPIS from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG=" +
                          db::sqlNumber(idPozycji))
                : opis;
        for (const std::string& linia : linie(pelny, szerokoscNazwy_)) {
            liniaKontynuacji(linia, false);
        }
    }
    if (o_.certyfikat == 1 && !clipped(kol(20)).empty()) {
        liniaKontynuacji("C:" + clipped(kol(20)), false);
    }
    // An empty column gives 0, which means no expiry date. Either the date or column 15 is enough
    // to print the line, and the date comes first when both are present.
    const std::int32_t waznosc = std::atoi(kol(14).c_str());
    if (o_.nrSeriiDataWaznosci == 1 && (waznosc > 0 || !clipped(kol(15)).empty())) {
        liniaKontynuacji(
            clipped((waznosc > 0 ? krotkaData(waznosc) : std::string()) + " " + clipped(kol(15))),
            false);
    }
    ++licznik_;
}

// All continuation lines share one control and band, so the weight is set on every call; otherwise
// a bold name would leave the description below it bold too.
void FakturaKorygujacaVatRap::liniaKontynuacji(const std::string& text, bool pogrubiona) {
    auto& r = report();
    ustawPogrubienie(r, "LINIAOPISU", pogrubiona);
    r.set("LINIAOPISU", text);
    drukuj("SEKCJAIKAT");
}

// A block's total: the document sums (plain case) or the sums of its rows (advance cases).
void FakturaKorygujacaVatRap::sumaBloku(CorrectionBlock blok) {
    auto& r = report();
    const bool przed = blok == CorrectionBlock::Before;
    std::string etykieta =
        przed ? "RAZEM WARTOŚĆ PIERWOTNA FAKTURY" : "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT";
    if (przypadek_ == Przypadek::Zaliczkowa) {
        etykieta = przed ? "RAZEM PIERWOTNA WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI"
                         : "RAZEM WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI PO KOREKCIE";
    } else if (przypadek_ == Przypadek::Rozliczona && przed && korygowany_ == oryginal_) {
        etykieta = "RAZEM WARTOŚĆ PIERWOTNA FAKTURY PO UWZGLĘDNIENIU FAKTUR DO ZALICZEK";
    }
    // The amounts start at 0.00, and the total band is printed with them if the query fails or
    // returns no row.
    Totals s;
    if (przypadek_ == Przypadek::Zwykla) {
        vorrun::CloseSqlAtEnd zamknij;
        if (wykonaj(correctionTotalsSql(oryginal_, przed ? korygowany_ : id_, walutowy_, !przed)) &&
            vorrun::nextRow(db::VAX())) {
            s.netto = db::amountValue(db::VAX().value(0), 2);
            s.brutto = db::amountValue(db::VAX().value(1), 2);
            s.vat = db::amountValue(db::VAX().value(2), 2);
        }
    } else {
        // The sums come from the rows just printed, so pozycje must have run for the same block.
        // With net prices, 200.00 net and 46.00 tax give 246.00 gross; with gross prices, 246.00
        // less 46.00 gives 200.00 net.
        s = sumy_;
        if (cenyNetto_) {
            s.brutto = s.netto + s.vat;
        } else {
            s.netto = s.brutto - s.vat;
        }
        s.vat = s.brutto - s.netto;
    }
    r.set("RAZEMTXT", etykieta);
    r.set("SUMA_NETTO", s.netto);
    r.set("SUMA_VAT", s.vat);
    r.set("SUMA_BRUTTO", s.brutto);
    drukuj("PODSUMOWANIEPOZYCJI");
}

// The list is built from kol_, which holds the rows of the block printed last. The shared routine
// prints its bands through the callback, so they go out with this report's band settings.
void FakturaKorygujacaVatRap::kodyBloku(std::string_view naglowek) {
    printSerialCodeList({report(), [this](std::string_view band) { drukuj(band, 1, 1); }}, kol_,
                        o_.drukujIKat, naglowek);
}

// The positions of the corrected document, their total and serial codes, and the payments
// received on the advance invoices.
void FakturaKorygujacaVatRap::przedKorekta() {
    sumy_ = Totals{};
    if (przypadek_ == Przypadek::Zaliczkowa) {
        naglowekBloku("Specyfikacja faktury do " + slowo("zaliczki", "zadatku") + " przed korektą",
                      true);
    } else if (o_.pozPrzedKorekta == 0) {
        naglowekBloku("Przed korektą", true);
    } else if (o_.pozPrzedKorekta == 1) {
        naglowekBloku("Przed korektą (tylko pozycje skorygowane)", true);
    }
    pozycje(CorrectionBlock::Before, o_.pozPrzedKorekta);
    // When the block is switched off by option its total goes too, except where the correction has
    // an advance link of its own.
    if (o_.pozPrzedKorekta < 2 || zaliczkaWlasna_ > 0) {
        sumaBloku(CorrectionBlock::Before);
    }
    report().showIfPresent("LINEPODSUMOWANIA", true);
    if (o_.drukujKodyEgz == 1 && o_.pozPrzedKorekta < 2) {
        kodyBloku("Specyfikacja egzemplarzowa (przed korektą)");
    }
    // For a settled invoice the payments are listed only on its first correction; a correction of
    // an advance invoice lists them each time.
    if (przypadek_ == Przypadek::Zaliczkowa ||
        (przypadek_ == Przypadek::Rozliczona && korygowany_ == oryginal_)) {
        tabelaWplat();
    }
}

// The positions of this correction, the total after it, its serial codes and the amounts
// returned. The row sums of the advance cases start again at 0, so the total after an
// advance correction is the order's value after it.
void FakturaKorygujacaVatRap::poKorekcie() {
    sumy_ = Totals{};
    if (przypadek_ == Przypadek::Zaliczkowa) {
        naglowekBloku("Specyfikacja faktury do " + slowo("zaliczki", "zadatku") + " po korekcie",
                      true);
    } else {
        naglowekBloku(
            o_.pozPoKorekcie == 0 ? "Po korekcie" : "Po korekcie (tylko pozycje skorygowane)",
            true);
    }
    pozycje(CorrectionBlock::After, o_.pozPoKorekcie);
    // The total is printed for every choice of positions. In the plain case it covers the whole
    // documents even if only the corrected positions are listed above it; in the advance cases it
    // covers the listed rows.
    sumaBloku(CorrectionBlock::After);
    if (o_.drukujKodyEgz == 1) {
        kodyBloku("Specyfikacja egzemplarzowa (po korekcie)");
    }
    if (przypadek_ == Przypadek::Zaliczkowa) {
        tabelaZwrotow();
    }
}

// "Wartość korekty": the correction's VAT rows, highest rate first.
void FakturaKorygujacaVatRap::wartoscKorekty() {
    naglowekBloku("Wartość korekty", false);
    drukuj("NAGLOWEKVAT");
    // wierszVat builds these sums row by row, and doZaplaty later takes the amount to pay from
    // them, so this method must run before it.
    vat_ = Totals{};
    // Rows of an advance correction are printed in the order the query returns them; the sorting
    // by rate applies to the other cases.
    if (przypadek_ == Przypadek::Zaliczkowa) {
        vorrun::CloseSqlAtEnd zamknij;
        if (wykonaj(correctionAdvanceVatSql(id_, walutowy_))) {
            while (vorrun::nextRow(db::VAX())) {
                const auto& v = db::VAX();
                const Decimal vat = db::amountValue(v.value(2), 2);
                wierszVat(clipped(v.value(0)), db::amountValue(v.value(1), 2), vat,
                          walutowy_ ? db::amountValue(v.value(3), 2) : vat);
            }
        }
    } else {
        // The rows are collected before printing because the rates needed for sorting come from a
        // second query on the same result channel. The inner scopes close the first statement
        // before the second one opens.
        struct VatLine {
            std::string kod;
            Decimal netto;
            Decimal vat;
            Decimal vatZl;
        };
        std::vector<VatLine> wiersze;
        {
            vorrun::CloseSqlAtEnd zamknij;
            if (wykonaj(correctionVatSql(id_, walutowy_))) {
                while (vorrun::nextRow(db::VAX())) {
                    const auto& v = db::VAX();
                    wiersze.push_back({clipped(v.value(0)), db::amountValue(v.value(1), 2),
                                       db::amountValue(v.value(2), 2),
                                       db::amountValue(v.value(3), 2)});
                }
            }
        }
        std::map<std::string, double> stawki;
        {
            vorrun::CloseSqlAtEnd zamknij;
            if (wykonaj("select KOD_VAT, STAWKA from STAWKA_VAT")) {
                while (vorrun::nextRow(db::VAX())) {
                    stawki[clipped(db::VAX().value(0))] =
                        std::strtod(db::VAX().value(1).c_str(), nullptr);
                }
            }
        }
        // Rates are compared as numbers: 23 comes before 8, which a comparison of the codes as
        // text would reverse. A code absent from the table counts as 0, and rows with equal rates
        // keep the order of the query.
        std::stable_sort(wiersze.begin(), wiersze.end(),
                         [&stawki](const VatLine& a, const VatLine& b) {
                             return stawki[a.kod] > stawki[b.kod];
                         });
        for (const VatLine& w : wiersze) {
            wierszVat(w.kod, w.netto, w.vat, zWaluta_ == 1 && walutowy_ ? w.vatZl : w.vat);
        }
    }
    auto& r = report();
    r.set("SUMA_VAT_NETTO", vat_.netto);
    r.set("SUMA_VAT_VAT", vat_.vat);
    r.set("SUMA_VAT_BRUTTO", vat_.brutto);
    drukuj("PODSUMOWANIEVAT");
}

void FakturaKorygujacaVatRap::wierszVat(const std::string& kod, const Decimal& netto,
                                        const Decimal& vat, const Decimal& vatPokazany) {
    auto& r = report();
    // Gross is built from the tax in the document's currency, while the shown and summed tax may
    // be in złoty. For 100.00 net and 23.00 tax, shown as 98.90 at a rate of 4.30, gross is still
    // 123.00 and the tax total grows by 98.90.
    const Decimal brutto = netto + vat;
    r.set("VAT_STAWKA", temba::cutString(kod, 2));
    r.set("VAT_NETTO", netto);
    r.set("VAT_VAT", vatPokazany);
    r.set("VAT_BRUTTO", brutto);
    vat_.netto += netto;
    vat_.vat += vatPokazany;
    vat_.brutto += brutto;
    drukuj("SEKCJAVAT");
}

// The amount to pay (negative: to return) in figures and words, and the exchange-rate line.
void FakturaKorygujacaVatRap::doZaplaty() {
    const auto& d = dok();
    auto& r = report();
    // The amount is the gross sum left by wartoscKorekty. It keeps its sign, so a correction that
    // lowers the invoice shows a negative amount.
    const Decimal kwota = vat_.brutto.rounded(2);
    r.set("DOZAPLATYSLOWNIE",
          temba::cutString("Słownie:" + vorrun::SLOWNIE(kwota.toDouble(), symbolWaluty_), 200));
    r.set("DOZAPLATYSTR", "DO ZAPŁATY: " + kwotaTekst(kwota) + " " + symbolWaluty_);
    drukuj("DOZAPLATY");
    // The rate line explains the converted tax, so it is left out when the invoice is not in a
    // foreign currency or when the tax total is 0.
    if (walutowy_ && vat_.vat.sign() != 0) {
        std::string kurs = d.KURS_WAL.rounded(4).toString();
        std::replace(kurs.begin(), kurs.end(), '.', ',');
        ustawPogrubienie(r, "LINIAOPISU:2", false);
        r.set("LINIAOPISU:2", "Kwota podatku wg kursu " + symbolWaluty_ + " " + kurs + " z dnia " +
                                  krotkaData(d.DATA_KURSU));
        drukuj("ZAMOWIENIA");
    }
}

// Classifier fields after the positions, the signatures and the order numbers.
void FakturaKorygujacaVatRap::zamkniecie() {
    auto& r = report();
    // The classifier call is made only when the option places the fields after the positions, and
    // the band is printed only when it returns 0.
    if (o_.przedPoPozycjach == 1 &&
        vorrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", klasyfikatory_, r, "POLADODATKOWE",
                                     o_.polaDodatkowe) == 0) {
        drukuj("POLADODATKOWE");
    }
    // The signature controls are hidden but the band is still printed, so whatever else it carries
    // stays. They have to be hidden before the band goes out.
    if (o_.bezPodpisow == 1) {
        for (std::string_view c :
             {"DOKHRAP:ODEBRAL", "LINE38", "LINE39", "STRING51", "STRING53", "STRING52"}) {
            report().showIfPresent(c, false);
        }
    }
    drukuj("PODPISY");
    if (o_.drukujSpecZamKli != 0) {
        numeryZamowien();
    }
}

void FakturaKorygujacaVatRap::numeryZamowien() {
    auto& r = report();
    // A failure here costs only the list of orders: the user gets a warning and the printout goes
    // on, whereas a read error in the positions stops it. The message is fetched before the
    // statement is closed, so closing cannot change it.
    if (!vorrun::EXECSQL(orderNumbersSql(korygowany_, o_.drukujSpecZamKli, zaliczkaWlasna_ > 0))) {
        const std::string blad = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(blad);
        return;
    }
    vorrun::CloseSqlAtEnd zamknij;
    bool pierwszy = true;
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        // Blank numbers are skipped before the heading is considered, so a result made up only of
        // blanks prints nothing.
        if (clipped(v.value(0)).empty()) {
            continue;
        }
        if (pierwszy) {
            pierwszy = false;
            // Three empty lines separate the list from the signatures, using the same control that
            // later carries the heading and the numbers.
            r.set("LINIAOPISU:2", std::string());
            for (int n = 0; n < 3; ++n) {
                drukuj("ZAMOWIENIA");
            }
            // The control's font is kept so that it can be put back after the heading; otherwise
            // the order numbers would be printed in the heading's style. With DRUKUJTEKSTOWO at 1
            // the heading has no emphasis.
            report::Font zwykla;
            if (r.hasControl("LINIAOPISU:2")) {
                zwykla = r.control("LINIAOPISU:2").font();
                report::Font wyrozniona = zwykla;
                const bool szybki = glo().DRUKUJTEKSTOWO == 1;
                wyrozniona.bold = wyrozniona.italic = wyrozniona.underline = !szybki;
                r.control("LINIAOPISU:2").setFont(wyrozniona);
            }
            r.set("LINIAOPISU:2", std::string("Numery zamówień rozliczanych fakturą: "));
            drukuj("ZAMOWIENIA");
            if (r.hasControl("LINIAOPISU:2")) {
                r.control("LINIAOPISU:2").setFont(zwykla);
            }
        }
        r.set("LINIAOPISU:2", std::string(10, ' ') + clipped(v.value(0)) + "   " +
                                  (v.columnCount() > 1 ? clipped(v.value(1)) : std::string()));
        drukuj("ZAMOWIENIA");
    }
}

// In text mode the headings are padded to fixed lengths so that the columns line up; the graphic
// layout places them by control and needs no padding.
void FakturaKorygujacaVatRap::naglowekTabeli(std::string_view pierwszy, std::string_view drugi,
                                             std::string_view kwota) {
    auto& r = report();
    const bool tekstowy = textMode();
    r.set("STRING_FZAL_TRESC",
          tekstowy ? dopelnij(std::string(pierwszy), 44) : std::string(pierwszy));
    r.set("STRING_FZAL_NRDOKFIN", tekstowy ? dopelnij(std::string(drugi), 44) : std::string(drugi));
    r.set("STRING_FZAL_KWOTA0", tekstowy ? dopelnij(std::string(kwota), 37) : std::string(kwota));
    drukuj("FZAL_NAG_NALEZNOSCI");
}

void FakturaKorygujacaVatRap::wierszTabeli(std::int32_t lp, const std::string& tresc,
                                           const std::string& dokument, const Decimal& kwota) {
    auto& r = report();
    r.set("LP_FZAL", static_cast<std::int64_t>(lp));
    r.set("TRESC_FZAL", temba::cutString(tresc, 50));
    r.set("NRDOKFIN_FZAL", temba::cutString(dokument, 40));
    r.set("KWOTA_FZAL", kwota);
    drukuj("FZAL_POZ_NALEZNOSCI");
}

// The payments received before the correction on the advance invoices.
void FakturaKorygujacaVatRap::tabelaWplat() {
    // The correction's own advance link decides which documents are searched, and the same test
    // picks the table's title below, so the two must stay in step.
    const std::string sql = zaliczkaWlasna_ > 0 ? correctionPaymentsSql(id_, oryginal_, 2)
                                                : correctionPaymentsSql(oryginal_, zaliczkaOrg_, 3);
    if (!vorrun::EXECSQL(sql)) {
        const std::string blad = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(blad);
        return;
    }
    vorrun::CloseSqlAtEnd zamknij;
    std::int32_t lp = 0;
    Decimal razem = Decimal(0).rounded(2);
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        const auto kol = [&v](int n) { return clipped(v.value(n - 1)); };
        const bool brakDokumentu = kol(3).empty();
        // Column 8 holds the amount in currency and column 4 the one in złoty. A row with no
        // document and 0 in column 4 takes its amount from column 10 or 5 instead. With 0.00 in
        // column 4 and 500.00 in column 5 the row shows 500.00 and the note that there is no
        // payment.
        Decimal kwota = db::amountValue(kol(walutowy_ ? 8 : 4), 2);
        if (db::amountValue(kol(4), 2).sign() == 0 && brakDokumentu) {
            kwota = db::amountValue(kol(walutowy_ ? 10 : 5), 2);
        }
        razem += kwota;
        // The 16 blanks are as long as "korekta zaliczki", so the text has the same length whether
        // or not the row is a negative one.
        const std::string tresc =
            krotkaData(std::atoi(kol(1).c_str())) + "  " + kol(2) + " " +
            (kwota.sign() >= 0 ? std::string(16, ' ') : "korekta " + slowo("zaliczki", "zadatku"));
        std::string dokument;
        if (brakDokumentu) {
            dokument = "            brak płatności!";
        } else if (o_.drukujDateDokFinFzal == 1) {
            dokument = bezPrzecinkaNaKoncu(krotkaData(std::atoi(kol(6).c_str())) + " " + kol(7));
        } else {
            dokument = bezPrzecinkaNaKoncu(kol(7));
        }
        // The headings wait for the first row, and the total below is printed only if there was
        // one, so an empty result leaves no trace of the table.
        if (lp == 0) {
            naglowekBloku(zaliczkaWlasna_ > 0 ? "Pobrana wcześniej część należności"
                                              : "Zestawienie faktur do zaliczek",
                          false);
            naglowekTabeli("Data i numer faktury VAT",
                           o_.drukujDateDokFinFzal == 1 ? "Data i nr dokumentu finansowego"
                                                        : "Nr dokumentu finansowego",
                           "Wartość otrzymanej kwoty brutto " + walutaNaglowka_);
        }
        wierszTabeli(++lp, tresc, dokument, kwota);
    }
    if (lp > 0) {
        report().set("RAZEM_FZAL", razem);
        drukuj("FZAL_RAZEM_NALEZNOSCI");
    }
}

// The amounts returned by an advance correction.
void FakturaKorygujacaVatRap::tabelaZwrotow() {
    // The correction's own gross value is fetched before the list of payments is opened, so the
    // two queries do not overlap.
    const Decimal wlasna = db::amountValue(funkcja(correctionAdvanceGrossSql(id_, walutowy_)), 2);
    if (!vorrun::EXECSQL(correctionPaymentsSql(id_, zaliczkaOrg_, 1))) {
        const std::string blad = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(blad);
        return;
    }
    vorrun::CloseSqlAtEnd zamknij;
    std::int32_t lp = 0;
    Decimal razem = Decimal(0).rounded(2);
    while (vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        const auto kol = [&v](int n) { return clipped(v.value(n - 1)); };
        Decimal kwota = db::amountValue(kol(walutowy_ ? 8 : 4), 2);
        // A return with no financial document and no amount yet is shown with the correction's own
        // gross value.
        if (db::amountValue(kol(4), 2).sign() == 0 && kol(3).empty()) {
            kwota = wlasna;
        }
        razem += kwota;
        // A missing date reads as 0 and is left out, so that the document number stands alone
        // instead of following a meaningless date.
        const std::int32_t data = std::atoi(kol(6).c_str());
        const std::string dokument = o_.drukujDateDokFinFzal == 1 && data != 0
                                         ? bezPrzecinkaNaKoncu(krotkaData(data) + " " + kol(7))
                                         : bezPrzecinkaNaKoncu(kol(7));
        if (lp == 0) {
            naglowekBloku("Zwrot części należności", false);
            naglowekTabeli("Tytułem",
                           o_.drukujDateDokFinFzal == 1 ? "Data i nr dokumentu finansowego"
                                                        : "Nr dokumentu finansowego",
                           "Wartość zwracanej kwoty brutto " + walutaNaglowka_);
        }
        wierszTabeli(++lp, "Zwrot części " + slowo("pobranej zaliczki", "pobranego zadatku"),
                     dokument, kwota);
    }
    if (lp > 0) {
        report().set("RAZEM_FZAL", razem);
        drukuj("FZAL_RAZEM_NALEZNOSCI");
    }
}

}  // namespace qv::invoices::correction
