// The contractor and warehouse filters of the RAKS and Vemor register exports and of the VAT
// registers' option windows.

#include "registers_exports/filtry_raks.h"
#include "platform/db/result_channel.h"

#include <algorithm>

#include "framework/contractors/kontrahent2_brw.h"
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

namespace qv::registers {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

// Each option's control is named "?PAR:" plus its variant key, and wczytajFiltry and zapiszFiltr
// build the name from the key, so a control renamed here without its key would no longer match.
// The three ids have no control: they live in members and are shown only through the names.
constexpr std::string_view ZapytajOKontrahenta = "?PAR:ZapytajOKontrahenta";
constexpr std::string_view ZapytajOGrupe = "?PAR:ZapytajOGrupe";
constexpr std::string_view ZapytajOMagazyn = "?PAR:ZapytajOMagazyn";
constexpr std::string_view Dostawca = "?PAR:Dostawca";
constexpr std::string_view Magazyny = "?PAR:Magazyny";
constexpr std::string_view KontrahentNazwa = "?KontrahentNazwa";
constexpr std::string_view GrupaNazwa = "?GrupaNazwa";
constexpr std::string_view MagazynNazwa = "?MagazynNazwa";
constexpr std::string_view WybierzKontrahenta = "?WybierzKontrahenta";
constexpr std::string_view WybierzGrupe = "?WybierzGrupe";
constexpr std::string_view WybierzMagazyn = "?WybierzMagazyn";

// The marks of the contractor list.
constexpr std::int32_t kUzycieKontrahentow = 120;

// Reads the global response left by a picker, so it has to be asked right after the picker call,
// before another window can overwrite it.
bool wybrano() {
    return temba::GLOBALRESPONSE == temba::RequestCompleted;
}

std::int32_t liczbaParametru(std::string_view key) {
    return static_cast<std::int32_t>(vorrun::parameterNumber(key));
}

// Goes through long long, so a fraction is dropped (12.7 would become 12) while an id beyond the
// 32-bit range of liczbaParametru still fits.
double idParametru(std::string_view key) {
    return static_cast<double>(static_cast<long long>(vorrun::parameterNumber(key)));
}

std::string nazwa(const std::string& sql) {
    return clipped(vorrun::FUNCSQL(sql));
}

// The contractor name's place when the marked contractors stand for the contractor.
std::string zaznaczeniKontrahenci(std::int32_t marks) {
    // No marks give an empty text instead of "(0)"; 3 marks give "Zaznaczeni kontrahenci (3)".
    return marks > 0 ? "Zaznaczeni kontrahenci (" + std::to_string(marks) + ")" : "";
}

// The radios of each option give 0, 1, … in their screen order.
void numerujRadia(win::Window& form) {
    // Counting starts again at 0 for each option and takes only the radios whose parent is that
    // option, so the order in which fields() gives the controls decides the values: under
    // Dostawca, "Wszyscy" gets 0 and "Wybrana grupa cenowa" gets 3.
    for (int option : form.fields()) {
        if (form.control(option).kind != Kind::Option) {
            continue;
        }
        int value = 0;
        for (int feq : form.fields()) {
            win::Control& radio = form.control(feq);
            if (radio.kind == Kind::Radio && radio.parent == option) {
                radio.radioValue = std::to_string(value++);
            }
        }
    }
}

}  // namespace

// Holds the values as saved, before any question to the user. zapytajOFiltry can replace the ids
// and warunkiFiltrow turns them into SQL, so the pickers have to run before the conditions are
// built.
FiltryRaks czytajFiltryRaks() {
    FiltryRaks f;
    f.ZapytajOKontrahenta = liczbaParametru(key::ZapytajOKontrahenta.name);
    f.ZapytajOMagazyn = liczbaParametru(key::ZapytajOMagazyn.name);
    f.ZapytajOGrupe = liczbaParametru(key::ZapytajOGrupe.name);
    f.Dostawca = liczbaParametru(key::Dostawca.name);
    f.Magazyny = liczbaParametru(key::Magazyny.name);
    f.IdMagazynu = idParametru(key::IdMagazynu.name);
    f.IdKontrahenta = idParametru(key::IdKontrahenta.name);
    f.IdGrupy = idParametru(key::IdGrupy.name);
    return f;
}

