#pragma once
// The variant keys of the warehouse document printouts, declared once for the option windows
// and the printouts. A key that two printouts read alike is declared here; a printout that
// reads a key its own way (another type, another range in its window) declares it in its own
// header.
//
// DocumentVariant holds the keys that the goods-issue note, the goods-receipt note, the
// packaging settlement and the collective receipt all read; DocumentPrintout reads them with
// kDocumentKeys, each printout its own keys after them.

#include <cstdint>
#include <string>

#include "framework/classifier_checklist.h"
#include "framework/variant_keys.h"

namespace qv::warehouse_docs {

namespace key {

using framework::KeyType;
using framework::VariantKey;

inline constexpr framework::WholeRange kThreeDigits{0, 999};

// Read by every document printout.
inline constexpr VariantKey Wycena{.name = "Wycena"};
inline constexpr VariantKey IdCeny{.name = "IdCeny", .type = KeyType::Whole};
inline constexpr VariantKey DrukujOpisWyceny{.name = "DrukujOpisWyceny"};
inline constexpr VariantKey Lokalizacja{.name = "Lokalizacja"};
inline constexpr VariantKey DrukujSpecZamKli{.name = "DrukujSpecZamKli"};
inline constexpr VariantKey DrukujSpecIlosci{.name = "DrukujSpecIlosci"};
inline constexpr VariantKey DrukujIndeks{.name = "DrukujIndeks"};
inline constexpr VariantKey DrukujPracownika{.name = "DrukujPracownika"};
inline constexpr VariantKey Identw2Linii{.name = "Identw2Linii"};
// CSTRING(30).
inline constexpr VariantKey Sortowanie{.name = "Sortowanie",
                                       .type = KeyType::Text,
                                       .cut = 29,
                                       .defaultValue = "wg porządku dodawania"};
inline constexpr VariantKey DrukujKodyEgz{.name = "DrukujKodyEgz"};
inline constexpr VariantKey PolaDodatkowe{
    .name = framework::kPolaDodatkoweKey, .type = KeyType::Text, .cut = 10};
inline constexpr VariantKey PrzedPoPozycjach{.name = "PrzedPoPozycjach"};
inline constexpr VariantKey DrukujGodzine{.name = "DrukujGodzine"};
inline constexpr VariantKey DrukujPKW_SWW{.name = "DrukujPKW_SWW"};
inline constexpr VariantKey DrukujUwagi{.name = "DrukujUwagi"};
inline constexpr VariantKey PozycjeRozdzielajLinia{.name = "PozycjeRozdzielajLinia"};

// Read by some of them.
inline constexpr VariantKey Po_Pozycjach{.name = "Po_Pozycjach"};
inline constexpr VariantKey DrukujIdKlienta{.name = "DrukujIdKlienta"};
inline constexpr VariantKey DrukujWage{.name = "DrukujWage"};
inline constexpr VariantKey NrSeriiDataWaznosci{.name = "NrSeriiDataWaznosci"};
inline constexpr VariantKey DrukujWydano{.name = "DrukujWydano"};
inline constexpr VariantKey Jednostki{.name = "Jednostki"};
inline constexpr VariantKey DrukujOpisPozycji{.name = "DrukujOpisPozycji"};
inline constexpr VariantKey NieDrukujNazwyCD{.name = "NieDrukujNazwyCD"};
inline constexpr VariantKey DrukujNrSerii{.name = "DrukujNrSerii"};
inline constexpr VariantKey DrukujDateWaznosci{.name = "DrukujDateWaznosci"};
inline constexpr VariantKey MarginesGorny{
    .name = "Margines górny", .type = KeyType::Long, .range = kThreeDigits};
inline constexpr VariantKey DrukujVat{.name = "DrukujVat"};
inline constexpr VariantKey DlugoscNazwyTxt{
    .name = "DlugoscNazwyTxt", .type = KeyType::Long, .range = kThreeDigits};
inline constexpr VariantKey MarginesBoczny{
    .name = "Margines boczny", .type = KeyType::Long, .range = framework::WholeRange{-999, 999}};
// The goods-receipt note's window keeps its left margin from 0 to 999; the note reads its VAT
// switch as a LONG, and the collective receipt reads the same variant's name length as a BYTE.
inline constexpr VariantKey MarginesBocznyPZ{
    .name = MarginesBoczny.name, .type = KeyType::Long, .range = kThreeDigits};
inline constexpr VariantKey DrukujVatPZ{.name = DrukujVat.name, .type = KeyType::Long};
inline constexpr VariantKey DlugoscNazwyTxtZbiorczy{.name = DlugoscNazwyTxt.name};
// The logo's key holds "1" when the logo prints; CSTRING(50).
inline constexpr VariantKey Logo{.name = "Logo", .type = KeyType::Text, .cut = 49};

}  // namespace key

// The keys every document printout reads, one field per key.
struct DocumentVariant {
    std::uint8_t Wycena = 0;
    double IdCeny = 0;
    std::uint8_t DrukujOpisWyceny = 0;
    std::uint8_t Lokalizacja = 0;
    std::uint8_t DrukujSpecZamKli = 0;
    std::uint8_t DrukujSpecIlosci = 0;
    std::uint8_t DrukujIndeks = 0;
    std::uint8_t DrukujPracownika = 0;
    std::uint8_t Identw2Linii = 0;
    std::string Sortowanie;
    std::uint8_t DrukujKodyEgz = 0;
    std::string PolaDodatkowe;
    std::uint8_t PrzedPoPozycjach = 0;
    std::uint8_t DrukujGodzine = 0;
    std::uint8_t DrukujPKW_SWW = 0;
    std::uint8_t DrukujUwagi = 0;
    std::uint8_t PozycjeRozdzielajLinia = 0;
};

inline constexpr framework::VariantField<DocumentVariant> kDocumentKeys[] = {
    {key::Wycena, &DocumentVariant::Wycena},
    {key::IdCeny, &DocumentVariant::IdCeny},
    {key::DrukujOpisWyceny, &DocumentVariant::DrukujOpisWyceny},
    {key::Lokalizacja, &DocumentVariant::Lokalizacja},
    {key::DrukujSpecZamKli, &DocumentVariant::DrukujSpecZamKli},
    {key::DrukujSpecIlosci, &DocumentVariant::DrukujSpecIlosci},
    {key::DrukujIndeks, &DocumentVariant::DrukujIndeks},
    {key::DrukujPracownika, &DocumentVariant::DrukujPracownika},
    {key::Identw2Linii, &DocumentVariant::Identw2Linii},
    {key::Sortowanie, &DocumentVariant::Sortowanie},
    {key::DrukujKodyEgz, &DocumentVariant::DrukujKodyEgz},
    {key::PolaDodatkowe, &DocumentVariant::PolaDodatkowe},
    {key::PrzedPoPozycjach, &DocumentVariant::PrzedPoPozycjach},
    {key::DrukujGodzine, &DocumentVariant::DrukujGodzine},
    {key::DrukujPKW_SWW, &DocumentVariant::DrukujPKW_SWW},
    {key::DrukujUwagi, &DocumentVariant::DrukujUwagi},
    {key::PozycjeRozdzielajLinia, &DocumentVariant::PozycjeRozdzielajLinia},
};

}  // namespace qv::warehouse_docs
