// ZestawDokMag_War, the option window of the register of issue documents: the contractor limit
// (one contractor, a classification or a price group, each chosen here or asked for before
// printing), up to five warehouse-document types by their signatures, the trade-document
// status, the order and the service profit switch. The fourteen keys are saved in the
// register's order. A typed signature is looked up by its first three characters; one that no
// type of the company has opens the type list (with GLO:KONTEKST "Rozchody", so that it offers
// the issue documents).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analyses/zestaw_dok_mag.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::VariantKey;
using framework::option_window::check;
using framework::option_window::layout;
using framework::option_window::option;
using framework::option_window::radio;
using temba::Level;
using win::Kind;
namespace key = zestaw_dok_mag;

// The parameter controls.
constexpr std::string_view Kontrahent = "?PAR:KONTRAHENT";
constexpr std::string_view ZapytajOKontrahenta = "?PAR:ZAPYTAJOKONTRAHENTA";
constexpr std::string_view ZapytajOGrupe = "?PAR:ZAPYTAJOGRUPE";
constexpr std::string_view Dokumenty = "?PAR:DOKUMENTY";
constexpr std::string_view Status = "?PAR:STATUS";
constexpr std::string_view Sortowanie = "?PAR:SORTOWANIE";
constexpr std::string_view ZerujZyskUslug = "?PAR:ZERUJZYSKUSLUG";
// What the window keeps itself: the names shown and the signature entries.
constexpr std::string_view NazwaKontrahenta = "?NAZWAKONTRAHENTA";
constexpr std::string_view WybierzKontrahenta = "?WYBIERZKONTRAHENTA";
constexpr std::string_view NazwaGrupy = "?NAZWAGRUPY";
constexpr std::string_view WybierzGrupe = "?WYBIERZGRUPE";
constexpr std::string_view Sygnatury = "?GROUP_SYGNATURY";
// Entry i here, key i in SygKeys and id i in syg_ describe the same signature, so the three arrays
// must keep one order.
constexpr std::array<std::string_view, 5> Syg = {"?SYG1", "?SYG2", "?SYG3", "?SYG4", "?SYG5"};
constexpr std::array<const VariantKey*, 5> SygKeys = {&key::Syg1, &key::Syg2, &key::Syg3,
                                                      &key::Syg4, &key::Syg5};

constexpr std::string_view WarningTitle = "TOVARIX:Ostrzeżenie";
constexpr std::string_view Rozchody = "Rozchody";
// Matches the "s50" picture of the two name entries; longer names are cut before they are shown.
constexpr std::size_t NameCharacters = 50;
constexpr std::size_t SignatureCharacters = 20;
constexpr std::size_t SignatureKeyCharacters = 3;
// The largest whole number a REAL id holds exactly.
constexpr double MaxId = 9007199254740992.0;

// Makes an entry without a variant key, so its text is not saved as a parameter. The window stores
// the id behind the entry in its own fields instead.
constexpr OptionControl entry(std::string_view use, std::string_view picture,
                              std::string_view parent = {}) {
    return {.kind = Kind::Entry, .use = use, .picture = picture, .parent = parent};
}
constexpr OptionControl button(std::string_view use) {
    return layout(Kind::Button, use, "", {});
}

