// Ranking_War and Obrot_Pracownika_War, the option windows of the user ranking and the staff
// turnover: one window with the kinds of records (documents) to count, the order and the
// direction in drop lists, the measure (user ranking), an article and (staff turnover) an
// employee. The direction and the article are offered only while a ticked kind can take them.

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "analyses/ranking_keys.h"
#include "analyses/ranking_war.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/variants.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::VariantKey;
using framework::option_window::layout;
using framework::option_window::radio;
using temba::Level;
using win::Kind;
namespace key = ranking_keys;

// The kinds' check boxes.
constexpr std::string_view Magazynowy = "?PAR:MAGAZYNOWY";
constexpr std::string_view Zlecenie = "?PAR:ZLECENIE";
constexpr std::string_view Handlowy = "?PAR:HANDLOWY";
constexpr std::string_view Zamowienie = "?PAR:ZAMOWIENIE";
constexpr std::string_view Finansowy = "?PAR:FINANSOWY";
constexpr std::string_view Rozrachunek = "?PAR:ROZRACHUNEK";
constexpr std::string_view Kontrahent = "?PAR:KONTRAHENT";
constexpr std::string_view Artykul = "?PAR:ARTYKUL";
// The measure, the order and the direction.
constexpr std::string_view DodAkt = "?PAR:DOD_AKT";
constexpr std::string_view Sortowanie = "?PAR:SORTOWANIE";
constexpr std::string_view PrzRoz = "?PAR:PRZ_ROZ";
// The article and the employee: their check boxes, names and pickers.
constexpr std::string_view CzyArtykul = "?PAR:CZY_ARTYKUL";
constexpr std::string_view NazwaArtykulu = "?PAR:NAZWA_ARTYKULU";
constexpr std::string_view ArtykulB = "?ARTYKULB";
constexpr std::string_view CzyPrac = "?PAR:CZY_PRAC";
constexpr std::string_view NazwaPrac = "?PAR:NAZWA_PRAC";
constexpr std::string_view PracownikB = "?PRACOWNIKB";

// Title of the boxes warningBox puts up; the turnover window's failed name lookups go through
// MSG_OSTRZEZENIE instead.
constexpr std::string_view WarningTitle = "TOVARIX:Ostrzeżenie";
// Both limits match the pictures of the name fields, s49 for the article and s50 for the employee,
// so a cut name fills its field at most. Change a limit and its picture together.
constexpr std::size_t ArticleNameCharacters = 49;
constexpr std::size_t EmployeeNameCharacters = 50;

// A drop list's line: the text shown and the letter stored.
struct Choice {
    std::string_view text;
    std::string_view letter;
};
constexpr Choice RankingOrder[] = {{"użytkownika", "u"}, {"ilości", "i"}, {"wartości", "w"}};
constexpr Choice TurnoverOrder[] = {{"pracownika", "p"}, {"ilości", "i"}, {"wartości", "w"}};
// The measure's radios by use name, with their letters.
constexpr Choice Measure[] = {{"?DOD_AKT:Radio1", "d"}, {"?DOD_AKT:Radio2", "a"}};
constexpr Choice Direction[] = {{"wszystkie", "w"}, {"przychód", "p"}, {"rozchód", "r"}};

// A kind's check box: a number, and changing it changes what else is offered.
constexpr OptionControl kind(std::string_view use, const VariantKey& k, std::string_view text) {
    return {.kind = Kind::Check,
            .use = use,
            .text = text,
            .key = k.name,
            .type = framework::ParameterType::Number,
            .hasDependents = true};
}
constexpr OptionControl letters(Kind controlKind, std::string_view use, const VariantKey& k) {
    return framework::parameter({.kind = controlKind, .use = use}, k);
}
// No key is given, so the tick itself is not saved under a name of its own. It is rebuilt on
// loading from the saved id, where a positive id means ticked.
constexpr OptionControl check(std::string_view use, std::string_view text) {
    return {.kind = Kind::Check, .use = use, .text = text};
}
constexpr OptionControl display(std::string_view use, std::string_view picture) {
    return {.kind = Kind::Entry, .use = use, .picture = picture};
}
constexpr OptionControl button(std::string_view use) {
    return {.kind = Kind::Button, .use = use, .text = "..."};
}

