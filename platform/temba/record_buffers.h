#pragma once
// The data library's record buffers: one per table, one per thread. A buffer holds the fields of
// one row that the library's procedures read; a fetch fills it by the row's primary key through a
// statement of its own on the current connection, so the free-SQL channels (VAX, VAX1, VAX2) the
// caller may be reading stay as they are.

#include <cstdint>
#include <string>

#include "platform/temba/fixed_text.h"

namespace qv::temba {

// A report of the catalogue (table RAPORT).
struct RAPORT {
    double ID_RAPORTU = 0;
    FixedString<50> NAZWA;
    std::string OPIS;
    std::int32_t CRYSTAL = 0;  // 0 built-in, 1 Crystal Reports, 3 report wizard, 4 report server
    std::string PLIK;          // the report's file (outside runners)
    // Parameter flags: 1 = the outside program is handed this value.
    std::uint8_t PAR_FIRMA = 0;
    std::uint8_t PAR_MAGAZYN = 0;
    std::uint8_t PAR_OBIEKT = 0;
    std::uint8_t PAR_ZAKRES_DO = 0;
    std::uint8_t PAR_ZAKRES_OD = 0;
    std::uint8_t PAR_FILTR = 0;
    std::uint8_t PAR_OPIS_ZAKRESU = 0;
    std::string WARUNEK;  // the report's extra condition
    std::string KLUCZ;    // the key expression of the calling list
};

// The calling thread's RAPORT buffer.
RAPORT& raport();

// Fills the calling thread's RAPORT buffer with the row of that id (a whole number). True when the
// row was found. When it was not, or the statement failed, the buffer is cleared and false comes
// back; a failure leaves the driver's text in lastFetchError().
bool fetchRaport(double id);

// The driver's text of the calling thread's last failed fetch; empty after a fetch that ran.
const std::string& lastFetchError();

}  // namespace qv::temba
