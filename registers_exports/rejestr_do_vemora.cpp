// The register export to Vemor (report 25).

#include "registers_exports/rejestr_do_vemora.h"

namespace qv::registers {

void REJESTRDOVEMORA(std::uint8_t preview) {
    (void)preview;
}

std::string RejestrDoVemora_War(double, double, std::string_view name) {
    return std::string(name);
}

void registerVemorExports() {}

}  // namespace qv::registers
