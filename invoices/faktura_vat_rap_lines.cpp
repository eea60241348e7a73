// The body of the VAT invoice printout: the bands before the positions (classifier fields,
// employee, the issuing documents), the positions with their continuation lines, the count
// check, "RAZEM", the VAT summary by rate, the waste-management total, and the serial-code
// list of the printed positions.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/output_state.h"
#include "framework/report/texprin_printer.h"
#include "invoices/faktura_vat_rap_internal.h"
#include "invoices/faktura_vat_sql.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/text_functions.h"

namespace qv::invoices {

using temba::glo;

namespace {

// Upper length of the text gathered for the DOKMAG field; dokumentyWydania cuts to it after each
// appended entry.
constexpr std::size_t kDokMag = 4999;

// Takes the date as a whole number; the callers get it with atoi from a column's text.
std::string krotkaData(std::int32_t data) {
    return formatPicture(std::int64_t{data}, "@d17");
}

// The text-mode flags of the bands (width, first, second).
framework::TextBand pasmoTekstowe(std::string_view band) {
    constexpr std::string_view szerokie[] = {"NAGLOWEKFIRMY", "DANENAGLOWKOWE", "PODPISY"};
    constexpr std::string_view jedenJeden[] = {"POLADODATKOWE",       "NAGLOWEKDOKMAG",
                                               "NAGLOWEKOPAKOWANPRE", "UWAGI",
                                               "KODY_EGZEMPLARZOWE",  "BARDZODUZYTEKST"};
    constexpr std::string_view naglowki[] = {"NAGLOWEKPOZYCJI",    "NAGLOWEKOPAKOWAN",
                                             "NAGLOWEKNALEZNOSCI", "SPECILOSCNAGLOWEK",
                                             "SPECWAGANAGLOWEK",   "FZAL_NAG_NALEZNOSCI"};
    const auto jest = [band](const auto& lista) {
        return std::find(std::begin(lista), std::end(lista), band) != std::end(lista);
    };
    // Fields not assigned below keep the defaults of TextBand. The width is chosen apart from the
    // two flags, so a band can match twice: PODPISY gets width 140 and the flags 3 and 1. POZYCJE
    // is in no list, so it gets first = 0 and keeps the default width and second flag.
    framework::TextBand t;
    if (jest(szerokie)) {
        t.width = 140;
    }
    if (band == "NAGLOWEKFIRMY" || band == "DANENAGLOWKOWE" || band == "DOKMAG") {
        t.first = 0;
        t.second = 1;
    } else if (jest(jedenJeden)) {
        t.first = 1;
        t.second = 1;
    } else if (band == "DOZAPLATY" || band == "ZALICZKI") {
        t.first = 2;
        t.second = 1;
    } else if (band == "PODPISY") {
        t.first = 3;
        t.second = 1;
    } else if (jest(naglowki)) {
        t.first = 1;
    } else {
        t.first = 0;
    }
    return t;
}

// A control the layout does not have is passed over, so callers need not check for it. The font is
// read, changed in one attribute and written back only when the weight differs, which keeps its
// size and other styles.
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

}  // namespace

namespace vat_invoice {

// A number's plain text with its first "." turned into ",".
std::string zPrzecinkiem(std::string text) {
    // "2.5" becomes "2,5"; a text without a dot comes back unchanged.
    if (auto kropka = text.find('.'); kropka != std::string::npos) {
        text[kropka] = ',';
    }
    return text;
}

// An amount with two decimals after a decimal comma, blanks between thousands, a leading
// minus; left-justified.
std::string kwotaTekst(const Decimal& kwota) {
    std::string text = formatPicture(kwota.rounded(2), "@n-14_`2");
    // The picture pads on the left, so the leading blanks go. If the text is all blanks, the
    // search gives npos and the erase empties it.
    text.erase(0, text.find_first_not_of(' '));
    return clipped(text);
}

// The lines of a text wrapped at a width, as PODZIELLINIE gives them.
std::vector<std::string> linie(std::string_view text, std::int32_t szerokosc) {
    std::vector<std::string> out;
    // A blank text gives no lines at all, not one empty line, so loops over the result print
    // nothing; a caller that wants the first line must check for an empty result.
    if (clipped(text).empty()) {
        return out;
    }
    for (std::int32_t n = 1;; ++n) {
        // The call gets its own copy of the line number and reports back through it: a zero left
        // there marks the last line, which has already been stored. The limit on n ends the loop
        // even if that zero does not come.
        std::int32_t numer = n;
        out.push_back(clipped(vorrun::PODZIELLINIE(text, numer, szerokosc)));
        if (numer == 0 || n > 100000) {
            break;
        }
    }
    return out;
}

void FakturaVatRap::drukuj(std::string_view band) {
    printBand(band, pasmoTekstowe(band));
}

// Keeps the band's width from pasmoTekstowe but replaces both flags, for a band whose flags depend
// on the place of use: ZAMOWIENIA is printed with 1, 0 by kosztOdpadowRazem and with 1, 1 by the
// serial-code list.
void FakturaVatRap::drukuj(std::string_view band, int first, int second) {
    framework::TextBand t = pasmoTekstowe(band);
    t.first = static_cast<std::uint8_t>(first);
    t.second = static_cast<std::uint8_t>(second);
    printBand(band, t);
}

// The bands before the positions, in their order.
void FakturaVatRap::przedPozycjami() {
    auto& r = report();
    // The classifier values are loaded whatever przedPoPozycjach says, and must be there before
    // KLASYFIKATORY_RAPORT uses them. That call runs here only for option value 0, and the band is
    // printed only when it returns 0.
    vorrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id_,
                                  klasyfikatory_);
    if (o_.przedPoPozycjach == 0 &&
        vorrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", klasyfikatory_, r, "POLADODATKOWE",
                                     o_.polaDodatkowe) == 0) {
        drukuj("POLADODATKOWE");
    }
    std::string pracownik;
    if (o_.drukujPracownika == 1) {
        auto cursor = db::currentConnection()->run(
            "select IMIE_1, NAZWISKO from PRACOWNIK where ID_PRACOWNIKA=" +
            db::sqlNumber(dok().ID_PRACOWNIKA));
        if (cursor->next()) {
            pracownik = clipped(cursor->text(0)) + " " + clipped(cursor->text(1));
        }
    }
    // Set even when the option is off or no employee row was found; the field is then empty.
    r.set("DANEPRACOWNIKA", pracownik);
    const std::uint8_t tryb = dok().TRYBREJESTRACJI;
    if (o_.drukujDM == 1 && (tryb == 0 || tryb == 2)) {
        dokumentyWydania();
    }
    // Mode 3 has no list of issuing documents: an empty DOKMAG band is printed first, then the
    // order heading. With zaliczkaZadatek = 1 and the rate text "23%" the heading reads
    // "Specyfikacja faktury do zadatku wg zamówienia nabywcy (23%)"; a blank rate text drops the
    // brackets too.
    if (tryb == 3) {
        r.set("DOKMAG", std::string());
        drukuj("DOKMAG");
        report().showIfPresent("LINE53", false);
        const std::string naglowek =
            "Specyfikacja faktury do " +
            std::string(o_.zaliczkaZadatek == 1 ? "zadatku" : "zaliczki") +
            " wg zamówienia nabywcy" +
            (clipped(tekstStawki_).empty() ? "" : " (" + clipped(tekstStawki_) + ")");
        report().setTextIfPresent("STRING86", naglowek);
        r.set("STRING86", naglowek);
        drukuj("NAGLOWEKDOKMAG");
    }
    // Must stay last, so that the column headings stand directly above the first position.
    naglowkiKolumn();
}

