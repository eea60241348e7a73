#pragma once
// The report choice by launch context: the one entry through which every menu place, list and
// document window of the host prints. The host names where it stands with two launch contexts,
// the place's (e.g. "QD_FV_S") and the list's the place belongs to (e.g. "QD_ZEST_DH"), and
// hands the document in hand. The reports attached to either context are offered in the
// window "Wybór raportu"; the chosen one runs by its kind: a Crystal report and a report-server
// report through the outside runners, any other through the print-configuration window.
// Invoices and receipts go to the fiscal printer first.

#include <cstdint>
#include <string_view>

namespace qv::framework {

// The row icons of the choice list, by the report's kind.
inline constexpr std::string_view kIconBuiltIn = "~raport.ico";   // built-in and any other kind
inline constexpr std::string_view kIconCrystal = "~crystal.ico";  // Crystal Reports file (1)
inline constexpr std::string_view kIconWizard = "~tovarix.ico";   // report wizard (3)
inline constexpr std::string_view kIconServer = "~repserv.ico";   // report server (4)

// The sort orders of the list, kept per user as window "WyborRaportu", key "sortowanie".
inline constexpr std::string_view kSortByOrder = "Wg porządku dodawania";
inline constexpr std::string_view kSortByName = "Alfabetycznie";

// The document id handed to the last WYBIERZ_RAPORT (one per process). The choice window reads
// it for its invoice test and may set it to 0.
double& IdDokumentuWyboru();

// Chooses a report for the launch context and runs it (exported). Nothing runs when the user
// chose none, when no report is attached, when a linked document is missing, when another user
// holds the trade document, or when the fiscal printer printed the document itself.
void WYBIERZ_RAPORT(std::string_view context, std::string_view listContext = {},
                    double documentId = 0);

// The choice window alone (exported; procedure name "WyborRaportu"). Afterwards GLOBALRESPONSE
// is 1 when a report was chosen, its catalogue row in the calling thread's RAPORT buffer, and 2
// when none was. No attached report: a warning, 2. One attached report (outside the cash and
// bank report places "QF_RapKAS" and "QF_RapBank"): taken without showing the window.
void WYBORRAPORTU(std::string_view context, std::string_view listContext = {});

}  // namespace qv::framework
