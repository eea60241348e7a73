#pragma once
// The condition on settlements that the lists build from the launch: the company's settlements
// in a catalogue launch ("ZEST_FIN"), or the calling list's filter, its ready condition and the
// user's marks of usage 5; then the user's access filter of settlements. And the currency a
// list's filter selects.

#include <optional>
#include <string>

namespace qv::settlements {

inline constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na rozrachunkach, dostępnych dla obecnie zalogowanego "
    "użytkownika.";
// What a list launch without its filter or its order is told; nothing is printed.
inline constexpr const char* kNoListFilter =
    "Lista nie przekazała filtra lub porządku danych. Wydruk nie zostanie wykonany.";

struct ListCondition {
    bool catalogue = false;  // KONTEKST is "ZEST_FIN"
    std::string condition;   // on alias A
    std::string uwagi;       // the access note when the access filter applies
};

// The condition C of the settlement lists. A list launch whose filter is blank gets nothing
// (the caller refuses the run).
std::optional<ListCondition> settlementListCondition();

// The currency of the condition: nothing when it holds no upper-case "A.SYM_WAL='"; "PLN" (the
// base columns) for 'PLN' or ''; otherwise the three characters after the apostrophe, upper
// case, and the currency columns.
struct ListCurrency {
    std::string waluta;
    bool currencyColumns = false;
};
std::optional<ListCurrency> listCurrency(const std::string& condition);

}  // namespace qv::settlements
