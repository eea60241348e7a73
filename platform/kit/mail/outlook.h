#pragma once
// The mail program's new message for the Outlook route of a report. Outlook does not exist
// here: the message it would display becomes an unsent message file (.eml) opened with the
// desktop's mail program, never sent.
//
// The body is the HTML document the report wrote; every picture it shows from its own folder
// travels inline in the message (its src becomes "cid:" + the picture's file name), and the
// pages' RTF document is attached under the report's attachment name.

#include <filesystem>
#include <string>

namespace qv::mail {

struct OutlookMail {
    std::filesystem::path htmlFile;  // the body; the message is written beside it as .eml
    std::string style = "Normal";    // the body's paragraph style (kept for the record)
    std::filesystem::path rtfPath;   // the pages' RTF document; none when empty or missing
    std::string rtfName;             // the attachment's base name ("FV_12_2026")
    std::string attachmentName;      // a further attachment's path; none when empty
    std::string subject;
    std::string recipient;
    int pageCount = 0;
};

// Writes the message (htmlFile with the extension .eml, replaced whole) and opens it with the
// desktop's mail program. Returns the message's path. Throws MailError when the body cannot
// be read or the message cannot be written (nothing is left then), std::system_error when the
// written message cannot be opened.
std::filesystem::path OutlookSendMail(const OutlookMail& mail);

}  // namespace qv::mail
