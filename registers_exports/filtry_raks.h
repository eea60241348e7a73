#pragma once
// The contractor and warehouse filters shared by the RAKS posting export (report 34) and the
// register export to Vemor (report 25): the options as the variant keeps them, the pickers
// asked before an export runs, the SQL conditions they give, and the part of the option window
// that edits them ("Kontrahent", "Magazyn", the names with their picker buttons and the
// "Zapytaj przed wydrukiem" boxes).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/variant_window.h"

namespace qv::registers {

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

// An id as SQL takes it: the whole number, without decimals.
std::string idSql(double id);

// The filter controls of an option window, in tab order, under a parent (a tab, or none).
std::vector<framework::OptionControl> kontrolkiFiltrow(std::string_view parent);

// An option window whose variant holds the filters: it loads the eight filter keys and the
// names of the chosen contractor, warehouse and group, keeps the controls' dependencies, runs
// the pickers of the three buttons and refuses "Zatwierdź" while a filter lacks its choice.
// A window adds its own controls around kontrolkiFiltrow() and saves the keys in its own order
// through zapiszFiltr().
class OknoFiltrowRaks : public framework::VariantWindow {
  public:
    OknoFiltrowRaks(std::string procedura, double reportId, double variantId,
                    std::string_view nazwa, std::span<const framework::OptionControl> kontrolki);

    temba::Level TakeAccepted() override;

    // The warning title of the window's checks.
    static constexpr std::string_view kTytulOstrzezenia = "TOVARIX:Ostrzeżenie";

  protected:
    // The filter keys from the variant, the names shown beside them.
    void wczytajFiltry();
    // Saves the key when it is one of the eight filter keys; false for any other key.
    bool zapiszFiltr(std::string_view key);

    void updateFieldStates() override;
    bool checkFields() override;

    // A warning titled kTytulOstrzezenia, the control selected; answers false.
    bool odmow(std::string_view use, std::string_view message);

  private:
    // Moves the focus past a picker button.
    void przejdzDalej(int field);
    void wybierzKontrahenta();
    void wybierzGrupe();
    void wybierzMagazyn();

    double idKontrahenta_ = 0, idGrupy_ = 0, idMagazynu_ = 0, dostawca_ = 0;
};

}  // namespace qv::registers
