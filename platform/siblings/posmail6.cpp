/*
 * Writes a mail message as an .eml draft into an outbox folder. SENDMAIL records the call before
 * any check, refuses a blank recipient, then reads every attachment into memory, and only after
 * that reserves a file name and writes the draft. A refusal over the recipient or an attachment
 * therefore leaves no file behind. The chosen folder is shared by all threads and guarded by a
 * mutex.
 */
#include "platform/siblings/posmail6.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/kit/mail/html_text.h"
#include "platform/kit/mail/mail_draft.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"

namespace qv::siblings {
namespace {

namespace fs = std::filesystem;

std::mutex& folderMutex() {
    static std::mutex mutex;
    return mutex;
}

fs::path& chosenFolder() {
    static fs::path folder;
    return folder;
}

// Plain text as the body of the draft: the characters HTML gives a meaning escaped, and the
// blanks and line breaks kept as they were typed.
std::string htmlOf(std::string_view text) {
    return "<html><body><div style=\"white-space:pre-wrap\">" + mail::htmlEscape(text) +
           "</div></body></html>";
}

std::optional<std::string> readFile(const fs::path& path, std::string& why) {
    // Checked first because on some systems a folder opens as a stream and fails only when read.
    // The error_code overload does not throw for a missing path, which then fails at the open
    // below.
    std::error_code error;
    if (fs::is_directory(path, error)) {
        why = "to jest folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream content;
    // For an empty file this sets the fail bit on content, not the bad bit on in, so an empty
    // attachment is accepted as an empty string.
    content << in.rdbuf();
    if (in.bad()) {
        why = "błąd odczytu";
        return std::nullopt;
    }
    return content.str();
}

// Takes the first free name "wiadomosc-NNNN.eml" of the folder by making the file at once, so
// that no other message takes it meanwhile and no message is ever replaced.
fs::path reserveMessage(const fs::path& folder) {
    fs::create_directories(folder);
    for (int number = 1;; ++number) {
        char name[32];
        // Four digits is the least width, not a limit: 7 gives "wiadomosc-0007.eml" and 12345
        // keeps all five digits.
        std::snprintf(name, sizeof name, "wiadomosc-%04d.eml", number);
        const fs::path file = folder / name;
        // The "x" mode makes fopen fail when the file exists, so checking and creating are one
        // step.
        if (std::FILE* handle = std::fopen(file.c_str(), "wx")) {
            std::fclose(handle);
            return file;
        }
        // Only a taken name moves on to the next number. Any other error, such as a folder without
        // write permission, would repeat for every number and keep the loop running.
        if (errno != EEXIST) {
            throw fs::filesystem_error("cannot create the message", file,
                                       std::error_code(errno, std::generic_category()));
        }
    }
}

void record(std::uint8_t flag, std::string_view recipient, std::string_view subject,
            std::string_view body, std::string_view fifth,
            const std::vector<std::string>& attachments) {
    std::string files;
    for (const std::string& file : attachments) {
        // The paths become one argument, such as "a.pdf|b.png", so the log entry has six arguments
        // however many files there are.
        files += (files.empty() ? "" : "|") + file;
    }
    recordSiblingCall(
        {.library = "POSMAIL6",
         .entry = "SENDMAIL",
         .arguments = {std::to_string(flag), std::string(recipient), std::string(subject),
                       std::string(body), std::string(fifth), files}});
}

SendMailResult refused(std::string reason) {
    return {false, std::move(reason), {}};
}

}  // namespace

void setOutboxFolder(fs::path folder) {
    std::lock_guard lock(folderMutex());
    chosenFolder() = std::move(folder);
}

fs::path outboxFolder() {
    {
        std::lock_guard lock(folderMutex());
        // An empty path means no folder was chosen, so setting an empty one brings back the
        // default. The result is copied while the lock is held, so the caller has no reference to
        // the shared path.
        if (!chosenFolder().empty()) {
            return chosenFolder();
        }
    }
    return fs::path(temba::glo().CUINSTANCE) / "poczta";
}

SendMailResult SENDMAIL(std::uint8_t flag, std::string_view recipient, std::string_view subject,
                        std::string_view body, std::string_view fifth,
                        const std::vector<std::string>& attachments) {
    record(flag, recipient, subject, body, fifth, attachments);
    if (recipient.find_first_not_of(' ') == std::string_view::npos) {
        return refused("brak adresu odbiorcy");
    }
    mail::MailDraft draft;
    draft.to = std::string(recipient);
    draft.subject = std::string(subject);
    draft.htmlBody = htmlOf(body);
    for (const std::string& file : attachments) {
        std::string why;
        // The first attachment that cannot be read ends the call, and the later ones are not
        // tried.
        std::optional<std::string> bytes = readFile(file, why);
        if (!bytes) {
            return refused("nie można odczytać załącznika " + file + ": " + why);
        }
        mail::MailAttachment attachment;
        attachment.fileName = fs::path(file).filename().string();
        attachment.bytes = std::move(*bytes);
        draft.attachments.push_back(std::move(attachment));
    }
    // Declared outside the try so that the handler can tell how far it got. An empty path means no
    // name was reserved and there is nothing to delete; otherwise the reserved file, possibly half
    // written, is removed.
    fs::path message;
    try {
        message = reserveMessage(outboxFolder());
        mail::writeDraft(draft, message);
    } catch (const std::exception& error) {
        std::error_code ignored;
        if (!message.empty()) {
            // A failed removal is ignored, so the caller gets the reason of the first error.
            fs::remove(message, ignored);
        }
        return refused(error.what());
    }
    return {true, {}, message};
}

}  // namespace qv::siblings
