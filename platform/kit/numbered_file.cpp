#include "platform/kit/numbered_file.h"

#include <string>

namespace qv::kit {

std::filesystem::path firstFreeFile(const std::filesystem::path& folder, std::string_view stem,
                                    std::string_view extension) {
    for (int number = 1;; ++number) {
        const std::string digits = std::to_string(number);
        const std::filesystem::path file =
            folder /
            (std::string(stem) + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') +
             digits + std::string(extension));
        if (!std::filesystem::exists(file)) {
            return file;
        }
    }
}

}  // namespace qv::kit