// This window has no employee controls, so code that touches CzyPrac, NazwaPrac or PracownikB has
// to test userRanking first.
constexpr auto RankingControls = std::to_array<OptionControl>({
    kind(Magazynowy, key::Magazynowy, "dokumentów magazynowych"),
    kind(Zlecenie, key::Zlecenie, "zleceń"),
    kind(Handlowy, key::Handlowy, "dokumentów handlowych"),
    kind(Zamowienie, key::Zamowienie, "zamówień"),
    kind(Finansowy, key::Finansowy, "dokumentów finansowych"),
    kind(Rozrachunek, key::Rozrachunek, "rozrachunków"),
    kind(Kontrahent, key::Kontrahent, "kontrahentów"),
    kind(Artykul, key::Artykul, "artykułów"),
    framework::parameter(
        {.kind = Kind::Option, .use = DodAkt, .text = "Uwzględniać dokumenty według"},
        key::DodanieAktualizacja),
    radio("?DOD_AKT:Radio1", "utworzenia", DodAkt),
    radio("?DOD_AKT:Radio2", "ostatniej aktualizacji", DodAkt),
    layout(Kind::Prompt, "?SORTOWANIE:Prompt", "Kolejność na wydruku wg", {}),
    letters(Kind::DropList, Sortowanie, key::SortowanieUzytkownika),
    layout(Kind::Prompt, "?PRZ_ROZ:Prompt", "Kierunek przepływu", {}),
    letters(Kind::DropList, PrzRoz, key::PrzychodRozchod),
    check(CzyArtykul, "Wybierz artykułu"),
    display(NazwaArtykulu, "s49"),
    button(ArtykulB),
});

// Production orders, contractors, articles and the measure are absent here; updateFieldStates
// therefore asks for Zlecenie and Artykul in the user ranking alone.
constexpr auto TurnoverControls = std::to_array<OptionControl>({
    kind(Magazynowy, key::Magazynowy, "dokumentów magazynowych"),
    kind(Handlowy, key::Handlowy, "dokumentów handlowych"),
    kind(Zamowienie, key::Zamowienie, "zamówień"),
    kind(Finansowy, key::Finansowy, "dokumentów finansowych"),
    kind(Rozrachunek, key::Rozrachunek, "rozrachunków"),
    layout(Kind::Prompt, "?SORTOWANIE:Prompt", "Kolejność na wydruku wg", {}),
    letters(Kind::DropList, Sortowanie, key::SortowaniePracownika),
    layout(Kind::Prompt, "?PRZ_ROZ:Prompt", "Kierunek przepływu", {}),
    letters(Kind::DropList, PrzRoz, key::PrzychodRozchod),
    check(CzyArtykul, "Wybierz artykuł"),
    display(NazwaArtykulu, "s49"),
    button(ArtykulB),
    check(CzyPrac, "Wybierz pracownika"),
    display(NazwaPrac, "s50"),
    button(PracownikB),
});

// What tells the two windows apart.
struct Flavour {
    std::string_view name;
    std::span<const OptionControl> controls;
    std::span<const Choice> order;
    // Pointers, because saveVariantParameters recognises the two id keys by address. An entry has
    // to point to the key object itself; a copy with the same name would be saved as a tick.
    std::span<const VariantKey* const> keys;
    std::string_view noArticleMessage;
    // The user ranking: the measure, the article also for production orders and articles, and
    // the article's name read row by row with its own warning box.
    bool userRanking;
};

constexpr Flavour RankingFlavour{.name = "Ranking_War",
                                 .controls = RankingControls,
                                 .order = RankingOrder,
                                 .keys = UserRankingKeys,
                                 .noArticleMessage = "Musisz wybrać artykuł",
                                 .userRanking = true};
constexpr Flavour TurnoverFlavour{.name = "Obrot_Pracownika_War",
                                  .controls = TurnoverControls,
                                  .order = TurnoverOrder,
                                  .keys = ObrotPracownikaKeys,
                                  .noArticleMessage = "Musisz wybrać artykuł!",
                                  .userRanking = false};

void warningBox(std::string_view text) {
    win::message(text, WarningTitle, win::Icon::Information, win::button::Ok);
}

