// The order option windows: one VariantWindow over the options block, and the table of what
// the two windows differ in.

#include "orders/order_option_window.h"

#include <span>
#include <vector>

#include "app/output_state.h"
#include "framework/classifier_checklist.h"
#include "framework/option_window_parts.h"
#include "framework/routers/option_window_registry.h"
#include "framework/routers/order_options.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/vorrun/variants.h"

namespace qv::orders {

namespace {

using framework::OpcjeWydrukuQZ;
using framework::OptionControl;
using framework::QZByteField;
using framework::QZOption;
using framework::VariantKey;
using temba::Level;
using namespace framework::option_window;

// The controls, named after the keys they edit.
constexpr std::string_view CenyUse = "?PAR:Ceny";
constexpr std::string_view IndeksUse = "?PAR:Indeks";
constexpr std::string_view PodsumowanieUse = "?PAR:Podsumowanie";
constexpr std::string_view IndeksBoldUse = "?PAR:IndeksBold";
constexpr std::string_view RodzajeCenUse = "?PAR:RodzajeCen";
constexpr std::string_view SymbolUse = "?PAR:DrukujPKW_SWW";
constexpr std::string_view UwagiUse = "?PAR:Uwagi";
constexpr std::string_view KodKreskowyUse = "?PAR:KodKreskowy";
constexpr std::string_view OpisPozycjiUse = "?PAR:Opis_pozycji";
constexpr std::string_view IdKlientaUse = "?PAR:DrukujIdKlienta";
constexpr std::string_view SortowanieUse = "?PAR:Sortowanie";
constexpr std::string_view KodyEgzUse = "?PAR:DrukujKodyEgz";
constexpr std::string_view LiniaUse = "?PAR:PozycjeRozdzielajLinia";
constexpr std::string_view SklejajUse = "?PAR:SklejajNazInd";
constexpr std::string_view PracownikUse = "?PAR:DrukujPracownika";
constexpr std::string_view NazwyCdUse = "?PAR:NieDrukujNazwyCD";
constexpr std::string_view SwiftUse = "?PAR:KontoSwift";
constexpr std::string_view RabatUse = "?PAR:UkryjKolumneRabatu";
constexpr std::string_view BoldGroup = "?GrupaBold";
constexpr std::string_view DrukujGroup = "?GrupaDrukuj";
constexpr std::string_view DrukujGroup2 = "?GrupaDrukuj2";

// Only the name is given here, so the other members of the key keep the defaults of VariantKey.
// The name has to be one that fieldOf can resolve if the control is to show and save a byte of the
// options block.
constexpr VariantKey key(std::string_view name) {
    return {.name = name};
}

constexpr OptionControl list(std::string_view use, std::string_view name, std::string_view parent) {
    return framework::parameter({.kind = Kind::List, .use = use, .parent = parent}, key(name));
}

// "&Indeks": none, the catalogue index or the trade index.
constexpr std::array<OptionControl, 4> indexOption() {
    // The radios stand in the order of the INDEKS values: followIndex takes 0 as no index, and the
    // printout takes 1 as the catalogue index and 2 as the trade index. A choice put between them
    // would change what stored variants mean.
    return {option(IndeksUse, key("Indeks"), "&Indeks", Tab1),
            radio("?Indeks:Radio0", "brak indeksu", IndeksUse),
            radio("?Indeks:Radio1", "drukuj indeks katalogowy", IndeksUse),
            radio("?Indeks:Radio2", "drukuj indeks handlowy", IndeksUse)};
}

// The bold group with its "Kolumna" list.
constexpr std::array<OptionControl, 3> boldGroup() {
    // The group is a control of its own so that the off tables can name BoldGroup and deal with
    // the caption and the list together. The list edits KolumnaBold through its line number, as
    // lineOffset describes.
    return {layout(Kind::Group, BoldGroup, "&Wyróżnij czcionką pogrubioną", Tab1),
            layout(Kind::Prompt, "?KolumnaBold:Prompt", "Kolumna", BoldGroup),
            list(BoldList, "KolumnaBold", BoldGroup)};
}

// The sorting list in its group.
constexpr std::array<OptionControl, 3> sortGroup(std::string_view group, std::string_view prompt) {
    // Both windows give the group the use name Pozycje, which their off tables name for the
    // sorting option. The order window also puts its separating-line check into this group, so
    // that check shares the group with the sorting list.
    return {layout(Kind::Group, Pozycje, group, Tab1),
            layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", prompt, Pozycje),
            list(SortowanieUse, "Sortowanie", Pozycje)};
}

// Parents are named by their use names, so a renamed sheet, tab or group has to be renamed in its
// children as well. This table alone takes in classifierFields, which is why the class asks
// hasChecklist() before it touches the checklist.
constexpr auto OrderControls = joinControls(
    std::to_array<OptionControl>(
        {layout(Kind::Sheet, Sheet, "", ""), layout(Kind::Tab, Tab1, "&1) Dane dodatkowe", Sheet),
         layout(Kind::Group, DrukujGroup, "Drukuj", Tab1),
         check(CenyUse, key("Ceny"), "&ceny", DrukujGroup),
         check(PodsumowanieUse, key("Podsumowanie"), "&podsumowanie", DrukujGroup),
         check(UwagiUse, key("Uwagi"), "&uwagi", DrukujGroup)}),
    boldGroup(),
    std::to_array<OptionControl>(
        {check(OpisPozycjiUse, key("Opis_pozycji"), "drukuj opis pozycji")}),
    sortGroup("Pozycje", "Sortowanie"),
    std::to_array<OptionControl>(
        {check(LiniaUse, key("PozycjeRozdzielajLinia"), "Pozycje rozdzielaj linią", Pozycje)}),
    indexOption(),
    std::to_array<OptionControl>(
        {check(SklejajUse, key("SklejajNazInd"), "nazwa razem z indeksem"),
         check(NazwyCdUse, key("NieDrukujNazwyCD"), "nie drukuj nazwy cd"),
         check(IndeksBoldUse, key("IndeksBold"), "indeks czcionką pogrubioną"),
         option(RodzajeCenUse, key("RodzajeCen"), "C&eny", Tab1),
         radio("?RodzajeCen:Radio0", "tylko netto", RodzajeCenUse),
         radio("?RodzajeCen:Radio1", "netto i brutto", RodzajeCenUse),
         layout(Kind::Group, DrukujGroup2, "Drukuj", Tab1),
         check(KodKreskowyUse, key("KodKreskowy"), "kod kreskowy (numerycznie)", DrukujGroup2),
         check(IdKlientaUse, key("DrukujIdKlienta"), "identyfikator &kontrahenta", DrukujGroup2),
         check(KodyEgzUse, key("DrukujKodyEgz"), "specyfikację egzemplarzową", DrukujGroup2),
         check(PracownikUse, key("DrukujPracownika"), "pracownika jako sporządzającego dokument",
               DrukujGroup2),
         layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet)}),
    classifierFields(Tab2));

// This window has no controls for Ceny, Podsumowanie, RodzajeCen and KodKreskowy, though
// ProFormaKeys lists them. Their fields are not touched by takeControls, so they are saved with
// the values they were loaded with, if the option applies. The last String control carries on the
// caption of the check above it, which is too long for one line.
constexpr auto ProFormaControls = joinControls(
    std::to_array<OptionControl>({layout(Kind::Sheet, Sheet, "", ""),
                                  layout(Kind::Tab, Tab1, "Dane podstawowe", Sheet),
                                  option(SymbolUse, key("DrukujPKW_SWW"), "Drukuj symbol", Tab1),
                                  radio("?DrukujPKW_SWW:Radio0", " PKWiU", SymbolUse),
                                  radio("?DrukujPKW_SWW:Radio1", " SWW/KU", SymbolUse),
                                  radio("?DrukujPKW_SWW:Radio2", "brak", SymbolUse)}),
    boldGroup(), sortGroup("", "&Sortuj pozycje"), indexOption(),
    std::to_array<OptionControl>(
        {check(IndeksBoldUse, key("IndeksBold"), "indeks czcionką pogrubioną"),
         check(NazwyCdUse, key("NieDrukujNazwyCD"), "nie drukuj nazwy cd"),
         check(SwiftUse, key("KontoSwift"), "Nr konta poprzedzony kodem SWIFT"),
         layout(Kind::Group, DrukujGroup, "", Tab1),
         check(IdKlientaUse, key("DrukujIdKlienta"), "drukuj identyfikator klienta", DrukujGroup),
         check(OpisPozycjiUse, key("Opis_pozycji"), "drukuj &opis pozycji", DrukujGroup),
         check(UwagiUse, key("Uwagi"), "drukuj &uwagi", DrukujGroup),
         check(KodyEgzUse, key("DrukujKodyEgz"), "drukuj specyfikację egzemplarzową", DrukujGroup),
         check(RabatUse, key("UkryjKolumneRabatu"), "ukryj kolumne rabatu", DrukujGroup),
         check(PracownikUse, key("DrukujPracownika"), "drukuj pracownika jako osobę ", DrukujGroup),
         layout(Kind::String, "?PAR:DrukujPracownika:Linia2", "upoważnioną do wystawienia faktury",
                DrukujGroup)}));

// A control whose option does not apply to the report is disabled or hidden.
struct WhenOff {
    // An index of QZOption, the same one that applies() looks up in DostepneOpcjeQZ.
    std::size_t option;
    std::string_view use;
    // False disables the control and leaves it in sight; true takes it out of sight.
    bool hide = false;
};

// Where an option is shown by several controls the row names their group or tab instead of a
// single control. SklejajNazInd has no row because followIndex decides its state on load and after
// each change of the index.
constexpr WhenOff OrderOff[] = {
    {QZOption::Ceny, CenyUse},
    {QZOption::Indeks, IndeksUse},
    {QZOption::Podsumowanie, PodsumowanieUse},
    {QZOption::KolumnaBold, BoldGroup},
    {QZOption::IndeksBold, IndeksBoldUse},
    {QZOption::RodzajeCen, RodzajeCenUse},
    {QZOption::Uwagi, UwagiUse},
    {QZOption::KodKreskowy, KodKreskowyUse},
    {QZOption::DrukujIdKlienta, IdKlientaUse},
    {QZOption::Sortowanie, Pozycje},
    {QZOption::DrukujKodyEgz, KodyEgzUse},
    {QZOption::Opis_pozycji, OpisPozycjiUse, true},
    {QZOption::DrukujPracownika, PracownikUse, true},
    {QZOption::NieDrukujNazwyCD, NazwyCdUse, true},
    {QZOption::PolaDodatkowe, Tab2, true},
};

constexpr WhenOff ProFormaOff[] = {
    {QZOption::Indeks, IndeksUse},         {QZOption::KolumnaBold, BoldGroup},
    {QZOption::IndeksBold, IndeksBoldUse}, {QZOption::DrukujKodyEgz, KodyEgzUse},
    {QZOption::Sortowanie, Pozycje},
};

// The checks that follow the index: without one ("brak indeksu") they are cleared and
// disabled; with one, each is enabled when its option applies.
struct IndexDependent {
    std::size_t option;
    std::string_view use;
};

// Each option here must have a byte field in the block, since followIndex writes 0 through
// qzOptionField without testing the pointer.
constexpr IndexDependent OrderIndexDependents[] = {{QZOption::IndeksBold, IndeksBoldUse},
                                                   {QZOption::SklejajNazInd, SklejajUse}};
constexpr IndexDependent ProFormaIndexDependents[] = {{QZOption::IndeksBold, IndeksBoldUse}};

// The options saved, in order ("PolaDodatkowe" saves its text and then "PrzedPoPozycjach").
constexpr std::size_t OrderKeys[] = {QZOption::Ceny,
                                     QZOption::Indeks,
                                     QZOption::Podsumowanie,
                                     QZOption::KolumnaBold,
                                     QZOption::IndeksBold,
                                     QZOption::RodzajeCen,
                                     QZOption::KodKreskowy,
                                     QZOption::Uwagi,
                                     QZOption::Opis_pozycji,
                                     QZOption::DrukujIdKlienta,
                                     QZOption::DrukujKodyEgz,
                                     QZOption::Sortowanie,
                                     QZOption::SklejajNazInd,
                                     QZOption::DrukujPracownika,
                                     QZOption::NieDrukujNazwyCD,
                                     QZOption::PolaDodatkowe,
                                     QZOption::PozycjeRozdzielajLinia};
// Being listed here is not enough for an option to be saved: saveVariantParameters also asks
// applies() for each one. An option with a control but no entry here would be shown and edited,
// and the change would be lost on saving.
constexpr std::size_t ProFormaKeys[] = {QZOption::Ceny,
                                        QZOption::Indeks,
                                        QZOption::Podsumowanie,
                                        QZOption::KolumnaBold,
                                        QZOption::IndeksBold,
                                        QZOption::RodzajeCen,
                                        QZOption::DrukujPKW_SWW,
                                        QZOption::KodKreskowy,
                                        QZOption::Uwagi,
                                        QZOption::DrukujIdKlienta,
                                        QZOption::Opis_pozycji,
                                        QZOption::DrukujKodyEgz,
                                        QZOption::Sortowanie,
                                        QZOption::DrukujPracownika,
                                        QZOption::NieDrukujNazwyCD,
                                        QZOption::KontoSwift,
                                        QZOption::UkryjKolumneRabatu};

// The first line of the "Kolumna" list: no column in bold.
constexpr std::string_view NoBold = "(nie wyróżniaj żadnej)";

// The columns the order window offers to print in bold, by report.
std::vector<std::string_view> orderBoldColumns(double reportId) {
    // The order of these lines is the stored format: KolumnaBold holds the column's place in the
    // list, and the printout compares that number. For report 207 value 1 is the LP, 2 the name, 3
    // ILOSC_ZAM and 4 ILOSC_ZRE, so a line put in the middle would shift the stored choices. The
    // ids are small whole numbers, which a double holds exactly, so == is sound here.
    if (reportId == 201 || reportId == 202 || reportId == 204) {
        return {"LP liczba porządkowa", "Nazwa towaru lub usługi"};
    }
    if (reportId == 203 || reportId == 205) {
        return {"LP liczba porządkowa", "Nazwa towaru lub usługi", "Symbol PKWiU"};
    }
    if (reportId == 206) {
        return {"Numer zamówienia", "Data wystawienia", "Termin realizacji", "Kontrahent"};
    }
    if (reportId == 207) {
        return {"LP liczba porządkowa", "Nazwa towaru lub usługi", "Zamówiono", "Zrealizowano"};
    }
    // For an id without columns the list holds just its first line, "no column", provided
    // KolumnaBold applies.
    return {};
}

// The id is not needed, but the parameter has to stay because OrderWindow::kolumnyBold points to
// functions of this signature.
std::vector<std::string_view> proFormaBoldColumns(double /*reportId*/) {
    return {"LP liczba porządkowa", "Nazwa towaru lub usługi", "Symbol"};
}

// What the two windows differ in.
struct OrderWindow {
    std::string_view nazwa;
    // The spans own nothing. They view the constexpr tables of this namespace, which last as long
    // as the program; a table built inside a function would leave them dangling.
    std::span<const OptionControl> kontrolki;
    std::span<const std::string_view> sortowanie;
    std::vector<std::string_view> (*kolumnyBold)(double reportId);
    // The "Kolumna" list offers its first line even when "KolumnaBold" does not apply.
    bool boldZawsze;
    // Applied once, when the window loads.
    std::span<const WhenOff> wylaczone;
    // Applied on load and again whenever the index choice changes.
    std::span<const IndexDependent> zaIndeksem;
    // The prices follow "&ceny", and options that do not apply take fixed values.
    bool wymuszone;
    std::span<const std::size_t> klucze;
};

constexpr OrderWindow QZWindow{.nazwa = "QZ_WariantyOkno",
                               .kontrolki = OrderControls,
                               .sortowanie = SortLines,
                               .kolumnyBold = orderBoldColumns,
                               .boldZawsze = false,
                               .wylaczone = OrderOff,
                               .zaIndeksem = OrderIndexDependents,
                               .wymuszone = true,
                               .klucze = OrderKeys};
// The pro forma takes the first four sorting lines, so SORTOWANIE 1 to 4 can be chosen. A variant
// stored with 5 shows no chosen line, and the 5 is kept on saving until the user picks a line,
// because takeControls skips a list whose current line is 0.
constexpr OrderWindow ProFormaWindow{.nazwa = "ProFormaWariantOkno",
                                     .kontrolki = ProFormaControls,
                                     .sortowanie = std::span(SortLines).first(4),
                                     .kolumnyBold = proFormaBoldColumns,
                                     .boldZawsze = true,
                                     .wylaczone = ProFormaOff,
                                     .zaIndeksem = ProFormaIndexDependents,
                                     .wymuszone = false,
                                     .klucze = ProFormaKeys};

// The table of available options is shared output state, so it has to be filled for this report
// before the window opens. Any value but 1 counts as not applying.
bool applies(std::size_t option) {
    return app::outputState().DostepneOpcjeQZ[option] == 1;
}

// The field of the block a control's key edits.
QZByteField fieldOf(std::string_view key) {
    // This key is tested by itself because it has no entry of its own in the list of saved
    // options; it is stored together with PolaDodatkowe.
    if (key == framework::kPrzedPoPozycjachKey) {
        return &OpcjeWydrukuQZ::PRZEDPOPOZYCJACH;
    }
    for (std::size_t k = 0; k < QZOption::Count; ++k) {
        if (framework::qzOptionKey(k) == key) {
            return framework::qzOptionField(k);
        }
    }
    // A null member pointer means the key edits no byte of the block; eachFieldControl then passes
    // over the control.
    return nullptr;
}

// Edits one variant in a private copy of the options block, pg_, with the classifier text apart in
// pola_. Loading fills both, the rules for prices and index adjust pg_, and showControls puts it
// on the form. When a control with consequences is accepted, the order is takeControls, the rule,
// showControls; leaving out the first would overwrite edits not yet read. Saving reads the
// controls once more and writes the options that apply. The order and pro forma windows differ
// just in the OrderWindow they are given.
class OrderVariantWindow : public framework::VariantWindow {
  public:
    OrderVariantWindow(const OrderWindow& opis, double reportId, double& variantId,
                       std::string_view previousName)
        : VariantWindow(std::string(opis.nazwa), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), opis.kontrolki),
          opis_(opis) {
        numberRadios(form());
        // The sorting lines do not depend on the variant, so they are added once here; the bold
        // list depends on the report and its options and is filled in LoadWindow.
        for (std::string_view line : opis.sortowanie) {
            form().control(SortowanieUse).rows.push_back(lineRow(line));
        }
        if (hasChecklist()) {
            framework::setUpClassifierChecklist(form().control(Checklist));
        }
    }

