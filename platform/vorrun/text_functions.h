#pragma once
// Text and money functions of the shared run-time library: replacing, filter building,
// line wrapping, amounts in words, addresses, tax numbers and bank accounts.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::vorrun {

// Every occurrence of `search` replaced by `replacement` (nothing happens for an empty search).
std::string REPLACEPROC2(std::string_view text, std::string_view search,
                         std::string_view replacement);

// Record prefixes turned into SQL aliases: every `fromA` becomes `toA`, then every `fromB`
// becomes `toB`; an empty "from" text is skipped.
std::string PRZYGOTUJFILTR(std::string_view text, std::string_view fromA, std::string_view fromB,
                           std::string_view toA, std::string_view toB);

// The filter with the component joined by " and "; the component alone when the filter is
// blank; the filter unchanged when the component is blank.
std::string DODAJKOMPONENTFILTRA(std::string_view filter, std::string_view component);

// Line `line` (counted from 1) of the text wrapped at `width` characters. Words go whole to the
// next line; a word longer than the width is cut. Line breaks in the text are kept. `line`
// becomes 0 when the returned line is the last one (or when there is no such line).
std::string PODZIELLINIE(std::string_view text, std::int32_t& line, std::int32_t width);

// The amount in Polish words, rounded to grosze. Without a currency (or with a blank one) the
// złoty and grosz words follow the number ("sto dwadzieścia trzy złote czterdzieści pięć
// groszy"); with a currency symbol the symbol follows the whole amount and the grosze are
// written as a fraction ("sto dwadzieścia trzy EUR 45/100").
std::string SLOWNIE(double amount, std::string_view currency = {});

// One address line from the street, building number and flat number.
std::string PODAJADRES(std::string_view street, std::string_view building, std::string_view flat);

// The tax number as printed: in the EU form it carries the country symbol in front of the
// number's digits and letters (unless it already starts with a country symbol).
std::string NIPUE(std::string_view nip, std::string_view country, std::uint8_t euForm = 0);

// A Polish bank account number (24 digits without check digits, or 26 with) in its 26-digit
// form with the check digits of the IBAN computed; empty when the number cannot be converted
// (not 24 or 26 digits, other characters than digits, blanks and dashes, or wrong check digits).
std::string IBAN_KONWERSJA(std::string_view account);

// The words of a whole number, as Polish cardinal numbers are spelled ("dwa tysiące").
std::string liczbaSlownie(std::int64_t value);

}  // namespace qv::vorrun