// Choices are written to f one picker at a time, so after a false f may mix new ids with saved
// ones and is no complete set of filters.
bool zapytajOFiltry(FiltryRaks& f) {
    // The box alone is not enough: with Dostawca 0 or 1 there is no kind of group to ask for, and
    // the picker is skipped even if the box was saved as 1.
    if (f.ZapytajOGrupe == 1 && (f.Dostawca == 2 || f.Dostawca == 3)) {
        temba::GLOBALREQUEST = temba::SelectRecord;
        if (f.Dostawca == 2) {
            siblings::TYP_KONTRAHENTA_BRW();
            if (!wybrano()) {
                return false;
            }
            // Classification and price group share IdGrupy; only Dostawca tells which table the id
            // belongs to.
            f.IdGrupy = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
        } else {
            siblings::GRUPA_KONTRAHENTA_BRW();
            if (!wybrano()) {
                return false;
            }
            f.IdGrupy = siblings::grupaKontrahenta().ID_GRUPY;
        }
    }
    if (f.ZapytajOKontrahenta == 1) {
        // The request is a global that the previous picker may have changed, so it is set again
        // before each one.
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (!wybrano()) {
            return false;
        }
        f.IdKontrahenta = temba::kontrahent().ID_KONTRAHENTA;
    }
    if (f.ZapytajOMagazyn == 1) {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::MAGAZYN_BRW(temba::glo().ID_FIRMY);
        if (!wybrano()) {
            return false;
        }
        f.IdMagazynu = siblings::magazyn().ID_MAGAZYNU;
    }
    return true;
}

// Compares the names and not the addresses of the keys, so a key given as plain text can be
// tested.
bool kluczFiltru(std::string_view key) {
    for (const framework::VariantKey* k : KluczeFiltrow) {
        if (k->name == key) {
            return true;
        }
    }
    return false;
}

// Each condition begins with " and ", so it has to follow an existing condition. The query must
// supply the alias a and, for Dostawca 2 or 3, the alias kon as well.
WarunkiFiltrow warunkiFiltrow(FiltryRaks& f, std::int32_t biezacyMagazyn) {
    WarunkiFiltrow w;
    switch (f.Dostawca) {
        case 1:
            w.kontrahent = " and a.ID_KONTRAHENTA=" + db::sqlNumber(f.IdKontrahenta);
            break;
        case 2:
            w.kontrahent = " and kon.ID_KLASYFIKACJI=" + db::sqlNumber(f.IdGrupy);
            break;
        case 3:
            w.kontrahent = " and kon.ID_GRUPY=" + db::sqlNumber(f.IdGrupy);
            break;
        // Dostawca 0, like any unlisted value, adds no contractor condition.
        default:
            break;
    }
    // With Magazyny 0 and a current warehouse of 4, the condition is " and a.ID_MAGAZYNU=4" and
    // f.IdMagazynu becomes 4, so code that reads f afterwards sees the warehouse really used.
    // Value 1 passes both tests and filters nothing.
    if (f.Magazyny == 0) {
        f.IdMagazynu = biezacyMagazyn;
        w.magazyn = " and a.ID_MAGAZYNU=" + std::to_string(biezacyMagazyn);
    } else if (f.Magazyny == 2) {
        w.magazyn = " and a.ID_MAGAZYNU=" + db::sqlNumber(f.IdMagazynu);
    }
    return w;
}

