// The document export to Vemor.

#include "registers_exports/eksport_do_vemora.h"

namespace qv::registers {

void EKSPORTDOVEMORA() {}

}  // namespace qv::registers
