#include "platform/kit/mail/open_message.h"

#include <exception>
#include <string>

#include "platform/os/os.h"
#include "platform/runtime/windows/screen.h"

namespace qv::mail {

void openMessage(const std::filesystem::path& message) {
    try {
        os::osServices().openDocument(message.string());
    } catch (const std::exception& error) {
        win::message("Wiadomość " + message.string() +
                         " została zapisana, ale nie można jej otworzyć.|" + error.what(),
                     "E-mail", win::Icon::Exclamation);
    }
}

}  // namespace qv::mail
