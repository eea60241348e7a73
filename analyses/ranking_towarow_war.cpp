// RankingTowarow_War: the goods ranking's variant (the variant id by value). The ranking kind
// chooses the sort list's texts and whether the sales period counts; the direction button adds
// or takes away the descending 100 of the sort code. Picking contractors with some of them
// marked keeps the user's marks under 10120 and stores the contractor id -1; opening such a
// variant puts the kept marks back.

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "analyses/ranking_towarow.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/variants.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::option_window::layout;
using framework::option_window::lineRow;
using framework::option_window::radio;
using temba::Level;
using win::Kind;

namespace key = ranking_towarow;

// Contractor marks are counted under this number. pickContractor copies them from here to 10120,
// and contractorCaption copies them back, so the two constants must always be passed in the same
// order to both calls.
constexpr std::int32_t kMarkedContractors = 120;
constexpr std::int32_t kKeptContractors = 10120;
// Stands in idKontrahenta_ in place of a real contractor id. It differs from 0, so checkFields
// accepts it as a choice made, and contractorCaption tests for it before running any query.
constexpr double kMarked = -1;
// Added on top of a sort code, so the codes themselves must stay below 100: 4 is article name
// ascending, 104 the same descending.
constexpr double kDescending = 100;
constexpr std::string_view WarningTitle = "TOVARIX:Ostrzeżenie";
constexpr std::string_view AscendingIcon = "~malejaco.ico";
constexpr std::string_view DescendingIcon = "~rosnaco.ico";

constexpr std::string_view Dostawca = "?PAR:Dostawca";
constexpr std::string_view WybierzKontrahenta = "?WybierzKontrahenta";
constexpr std::string_view NazwaKontrahenta = "?NazwaKontrahenta";
constexpr std::string_view ZapytajOKontrahenta = "?ZapytajOKontrahenta";
constexpr std::string_view WybierzGrupe = "?WybierzGrupe";
constexpr std::string_view NazwaGrupy = "?NazwaGrupy";
constexpr std::string_view ZapytajOGrupe = "?ZapytajOGrupe";
constexpr std::string_view PominPozycjeZerowe = "?PAR:PominPozycjeZerowe";
constexpr std::string_view ZamienZeraNaSpacje = "?PAR:ZamienZeraNaSpacje";
constexpr std::string_view Sortowanie = "?Sortowanie";
constexpr std::string_view Kierunek = "?Kierunek";
constexpr std::string_view MaxPozycji = "?MaxPozycji";
constexpr std::string_view KategoriaGroup = "?GroupKategoria";
constexpr std::string_view Kategoria = "?Kategoria";
constexpr std::string_view NazwaKategorii = "?NazwaKategorii";
constexpr std::string_view WybierzKategorie = "?WybierzKategorie";
constexpr std::string_view Magazyny = "?PAR:Magazyny";
constexpr std::string_view NazwaMagazynu = "?NazwaMagazynu";
constexpr std::string_view WybierzMagazyn = "?WybierzMagazyn";
constexpr std::string_view ZapytajOMagazyn = "?ZapytajOMagazyn";
constexpr std::string_view WariantRaportu = "?PAR:WariantRaportu";
constexpr std::string_view LiczbaDni = "?LiczbaDni";