    Level TakeAccepted() override {
        // The field is noted before the base class handles the event, so the tests below refer to
        // the control that raised it whatever the base call does with the event.
        const int field = event().field;
        const Level level = VariantWindow::TakeAccepted();
        // A set Response means the window is already closing, so the dependent controls need no
        // refresh.
        if (level != Level::Benign || Response != 0) {
            return level;
        }
        if (field == form().find(CenyUse)) {
            // The controls are read first because the rule works on pg_, which still holds the old
            // value of the check. showControls then rewrites all field controls, so anything typed
            // or ticked but not read would be lost.
            takeControls();
            followPrices();
            showControls();
        } else if (field == form().find(IndeksUse)) {
            takeControls();
            followIndex();
            showControls();
        } else if (hasChecklist() && field == form().find(Checklist)) {
            framework::toggleClassifierColumn(form().control(Checklist), pola_);
        }
        return level;
    }

  protected:
    Level LoadWindow() override {
        // The steps below work on pg_ and pola_, so the variant must have been loaded by the time
        // this call returns.
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        form().setValue(Sheet, "1");
        if (hasChecklist() && applies(QZOption::PolaDodatkowe)) {
            framework::fillClassifierColumns(form().control(Checklist), "Zamowienie", pola_);
        }
        for (const WhenOff& off : opis_.wylaczone) {
            if (!applies(off.option)) {
                const int feq = form().feq(off.use);
                off.hide ? form().hide(feq) : form().disable(feq);
            }
        }
        // A stored 0 matches no line of the list and would show it empty, so the first order is
        // taken. Where sorting does not apply the 0 stays as it is.
        if (applies(QZOption::Sortowanie) && pg_.SORTOWANIE == 0) {
            pg_.SORTOWANIE = 1;
        }
        if (opis_.wymuszone) {
            followPrices();
        }
        followIndex();
        // The list needs its rows before showControls, which compares the stored column with the
        // number of rows and shows nothing for a line it cannot find.
        fillBoldList();
        if (opis_.wymuszone) {
            // This runs after followPrices so that its values win. With CENY loaded as 0 and Ceny
            // not applying, followPrices first clears BRUTTO and SUMA, and then CENY and SUMA are
            // set to 1 here.
            forceWhatDoesNotApply();
        }
        showControls();
        form().select(form().feq(NameUse));
        return level;
    }

