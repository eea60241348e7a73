#pragma once
// Pieces of statements that reports build from the calling list and from their own texts.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace qv::framework {

// One alias and what takes its place, e.g. {"A.", "ZDDK."}; an empty replacement removes it.
using AliasRename = std::pair<std::string_view, std::string_view>;

// The statement text with every alias of `renames` replaced in one pass, so a replacement is
// never renamed again. An alias counts only where it starts a name (not after a letter, digit
// or "_", as in "DATA."), and nothing inside quotes ('…', "…") or brackets ([…]) changes. The
// aliases match as written (case counts).
std::string renameAliases(std::string_view text, std::initializer_list<AliasRename> renames);

// The calling list's condition and order as a report started from a list uses them: FILTR
// turned into SQL by PRZYGOTUJFILTR with the list's record prefix ("ART:", "DOKMAG:", …)
// replaced by the report's alias ("a." or "A."); FILTRSQL without its first character (the
// marker) joined to it with " and ", or alone when the converted filter is blank; the list's
// ORDER converted the same way. Either may come out blank: the caller decides what a blank
// condition or order means (usually its catalogue's condition or order), so no statement is
// built with a bare " and " or " order by ".
struct ListCondition {
    std::string condition;
    std::string order;
};
ListCondition callingListCondition(std::string_view filtr, std::string_view filtrSql,
                                   std::string_view order, std::string_view prefix,
                                   std::string_view alias);
// The same from PARAMETRYRPORTUG's FILTR, FILTRSQL and ORDER.
ListCondition callingListCondition(std::string_view prefix, std::string_view alias);

}  // namespace qv::framework
