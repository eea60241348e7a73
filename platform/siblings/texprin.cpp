#include "platform/siblings/texprin.h"

#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/siblings/call_log.h"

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
    std::lock_guard lock(answers().mutex);
    return answers().start;
}

void ANALIZUJRAPORTTXT(std::string_view band, std::int32_t width, std::int32_t height,
                       std::optional<std::uint8_t> first, std::optional<std::uint8_t> second) {
    std::vector<std::string> arguments{std::string(band), std::to_string(width),
                                       std::to_string(height)};
    // A flag left out stays out; the second one given alone keeps its place.
    if (first || second) {
        arguments.push_back(first ? std::to_string(*first) : std::string());
    }
    if (second) {
        arguments.push_back(std::to_string(*second));
    }
    record("ANALIZUJRAPORTTXT", std::move(arguments));
}

void LINIARAPORTUTXT() {
    record("LINIARAPORTUTXT");
}

std::int32_t VIEWRAPORTTXT(std::int32_t& mode) {
    record("VIEWRAPORTTXT", {std::to_string(mode)});
    std::lock_guard lock(answers().mutex);
    if (answers().viewMode) {
        mode = *answers().viewMode;
    }
    return answers().view;
}

void DRUKUJRAPORTTXT(std::string_view subject, std::int32_t mode, std::string_view address) {
    record("DRUKUJRAPORTTXT", {std::string(subject), std::to_string(mode), std::string(address)});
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