// The warehouse documents the invoice was issued for, or a non-turnover invoice's receipts.
void FakturaVatRap::dokumentyWydania() {
    drukuj("NAGLOWEKDOKMAG");
    const auto& d = dok();
    std::string tekst;
    // Both parts are clipped before joining, so entries follow each other with only the ";"
    // between them. The cut is made on every append, so once the limit is reached later entries
    // add nothing.
    const auto dopisz = [&tekst](const std::string& wiersz) {
        tekst = temba::cutString(clipped(tekst) + clipped(wiersz), kDokMag);
    };
    {
        // The inner block ends the life of the guard, and with it the query, before the DOKMAG
        // band is printed.
        vorrun::CloseSqlAtEnd zamknij;
        // Mode 0 lists the warehouse documents with number, date and a third column. The other
        // mode that gets here, 2, works backwards: it looks in the same firm for documents whose
        // NUMER_PARAGONU is this document's number, and lists number and date only.
        if (d.TRYBREJESTRACJI == 0) {
            if (wykonaj(warehouseDocumentsSql(id_))) {
                while (vorrun::nextRow(db::VAX())) {
                    const auto& v = db::VAX();
                    dopisz(clipped(v.value(0)) + " z dnia " +
                           krotkaData(std::atoi(v.value(1).c_str())) + ", " + clipped(v.value(2)) +
                           ";");
                }
            }
        } else if (wykonaj("select NUMER, DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY with (nolock) "
                           "where ID_FIRMY=" +
                           db::sqlNumber(d.ID_FIRMY) +
                           " and NUMER_PARAGONU=" + vorrun::sqlText(clipped(d.NUMER.str())))) {
            while (vorrun::nextRow(db::VAX())) {
                const auto& v = db::VAX();
                dopisz(clipped(v.value(0)) + " z dnia " +
                       krotkaData(std::atoi(v.value(1).c_str())) + ";");
            }
        }
    }
    // With no rows or a failed query the text is empty, and the band is still printed under its
    // heading.
    report().set("DOKMAG", tekst);
    drukuj("DOKMAG");
}

