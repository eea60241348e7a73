#include "framework/printout_texts.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/values/picture.h"

namespace qv::framework {

std::string wersjaStopki(std::string_view wersjaBazy) {
    const auto end = wersjaBazy.find_last_not_of(' ');
    const std::string_view clipped =
        end == std::string_view::npos ? std::string_view() : wersjaBazy.substr(0, end + 1);
    const std::string_view last4 =
        clipped.substr(clipped.size() - std::min<std::size_t>(clipped.size(), 4));
    const bool digits =
        std::all_of(last4.begin(), last4.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::int64_t number = 0;
    if (digits) {
        for (char c : last4) {
            number = number * 10 + (c - '0');
        }
    }
    return formatPicture(number, "P#.##.#P");
}

}  // namespace qv::framework
