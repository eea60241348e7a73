#pragma once
// The parameters of the stock level report (PAR:), shared by the report, its run-time layout
// and its option window: the variant keys declared once, the fields they fill, and the reading
// of a variant with the report's defaults.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/variant_keys.h"

namespace qv::stock {

// The variant keys. A key holds a BYTE unless it says otherwise; the four with a default take
// it when the variant holds an empty text for them (a variant that never saved them), in the
// report and in a new variant of the option window alike.
namespace stan_magazynu_key {
using framework::KeyType;
using framework::VariantKey;

inline constexpr VariantKey Co_drukowac{.name = "Co_drukowac", .type = KeyType::Text, .cut = 20};
inline constexpr VariantKey Drukuj_stan_magazynu{.name = "Drukuj_stan_magazynu",
                                                 .defaultValue = "1"};
inline constexpr VariantKey Pomijaj_stany_zerowe{.name = "Pomijaj_stany_zerowe"};
inline constexpr VariantKey Stan_na_dzien{
    .name = "Stan_na_dzien", .type = KeyType::Text, .cut = 20, .defaultValue = "Aktualny"};
inline constexpr VariantKey Data_stanu{
    .name = "Data_stanu", .type = KeyType::Long, .range = framework::kLongRange};
inline constexpr VariantKey Wariant_cen{
    .name = "Wariant_cen", .type = KeyType::Text, .cut = 10, .defaultValue = "Netto"};
inline constexpr VariantKey Drukuj_cene_sprzedazy{.name = "Drukuj_cene_sprzedazy"};
inline constexpr VariantKey Drukuj_symbol_waluty{.name = "Drukuj_symbol_waluty"};
inline constexpr VariantKey Id_ceny{.name = "Id_ceny", .type = KeyType::Whole};
inline constexpr VariantKey Zapytaj_O_Cene{.name = "Zapytaj_O_Cene"};
// Spelt so in the report and in its option window alike.
inline constexpr VariantKey Drujuj_ceny_kontrahenta{.name = "Drujuj_ceny_kontrahenta"};
inline constexpr VariantKey Id_Kontrahenta{.name = "Id_Kontrahenta", .type = KeyType::Whole};
inline constexpr VariantKey Zapytaj_O_Kontrahenta{.name = "Zapytaj_O_Kontrahenta"};
inline constexpr VariantKey Drukuj_cene_promocyjna{.name = "Drukuj_cene_promocyjna"};
inline constexpr VariantKey Drukuj_wartosc_zakupu_R{.name = "Drukuj_wartosc_zakupu_R"};
inline constexpr VariantKey Rozbijaj_na_dostawy{.name = "Rozbijaj_na_dostawy"};
inline constexpr VariantKey Drukuj_wartosc_zakupu_E{.name = "Drukuj_wartosc_zakupu_E"};
inline constexpr VariantKey Drukuj_wartosc_sprzedazy{.name = "Drukuj_wartosc_sprzedazy"};
inline constexpr VariantKey Drukuj_ceny_zakupu{.name = "Drukuj_ceny_zakupu", .defaultValue = "1"};
inline constexpr VariantKey Drukuj_marze{.name = "Drukuj_marze"};
inline constexpr VariantKey Drukuj_stawki_vat{.name = "Drukuj_stawki_vat"};
inline constexpr VariantKey Drukuj_nr_kat{.name = "Drukuj_nr_kat"};
inline constexpr VariantKey Drukuj_nr_handl{.name = "Drukuj_nr_handl"};
inline constexpr VariantKey Drukuj_pkwiu{.name = "Drukuj_pkwiu"};
inline constexpr VariantKey Drukuj_swwku{.name = "Drukuj_swwku"};
inline constexpr VariantKey Drukuj_plu{.name = "Drukuj_plu"};
inline constexpr VariantKey Drukuj_kod_kreskowy{.name = "Drukuj_kod_kreskowy"};
// 0 no grouping, 1 by article category, 2 by multi-level category.
inline constexpr VariantKey Grupuj_kategorie{.name = "Grupuj_kategorie"};
// 0 the warehouse unit, 1 the default sales unit, 2 the default purchase unit.
inline constexpr VariantKey Jednostki{.name = "Jednostki"};
inline constexpr VariantKey Waga{.name = "Waga"};
}  // namespace stan_magazynu_key

// "Netto" and "Brutto" as the report writes them into its statement: ten characters.
inline constexpr std::string_view kWariantNetto = "Netto     ";
inline constexpr std::string_view kWariantBrutto = "Brutto    ";

// The parameter group, fields in the report's order. The defaults are those of a variant that
// never saved a key. ID_GRUPY, OBRAZEKPODKLADU and OBRAZEKNAGLOWKA are neither read nor used.
struct StanMagazynuParams {
    std::string CO_DRUKOWAC;  // "Oferta handlowa": commercial offer; else stock report
    std::uint8_t DRUKUJ_STAN_MAGAZYNU = 1;
    std::uint8_t POMIJAJ_STANY_ZEROWE = 0;
    std::string STAN_NA_DZIEN = "Aktualny";  // "Aktualny": current stock; else on DATA_STANU
    std::int32_t DATA_STANU = 0;             // day number
    std::string WARIANT_CEN = std::string(kWariantNetto);  // always kWariantNetto or kBrutto
    std::uint8_t DRUKUJ_CENE_SPRZEDAZY = 0;
    std::uint8_t DRUKUJ_SYMBOL_WALUTY = 0;
    double ID_CENY = 0;
    std::uint8_t ZAPYTAJ_O_CENE = 0;
    std::uint8_t DRUJUJ_CENY_KONTRAHENTA = 0;
    double ID_KONTRAHENTA = 0;
    double ID_GRUPY = 0;
    std::uint8_t ZAPYTAJ_O_KONTRAHENTA = 0;
    std::uint8_t DRUKUJ_CENE_PROMOCYJNA = 0;
    std::uint8_t DRUKUJ_CENY_ZAKUPU = 1;
    std::uint8_t DRUKUJ_MARZE = 0;
    std::uint8_t DRUKUJ_STAWKI_VAT = 0;
    std::uint8_t DRUKUJ_NR_KAT = 0;
    std::uint8_t DRUKUJ_NR_HANDL = 0;
    std::uint8_t DRUKUJ_PKWIU = 0;
    std::uint8_t DRUKUJ_SWWKU = 0;
    std::uint8_t DRUKUJ_PLU = 0;
    std::uint8_t DRUKUJ_KOD_KRESKOWY = 0;
    std::uint8_t GRUPUJ_KATEGORIE = 0;
    std::string OBRAZEKPODKLADU;
    std::string OBRAZEKNAGLOWKA;
    std::uint8_t DRUKUJ_WARTOSC_ZAKUPU_R = 0;
    std::uint8_t ROZBIJAJ_NA_DOSTAWY = 0;
    std::uint8_t DRUKUJ_WARTOSC_ZAKUPU_E = 0;
    std::uint8_t DRUKUJ_WARTOSC_SPRZEDAZY = 0;
    std::uint8_t JEDNOSTKI = 0;
    std::uint8_t DRUKUJ_WAGE = 0;
};

// The keys in the order the report reads them, each with the field it fills.
inline constexpr framework::VariantField<StanMagazynuParams> kStanMagazynuFields[] = {
    {stan_magazynu_key::Co_drukowac, &StanMagazynuParams::CO_DRUKOWAC},
    {stan_magazynu_key::Drukuj_stan_magazynu, &StanMagazynuParams::DRUKUJ_STAN_MAGAZYNU},
    {stan_magazynu_key::Pomijaj_stany_zerowe, &StanMagazynuParams::POMIJAJ_STANY_ZEROWE},
    {stan_magazynu_key::Stan_na_dzien, &StanMagazynuParams::STAN_NA_DZIEN},
    {stan_magazynu_key::Data_stanu, &StanMagazynuParams::DATA_STANU},
    {stan_magazynu_key::Wariant_cen, &StanMagazynuParams::WARIANT_CEN},
    {stan_magazynu_key::Drukuj_cene_sprzedazy, &StanMagazynuParams::DRUKUJ_CENE_SPRZEDAZY},
    {stan_magazynu_key::Drukuj_symbol_waluty, &StanMagazynuParams::DRUKUJ_SYMBOL_WALUTY},
    {stan_magazynu_key::Id_ceny, &StanMagazynuParams::ID_CENY},
    {stan_magazynu_key::Zapytaj_O_Cene, &StanMagazynuParams::ZAPYTAJ_O_CENE},
    {stan_magazynu_key::Drujuj_ceny_kontrahenta, &StanMagazynuParams::DRUJUJ_CENY_KONTRAHENTA},
    {stan_magazynu_key::Id_Kontrahenta, &StanMagazynuParams::ID_KONTRAHENTA},
    {stan_magazynu_key::Zapytaj_O_Kontrahenta, &StanMagazynuParams::ZAPYTAJ_O_KONTRAHENTA},
    {stan_magazynu_key::Drukuj_cene_promocyjna, &StanMagazynuParams::DRUKUJ_CENE_PROMOCYJNA},
    {stan_magazynu_key::Drukuj_wartosc_zakupu_R, &StanMagazynuParams::DRUKUJ_WARTOSC_ZAKUPU_R},
    {stan_magazynu_key::Rozbijaj_na_dostawy, &StanMagazynuParams::ROZBIJAJ_NA_DOSTAWY},
    {stan_magazynu_key::Drukuj_wartosc_zakupu_E, &StanMagazynuParams::DRUKUJ_WARTOSC_ZAKUPU_E},
    {stan_magazynu_key::Drukuj_wartosc_sprzedazy, &StanMagazynuParams::DRUKUJ_WARTOSC_SPRZEDAZY},
    {stan_magazynu_key::Drukuj_ceny_zakupu, &StanMagazynuParams::DRUKUJ_CENY_ZAKUPU},
    {stan_magazynu_key::Drukuj_marze, &StanMagazynuParams::DRUKUJ_MARZE},
    {stan_magazynu_key::Drukuj_stawki_vat, &StanMagazynuParams::DRUKUJ_STAWKI_VAT},
    {stan_magazynu_key::Drukuj_nr_kat, &StanMagazynuParams::DRUKUJ_NR_KAT},
    {stan_magazynu_key::Drukuj_nr_handl, &StanMagazynuParams::DRUKUJ_NR_HANDL},
    {stan_magazynu_key::Drukuj_pkwiu, &StanMagazynuParams::DRUKUJ_PKWIU},
    {stan_magazynu_key::Drukuj_swwku, &StanMagazynuParams::DRUKUJ_SWWKU},
    {stan_magazynu_key::Drukuj_plu, &StanMagazynuParams::DRUKUJ_PLU},
    {stan_magazynu_key::Drukuj_kod_kreskowy, &StanMagazynuParams::DRUKUJ_KOD_KRESKOWY},
    {stan_magazynu_key::Grupuj_kategorie, &StanMagazynuParams::GRUPUJ_KATEGORIE},
    {stan_magazynu_key::Jednostki, &StanMagazynuParams::JEDNOSTKI},
    {stan_magazynu_key::Waga, &StanMagazynuParams::DRUKUJ_WAGE},
};

// How one key's value is read. The report reads through its ReportProcedure (variantValue: a
// number outside its type refuses the run); plainVariantValue reads the current variant as it
// is (a number outside its type reads as 0).
using VariantReader = std::function<framework::VariantValue(const framework::VariantKey&)>;
framework::VariantValue plainVariantValue(const framework::VariantKey& key);

// Reads the 30 keys of the current variant in the table's order. A key with a default whose
// text is empty (blanks only) takes the default. WARIANT_CEN then holds kWariantNetto when the
// variant's text was empty or "Netto", kWariantBrutto for any other text, so that only these two
// ever reach a statement.
StanMagazynuParams readStanMagazynuParams(const VariantReader& read = plainVariantValue);

// The ten characters of the price variant for any text: "Netto" (or empty) → kWariantNetto,
// anything else → kWariantBrutto.
std::string normalisedPriceVariant(std::string_view text);

// Readings of the group the report and its layout share.
bool isOffer(const StanMagazynuParams& par);         // CO_DRUKOWAC "Oferta handlowa"
bool isCurrentStock(const StanMagazynuParams& par);  // STAN_NA_DZIEN "Aktualny"
bool isNet(const StanMagazynuParams& par);           // WARIANT_CEN "Netto"

}  // namespace qv::stock