    // The variant is read as the printouts read it: into the options block, and from there.
    void loadVariantParameters() override {
        // WczytajParametryQZ fills the shared block and readOpcjeWydrukuQZ copies it into pg_, so
        // the two calls cannot be swapped. Edits change the copy; they reach the stored variant
        // through saveVariantParameters.
        framework::WczytajParametryQZ(reportId(), variantId());
        pg_ = framework::readOpcjeWydrukuQZ();
        pola_ = files::cp1250ToUtf8(
            std::string_view(pg_.POLADODATKOWE.data(), pg_.POLADODATKOWE.size()));
    }

    void saveVariantParameters() override {
        // Most checks have no handler in TakeAccepted, so their present state gets into pg_ here.
        takeControls();
        for (std::size_t option : opis_.klucze) {
            // A skipped option keeps whatever is stored for it. A CENY forced to 1 because Ceny
            // does not apply is therefore shown but not written.
            if (!applies(option)) {
                continue;
            }
            if (option == QZOption::PolaDodatkowe) {
                // The text is taken from pola_, where the checklist edits it, and not from
                // pg_.POLADODATKOWE, which still holds what was loaded.
                vorrun::ZAPISZWARTOSCPARAMETRU(framework::kPolaDodatkoweKey, pola_);
                vorrun::ZAPISZWARTOSCPARAMETRU(framework::kPrzedPoPozycjachKey,
                                               pg_.PRZEDPOPOZYCJACH);
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(framework::qzOptionKey(option),
                                               pg_.*framework::qzOptionField(option));
            }
        }
    }

