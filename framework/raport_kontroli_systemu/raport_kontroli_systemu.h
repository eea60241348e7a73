#pragma once
// RaportKontroliSystemu_Rap: the journal of one database check or repair run (report 210 of
// the QZ family). A header says what was done, when and by whom; then, function by function
// and optionally under their categories, the numbered records each check function flagged,
// optionally with technical details. RaportKontroliSystemu_War edits its variant.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::framework {

class TextModePrinter;

// Variant keys of the journal.
inline constexpr VariantKey KluczDrukujKat{.name = "DrukujKat"};  // 0 = print the categories
inline constexpr VariantKey KluczInfotech{.name = "Infotech"};    // 1 = technical details

// The variant as the journal reads it.
struct RaportKontroliVariant {
    std::uint8_t Infotech = 0;
    std::uint8_t DrukujKat = 0;
};
inline constexpr VariantField<RaportKontroliVariant> RaportKontroliFields[] = {
    {KluczInfotech, &RaportKontroliVariant::Infotech},
    {KluczDrukujKat, &RaportKontroliVariant::DrukujKat},
};

// The keys in the order the option window saves them (the order of its controls).
inline constexpr const VariantKey* RaportKontroliKeys[] = {&KluczDrukujKat, &KluczInfotech};
static_assert(savesEvery(RaportKontroliKeys, RaportKontroliFields));

// Exported entry: preview 1 = the preview was asked for; journalId = ID_DZIENNIKA of the run.
// Leaves the response in GLOBALRESPONSE.
void RaportKontroliSystemu_Rap(std::uint8_t preview, double journalId);
// The same run with the text-printing library given (text mode, GLO:DRUKUJTEKSTOWO 2); null
// takes the library's own.
void RaportKontroliSystemu_Rap(std::uint8_t preview, double journalId, TextModePrinter* text);

// Edits the variant `variantId` (0 = a new one) of the report; returns the variant's name.
// GLOBALRESPONSE is 1 when the variant was saved, 2 otherwise; the caller's variantId takes
// the id of a saved new variant.
std::string RaportKontroliSystemu_War(double reportId, double& variantId,
                                      std::string_view previousName);

// Registers the report with the QZ dispatcher and its option window with the QZ router.
void registerRaportKontroliSystemu();

// The calling list's ready condition as the journal's statements use it: a leading "+"
// marker dropped, the list's aliases "A." and "C." turned into "ZDDK." and "ZZDK.". Only
// the aliases change: "A." after a letter, digit or "_" (as in "DATA.") and anything inside
// quotes or brackets stay as they are.
std::string journalCondition(std::string_view filtrSql);

// The statements of the journal, as the report sends them. journalId is written plainly;
// condition is journalCondition's result (empty for none).
struct RaportKontroliSql {
    std::string ilosc;    // the progress total: the count of the findings
    std::string wykonal;  // "Kontrola/Naprawa wykonana przez <user>"
    std::string tytul;    // the title with the date and time of the run
    std::string zapisy;   // the findings, in category, function and record order
};
RaportKontroliSql raportKontroliSql(double journalId, std::string_view condition);
// The category and its ancestors below the root, outermost first.
std::string sciezkaKategoriiSql(std::string_view categoryId);

// The e-mail subject of a title: up to and including "Windows", else its first seven
// characters; at most 49 characters.
std::string tematRaportuKontroli(std::string_view title);

// The printed layout.
const report::Layout& raportKontroliSystemuLayout();

}  // namespace qv::framework