constexpr auto Controls = std::to_array<OptionControl>({
    layout(Kind::Option, Dostawca, "Kontrahent", {}),
    radio("?Dostawca:Radio0", "Wszyscy", Dostawca),
    radio("?Dostawca:Radio1", "Zaznaczeni", Dostawca),
    radio("?Dostawca:Radio2", "Wybrana klasyfikacja", Dostawca),
    radio("?Dostawca:Radio3", "Wybrana grupa cenowa", Dostawca),
    layout(Kind::String, NazwaKontrahenta, "", {}),
    layout(Kind::Button, WybierzKontrahenta, "", {}),
    layout(Kind::Check, ZapytajOKontrahenta, "Zapytaj o kontrahentów przed wydrukiem", {}),
    layout(Kind::String, NazwaGrupy, "", {}),
    layout(Kind::Button, WybierzGrupe, "", {}),
    layout(Kind::Check, ZapytajOGrupe, "Zapytaj przed wydrukiem", {}),
    layout(Kind::Check, PominPozycjeZerowe, "Pomiń pozycje z dostawami, zyskiem równym zero", {}),
    layout(Kind::Check, ZamienZeraNaSpacje, "Zamień zera na spacje", {}),
    layout(Kind::Prompt, "?Sortowanie:Prompt", "Sortowanie", {}),
    layout(Kind::DropList, Sortowanie, "", {}),
    layout(Kind::Button, Kierunek, "", {}),
    layout(Kind::Prompt, "?MaxPozycji:Prompt", "Ograniczenie liczby pozycji na wydruku", {}),
    layout(Kind::DropList, MaxPozycji, "", {}),
    layout(Kind::Group, KategoriaGroup, "Kategoria asortymentowa", {}),
    layout(Kind::Check, Kategoria, "Kategoria asortymentowa", KategoriaGroup),
    layout(Kind::String, NazwaKategorii, "", KategoriaGroup),
    layout(Kind::Button, WybierzKategorie, "", KategoriaGroup),
    layout(Kind::Option, Magazyny, "Magazyn", {}),
    radio("?Magazyny:Radio0", "Aktualny", Magazyny),
    radio("?Magazyny:Radio1", "Wszystkie", Magazyny),
    radio("?Magazyny:Radio2", "Wybrany", Magazyny),
    layout(Kind::Entry, NazwaMagazynu, "", {}),
    layout(Kind::Button, WybierzMagazyn, "", {}),
    layout(Kind::Check, ZapytajOMagazyn, "Zapytaj przed wydrukiem", {}),
    layout(Kind::Option, WariantRaportu, "Ranking asortymentu pod względem", {}),
    radio("?WariantRaportu:Radio0", "okresu magazynowania", WariantRaportu),
    radio("?WariantRaportu:Radio1", "wartości przychodów ze sprzedaży", WariantRaportu),
    radio("?WariantRaportu:Radio2", "wartości osiągniętego zysku ze sprzedaży", WariantRaportu),
    layout(Kind::Prompt, "?LiczbaDni:Prompt", "Wartość sprzedaży, zysku za ostanie x dni", {}),
    layout(Kind::DropList, LiczbaDni, "", {}),
    layout(Kind::Prompt, "?F10", "F10", {}),
    layout(Kind::Prompt, "?Esc", "Esc", {}),
});

// The sort texts and their codes.
struct SortChoice {
    std::string_view text;
    int code;
};
// sortChoicesOf cuts this table by position: entries 0 to 4, entry 5, and entries 6 and 7.
// Inserting or moving a row therefore means changing those offsets as well. The codes are what
// variants store, so an existing code must keep its meaning.
constexpr SortChoice SortChoices[] = {
    {" Pozostało[%]", 0},      {" Pozostało(wartość)", 1}, {" Data dostawy", 2},
    {" Numer katalogowy", 3},  {" Nazwa artykułu", 4},     {" Zysk(wartość)", 5},
    {" Sprzedaż(wartość)", 6}, {" Sprzedaż(ilość)", 7},
};
// The variant stores the row number in this list, not the limit written in the text: " 50" is
// stored as 3. Reordering the texts would change what stored variants mean.
constexpr std::string_view LimitChoices[] = {" 10", " 20", " 50", " 100", " bez ograniczenia"};
constexpr std::string_view PeriodChoices[] = {" za ostatnie 7 dni", " za ostatnie 30 dni",
                                              " za ostatnie 90 dni", " za ostatnie 180 dni",
                                              " za ostatnie 365 dni"};
// Runs parallel to PeriodChoices: row n of the list stands for PeriodDays[n - 1]. Here the days
// themselves are stored, so both arrays must keep the same length and order.
constexpr int PeriodDays[] = {7, 30, 90, 180, 365};

// The sort codes a ranking kind offers, in the list's order; the first is the one a code that
// does not fit the kind becomes.
std::span<const SortChoice> sortChoicesOf(double kind) {
    if (kind == 1) {
        return {SortChoices + 6, 2};
    }
    if (kind == 2) {
        return {SortChoices + 5, 1};
    }
    return {SortChoices, 5};
}