void FakturaVatRap::naglowkiKolumn() {
    // Values other than 1 and 2 leave the heading text of the layout as it is.
    if (o_.drukujPKW_SWW == 1) {
        report().setTextIfPresent("STRING28", "SWW/KU");
    } else if (o_.drukujPKW_SWW == 2) {
        report().setTextIfPresent("STRING28", "Kod CN");
    }
    // The position in the array is the value of drukujIKat, so 2 gives "Indeks handlowy" and 0 a
    // blank heading. The test against 3 keeps the access inside the array; a new entry must raise
    // it too.
    constexpr const char* indeksy[] = {"", "Indeks katalogowy", "Indeks handlowy", "Kod kreskowy"};
    report().setTextIfPresent("STRINGINDEKS", o_.drukujIKat <= 3 ? indeksy[o_.drukujIKat] : "");
    drukuj("NAGLOWEKPOZYCJI");
}

// The positions, one row of the position query each.
void FakturaVatRap::pozycje() {
    const auto& d = dok();
    auto& r = report();
    // licznik_ is the number of the row about to be printed. After the loop it is one more than
    // the rows printed, which sprawdzLiczbePozycji relies on.
    licznik_ = 1;
    LinesQuery opcje;
    opcje.dokument = id_;
    opcje.grupowanie = d.GRUPOWANIE == 1;
    opcje.nazwyKontrahenta = nazwyKontrahenta_;
    opcje.grupaCennika = d.ID_GRUPY_KONTRAHENTA;
    opcje.odbiorca = d.ID_KONTRAHENTA;
    opcje.drukujIKat = o_.drukujIKat;
    opcje.drukujPKW_SWW = o_.drukujPKW_SWW;
    opcje.nieDrukujNazwyCD = o_.nieDrukujNazwyCD == 1;
    opcje.sortowanie = o_.sortowanie;
    opcje.walutowy = d.DOK_WAL == 1;
    // Values 1 and 2 hold for the whole column, so the font is set once before the loop. Values 3
    // and 4 concern the index line and are decided row by row in wiersz, as is the weight of the
    // name's continuation lines for value 2.
    if (o_.kolumnaBold == 1) {
        ustawPogrubienie(r, "LP", true);
    } else if (o_.kolumnaBold == 2) {
        ustawPogrubienie(r, "TOWAR", true);
    }
    // Declared before the query is run, so that it covers the early return as well as the normal
    // end.
    vorrun::CloseSqlAtEnd zamknij;
    if (!wykonaj(linesSql(opcje))) {
        return;
    }
    while (vorrun::nextRow(db::VAX())) {
        wiersz();
    }
    // The loop ends both when the rows run out and when reading fails; only the error code tells
    // these apart. Without this test a broken read would look like a shorter invoice.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
}

