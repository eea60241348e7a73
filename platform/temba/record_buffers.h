#pragma once
// The data library's record buffers: one per table, one per thread. A buffer holds the fields of
// one row that the library's procedures read; a fetch fills it by the row's primary key through a
// statement of its own on the current connection, so the free-SQL channels (VAX, VAX1, VAX2) the
// caller may be reading stay as they are.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/values/decimal.h"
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

// The company (table FIRMA, FIR:).
struct FIRMA {
    double ID_FIRMY = 0;
    std::string NAZWA;
    std::string NAZWA_PELNA;
    std::string NIP;
    std::string REGON;
    std::string NAGLOWEK1;                  // the document header: first line
    std::string NAGLOWEK2;                  // and second line
    std::int32_t ID_ADRESU_DOMYSLNEGO = 0;  // the default address; 0 or less = none
    FixedString<3> SYM_WAL;
    std::string PLIK_LOGO;   // picture file printed beside the header; empty = none
    double ID_RACHUNKU = 0;  // the company's default account (RACHUNEK_FIRMY); 0 = none
};

// A company address valid from DATA on (table ADRESY_FIRMY, ADRFIR:).
struct ADRESY_FIRMY {
    double ID_ADRESU = 0;
    double ID_FIRMY = 0;
    std::int32_t DATA = 0;
    FixedString<1> RODZAJ_ADRESU;  // "S" the seat
    FixedString<40> ULICA;
    FixedString<10> NR_DOMU;
    FixedString<10> NR_LOKALU;
    std::string KOD_POCZTOWY;
    std::string MIEJSCOWOSC;
    FixedString<3> SYM_KRAJU;
    std::string WOJEWODZTWO;
};

// A bank account of the company (table RACHUNEK_FIRMY, RACHFIR:).
struct RACHUNEK_FIRMY {
    double ID_RACHUNKU = 0;
    double ID_FIRMY = 0;
    double ID_BANKU = 0;
    std::string NUMER_RACHUNKU;  // without the check digits
    FixedString<2> LK;           // the check digits
    FixedString<3> SYM_WALUTY;
    std::uint8_t DOMYSLNY = 0;
};

// A bank (table BANKI, BAN:).
struct BANKI {
    double ID_BANKU = 0;
    std::string NAZWA;
    std::string SWIFT;
    std::string MIEJSCOWOSC;
};

// A trade document as its printouts read it (view DOKUMENT_HANDLOWY_RAP, DOKHRAP:): the
// document with its type's signature and the recipient's name and price group. Amounts
// without a suffix are in the base currency, *_WAL in SYM_WAL.
struct DOKUMENT_HANDLOWY_RAP {
    double ID_DOKUMENTU_HANDLOWEGO = 0;
    double ID_FIRMY = 0;
    double ID_MAGAZYNU = 0;
    double ID_TYPU = 0;
    std::string TYP_DOKUMENTU;
    std::uint8_t DOK_HANDLOWY = 0;
    std::uint8_t DOK_KOREKTY = 0;
    FixedString<30> NUMER;
    FixedString<30> NUMER_PARAGONU;
    FixedString<50> MIEJSCE;
    std::int32_t DATA_WYSTAWIENIA = 0;
    std::int32_t DATA_SPRZEDAZY = 0;
    std::int32_t DATA_WPLYWU = 0;
    std::int32_t TERMIN_PLAT = 0;
    std::string FORMA_PLATNOSCI;
    double ID_KONTRAHENTA = 0;
    std::string TYP_PLATNIKA;
    double ID_PLATNIKA = 0;
    double ID_PRACOWNIKA = 0;
    double ID_UZYTKOWNIKA = 0;
    std::string BRUTTO_NETTO;  // "Netto" or "Brutto"
    std::string ODEBRAL;
    FixedString<1000> UWAGI;
    Decimal WARTOSC_NETTO = Decimal().rounded(2);
    Decimal WARTOSC_BRUTTO = Decimal().rounded(2);
    Decimal WARTOSC_NETTO_WAL = Decimal().rounded(2);
    Decimal WARTOSC_BRUTTO_WAL = Decimal().rounded(2);
    Decimal ZAPLACONO = Decimal().rounded(2);
    Decimal ZAPLACONO_WAL = Decimal().rounded(2);
    Decimal ZALICZKI = Decimal().rounded(2);
    FixedString<3> SYM_WAL;
    Decimal KURS_WAL = Decimal().rounded(4);
    std::int32_t DATA_KURSU = 0;
    std::uint8_t DOK_WAL = 0;
    std::uint8_t KRAJOWY_W_WALUCIE = 0;
    std::uint8_t MP = 0;
    double ID_RACHUNKU = 0;
    std::uint8_t GRUPOWANIE = 0;
    std::uint8_t TROJSTRONNY_UE = 0;
    std::uint8_t POTWIERDZONY_UE = 0;
    double ID_FZAL_ORG = 0;
    double ID_FZAL = 0;
    double ID_DOK_KORYGOWANEGO = 0;
    double ID_DOK_ORYGINALNEGO = 0;
    std::int32_t ID_OSTATNIEJ_WERSJI = 0;
    std::uint8_t TRYBREJESTRACJI = 0;
    std::uint8_t DOK_ZABLOKOWANY = 0;
    double SEMAFOR = 0;
    std::uint8_t FISKALNY_OK = 0;
    std::uint8_t ROZLICZONY = 0;
    std::int32_t DATA_OST_ROZLICZENIA = 0;
    FixedString<5> SYGNATURA;  // of the document type
    std::string NAZWA_TYPU;
    std::string NAZWA_KONTRAHENTA;
    double ID_GRUPY_KONTRAHENTA = 0;
    std::uint8_t KOSZTY_W_PLN = 0;  // 1: the document's costs are in złoty
    FixedString<30> NR_PODSTAWY;    // the number of the document this one is issued on
};

