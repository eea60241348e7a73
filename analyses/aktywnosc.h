#pragma once
// The users' activity register (QF 151, "Rejestr aktywności użytkowników"): a numbered line per
// entry of the activity journal with the record kind, the record's descriptive identifier, the
// operation, the date and time and the user. From the activity list it prints what the list
// shows in the list's order; from the report catalogue the company's entries of the working
// date range, newest first.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The launch context of the report catalogue.
inline constexpr std::string_view kAktywnoscCatalogue = "QF_AktywnoscRR";

struct AktywnoscSelection {
    std::string condition;
    std::string order;
};

// The catalogue's selection: the company, and with a range (zakresPos > 1) the entries from the
// first day's start to the last day's 23:59:59.
AktywnoscSelection aktywnoscCatalogueSelection(std::int64_t idFirmy, std::int32_t zakresPos,
                                               std::int32_t dataOd, std::int32_t dataDo);
// The list's selection: FILTR with "AKT:" as "A.", FILTRSQL after its marker, and the list's
// order, where a field written with a leading minus sorts descending.
AktywnoscSelection aktywnoscListSelection(std::string_view filtr, std::string_view filtrSql,
                                          std::string_view order);
// A list's order with every "-field" written as "field DESC".
std::string descendingOrder(std::string_view order);
// The statement of a selection.
std::string aktywnoscSql(const AktywnoscSelection& selection);

const report::Layout& aktywnoscLayout();

// Exported entry of QF report 151: preview 1 = the preview was asked for.
void Aktywnosc_Rap(std::uint8_t preview);

}  // namespace qv::analyses
