#pragma once
// The variant keys of the demand letter and the interest note, declared once: the note's keys
// are the letter's without the interest. A switch is on at 1.

#include <cstdint>
#include <string>

#include "framework/variant_keys.h"

namespace qv::settlements {

namespace key {
using framework::KeyType;
using framework::VariantKey;
// The letter's interest: whether it prints, its date (a day number; 0 is today) and whether
// late payments bear it; the interest table's id (0 for none).
inline constexpr VariantKey DrukujOdsetki{.name = "DrukujOdsetki"};
inline constexpr VariantKey DataOdsetek{.name = "DataOdsetek", .type = KeyType::Long};
inline constexpr VariantKey NaliczajZaZaplaty{.name = "NaliczajZaZaplaty"};
inline constexpr VariantKey IdTabeliOdsetek{.name = "IdTabeliOdsetek", .type = KeyType::Long};
// Both: the own remarks and whether they print, the company account's id (0 for the default
// one) and the payer's distance from the left edge in millimetres.
inline constexpr VariantKey DrukujWlasnyOpis{.name = "DrukujWlasnyOpis"};
inline constexpr VariantKey Opis{.name = "Opis", .type = KeyType::Text};
inline constexpr VariantKey IdRachunku{.name = "IdRachunku", .type = KeyType::Long};
inline constexpr VariantKey PolozeniePlatnika{.name = "PolozeniePlatnika", .type = KeyType::Long};
}  // namespace key

// The variant as the letter and the note read it.
struct LetterVariant {
    std::uint8_t DrukujOdsetki = 0;
    std::int32_t DataOdsetek = 0;
    std::uint8_t NaliczajZaZaplaty = 0;
    std::uint8_t DrukujWlasnyOpis = 0;
    std::string Opis;
    std::int32_t IdTabeliOdsetek = 0;
    std::int32_t IdRachunku = 0;
    std::int32_t PolozeniePlatnika = 0;
};
inline constexpr framework::VariantField<LetterVariant> NotaFields[] = {
    {key::DrukujWlasnyOpis, &LetterVariant::DrukujWlasnyOpis},
    {key::Opis, &LetterVariant::Opis},
    {key::IdRachunku, &LetterVariant::IdRachunku},
    {key::PolozeniePlatnika, &LetterVariant::PolozeniePlatnika},
};
inline constexpr framework::VariantField<LetterVariant> WezwanieFields[] = {
    {key::DrukujOdsetki, &LetterVariant::DrukujOdsetki},
    {key::DataOdsetek, &LetterVariant::DataOdsetek},
    {key::NaliczajZaZaplaty, &LetterVariant::NaliczajZaZaplaty},
    {key::DrukujWlasnyOpis, &LetterVariant::DrukujWlasnyOpis},
    {key::Opis, &LetterVariant::Opis},
    {key::IdTabeliOdsetek, &LetterVariant::IdTabeliOdsetek},
    {key::IdRachunku, &LetterVariant::IdRachunku},
    {key::PolozeniePlatnika, &LetterVariant::PolozeniePlatnika},
};

// The keys in the order the option windows save them.
inline constexpr const framework::VariantKey* NotaKeys[] = {
    &key::DrukujWlasnyOpis, &key::Opis, &key::IdRachunku, &key::PolozeniePlatnika};
inline constexpr const framework::VariantKey* WezwanieKeys[] = {
    &key::DrukujOdsetki, &key::DataOdsetek,     &key::NaliczajZaZaplaty, &key::DrukujWlasnyOpis,
    &key::Opis,          &key::IdTabeliOdsetek, &key::IdRachunku,        &key::PolozeniePlatnika};
static_assert(framework::savesEvery(NotaKeys, NotaFields));
static_assert(framework::savesEvery(WezwanieKeys, WezwanieFields));

}  // namespace qv::settlements