// One position row and its continuation lines (steps 2 to 17).
void FakturaVatRap::wiersz() {
    const auto& d = dok();
    auto& r = report();
    const auto& v = db::VAX();
    // Column numbers here count from 1 and the row's values from 0, so kol(3) reads value(2). The
    // row belongs to the shared channel VAX that pozycje is looping over, so the cost and lot
    // queries of a position use the second channel, VAX2.
    const auto kol = [&v](int n) -> const std::string& { return v.value(n - 1); };
    const bool tekstowy = glo().DRUKUJTEKSTOWO == 2;
    const bool rachunek = app::outputState().TrybRachunku == 1;
    const bool cenyNetto = clipped(d.BRUTTO_NETTO) == "Netto";
    // The separator is drawn before a row and skipped for the first one, so it stands only between
    // positions.
    if (textMode() && o_.pozycjeRozdzielajLinia == 1 && licznik_ > 1) {
        framework::texprinPrinter().LINIARAPORTUTXT();
    }

    // Symbol, quantity and unit.
    r.set("SYMBOLPKWIU", clipped(kol(11)) == "00.00.00-00.00" ? std::string() : clipped(kol(11)));
    const Decimal ilosc = db::amountValue(kol(3), 4);
    const std::string iloscTekst = zPrzecinkiem(ilosc.toPlainString());
    r.set("ILOSC", iloscTekst);
    if (r.hasControl("ILOSC") && r.hasControl("JEDN")) {
        auto iloscCell = r.control("ILOSC");
        report::Font font = iloscCell.font();
        const std::size_t znaki = clipped(iloscTekst).size();
        // The height is taken afresh from the JEDN cell for each row, so the shift for a long
        // quantity neither adds up nor carries over to the next row. Up to 5 characters print at 8
        // points, 6 or 7 at 7 points, longer ones at 6 points and 15 units lower; with tekstowy
        // the long ones also stay at 7 points and are not shifted.
        std::int32_t y = r.control("JEDN").y();
        if (znaki <= 5) {
            font.points = 8;
        } else if (znaki <= 7 || tekstowy) {
            font.points = 7;
        } else {
            font.points = 6;
            y += 15;
        }
        iloscCell.setFont(font);
        iloscCell.setY(y);
    }
    r.set("JEDN", clipped(kol(4)));

    // Weights.
    if (o_.drukujWage != 0) {
        const std::string jednostka = clipped(kol(21));
        // Quantity times the weight of one unit: 2.5 × 0.1235 = 0.30875, kept as 0.309. The queue
        // entry carries licznik_, the same number the position is printed with.
        const Decimal waga = (ilosc * db::amountValue(kol(22), 6)).rounded(3);
        kolejkaWag_.push_back({licznik_, temba::cutString(clipped(kol(9)), 20),
                               temba::cutString(clipped(kol(1)), 40), waga,
                               temba::cutString(jednostka, 5)});
        constexpr std::string_view jednostki[] = {"g", "dkg", "kg", "t"};
        // Weights are summed separately for each unit, with no conversion between them. A position
        // with another unit text is in the queue but in none of the four sums.
        for (std::size_t k = 0; k < 4; ++k) {
            if (jednostka == jednostki[k]) {
                wagi_[k] += waga;
            }
        }
    }

    // Prices and values.
    const Decimal rabat = db::amountValue(kol(7), 2);
    // The discount is a signed percentage added to 100: with rabat = -10 a price of 200.00 gives
    // 200 × 90 / 100 = 180.00. The quotient keeps 8 places so that the only rounding to two places
    // is the last one.
    const auto poRabacie = [&rabat](const Decimal& cena) {
        return Decimal::divide(cena * (Decimal(100) + rabat), Decimal(100), 8).rounded(2);
    };
    const Decimal cenaNetto = db::amountValue(kol(5), 4);
    const Decimal cenaBrutto = db::amountValue(kol(6), 4);
    const std::string kodVat = clipped(kol(8));
    // The price in the document's own basis; anything other than "Netto" in BRUTTO_NETTO counts as
    // gross.
    const Decimal cenaBezRabatu = cenyNetto ? cenaNetto : cenaBrutto;
    const Decimal cena = poRabacie(cenaBezRabatu);
    const Decimal bruttoPoRabacie = poRabacie(cenaBrutto);
    const Decimal netto = db::amountValue(kol(16), 2);
    const Decimal brutto = db::amountValue(kol(17), 2);
    const auto zNetto = [&kodVat](const Decimal& kwota) {
        return Decimal::fromDouble(vorrun::OBLICZNETTO(kwota.toDouble(), kodVat), 2);
    };
    r.set("NARZUT", rabat);
    r.set("CENANETTOBR", cenaBezRabatu);
    r.set("CENANETTO", cena);
    r.set("NETTO", netto);
    r.set("BRUTTO", brutto);
    r.set("VATSTAWKA", kodVat);
    // With zWaluta_ = 1 the VAT comes from a separate pair of columns, 19 less 18; otherwise it is
    // the row's own difference, such as 123.00 - 100.00 = 23.00.
    r.set("VATKWOTA", zWaluta_ == 1 ? db::amountValue(kol(19), 2) - db::amountValue(kol(18), 2)
                                    : brutto - netto);

    // Index, description, the position's id.
    std::string indeks = clipped(kol(9));
    const std::string opis = clipped(kol(2));
    const double idPozycji = std::strtod(kol(13).c_str(), nullptr);
    std::string nazwa = clipped(kol(1));
    // The index becomes part of the name, and clearing it here is what suppresses the separate
    // index line further down.
    if (o_.sklejajNazInd == 1) {
        nazwa = nazwa + "/" + indeks;
        indeks.clear();
    }
    const std::vector<std::string> linieNazwy = linie(nazwa, szerokoscNazwy_);
    r.set("TOWAR", linieNazwy.empty() ? std::string() : linieNazwy.front());
    // Collected for kodyEgzemplarzowe, which prints the serial codes after the positions; the name
    // stored is the joined one when sklejajNazInd is on.
    kol_.push_back({idPozycji, temba::cutString(nazwa, 100), kol(9)});

    // The price of the other basis, under the position.
    const bool zaliczkowa = d.ID_FZAL_ORG > 0;
    // Gross-priced documents show the net price underneath; net-priced ones, and those with
    // ID_FZAL_ORG set, show the gross price.
    if (!cenyNetto && !zaliczkowa) {
        cenaInfo_ = zNetto(bruttoPoRabacie);
        opisCenyInfo_ = "netto";
    } else {
        cenaInfo_ = bruttoPoRabacie;
        opisCenyInfo_ = "brutto";
    }
    // The flag means "nothing left to print". It starts as true when the option is off, so
    // liniaKontynuacji then leaves the price out; with the option on, the first continuation line
    // prints it and sets the flag.
    cenaWydrukowana_ = o_.drukujInfCeneNB != 1;
    r.set("OPISCENANB", std::string());

    // In this mode the price and value columns show gross amounts for the POZYCJE band only; the
    // fields get their usual values back right after it.
    if (rachunek) {
        r.set("CENANETTOBR", cenaBrutto);
        r.set("CENANETTO", bruttoPoRabacie);
        r.set("NETTO", brutto);
    }
    // Comes after the block above, so it decides the two price fields when both conditions hold.
    // The discounted net price is derived from the discounted gross price, not from cenaNetto.
    if (zaliczkowa) {
        r.set("CENANETTOBR", cenaNetto);
        r.set("CENANETTO", zNetto(bruttoPoRabacie));
    }
    r.set("LP", static_cast<std::int64_t>(licznik_));
    drukuj("POZYCJE");
    if (rachunek) {
        r.set("CENANETTOBR", cenaBezRabatu);
        r.set("CENANETTO", cena);
        r.set("NETTO", netto);
    }

    // Continuation lines.
    for (std::size_t n = 1; n < linieNazwy.size(); ++n) {
        liniaKontynuacji(linieNazwy[n], o_.kolumnaBold == 2);
    }
    if (o_.nieDrukujNazwyCD == 0) {
        for (const std::string& linia : linie(kol(10), szerokoscNazwy_)) {
            liniaKontynuacji(linia, o_.kolumnaBold == 2);
        }
    }
    if (o_.drukujIKat != 0 && !indeks.empty()) {
        // Bold value 3 belongs to the two index kinds, value 4 to the bar code, which is kind 3.
        const bool pogrubiony =
            (o_.kolumnaBold == 3 && (o_.drukujIKat == 1 || o_.drukujIKat == 2)) ||
            (o_.kolumnaBold == 4 && o_.drukujIKat == 3);
        liniaKontynuacji("  " + indeks, pogrubiony);
    }
    // The description in the row only tells whether there is one; the text printed is read again
    // from the position by its id. Grouped documents skip this.
    if (d.GRUPOWANIE != 1 && !opis.empty() && o_.drukujOpisPozycji == 1) {
        const std::string pelny =
            funkcja("select OPIS from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG=" +
                    db::sqlNumber(idPozycji));
        for (const std::string& linia : linie(pelny, szerokoscNazwy_)) {
            liniaKontynuacji(linia, false);
        }
    }
    // No continuation line has come up so far, so an empty one is printed to carry the price. This
    // has to precede the cost line, which writes its own amount into the same cell and does not
    // touch the flag.
    if (!cenaWydrukowana_) {
        liniaKontynuacji(std::string(), false);
    }
    if (o_.drukujKGO != 0) {
        wierszKosztuOdpadow(idPozycji, ilosc);
    }
    if (o_.certyfikat == 1 && !clipped(kol(20)).empty()) {
        liniaKontynuacji("C:" + clipped(kol(20)), false);
    }
    if (o_.nrSeriiDataWaznosci == 1) {
        numerySeriiIDaty(idPozycji, kol(3), kol(15), std::atoi(kol(14).c_str()));
    }
    // The sums take the row's own net and gross amounts, not the fields swapped for printing. The
    // counter goes up last, since the separator, the weight entry and LP all use the current
    // number.
    sumaNetto_ += netto;
    sumaBrutto_ += brutto;
    ++licznik_;
}

