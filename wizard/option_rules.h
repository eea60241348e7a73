#pragma once
// The rules that keep the workbench's options consistent with the chosen fields: the option
// rules (a refused option is switched off again with a warning), the availability after a new
// field choice (options switched off silently) and which dependent controls are enabled.

#include <string>

#include "wizard/model.h"

namespace qv::wizard {

// The option rules; each answers the warning it gave (empty when none). R6 switches off only
// the option just accepted: `accepted` points at it.
std::string ruleR1();
std::string ruleR2();
std::string ruleR3(bool fromOwnBox);
std::string ruleR4();
std::string ruleR5();
std::string ruleR6(std::uint8_t QU1Group::*accepted);

// What the window enables beside the options themselves.
struct DependentStates {
    bool warehouseOptions = false;  // PAGEGR1, LP1
    bool categoryOptions = false;   // PAGEGR2, LP2
    bool articleOptions = false;    // PAGEGR3
    bool positionCounter = false;   // LP4
    bool contractorRow = false;     // tab "Inne": the contractor
    bool priceRow = false;          // tab "Inne": the price column
    bool anyField = false;          // the buttons and tabs of S2
};

// A1–A7 after a new choice of fields: options that no longer fit switched off; the contractor
// and price ids (and their names) cleared when their row is disabled.
DependentStates availabilityAfterChoice(std::string& contractorName, std::string& priceName);

// The states as the options and fields are now (the grouping options of a cleared grouping are
// cleared too).
DependentStates dependentStates();

}  // namespace qv::wizard