// The comparison is exact, including the leading blank each text carries. A text that matches
// nothing gives 0, the same code as the first entry.
int sortCodeOf(std::string_view text) {
    for (const SortChoice& choice : SortChoices) {
        if (choice.text == text) {
            return choice.code;
        }
    }
    return 0;
}

class RankingTowarowWindow final : public framework::VariantWindow {
  public:
    RankingTowarowWindow(double reportId, double variantId, std::string_view previousName)
        : VariantWindow("RankingTowarow_War", "Edycja wariantu", reportId,
                        framework::VariantIdByValue{variantId}, std::string(previousName),
                        Controls) {
        framework::option_window::numberRadios(form());
        for (std::string_view button :
             {WybierzKontrahenta, WybierzGrupe, WybierzKategorie, WybierzMagazyn}) {
            form().control(button).extra["icon"] = "folder.ico";
        }
        form().control(Kierunek).tip = "Ctrl+Up Sortuj rosnąco/malejąco.";
        // These two lists are the same for every ranking kind, so they are filled once. They need
        // their rows before selectLimit and selectPeriod run, because choose takes the displayed
        // text from the rows. The sort list waits for the load, since its rows depend on the kind.
        fillList(MaxPozycji, LimitChoices);
        fillList(LiczbaDni, PeriodChoices);
    }

    // Runs the base handling first and goes on only when that returns Benign and Response is still
    // 0. Then the branch for the accepted control runs, followed by followModes for the radio
    // groups, which have no branch of their own here.
    Level TakeAccepted() override {
        // Taken before the base handler runs, so the dispatch below works on the control that
        // raised this event.
        const int field = event().field;
        const Level level = VariantWindow::TakeAccepted();
        if (level != Level::Benign || Response != 0) {
            return level;
        }
        Update();
        if (field == form().find(WybierzKontrahenta)) {
            pickContractor();
            selectAfter(field);
        } else if (field == form().find(WybierzGrupe)) {
            pickGroup();
            selectAfter(field);
        } else if (field == form().find(WybierzKategorie)) {
            pickCategory();
            selectAfter(field);
        } else if (field == form().find(WybierzMagazyn)) {
            pickWarehouse();
            selectAfter(field);
        } else if (field == form().find(Kierunek)) {
            toggleDirection();
        } else if (field == form().find(Kategoria)) {
            followCategoryBox();
        } else if (field == form().find(Sortowanie)) {
            takeSortChoice();
        } else if (field == form().find(MaxPozycji)) {
            // Keeps the 1-based row number, which is also what selectLimit expects back on load.
            maxPozycji_ = form().control(MaxPozycji).current;
        } else if (field == form().find(LiczbaDni)) {
            const int item = form().control(LiczbaDni).current;
            // Turns the row into days: row 3 gives PeriodDays[2], which is 90. A row outside 1 to
            // 5 falls back to 7 days, keeping the index inside the array.
            liczbaDni_ = item >= 1 && item <= 5 ? PeriodDays[item - 1] : PeriodDays[0];
        }
        // Called after every accepted event, whichever branch ran. It compares the radio values
        // with shown_, so an event that changed none of them has no effect here.
        followModes();
        return level;
    }

