#pragma once
// The option windows of the goods-receipt history (PrzychSum_War: QD 6, 18 and the state of
// deliveries 59) and of the goods-issue history (RozchSum_War: QD 7, 19). One window edits the
// history variant of framework/history_keys.h for both; the two differ only where their table
// of differences (historia_war.cpp) says.

#include <string>
#include <string_view>

#include "framework/history_keys.h"

namespace qv::analyses {

// The order in which the windows save the keys: the order they are read in, but "IdCeny"
// before "IdGrupy".
inline constexpr const framework::VariantKey* HistorySaveOrder[] = {
    &framework::history::Szczegoly,     &framework::history::GrupujWKategorie,
    &framework::history::GrupujCenami,  &framework::history::BruttoNetto,
    &framework::history::ZakupSprzedaz, &framework::history::ZapytajOKontrahenta,
    &framework::history::ZapytajOGrupe, &framework::history::Dostawca,
    &framework::history::IdKontrahenta, &framework::history::IdCeny,
    &framework::history::IdGrupy,       &framework::history::ZapytajOCene,
    &framework::history::IdKategorii,   &framework::history::Fakturowane,
    &framework::history::Syg1,          &framework::history::Syg2,
    &framework::history::Syg3,          &framework::history::Syg4,
};
static_assert(framework::savesEvery(HistorySaveOrder, framework::HistoryFields));

// The receipt history's window (ids 6, 18, 59): edits the variant `variantId` (0 = a new one)
// and returns the variant's name. GLOBALRESPONSE is 1 when the variant was saved; the caller's
// id then holds the saved id. Opened for 59 it keeps the level at 0.
std::string PrzychSum_War(double reportId, double& variantId, std::string_view previousName);

// The issue history's window (ids 7, 19): the same, but the caller's variant id stays as it
// was (a new variant's id is not handed back).
std::string RozchSum_War(double reportId, double variantId, std::string_view previousName);

}  // namespace qv::analyses
