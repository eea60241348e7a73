#pragma once
// Money functions: net and gross amounts by VAT code, and the amount in short words.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::vorrun {

// The net amount of a gross amount at the rate of a VAT code, rounded to grosze (half away from
// zero). The rate comes from STAWKA_VAT; a code the table lacks counts by its number ("23") or
// as 0% ("zw", "np"). A rate given (not 0) is used instead of the code's.
double OBLICZNETTO(double gross, std::string_view vatCode, double rate = 0);
// The gross amount of a net amount, likewise.
double OBLICZBRUTTO(double net, std::string_view vatCode, double rate = 0);
// The rate of a VAT code in percent, as OBLICZNETTO and OBLICZBRUTTO take it.
double vatRate(std::string_view vatCode);
// Reads the VAT rates again (they are read once per connection).
void reloadVatRates();

// The rate of a currency in the base currency (WALUTY.PRZELICZNIK): 1 for the base currency
// (GLO:WAL_BAZOWA) and for an empty symbol, 0 for a currency the table lacks or when the rate
// cannot be read. The database keeps one current rate per currency, so the kind of rate and the
// date are taken for the callers' form only.
double WAL_POBIERZPRZELICZNIK(std::string_view currency, std::string_view kind = {},
                              std::int32_t date = 0);

// The amount in short words, as bank transfer forms take it: each digit of the złoty as a word
// and the grosze as a fraction ("jeden dwa trzy 45/100"; "minus" before a negative amount).
std::string SLOWNIEKROTKO(double amount);

}  // namespace qv::vorrun