  protected:
    // Reads the stored values first and derives captions and list choices from them afterwards.
    // The order matters: the captions need the ids and the contractor mode, and fillSortList needs
    // both WariantRaportu and sortowanie_ in place.
    void loadVariantParameters() override {
        using vorrun::WARTOSCPARAMETRU;
        const auto value = [](const framework::VariantKey& k) {
            return framework::parameterValue(WARTOSCPARAMETRU(k.name));
        };
        setNumber(Dostawca, value(key::Dostawca));
        setNumber(Magazyny, value(key::Magazyny));
        idMagazynu_ = value(key::IdMagazynu);
        idKontrahenta_ = value(key::IdKontrahenta);
        idGrupy_ = value(key::IdGrupy);
        idKategorii_ = std::trunc(value(key::IdKategorii));
        maxPozycji_ = value(key::MaxPozycji);
        sortowanie_ = value(key::Sortowanie);
        setNumber(PominPozycjeZerowe, value(key::PominPozycjeZerowe));
        setNumber(ZamienZeraNaSpacje, value(key::ZamienZeraNaSpacje));
        liczbaDni_ = value(key::LiczbaDni);
        setNumber(WariantRaportu, value(key::WariantRaportu));

        // The category box has no parameter of its own. It is ticked exactly when a positive
        // category id was stored, and followCategoryBox keeps to this by zeroing the id when the
        // box is cleared.
        setNumber(Kategoria, idKategorii_ > 0 ? 1 : 0);
        if (idKategorii_ > 0) {
            setText(NazwaKategorii,
                    temba::cutString(
                        vorrun::FUNCSQL("select nazwa from kategoria_artykulu with (nolock) where "
                                        "id_kategorii=" +
                                        db::sqlNumber(idKategorii_)),
                        29));
        }
        setText(NazwaKontrahenta, contractorCaption());
        // idGrupy_ holds an id from one of two tables, and only the contractor mode tells which: 2
        // means klasyfikacja_kontrahenta, 3 means grupa_kontrahenta. Looking it up without the
        // mode could show the name of an unrelated row.
        if (number(Dostawca) == 2) {
            setText(NazwaGrupy, name("select nazwa from klasyfikacja_kontrahenta where "
                                     "id_klasyfikacji=" +
                                     db::sqlNumber(idGrupy_)));
        } else if (number(Dostawca) == 3) {
            setText(NazwaGrupy, name("select nazwa from grupa_kontrahenta where id_grupy=" +
                                     db::sqlNumber(idGrupy_)));
        }
        setText(NazwaMagazynu,
                name("select nazwa from magazyn where id_magazynu=" + db::sqlNumber(idMagazynu_)));
        // The icon shows the direction of the code the list ends with: a stored code that does
        // not fit the kind is replaced by an ascending one.
        fillSortList();
        showDirection(sortowanie_ >= kDescending);
        selectLimit();
        selectPeriod();
        // Nothing in this class enables this box again, whatever the ranking kind; its loaded
        // value is still written by saveVariantParameters.
        enable(PominPozycjeZerowe, false);
        // Kind 0 ranks by storage time, so the sales period is greyed out for it. liczbaDni_ keeps
        // its value meanwhile and is still saved.
        enable(LiczbaDni, number(WariantRaportu) != 0);
        // Sets the starting point for followModes. Without it a variant loaded with Dostawca 2
        // would look changed from the initial 0 at the first event, and its group id and name
        // would be wiped.
        shown_ = {number(Dostawca), number(Magazyny), number(WariantRaportu)};
    }

    // The warehouse group, then the contractor group.
    void updateFieldStates() override {
        followWarehouseMode();
        followContractorMode();
    }

    // Stops at the first missing choice and moves the focus to the button that supplies it. A
    // ticked ask box lifts the requirement, so mode 1 with id 0 passes when ZapytajOKontrahenta is
    // 1. Mode 0 of either group needs no choice.
    bool checkFields() override {
        const double dostawca = number(Dostawca);
        if (dostawca == 1 && number(ZapytajOKontrahenta) != 1 && idKontrahenta_ == 0) {
            return warn(WybierzKontrahenta, "Proszę wybrać kontrahenta.");
        }
        if ((dostawca == 2 || dostawca == 3) && number(ZapytajOGrupe) != 1 && idGrupy_ == 0) {
            return warn(WybierzGrupe, "Proszę wybrać grupę, klasyfikację kontrahenta.");
        }
        if (number(Magazyny) == 2 && number(ZapytajOMagazyn) != 1 && idMagazynu_ == 0) {
            return warn(WybierzMagazyn, "Proszę wybrać magazyn.");
        }
        return true;
    }

