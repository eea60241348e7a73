#include "platform/kit/mail/mail_draft.h"

#include <dlfcn.h>

#include <string>

#include "platform/runtime/files/atomic_file.h"

namespace qv::mail {
namespace {

// The message is formatted by the GMime module (mime_message.cpp), loaded on the first message
// rather than linked: a run that writes no e-mail does not load and relocate GMime, GIO and
// GPGME at start-up. It is looked for where the build put it, then beside the program.
using FormatDraft = bool (*)(const MailDraft&, std::string&, std::string&);

constexpr const char* kModuleName = "libqv_mail_mime.so";

void* openModule(std::string& failures) {
    std::filesystem::path beside = std::filesystem::path("/proc/self/exe");
    std::error_code ignored;
    beside = std::filesystem::read_symlink(beside, ignored).parent_path() / kModuleName;
    for (const std::string& path : {std::string(QV_MAIL_MIME_MODULE), beside.string()}) {
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return module;
        }
        failures += std::string("; ") + dlerror();
    }
    return nullptr;
}

FormatDraft loadFormatter() {
    static const FormatDraft format = []() -> FormatDraft {
        std::string failures;
        void* module = openModule(failures);
        if (module == nullptr) {
            throw MailError("the e-mail module could not be loaded" + failures);
        }
        return reinterpret_cast<FormatDraft>(dlsym(module, "qvFormatMailDraft"));
    }();
    if (format == nullptr) {
        throw MailError("the e-mail module has no qvFormatMailDraft");
    }
    return format;
}

}  // namespace

void writeDraft(const MailDraft& draft, const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    if (!loadFormatter()(draft, bytes, error)) {
        throw MailError(error);
    }
    try {
        files::writeFileAtomically(path, bytes);
    } catch (const files::FileError& e) {
        throw MailError(std::string("the e-mail message could not be written: ") + e.what());
    }
}

}  // namespace qv::mail