// One continuation line; the first one of a position carries the price of the other basis.
void FakturaVatRap::liniaKontynuacji(const std::string& text, bool pogrubiona) {
    auto& r = report();
    // The weight is set for every line because all continuation lines share one control, and the
    // previous one may have been bold.
    ustawPogrubienie(r, "LINIAOPISU", pogrubiona);
    r.set("LINIAOPISU", text);
    if (cenaWydrukowana_) {
        drukuj("SEKCJAIKAT");
        return;
    }
    liniaCeny(text, cenaInfo_, opisCenyInfo_);
    cenaWydrukowana_ = true;
}

// A continuation line with an amount in the price-info cell.
void FakturaVatRap::liniaCeny(const std::string& text, const Decimal& cena, std::string_view opis) {
    auto& r = report();
    r.set("LINIAOPISU", text);
    r.set("CENANB", cena);
    r.set("OPISCENANB", std::string(opis));
    // The price cell is visible only while this band is printed. Hiding it and clearing the label
    // afterwards keeps the amount off the following SEKCJAIKAT lines.
    report().showIfPresent("CENANB", true);
    drukuj("SEKCJAIKAT");
    report().showIfPresent("CENANB", false);
    r.set("OPISCENANB", std::string());
}

// The waste-management cost of a position: added to the total, and a line of its own.
void FakturaVatRap::wierszKosztuOdpadow(double idPozycji, const Decimal& ilosc) {
    // Stays zero when the query fails or has no row, and the test below then leaves the position
    // out. The second channel is closed on each path before that test, as numerySeriiIDaty uses it
    // next.
    Decimal cena;
    if (vorrun::ESQL2(kgoPriceSql(idPozycji, clipped(dok().BRUTTO_NETTO))) &&
        vorrun::nextRow(db::VAX2())) {
        cena = db::amountValue(db::VAX2().value(0), 4);
    }
    vorrun::CLOSESQL2();
    if (cena.sign() <= 0) {
        return;
    }
    // Rounded for each position before adding: 0.1234 × 3 = 0.3702 adds 0.37. The total grows even
    // when no line is printed, because drukujKGO = 3 asks for the total alone; 2 asks for the
    // lines alone and 1 for both. The line shows the cost of one unit, not the product.
    kosztOdpadow_ += (cena * ilosc).rounded(2);
    if (o_.drukujKGO == 1 || o_.drukujKGO == 2) {
        ustawPogrubienie(report(), "LINIAOPISU", false);
        liniaCeny("W tym: koszt gosp. odpadami", cena.rounded(2), "");
    }
}

