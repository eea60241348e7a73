#pragma once
// Opening a written message with the desktop's mail program, as the kit's e-mail does.

#include <filesystem>

namespace qv::mail {

// Opens the message; without a mail program the message stays where it was written, and the
// user is told where.
void openMessage(const std::filesystem::path& message);

}  // namespace qv::mail