// The order of the radios carries meaning: numerujRadia turns a radio's position into its value,
// and warunkiFiltrow, the rules and checkFields test those numbers. Moving or inserting a radio
// would give saved variants another choice.
std::vector<OptionControl> kontrolkiFiltrow(std::string_view parent, WyborKontrahenta wybor) {
    auto kontrolka = [parent](Kind kind, std::string_view use, std::string_view text) {
        return OptionControl{.kind = kind, .use = use, .text = text, .parent = parent};
    };
    // A radio's parent is its option and not the tab, because numerujRadia finds the radios by
    // that parent.
    auto radio = [](std::string_view use, std::string_view text, std::string_view option) {
        return OptionControl{.kind = Kind::Radio, .use = use, .text = text, .parent = option};
    };
    auto opcja = [parent](std::string_view use, std::string_view text) {
        return OptionControl{.kind = Kind::Option,
                             .use = use,
                             .text = text,
                             .parent = parent,
                             .hasDependents = true};
    };
    // The two kinds differ in the second contractor radio and in the text of its ask box. The
    // radio keeps its place, so its value is 1 either way.
    const bool zaznaczeni = wybor == WyborKontrahenta::Zaznaczeni;
    return {
        opcja(Dostawca, "Kontrahent"),
        radio("?Dostawca:Wszyscy", "Wszyscy", Dostawca),
        zaznaczeni ? radio("?Dostawca:Zaznaczeni", "Zaznaczeni", Dostawca)
                   : radio("?Dostawca:Wybrany", "Wybrany", Dostawca),
        radio("?Dostawca:Klasyfikacja", "Wybrana klasyfikacja", Dostawca),
        radio("?Dostawca:Grupa", "Wybrana grupa cenowa", Dostawca),
        kontrolka(Kind::Button, WybierzKontrahenta, ""),
        kontrolka(Kind::String, KontrahentNazwa, ""),
        kontrolka(
            Kind::Check, ZapytajOKontrahenta,
            zaznaczeni ? "Zapytaj o kontrahentów przed wydrukiem" : "Zapytaj przed wydrukiem"),
        kontrolka(Kind::Button, WybierzGrupe, ""),
        kontrolka(Kind::String, GrupaNazwa, ""),
        kontrolka(Kind::Check, ZapytajOGrupe, "Zapytaj przed wydrukiem"),
        opcja(Magazyny, "Magazyn"),
        radio("?Magazyny:Aktualny", "Aktualny", Magazyny),
        radio("?Magazyny:Wszystkie", "Wszystkie", Magazyny),
        radio("?Magazyny:Wybrany", "Wybrany", Magazyny),
        kontrolka(Kind::Button, WybierzMagazyn, ""),
        kontrolka(Kind::String, MagazynNazwa, ""),
        kontrolka(Kind::Check, ZapytajOMagazyn, "Zapytaj przed wydrukiem"),
    };
}

OknoFiltrowRaks::OknoFiltrowRaks(std::string procedura, double reportId,
                                 framework::VariantIdByValue variantId,
                                 std::string_view nazwaWariantu,
                                 std::span<const OptionControl> kontrolki)
    : VariantWindow(std::move(procedura), "Edycja wariantu", reportId, variantId,
                    std::string(nazwaWariantu), kontrolki) {
    // The base class has created the controls by now, so they can be numbered. A window that wants
    // other radio values has to set them after this constructor.
    numerujRadia(form());
}

OknoFiltrowRaks::OknoFiltrowRaks(std::string procedura, double reportId, double& variantId,
                                 std::string_view nazwaWariantu,
                                 std::span<const OptionControl> kontrolki)
    : VariantWindow(std::move(procedura), "Edycja wariantu", reportId, variantId,
                    std::string(nazwaWariantu), kontrolki) {
    numerujRadia(form());
}

Level OknoFiltrowRaks::TakeAccepted() {
    const int field = event().field;
    if (field == form().feq(WybierzKontrahenta) || field == form().feq(WybierzGrupe) ||
        field == form().feq(WybierzMagazyn)) {
        // Done before the picker opens, because wybierzGrupe reads the Dostawca option to choose
        // between its two lists.
        Update();
        if (field == form().feq(WybierzKontrahenta)) {
            wybierzKontrahenta();
        } else if (field == form().feq(WybierzGrupe)) {
            wybierzGrupe();
        } else {
            wybierzMagazyn();
        }
        // The focus moves on whether or not something was picked.
        przejdzDalej(field);
        return Level::Benign;
    }
    return VariantWindow::TakeAccepted();
}

// The five switches go into their controls and the three ids into members; the names are then
// looked up from those ids, so the ids have to be read first.
void OknoFiltrowRaks::wczytajFiltry() {
    for (const framework::VariantKey* k : {&key::ZapytajOKontrahenta, &key::ZapytajOMagazyn,
                                           &key::ZapytajOGrupe, &key::Dostawca, &key::Magazyny}) {
        setNumber("?PAR:" + std::string(k->name),
                  framework::parameterValue(vorrun::WARTOSCPARAMETRU(k->name)));
    }
    idMagazynu_ = framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::IdMagazynu.name));
    idKontrahenta_ = framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::IdKontrahenta.name));
    idGrupy_ = framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::IdGrupy.name));
    // Remembering the loaded value keeps updateFieldStates from seeing a change at opening, which
    // would clear the group id and name loaded here.
    dostawca_ = number(Dostawca);
    // Depends on zbiorZaznaczonych_ too, so a window that keeps marks has to call
    // zachowujZaznaczonych before wczytajFiltry.
    pokazKontrahenta();
    setText(MagazynNazwa,
            nazwa("select NAZWA from MAGAZYN where ID_MAGAZYNU=" + db::sqlNumber(idMagazynu_)));
    if (dostawca_ == 2) {
        setText(GrupaNazwa,
                nazwa("select NAZWA from KLASYFIKACJA_KONTRAHENTA where ID_KLASYFIKACJI=" +
                      db::sqlNumber(idGrupy_)));
    } else if (dostawca_ == 3) {
        setText(GrupaNazwa, nazwa("select NAZWA from GRUPA_KONTRAHENTA where ID_GRUPY=" +
                                  db::sqlNumber(idGrupy_)));
    }
}

