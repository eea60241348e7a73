// The option windows of the demand letter (Wezwanie_War) and the interest note (Nota_War). The
// note's window has the letter's account, remarks and position controls without the interest
// controls. The ids of the interest table and the account are no controls of their own: the
// pickers and the check boxes set them, and they are saved in their places among the keys.

#include "framework/routers/option_window_registry.h"
#include "framework/variant_window.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/siblings/diktar.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/pickers.h"
#include "platform/vorrun/variants.h"
#include "settlements/nota.h"
#include "settlements/wezwanie.h"

namespace qv::settlements {
namespace {

using framework::OptionControl;
using framework::ParameterType;
using temba::Level;
using win::Kind;

// The ?PAR: names belong to controls whose value is saved under a key as it stands. The others are
// helpers of the window: their state comes from the date or the two ids and is worked out again at
// each load.
constexpr std::string_view DrukujOdsetki = "?PAR:DRUKUJODSETKI";
constexpr std::string_view CzyData = "?CZY_DATA";
constexpr std::string_view DataOdsetek = "?PAR:DATAODSETEK";
constexpr std::string_view KalendarzB = "?KALENDARZB";
constexpr std::string_view Naliczaj = "?PAR:NALICZAJZAZAPLATY";
constexpr std::string_view CzyTabOds = "?CZY_TAB_ODS";
constexpr std::string_view NazwaTabOds = "?NAZWA_TAB_ODS";
constexpr std::string_view ButtonO = "?BUTTONO";
constexpr std::string_view CzyRachunek = "?CZY_RACHUNEK";
constexpr std::string_view NazwaRachunku = "?NAZWA_RACHUNKU";
constexpr std::string_view ButtonR = "?BUTTONR";
constexpr std::string_view DrukujWlasnyOpis = "?PAR:DRUKUJWLASNYOPIS";
constexpr std::string_view Opis = "?PAR:OPIS";
constexpr std::string_view Polozenie = "?PAR:POLOZENIEPLATNIKA";

constexpr OptionControl kInterest[] = {
    {.kind = Kind::Check, .use = DrukujOdsetki, .text = "Drukuj odsetki"},
    {.kind = Kind::Check, .use = CzyData, .text = "Na konkretny dzień", .hasDependents = true},
    {.kind = Kind::Entry, .use = DataOdsetek, .picture = "@d17"},
    {.kind = Kind::Button, .use = KalendarzB},
    {.kind = Kind::Check, .use = Naliczaj, .text = "Naliczaj odsetki od zapłat przeterminowanych"},
    {.kind = Kind::Check, .use = CzyTabOds, .text = "Tabela odsetek", .hasDependents = true},
    {.kind = Kind::String, .use = NazwaTabOds},
    {.kind = Kind::Button, .use = ButtonO},
};
constexpr OptionControl kCommon[] = {
    {.kind = Kind::Check,
     .use = CzyRachunek,
     .text = "Rachunek inny niż domyślny",
     .hasDependents = true},
    {.kind = Kind::String, .use = NazwaRachunku},
    {.kind = Kind::Button, .use = ButtonR},
    {.kind = Kind::Check, .use = DrukujWlasnyOpis, .text = "Drukuj własne uwagi"},
    {.kind = Kind::Text, .use = Opis, .type = ParameterType::Text},
    {.kind = Kind::Prompt, .text = "Położenie adresu odbiorcy"},
    {.kind = Kind::Spin, .use = Polozenie, .picture = "n3", .range = framework::WholeRange{0, 210}},
    {.kind = Kind::Prompt, .text = "mm od lewj krawędzi"},
};

// The control that shows a number key. The ids are no controls of their own and the remarks
// are text. The controls carry no keys: the window saves through its own order below.
constexpr std::string_view useOf(const framework::VariantKey& k) {
    // Keys are told apart by address, not by name; that works because an inline constant is one
    // object in the whole program. The ids and the remarks must be sorted out by the caller first,
    // as every key not tested here ends at the position control. A new number key needs its own
    // test.
    if (&k == &key::DrukujOdsetki) {
        return DrukujOdsetki;
    }
    if (&k == &key::DataOdsetek) {
        return DataOdsetek;
    }
    if (&k == &key::NaliczajZaZaplaty) {
        return Naliczaj;
    }
    if (&k == &key::DrukujWlasnyOpis) {
        return DrukujWlasnyOpis;
    }
    return Polozenie;
}

// The flag has to agree with the one given to LetterWar, which looks up the interest controls only
// when it is set.
std::vector<OptionControl> controlsOf(bool interest) {
    std::vector<OptionControl> controls;
    if (interest) {
        controls.assign(std::begin(kInterest), std::end(kInterest));
    }
    controls.insert(controls.end(), std::begin(kCommon), std::end(kCommon));
    return controls;
}

// The first column of the first row of a lookup; nothing when there is no row. A failed
// statement shows the driver's text.
std::optional<std::vector<std::string>> lookupRow(const std::string& sql) {
    try {
        auto cursor = db::currentConnection()->run(sql);
        if (!cursor->next()) {
            return std::nullopt;
        }
        // Every column is taken as text, because the account lookup joins two of them.
        std::vector<std::string> row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->text(i));
        }
        return row;
    } catch (const db::Error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
        return std::nullopt;
    }
}

