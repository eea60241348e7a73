#include "platform/kit/mail/outlook.h"

#include <cctype>
#include <string_view>

#include "platform/kit/mail/mail_draft.h"
#include "platform/os/os.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/text.h"

namespace qv::mail {
namespace fs = std::filesystem;
namespace {

std::string readFile(const fs::path& file, const char* what) {
    auto bytes = files::readWholeFile(file);
    if (!bytes) {
        throw MailError(std::string("the ") + what + " " + file.string() + " cannot be read");
    }
    return std::move(*bytes);
}

std::string pictureType(const fs::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    return "application/octet-stream";
}

// A picture of the body's own folder: a plain file name, no folder, no address.
bool isLocalPicture(std::string_view source, const fs::path& folder) {
    if (source.empty() || source.find_first_of("/\\:") != std::string_view::npos) {
        return false;
    }
    std::error_code error;
    return fs::is_regular_file(folder / std::string(source), error);
}

// The body with each local picture's src turned into "cid:<file name>", and those pictures.
void inlinePictures(MailDraft& draft, const std::string& html, const fs::path& folder) {
    static constexpr std::string_view kSource = "src=\"";
    std::string body;
    body.reserve(html.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t found = html.find(kSource, at);
        if (found == std::string::npos) {
            break;
        }
        const std::size_t start = found + kSource.size();
        const std::size_t end = html.find('"', start);
        if (end == std::string::npos) {
            break;
        }
        const std::string source = html.substr(start, end - start);
        body.append(html, at, start - at);
        if (isLocalPicture(source, folder)) {
            body += "cid:" + source;
            MailAttachment picture;
            picture.fileName = source;
            picture.contentType = pictureType(source);
            picture.bytes = readFile(folder / source, "page picture");
            picture.contentId = source;
            draft.inlineParts.push_back(std::move(picture));
        } else {
            body += source;
        }
        at = end;
    }
    body.append(html, at, std::string::npos);
    draft.htmlBody = std::move(body);
}

void attach(MailDraft& draft, const fs::path& file, std::string name, const char* type) {
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error)) {
        return;
    }
    MailAttachment attachment;
    attachment.fileName = std::move(name);
    attachment.contentType = type;
    attachment.bytes = readFile(file, "attachment");
    draft.attachments.push_back(std::move(attachment));
}

}  // namespace

fs::path OutlookSendMail(const OutlookMail& mail) {
    MailDraft draft;
    draft.to = mail.recipient;
    draft.subject = mail.subject;
    inlinePictures(draft, readFile(mail.htmlFile, "message body"), mail.htmlFile.parent_path());
    std::string rtfName = clipped(mail.rtfName);
    if (rtfName.empty()) {
        rtfName = mail.rtfPath.stem().string();
    }
    attach(draft, mail.rtfPath, rtfName + ".rtf", "application/rtf");
    attach(draft, fs::path(mail.attachmentName), fs::path(mail.attachmentName).filename().string(),
           "application/octet-stream");
    fs::path message = mail.htmlFile;
    message.replace_extension(".eml");
    writeDraft(draft, message);
    os::osServices().openDocument(message.string());
    return message;
}

}  // namespace qv::mail
