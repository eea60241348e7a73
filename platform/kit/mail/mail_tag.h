#pragma once
// The random tag (11..99) that names an e-mail run's temporary files and its message. A new
// message never replaces one that is still there unsent: the tag is drawn at random and, when
// its files exist, the first free one is taken.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::mail {

// A tag none of whose names exists in the folder; each name is a pattern with "%" standing for
// the tag ("vh%.eml"). Empty when all 89 are taken.
std::optional<int> freeMailTag(const std::filesystem::path& folder,
                               const std::vector<std::string>& names);

// Takes a free tag for a new message and makes its (empty) message file "vh<tag>.eml" at once,
// so that no other run of the instance takes the same name meanwhile: an unsent message is
// never replaced. The other names (patterns as above) must be free too. Nothing when every tag
// is taken; throws files::FileError when the folder cannot be written.
std::optional<int> reserveMessage(const std::filesystem::path& folder,
                                  const std::vector<std::string>& otherNames);

}  // namespace qv::mail
