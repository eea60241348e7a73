#pragma once
// DIKTAR, the dictionaries library: the lookups of provinces, countries and employees that the
// library's windows open to pick a record. No dictionary windows exist here: each lookup is a
// small list window over its table (lookup_window.h) that records its call in the sibling call
// log (call_log.h). Opened with the select request (GLOBALREQUEST 4), a chosen row fills the
// calling thread's record of the table and answers GLOBALRESPONSE 1; otherwise the record stays
// as it was and the answer is 2.

#include <cstdint>
#include <string>

namespace qv::siblings {

// A row of WOJEWODZTWO.
struct WOJEWODZTWO {
    std::int32_t ID_WOJEWODZTWA = 0;
    std::string NAZWA;
};
// A row of KRAJE.
struct KRAJE {
    std::string SYM_KRAJU;
    std::string NAZWA;
    std::int32_t UE = 0;
};
// A row of PRACOWNIK.
struct PRACOWNIK {
    double ID_PRACOWNIKA = 0;
    std::string NAZWISKO;
    std::string IMIE_1;
};

// A row of KLASYFIKACJA_KONTRAHENTA.
struct KLASYFIKACJA_KONTRAHENTA {
    double ID_KLASYFIKACJI = 0;
    std::string NAZWA;
};
// A row of MAGAZYN.
struct MAGAZYN {
    double ID_MAGAZYNU = 0;
    std::string SYMBOL;
    std::string NAZWA;
};

// A row of TYP_DOKUMENTU_MAGAZYNOWEGO (a warehouse document type).
struct TYP_DOKUMENTU_MAGAZYNOWEGO {
    double ID_TYPU = 0;
    double ID_FIRMY = 0;
    std::string SYGNATURA;
    std::string NAZWA;
    std::string RODZAJ;
};

// A row of TABELA_ODSETEK.
struct TABELA_ODSETEK {
    double ID_TABELI = 0;
    std::string NAZWA;
};
// A row of RACHUNEK_FIRMY.
struct RACHUNEK_FIRMY {
    double ID_RACHUNKU = 0;
    std::string LK;
    std::string NUMER_RACHUNKU;
};
// A row of KASY_FIRMY.
struct KASY_FIRMY {
    double ID_KASY = 0;
    std::string SYMBOL;
    std::string NAZWA;
};

// The calling thread's records of the tables.
WOJEWODZTWO& wojewodztwo();
KRAJE& kraje();
PRACOWNIK& pracownik();
KLASYFIKACJA_KONTRAHENTA& klasyfikacjaKontrahenta();
MAGAZYN& magazyn();
TABELA_ODSETEK& tabelaOdsetek();
RACHUNEK_FIRMY& rachunekFirmy();
KASY_FIRMY& kasaFirmy();
TYP_DOKUMENTU_MAGAZYNOWEGO& typDokumentuMagazynowego();

// The provinces by name; the list starts at the name the province record holds.
void WOJEWODZTWO_BRW();
// The countries by symbol; the list starts at the symbol the country record holds.
void KRAJ_BRW();
// The employees of the company (GLO:ID_FIRMY) by surname and first name.
void PRACOWNIK_BRW();
// The contractor classifications of the company (GLO:ID_FIRMY) by name.
void TYP_KONTRAHENTA_BRW();
// The warehouses of a company by symbol.
void MAGAZYN_BRW(double company);
// The warehouse document types of the company (GLO:ID_FIRMY) by signature, "Typy dokumentów
// magazynowych"; the list starts at the signature given, or at the record's when the text is
// blank. The call log keeps the text and the context word (GLO:KONTEKST) it was opened with.
void TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(const std::string& start);
// The interest tables by name.
void TABELA_ODSETEK_BRW();
// The bank accounts of the company (GLO:ID_FIRMY) by number.
void RACHUNKI_FIRMY_BRW();
// The cash desks of a company by symbol.
void KASA_BRW(double company);

}  // namespace qv::siblings
