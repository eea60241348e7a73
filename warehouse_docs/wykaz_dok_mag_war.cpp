// WykazDokMag_War: the keys "Magazyny" (0 the current warehouse, 1 all, 2 the chosen one) and
// "IdMagazynu" (the chosen warehouse, 0 otherwise), saved in that order. The warehouse is
// picked from the company's warehouses with the folder button; its name shows beside it.

#include "warehouse_docs/wykaz_dok_mag_war.h"
#include "platform/db/result_channel.h"

#include "framework/variant_window.h"
#include "platform/siblings/diktar.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/positions_query.h"

namespace qv::warehouse_docs {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

constexpr std::string_view Magazyny = "?PAR:MAGAZYNY";
constexpr std::string_view Folder = "?WybierzMagazyn";
constexpr std::string_view NazwaMagazynu = "?MAG:NAZWA";
// Must equal the number the constructor gives to the "Wybrany" radio, which is third in its list
// and so gets 2.
constexpr double kChosen = 2;

// Only the option group has a variant key. IdMagazynu has no control: its value lives in
// idMagazynu_, and the entry field shows just the warehouse's name.
constexpr OptionControl Controls[] = {
    {.kind = Kind::Option,
     .use = Magazyny,
     .text = "Magazyn",
     .key = "Magazyny",
     .hasDependents = true},
    {.kind = Kind::Radio, .use = "?MAGAZYNY:Aktualny", .text = "Aktualny", .parent = Magazyny},
    {.kind = Kind::Radio, .use = "?MAGAZYNY:Wszystkie", .text = "Wszystkie", .parent = Magazyny},
    {.kind = Kind::Radio, .use = "?MAGAZYNY:Wybrany", .text = "Wybrany", .parent = Magazyny},
    {.kind = Kind::Button, .use = Folder},
    {.kind = Kind::Entry, .use = NazwaMagazynu},
};

// The chosen warehouse is held twice, as an id that is saved and a name that is shown. Loading,
// picking and clearing each set both, and a new path that changes one must change the other too.
class WykazDokMagWar final : public framework::VariantWindow {
  public:
    WykazDokMagWar(double reportId, double variantId, std::string_view previousName)
        : VariantWindow("WykazDokMag_War", "Edycja wariantu", reportId,
                        framework::VariantIdByValue{variantId}, std::string(previousName),
                        Controls) {
        int value = 0;
        // The order of this list decides the stored values: Aktualny 0, Wszystkie 1, Wybrany 2.
        // Reordering it would change the meaning of variants already saved.
        for (std::string_view radio :
             {"?MAGAZYNY:Aktualny", "?MAGAZYNY:Wszystkie", "?MAGAZYNY:Wybrany"}) {
            form().control(radio).radioValue = std::to_string(value++);
        }
        form().control(Folder).extra["ICON"] = "folder.ico";
    }

    // Handles the folder button itself and leaves every other control to the base class. After the
    // picker closes, with or without a choice, the selection moves on to the field after the
    // button.
    Level TakeAccepted() override {
        const int field = event().field;
        if (field == form().feq(Folder)) {
            Update();
            pickWarehouse();
            form().select(nextField(field));
            return Level::Benign;
        }
        return VariantWindow::TakeAccepted();
    }

  protected:
    // The id is read before the query, which is built from it.
    void loadVariantParameters() override {
        setNumber(Magazyny, framework::parameterValue(vorrun::WARTOSCPARAMETRU("Magazyny")));
        idMagazynu_ = framework::parameterValue(vorrun::WARTOSCPARAMETRU("IdMagazynu"));
        // The warehouse by its key; none (also id 0) shows no name.
        setText(NazwaMagazynu, vorrun::FUNCSQL("select NAZWA from MAGAZYN where ID_MAGAZYNU=" +
                                               db::sqlNumber(idMagazynu_)));
    }

    void saveVariantParameters() override {
        vorrun::ZAPISZWARTOSCPARAMETRU("Magazyny", number(Magazyny));
        vorrun::ZAPISZWARTOSCPARAMETRU("IdMagazynu", idMagazynu_);
    }

    // Leaving "Wybrany" drops the id as well as the name, so a warehouse that no longer applies is
    // not saved. Going back to "Wybrany" therefore needs a new pick.
    void updateFieldStates() override {
        const bool chosen = number(Magazyny) == kChosen;
        enable(NazwaMagazynu, chosen);
        if (!chosen) {
            idMagazynu_ = 0;
            setText(NazwaMagazynu, {});
        }
    }

    // Option 2 with id 0 is refused, pointing at the folder button; options 0 and 1 pass without a
    // warehouse.
    bool checkFields() override {
        if (number(Magazyny) == kChosen && idMagazynu_ == 0) {
            return refuse(Folder, "Proszę wybrać magazyn!");
        }
        return true;
    }

  private:
    // The company's warehouses as a picker; only a choice (response 1) changes anything.
    void pickWarehouse() {
        // The request is a global, so it is set just before the call, and the response is read
        // straight after it, before anything else can overwrite it.
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::MAGAZYN_BRW(temba::glo().ID_FIRMY);
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idMagazynu_ = siblings::magazyn().ID_MAGAZYNU;
            setText(NazwaMagazynu, siblings::magazyn().NAZWA);
        }
    }

    // Returns the field itself when it is the last one or is not found. Writing the bound as i + 1
    // < size also covers an empty list, where size - 1 would wrap around to a huge unsigned
    // number.
    int nextField(int field) const {
        const auto fields = form().fields();
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
            if (fields[i] == field) {
                return fields[i + 1];
            }
        }
        return field;
    }

    // 0 means that no warehouse is chosen.
    double idMagazynu_ = 0;
};

}  // namespace

// The id is a copy here, so the caller's variable stays as it was.
std::string WykazDokMag_War(double reportId, double variantId, std::string_view previousName) {
    WykazDokMagWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
