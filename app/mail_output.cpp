#include "app/mail_output.h"

namespace qv::app {

MailOutput& mailOutput() {
    static MailOutput group;
    return group;
}

}  // namespace qv::app
