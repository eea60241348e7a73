// The factoring export.

#include "registers_exports/eksport_do_hellera.h"

namespace qv::registers {

void EKSPORTDOHELLERA() {}

std::string ELIMINACJAPOLSKICHLITER(std::string_view text) {
    return std::string(text);
}

}  // namespace qv::registers
