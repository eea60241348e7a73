#include "platform/vorrun/context.h"

#include "platform/temba/globals.h"

namespace qv::vorrun {

void setContext(const VorrunContext& context) {
    temba::glo().ID_UZYTKOWNIKA = context.ID_UZYTKOWNIKA;
    temba::glo().ID_FIRMY = context.ID_FIRMY;
}

VorrunContext context() {
    return {temba::glo().ID_UZYTKOWNIKA, temba::glo().ID_FIRMY};
}

}  // namespace qv::vorrun