// An order's header as the order printouts read it (view ZAMOWIENIE_V, ZAMV:): the order with
// its contractor's name and kind text. Amounts without a suffix are in the base currency,
// *_WAL in SYM_WAL; DOK_WAL is 1 for an order in a foreign currency.
struct ZAMOWIENIE_V {
    double ID_ZAMOWIENIA = 0;
    double ID_FIRMY = 0;
    double ID_MAGAZYNU = 0;
    FixedString<1> RODZAJ;  // "O" from a customer, "D" to a supplier
    FixedString<30> NUMER;
    FixedString<30> NR_ZAMOWIENIA_KLIENTA;  // the customer's own order number
    std::int32_t DATA = 0;
    std::int32_t DATA_REALIZACJI = 0;  // due date
    double ID_KONTRAHENTA = 0;
    double ID_UZYTKOWNIKA = 0;
    double ID_PRACOWNIKA = 0;  // who drew it up; 0 = none
    double ID_RACHUNKU = 0;
    std::string STATUS;
    std::string BRUTTO_NETTO;
    Decimal WARTOSC_NETTO = Decimal().rounded(2);
    Decimal WARTOSC_BRUTTO = Decimal().rounded(2);
    Decimal WARTOSC_NETTO_WAL = Decimal().rounded(2);
    Decimal WARTOSC_BRUTTO_WAL = Decimal().rounded(2);
    Decimal ZALICZKA = Decimal().rounded(2);
    FixedString<3> SYM_WAL;
    Decimal KURS_WAL = Decimal().rounded(4);
    std::uint8_t DOK_WAL = 0;
    std::string UWAGI;
    std::uint8_t DOK_ZABLOKOWANY = 0;
    std::string NAZWA_KONTRAHENTA;
    std::string RODZAJ_TXT;  // "od odbiorcy" or "do dostawcy"
};

// The calling thread's buffers.
FIRMA& firma();
ADRESY_FIRMY& adresyFirmy();
RACHUNEK_FIRMY& rachunekFirmy();
BANKI& banki();
DOKUMENT_HANDLOWY_RAP& dokumentHandlowyRap();
ZAMOWIENIE_V& zamowienieV();

// Fetches by the primary key, as fetchRaport: true when the row was found; otherwise the
// buffer is cleared (and a failed statement leaves its text in lastFetchError()).
bool fetchFirma(double id);
bool fetchAdresFirmy(double id);
bool fetchRachunekFirmy(double id);
bool fetchBanki(double id);
bool fetchDokumentHandlowyRap(double id);

// Keyed reading of ADRESY_FIRMY: the company's latest address of that kind whose date is not
// after `date` (of two on one date, the later entered). True when there is one; otherwise the
// buffer is cleared.
bool fetchAdresFirmyNaDzien(double companyId, std::string_view kind, std::int32_t date);

// Keyed reading of ZAMOWIENIE_V by warehouse and number (the number compared as the database
// compares texts): of two orders with one number in one warehouse, the first entered. True when
// there is one; otherwise the buffer is cleared.
bool fetchZamowienieV(double warehouseId, std::string_view number);

}  // namespace qv::temba