// Serial numbers and expiry dates under a position: its lots, or its own serial and date.
void FakturaVatRap::numerySeriiIDaty(double idPozycji, const std::string& ilosc,
                                     const std::string& seria, std::int32_t data) {
    // Lot "A1" with quantity 2.5 and no date gives "S:A1(2,5)". The quantity is cut to 6
    // characters, not rounded, so 1234.567 prints as 1234,5; the date part appears only for a day
    // number above zero.
    const auto tekst = [](const std::string& s, const std::string& q, std::int32_t dzien) {
        std::string ile = Decimal::fromDouble(std::strtod(q.c_str(), nullptr)).toPlainString();
        ile = clipped(zPrzecinkiem(temba::cutString(ile, 6)));
        return "S:" + clipped(s) + "(" + ile + ")" + (dzien > 0 ? " D:" + krotkaData(dzien) : "");
    };
    // The entries are gathered first and the channel closed before any line is printed.
    std::vector<std::string> wpisy;
    if (vorrun::ESQL2(batchAndExpirySql(idPozycji))) {
        while (vorrun::nextRow(db::VAX2())) {
            const auto& v = db::VAX2();
            wpisy.push_back(tekst(v.value(0), v.value(2), std::atoi(v.value(1).c_str())));
        }
    }
    vorrun::CLOSESQL2();
    // The position's own serial and date are used only when no lots were read, and only if at
    // least one of the two is present.
    if (wpisy.empty() && !(data == 0 && clipped(seria).empty())) {
        wpisy.push_back(tekst(seria, ilosc, data));
    }
    for (const std::string& wpis : wpisy) {
        for (const std::string& linia : linie(wpis, szerokoscNazwy_)) {
            liniaKontynuacji(linia, false);
        }
    }
}

