#pragma once
// An unsent e-mail message written to a file (.eml) for the desktop's mail program to open as
// a draft: a MIME message with an HTML body (quoted-printable, UTF-8) and any attachments
// (base64). It is never sent from here.
//
// Pictures the body shows by "cid:" references travel with it in a multipart/related.
//
// Headers: To, Subject, Date, MIME-Version and "X-Unsent: 1", which tells mail programs to open
// the file as a message still to be sent. Texts with Polish letters are encoded as RFC 2047
// encoded-words (UTF-8), attachment file names as RFC 2231 parameters.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::mail {

struct MailAttachment {
    std::string fileName;  // as the recipient sees it, UTF-8, e.g. "FV_12_2026.rtf"
    std::string contentType = "application/octet-stream";  // e.g. "application/rtf"
    std::string bytes;                                     // the content, any bytes
    // Pictures the HTML body shows ("cid:" + contentId); empty for an ordinary attachment.
    std::string contentId{};
};

struct MailDraft {
    std::string to;  // recipients separated by ";" or ","; may be empty
    std::string subject;
    std::string htmlBody;  // UTF-8
    std::vector<MailAttachment> attachments;
    // Parts the body shows inline (each with its contentId); with them the body and they
    // travel together in a multipart/related.
    std::vector<MailAttachment> inlineParts{};
};

// The draft could not be made (a text that is not UTF-8, a recipient that is not an address)
// or written (the file's folder cannot be created, the disk is full).
class MailError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the draft to the file, replacing it whole (never a half-written message). Missing
// folders are created. Throws MailError.
void writeDraft(const MailDraft& draft, const std::filesystem::path& path);

}  // namespace qv::mail