    // The names must match those read in loadVariantParameters. Some values are encoded:
    // MaxPozycji is a list row, Sortowanie may carry the added 100, and IdKontrahenta may be -1.
    // The marks behind that -1 are not written here, as pickContractor has already kept them.
    void saveVariantParameters() override {
        using vorrun::ZAPISZWARTOSCPARAMETRU;
        ZAPISZWARTOSCPARAMETRU(key::Dostawca.name, number(Dostawca));
        ZAPISZWARTOSCPARAMETRU(key::IdKontrahenta.name, idKontrahenta_);
        ZAPISZWARTOSCPARAMETRU(key::IdGrupy.name, idGrupy_);
        ZAPISZWARTOSCPARAMETRU(key::Magazyny.name, number(Magazyny));
        ZAPISZWARTOSCPARAMETRU(key::IdMagazynu.name, idMagazynu_);
        ZAPISZWARTOSCPARAMETRU(key::IdKategorii.name, idKategorii_);
        ZAPISZWARTOSCPARAMETRU(key::MaxPozycji.name, maxPozycji_);
        ZAPISZWARTOSCPARAMETRU(key::Sortowanie.name, sortowanie_);
        ZAPISZWARTOSCPARAMETRU(key::PominPozycjeZerowe.name, number(PominPozycjeZerowe));
        ZAPISZWARTOSCPARAMETRU(key::ZamienZeraNaSpacje.name, number(ZamienZeraNaSpacje));
        ZAPISZWARTOSCPARAMETRU(key::LiczbaDni.name, liczbaDni_);
        ZAPISZWARTOSCPARAMETRU(key::WariantRaportu.name, number(WariantRaportu));
    }

  private:
    // The first column of a name query, empty without a row.
    static std::string name(const std::string& sql) {
        return temba::cutString(vorrun::FUNCSQL(sql), 50);
    }

    static std::string markedCaption() {
        return "Zaznaczeni kontrahenci (" +
               std::to_string(vorrun::ILEZAZNACZONYCH(kMarkedContractors)) + ")";
    }

    // The marked contractors come back from the kept set; an empty kept set gives no caption.
    std::string contractorCaption() {
        if (idKontrahenta_ == kMarked) {
            vorrun::PRZYWROC_TOVARIX_ZAZNACZONE(kMarkedContractors, kKeptContractors);
            return vorrun::ILEZAZNACZONYCH(kKeptContractors) > 0 ? markedCaption() : std::string();
        }
        return name("select nazwa from kontrahent where id_kontrahenta=" +
                    db::sqlNumber(idKontrahenta_));
    }

    template <std::size_t N>
    void fillList(std::string_view use, const std::string_view (&texts)[N]) {
        win::Control& list = form().control(use);
        list.rows.clear();
        for (std::string_view text : texts) {
            list.rows.push_back(lineRow(text));
        }
    }

    // The item counts from 1. Both the row number and the displayed text are set, so the two
    // agree; an item outside the filled rows leaves the text empty. The list must be filled before
    // this is called.
    void choose(std::string_view use, int item) {
        win::Control& list = form().control(use);
        list.current = item;
        list.value = item >= 1 && item <= static_cast<int>(list.rows.size())
                         ? list.rows[item - 1][0].text
                         : std::string();
    }

    // Only rows 2 to 5 are taken as stored; everything else shows row 1. maxPozycji_ itself is not
    // changed here.
    void selectLimit() {
        const int limit = static_cast<int>(maxPozycji_);
        choose(MaxPozycji, limit >= 2 && limit <= 5 ? limit : 1);
    }

    void selectPeriod() {
        for (int i = 0; i < 5; ++i) {
            // The first period is skipped because the fallback after the loop gives the same
            // result for 7 days. A stored 90 selects row 3, while a value not in the table, such
            // as 0, selects row 1 and is replaced by 7.
            if (i > 0 && liczbaDni_ == PeriodDays[i]) {
                choose(LiczbaDni, i + 1);
                return;
            }
        }
        choose(LiczbaDni, 1);
        liczbaDni_ = PeriodDays[0];
    }

