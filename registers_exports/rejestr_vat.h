#pragma once
// The VAT registers: sales (report 10) and purchase (report 9), each by the standard and by
// the cash method. One engine prints all four; what differs between them is told by
// RodzajRejestru. The choosers pick the cash-method register when GLO:MP is 1.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"
#include "registers_exports/filtry_raks.h"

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

// The register's own keys after the filters'. The payment-form switch is saved as "1" or "0"
// and read as an id (idZWariantu), like the filters' ids.
namespace key {
inline constexpr VariantKey KOREKTY{.name = "KOREKTY", .type = KeyType::Long};
inline constexpr VariantKey DokumentyFiskalizowane{.name = "DokumentyFiskalizowane",
                                                   .type = KeyType::Long};
inline constexpr VariantKey NieDrukujMarzy{.name = "NieDrukujMarzy", .type = KeyType::Long};
inline constexpr VariantKey NieDrukujKosztu{.name = "NieDrukujKosztu", .type = KeyType::Long};
inline constexpr VariantKey DrukujFormePlatnosci{.name = "DrukujFormePlatnosci",
                                                 .type = KeyType::Text};
inline constexpr VariantKey FormyPlatnosci{.name = "FormyPlatnosci", .type = KeyType::Long};
inline constexpr VariantKey StawkiVat{.name = "StawkiVat", .type = KeyType::Long};
inline constexpr VariantKey Stawki{.name = "Stawki", .type = KeyType::Text, .cut = 49};
inline constexpr VariantKey Orientacja{.name = "Orientacja", .type = KeyType::Long};
}  // namespace key

// The variant as the register reads it: the ids and the payment-form switch as their text,
// which idZWariantu turns into the numbers of WariantRejestru.
struct OdczytWariantuRejestru : WariantRejestru {
    std::string IdMagazynuTekst, IdKontrahentaTekst, IdGrupyTekst, DrukujFormePlatnosciTekst;
};

// The keys each register reads, in the order it reads them: the filters', then its own. The
// purchase register has no margin, own-cost or payment-form summary.
using PoleRejestru = framework::VariantField<OdczytWariantuRejestru>;
inline constexpr PoleRejestru PolaFiltrowRejestru[] = {
    {key::ZapytajOKontrahenta, &OdczytWariantuRejestru::ZapytajOKontrahenta},
    {key::ZapytajOMagazyn, &OdczytWariantuRejestru::ZapytajOMagazyn},
    {key::ZapytajOGrupe, &OdczytWariantuRejestru::ZapytajOGrupe},
    {key::Dostawca, &OdczytWariantuRejestru::Dostawca},
    {key::Magazyny, &OdczytWariantuRejestru::Magazyny},
    {key::IdMagazynu, &OdczytWariantuRejestru::IdMagazynuTekst},
    {key::IdKontrahenta, &OdczytWariantuRejestru::IdKontrahentaTekst},
    {key::IdGrupy, &OdczytWariantuRejestru::IdGrupyTekst},
};
inline constexpr PoleRejestru PolaRejestruSprzedazy[] = {
    {key::KOREKTY, &OdczytWariantuRejestru::KOREKTY},
    {key::NieDrukujMarzy, &OdczytWariantuRejestru::NieDrukujMarzy},
    {key::NieDrukujKosztu, &OdczytWariantuRejestru::NieDrukujKosztu},
    {key::DokumentyFiskalizowane, &OdczytWariantuRejestru::DokumentyFiskalizowane},
    {key::DrukujFormePlatnosci, &OdczytWariantuRejestru::DrukujFormePlatnosciTekst},
    {key::FormyPlatnosci, &OdczytWariantuRejestru::FormyPlatnosci},
    {key::StawkiVat, &OdczytWariantuRejestru::StawkiVat},
    {key::Stawki, &OdczytWariantuRejestru::Stawki},
    {key::Orientacja, &OdczytWariantuRejestru::Orientacja},
};
// The purchase register also reads DokumentyFiskalizowane, which its option window does not
// save: the key holds nothing, so 0, unless the variant was written elsewhere.
inline constexpr PoleRejestru PolaRejestruZakupu[] = {
    {key::KOREKTY, &OdczytWariantuRejestru::KOREKTY},
    {key::DokumentyFiskalizowane, &OdczytWariantuRejestru::DokumentyFiskalizowane},
    {key::DrukujFormePlatnosci, &OdczytWariantuRejestru::DrukujFormePlatnosciTekst},
    {key::StawkiVat, &OdczytWariantuRejestru::StawkiVat},
    {key::Stawki, &OdczytWariantuRejestru::Stawki},
    {key::Orientacja, &OdczytWariantuRejestru::Orientacja},
};

// The keys in the order the option windows save them: the filters', then the register's.
inline constexpr const framework::VariantKey* KluczeRejestruSprzedazy[] = {
    &key::ZapytajOKontrahenta,
    &key::ZapytajOGrupe,
    &key::Dostawca,
    &key::IdKontrahenta,
    &key::IdGrupy,
    &key::Magazyny,
    &key::ZapytajOMagazyn,
    &key::IdMagazynu,
    &key::KOREKTY,
    &key::DokumentyFiskalizowane,
    &key::NieDrukujMarzy,
    &key::NieDrukujKosztu,
    &key::DrukujFormePlatnosci,
    &key::FormyPlatnosci,
    &key::StawkiVat,
    &key::Stawki,
    &key::Orientacja};
inline constexpr const framework::VariantKey* KluczeRejestruZakupu[] = {&key::ZapytajOKontrahenta,
                                                                        &key::ZapytajOGrupe,
                                                                        &key::Dostawca,
                                                                        &key::IdKontrahenta,
                                                                        &key::IdGrupy,
                                                                        &key::Magazyny,
                                                                        &key::ZapytajOMagazyn,
                                                                        &key::IdMagazynu,
                                                                        &key::KOREKTY,
                                                                        &key::DrukujFormePlatnosci,
                                                                        &key::StawkiVat,
                                                                        &key::Stawki,
                                                                        &key::Orientacja};
static_assert(framework::savesEvery(KluczeRejestruSprzedazy, PolaFiltrowRejestru,
                                    PolaRejestruSprzedazy));
namespace detail {
// The purchase window's keys and DokumentyFiskalizowane: every key the purchase register reads.
consteval bool zakupCzytaZapisaneIFiskalne() {
    std::array<const framework::VariantKey*, std::size(KluczeRejestruZakupu) + 1> keys{};
    std::copy(std::begin(KluczeRejestruZakupu), std::end(KluczeRejestruZakupu), keys.begin());
    keys.back() = &key::DokumentyFiskalizowane;
    return framework::savesEvery(keys, PolaFiltrowRejestru, PolaRejestruZakupu);
}
}  // namespace detail
static_assert(detail::zakupCzytaZapisaneIFiskalne());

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