// The three ids are handled first because kluczFiltru accepts them as well: the last branch would
// look for a control such as "?PAR:IdGrupy", while the value is in a member. A false lets the
// caller save a key of its own.
bool OknoFiltrowRaks::zapiszFiltr(std::string_view name) {
    if (name == key::IdKontrahenta.name) {
        vorrun::ZAPISZWARTOSCPARAMETRU(name, idKontrahenta_);
    } else if (name == key::IdGrupy.name) {
        vorrun::ZAPISZWARTOSCPARAMETRU(name, idGrupy_);
    } else if (name == key::IdMagazynu.name) {
        vorrun::ZAPISZWARTOSCPARAMETRU(name, idMagazynu_);
    } else if (kluczFiltru(name)) {
        vorrun::ZAPISZWARTOSCPARAMETRU(name, number("?PAR:" + std::string(name)));
    } else {
        return false;
    }
    return true;
}

void OknoFiltrowRaks::zapiszFiltry() {
    for (const framework::VariantKey* k : KluczeFiltrow) {
        zapiszFiltr(k->name);
    }
}

// Each rule runs when the window opens and when its own option changes: a warehouse picked while
// "Aktualny" or "Wszystkie" is chosen stays until the warehouse option changes.
void OknoFiltrowRaks::updateFieldStates() {
    // The first call runs both rules whatever the options hold. Without it, a loaded Magazyny of 0
    // would equal the initial magazyny_ and its rule would be skipped.
    const bool otwarcie = !zastosowane_;
    zastosowane_ = true;
    const double d = number(Dostawca);
    if (otwarcie || d != dostawca_) {
        // Between 2 and 3 the group controls stay on and regulaKontrahenta clears nothing, so the
        // id is dropped here; otherwise a classification id would be taken for a price group's. At
        // opening the values are equal and the loaded id survives.
        if (d != dostawca_) {
            idGrupy_ = 0;
            setText(GrupaNazwa, "");
            dostawca_ = d;
        }
        regulaKontrahenta(d);
    }
    const double m = number(Magazyny);
    if (otwarcie || m != magazyny_) {
        magazyny_ = m;
        regulaMagazynu(m);
    }
}

// Enables the controls of the chosen kind and empties the others. With d 2 the group button and
// box are on, while the contractor's id, name and ask box are cleared. The box matters most:
// zapytajOFiltry asks for a contractor by that box alone, without looking at Dostawca.
void OknoFiltrowRaks::regulaKontrahenta(double d) {
    const bool kontrahent = d == 1;
    const bool grupa = d == 2 || d == 3;
    enable(WybierzKontrahenta, kontrahent);
    enable(ZapytajOKontrahenta, kontrahent);
    if (!kontrahent) {
        setNumber(ZapytajOKontrahenta, 0);
        idKontrahenta_ = 0;
        setText(KontrahentNazwa, "");
    }
    enable(WybierzGrupe, grupa);
    enable(ZapytajOGrupe, grupa);
    if (!grupa) {
        setNumber(ZapytajOGrupe, 0);
        idGrupy_ = 0;
        setText(GrupaNazwa, "");
    }
}

// A value other than 2 clears the ask box along with the id and name, since zapytajOFiltry tests
// only that box before it opens the warehouse list.
void OknoFiltrowRaks::regulaMagazynu(double m) {
    const bool magazyn = m == 2;
    enable(MagazynNazwa, magazyn);
    enable(ZapytajOMagazyn, magazyn);
    if (!magazyn) {
        setNumber(ZapytajOMagazyn, 0);
        idMagazynu_ = 0;
        setText(MagazynNazwa, "");
    }
}

