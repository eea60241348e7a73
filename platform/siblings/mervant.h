#pragma once
// MERVANT, the customer library: its contractor lookup, opened by the library's windows to pick
// a contractor. No customer windows exist here: the lookup is a small list window over the
// company's contractors (lookup_window.h) that records its call in the sibling call log
// (call_log.h). Opened with the select request (GLOBALREQUEST 4), a chosen row fills the calling
// thread's KONTRAHENT1 record and answers GLOBALRESPONSE 1; otherwise the record stays as it was
// and the answer is 2.

#include <cstdint>
#include <string>

namespace qv::siblings {

// A row of KONTRAHENT1 (the contractor table under its second name).
struct KONTRAHENT1 {
    double ID_KONTRAHENTA = 0;
    std::string NAZWA;
    std::string NIP;
    std::string MIEJSCOWOSC;
};

// A row of GRUPA_KONTRAHENTA (a price group).
struct GRUPA_KONTRAHENTA {
    double ID_GRUPY = 0;
    std::string NAZWA;
};

// A row of ARTYKUL (an article of the company).
struct ARTYKUL {
    double ID_ARTYKULU = 0;
    std::string NAZWA;
    std::string INDEKS_KATALOGOWY;
    std::string JEDNOSTKA;
};

// A row of CENA (a price kind of the company: a price column of the articles).
struct CENA {
    double ID_CENY = 0;
    std::string NAZWA;
};

// A row of KATEGORIA_ARTYKULU (an article category).
struct KATEGORIA_ARTYKULU {
    double ID_KATEGORII = 0;
    std::string NAZWA;
};

// The calling thread's KONTRAHENT1, GRUPA_KONTRAHENTA and CENA records.
KONTRAHENT1& kontrahent1();
GRUPA_KONTRAHENTA& grupaKontrahenta();
CENA& cena();
// The calling thread's KATEGORIA_ARTYKULU record.
KATEGORIA_ARTYKULU& kategoriaArtykulu();
// The calling thread's ARTYKUL record.
ARTYKUL& artykul();

// The articles of the company (GLO:ID_FIRMY) by name, "Artykuły"; the list starts at the name
// the article record holds, and a chosen row fills artykul().
void ARTYKUL_BRW();

// The price kinds of the company (GLO:ID_FIRMY) by id, "Rubryki cenowe"; a chosen row fills
// cena().
void CENA_BRW();

// The price groups of the company (GLO:ID_FIRMY) by name.
void GRUPA_KONTRAHENTA_BRW();

// The article categories of the company that keeps the warehouse (its id as text: a whole
// number, anything else names no warehouse and lists nothing) by name, "Kategorie
// asortymentowe"; the list starts at the name the record holds; a chosen row fills
// kategoriaArtykulu().
void KATEGORIA_ARTYKULOW_BRW(const std::string& warehouseId);

// The contractors of the company (GLO:ID_FIRMY) by name.
void KONTRAHENT1_BRW();

// The barcode entry window "Kod kreskowy": the entry ?Kod (at most 29 characters), "OK" (the
// default button) and "Anuluj". Opened with fresh 1 the entry starts empty; with 0 it shows the
// code to correct. 1 when the user accepted a code that is not blank (left in code, cut to 29
// characters); 0 otherwise, and the code stays as it was. Recorded with the code and the flag.
std::uint8_t OKNOKODUKRESKOWEGO(std::string& code, std::uint8_t fresh);

// The contractor's warning note (kind 2 for a contractor); 0 when the user does not go on. No
// customer windows exist here: the call is recorded and answered with what
// setWarningAnswer said (1, go on, until then).
std::uint8_t OSTRZEZENIE(std::uint8_t kind, double contractorId);
void setWarningAnswer(std::uint8_t answer);

}  // namespace qv::siblings
