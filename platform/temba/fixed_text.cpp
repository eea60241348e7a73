#include "platform/temba/fixed_text.h"

namespace qv::temba {

namespace {
// A byte that continues a UTF-8 character (10xxxxxx) starts no character of its own.
bool continuesCharacter(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

std::string cutToCharacters(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuesCharacter(static_cast<unsigned char>(text[i])))
            continue;
        if (seen == characters)
            return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

}  // namespace qv::temba
