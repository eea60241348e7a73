#pragma once
// What the runs of the two statements of returns share.

#include "platform/temba/globals.h"

namespace qv::analyses {

// The e-mail globals as a run found them, put back however it ends: the statements' messages
// go to no one and have no subject, and leave the caller's recipient and subject alone.
class MailGlobalsKept {
  public:
    MailGlobalsKept() : recipient_(temba::glo().EMAILADRESS), subject_(temba::glo().SUBJECT) {}
    ~MailGlobalsKept() {
        temba::glo().EMAILADRESS = recipient_;
        temba::glo().SUBJECT = subject_;
    }
    MailGlobalsKept(const MailGlobalsKept&) = delete;
    MailGlobalsKept& operator=(const MailGlobalsKept&) = delete;

  private:
    decltype(temba::GLO::EMAILADRESS) recipient_;
    decltype(temba::GLO::SUBJECT) subject_;
};

}  // namespace qv::analyses