// One class serves both windows, and the Flavour supplies what differs. The ids live in members
// while the controls show names and ticks, so the methods keep three things in step: the id, the
// name shown and the check box. Loading fills them, TakeAccepted follows the user's changes,
// updateFieldStates withdraws choices that no longer apply, and checkFields and
// saveVariantParameters read the result.
class RankingWindow final : public framework::VariantWindow {
  public:
    RankingWindow(const Flavour& flavour, double reportId, double& variantId,
                  std::string_view previousName)
        : VariantWindow(std::string(flavour.name), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), flavour.controls),
          flavour_(flavour) {
        win::Window& w = form();
        // The lists get their lines here, before loadVariantParameters selects one of them by
        // number.
        fillList(Sortowanie, flavour.order);
        fillList(PrzRoz, Direction);
        if (flavour.userRanking) {
            for (const Choice& measure : Measure) {
                // In Measure the text is the radio's use name. Giving the radio its letter lets
                // the group hold "d" or "a" directly, so letterOf needs no table for it.
                w.control(measure.text).radioValue = std::string(measure.letter);
            }
        }
        // The name can't be typed over, which keeps it in step with idArtykulu_; both change
        // through the picker, the lookup or clearing.
        w.control(NazwaArtykulu).readOnly = true;
        w.control(NazwaArtykulu).skip = true;
        if (!flavour.userRanking) {
            w.control(NazwaPrac).readOnly = true;
            w.control(NazwaPrac).skip = true;
        }
    }

    Level TakeAccepted() override {
        // The field is read before the base class handles the event, so the comparisons below
        // don't depend on what that call leaves in event().
        const int field = event().field;
        const Level level = VariantWindow::TakeAccepted();
        // The window's own reactions are skipped when the base returns another level or has set
        // Response; a picker then does not open.
        if (level != Level::Benign || Response != 0) {
            return level;
        }
        if (field == form().find(CzyArtykul)) {
            followArticleCheck();
        } else if (field == form().find(ArtykulB)) {
            pickArticle();
        } else if (!flavour_.userRanking && field == form().find(CzyPrac)) {
            followEmployeeCheck();
        } else if (!flavour_.userRanking && field == form().find(PracownikB)) {
            pickEmployee();
        }
        return level;
    }

  protected:
    void loadVariantParameters() override {
        // The base class has to run first: the steps below turn the letters it loaded into the
        // lines of the drop lists.
        VariantWindow::loadVariantParameters();
        showChoice(Sortowanie, flavour_.order);
        showChoice(PrzRoz, Direction);
        // The parameter is read as a floating number and cut to a whole id: 57.9 becomes 57, and
        // 0.4 becomes 0, which means no article.
        idArtykulu_ =
            std::trunc(framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::IdArtykulu.name)));
        // The box is ticked first, the lookup may untick it, and followArticleCheck then acts on
        // the outcome. For a saved id 57 whose name can't be read, the box goes from 1 to 0, the
        // id is reset to 0 and the picker is disabled. Calling followArticleCheck before the
        // lookup would leave the 57 in place.
        setNumber(CzyArtykul, idArtykulu_ > 0 ? 1 : 0);
        if (idArtykulu_ > 0) {
            lookUpArticleName();
        }
        followArticleCheck();
        if (!flavour_.userRanking) {
            // The employee goes through the same steps as the article, in the same order.
            idPracownika_ = std::trunc(
                framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::IdPracownika.name)));
            setNumber(CzyPrac, idPracownika_ > 0 ? 1 : 0);
            if (idPracownika_ > 0) {
                lookUpEmployeeName();
            }
            followEmployeeCheck();
        }
    }

    void updateFieldStates() override {
        // The direction depends on four kinds, the article on a different set. With just
        // Rozrachunek ticked the direction is offered and the article is not; with just Zlecenie
        // ticked in the user ranking it is the other way round.
        const bool direction =
            ticked(Magazynowy) || ticked(Handlowy) || ticked(Zamowienie) || ticked(Rozrachunek);
        if (!direction) {
            // The list is put back to "wszystkie" before it is disabled, so a direction chosen
            // earlier isn't saved for kinds that can't take it.
            showChoice(PrzRoz, Direction, "w");
        }
        enable(PrzRoz, direction);
        bool article = ticked(Magazynowy) || ticked(Zamowienie) || ticked(Handlowy);
        if (flavour_.userRanking) {
            article = article || ticked(Zlecenie) || ticked(Artykul);
        }
        if (article) {
            // The picker is left alone here, since its state follows the article's check box and
            // not the kinds.
            enable(CzyArtykul, true);
        } else {
            // Id, name and tick are cleared together, so 0 is saved for the article. Ticking a
            // suitable kind again brings the check box back unticked, and the earlier article has
            // to be picked anew.
            idArtykulu_ = 0;
            setText(NazwaArtykulu, "");
            setNumber(CzyArtykul, 0);
            enable(CzyArtykul, false);
            enable(ArtykulB, false);
        }
    }

    bool checkFields() override {
        bool anyKind = false;
        for (const OptionControl& c : flavour_.controls) {
            // Goes over the controls of this window, so a kind added to its table is covered
            // without a change here.
            anyKind = anyKind || (c.hasDependents && ticked(c.use));
        }
        if (!anyKind) {
            return warn(Magazynowy, "Musisz wybrać przynajmniej jeden rodzaj dokumentu!");
        }
        // A ticked box with id 0 arises when the user ticks it and then leaves the picker without
        // choosing.
        if (ticked(CzyArtykul) && idArtykulu_ == 0) {
            return warn(ArtykulB, flavour_.noArticleMessage);
        }
        if (!flavour_.userRanking && ticked(CzyPrac) && idPracownika_ == 0) {
            return warn(PracownikB, "Musisz wybrać pracownika!");
        }
        return true;
    }

    // The keys in the window's saving order: the kinds as 1 or 0, the letters, the ids.
    void saveVariantParameters() override {
        for (const VariantKey* k : flavour_.keys) {
            // The ids are tested first because no check box carries their keys; in the last branch
            // they would be saved as 1 or 0 instead of the id.
            if (k == &key::IdArtykulu) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, idArtykulu_);
            } else if (k == &key::IdPracownika) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, idPracownika_);
            } else if (k->type == framework::KeyType::Text && k->cut == 1) {
                // A text key cut to one character is a letter: the order, the direction or the
                // measure. What is left after this branch is saved as a tick.
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, letterOf(*k));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, ticked(useOf(*k)) ? 1.0 : 0.0);
            }
        }
    }

  private:
    bool ticked(std::string_view use) const { return number(use) == 1; }

    // Finds the control by its key's name, the first match winning. The answer is empty when this
    // window has no control for the key.
    std::string_view useOf(const VariantKey& k) const {
        for (const OptionControl& c : flavour_.controls) {
            if (c.key == k.name) {
                return c.use;
            }
        }
        return {};
    }

    // Lines are appended, so a second call for the same list would double them; the constructor
    // calls it once per list.
    void fillList(std::string_view use, std::span<const Choice> choices) {
        win::Control& list = form().control(use);
        for (const Choice& choice : choices) {
            list.rows.push_back(framework::option_window::lineRow(choice.text));
        }
    }
    // Shows a drop list's letter as its line; a letter the list does not have stays as it is.
    void showChoice(std::string_view use, std::span<const Choice> choices) {
        // Meant for a control that still holds the loaded letter. Called again on a list already
        // showing "rozchód", it would find no such letter, keep the text and set the current line
        // to 0.
        showChoice(use, choices, text(use));
    }
    void showChoice(std::string_view use, std::span<const Choice> choices,
                    std::string_view letter) {
        win::Control& list = form().control(use);
        for (std::size_t row = 0; row < choices.size(); ++row) {
            if (choices[row].letter == letter) {
                list.value = std::string(choices[row].text);
                list.current = static_cast<int>(row) + 1;
                return;
            }
        }
        list.value = std::string(letter);
        list.current = 0;
    }
    // The letter a key's control stands for.
    std::string letterOf(const VariantKey& k) const {
        const std::string_view use = useOf(k);
        const std::string shown = text(use);
        const std::span<const Choice> choices = use == Sortowanie ? flavour_.order
                                                : use == PrzRoz ? std::span<const Choice>(Direction)
                                                                : std::span<const Choice>();
        for (const Choice& choice : choices) {
            if (choice.text == shown) {
                return std::string(choice.letter);
            }
        }
        return shown;
    }

    // The article's name for its saved id; a name that cannot be read is told and the article
    // choice is turned off.
    void lookUpArticleName() {
        const std::string sql =
            "select nazwa from artykul where id_artykulu=" + db::sqlNumber(idArtykulu_);
        std::string name;
        bool found = false;
        if (flavour_.userRanking) {
            vorrun::CloseSqlAtEnd closing;
            // Both the statement and the reading of a row have to succeed, so an id without a row
            // counts as not found even though the statement itself ran.
            if (vorrun::EXECSQL(sql) && vorrun::nextRow(db::VAX())) {
                name = db::VAX().value(0);
                found = true;
            }
            if (!found) {
                // No row is not a driver's failure: the runtime's own text of error 33.
                const std::string error = vorrun::FILEERRORMSG();
                warningBox(error.empty() ? "Record Not Available" : error);
            }
        } else {
            name = vorrun::FUNCSQL(sql);
            // The error code decides, not the text: an article with an empty name still counts as
            // found.
            found = vorrun::ERRORCODE() == vorrun::kNoError;
            if (!found) {
                vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
            }
        }
        // On failure this unticks the box and blanks the name but leaves idArtykulu_ set; the
        // caller's followArticleCheck resets it.
        setNumber(CzyArtykul, found ? 1 : 0);
        setText(NazwaArtykulu, temba::cutString(name, ArticleNameCharacters));
    }

    void lookUpEmployeeName() {
        // Surname, space, first name: the same form pickEmployee builds, so a loaded and a freshly
        // picked employee look alike.
        const std::string name =
            vorrun::FUNCSQL("select nazwisko+' '+imie_1 from pracownik where id_pracownika=" +
                            db::sqlNumber(idPracownika_));
        const bool found = vorrun::ERRORCODE() == vorrun::kNoError;
        if (!found) {
            vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        }
        setNumber(CzyPrac, found ? 1 : 0);
        setText(NazwaPrac, temba::cutString(name, EmployeeNameCharacters));
    }

    // Ticked: the picker is offered; unticked: no article.
    void followArticleCheck() {
        const bool on = ticked(CzyArtykul);
        if (!on) {
            setText(NazwaArtykulu, "");
            idArtykulu_ = 0;
        }
        // Ticking opens the way to the picker but sets no id; checkFields refuses the window while
        // the id is still 0.
        enable(ArtykulB, on);
    }
    // The employee's counterpart of followArticleCheck, with the same effect on id, name and
    // picker.
    void followEmployeeCheck() {
        const bool on = ticked(CzyPrac);
        if (!on) {
            setText(NazwaPrac, "");
            idPracownika_ = 0;
        }
        enable(PracownikB, on);
    }

    void pickArticle() {
        // The request has to be set before the browse is called, and the response read after it.
        // Unless the response is RequestCompleted, the earlier id and name both stay.
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::ARTYKUL_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idArtykulu_ = siblings::artykul().ID_ARTYKULU;
            setText(NazwaArtykulu,
                    temba::cutString(siblings::artykul().NAZWA, ArticleNameCharacters));
        }
    }
    void pickEmployee() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::PRACOWNIK_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            // Id and name come from the same record, so they can't describe two different
            // employees.
            const siblings::PRACOWNIK& chosen = siblings::pracownik();
            idPracownika_ = chosen.ID_PRACOWNIKA;
            setText(NazwaPrac, temba::cutString(chosen.NAZWISKO + " " + chosen.IMIE_1,
                                                EmployeeNameCharacters));
        }
    }

    // Shows the message, then selects the control to be corrected. The constant false lets
    // checkFields refuse and return in one statement.
    bool warn(std::string_view use, std::string_view message) {
        warningBox(message);
        form().select(form().feq(use));
        return false;
    }

    // A reference, not a copy: the flavour has to outlive the window, which holds for the two
    // constants at namespace scope.
    const Flavour& flavour_;
    // 0 means nothing chosen, for both ids, and is also what is saved then.
    double idArtykulu_ = 0;
    double idPracownika_ = 0;
};

std::string run(const Flavour& flavour, double reportId, double& variantId,
                std::string_view previousName) {
    // The window lives for this one call, while variantId is passed on by reference so that the
    // caller's variable can be updated.
    RankingWindow window(flavour, reportId, variantId, previousName);
    return window.run();
}

}  // namespace

std::string Ranking_War(double reportId, double& variantId, std::string_view previousName) {
    return run(RankingFlavour, reportId, variantId, previousName);
}

std::string Obrot_Pracownika_War(double reportId, double& variantId,
                                 std::string_view previousName) {
    return run(TurnoverFlavour, reportId, variantId, previousName);
}

}  // namespace qv::analyses
