#pragma once
// TEXPRIN, the text-printing library: a report in text mode hands it each band before the band
// prints, and at the end has the text shown, printed or e-mailed. No text printout is made
// here: each entry records its call in the sibling call log (call_log.h) and answers as the
// host or a test said (the text is always started, and the text window answers 1 and leaves
// the output mode as it was).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace qv::siblings {

// Starts a text copy of a report; 1 refuses (the report ends at once).
std::int32_t INICJUJRAPORTTXT();
// A band about to print: its name, text width (100 or 140 columns), height and the two flags
// a report may pass (either may be left out).
void ANALIZUJRAPORTTXT(std::string_view band, std::int32_t width, std::int32_t height,
                       std::optional<std::uint8_t> first = std::nullopt,
                       std::optional<std::uint8_t> second = std::nullopt);
// A rule across the text.
void LINIARAPORTUTXT();
// Shows the text; the window may change the output mode. Returns the window's answer.
std::int32_t VIEWRAPORTTXT(std::int32_t& mode);
// Prints (mode 1) or e-mails (mode 3) the text, with the subject and the address.
void DRUKUJRAPORTTXT(std::string_view subject, std::int32_t mode, std::string_view address);

// What the entries answer from now on: INICJUJRAPORTTXT's answer, and VIEWRAPORTTXT's answer
// with the output mode it leaves (nothing: the mode stays).
void setTextStartAnswer(std::int32_t answer);
void setTextViewAnswer(std::int32_t answer, std::optional<std::int32_t> mode = std::nullopt);
// Back to the answers above.
void clearTextAnswers();

// Writes the text calls of the sibling call log (the five entries above, not the library's
// start and stop) to a file, one a line in call order
// ("ANALIZUJRAPORTTXT("POZYCJE", 100, 180, 0)"). Nothing is written when there were none;
// returns whether the file was written. Throws std::runtime_error when it cannot be written.
bool writeTextPrinterLog(const std::filesystem::path& file);

}  // namespace qv::siblings
