#include "platform/siblings/texprin.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/mail/mail_draft.h"
#include "platform/kit/mail/mail_tag.h"
#include "platform/kit/mail/open_message.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/text_printout.h"
#include "platform/temba/globals.h"

namespace qv::siblings {

namespace {

constexpr const char* kLibrary = "TEXPRIN";

struct Answers {
    std::mutex mutex;
    std::int32_t start = 0;
    std::int32_t view = 1;
    std::optional<std::int32_t> viewMode;
};

Answers& answers() {
    static Answers held;
    return held;
}

// The text being made: one per process, as the library keeps it.
struct Text {
    std::mutex mutex;
    TextPrintout printout;
};

Text& text() {
    static Text held;
    return held;
}

std::string fileOfText() {
    std::lock_guard lock(text().mutex);
    return text().printout.fileBytes();
}

// The unsent message with the text attached, opened with the desktop's mail program.
void mailText(std::string_view subject, std::string_view address, const TextOutput& output) {
    const std::filesystem::path folder = std::filesystem::path(temba::glo().CUINSTANCE) / "VH";
    std::filesystem::create_directories(folder);
    const std::optional<int> tag = mail::reserveMessage(folder, {"vh%.html"});
    if (!tag) {
        throw std::runtime_error("Wszystkie nazwy wiadomości w " + folder.string() +
                                 " są zajęte przez niewysłane wiadomości.");
    }
    const std::filesystem::path message = folder / ("vh" + std::to_string(*tag) + ".eml");
    mail::MailDraft draft;
    draft.to = std::string(address);
    draft.subject = std::string(subject);
    draft.htmlBody = "<html><body></body></html>";
    draft.attachments.push_back(mail::MailAttachment{
        output.attachmentName + ".txt", "text/plain; charset=windows-1250", fileOfText()});
    try {
        mail::writeDraft(draft, message);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(message, ignored);  // the reserved name is given back
        throw;
    }
    mail::openMessage(message);
}

// Texts are quoted (a quote doubled) so that a blank or a comma in them reads back as it was.
std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// The arguments that are texts: the band's name, the subject and the address.
bool textArgument(const SiblingCall& call, std::size_t index) {
    return (call.entry == "ANALIZUJRAPORTTXT" && index == 0) ||
           (call.entry == "DRUKUJRAPORTTXT" && index != 1);
}

std::string logLine(const SiblingCall& call) {
    std::string line = call.entry + "(";
    for (std::size_t k = 0; k < call.arguments.size(); ++k) {
        line += (k == 0 ? "" : ", ") +
                (textArgument(call, k) ? quotedText(call.arguments[k]) : call.arguments[k]);
    }
    return line + ")";
}

void record(const char* entry, std::vector<std::string> arguments = {}) {
    recordSiblingCall({.library = kLibrary, .entry = entry, .arguments = std::move(arguments)});
}

}  // namespace

std::int32_t INICJUJRAPORTTXT() {
    record("INICJUJRAPORTTXT");
    std::int32_t answer = 0;
    {
        std::lock_guard lock(answers().mutex);
        answer = answers().start;
    }
    if (answer != 1) {
        std::lock_guard lock(text().mutex);
        text().printout = TextPrintout{};
    }
    return answer;
}

void ANALIZUJRAPORTTXT(const report::BandRef& band, std::int32_t width, std::int32_t height,
                       std::optional<std::uint8_t> first, std::optional<std::uint8_t> second,
                       std::optional<std::uint8_t> third, std::optional<std::uint8_t> fourth) {
    {
        const report::BandTexts texts = band.texts(width);
        std::lock_guard lock(text().mutex);
        text().printout.addBand(texts, width);
    }
    std::vector<std::string> arguments{band.name(), std::to_string(width), std::to_string(height)};
    // Flags left out after the last one given stay out; one left out before a later one keeps
    // its place empty.
    const std::array<std::optional<std::uint8_t>, 4> flags{first, second, third, fourth};
    const auto last =
        std::find_if(flags.rbegin(), flags.rend(),
                     [](const std::optional<std::uint8_t>& f) { return f.has_value(); });
    for (auto flag = flags.begin(); flag != last.base(); ++flag) {
        arguments.push_back(*flag ? std::to_string(**flag) : std::string());
    }
    record("ANALIZUJRAPORTTXT", std::move(arguments));
}

void LINIARAPORTUTXT() {
    {
        std::lock_guard lock(text().mutex);
        text().printout.addRule();
    }
    record("LINIARAPORTUTXT");
}

std::int32_t VIEWRAPORTTXT(std::int32_t& mode, const TextOutput& output) {
    record("VIEWRAPORTTXT", {std::to_string(mode)});
    if (output.previewer != nullptr) {
        output.previewer->showText(fileOfText());
    }
    std::lock_guard lock(answers().mutex);
    if (answers().viewMode) {
        mode = *answers().viewMode;
    }
    return answers().view;
}

void DRUKUJRAPORTTXT(std::string_view subject, std::int32_t mode, std::string_view address,
                     const TextOutput& output) {
    record("DRUKUJRAPORTTXT", {std::string(subject), std::to_string(mode), std::string(address)});
    if (mode == 1) {
        if (output.printer == nullptr) {
            throw std::runtime_error("no printer is set up for the text printout");
        }
        output.printer->printText(fileOfText(),
                                  kit::PrintJob{output.printerName, 1, std::string(subject)});
    } else if (mode == 3) {
        mailText(subject, address, output);
    }
}

std::vector<std::string> textPrintoutLines() {
    std::lock_guard lock(text().mutex);
    return text().printout.lines();
}

std::string textPrintoutFile() {
    return fileOfText();
}

void setTextStartAnswer(std::int32_t answer) {
    std::lock_guard lock(answers().mutex);
    answers().start = answer;
}

void setTextViewAnswer(std::int32_t answer, std::optional<std::int32_t> mode) {
    std::lock_guard lock(answers().mutex);
    answers().view = answer;
    answers().viewMode = mode;
}

void clearTextAnswers() {
    std::lock_guard lock(answers().mutex);
    answers().start = 0;
    answers().view = 1;
    answers().viewMode.reset();
}

bool writeTextPrinterLog(const std::filesystem::path& file) {
    std::vector<SiblingCall> calls;
    for (SiblingCall& call : siblingCalls()) {
        if (call.library == kLibrary && call.entry != "INIT" && call.entry != "KILL") {
            calls.push_back(std::move(call));
        }
    }
    if (calls.empty()) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const SiblingCall& call : calls) {
        out << logLine(call) << '\n';
    }
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the text printer's calls to " + file.string());
    }
    return true;
}

}  // namespace qv::siblings
