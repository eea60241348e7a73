#pragma once
// Whether the last report run really prepared its e-mail message. A report answers 2 both after
// an e-mail message and when it was cancelled or had nothing to print, so the dispatchers ask
// this before they lock the printed document after an e-mail run, and the host asks whether the
// message it was sent for failed.

#include <optional>
#include <string>

namespace qv::framework {

// The output tail calls this when it has written the e-mail message or handed the pages to the
// mail program. One flag per thread, where the run happens.
void markEmailPrepared();
bool emailPrepared();
// The output tail calls this when the message could not be written; `why` says what failed.
void markEmailFailed(std::string why);
// Why the last run's message could not be written; nothing when none failed.
std::optional<std::string> emailFailure();
// The dispatchers clear both before each report they call.
void clearEmailPrepared();

}  // namespace qv::framework
