#pragma once
// crm_listazadan: the CRM task list (report 155), one line per task with its status in words.
// ListaKontrahentow_Rap: the contractor list (report 154) with the columns its variant chooses;
// ListaKontrahentow_War: its option window.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::settlements {

void crm_listazadan(std::uint8_t preview);
void ListaKontrahentow_Rap(std::uint8_t preview);
std::string ListaKontrahentow_War(double reportId, double& variantId, std::string_view name);

// The status of a task in words: "n", "c", "z", or the stored value cut to 29 characters.
std::string statusSlownie(const std::string& status);

// The contractor list's variant keys in the order of saving.
inline constexpr std::array<std::string_view, 7> kKolumnyKontrahentow = {
    "Adres WWW", "Nazwa", "Nazwa pełna", "Nip", "Adres", "Telefon", "Konto księgowe"};

// The telephone text of a contact: both numbers joined by ",", one, or none.
std::string telefon(const std::string& tel, const std::string& telKom);

const report::Layout& crmLayout();
const report::Layout& listaKontrahentowLayout();

}  // namespace qv::settlements