// The rows printed against the rows the document has: a difference refuses the print.
void FakturaVatRap::sprawdzLiczbePozycji() {
    // With grouping the printed rows need not correspond one to one to the document's positions,
    // so the counts cannot be compared.
    if (dok().GRUPOWANIE == 1) {
        return;
    }
    const long long liczbaPozycji = std::atoll(funkcja(lineCountSql(id_)).c_str());
    // Three printed rows leave licznik_ at 4, and 4 - 1 must equal the stored count. An empty
    // query result counts as 0. odmowa does not return, so nothing after this call is printed on a
    // mismatch.
    if (liczbaPozycji != licznik_ - 1) {
        odmowa(
            "Wydrukowano inną ilość pozycji niż posiada dokument handlowy.|Proszę ponowić wydruk "
            "lub skontaktować się z administratorem.");
    }
}

void FakturaVatRap::razem() {
    auto& r = report();
    const bool cenyNetto = clipped(dok().BRUTTO_NETTO) == "Netto";
    // Needs the sums built up by pozycje. For a document not priced in "Netto" both fields show
    // the gross sum.
    r.set("SUMA_NETTO", cenyNetto ? sumaNetto_ : sumaBrutto_);
    r.set("SUMA_BRUTTO", sumaBrutto_);
    drukuj("PODSUMOWANIE");
}