// Controls with a key are the ones that useOf can find for loading and saving. The name and
// signature entries carry none, so the keys of their ids must be recognised by kept.
constexpr auto Controls = std::to_array<OptionControl>({
    option(Kontrahent, key::Kontrahent, "Kontrahent", {}),
    radio("?KONTRAHENT:Radio0", "Wszyscy", Kontrahent),
    radio("?KONTRAHENT:Radio1", "Wybrany kontrahent", Kontrahent),
    radio("?KONTRAHENT:Radio2", "Wybrana klasyfikacja", Kontrahent),
    radio("?KONTRAHENT:Radio3", "Wybrana grupa cenowa", Kontrahent),
    entry(NazwaKontrahenta, "s50"),
    button(WybierzKontrahenta),
    check(ZapytajOKontrahenta, key::ZapytajOKontrahenta, "Zapytaj przed wydrukiem", {}),
    entry(NazwaGrupy, "s50"),
    button(WybierzGrupe),
    check(ZapytajOGrupe, key::ZapytajOGrupe, "Zapytaj przed wydrukiem", {}),
    option(Dokumenty, key::Dokumenty, "Dokumenty", {}),
    radio("?DOKUMENTY:Radio1", "O wybranych sygnaturach", Dokumenty),
    radio("?DOKUMENTY:Radio0", "Wszystkie", Dokumenty),
    layout(Kind::Group, Sygnatury, "", {}),
    entry(Syg[0], "s20", Sygnatury),
    entry(Syg[1], "s20", Sygnatury),
    entry(Syg[2], "s20", Sygnatury),
    entry(Syg[3], "s20", Sygnatury),
    entry(Syg[4], "s20", Sygnatury),
    option(Status, key::Status, "Status", {}),
    radio("?STATUS:Radio0", "Dowolny", Status),
    radio("?STATUS:Radio1", "Niefakturowane", Status),
    radio("?STATUS:Radio2", "Fakturowane", Status),
    option(Sortowanie, key::Sortowanie, "Sortowanie", {}),
    radio("?SORTOWANIE:Radio0", "Wg numeru dokumentu", Sortowanie),
    radio("?SORTOWANIE:Radio1", "Wg daty dokumentu", Sortowanie),
    check(ZerujZyskUslug, key::ZerujZyskUslug, "Zeruj zysk dla sprzdaży usług", {}),
});

bool blank(std::string_view value) {
    return value.find_first_not_of(' ') == std::string_view::npos;
}
// An id a record can have; any other names none (and never reaches a statement).
bool storedId(double id) {
    // Written as two positive comparisons, so a value that is not a number fails as well: 0, -3
    // and NaN are refused, 17 is accepted.
    return id > 0 && id <= MaxId;
}

// Each id lives in a field while its entry shows just a name or a signature, so the two have to be
// changed together. The follow methods keep ids, texts and enabled states in line with the
// options, the pick and look-up methods fill them, and the load and save methods move them to and
// from the variant.
class ZestawDokMagWar final : public framework::VariantWindow {
  public:
    ZestawDokMagWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("ZestawDokMag_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        win::Window& w = form();
        framework::option_window::numberRadios(w);
        // The pair is listed with the chosen signatures first, although that choice is stored as 1
        // and "Wszystkie" as 0. The values are therefore given by name, after numberRadios has
        // run.
        w.control("?DOKUMENTY:Radio1").radioValue = "1";
        w.control("?DOKUMENTY:Radio0").radioValue = "0";
        for (std::string_view use : {NazwaKontrahenta, NazwaGrupy}) {
            // A name typed by hand would have no id behind it, so these two entries change only
            // through the code.
            w.control(use).readOnly = true;
        }
    }

    // Lets the base class handle the event first and acts on the field only when that ended
    // normally and the window is not closing. The field number is taken before the base call, so
    // the later comparisons refer to the control that was accepted.
    Level TakeAccepted() override {
        const int field = event().field;
        const int signature = signatureNumber(field);
        if (signature != 0) {
            // Set ahead of the base call so that the context and the company are in place for the
            // type list that lookUpSignature may open further down.
            temba::glo().KONTEKST = std::string(Rozchody);
            siblings::typDokumentuMagazynowego().ID_FIRMY = temba::glo().ID_FIRMY;
        }
        const Level level = VariantWindow::TakeAccepted();
        if (level != Level::Benign || Response != 0) {
            return level;
        }
        if (field == form().find(Dokumenty)) {
            followDokumenty();
        } else if (field == form().find(Kontrahent)) {
            // idGrupy_ holds a classification id in mode 2 and a price group id in mode 3.
            // Changing the mode must drop it, or 7 as a classification would be saved as price
            // group 7. followKontrahent does not do this itself, because it also runs at opening,
            // when the saved id has to survive.
            idGrupy_ = 0;
            setText(NazwaGrupy, "");
            followKontrahent();
        } else if (field == form().find(WybierzKontrahenta)) {
            pickContractor();
        } else if (field == form().find(WybierzGrupe)) {
            pickGroup();
        } else if (signature != 0) {
            lookUpSignature(signature);
        }
        return level;
    }

