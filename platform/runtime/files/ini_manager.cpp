#include "platform/runtime/files/ini_manager.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace qv::files {
namespace {

constexpr std::array<std::string_view, 4> kPositionKeys = {"XPos", "YPos", "Width", "Height"};

std::optional<int> parseInt(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || text->empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

IniManager::IniManager(std::filesystem::path file, TextEncoding encoding)
    : file_(std::move(file), encoding) {}

std::string IniManager::fetch(std::string_view procedureName, std::string_view key,
                              std::string_view defaultValue) const {
    return file_.read(procedureName, key, defaultValue);
}

void IniManager::update(std::string_view procedureName, std::string_view key,
                        std::string_view value) {
    file_.write(procedureName, key, value);
}

bool IniManager::fetchWindowPosition(std::string_view procedureName, int& x, int& y, int& w,
                                     int& h) const {
    std::vector<std::optional<std::string>> texts = file_.read(procedureName, kPositionKeys);
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < kPositionKeys.size(); ++i) {
        std::optional<int> value = parseInt(texts[i]);
        if (!value) {
            return false;
        }
        values[i] = *value;
    }
    if (values[2] <= 0 || values[3] <= 0) {
        return false;
    }
    x = values[0];
    y = values[1];
    w = values[2];
    h = values[3];
    return true;
}

void IniManager::storeWindowPosition(std::string_view procedureName, int x, int y, int w, int h) {
    std::array<std::string, 4> texts = {std::to_string(x), std::to_string(y), std::to_string(w),
                                        std::to_string(h)};
    std::array<std::pair<std::string_view, std::string_view>, 4> entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {kPositionKeys[i], texts[i]};
    }
    file_.write(procedureName, entries);
}

}  // namespace qv::files
