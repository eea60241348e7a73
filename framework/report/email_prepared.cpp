#include "framework/report/email_prepared.h"

namespace qv::framework {

namespace {
thread_local bool emailWasPrepared = false;
}

void markEmailPrepared() {
    emailWasPrepared = true;
}

bool emailPrepared() {
    return emailWasPrepared;
}

void clearEmailPrepared() {
    emailWasPrepared = false;
}

}  // namespace qv::framework
