// Przelew_War: the transfer form's option window (reports 112 and 117). The gap and the boxed
// accounts are offered only for preprinted paper; "Drukuj zlecającego" only for report 117.

#include "finance/przelew.h"
#include "framework/variant_window.h"

namespace qv::finance {
namespace {

using framework::OptionControl;
using win::Kind;

// These names tie the control table to the lookups in updateFieldStates, which find controls by
// text. Using one constant in both places means a renamed control can't be changed in the table
// and missed there.
constexpr std::string_view kGroup = "?GROUP1";
constexpr std::string_view kOryginal = "?PAR:DRUKUJNAORYGINALE";
constexpr std::string_view kKratki = "?PAR:RACHUNKIWKRATKACH";
constexpr std::string_view kOdstep = "?PAR:ODSTEPODCINKOW";
constexpr std::string_view kOdstepPrompt = "?PAR:ODSTEPODCINKOW:Prompt";
constexpr std::string_view kOdstepMm = "?PAR:ODSTEPODCINKOW:mm";
constexpr std::string_view kKontoZlec = "?PAR:DRUKUJKONTOZLEC";
// Compared with the report id by ==, which is exact here because a double holds whole numbers of
// this size without rounding.
constexpr double kReportWithOrderingParty = 117;

// Parents are given by use name: the two radios hang on kKontoZlec, everything else on kGroup. A
// margin or gap takes three controls (prompt, spin, "mm"), and only the spin is tied to a variant
// key. The gap's picture allows a minus sign, since its prompt offers to narrow the gap as well as
// widen it.
constexpr OptionControl kControls[] = {
    {.kind = Kind::Group, .use = kGroup, .text = "Parametry wariantu"},
    framework::parameter({.kind = Kind::Check,
                          .use = kOryginal,
                          .text = "Drukuj przelew na papierze oryginalnym",
                          .parent = kGroup,
                          .hasDependents = true},
                         key::DrukujNaOryginale),
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:CZYIBAN",
                          .text = "Drukuj przelew w standardzie IBAN",
                          .parent = kGroup},
                         key::IBAN),
    {.kind = Kind::Prompt,
     .use = "?PAR:OD_GORY:Prompt",
     .text = "Margines górny",
     .parent = kGroup},
    framework::parameter(
        {.kind = Kind::Spin, .use = "?PAR:OD_GORY", .picture = "n3", .parent = kGroup},
        key::MarginesGorny),
    {.kind = Kind::Prompt, .use = "?PAR:OD_GORY:mm", .text = "mm", .parent = kGroup},
    {.kind = Kind::Prompt,
     .use = "?PAR:OD_LEWEJ:Prompt",
     .text = "Margines od lewej ",
     .parent = kGroup},
    framework::parameter(
        {.kind = Kind::Spin, .use = "?PAR:OD_LEWEJ", .picture = "n3", .parent = kGroup},
        key::MarginesBoczny),
    {.kind = Kind::Prompt, .use = "?PAR:OD_LEWEJ:mm", .text = "mm", .parent = kGroup},
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:ZNAKIWYPELNIENIA",
                          .text = "Drukuj znaki wypełnienia przy kwocie",
                          .parent = kGroup},
                         key::ZnakiWypelnienia),
    framework::parameter({.kind = Kind::Check,
                          .use = kKratki,
                          .text = "Drukuj numery rachunków w kratkach",
                          .parent = kGroup},
                         key::RachunkiwKratkach),
    {.kind = Kind::Prompt,
     .use = kOdstepPrompt,
     .text = "Zwiększ / zmniejsz odstęp między odcinkami",
     .parent = kGroup},
    framework::parameter({.kind = Kind::Spin, .use = kOdstep, .picture = "n-3", .parent = kGroup},
                         key::OdstepOdcinkow),
    {.kind = Kind::Prompt, .use = kOdstepMm, .text = "mm", .parent = kGroup},
    framework::parameter(
        {.kind = Kind::Option, .use = kKontoZlec, .text = "Drukuj zlecającego", .parent = kGroup},
        key::DrukujKontoZlec),
    {.kind = Kind::Radio,
     .use = "?DRUKUJKONTOZLEC:Radio1",
     .text = "nr konta",
     .parent = kKontoZlec},
    {.kind = Kind::Radio,
     .use = "?DRUKUJKONTOZLEC:Radio2",
     .text = "słownie",
     .parent = kKontoZlec},
};

class PrzelewWar : public framework::VariantWindow {
  public:
    // variantId goes on to the base by reference, so the caller's variable has to outlive the
    // window. The name is copied into a string of its own.
    PrzelewWar(double reportId, double& variantId, std::string_view name)
        : VariantWindow("Przelew_War", "Edycja wariantu", reportId, variantId, std::string(name),
                        kControls) {
        focusHighlight = false;  // the Enter navigation only
        // assign takes a count and then a character, so the option's values are the one-character
        // texts "0" for the account number and "1" for words, not the numbers 0 and 1. The
        // controls come from kControls, so this has to follow the base constructor.
        form().control("?DRUKUJKONTOZLEC:Radio1").radioValue.assign(1, '0');
        form().control("?DRUKUJKONTOZLEC:Radio2").radioValue.assign(1, '1');
    }

  protected:
    // Both states are worked out afresh from the current values, so a repeated call gives the same
    // result and ticking the box again brings the hidden controls back.
    void updateFieldStates() override {
        const bool oryginal = number(kOryginal) == 1;
        // The gap is listed with its prompt and unit, as hiding the spin alone would leave stray
        // labels on the form.
        for (std::string_view use : {kKratki, kOdstep, kOdstepPrompt, kOdstepMm}) {
            form().control(use).hidden = !oryginal;
        }
        // Disabled rather than hidden: with report 112 the comparison is false and the option
        // stays visible but can't be changed.
        enable(kKontoZlec, reportId() == kReportWithOrderingParty);
    }
};

}  // namespace

// The window lives only for this call; the text that run() gives back is returned by value and
// outlasts it.
std::string Przelew_War(double reportId, double& variantId, std::string_view variantName) {
    PrzelewWar window(reportId, variantId, variantName);
    return window.run();
}

}  // namespace qv::finance