  protected:
    void loadVariantParameters() override {
        for (const VariantKey* k : ZestawDokMagKeys) {
            const double value = framework::parameterValue(vorrun::WARTOSCPARAMETRU(k->name));
            // Keys held by the window go to their field with any fraction cut off, since they are
            // ids; the others go straight to their control.
            if (double* place = kept(*k)) {
                *place = std::trunc(value);
            } else {
                setNumber(useOf(*k), value);
            }
        }
        for (std::size_t i = 0; i < Syg.size(); ++i) {
            // The variant stores type ids, so the signature is read anew for display. An id that
            // no record can have shows an empty entry and sends no statement.
            setText(Syg[i], storedId(syg_[i]) ? signatureOf(syg_[i]) : std::string());
        }
        std::string contractor;
        // A successful fetch leaves the record in the shared contractor buffer, from which the
        // name is taken. A contractor that is not found leaves the name empty while the id stays.
        if (storedId(idKontrahenta_) && temba::fetchKontrahent(idKontrahenta_)) {
            contractor = temba::kontrahent().NAZWA;
        }
        setText(NazwaKontrahenta, temba::cutString(contractor, NameCharacters));
        std::string group;
        // The mode decides which table the id belongs to, so this must come after the loop above
        // has put the saved mode into the control.
        if (storedId(idGrupy_) && number(Kontrahent) == 2) {
            group = vorrun::FUNCSQL(
                "select NAZWA from KLASYFIKACJA_KONTRAHENTA where ID_KLASYFIKACJI=" +
                db::sqlNumber(idGrupy_));
        } else if (storedId(idGrupy_) && number(Kontrahent) == 3) {
            group = vorrun::FUNCSQL("select NAZWA from GRUPA_KONTRAHENTA where ID_GRUPY=" +
                                    db::sqlNumber(idGrupy_));
        }
        setText(NazwaGrupy, temba::cutString(group, NameCharacters));
    }

    // At opening: the contractor part, then the signatures.
    void updateFieldStates() override {
        // Relies on the loaded values: each call clears what does not belong to the saved option,
        // so a variant saved with mode 0 opens without a contractor or a group.
        followKontrahent();
        followDokumenty();
    }

    // Tests the contractor, the group and then the signatures, and stops at the first one lacking,
    // so a single message appears and the focus goes to the control that needs filling.
    bool checkFields() override {
        const double kontrahent = number(Kontrahent);
        // With the box "Zapytaj przed wydrukiem" ticked the id may stay 0, because the report asks
        // for it before printing.
        if (kontrahent == 1 && number(ZapytajOKontrahenta) == 0 && idKontrahenta_ == 0) {
            return warn(WybierzKontrahenta, "Proszę wybrać kontrahenta.");
        }
        if ((kontrahent == 2 || kontrahent == 3) && number(ZapytajOGrupe) == 0 && idGrupy_ == 0) {
            return warn(WybierzGrupe, "Proszę wybrać grupę, klasyfikację kontrahenta.");
        }
        // One signature is enough. All five ids at 0 would make the report leave out its type
        // condition and list every type.
        if (number(Dokumenty) == 1 &&
            std::all_of(syg_.begin(), syg_.end(), [](double id) { return id == 0; })) {
            return warn(Syg[0], "Proszę wybrać sygnaturę dokumentu.");
        }
        return true;
    }