// The VAT summary by rate: recomputed from the positions when the document has packaging,
// else the document's stored VAT rows.
void FakturaVatRap::podsumowanieVat() {
    const auto& d = dok();
    auto& r = report();
    const bool walutowy = d.DOK_WAL == 1;
    // Kept in a member, not a local, so the answer outlives this method; it also decides which
    // query supplies the rows.
    saOpakowania_ = std::atoll(funkcja(packagingCountSql(id_)).c_str()) > 0;
    const std::string sql = saOpakowania_
                                ? recomputedVatSql(id_, clipped(d.BRUTTO_NETTO) == "Netto",
                                                   walutowy, walutowy && zWaluta_ == 1)
                                : storedVatSql(id_, d.ID_FZAL_ORG > 0, walutowy);
    const bool rachunek = app::outputState().TrybRachunku == 1;
    // The totals start at zero on every call, so a document without VAT rows gets zero totals and
    // not old ones.
    vatNetto_ = vatVat_ = vatBrutto_ = Decimal(0).rounded(2);
    {
        vorrun::CloseSqlAtEnd zamknij;
        if (wykonaj(sql)) {
            while (vorrun::nextRow(db::VAX())) {
                const auto& v = db::VAX();
                const Decimal netto = db::amountValue(v.value(1), 2);
                const Decimal vat = db::amountValue(v.value(2), 2);
                // Gross is net plus the VAT of the third column, even when the VAT shown is the
                // other amount from the fourth. With 100.00, 23.00 and 98.90 the row shows VAT
                // 98.90 and gross 123.00, and vatVat_ adds up the shown amounts.
                const Decimal brutto = netto + vat;
                const Decimal vatPokazany =
                    zWaluta_ == 1 && walutowy ? db::amountValue(v.value(3), 2) : vat;
                r.set("VAT_STAWKA", temba::cutString(clipped(v.value(0)), 2));
                r.set("VAT_NETTO", netto);
                r.set("VAT_VAT", vatPokazany);
                r.set("VAT_BRUTTO", brutto);
                vatNetto_ += netto;
                vatVat_ += vatPokazany;
                vatBrutto_ += brutto;
                // Only the printing is skipped in this mode; the totals are still added up and set
                // in the fields.
                if (!rachunek) {
                    drukuj("SEKCJAVAT");
                }
            }
            if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
                stopOnFailure(vorrun::FILEERRORMSG());
            }
        }
    }
    r.set("SUMA_VAT_NETTO", vatNetto_);
    r.set("SUMA_VAT_VAT", vatVat_);
    r.set("SUMA_VAT_BRUTTO", vatBrutto_);
    if (!rachunek) {
        drukuj("PODSUMOWANIEVAT");
    }
}

void FakturaVatRap::kosztOdpadowRazem() {
    // Values 1 and 3 ask for the total. It is built row by row in wierszKosztuOdpadow, so this
    // must run after the positions, and a zero total prints nothing.
    if ((o_.drukujKGO != 1 && o_.drukujKGO != 3) || kosztOdpadow_.sign() <= 0) {
        return;
    }
    report().set("LINIAOPISU:2",
                 "Koszt gospodarowania odpadami (razem netto): " + kwotaTekst(kosztOdpadow_));
    drukuj("ZAMOWIENIA", 1, 0);
}

void FakturaVatRap::kodyEgzemplarzowe() {
    // kol_ was filled by wiersz, so the list follows the printed order of the positions. Each band
    // the list prints goes through drukuj with both flags set to 1.
    printSerialCodeList({report(), [this](std::string_view band) { drukuj(band, 1, 1); }}, kol_,
                        o_.drukujIKat, "Specyfikacja sprzedanych egzemplarzy");
}

}  // namespace vat_invoice

// Works only through the report and the print callback it is given, so it does not depend on the
// invoice class. It adds the query text and the heading, and leaves the list itself to the
// framework function of the same name.
void printSerialCodeList(const framework::SerialCodePrint& druk, const std::vector<KolEntry>& kol,
                         std::uint8_t drukujIKat, std::string_view naglowek) {
    auto& r = druk.report;
    // Prints a blank line, the heading in bold italic underline, and another blank line.
    const auto heading = [&] {
        r.set("LINIAOPISU:2", std::string());
        druk.printBand("ZAMOWIENIA");
        report::Font zwykla;
        if (r.hasControl("LINIAOPISU:2")) {
            zwykla = r.control("LINIAOPISU:2").font();
            report::Font wyrozniona = zwykla;
            wyrozniona.bold = wyrozniona.italic = wyrozniona.underline = true;
            r.control("LINIAOPISU:2").setFont(wyrozniona);
        }
        r.set("LINIAOPISU:2", std::string(naglowek));
        druk.printBand("ZAMOWIENIA");
        // The ordinary font goes back before the closing blank line, because the same control also
        // prints other lines of the ZAMOWIENIA band.
        if (r.hasControl("LINIAOPISU:2")) {
            r.control("LINIAOPISU:2").setFont(zwykla);
        }
        r.set("LINIAOPISU:2", std::string());
        druk.printBand("ZAMOWIENIA");
    };
    framework::printSerialCodeList(
        druk, kol, drukujIKat,
        {[](double pozycja) { return serialCodesSql(pozycja); }, heading, std::string()});
}

}  // namespace qv::invoices
