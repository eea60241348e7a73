#include "platform/siblings/vordef.h"

#include <charconv>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/siblings/call_log.h"

namespace qv::siblings {

namespace {

constexpr std::uint8_t kGoOn = 1;

struct SlotAnswers {
    std::mutex mutex;
    std::map<std::string, std::uint8_t, std::less<>> bySlot;
};

SlotAnswers& slotAnswers() {
    static SlotAnswers answers;
    return answers;
}

// A REAL argument as plain decimal text: 11, 0, 2.5.
std::string plain(double value) {
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void record(const char* entry, std::vector<std::string> arguments) {
    recordSiblingCall({.library = "VORDEF", .entry = entry, .arguments = std::move(arguments)});
}

}  // namespace

void SLOTY_USTAWZMIENNA(std::string_view slot, std::string_view variable, std::string_view type,
                        std::string_view value) {
    record("SLOTY_USTAWZMIENNA",
           {std::string(slot), std::string(variable), std::string(type), std::string(value)});
}

std::uint8_t SLOTY_RUN(std::string_view slot, double reportId, std::int32_t zero,
                       double documentId) {
    record("SLOTY_RUN",
           {std::string(slot), plain(reportId), std::to_string(zero), plain(documentId)});
    SlotAnswers& answers = slotAnswers();
    std::lock_guard lock(answers.mutex);
    auto found = answers.bySlot.find(slot);
    return found == answers.bySlot.end() ? kGoOn : found->second;
}

void SLOTY_KASUJZMIENNEGNIAZDA(std::string_view slot) {
    record("SLOTY_KASUJZMIENNEGNIAZDA", {std::string(slot)});
}

void EDYTUJSLOTY(std::string_view group, std::string_view prefix) {
    record("EDYTUJSLOTY", {std::string(group), std::string(prefix)});
}

void setSlotAnswer(std::string_view slot, std::uint8_t answer) {
    SlotAnswers& answers = slotAnswers();
    std::lock_guard lock(answers.mutex);
    answers.bySlot.insert_or_assign(std::string(slot), answer);
}

void clearSlotAnswers() {
    SlotAnswers& answers = slotAnswers();
    std::lock_guard lock(answers.mutex);
    answers.bySlot.clear();
}

}  // namespace qv::siblings
