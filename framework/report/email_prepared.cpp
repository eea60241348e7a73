#include "framework/report/email_prepared.h"

#include <utility>

namespace qv::framework {

namespace {

struct EmailOutcome {
    bool prepared = false;
    std::optional<std::string> failure;
};

EmailOutcome& outcome() {
    thread_local EmailOutcome last;
    return last;
}

}  // namespace

void markEmailPrepared() {
    outcome().prepared = true;
}

bool emailPrepared() {
    return outcome().prepared;
}

void markEmailFailed(std::string why) {
    outcome().failure = std::move(why);
}

std::optional<std::string> emailFailure() {
    return outcome().failure;
}

void clearEmailPrepared() {
    outcome() = EmailOutcome{};
}

}  // namespace qv::framework