    void saveVariantParameters() override {
        for (std::size_t i = 0; i < Syg.size(); ++i) {
            // lookUpSignature returns early on a blank entry and leaves the old id in place, so an
            // emptied entry is set to 0 here, before the keys are written.
            if (blank(text(Syg[i]))) {
                syg_[i] = 0;
            }
        }
        for (const VariantKey* k : ZestawDokMagKeys) {
            const double* place = kept(*k);
            vorrun::ZAPISZWARTOSCPARAMETRU(k->name, place ? *place : number(useOf(*k)));
        }
    }

  private:
    // The values the window keeps itself, not a control's.
    double* kept(const VariantKey& k) {
        if (&k == &key::IdKontrahenta) {
            return &idKontrahenta_;
        }
        if (&k == &key::IdGrupy) {
            return &idGrupy_;
        }
        for (std::size_t i = 0; i < SygKeys.size(); ++i) {
            if (&k == SygKeys[i]) {
                return &syg_[i];
            }
        }
        return nullptr;
    }
    // Finds the control by the key's name. The result is empty when no control carries the key, so
    // a new key needs either a control here or a place in kept.
    static std::string_view useOf(const VariantKey& k) {
        for (const OptionControl& c : Controls) {
            if (c.key == k.name) {
                return c.use;
            }
        }
        return {};
    }
    // A type's signature by its id; empty for a type that is not there.
    static std::string signatureOf(double id) {
        // The id reaches the statement as a number, and the answer is cut to the 20 characters
        // that the entry shows.
        return temba::cutString(
            vorrun::FUNCSQL("select SYGNATURA from TYP_DOKUMENTU_MAGAZYNOWEGO where ID_TYPU=" +
                            db::sqlNumber(id)),
            SignatureCharacters);
    }
    // 1 to 5 for the signature entries, 0 for any other control.
    int signatureNumber(int field) const {
        for (std::size_t i = 0; i < Syg.size(); ++i) {
            if (field == form().find(Syg[i])) {
                // Shifted by one so that 0 is free to mean "not a signature"; lookUpSignature
                // takes the one off again.
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    // With "Wszystkie" the five ids and texts are cleared as well as disabled, so returning to the
    // chosen signatures starts from empty entries.
    void followDokumenty() {
        const bool chosen = number(Dokumenty) != 0;
        enable(Sygnatury, chosen);
        for (std::size_t i = 0; i < Syg.size(); ++i) {
            enable(Syg[i], chosen);
            if (!chosen) {
                syg_[i] = 0;
                setText(Syg[i], "");
            }
        }
    }
    // Enables the parts that the mode needs and clears the others: mode 0 clears both, mode 1 the
    // group, modes 2 and 3 the contractor. Any other value changes nothing.
    void followKontrahent() {
        const double kontrahent = number(Kontrahent);
        if (kontrahent == 0) {
            clearContractor();
            clearGroup();
        } else if (kontrahent == 1) {
            enable(WybierzKontrahenta, true);
            enable(ZapytajOKontrahenta, true);
            clearGroup();
        } else if (kontrahent == 2 || kontrahent == 3) {
            clearContractor();
            enable(WybierzGrupe, true);
            enable(ZapytajOGrupe, true);
        }
    }
    // Also unticks the question before printing; otherwise a disabled box would go on being saved
    // as 1.
    void clearContractor() {
        enable(WybierzKontrahenta, false);
        enable(ZapytajOKontrahenta, false);
        idKontrahenta_ = 0;
        setText(NazwaKontrahenta, "");
        setNumber(ZapytajOKontrahenta, 0);
    }
    void clearGroup() {
        enable(WybierzGrupe, false);
        enable(ZapytajOGrupe, false);
        idGrupy_ = 0;
        setText(NazwaGrupy, "");
        setNumber(ZapytajOGrupe, 0);
    }

    // A typed signature names a document type of the company by its first three characters;
    // one that names none opens the type list, and cancelling it stores 0 for the entry and
    // keeps the focus there.
    void lookUpSignature(int n) {
        // n runs from 1 to 5, as given by signatureNumber; a 0 would index before the array.
        const std::string_view use = Syg[n - 1];
        double& id = syg_[n - 1];
        const std::string typed = text(use);
        if (blank(typed)) {
            // Leaving an entry blank is allowed and must not open the type list.
            return;
        }
        // The search stays within the current company. A typed "WZ12" is looked up as "WZ1",
        // because the text is cut to three characters first.
        const std::string found =
            vorrun::FUNCSQL("select ID_TYPU from TYP_DOKUMENTU_MAGAZYNOWEGO where ID_FIRMY=" +
                            db::sqlNumber(temba::glo().ID_FIRMY) + " and SYGNATURA=" +
                            db::sqlText(temba::cutString(typed, SignatureKeyCharacters)));
        if (!found.empty()) {
            id = framework::parameterValue(found);
        } else {
            // The request has to be set just before the call, since the list takes its mode from
            // this global and not from an argument.
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::TYP_DOKUMENTU_MAGAZYNOWEGO_BRW("");
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                const auto& chosen = siblings::typDokumentuMagazynowego();
                // The shown text is replaced by the chosen record's signature, so that entry and
                // id agree again.
                setText(use, temba::cutString(chosen.SYGNATURA, SignatureCharacters));
                id = chosen.ID_TYPU;
            } else {
                // The typed text stays for correction, but the id must not keep the type that was
                // there before.
                id = 0;
                form().select(form().feq(use));
            }
        }
    }

    // Cancelling the list leaves the earlier contractor and name as they were; the id and the name
    // change together or not at all.
    void pickContractor() {
        // Called before the list opens and before the mode is read back from its control, here and
        // in pickGroup.
        Update();
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
            setText(NazwaKontrahenta, temba::cutString(temba::kontrahent().NAZWA, NameCharacters));
        }
        selectAfter(form().feq(WybierzKontrahenta));
    }
    // The classification for "Wybrana klasyfikacja", the price group for "Wybrana grupa
    // cenowa"; nothing opens for the other modes.
    void pickGroup() {
        // Each list fills its own record buffer with its own id column, hence the two branches.
        // Both end in takeGroup, because a single field holds the id in either mode.
        Update();
        const double kontrahent = number(Kontrahent);
        if (kontrahent == 2) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::TYP_KONTRAHENTA_BRW();
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                takeGroup(siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI,
                          siblings::klasyfikacjaKontrahenta().NAZWA);
            }
        } else if (kontrahent == 3) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::GRUPA_KONTRAHENTA_BRW();
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                takeGroup(siblings::grupaKontrahenta().ID_GRUPY,
                          siblings::grupaKontrahenta().NAZWA);
            }
        }
        selectAfter(form().feq(WybierzGrupe));
    }
    void takeGroup(double id, const std::string& name) {
        idGrupy_ = id;
        setText(NazwaGrupy, temba::cutString(name, NameCharacters));
    }
    // A refusal in the run time's own box; the focus goes to the control, the window stays.
    bool warn(std::string_view use, std::string_view message) {
        // The result is always false, so checkFields can show the message, move the focus and
        // refuse in one return statement.
        win::message(message, WarningTitle, win::Icon::Exclamation, win::button::Ok);
        form().select(form().feq(use));
        return false;
    }

    // 0 means that nothing is chosen; checkFields tests for exactly that value.
    double idKontrahenta_ = 0;
    double idGrupy_ = 0;
    // The type ids behind the five entries, 0 for an unused one; typeCondition in the report skips
    // the zeros.
    std::array<double, 5> syg_{};
};

}  // namespace

std::string ZestawDokMag_War(double reportId, double& variantId, std::string_view previousName) {
    ZestawDokMagWar window(reportId, variantId, previousName);
    // The window is built anew for each call. It takes variantId by reference, so the caller's
    // variable must outlive the run.
    return window.run();
}

}  // namespace qv::analyses
