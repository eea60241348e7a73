#include "platform/vorrun/send_email.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kit/mail/mail_draft.h"
#include "platform/os/os.h"
#include "platform/vorrun/messages.h"

namespace qv::vorrun {
namespace {

// Plain text as HTML: the special characters escaped, line breaks kept.
std::string htmlOf(std::string_view text) {
    std::string out = "<html><body><p>";
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                if (k + 1 < text.size() && text[k + 1] == '\n') {
                    ++k;
                }
                out += "<br>";
                break;
            case '\n':
                out += "<br>";
                break;
            default:
                out += c;
        }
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
