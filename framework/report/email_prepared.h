#pragma once
// Whether the last report run really prepared its e-mail message. A report answers 2 both after
// an e-mail message and when it was cancelled or had nothing to print, so the dispatchers ask
// this before they lock the printed document after an e-mail run.

namespace qv::framework {

// The output tail calls this when it has written the e-mail message or handed the pages to the
// mail program. One flag per thread, where the run happens.
void markEmailPrepared();
bool emailPrepared();
// The dispatchers clear it before each report they call.
void clearEmailPrepared();

}  // namespace qv::framework
