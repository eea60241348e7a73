#pragma once
// TEXPRIN, the text-printing library: a report in text mode hands it each band before the band
// prints, and at the end has the text shown, printed or e-mailed. The stand-in lays the bands'
// texts out as a printer's plain text (text_printout.h) as the calls arrive; the text window
// is the previewer's text file, printing goes to the printer as plain text, and the e-mail is
// an unsent message with the text attached. Each entry also records its call in the sibling
// call log (call_log.h) and answers as the host or a test said (the text is always started,
// and the text window answers 1 and leaves the output mode as it was).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/report/report.h"

namespace qv::siblings {

// Where the finished text goes; the caller hands its report devices.
struct TextOutput {
    kit::Previewer* previewer = nullptr;  // VIEWRAPORTTXT shows the text here
    kit::Printer* printer = nullptr;      // DRUKUJRAPORTTXT mode 1 prints it here
    std::string printerName;              // empty: the printer's default destination
    // Mode 3: the text's file name as attached, without ".txt".
    std::string attachmentName = "wydruk";
};

// Starts a new text copy of a report; 1 refuses (the report ends at once).
std::int32_t INICJUJRAPORTTXT();
// A band about to print, read from the report as it stands: laid out at its text width (100
// or 140 columns); its height and the up to four flags a report may pass (each may be left
// out) are recorded; a plain text has no bold or wide characters to show the flags with.
void ANALIZUJRAPORTTXT(const report::BandRef& band, std::int32_t width, std::int32_t height,
                       std::optional<std::uint8_t> first = std::nullopt,
                       std::optional<std::uint8_t> second = std::nullopt,
                       std::optional<std::uint8_t> third = std::nullopt,
                       std::optional<std::uint8_t> fourth = std::nullopt);
// A rule across the text.
void LINIARAPORTUTXT();
// Shows the text (the output's previewer gets the text file); the window may change the
// output mode. Returns the window's answer.
std::int32_t VIEWRAPORTTXT(std::int32_t& mode, const TextOutput& output = {});
// Prints (mode 1: the text file to the output's printer as it is, one copy, the subject as the
// job's title) or e-mails (mode 3: an unsent message "vh<tag>.eml" in GLO:CUINSTANCE\VH to the
// address with the subject, the text file attached, opened with the desktop's mail program)
// the text. Other modes do nothing. Throws std::runtime_error when the text could not be
// printed or the message not written (a message the mail program cannot open is told).
void DRUKUJRAPORTTXT(std::string_view subject, std::int32_t mode, std::string_view address,
                     const TextOutput& output = {});

// The lines of the text made since the last INICJUJRAPORTTXT, UTF-8, and its file's bytes
// (CP1250, CR LF).
std::vector<std::string> textPrintoutLines();
std::string textPrintoutFile();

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
