#pragma once
// The pieces of the document export to Vemor that need no window and no file: the selection
// conditions and statements, the document as it is gathered from its VAT rows, and its
// 517-byte line. Used by eksport_do_vemora.cpp and eksport_do_vemora_okno.cpp.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/values/decimal.h"
#include "registers_exports/plik_vemora.h"
#include "registers_exports/stawki_vat.h"

namespace qv::registers::vemor {

// The descriptions of the economic event the user keeps on the "Konfiguracja" tab.
struct OpisyZdarzen {
    std::string paragon, rachunek, fvats, fvatz, kors, korz;
};

// The description and transaction digit a type signature gives. `v` is the value of
// POTWIERDZONY_UE*10+TROJSTRONNY_UE (FUE: confirmed above 9). A signature outside the table
// gives a blank description and kind 0.
struct OpisIRodzaj {
    std::string opis;
    std::uint8_t rodzaj = 0;
};
OpisIRodzaj opisWgSygnatury(std::string_view sygnatura, int v, const OpisyZdarzen& opisy);

// The contractor's address: "street, postcode town", or "postcode town" without a street.
std::string adresKontrahenta(std::string_view ulica, std::string_view kod, std::string_view miasto);

// Carriage returns, line feeds and tabs become blanks.
std::string bezZnakowSterujacych(std::string_view tekst);

// The last two columns of a row: "MP flag digit + country symbol" and v. The country is
// "PL" when blank; the tri-party flag is v, less 10 when v is above 9.
struct FlagiDokumentu {
    std::uint8_t mp = 0;
    std::string kodKraju = "PL";
    std::uint8_t trojstronny = 0;
};
FlagiDokumentu flagiDokumentu(std::string_view mpIKraj, int v);

// A sale: the first character of the document kind (the sale letter) is "s".
bool dokumentSprzedazy(std::string_view typDokumentu);

// One document as its rows fill it.
struct DokumentVemora {
    std::int32_t dataSprzedazy = 0, dataWystawienia = 0, terminPlatnosci = 0;
    std::string numer, nazwa, adres, nip, opis, kodKraju = "PL";
    bool sprzedaz = false, korekta = false;
    Decimal netto;
    KwotyStawek stawki;
    std::uint8_t mp = 0, rodzajTransakcji = 0, trojstronny = 0;
};

// A VAT row added to its slot of this file (stawki_vat.h: every slot, "23" and "8" in those of
// "22" and "7"); "0", "ZW", "NP" take the net only. Throws StawkaBezPola, naming the document,
// for a code the file has no slot for.
void dodajStawke(DokumentVemora& d, std::string_view kodVat, const Decimal& netto,
                 const Decimal& vat);

// The document's line, numbered `lp` in the file. Throws KwotaZaSzeroka for an amount that
// does not fit its field.
LiniaVemora liniaDokumentu(long long lp, const DokumentVemora& d);

// The condition of a run from a menu: the company and the issue dates (an end of 0 is open).
std::string warunekOkresu(std::int32_t firma, std::int32_t od, std::int32_t doDnia);
// Appended when posted documents are skipped.
inline constexpr std::string_view kPominZaksiegowane = " and a.dok_zaksiegowany=0 ";

// The statement of the documents' rows (one per VAT code), short or full contractor name.
std::string zapytanieDokumentow(bool pelnaNazwa, std::string_view warunek);
// The statement that counts the documents zapytanieDokumentow writes for the condition.
std::string zapytanieLiczbyDokumentow(std::string_view warunek);
// The statement that finds unconfirmed intra-EU deliveries among the documents.
std::string zapytanieNiepotwierdzonychWdt(std::string_view warunek);

// What a confirmed window hands the export.
struct ZlecenieVemora {
    std::filesystem::path cel;  // the file, already agreed to be (re)written
    bool zastapic = false;      // the user agreed to replace an older file of that name
    bool email = false;
    std::string adresat, temat, tresc;
    OpisyZdarzen opisy;
    bool pelnaNazwa = true;
    bool oznaczZaksiegowane = true;
    std::string warunek;
};

// How an export ended; only Gotowy closes the window.
enum class WynikVemora {
    Gotowy,          // the file is complete (and handed to the mail program in e-mail mode)
    BrakDokumentow,  // nothing matched: the file holds its frame only, nothing is marked
    Niewyslany,      // e-mail mode: the file is complete, the draft was not made, no marks
    Przerwany,       // a failure was shown (or the user would not replace a file that took
                     // the name meanwhile), nothing marked; a new file only if it failed later
};

// Writes the file, sends it in e-mail mode and then marks the documents it holds, all in one
// transaction; with the progress window and the messages the user sees.
WynikVemora eksportuj(const ZlecenieVemora& zlecenie);

// The window "Eksport dokumentów do programu Vemor" (eksport_do_vemora_okno.cpp); the export
// runs on its confirmation. Sets GLOBALRESPONSE.
void oknoEksportuDoVemora();

}  // namespace qv::registers::vemor
