#pragma once
// The variants of the user ranking (QF 152) and the staff turnover (QF 153): their keys declared
// once, written by the option windows Ranking_War and Obrot_Pracownika_War and read by the two
// printouts.

#include <string>

#include "framework/variant_keys.h"

namespace qv::analyses {

namespace ranking_keys {
using framework::KeyType;
using framework::VariantKey;
// The kinds of records (documents) counted: "1" counts the kind, anything else leaves it out.
inline constexpr VariantKey Magazynowy{.name = "Magazynowy", .type = KeyType::Text};
inline constexpr VariantKey Handlowy{.name = "Handlowy", .type = KeyType::Text};
inline constexpr VariantKey Zamowienie{.name = "Zamówienie", .type = KeyType::Text};
inline constexpr VariantKey Finansowy{.name = "Finansowy", .type = KeyType::Text};
inline constexpr VariantKey Rozrachunek{.name = "Rozrachunek", .type = KeyType::Text};
// The user ranking only: production orders, contractors and articles.
inline constexpr VariantKey Zlecenie{.name = "Zlecenie", .type = KeyType::Text};
inline constexpr VariantKey Kontrahent{.name = "Kontrahent", .type = KeyType::Text};
inline constexpr VariantKey Artykul{.name = "Artykuł", .type = KeyType::Text};
// The order: "u" (user ranking) or "p" (staff turnover) by person, "i" by count, "w" by gross
// value; anything else by person.
inline constexpr VariantKey SortowanieUzytkownika{
    .name = "Sortowanie", .type = KeyType::Text, .cut = 1, .defaultValue = "u"};
inline constexpr VariantKey SortowaniePracownika{
    .name = "Sortowanie", .type = KeyType::Text, .cut = 1, .defaultValue = "p"};
// The direction: "p" receipts only, "r" issues only, "w" or anything else both.
inline constexpr VariantKey PrzychodRozchod{
    .name = "Przychód_Rozchód", .type = KeyType::Text, .cut = 1, .defaultValue = "w"};
// The user ranking's measure: "a" credits a record to its last modifier, anything else ("d") to
// its author.
inline constexpr VariantKey DodanieAktualizacja{
    .name = "Dodanie_Aktualizacja", .type = KeyType::Text, .cut = 1, .defaultValue = "d"};
// Above 0: only the records (documents) of this article.
inline constexpr VariantKey IdArtykulu{.name = "Id_Artykułu", .type = KeyType::Whole};
// The staff turnover only. Above 0: only this employee's documents.
inline constexpr VariantKey IdPracownika{.name = "Id_Pracownika", .type = KeyType::Whole};
}  // namespace ranking_keys

// The user ranking's variant as the printout reads it.
struct UserRankingVariant {
    std::string Magazynowy;
    std::string Handlowy;
    std::string Zamowienie;
    std::string Finansowy;
    std::string Rozrachunek;
    std::string Zlecenie;
    std::string Kontrahent;
    std::string Artykul;
    std::string Sortowanie;
    std::string PrzychodRozchod;
    std::string DodanieAktualizacja;
    double IdArtykulu = 0;
};
inline constexpr framework::VariantField<UserRankingVariant> UserRankingFields[] = {
    {ranking_keys::Magazynowy, &UserRankingVariant::Magazynowy},
    {ranking_keys::Handlowy, &UserRankingVariant::Handlowy},
    {ranking_keys::Zamowienie, &UserRankingVariant::Zamowienie},
    {ranking_keys::Finansowy, &UserRankingVariant::Finansowy},
    {ranking_keys::Rozrachunek, &UserRankingVariant::Rozrachunek},
    {ranking_keys::Zlecenie, &UserRankingVariant::Zlecenie},
    {ranking_keys::Kontrahent, &UserRankingVariant::Kontrahent},
    {ranking_keys::Artykul, &UserRankingVariant::Artykul},
    {ranking_keys::SortowanieUzytkownika, &UserRankingVariant::Sortowanie},
    {ranking_keys::PrzychodRozchod, &UserRankingVariant::PrzychodRozchod},
    {ranking_keys::DodanieAktualizacja, &UserRankingVariant::DodanieAktualizacja},
    {ranking_keys::IdArtykulu, &UserRankingVariant::IdArtykulu},
};
// The twelve keys in the order Ranking_War saves them.
inline constexpr const framework::VariantKey* UserRankingKeys[] = {
    &ranking_keys::Magazynowy,
    &ranking_keys::Handlowy,
    &ranking_keys::Zamowienie,
    &ranking_keys::Finansowy,
    &ranking_keys::Rozrachunek,
    &ranking_keys::Zlecenie,
    &ranking_keys::Kontrahent,
    &ranking_keys::Artykul,
    &ranking_keys::SortowanieUzytkownika,
    &ranking_keys::PrzychodRozchod,
    &ranking_keys::DodanieAktualizacja,
    &ranking_keys::IdArtykulu};
static_assert(framework::savesEvery(UserRankingKeys, UserRankingFields));

// The staff turnover's variant as the printout reads it.
struct ObrotPracownikaVariant {
    std::string Magazynowy;
    std::string Handlowy;
    std::string Zamowienie;
    std::string Finansowy;
    std::string Rozrachunek;
    std::string Sortowanie;
    std::string PrzychodRozchod;
    double IdArtykulu = 0;
    double IdPracownika = 0;
};
inline constexpr framework::VariantField<ObrotPracownikaVariant> ObrotPracownikaFields[] = {
    {ranking_keys::Magazynowy, &ObrotPracownikaVariant::Magazynowy},
    {ranking_keys::Handlowy, &ObrotPracownikaVariant::Handlowy},
    {ranking_keys::Zamowienie, &ObrotPracownikaVariant::Zamowienie},
    {ranking_keys::Finansowy, &ObrotPracownikaVariant::Finansowy},
    {ranking_keys::Rozrachunek, &ObrotPracownikaVariant::Rozrachunek},
    {ranking_keys::SortowaniePracownika, &ObrotPracownikaVariant::Sortowanie},
    {ranking_keys::PrzychodRozchod, &ObrotPracownikaVariant::PrzychodRozchod},
    {ranking_keys::IdArtykulu, &ObrotPracownikaVariant::IdArtykulu},
    {ranking_keys::IdPracownika, &ObrotPracownikaVariant::IdPracownika},
};
// The nine keys in the order Obrot_Pracownika_War saves them.
inline constexpr const framework::VariantKey* ObrotPracownikaKeys[] = {
    &ranking_keys::Magazynowy,      &ranking_keys::Handlowy,    &ranking_keys::Zamowienie,
    &ranking_keys::Finansowy,       &ranking_keys::Rozrachunek, &ranking_keys::SortowaniePracownika,
    &ranking_keys::PrzychodRozchod, &ranking_keys::IdArtykulu,  &ranking_keys::IdPracownika};
static_assert(framework::savesEvery(ObrotPracownikaKeys, ObrotPracownikaFields));

}  // namespace qv::analyses
