#pragma once
// More text services: replacing, lines of a multi-line text, and the Mazovia code page of the
// DOS-era accounting programs' files.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::vorrun {

// Every occurrence of `search` replaced by `replacement`, as REPLACEPROC2.
std::string REPLACEPROC(std::string_view text, std::string_view search,
                        std::string_view replacement);

// Line n (from 1) of a multi-line text (lines end with CR LF, LF or CR) into `line`: 1 when the
// text has that line, 0 (and `line` empty) when not.
std::uint8_t POBIERZLINIE(std::string_view text, std::string& line, std::int32_t n);

// A text in the Mazovia code page: every character the code page holds as its own byte (the
// Polish letters at their Mazovia places, the rest of code page 437 at its own), any other as '?'.
std::string WINDOWSTOMAZOVIA(std::string_view text);

}  // namespace qv::vorrun
