#include "platform/vorrun/send_email.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kit/mail/html_text.h"
#include "platform/kit/mail/mail_draft.h"
#include "platform/os/os.h"
#include "platform/vorrun/messages.h"

namespace qv::vorrun {
namespace {

// Plain text as HTML: the special characters escaped, line breaks (CR LF, LF or CR) kept.
std::string htmlOf(std::string_view text) {
    std::string out = "<html><body><p>";
    while (true) {
        const std::size_t end = text.find_first_of("\r\n");
        out += mail::htmlEscape(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        out += "<br>";
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return out + "</p></body></html>";
}

std::string draftPath() {
    static std::atomic<int> counter{0};
    return os::osServices().temporaryDirectory() + "Wiadomosc_" + std::to_string(getpid()) + "_" +
           std::to_string(++counter) + ".eml";
}

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return !in.bad();
}

}  // namespace

std::int32_t SENDEMAIL(std::string_view recipient, std::string_view subject,
                       std::string_view attachmentFile, std::string_view body) {
    mail::MailDraft draft;
    draft.to = std::string(recipient);
    draft.subject = std::string(subject);
    draft.htmlBody = htmlOf(body);
    if (!attachmentFile.empty()) {
        mail::MailAttachment attachment;
        std::string path(attachmentFile);
        attachment.fileName = std::filesystem::path(path).filename().string();
        if (!readFile(path, attachment.bytes)) {
            MSG_OSTRZEZENIE("Nie można odczytać pliku załącznika:|" + path);
            return 0;
        }
        draft.attachments.push_back(std::move(attachment));
    }
    std::string path = draftPath();
    try {
        mail::writeDraft(draft, path);
        os::osServices().openDocument(path);
    } catch (const std::exception& error) {
        MSG_OSTRZEZENIE("Nie udało się przygotować wiadomości e-mail.|" +
                        std::string(error.what()));
        return 0;
    }
    return 1;
}

}  // namespace qv::vorrun
