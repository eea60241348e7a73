#pragma once
// The contractor and warehouse filters shared by the RAKS posting export (report 34) and the
// register export to Vemor (report 25): the options as the variant keeps them, the pickers
// asked before an export runs, the SQL conditions they give, and the part of the option window
// that edits them ("Kontrahent", "Magazyn", the names with their picker buttons and the
// "Zapytaj przed wydrukiem" boxes). The VAT registers' option windows (reports 9 and 10) edit
// the same filters with the marked contractors in place of one chosen contractor.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/variant_window.h"
#include "platform/runtime/windows/events.h"

namespace qv::registers {

// The filter keys of a variant: the switches are whole numbers, the ids are kept as the text
// of a number and each reader makes its id of it.
namespace key {
using framework::KeyType;
using framework::VariantKey;
inline constexpr VariantKey ZapytajOKontrahenta{.name = "ZapytajOKontrahenta",
                                                .type = KeyType::Long};
inline constexpr VariantKey ZapytajOMagazyn{.name = "ZapytajOMagazyn", .type = KeyType::Long};
inline constexpr VariantKey ZapytajOGrupe{.name = "ZapytajOGrupe", .type = KeyType::Long};
inline constexpr VariantKey Dostawca{.name = "Dostawca", .type = KeyType::Long};
inline constexpr VariantKey Magazyny{.name = "Magazyny", .type = KeyType::Long};
inline constexpr VariantKey IdMagazynu{.name = "IdMagazynu", .type = KeyType::Text};
inline constexpr VariantKey IdKontrahenta{.name = "IdKontrahenta", .type = KeyType::Text};
inline constexpr VariantKey IdGrupy{.name = "IdGrupy", .type = KeyType::Text};
}  // namespace key

// The eight filter keys in the order the option windows save them.
inline constexpr const framework::VariantKey* KluczeFiltrow[] = {
    &key::ZapytajOKontrahenta, &key::ZapytajOGrupe, &key::Dostawca,
    &key::IdKontrahenta,       &key::IdGrupy,       &key::Magazyny,
    &key::ZapytajOMagazyn,     &key::IdMagazynu};

// The filter options of a variant.
struct FiltryRaks {
    std::int32_t ZapytajOKontrahenta = 0, ZapytajOMagazyn = 0, ZapytajOGrupe = 0;
    // Contractors: 0 all, 1 one contractor, 2 a classification, 3 a price group.
    std::int32_t Dostawca = 0;
    // Warehouses: 0 the current one, 1 all, 2 one warehouse.
    std::int32_t Magazyny = 0;
    double IdMagazynu = 0, IdKontrahenta = 0, IdGrupy = 0;
};

// Reads the filter options of the current variant (WARTOSCPARAMETRU; never saved is 0).
FiltryRaks czytajFiltryRaks();

// The pickers the variant asks for, in this order: the classification (Dostawca 2) or the price
// group (Dostawca 3), the contractor, the warehouse of the current company. Each choice replaces
// the id of the options; false as soon as one picker is left without a choice.
bool zapytajOFiltry(FiltryRaks& filtry);

// The contractor and warehouse conditions (" and …", empty for none). With Magazyny 0 the
// current warehouse is the one: `filtry.IdMagazynu` takes it.
struct WarunkiFiltrow {
    std::string kontrahent, magazyn;
};
WarunkiFiltrow warunkiFiltrow(FiltryRaks& filtry, std::int32_t biezacyMagazyn);

// Whether a variant key is one of the eight filter keys.
bool kluczFiltru(std::string_view key);

// What "Kontrahent" 1 stands for: one chosen contractor ("Wybrany", its ask box "Zapytaj przed
// wydrukiem"), or, in the VAT registers, the contractors marked in the picker ("Zaznaczeni", its
// ask box "Zapytaj o kontrahentów przed wydrukiem").
enum class WyborKontrahenta { Wybrany, Zaznaczeni };

// The filter controls of an option window, in tab order, under a parent (a tab, or none).
std::vector<framework::OptionControl> kontrolkiFiltrow(
    std::string_view parent, WyborKontrahenta wybor = WyborKontrahenta::Wybrany);

// An option window whose variant holds the filters: it loads the eight filter keys and the
// names of the chosen contractor, warehouse and group, keeps the controls' dependencies, runs
// the pickers of the three buttons and refuses "Zatwierdź" while a filter lacks its choice.
// A window adds its own controls around kontrolkiFiltrow() and saves the keys in its own order
// through zapiszFiltr(). The radios of every option give 0, 1, … in their screen order unless
// the window gives them other values.
class OknoFiltrowRaks : public framework::VariantWindow {
  public:
    // The variant id by value: a saved new variant's id is not handed back.
    OknoFiltrowRaks(std::string procedura, double reportId, framework::VariantIdByValue variantId,
                    std::string_view nazwa, std::span<const framework::OptionControl> kontrolki);
    // The variant id by reference: it receives the id saved.
    OknoFiltrowRaks(std::string procedura, double reportId, double& variantId,
                    std::string_view nazwa, std::span<const framework::OptionControl> kontrolki);

    temba::Level TakeAccepted() override;

    // The warning title of the window's checks.
    static constexpr std::string_view kTytulOstrzezenia = "TOVARIX:Ostrzeżenie";

  protected:
    // The contractor picker keeps the marked contractors (usage 120) in the user's kept set
    // `zbior`: with any marked, IdKontrahenta is -1 and the name reads "Zaznaczeni kontrahenci
    // (n)"; opening a variant with -1 puts the kept marks back. Without it the picker takes
    // the one contractor chosen.
    void zachowujZaznaczonych(std::int32_t zbior) { zbiorZaznaczonych_ = zbior; }
    // The icon of the checks' warnings (an exclamation mark unless set).
    void ikonaOstrzezenia(win::Icon ikona) { ikona_ = ikona; }

    // The filter keys from the variant, the names shown beside them.
    void wczytajFiltry();
    // Saves the key when it is one of the eight filter keys; false for any other key.
    bool zapiszFiltr(std::string_view key);
    // Saves the eight filter keys in the order every window built on them saves them first:
    // ZapytajOKontrahenta, ZapytajOGrupe, Dostawca, IdKontrahenta, IdGrupy, Magazyny,
    // ZapytajOMagazyn, IdMagazynu.
    void zapiszFiltry();

    void updateFieldStates() override;
    bool checkFields() override;

    // A warning titled kTytulOstrzezenia, the control selected; answers false.
    bool odmow(std::string_view use, std::string_view message);

  private:
    // Moves the focus past a picker button.
    void przejdzDalej(int field);
    void pokazKontrahenta();
    void wybierzKontrahenta();
    void wybierzGrupe();
    void wybierzMagazyn();
    void regulaKontrahenta(double dostawca);
    void regulaMagazynu(double magazyny);

    double idKontrahenta_ = 0, idGrupy_ = 0, idMagazynu_ = 0, dostawca_ = 0, magazyny_ = 0;
    bool zastosowane_ = false;  // the rules applied once, at opening
    std::int32_t zbiorZaznaczonych_ = 0;
    win::Icon ikona_ = win::Icon::Exclamation;
};

}  // namespace qv::registers