  private:
    bool hasChecklist() const { return form().find(Checklist) != 0; }

    // Without prices neither the price kinds nor the summary print; with them the summary does
    // when it applies.
    void followPrices() {
        // This also runs on load, so a variant stored with CENY 1 and SUMA 0 opens with the
        // summary ticked if it applies. The user can clear it afterwards, as the summary check
        // does not call this method.
        if (pg_.CENY == 1) {
            if (applies(QZOption::Podsumowanie)) {
                pg_.SUMA = 1;
            }
            enable(RodzajeCenUse, applies(QZOption::RodzajeCen));
            enable(PodsumowanieUse, applies(QZOption::Podsumowanie));
        } else if (pg_.CENY == 0) {
            // The fields are cleared as well as disabled, so that a tick left from before cannot
            // be saved without prices.
            pg_.BRUTTO = 0;
            pg_.SUMA = 0;
            enable(RodzajeCenUse, false);
            enable(PodsumowanieUse, false);
        }
    }

    // Without an index nothing joins the name to it nor prints it in bold.
    void followIndex() {
        for (const IndexDependent& d : opis_.zaIndeksem) {
            if (pg_.INDEKS == 0) {
                // The tick is cleared for good: choosing an index again enables the check but does
                // not bring the old value back.
                pg_.*framework::qzOptionField(d.option) = 0;
                enable(d.use, false);
            } else {
                enable(d.use, applies(d.option));
            }
        }
    }

