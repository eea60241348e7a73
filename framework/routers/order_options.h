#pragma once
// The options of the order printouts (reports 201 to 207): which options apply to each report,
// and the options block the printouts and their two option windows read. The block lies over the
// first 31 bytes of PARAM in PARAMETRYRPORTUG, byte for byte as the data library lays it out, so
// that whatever restores or copies the group carries the options with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/temba/globals.h"

namespace qv::framework {

// The options block, in the order and sizes of its fields (BYTE each except POLADODATKOWE).
struct OpcjeWydrukuQZ {
    std::uint8_t CENY = 0;
    std::uint8_t INDEKS = 0;
    std::uint8_t SUMA = 0;
    std::uint8_t BOLD_NAZWA = 0;
    std::uint8_t BOLD_INDEKS = 0;
    std::uint8_t BRUTTO = 0;
    std::uint8_t FAKTURA = 0;  // no variant key: the order dispatcher sets it (1 or 2)
    std::uint8_t SYMBOL = 0;
    std::uint8_t KODKRESKOWY = 0;
    std::uint8_t UWAGI = 0;
    std::uint8_t OPIS_POZYCJI = 0;
    std::uint8_t IDKLIENTA = 0;
    std::uint8_t SORTOWANIE = 0;
    std::uint8_t DRUKUJKODYEGZ = 0;
    // STRING(10): ten "0"/"1" characters, one per additional field of the order; CP1250 bytes.
    std::array<char, 10> POLADODATKOWE = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::uint8_t PRZEDPOPOZYCJACH = 0;
    std::uint8_t POZYCJEROZDZIELAJLINIA = 0;
    std::uint8_t SKLEJAJNAZIND = 0;
    std::uint8_t DRUKUJPRACOWNIKA = 0;
    std::uint8_t NIEDRUKUJNAZWYCD = 0;
    std::uint8_t KONTOSWIFT = 0;
    std::uint8_t UKRYJKOLUMNERABATU = 0;
};

inline constexpr std::size_t OpcjeWydrukuQZSize = 31;
static_assert(sizeof(OpcjeWydrukuQZ) == OpcjeWydrukuQZSize, "the block has no padding");
static_assert(OpcjeWydrukuQZSize <= temba::PARAMETRYRPORTUG::ParamSize);

// The block as it stands in PARAM of the group (the module's group unless told otherwise).
OpcjeWydrukuQZ readOpcjeWydrukuQZ(const temba::PARAMETRYRPORTUG& group = temba::parametryRaportu());
// Writes the block over the first 31 bytes of PARAM; the rest of PARAM stays as it was.
void writeOpcjeWydrukuQZ(const OpcjeWydrukuQZ& options,
                         temba::PARAMETRYRPORTUG& group = temba::parametryRaportu());

// The switches of DostepneOpcjeQZ in the module's output state, by index: one per option of the
// block but FAKTURA, in the block's order, each named by its variant key; "PolaDodatkowe" covers
// POLADODATKOWE and PRZEDPOPOZYCJACH.
struct QZOption {
    enum : std::size_t {
        Ceny,
        Indeks,
        Podsumowanie,
        KolumnaBold,
        IndeksBold,
        RodzajeCen,
        DrukujPKW_SWW,
        KodKreskowy,
        Uwagi,
        Opis_pozycji,
        DrukujIdKlienta,
        Sortowanie,
        DrukujKodyEgz,
        PolaDodatkowe,
        PozycjeRozdzielajLinia,
        SklejajNazInd,
        DrukujPracownika,
        NieDrukujNazwyCD,
        KontoSwift,
        UkryjKolumneRabatu,
        Count
    };
};

// The variant key a switch's option is saved under ("PolaDodatkowe" for the additional fields,
// whose place before or after the positions is saved under KluczPrzedPoPozycjach).
std::string_view qzOptionKey(std::size_t option);
inline constexpr std::string_view KluczPrzedPoPozycjach = "PrzedPoPozycjach";

// The BYTE field of the block a switch's option loads; none (nullptr) for "PolaDodatkowe",
// whose text is POLADODATKOWE and whose place is PRZEDPOPOZYCJACH.
using QZByteField = std::uint8_t OpcjeWydrukuQZ::*;
QZByteField qzOptionField(std::size_t option);
// A number as a BYTE field of the block holds it: the whole part's low byte (0 for what is not
// a finite number).
std::uint8_t qzByte(double value);

// Sets every switch of DostepneOpcjeQZ for an order report (an id without a row of switches, 208
// and 209 among them, gets them all 0); then, for ids below 208, loads the options that apply
// from the current variant into the block (a new variant gets the report's defaults). Ids from
// 208 on leave the block as it was. The document id is not used. Reports no failure.
void WczytajParametryQZ(double reportId, double documentId);

}  // namespace qv::framework
