#pragma once
// The record buffers of the contractor table: KON: (KONTRAHENT) and KON3: (KONTRAHENT3, the
// same table under its second name, joined as a contractor's payer). One of each per thread.
// The contractor list fills KON: with the contractor chosen; its callers read it from there.

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/values/decimal.h"
#include "platform/temba/fixed_text.h"

namespace qv::temba {

struct KONTRAHENT {
    double ID_KONTRAHENTA = 0;
    std::int32_t ID_FIRMY = 0;
    std::string NAZWA;
    std::string NIP;
    std::string MIEJSCOWOSC;
    std::string KOD_POCZTOWY;
    std::string ULICA_LOKAL;
    std::string SYM_KRAJU;
    std::string WYROZNIK;
    std::int32_t KOD_KONTRAHENTA = 0;  // the bookkeeping account number
    std::string KOD_KRESKOWY;
    std::string RAKS_KOD_KONTRAHENTA;
    std::array<std::string, 10> POLE;  // POLE1 ... POLE10: the classifier values
    std::string UWAGI;
    double ID_GRUPY = 0;
    std::uint8_t POKAZUJ_OSTRZEZENIE = 0;
    FixedString<30> FORMA_PLATNOSCI;
    std::int32_t TERMIN_NALEZNOSCI = 0;
    std::int32_t TERMIN_ZOBOWIAZAN = 0;
    double ID_PLATNIKA = 0;
    Decimal LIMIT_KUPIECKI = Decimal().rounded(4);
    Decimal DOMYSLNY_RABAT = Decimal().rounded(2);
    std::uint8_t BLOKOWANIE = 0;
    double SEMAFOR = 0;  // the user editing the record; 0 or less = free
    std::uint8_t FLAGA_STANU = 0;
    std::uint8_t ZABLOKOWANY = 0;  // 1 = blocked
    std::string ULICA_LOKAL_KOR;
    std::string KOD_POCZTOWY_KOR;
    std::string MIEJSCOWOSC_KOR;
    std::string NAZWA_PELNA;  // the full name printed on documents
    std::string WOJEWODZTWO;
    std::string REGON;
    std::string ADRES_EMAIL;
    std::int64_t PESEL = 0;           // a natural person's PESEL number, 0 for none
    std::string DOKUMENT_TOZSAMOSCI;  // the identity document's kind, number and issuer
    std::string NR_DOKUMENTU_TOZSAMOSCI;
    std::string DOKUMENT_WYDANY_PRZEZ;
};

// The calling thread's KON: and KON3: buffers.
KONTRAHENT& kontrahent();
KONTRAHENT& kontrahent3();

// Fills the calling thread's KON: buffer with the contractor of that id (KON:PK_KONTRAHENT).
// True when the row was found; otherwise the buffer is cleared and false comes back (a failed
// statement leaves the driver's text in lastFetchError(), record_buffers.h).
bool fetchKontrahent(double id);

}  // namespace qv::temba