    void fillBoldList() {
        win::Control& bold = form().control(BoldList);
        bold.rows.clear();
        // For the order window an option that does not apply leaves the list empty; the pro forma
        // still gets the "no column" line, without the columns.
        if (!opis_.boldZawsze && !applies(QZOption::KolumnaBold)) {
            return;
        }
        bold.rows.push_back(lineRow(NoBold));
        if (applies(QZOption::KolumnaBold)) {
            for (std::string_view column : opis_.kolumnyBold(reportId())) {
                bold.rows.push_back(lineRow(column));
            }
        }
    }

    // Options that do not apply print as the report prints without them.
    void forceWhatDoesNotApply() {
        if (!applies(QZOption::Ceny)) {
            // With no choice on offer the report prints prices and a summary, so the fields are
            // set to show that.
            pg_.CENY = 1;
            pg_.SUMA = 1;
        }
        if (!applies(QZOption::RodzajeCen)) {
            pg_.BRUTTO = 1;
        }
        for (std::size_t option :
             {QZOption::Uwagi, QZOption::KodKreskowy, QZOption::Opis_pozycji}) {
            if (!applies(option)) {
                pg_.*framework::qzOptionField(option) = 0;
            }
        }
    }

    // The line of a list that shows a field: the bold list's first line is "no column".
    static int lineOffset(std::string_view use) { return use == BoldList ? 1 : 0; }

