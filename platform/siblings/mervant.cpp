#include "platform/siblings/mervant.h"

#include <cstdlib>

#include "platform/siblings/lookup_window.h"
#include "platform/temba/globals.h"

namespace qv::siblings {
namespace {

thread_local KONTRAHENT1 contractorRecord;

}  // namespace

KONTRAHENT1& kontrahent1() {
    return contractorRecord;
}

void KONTRAHENT1_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    auto row = detail::runLookup(
        {.library = "MERVANT",
         .entry = "KONTRAHENT1_BRW",
         .title = "Kontrahenci",
         .statement = "select ID_KONTRAHENTA, NAZWA, NIP, MIEJSCOWOSC from KONTRAHENT1 "
                      "where ID_FIRMY=" +
                      company + " order by NAZWA, ID_KONTRAHENTA",
         .hiddenColumns = 1,
         .arguments = {company}});
    if (row) {
        contractorRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1], (*row)[2],
                            (*row)[3]};
    }
}

}  // namespace qv::siblings
