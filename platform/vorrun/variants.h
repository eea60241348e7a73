#pragma once
// Report variants: named sets of text parameters saved per report (table WARIANT and its
// parameter rows WARIANT_PARAMETR). Each thread has one current variant: INICJUJWARIANT makes a
// saved variant current, the option window records values into it and ZAPISZWARIANT saves the
// whole set; a report run afterwards on the same thread reads the values with WARTOSCPARAMETRU.
// Keys compare as the database compares texts (case and trailing blanks ignored).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::vorrun {

// Longest variant name kept (longer names are cut).
inline constexpr std::size_t kVariantNameLength = 50;

// Makes a variant of a report current with the parameters saved for it; variant 0 (or one that
// is not saved) gives an empty set. False when the parameters could not be read (the error
// state holds the driver's text; the set is then empty).
bool INICJUJWARIANT(double report, double variant);
// The value of a key in the current variant; empty when it was never saved or recorded.
std::string WARTOSCPARAMETRU(std::string_view key);
// Records a value in the current variant (saved by ZAPISZWARIANT). A number is recorded as
// plain decimal text ("10", "2.5", "-3").
void ZAPISZWARTOSCPARAMETRU(std::string_view key, std::string_view value);
void ZAPISZWARTOSCPARAMETRU(std::string_view key, double value);
// Saves the current parameters as the variant of the report: variant 0 (or one that is no
// longer saved) makes a new variant, any other id renames and rewrites it. Returns the id
// saved, or 0 when the save was refused - an empty name, a name that another variant of the
// same report has - or failed; the user is told why in a warning box. The parameter rows are
// written in the order the values were read or first recorded. After a save the saved variant is
// the current one.
double ZAPISZWARIANT(double report, double variant, std::string_view newName,
                     std::string_view previousName);
// Records a value in the current variant and stores it at once in the database when the
// variant is saved. False when storing failed (the error state holds the driver's text).
bool ZAPISZWARTOSCPARAMETRUDOBAZY(std::string_view key, std::string_view value);
bool ZAPISZWARTOSCPARAMETRUDOBAZY(std::string_view key, double value);

// The value of a key read as a number: empty or not a number reads as 0.
double parameterNumber(std::string_view key);
// The value of a key read as a whole number of a type that holds `lowest` to `highest`: empty
// or not a number reads as 0, a fraction is cut off. Nothing when the value lies outside the
// type, so that it is never wrapped into another number.
std::optional<std::int64_t> parameterWhole(std::string_view key, std::int64_t lowest,
                                           std::int64_t highest);
// The driver's text when the current variant's parameters could not be read (INICJUJWARIANT
// failed): its values then read as empty though the variant has some. Nothing otherwise.
std::optional<std::string> variantReadFailure();
// The report and variant ids of the calling thread's current variant.
std::int64_t currentVariantReport();
std::int64_t currentVariantId();

}  // namespace qv::vorrun
