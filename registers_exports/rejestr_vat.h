#pragma once
// The VAT registers: sales (report 10) and purchase (report 9), each by the standard and by
// the cash method. One engine prints all four; what differs between them is told by
// RodzajRejestru. The choosers pick the cash-method register when GLO:MP is 1.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::framework {
class TextModePrinter;
}

namespace qv::registers {

enum class RodzajRejestru { SprzedazNonMp, SprzedazMp, ZakupNonMp, ZakupMp };

// Report 10: RejestrSprzedazyMP_Rap when GLO:MP is 1, else RejestrSprzedazyNONMP_Rap. `text`
// is the text-printing library a text-mode run (GLO:DRUKUJTEKSTOWO 2) hands its bands to.
void RejestrSprzedazy_Rap(std::uint8_t preview, framework::TextModePrinter* text = nullptr);
void RejestrSprzedazyNONMP_Rap(std::uint8_t preview, framework::TextModePrinter* text = nullptr);
void RejestrSprzedazyMP_Rap(std::uint8_t preview, framework::TextModePrinter* text = nullptr);
// Report 9 (exported): RejestrZakupuMP_Rap when GLO:MP is 1, else RejestrZakupuNONMP_Rap.
void REJESTRZAKUPU_RAP(std::uint8_t preview, framework::TextModePrinter* text = nullptr);
void RejestrZakupuNONMP_Rap(std::uint8_t preview, framework::TextModePrinter* text = nullptr);
void RejestrZakupuMP_Rap(std::uint8_t preview, framework::TextModePrinter* text = nullptr);

// Registers the two choosers with the QD dispatcher and the two option windows with the QD
// router.
void registerRegisterReports();

// The variant of a register as the registers read it.
struct WariantRejestru {
    std::int32_t ZapytajOKontrahenta = 0;
    std::int32_t ZapytajOMagazyn = 0;
    std::int32_t ZapytajOGrupe = 0;
    std::int32_t Dostawca = 0;
    std::int32_t Magazyny = 0;
    double IdMagazynu = 0;
    double IdKontrahenta = 0;
    double IdGrupy = 0;
    std::int32_t KOREKTY = 0;
    std::int32_t NieDrukujMarzy = 0;
    std::int32_t NieDrukujKosztu = 0;
    std::int32_t DokumentyFiskalizowane = 0;
    std::int32_t DrukujFormePlatnosci = 0;
    std::int32_t FormyPlatnosci = 0;
    std::int32_t StawkiVat = 0;
    std::string Stawki;
    std::int32_t Orientacja = 0;
};

// An id saved in a variant as a number for a statement: its whole part, 0 when the text is no
// number.
double idZWariantu(std::string_view text);

// What the selection conditions depend on besides the variant.
struct KontekstRejestru {
    std::string kontekst;      // KONTEKST of PARAMETRYRPORTUG
    std::string filtr;         // FILTR
    std::string filtrSql;      // FILTRSQL, with its marker character
    std::string order;         // ORDER
    std::string filtrDostepu;  // the trade-document access filter
    std::int32_t firma = 0;
    std::int32_t uzytkownik = 0;
    std::int32_t magazyn = 0;  // GLO:ID_MAGAZYNU
    std::int32_t od = 0;       // GLO:DATA_OD_LOC
    std::int32_t doDnia = 0;   // GLO:DATA_DO_LOC (0: open end)
};

// The selection conditions, each beginning with " and " (or empty), and the order.
struct WarunkiRejestru {
    std::string tryb;
    std::string kontrahent;
    std::string magazyn;
    std::string rodzaje;
    std::string zakres;
    std::string order;
    // Every condition in the registers' order.
    std::string wszystkie() const { return tryb + kontrahent + magazyn + rodzaje + zakres; }
    // Every condition but the mode condition.
    std::string bezTrybu() const { return kontrahent + magazyn + rodzaje + zakres; }
};

WarunkiRejestru warunkiRejestru(RodzajRejestru rodzaj, const WariantRejestru& wariant,
                                const KontekstRejestru& kontekst);

// The statements of a run.
struct ZapytaniaRejestru {
    std::string stawkiUzyte;     // the rate codes of the positions (StawkiVat 0)
    std::string licznik;         // rows of the selection
    std::string licznikPozycji;  // the same, limited to positions outside the code list
    std::string glowne;          // the main query
    std::string platnicy;        // each payer and issue day of the main query's rows once
};
// idFzue: the type id of the intra-EU acquisition invoice (sales registers).
ZapytaniaRejestru zapytaniaRejestru(RodzajRejestru rodzaj, const WarunkiRejestru& warunki,
                                    const KontekstRejestru& kontekst, std::int32_t idFzue,
                                    std::string_view kodyWCudzyslowach);
// The width query of the rate codes: one row, one column per code (in their order), each the
// code's net total as text (empty when the register has none of it). kody: at least one.
std::string zapytanieSzerokosci(RodzajRejestru rodzaj, const WarunkiRejestru& warunki,
                                const std::vector<std::string>& kody);

inline constexpr std::size_t kMaxStawek = 10;
// The rate codes of the text Stawki: split at each ",", at most 10 codes, each cut to 4
// characters.
std::vector<std::string> kodyZTekstu(std::string_view stawki);
// Codes between apostrophes (apostrophes doubled), separated by commas, at most 99 characters.
std::string kodyWCudzyslowach(const std::vector<std::string>& kody);

// The payer text wrapped into lines of at most `dlugosc` characters, at most 10 lines.
std::vector<std::string> zawinTekstPlatnika(std::string_view tekst, std::size_t dlugosc);

// The footer default extended once with the company's NIP (" NIP firmy " + NIP).
std::string stopkaZNipem(std::string_view domyslna, std::string_view nip);

// Where the rate columns start and how wide each is.
struct KolumnyStawek {
    std::int32_t x0;
    std::int32_t w;
};
KolumnyStawek kolumnyStawek(RodzajRejestru rodzaj);

// The printed layouts.
const report::Layout& ukladRejestruSprzedazy(bool metodaKasowa);
const report::Layout& ukladRejestruZakupu(bool metodaKasowa);

}  // namespace qv::registers
