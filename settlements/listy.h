#pragma once
// crm_listazadan: the CRM task list (report 155), one line per task with its status in words.
// ListaKontrahentow_Rap: the contractor list (report 154) with the columns its variant chooses;
// ListaKontrahentow_War: its option window.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::settlements {

void crm_listazadan(std::uint8_t preview);
void ListaKontrahentow_Rap(std::uint8_t preview);
std::string ListaKontrahentow_War(double reportId, double& variantId, std::string_view name);

// The status of a task in words: "n", "c", "z", or the stored value cut to 29 characters.
std::string statusSlownie(const std::string& status);

// The contractor list's variant keys: a column prints at 1; a variant that chooses none prints
// them all.
namespace key {
using framework::VariantKey;
inline constexpr VariantKey KolumnaNazwa{.name = "Nazwa"};
inline constexpr VariantKey KolumnaNazwaPelna{.name = "Nazwa pełna"};
inline constexpr VariantKey KolumnaAdres{.name = "Adres"};
inline constexpr VariantKey KolumnaNip{.name = "Nip"};
inline constexpr VariantKey KolumnaKontoKsiegowe{.name = "Konto księgowe"};
inline constexpr VariantKey KolumnaTelefon{.name = "Telefon"};
inline constexpr VariantKey KolumnaAdresWWW{.name = "Adres WWW"};
}  // namespace key

// The columns as the list reads them, in the order they close up.
struct KolumnyKontrahentow {
    std::uint8_t Nazwa = 0, NazwaPelna = 0, Adres = 0, Nip = 0, KontoKsiegowe = 0, Telefon = 0,
                 AdresWWW = 0;
};
inline constexpr framework::VariantField<KolumnyKontrahentow> KolumnyKontrahentowFields[] = {
    {key::KolumnaNazwa, &KolumnyKontrahentow::Nazwa},
    {key::KolumnaNazwaPelna, &KolumnyKontrahentow::NazwaPelna},
    {key::KolumnaAdres, &KolumnyKontrahentow::Adres},
    {key::KolumnaNip, &KolumnyKontrahentow::Nip},
    {key::KolumnaKontoKsiegowe, &KolumnyKontrahentow::KontoKsiegowe},
    {key::KolumnaTelefon, &KolumnyKontrahentow::Telefon},
    {key::KolumnaAdresWWW, &KolumnyKontrahentow::AdresWWW},
};

// The keys in the order the option window saves them (the order of its check boxes).
inline constexpr const framework::VariantKey* KolumnyKontrahentowKeys[] = {
    &key::KolumnaAdresWWW, &key::KolumnaNazwa,   &key::KolumnaNazwaPelna,   &key::KolumnaNip,
    &key::KolumnaAdres,    &key::KolumnaTelefon, &key::KolumnaKontoKsiegowe};
static_assert(framework::savesEvery(KolumnyKontrahentowKeys, KolumnyKontrahentowFields));

// The telephone text of a contact: both numbers joined by ",", one, or none.
std::string telefon(const std::string& tel, const std::string& telKom);

const report::Layout& crmLayout();
const report::Layout& listaKontrahentowLayout();

}  // namespace qv::settlements
