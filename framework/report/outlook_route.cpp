#include "framework/report/outlook_route.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/mail_output.h"
#include "app/output_state.h"
#include "framework/report/email_prepared.h"
#include "platform/kit/html_writer.h"
#include "platform/kit/mail/mail_draft.h"
#include "platform/kit/mail/mail_tag.h"
#include "platform/kit/mail/outlook.h"
#include "platform/kit/rtf_writer.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"

namespace qv::framework {
namespace fs = std::filesystem;
namespace {

// The working folder with its closing "/": the one set by the host, or the temporary
// folder's VH.
std::string workingDirectory(std::string folder) {
    if (folder.empty()) {
        return temba::glo().CUTEMP + "/VH/";
    }
    if (folder.back() != '/' && folder.back() != '\\') {
        folder += '/';
    }
    return folder;
}

// Everything the route wrote that does not stay, removed however the route ends.
class TemporaryFiles {
  public:
    ~TemporaryFiles() {
        std::error_code ignored;
        for (const fs::path& file : files_) {
            if (!fs::is_directory(file, ignored)) {  // never a folder that was in the way
                fs::remove(file, ignored);
            }
        }
    }
    void add(fs::path file) { files_.push_back(std::move(file)); }
    void add(const std::vector<fs::path>& files) {
        files_.insert(files_.end(), files.begin(), files.end());
    }
    void keep() { files_.clear(); }

  private:
    std::vector<fs::path> files_;
};

void routeFailed(const std::string& why) {
    markEmailFailed(why);
    win::message("Nie można przygotować wiadomości e-mail.|" + why, "E-mail",
                 win::Icon::Exclamation);
}

// The body: each page drawn as "<tag><n>.png" beside "vh<tag>.html".
void writeBody(const kit::PageSource& pages, const fs::path& body, const std::string& tag,
               TemporaryFiles& written) {
    kit::HtmlOptions options;
    options.title = temba::glo().SUBJECT;
    kit::HtmlWriter writer(body, tag, options);
    try {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            writer.addPage(pages.at(i));
        }
        writer.finish();
    } catch (...) {
        written.add(writer.pictures());
        throw;
    }
    written.add(writer.pictures());
}

// The mail program's new message. Once written it counts as prepared, also when the mail
// program could not be started to show it.
void sendMessage(const mail::OutlookMail& message) {
    try {
        mail::OutlookSendMail(message);
    } catch (const std::system_error& error) {
        markEmailPrepared();
        win::message("Wiadomość " + message.htmlFile.stem().string() +
                         ".eml została zapisana, ale nie można jej otworzyć.|" + error.what(),
                     "E-mail", win::Icon::Exclamation);
        return;
    }
    markEmailPrepared();
}

}  // namespace

void WyslijRaportOutlook(const kit::PageSource& pages) {
    auto& mail = app::mailOutput();
    auto& state = app::outputState();
    if (!state.NazwaPlikuRaportu.empty()) {
        mail.RTFname = state.NazwaPlikuRaportu.str();
    }
    if (state.WyslijEmailem == 0) {
        return;
    }
    temba::GLOBALRESPONSE = temba::RequestCancelled;
    mail.WorkingDir = workingDirectory(mail.WorkingDir);
    win::BusyCursor busy;
    const fs::path folder(mail.WorkingDir);
    try {
        fs::create_directories(folder);
    } catch (const fs::filesystem_error& error) {
        routeFailed(error.what());
        return;
    }
    const std::optional<int> free = mail::freeMailTag(folder, {"vh%.html", "vh%.eml"});
    if (!free) {
        routeFailed("Wszystkie nazwy wiadomości w " + folder.string() +
                    " są zajęte przez niewysłane wiadomości.");
        return;
    }
    mail.RandNo = static_cast<std::uint8_t>(*free);
    mail.RECNO = static_cast<std::int32_t>(pages.size());
    const std::string tag = std::to_string(mail.RandNo);
    mail.FNAME = "vh" + tag + ".html";
    const fs::path body = folder / mail.FNAME;
    const fs::path rtf = folder / (tag + ".RTF");
    mail.RTFpath = rtf.string();

    TemporaryFiles written;  // the page copies and the RTF go however the route ends
    TemporaryFiles unsent;   // the body stays only with a written message
    unsent.add(body);
    try {
        writeBody(pages, body, tag, written);
        written.add(rtf);
        kit::writeRtf(pages, rtf);
        mail::OutlookMail message;
        message.htmlFile = body;
        message.rtfPath = rtf;
        message.rtfName = mail.RTFname.str();
        message.subject = temba::glo().SUBJECT;
        message.recipient = temba::glo().EMAILADRESS;
        message.pageCount = mail.RECNO;
        sendMessage(message);
        unsent.keep();
    } catch (const std::exception& error) {
        routeFailed(error.what());
    }
}

}  // namespace qv::framework
