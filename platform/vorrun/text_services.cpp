#include "platform/vorrun/text_services.h"

#include "platform/runtime/files/text_codec.h"
#include "platform/vorrun/text_functions.h"

namespace qv::vorrun {

std::string REPLACEPROC(std::string_view text, std::string_view search,
                        std::string_view replacement) {
    return REPLACEPROC2(text, search, replacement);
}

std::uint8_t POBIERZLINIE(std::string_view text, std::string& line, std::int32_t n) {
    line.clear();
    if (n < 1) {
        return 0;
    }
    std::int32_t number = 1;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (number == n) {
            line =
                std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
            return 1;
        }
        if (end == std::string_view::npos) {
            return 0;
        }
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        if (start >= text.size()) {
            return 0;  // a line break at the very end starts no further line
        }
        ++number;
    }
}

std::string WINDOWSTOMAZOVIA(std::string_view text) {
    return files::utf8ToMazoviaLossy(text);
}

}  // namespace qv::vorrun
