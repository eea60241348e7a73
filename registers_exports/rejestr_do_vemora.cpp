// The register export to Vemor (report 25). One statement reads the documents of the range, a
// row per VAT code; the rows of a document fill one buffer, written as one 500-column line when
// the next document begins. The file stands under its name only once it is complete: a failure
// leaves none there (an older file of that name stays as it was). Nothing is marked.

#include "registers_exports/rejestr_do_vemora.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/pickers.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/export_file.h"
#include "registers_exports/filtry_raks.h"
#include "registers_exports/plik_vemora.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "registers_exports/stawki_vat.h"

namespace qv::registers {
namespace {

using temba::glo;

// Turns the result rows of one SQL statement into numbered fixed-column lines. EksportVemora::run
// first gathers the target file, options and dates in zapytaj, then zapisz builds the statement
// and reads it row by row. wezWiersz folds a row into the current DokumentVemora, and linia lays
// the finished document out by column. Three things must agree: the order of Kolumna with the
// select list, the statement's ordering with the change-of-document test, and the column numbers
// in linia with each other. The dates and the company and warehouse ids come from the shared
// globals, and the rows from the shared result channel.
constexpr std::string_view kKoniec = "Zakończono generację pliku wymiany.";
constexpr std::string_view kDomyslnaNazwa = "eksp2vem.vmx";

// The row's columns, in the order of the statement.
enum Kolumna {
    // Numbering starts at 0 and follows the select list in zapytanie, so kKodVat is 11 and reads
    // the twelfth column, iv.KOD_VAT. A column added or moved in one place must be moved in the
    // other.
    kId,
    kNumer,
    kWystawienia,
    kSprzedazy,
    kNazwaPelna,
    kNip,
    kKodPocztowy,
    kUlica,
    kMiejscowosc,
    kBrutto,
    kNetto,
    kKodVat,
    kNettoVat,
    kVat,
    kTypDokumentu,
    kKorekta,
    kMp,
    kSymKraju,
};

// The variant of report 25.
struct OpcjeVemora : FiltryRaks {
    // With 1, warunekRodzaju keeps only the documents whose DOK_KOREKTY is null.
    std::int32_t KOREKTY = 0;
    std::int32_t RodzajDokumentu = 0;  // 0 purchases and sales, 1 purchases, 2 sales
};

// The document being assembled from its rows.
struct DokumentVemora {
    // Reset for each document. The rate amounts in stawki are added to row by row, while the other
    // fields are overwritten by each row.
    std::int32_t DATASPRZEDAZY = 0, DATAWYSTAWIENIA = 0;
    std::string NUMERFAKTURY, NAZWAKONTRAHENTA, ADRESKONTRAHENTA, KOREKTA, NIP, ZAKUPSPRZEDAZ;
    Decimal NETTO;
    KwotyStawek stawki;
    bool MP = false;
    std::string KOD_KRAJU;
    std::string opis;
};

// "ul." street, ", " postal code and town; without a street the postal code and the town.
std::string adres(const std::string& kod, const std::string& ulica, const std::string& miasto) {
    const std::string ulicaBez = clipped(ulica);
    const std::string kodMiasto = clipped(kod) + " " + miasto;
    // True for an empty street as well as one of blanks only. "Polna 5", "00-001" and "Warszawa"
    // give "ul.Polna 5, 00-001 Warszawa"; a blank street gives "00-001 Warszawa".
    if (ulicaBez.find_first_not_of(' ') == std::string::npos) {
        return kodMiasto;
    }
    return "ul." + ulicaBez + ", " + kodMiasto;
}

// The letter is the first of TYP_DOKUMENTU; a letter other than s or z, or the blank that stands
// for an empty type, gives an empty description.
std::string opisZdarzenia(char litera, bool korekta) {
    switch (litera) {
        case 's':
        case 'S':
            return korekta ? "Zwrot od odbiorcy" : "Sprzedaż towarów";
        case 'z':
        case 'Z':
            return korekta ? "Zwrot do dostawcy" : "Zakup towarów";
        default:
            return "";
    }
}

// Called once for each row, that is, for each VAT code of a document. Only the rate amounts differ
// between the rows of one document, so overwriting the rest is harmless.
void wezWiersz(DokumentVemora& d, const db::ResultChannel& v) {
    d.MP = v.whole(kMp) == 1;
    d.KOD_KRAJU = v.value(kSymKraju);
    // The slot comes from the row's VAT code by this export's own slot table; the document number
    // is passed along with it.
    d.stawki.dodaj(slotStawkiDokumentu(v.value(kKodVat), kSlotyVemoraRejestru, v.value(kNumer)),
                   v.amount(kNettoVat), v.amount(kVat));
    d.NUMERFAKTURY = v.value(kNumer);
    d.DATAWYSTAWIENIA = v.whole(kWystawienia);
    d.DATASPRZEDAZY = v.whole(kSprzedazy);
    d.NAZWAKONTRAHENTA = v.value(kNazwaPelna);
    d.ADRESKONTRAHENTA = adres(v.value(kKodPocztowy), v.value(kUlica), v.value(kMiejscowosc));
    d.NIP = v.value(kNip);
    d.NETTO = v.amount(kNetto);
    // On an empty type substr(0, 1) gives an empty string, which is why the letter is tested
    // before it is read below.
    d.ZAKUPSPRZEDAZ = v.value(kTypDokumentu).substr(0, 1);
    d.KOREKTA = v.value(kKorekta);
    const char litera = d.ZAKUPSPRZEDAZ.empty() ? ' ' : d.ZAKUPSPRZEDAZ[0];
    d.opis = opisZdarzenia(litera, db::wholeValue(d.KOREKTA) == 1);
}

// Lays out one document; the first argument of each call is a column counted from 1. The dates at
// 10, 18 and 26 take eight columns each, which brings the number to 34.
LiniaVemora linia(const DokumentVemora& d, long long numer) {
    const bool sprzedaz = d.ZAKUPSPRZEDAZ == "s";
    // A named value, because the table of amounts below holds addresses and its empty places need
    // something to point at.
    const Decimal zero(0);
    LiniaVemora l;
    l.numer(1, numer);
    l.tekst(9, 1, "0");
    l.data(10, d.DATASPRZEDAZY);
    l.data(18, d.DATASPRZEDAZY);
    l.data(26, d.DATAWYSTAWIENIA);
    l.tekst(34, 20, d.NUMERFAKTURY);
    l.tekst(54, 70, d.NAZWAKONTRAHENTA);
    l.tekst(124, 50, d.ADRESKONTRAHENTA);
    l.tekst(174, 40, d.opis);
    l.tekst(214, 2, sprzedaz ? " 7" : "10");
    l.kwota(225, d.NETTO);
    l.tekst(257, 1, db::wholeValue(d.KOREKTA) == 1 ? "2" : "1");
    l.tekst(258, 13, d.NIP);
    l.tekst(271, 1, sprzedaz ? "0" : "1");
    // The rate "12" has the second slot here, where the document export keeps "5" and "6".
    const KwotyStawek& s = d.stawki;
    using enum SlotStawki;
    // The position in this list decides the column, so an unused place must keep its zero. The
    // eighteen amounts are twelve columns apart: the first stands at 273, the eighth, the tax of
    // k22, at 273 + 7 * 12 = 357. The net of kZW appears twice, at 345 and 441.
    const Decimal* kwoty[] = {
        &s.netto(k22), &s.netto(k12), &s.netto(k7),  &s.netto(k0), &s.netto(k3), &zero,
        &s.netto(kZW), &s.vat(k22),   &s.vat(k12),   &s.vat(k7),   &zero,        &s.vat(k3),
        &zero,         &zero,         &s.netto(kZW), &zero,        &zero,        &s.netto(kNP)};
    int kolumna = 273;
    for (const Decimal* k : kwoty) {
        l.kwota(kolumna, *k);
        kolumna += 12;
    }
    // The amounts end at 273 + 18 * 12 = 489, where this date begins. The country code at 498 then
    // fills the line to column 500.
    l.data(489, d.DATASPRZEDAZY);
    l.tekst(497, 1, d.MP ? "1" : "0");
    l.tekst(498, 3, d.KOD_KRAJU);
    return l;
}

// Gives a fragment starting with " and", ready to be appended to the where clause. With
// RodzajDokumentu 2 and KOREKTY 1 it is " and a.TYP_DOKUMENTU='s' and a.DOK_KOREKTY is null".
std::string warunekRodzaju(const OpcjeVemora& o) {
    std::string warunek;
    switch (o.RodzajDokumentu) {
        case 1:
            warunek = " and a.TYP_DOKUMENTU='z'";
            break;
        case 2:
            warunek = " and a.TYP_DOKUMENTU='s'";
            break;
        default:
            // Adds no restriction; 0 and values other than 1 and 2 end here.
            warunek = " and 1=1";
            break;
    }
    if (o.KOREKTY == 1) {
        warunek += " and a.DOK_KOREKTY is null";
    }
    return warunek;
}

// The filter and kind fragments are joined on as they stand, so each must be empty or begin with
// its own " and". Both ends of the date range are included. The join with INTER_DOKH_VAT yields
// nothing for a document without VAT rows.
std::string zapytanie(const WarunkiFiltrow& filtry, const std::string& rodzaj, std::int32_t firma,
                      std::int32_t od, std::int32_t doDnia) {
    return "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, "
           "kon.NAZWA_PELNA, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, "
           "a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, iv.VAT, a.TYP_DOKUMENTU, "
           "a.DOK_KOREKTY, a.MP, kon.sym_kraju from DOKUMENT_HANDLOWY a, KONTRAHENT kon, "
           "INTER_DOKH_VAT iv where a.ID_PLATNIKA = kon.ID_KONTRAHENTA and "
           "iv.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO and a.DATA_WYSTAWIENIA "
           "between " +
           std::to_string(od) + " and " + std::to_string(doDnia) +
           " and   a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0" + filtry.kontrahent +
           filtry.magazyn + rodzaj + " and a.id_firmy=" + std::to_string(firma) +
           " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
}

// The file chosen in the save dialog, under the documents folder when it names none; nothing
// when the dialog is cancelled. A name refused, or an existing file the user keeps, opens the
// dialog again.
std::optional<std::filesystem::path> wybierzPlik() {
    std::string nazwa(kDomyslnaNazwa);
    // The shared name starts from the default again on each run and takes the chosen one only once
    // the target is accepted.
    NazwaPlikuEksportu() = nazwa;
    for (;;) {
        win::FileDialog dialog{"Zapisz plik jako", nazwa, "Pliki wymiany|*.vmx", true, false};
        auto wybrany = win::fileDialog(dialog);
        if (!wybrany) {
            return std::nullopt;
        }
        // Kept outside the loop's scope, so when exportTarget gives no path the dialog reopens
        // with the name just tried.
        nazwa = nazwaPlikuVemora(*wybrany);
        if (auto cel = exportTarget(nazwa)) {
            NazwaPlikuEksportu() = nazwa;
            return cel;
        }
    }
}

class EksportVemora {
  public:
    void run();