// One class serves both windows, and interest_ decides which controls and keys it may touch.
// Loading fills the controls and the two id members, TakeAccepted and the pickers change them
// together, and saving writes them back. An id, its shown name and its check box describe one
// choice, so code that changes one must see to the other two.
class LetterWar final : public framework::VariantWindow {
  public:
    LetterWar(std::string name, bool interest, double reportId, double& variantId,
              std::string_view previous, const std::vector<OptionControl>& controls)
        : VariantWindow(std::move(name), "Edycja wariantu", reportId, variantId,
                        std::string(previous), controls),
          interest_(interest) {}

    Level TakeAccepted() override {
        const int field = event().field;
        // interest_ is tested before the control is looked up, since the note's form has no such
        // control. The three buttons end the event here; the check boxes below go on to the base
        // class.
        if (interest_ && field == form().feq(KalendarzB)) {
            Update();
            setNumber(DataOdsetek,
                      vorrun::KALENDARZ(0, 0, static_cast<std::int32_t>(number(DataOdsetek))));
            return Level::Benign;
        }
        if (interest_ && field == form().feq(ButtonO)) {
            Update();
            pickTable();
            return Level::Benign;
        }
        if (field == form().feq(ButtonR)) {
            Update();
            pickAccount();
            return Level::Benign;
        }
        if (interest_ && field == form().feq(CzyTabOds)) {
            Update();
            // Ticking the box opens the picker at once. Clearing it sets the id to 0, the saved
            // value for no table, and the name is emptied with it so that the two agree.
            if (number(CzyTabOds) == 1) {
                pickTable();
            } else {
                setText(NazwaTabOds, "");
                idTabOds_ = 0;
            }
        }
        if (field == form().feq(CzyRachunek)) {
            Update();
            if (number(CzyRachunek) == 1) {
                pickAccount();
            } else {
                setText(NazwaRachunku, "");
                idRachunku_ = 0;
            }
        }
        if (interest_ && field == form().feq(CzyData)) {
            Update();
            // A ticked box starts from today's day number. A cleared one stores 0, the key's value
            // for today, so the variant is not tied to one day.
            setNumber(DataOdsetek, number(CzyData) == 1 ? static_cast<double>(today()) : 0);
        }
        return VariantWindow::TakeAccepted();
    }