    // The sort list of the ranking kind and the choice of the code: a code that fits the kind
    // keeps its direction, any other becomes the kind's first code, ascending.
    void fillSortList() {
        const std::span<const SortChoice> choices = sortChoicesOf(number(WariantRaportu));
        win::Control& list = form().control(Sortowanie);
        list.rows.clear();
        for (const SortChoice& choice : choices) {
            list.rows.push_back(lineRow(choice.text));
        }
        // Drops the direction before comparing. With kind 0, a stored 104 becomes 4 and selects
        // row 5, and sortowanie_ stays 104. After a switch to kind 1 the code 4 is not among 6 and
        // 7, so sortowanie_ becomes 6.
        const int code = static_cast<int>(sortowanie_) % 100;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].code == code) {
                choose(Sortowanie, static_cast<int>(i) + 1);
                return;
            }
        }
        sortowanie_ = choices.front().code;
        choose(Sortowanie, 1);
    }

    // The one place that sets descending_, so the icon and the flag stay in step. Callers pass the
    // direction held in sortowanie_, and takeSortChoice relies on the flag when it builds a new
    // code.
    void showDirection(bool descending) {
        descending_ = descending;
        form().control(Kierunek).extra["icon"] =
            std::string(descending ? DescendingIcon : AscendingIcon);
    }

    // Changes only the direction and leaves the code, so the selected list row stays valid: 4
    // becomes 104, and the next press brings 104 back to 4.
    void toggleDirection() {
        if (sortowanie_ < kDescending) {
            sortowanie_ += kDescending;
            showDirection(true);
        } else {
            sortowanie_ = std::fmod(sortowanie_, kDescending);
            showDirection(false);
        }
    }

    void takeSortChoice() {
        const win::Control& list = form().control(Sortowanie);
        const std::string chosen =
            list.current >= 1 && list.current <= static_cast<int>(list.rows.size())
                ? list.rows[list.current - 1][0].text
                : list.value;
        // The list text carries no direction, so it is added again from descending_. Choosing "
        // Sprzedaż(ilość)" while descending gives 7 + 100 = 107.
        sortowanie_ = sortCodeOf(chosen) + (descending_ ? kDescending : 0);
    }

    void followCategoryBox() {
        const bool on = number(Kategoria) == 1;
        if (!on) {
            // A zero id is what makes the box come back unticked when the variant is opened again.
            idKategorii_ = 0;
            setText(NazwaKategorii, {});
        }
        enable(WybierzKategorie, on);
    }

    // What changed among the three radio groups since the last event.
    void followModes() {
        const double dostawca = number(Dostawca);
        const double magazyny = number(Magazyny);
        const double wariant = number(WariantRaportu);
        if (dostawca != shown_[0]) {
            // Cleared on every change of mode, because an id picked as a classification means
            // nothing as a price group. followContractorMode would not do it when going from 2 to
            // 3, since it leaves the group alone in both modes.
            setText(NazwaGrupy, {});
            idGrupy_ = 0;
            followContractorMode();
        }
        if (magazyny != shown_[1]) {
            followWarehouseMode();
        }
        if (wariant != shown_[2]) {
            enable(LiczbaDni, wariant != 0);
            fillSortList();
            // Needed after fillSortList, which may have replaced a descending code with an
            // ascending one; otherwise the icon and descending_ would still show the old
            // direction.
            showDirection(sortowanie_ >= kDescending);
        }
        shown_ = {dostawca, magazyny, wariant};
    }

    // Only a mode other than 0 and 1 keeps a warehouse. For those two the id, name and ask box are
    // reset, so no leftover choice gets saved with a mode that ignores it.
    void followWarehouseMode() {
        const double mode = number(Magazyny);
        const bool chosen = mode != 0 && mode != 1;
        enable(NazwaMagazynu, chosen);
        enable(ZapytajOMagazyn, chosen);
        if (!chosen) {
            setNumber(ZapytajOMagazyn, 0);
            idMagazynu_ = 0;
            setText(NazwaMagazynu, {});
        }
    }

    // Also drops a -1 that stood for marked contractors. The marks themselves, current and kept,
    // are not touched.
    void clearContractor() {
        enable(WybierzKontrahenta, false);
        enable(ZapytajOKontrahenta, false);
        idKontrahenta_ = 0;
        setText(NazwaKontrahenta, {});
        setNumber(ZapytajOKontrahenta, 0);
    }

    void clearGroup() {
        enable(WybierzGrupe, false);
        enable(ZapytajOGrupe, false);
        idGrupy_ = 0;
        setText(NazwaGrupy, {});
        setNumber(ZapytajOGrupe, 0);
    }

    // Contractor and group exclude each other: mode 1 clears the group, modes 2 and 3 clear the
    // contractor, and mode 0 clears both. The side in use is only enabled, so its loaded or picked
    // value survives, and a mode outside 0 to 3 changes nothing.
    void followContractorMode() {
        const double mode = number(Dostawca);
        if (mode == 0) {
            clearContractor();
            clearGroup();
        } else if (mode == 1) {
            enable(WybierzKontrahenta, true);
            enable(ZapytajOKontrahenta, true);
            clearGroup();
        } else if (mode == 2 || mode == 3) {
            clearContractor();
            enable(WybierzGrupe, true);
            enable(ZapytajOGrupe, true);
        }
    }

    // A pick with contractors marked keeps the marks and refers to them; otherwise the
    // contractor chosen.
    void pickContractor() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        // A cancelled browse leaves before the marks are kept, so the kept set, the id and the
        // caption all stay as they were.
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            return;
        }
        // Called even when nothing is marked; the count of the kept set then decides between -1
        // and the single record chosen in the browse.
        vorrun::ZACHOWAJ_TOVARIX_ZAZNACZONE(kMarkedContractors, kKeptContractors);
        if (vorrun::ILEZAZNACZONYCH(kKeptContractors) > 0) {
            idKontrahenta_ = kMarked;
            setText(NazwaKontrahenta, markedCaption());
        } else {
            idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
            setText(NazwaKontrahenta, temba::cutString(temba::kontrahent().NAZWA, 50));
        }
    }

    // The mode picks the browse and the buffer the id is read from, matching the table used for
    // the name on load. In modes 0 and 1 nothing is opened.
    void pickGroup() {
        const double mode = number(Dostawca);
        if (mode == 2) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::TYP_KONTRAHENTA_BRW();
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                idGrupy_ = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
                setText(NazwaGrupy,
                        temba::cutString(siblings::klasyfikacjaKontrahenta().NAZWA, 50));
            }
        } else if (mode == 3) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::GRUPA_KONTRAHENTA_BRW();
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                idGrupy_ = siblings::grupaKontrahenta().ID_GRUPY;
                setText(NazwaGrupy, temba::cutString(siblings::grupaKontrahenta().NAZWA, 50));
            }
        }
    }

    void pickCategory() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        // The browse gets the warehouse from the global data as text, not the one chosen in this
        // window.
        siblings::KATEGORIA_ARTYKULOW_BRW(std::to_string(temba::glo().ID_MAGAZYNU));
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            // Truncated just as on load, so the id held and saved is a whole number either way.
            idKategorii_ = std::trunc(siblings::kategoriaArtykulu().ID_KATEGORII);
            setText(NazwaKategorii, temba::cutString(siblings::kategoriaArtykulu().NAZWA, 29));
        }
    }

    void pickWarehouse() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::MAGAZYN_BRW(temba::glo().ID_FIRMY);
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idMagazynu_ = siblings::magazyn().ID_MAGAZYNU;
            setText(NazwaMagazynu, temba::cutString(siblings::magazyn().NAZWA, 50));
        }
    }

    // Always returns false, so checkFields can show the message, move the focus and refuse in a
    // single return.
    bool warn(std::string_view use, std::string_view message) {
        win::message(message, WarningTitle, win::Icon::Exclamation, win::button::Ok);
        form().select(form().feq(use));
        return false;
    }

    // Holds 0 for no choice, -1 for the marked contractors, or a contractor's id.
    double idKontrahenta_ = 0;
    double idGrupy_ = 0;
    double idMagazynu_ = 0;
    double idKategorii_ = 0;
    double maxPozycji_ = 0;
    // The sort code, plus 100 when descending. fillSortList keeps the code within those the
    // current ranking kind offers.
    double sortowanie_ = 0;
    double liczbaDni_ = 0;
    // Repeats the direction contained in sortowanie_, so that a newly chosen sort text can keep
    // it.
    bool descending_ = false;
    // The values of Dostawca, Magazyny and WariantRaportu, in that order, as last handled.
    // followModes reads them by index, so the order must be the same wherever the array is filled.
    std::array<double, 3> shown_{};
};

}  // namespace

// The window lives only for this call, and the caller gets the string its run returns. The
// previous name is copied into the window, so the view need not outlive the construction.
std::string RankingTowarow_War(double reportId, double variantId, std::string_view previousName) {
    RankingTowarowWindow window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::analyses
