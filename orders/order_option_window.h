#pragma once
// The two option windows of the order printouts and order reports, on one core: QZ_WariantyOkno
// (every order id but 203, 205 and 210) and ProFormaWariantOkno (203 and 205). Each makes the
// variant current, loads it the way the printouts do (WczytajParametryQZ into OpcjeWydrukuQZ),
// offers the options that apply to the report (DostepneOpcjeQZ) and saves only those.

#include <string>
#include <string_view>

namespace qv::orders {

// (report id, variant id, the variant's present name) -> the name as edited. "Zatwierdź" saves
// the variant and closes with GLOBALRESPONSE 1 and the saved id; a save the data library
// refuses (the user was told why) keeps the window open on the name with the id 0, so that the
// next "Zatwierdź" saves a new variant. "Anuluj" closes with 2 and saves nothing.
std::string QZ_WariantyOkno(double reportId, double& variantId, std::string_view previousName);
std::string ProFormaWariantOkno(double reportId, double& variantId, std::string_view previousName);

// Registers both under their names with the option-window routers.
void registerOrderWindows();

}  // namespace qv::orders
