#pragma once
// The Outlook route of a report's output: when the user's mail program is Outlook, an e-mailed
// report hands its pages to a new message of the mail program instead of writing the unsent
// message itself. The body shows the pages as pictures, the pages' RTF document is attached
// under the report's attachment name, the message is addressed to GLO:EMAILADRESS with the
// subject GLO:SUBJECT, and it is only displayed, never sent.

#include "platform/kit/page_source.h"

namespace qv::framework {

// Acts only when the run is an e-mail (WyslijEmailem); otherwise it only takes the report's
// attachment name as MailOutput's RTFname. When it acted, GLOBALRESPONSE is 2, and the message
// counts as prepared only when it was written.
void WyslijRaportOutlook(const kit::PageSource& pages);

}  // namespace qv::framework
