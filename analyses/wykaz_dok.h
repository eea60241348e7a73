#pragma once
// The registers of warehouse documents (QD 12, "Rejestr dokumentów magazynowych") and of trade
// documents (QD 13, "Rejestr dokumentów handlowych"): one line per document with its number,
// date, contractor and values, and the totals. Both run on one core; what tells them apart is
// the table RegisterKind below. Started from the catalogue of document registers ("REJ_DOK")
// a register lists the documents of the host's date range (12: in the warehouses its variant
// chooses), from a list what that list shows, with its filter and sort order. The user's
// access filter of the document class limits the documents in both modes. WykazDokMag_War
// (warehouse_docs/) edits the variant of 12; 13 has none.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"
#include "platform/temba/globals.h"

namespace qv::analyses {

// The variant keys of 12; a key never saved reads as 0.
namespace wykaz_dok {
using framework::KeyType;
using framework::VariantKey;
// 0 the current warehouse, 1 every warehouse of the company, 2 the warehouse IdMagazynu.
inline constexpr VariantKey Magazyny{.name = "Magazyny"};
// The chosen warehouse (0 unless Magazyny is 2).
inline constexpr VariantKey IdMagazynu{.name = "IdMagazynu", .type = KeyType::Whole};
}  // namespace wykaz_dok

struct WykazDokMagVariant {
    std::uint8_t Magazyny = 0;
    double IdMagazynu = 0;
};
inline constexpr framework::VariantField<WykazDokMagVariant> WykazDokMagFields[] = {
    {wykaz_dok::Magazyny, &WykazDokMagVariant::Magazyny},
    {wykaz_dok::IdMagazynu, &WykazDokMagVariant::IdMagazynu},
};

enum class RegisterRows {
    Warehouse,  // 12: contractor or target warehouse, purchase value
    Trade,      // 13: contractor's full name wrapped, VAT
};

// Everything in which the two registers differ.
struct RegisterKind {
    RegisterRows rows;
    std::string_view procedure;
    std::string_view title;    // the heading of the first page
    std::string_view subject;  // GLO:SUBJECT of the message made from it
    // The calling list's record prefix, turned into the alias "a.".
    std::string_view listPrefix;
    // 12: the warehouse variant, its warehouse condition and the refusal of a list start that
    // asks for another warehouse than the current one.
    bool warehouseVariant;
    // The catalogue's condition: the company (13), then the date column between the range.
    bool companyCondition;
    std::string_view dateColumn;
    // The catalogue's order, also the order of a list start that gives none.
    std::string_view catalogueOrder;
    // What every statement adds to its condition.
    std::string_view fixedCondition;
    // 13: the register-mode condition, unless the condition names the register mode itself.
    bool registerModeCondition;
    // The user's access filter of the document class.
    std::string temba::FILTRYDOSTEPU::*accessFilter;
};

inline constexpr RegisterKind kWykazDokMag{
    .rows = RegisterRows::Warehouse,
    .procedure = "WykazDokMag_Rap",
    .title = "Rejestr dokumentów magazynowych",
    .subject = "Wykaz dokumentów magazynowych",
    .listPrefix = "DOKMAG:",
    .warehouseVariant = true,
    .companyCondition = false,
    .dateColumn = "a.data",
    .catalogueOrder = " order by a.data",
    .fixedCondition = " and a.trybrejestracji=0 ",
    .registerModeCondition = false,
    .accessFilter = &temba::FILTRYDOSTEPU::MAGAZYNOWE,
};

inline constexpr RegisterKind kWykazDokHandl{
    .rows = RegisterRows::Trade,
    .procedure = "WykazDokHandl_Rap",
    .title = "Rejestr dokumentów handlowych",
    .subject = "Wykaz dokumentów handlowych",
    .listPrefix = "DOKH:",
    .warehouseVariant = false,
    .companyCondition = true,
    .dateColumn = "a.data_wystawienia",
    .catalogueOrder = " order by a.data_wystawienia",
    .fixedCondition = " and a.dok_handlowy = 1 ",
    .registerModeCondition = true,
    .accessFilter = &temba::FILTRYDOSTEPU::HANDLOWE,
};

// The register-mode condition of 13.
inline constexpr std::string_view kRegisterModeCondition =
    " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";

// Exported entries of ids 12 and 13: preview 1 = the preview was asked for. Leave the response
// in GLOBALRESPONSE.
void WykazDokMag_Rap(std::uint8_t preview);
void WykazDokHandl_Rap(std::uint8_t preview);

// The warehouse condition of 12 (empty, or ending with " and "): the current warehouse
// (Magazyny 0 without a warehouse), every warehouse of the company (1 without one), the chosen
// one (2 with one); any other combination none.
std::string warehouseCondition(const WykazDokMagVariant& variant, std::int32_t idMagazynu,
                               std::int32_t idFirmy);

// What a run starts from.
struct RegisterLaunch {
    bool catalogue = false;  // started from "REJ_DOK"
    std::string warehouseCondition;
    // The calling list's FILTR, FILTRSQL (with its marker) and ORDER.
    std::string filtr;
    std::string filtrSql;
    std::string order;
    // The working range (GLO:DATA_OD_LOC, GLO:DATA_DO_LOC; an end of 0 is open).
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;
    std::int32_t idFirmy = 0;
    std::string accessFilter;
};

// The statements of a run: the condition and the sort clause, the progress count and the main
// statement. A part that is missing (no list filter, no sort) leaves no bare " and " or
// " order by " behind: the condition is built from the parts present and an empty sort is the
// catalogue's.
struct RegisterStatements {
    std::string condition;
    std::string order;
    std::string count;
    std::string main;
};
RegisterStatements registerStatements(const RegisterKind& kind, const RegisterLaunch& launch);

// The printed layouts.
const report::Layout& wykazDokMagLayout();
const report::Layout& wykazDokHandlLayout();

}  // namespace qv::analyses