    // Runs over the controls that edit a field of the block, with that field.
    template <class Visit>
    void eachFieldControl(Visit visit) {
        // Groups, prompts and radios without a key have no field and are skipped. Showing and
        // reading both go through here, so they cover the same controls and cannot drift apart.
        for (const OptionControl& c : opis_.kontrolki) {
            if (const QZByteField field = c.key.empty() ? nullptr : fieldOf(c.key)) {
                visit(c, field);
            }
        }
    }

    void showControls() {
        eachFieldControl([this](const OptionControl& c, QZByteField field) {
            if (c.kind != Kind::List) {
                setNumber(c.use, pg_.*field);
                return;
            }
            win::Control& list = form().control(c.use);
            const int line = pg_.*field + lineOffset(c.use);
            // A value beyond the rows leaves the list without a choice and the field in pg_
            // unchanged, so opening and saving does not alter it.
            const bool offered = line >= 1 && line <= static_cast<int>(list.rows.size());
            list.current = offered ? line : 0;
            list.value = offered ? list.rows[line - 1][0].text : std::string();
        });
    }

    // The controls' values into the edited block (a list without a chosen line keeps its field).
    void takeControls() {
        eachFieldControl([this](const OptionControl& c, QZByteField field) {
            if (c.kind != Kind::List) {
                pg_.*field = framework::qzByte(number(c.use));
            } else if (const int line = form().control(c.use).current; line > 0) {
                pg_.*field = static_cast<std::uint8_t>(line - lineOffset(c.use));
            }
        });
    }

