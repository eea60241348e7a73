#pragma once
// The settlement lists "LISTA TRANSAKCJI ROZRACHUNKOWYCH": the detailed list by payer with the
// clearing entries of each settlement (report 105), the balance sheet of one line of sums per
// payer (report 106) and the short list of one line per settlement (report 103).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::settlements {

void Rozrachunki_bilansowka_szczeg_Rap(std::uint8_t preview);
void Rozrachunki_bilansowka_RapOld(std::uint8_t preview);
void Rozrachunki_skrocone_Rap(std::uint8_t preview);

// The amount columns of a list: the base ones, or those of the settlement's currency.
struct ListColumns {
    std::string brutto = "A.wartosc_brutto";
    std::string zaplacono = "A.razem_zaplacono";
    std::string pozostalo = "A.pozostalo";
    std::string odsetki = "A.suma_odsetek";
};
ListColumns listColumns(bool currency);

// The balance sheet's statement of one payer section: 0 contractors, 1 employees, 2 tax offices.
std::string bilansowkaSql(std::size_t section, const std::string& condition,
                          const ListColumns& columns);

// Days after the due date of a settlement on `today`: 0 when nothing remains or the due date
// is not before today.
std::int64_t dniPo(std::int64_t today, std::int64_t due, bool remains);

enum class ListKind { Szczegolowa, Bilansowka, Skrocona };
const report::Layout& rozrachunkiLayout(ListKind kind);

}  // namespace qv::settlements
