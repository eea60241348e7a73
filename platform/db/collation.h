#pragma once
// Text comparison as SQL Server's default collation does it: case ignored (Polish
// letters too), accents kept apart, trailing blanks ignored. Polish letters sort as
// letters of their own right after their base letter ('ą' after 'a', before 'b').

#include <cstdint>
#include <string_view>

namespace qv::db {

// Negative, zero or positive as a sorts before, equal to or after b. UTF-8 input.
int compareText(std::string_view a, std::string_view b);

// The sort weight of one code point: equal weights mean equal letters.
std::uint32_t letterWeight(char32_t cp);

// Decodes one UTF-8 code point at pos and advances pos; a broken byte reads as itself.
char32_t decodeUtf8(std::string_view s, std::size_t& pos);

}  // namespace qv::db
