#pragma once
// posmail6, the mail library: SENDMAIL places one message in the outbox of the user's mail
// program, for the user to send from there. No mail program outbox exists here: the stand-in
// writes each message as an unsent e-mail file (.eml, "X-Unsent: 1") into an outbox folder,
// GLO:CUINSTANCE/poczta unless another folder is set. Nothing is ever sent. Every call is
// recorded as "POSMAIL6:SENDMAIL" with its arguments.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv::siblings {

// What became of one message.
struct SendMailResult {
    bool placed = false;         // the message is in the outbox
    std::string reason;          // why not, when it is not
    std::filesystem::path file;  // the message's file, when placed
};

// One message: to the recipient, with the subject, the body as plain text (line breaks and
// blanks kept) and the files attached. The flag and the fifth text are passed on as the
// library takes them and select nothing here. A recipient that is not an address, an
// attachment that cannot be read or a folder that cannot be written leaves no file and says
// why.
SendMailResult SENDMAIL(std::uint8_t flag, std::string_view recipient, std::string_view subject,
                        std::string_view body, std::string_view fifth,
                        const std::vector<std::string>& attachments);

// The folder the messages go to; an empty path goes back to GLO:CUINSTANCE/poczta.
void setOutboxFolder(std::filesystem::path folder);
std::filesystem::path outboxFolder();

}  // namespace qv::siblings
