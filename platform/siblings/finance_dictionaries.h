#pragma once
// The dictionary lookups of financial documents that the payment order opens: currencies,
// standard titles of a document type, and a type's default title. Like the other lookups they
// are small list windows (lookup_window.h) that record their calls in the sibling call log;
// opened with the select request (GLOBALREQUEST 4), a chosen row fills the calling thread's
// record and answers GLOBALRESPONSE 1, anything else leaves it and answers 2.

#include <cstdint>
#include <string>

namespace qv::siblings {

// A row of WALUTY.
struct WALUTY {
    std::string SYM_WALUTY;
    std::string NAZWA;
    std::int32_t BAZOWA = 0;  // 1: the base currency
};
// A row of OPIS_DOK_POZ_FIN.
struct OPIS_DOK_POZ_FIN {
    double ID_OPISU = 0;
    std::string OPIS;
};

WALUTY& waluty();
OPIS_DOK_POZ_FIN& opisDokPozFin();

// The currencies by symbol.
void WALUTY_BRW();
// The standard titles of a financial document type by text; the second argument is taken for
// the callers' form only.
void OPIS_DOK_POZ_BRW(double typeId, std::int32_t mode);
// The default standard title of a financial document type (its title marked DOMYSLNY, the
// lowest id first); empty when it has none or the statement fails. The first argument is taken
// for the callers' form only.
std::string DOMYSLNYOPISDOK(std::int32_t mode, double typeId);

}  // namespace qv::siblings
