/*
 * Builds fixed-width fields, plain decimals and file paths for the runners, counting widths in
 * UTF-8 characters so that accented letters do not shorten the padding.
 */
#include "framework/runners/runner_texts.h"

#include <charconv>

#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"

namespace qv::framework::runners {

namespace {

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Continuation bytes (10xxxxxx) are skipped, so "żółw" counts 4 from its 7 bytes.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string plainNumber(double value) {
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out = temba::cutToCharacters(text, width);
    out.append(width - characterCount(out), ' ');
    return out;
}

std::string inDirectory(std::string_view directory, std::string_view name) {
    std::string path = clipped(directory);
    // The empty path is tested first because back() on an empty string is undefined.
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path + std::string(name);
}

}  // namespace qv::framework::runners
