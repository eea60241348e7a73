#include "framework/report/mail_tag.h"

#include <random>
#include <system_error>

namespace qv::framework {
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

}  // namespace qv::framework