// An id of 0 means no choice, and a ticked ask box excuses it because the picker comes later. The
// -1 that stands for marked contractors is not 0 and passes. The first filter that fails ends the
// check, so one warning is shown at a time.
bool OknoFiltrowRaks::checkFields() {
    const double d = number(Dostawca);
    if (d == 1 && number(ZapytajOKontrahenta) == 0 && idKontrahenta_ == 0) {
        return odmow(WybierzKontrahenta, "Proszę wybrać kontrahenta.");
    }
    if ((d == 2 || d == 3) && number(ZapytajOGrupe) == 0 && idGrupy_ == 0) {
        return odmow(WybierzGrupe, "Proszę wybrać grupę, klasyfikację kontrahenta.");
    }
    if (number(Magazyny) == 2 && number(ZapytajOMagazyn) == 0 && idMagazynu_ == 0) {
        return odmow(WybierzMagazyn, "Proszę wybrać magazyn.");
    }
    return true;
}

bool OknoFiltrowRaks::odmow(std::string_view use, std::string_view message) {
    win::message(message, kTytulOstrzezenia, ikona_, win::button::Ok);
    form().select(form().feq(use));
    return false;
}

// Selecting a control is itself the test: if focus() does not then name it, the next one is tried.
// The search does not wrap round to the start, and a field missing from the list changes nothing.
void OknoFiltrowRaks::przejdzDalej(int field) {
    const auto fields = form().fields();
    auto at = std::find(fields.begin(), fields.end(), field);
    // The next control that can take the focus (a name shown beside a button cannot).
    while (at != fields.end() && ++at != fields.end()) {
        form().select(*at);
        if (form().focus() == *at) {
            return;
        }
    }
}

void OknoFiltrowRaks::pokazKontrahenta() {
    if (zbiorZaznaczonych_ != 0 && idKontrahenta_ == -1) {
        // The kept marks are put back before they are counted, as the count goes into the name.
        vorrun::PRZYWROC_TOVARIX_ZAZNACZONE(kUzycieKontrahentow, zbiorZaznaczonych_);
        setText(KontrahentNazwa,
                zaznaczeniKontrahenci(vorrun::ILEZAZNACZONYCH(kUzycieKontrahentow)));
        return;
    }
    setText(KontrahentNazwa, nazwa("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=" +
                                   db::sqlNumber(idKontrahenta_)));
}

void OknoFiltrowRaks::wybierzKontrahenta() {
    temba::GLOBALREQUEST = temba::SelectRecord;
    framework::Kontrahent2_Brw();
    // Leaving the picker without a choice touches no member, so the earlier contractor and name
    // stay.
    if (!wybrano()) {
        return;
    }
    // Marks win over the single chosen row. When none are marked, the chosen row is taken as one
    // contractor even in a window that keeps marks.
    if (zbiorZaznaczonych_ != 0) {
        vorrun::ZACHOWAJ_TOVARIX_ZAZNACZONE(kUzycieKontrahentow, zbiorZaznaczonych_);
        const std::int32_t marks = vorrun::ILEZAZNACZONYCH(kUzycieKontrahentow);
        if (marks > 0) {
            idKontrahenta_ = -1;
            setText(KontrahentNazwa, zaznaczeniKontrahenci(marks));
            return;
        }
    }
    idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
    setText(KontrahentNazwa, temba::kontrahent().NAZWA);
}

// The list depends on what the Dostawca control holds now; values other than 2 and 3 open nothing.
// Id and name change together, and only after a choice, so the name shown always belongs to the id
// that will be saved.
void OknoFiltrowRaks::wybierzGrupe() {
    const double d = number(Dostawca);
    temba::GLOBALREQUEST = temba::SelectRecord;
    if (d == 2) {
        siblings::TYP_KONTRAHENTA_BRW();
        if (wybrano()) {
            idGrupy_ = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
            setText(GrupaNazwa, siblings::klasyfikacjaKontrahenta().NAZWA);
        }
    } else if (d == 3) {
        siblings::GRUPA_KONTRAHENTA_BRW();
        if (wybrano()) {
            idGrupy_ = siblings::grupaKontrahenta().ID_GRUPY;
            setText(GrupaNazwa, siblings::grupaKontrahenta().NAZWA);
        }
    }
}

// The warehouse list gets the current company's id, as in zapytajOFiltry, so the window and the
// question before an export offer the same choice.
void OknoFiltrowRaks::wybierzMagazyn() {
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::MAGAZYN_BRW(temba::glo().ID_FIRMY);
    if (wybrano()) {
        idMagazynu_ = siblings::magazyn().ID_MAGAZYNU;
        setText(MagazynNazwa, siblings::magazyn().NAZWA);
    }
}

}  // namespace qv::registers