  protected:
    void loadVariantParameters() override {
        // The ids and the remarks are taken out before useOf, which knows only the number
        // controls. The loop must finish first: the lookups and the date box below work from what
        // it has loaded.
        for (const framework::VariantKey* k : keys()) {
            const std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            if (k == &key::Opis) {
                setText(Opis, value);
            } else if (k == &key::IdTabeliOdsetek) {
                idTabOds_ = framework::parameterValue(value);
            } else if (k == &key::IdRachunku) {
                idRachunku_ = framework::parameterValue(value);
            } else {
                setNumber(useOf(*k), framework::parameterValue(value));
            }
        }
        // The variant keeps only the id, so the name is read from the table at each load, and the
        // box is ticked only when the row is found.
        if (interest_ && idTabOds_ > 0) {
            // The id is a double; without the cast 12 would go into the statement as 12.000000.
            if (auto row = lookupRow("select NAZWA from TABELA_ODSETEK where ID_TABELI=" +
                                     std::to_string(static_cast<long long>(idTabOds_)))) {
                setText(NazwaTabOds, temba::cutString((*row)[0], 49));
                setNumber(CzyTabOds, 1);
            }
        }
        if (idRachunku_ > 0) {
            if (auto row = lookupRow("select LK, NUMER_RACHUNKU from RACHUNEK_FIRMY where "
                                     "ID_RACHUNKU=" +
                                     std::to_string(static_cast<long long>(idRachunku_)))) {
                setText(NazwaRachunku, temba::cutString((*row)[0] + (*row)[1], 49));
                setNumber(CzyRachunek, 1);
            }
        }
        if (interest_) {
            // The date box has no key of its own: a saved date other than 0 ticks it and 0 clears
            // it.
            setNumber(CzyData, number(DataOdsetek) != 0 ? 1 : 0);
        }
    }

    void saveVariantParameters() override {
        // The mirror of the load, with the same three exceptions. A key treated specially in one
        // loop needs the same in the other, or it would be saved from the position control.
        for (const framework::VariantKey* k : keys()) {
            if (k == &key::Opis) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, text(Opis));
            } else if (k == &key::IdTabeliOdsetek) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, idTabOds_);
            } else if (k == &key::IdRachunku) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, idRachunku_);
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number(useOf(*k)));
            }
        }
    }

    void updateFieldStates() override {
        if (interest_) {
            // The date and its calendar button are open only while the box is ticked.
            const bool date = number(CzyData) == 1;
            enable(DataOdsetek, date);
            enable(KalendarzB, date);
        }
    }

  private:
    framework::KeyOrder keys() const {
        return interest_ ? framework::KeyOrder(WezwanieKeys) : framework::KeyOrder(NotaKeys);
    }

    void pickTable() {
        // The request is set right before the browse, which answers through GLOBALRESPONSE. Only a
        // completed choice is taken; otherwise id, name and box stay as they were. The box is
        // ticked here too, as the button can be pressed while it is clear.
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::TABELA_ODSETEK_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idTabOds_ = siblings::tabelaOdsetek().ID_TABELI;
            setText(NazwaTabOds, temba::cutString(siblings::tabelaOdsetek().NAZWA, 49));
            setNumber(CzyTabOds, 1);
        }
    }

    void pickAccount() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::RACHUNKI_FIRMY_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            const siblings::RACHUNEK_FIRMY& account = siblings::rachunekFirmy();
            idRachunku_ = account.ID_RACHUNKU;
            setText(NazwaRachunku, temba::cutString(account.LK + account.NUMER_RACHUNKU, 49));
            setNumber(CzyRachunek, 1);
        }
    }

    bool interest_;
    double idTabOds_ = 0;
    double idRachunku_ = 0;
};

}  // namespace

std::string Wezwanie_War(double reportId, double& variantId, std::string_view variantName) {
    // Built at the first call and kept until the program ends, so the list outlives every window
    // that is given it.
    static const std::vector<OptionControl> controls = controlsOf(true);
    LetterWar window("Wezwanie_War", true, reportId, variantId, variantName, controls);
    return window.run();
}

std::string Nota_War(double reportId, double& variantId, std::string_view variantName) {
    static const std::vector<OptionControl> controls = controlsOf(false);
    LetterWar window("Nota_War", false, reportId, variantId, variantName, controls);
    return window.run();
}

}  // namespace qv::settlements
