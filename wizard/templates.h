#pragma once
// The fifteen statement templates of the start window: each a title, a description, a few
// options and its fields taken from the field catalogue POLEKREATORA.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::wizard {

// The list "Inne szablony": name and template number, in the window's order.
struct TemplateChoice {
    std::string_view name;
    std::int32_t number;
};
const std::vector<TemplateChoice>& otherTemplates();

inline constexpr std::int32_t kTemplateCount = 15;

// Builds the statement of template `number` (0..14) for the article range `zakres` (0 shown or
// marked articles, 1 the current warehouse, 2 every warehouse) into Q1 and QU1. The globals are
// emptied first, so applying twice gives the same statement. A field the catalogue lacks, or a
// purchase field without the right "ArtykCenOZ" for the current warehouse, is left out.
void zastosujSzablon(std::int32_t number, std::uint8_t zakres);

// Appends a catalogue field to Q1: the caption given (or the catalogue's when empty), the width
// given (or the catalogue's when negative), the sort and sum marks. False when it was left out.
bool dodajPoleSzablonu(std::string_view group, std::string_view code, std::string_view caption,
                       std::uint8_t sort, std::uint8_t sum, std::int32_t width);

}  // namespace qv::wizard