  private:
    bool zapytaj();
    void zapisz();

    OpcjeVemora o_;
    std::filesystem::path cel_;
    std::int32_t od_ = 0, do_ = 0;
};

// Returns false as soon as the user gives up a step, before the output file is opened or the
// statement run.
bool EksportVemora::zapytaj() {
    auto cel = wybierzPlik();
    if (!cel) {
        return false;
    }
    cel_ = *cel;
    // Assigns only the filter part of the options; the two fields of OpcjeVemora itself are filled
    // separately below.
    static_cast<FiltryRaks&>(o_) = czytajFiltryRaks();
    o_.KOREKTY = static_cast<std::int32_t>(vorrun::parameterNumber(key::KorektyVemora.name));
    o_.RodzajDokumentu =
        static_cast<std::int32_t>(vorrun::parameterNumber(key::RodzajDokumentu.name));
    if (vorrun::PYTAJOZAKRESDAT(1) == 0) {
        return false;
    }
    // The dates are read only after the question above has been answered. An end date of 0 means
    // an open range and becomes kOpenEndDay, as the statement needs an upper bound.
    od_ = glo().DATA_OD_LOC;
    do_ = glo().DATA_DO_LOC == 0 ? kOpenEndDay : glo().DATA_DO_LOC;
    return zapytajOFiltry(o_);
}

void EksportVemora::zapisz() {
    const WarunkiFiltrow filtry = warunkiFiltrow(o_, glo().ID_MAGAZYNU);
    const std::string sql = zapytanie(filtry, warunekRodzaju(o_), glo().ID_FIRMY, od_, do_);
    ProgressWindow postep;
    PlikVemora plik(cel_);
    if (!vorrun::EXECSQL(sql)) {
        throw StoppedExport{vorrun::FILEERRORMSG()};
    }
    db::ResultChannel& v = db::VAX();
    DokumentVemora dokument;
    long long numer = 1;
    long long poprzedni = 0;
    bool wiersze = false;
    while (vorrun::nextRow(v)) {
        const long long id = std::atoll(v.value(kId).c_str());
        // Relies on the ordering by date and id, which keeps a document's rows together; otherwise
        // one document would be split over several lines. A previous id of 0 means that no row has
        // been read yet.
        if (id != poprzedni && poprzedni != 0) {
            plik.dopisz(
                liniaDokumentuNr(dokument.NUMERFAKTURY, [&] { return linia(dokument, numer); }));
            ++numer;
            // Without a fresh buffer the rate amounts of the finished document would be added to
            // the next one's.
            dokument = DokumentVemora{};
        }
        poprzedni = id;
        wiersze = true;
        naDokumencie(v.value(kNumer), [&] { wezWiersz(dokument, v); });
    }
    // An error also ends the loop, so it is checked before the last line is written and the file
    // closed; a partial result must not pass for a complete one.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        throw StoppedExport{vorrun::FILEERRORMSG()};
    }
    vorrun::CLOSESQL();
    // With no rows there is no buffered document to write, yet the file is still closed as
    // complete.
    if (wiersze) {
        plik.dopisz(
            liniaDokumentuNr(dokument.NUMERFAKTURY, [&] { return linia(dokument, numer); }));
    }
    plik.zamknij();
}

void EksportVemora::run() {
    if (!zapytaj()) {
        return;
    }
    try {
        // If this throws, its local progress window and output file are destroyed before a handler
        // runs, so the stop message appears after them. Both handlers also close the statement,
        // which the normal path does inside zapisz.
        zapisz();
    } catch (const StoppedExport& p) {
        vorrun::CLOSESQL();
        showStop(p);
        return;
    } catch (const std::exception& e) {
        vorrun::CLOSESQL();
        showStop(e.what());
        return;
    }
    vorrun::MSG_INFORMACJA(kKoniec);
}

}  // namespace

void REJESTRDOVEMORA(std::uint8_t preview) {
    (void)preview;
    // A new object for each run, so no options or dates are carried over from an earlier export.
    EksportVemora eksport;
    eksport.run();
}

void registerVemorExports() {
    // The names registered here are the texts by which the report and its option window are looked
    // up, so they must stay as they are.
    framework::registerReportProcedure("REJESTRDOVEMORA",
                                       framework::ReportPreview(REJESTRDOVEMORA));
    framework::registerOptionWindowByValue("RejestrDoVemora_War", &RejestrDoVemora_War);
}

}  // namespace qv::registers
