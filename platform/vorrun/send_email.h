#pragma once
// E-mail of a file. As everywhere in this library, a message is never sent from here: it is
// written as a draft (.eml) with the file attached and opened in the desktop's mail program,
// where the user sends it.

#include <cstdint>
#include <string_view>

namespace qv::vorrun {

// A draft to the recipient with the subject, the body (plain text; line breaks kept) and the
// file attached, written to the temporary directory and opened. 1 when the draft was written and
// opened; 0 when not (the file cannot be read, the recipient is no address, the draft cannot be
// written or opened), after a warning that says why.
std::int32_t SENDEMAIL(std::string_view recipient, std::string_view subject,
                       std::string_view attachmentFile, std::string_view body);

}  // namespace qv::vorrun
