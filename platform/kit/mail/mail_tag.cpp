#include "platform/kit/mail/mail_tag.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/runtime/files/atomic_file.h"

namespace qv::mail {
namespace {

constexpr int kFirstTag = 11;
constexpr int kLastTag = 99;

bool isFree(const std::filesystem::path& folder, const std::vector<std::string>& names, int tag) {
    for (const std::string& pattern : names) {
        std::string name = pattern;
        if (const auto at = name.find('%'); at != std::string::npos) {
            name.replace(at, 1, std::to_string(tag));
        }
        std::error_code error;
        if (std::filesystem::exists(folder / name, error) || error) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<int> freeMailTag(const std::filesystem::path& folder,
                               const std::vector<std::string>& names) {
    static thread_local std::mt19937 generator{std::random_device{}()};
    const int drawn = std::uniform_int_distribution<int>(kFirstTag, kLastTag)(generator);
    for (int step = 0; step <= kLastTag - kFirstTag; ++step) {
        const int tag = kFirstTag + (drawn - kFirstTag + step) % (kLastTag - kFirstTag + 1);
        if (isFree(folder, names, tag)) {
            return tag;
        }
    }
    return std::nullopt;
}

std::optional<int> reserveMessage(const std::filesystem::path& folder,
                                  const std::vector<std::string>& otherNames) {
    std::vector<std::string> names{"vh%.eml"};
    names.insert(names.end(), otherNames.begin(), otherNames.end());
    for (int attempt = 0; attempt <= kLastTag - kFirstTag; ++attempt) {
        const std::optional<int> tag = freeMailTag(folder, names);
        if (!tag) {
            return std::nullopt;
        }
        const std::filesystem::path message = folder / ("vh" + std::to_string(*tag) + ".eml");
        if (std::FILE* file = std::fopen(message.c_str(), "wx")) {
            std::fclose(file);
            return tag;
        }
        if (errno != EEXIST) {
            throw files::FileError(message.string() + ": " + std::strerror(errno));
        }
    }
    return std::nullopt;
}

}  // namespace qv::mail