    // Held by reference, so the description must outlive the window; both are constexpr objects of
    // this namespace.
    const OrderWindow& opis_;
    OpcjeWydrukuQZ pg_;
    // The classifier text in UTF-8, converted from the code page of the block on loading.
    std::string pola_;
};

std::string editOrderVariant(const OrderWindow& opis, double reportId, double& variantId,
                             std::string_view previousName) {
    // The window lives for this one call. The chosen or new id comes back through variantId, the
    // name as the result, so the caller has to look at both.
    OrderVariantWindow window(opis, reportId, variantId, previousName);
    window.run();
    return window.variantName();
}

}  // namespace

std::string QZ_WariantyOkno(double reportId, double& variantId, std::string_view previousName) {
    return editOrderVariant(QZWindow, reportId, variantId, previousName);
}

std::string ProFormaWariantOkno(double reportId, double& variantId, std::string_view previousName) {
    return editOrderVariant(ProFormaWindow, reportId, variantId, previousName);
}

void registerOrderWindows() {
    // The name must match what the routers look for, and the function must keep the signature they
    // call: report id, variant id by reference, present name.
    framework::registerOptionWindow("QZ_WariantyOkno", &QZ_WariantyOkno);
    framework::registerOptionWindow("ProFormaWariantOkno", &ProFormaWariantOkno);
}

}  // namespace qv::orders
