// The field chooser, the field editor and the document pickers of the workbench.

#include "wizard/field_chooser.h"
#include "platform/runtime/values/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/window_shape.h"
#include "platform/db/connection.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "wizard/statement_rows.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

using temba::Level;
using win::Kind;

// These captions are also data: the one shown goes into fill()'s query as TABELA and is kept in
// each entry. groupedLevel() in the report compares TABELA with the same spellings, so a changed
// caption finds no catalogue rows and no longer matches there.
constexpr std::array<const char*, 9> kGroups = {
    "Artykuł",           "Kategoria asortymentowa", "Kategoria wielopoziomowa",
    "Dokument handlowy", "Dokument magazynowy",     "Kontrahent",
    "Pozycja dostawy",   "Pozycja dokumentu",       "Magazyn"};

// Used on both the stored key and the looked-up KOD, so classifier columns match whatever their
// letter case. The lambda takes an unsigned char because std::toupper is undefined for negative
// values, which the bytes of Polish letters can be where char is signed.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A classifier column in use: its name, picture and type.
struct Classifier {
    std::string NAZWA, MASKA, TYP_DANYCH;
};
using Classifiers = std::map<std::pair<std::string, std::string>, Classifier>;

// Builds the lookup that classify() uses. The key is the group name plus the upper-cased prefix
// and map name, so a row of group "Artykuł" with NAZWA_POLA_MAP "pole1" is stored under
// {"Artykuł", "ART.POLE1"}. If two rows give the same key, the later one replaces the earlier.
Classifiers readClassifiers() {
    static const std::map<std::string, std::string> prefixes = {
        {"Artykuł", "ART."},
        {"Kontrahent", "KON."},
        {"Dokument handlowy", "DH."},
        {"Dokument magazynowy", "DM."},
        {"Pozycja dokumentu magazynowego", "PD_POZ."}};
    Classifiers out;
    auto cursor = db::currentConnection()->run(
        "select p.NAZWA_POLA_MAP, p.NAZWA_POLA, p.MASKA_POLA, g.NAZWA, p.typ_danych  from "
        "KLASYFIKATOR_POLE p inner join KLASYFIKATOR_GRUPA g on "
        "(p.KOD_KLAS_GRUPY=g.KOD_KLAS_GRUPY) where p.CZY_AKTYWNE=1");
    while (cursor->next()) {
        const auto prefix = prefixes.find(clipped(cursor->text(3)));
        // Classifier groups without a prefix here have no counterpart in the chooser, so their
        // rows are passed over.
        if (prefix == prefixes.end()) {
            continue;
        }
        out[{prefix->first, upper(prefix->second + clipped(cursor->text(0)))}] = {
            clipped(cursor->text(1)), clipped(cursor->text(2)), clipped(cursor->text(4))};
    }
    return out;
}

// A classifier name as an SQL column of the positions' classifier table.
std::string classifierColumn(const std::string& name) {
    std::string quoted = "pd_poz.[";
    for (char c : name) {
        quoted += c;
        // Inside a bracketed SQL name a closing bracket is written twice, otherwise it would end
        // the name early: "a]b" becomes pd_poz.[a]]b].
        if (c == ']') {
            quoted += ']';
        }
    }
    return quoted + "]";
}

// Gives the numbers that the field editor offers and the report's alignOf() reads: 2 puts whole
// numbers, decimals and dates to the right, 0 puts everything else to the left.
std::uint8_t alignmentOf(const std::string& type) {
    return type == "int" || type == "dec" || type == "data" ? 2 : 0;
}

// Works on a copy of Q1 in chosen, and confirm() alone writes it back, which is why cancelling
// changes nothing. The available vector holds the fields of the group shown that are not yet
// chosen. Row k of a list on the screen is element k-1 of its vector, so show() must rebuild the
// rows after a change to either vector.
class WybierzPolaWindow : public framework::WindowShape {
  public:
    WybierzPolaWindow() : WindowShape("WybierzPola", "Edycja pól") {}

    // A list accepted directly acts like the button beside it: the left list adds, the right list
    // removes. The vectors are changed first and show() then redraws both lists, whichever control
    // was accepted.
    Level TakeAccepted() override {
        const int f = event().field;
        if (f == add_ || f == available_) {
            addSelected();
        } else if (f == remove_ || f == chosenList_) {
            removeSelected();
        } else if (f == addAll_) {
            // With current set to 1 and the vector not empty, addSelected() erases one element on
            // each pass, so the loop ends. The fields join the chosen ones in the order shown.
            while (!available.empty()) {
                form().control(available_).current = 1;
                addSelected();
            }
        } else if (f == removeAll_) {
            // The chosen list is emptied before fill(), because fill() leaves out whatever is
            // still in it.
            chosen.clear();
            fill();
        } else if (f == up_ || f == down_) {
            move(f == up_ ? -1 : 1);
        } else if (f == group_) {
            fill();
            form().select(available_);
        } else if (f == ok_) {
            confirm();
        }
        show();
        return WindowShape::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        win::Window& w = form();
        w.add(Kind::Prompt, "?Kartoteka:Prompt", "Kartoteka");
        group_ = w.add(Kind::DropList, "?Kartoteka");
        for (const char* g : kGroups) {
            w.control(group_).rows.push_back({win::Cell(g)});
        }
        w.setValue(group_, kGroups[0]);
        w.control(group_).current = 1;
        available_ = w.add(Kind::List, "?Dostepne", "Dostępne pola");
        chosenList_ = w.add(Kind::List, "?Wybrane", "Wybrane pola");
        add_ = w.add(Kind::Button, "?Dodaj", ">");
        remove_ = w.add(Kind::Button, "?Usun", "<");
        addAll_ = w.add(Kind::Button, "?DodajWszystkie", ">>>");
        removeAll_ = w.add(Kind::Button, "?UsunWszystkie", "<<<");
        up_ = w.add(Kind::Button, "?Gora");
        down_ = w.add(Kind::Button, "?Dol");
        ok_ = w.add(Kind::Button, "?OK", "Zatwierdź");
        w.control(ok_).keyCode = win::key::F10;
        w.control(ok_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Cancel", "Anuluj");
        w.control(cancelButton).keyCode = win::key::Esc;
        AddItem(cancelButton, temba::RequestCancelled);
        // fill() depends on three things being ready: the group set in the drop list above, the
        // classifiers and the copy of Q1. Calling it earlier would query without a group, drop or
        // misname classifier columns, or offer fields that are already chosen.
        classifiers = readClassifiers();
        chosen = Q1();
        fill();
        show();
        return Level::Benign;
    }

  private:
    std::string groupShown() const { return form().value(group_); }

    // The catalogue's fields of the group shown that may still be chosen, by caption.
    void fill() {
        available.clear();
        const std::string group = groupShown();
        // The right is asked once per refill, for the current warehouse. Without the answer 1,
        // purchase fields are not offered at all.
        const bool purchase =
            vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", temba::glo().ID_MAGAZYNU) == 1;
        auto cursor = db::currentConnection()->run(
            "select NAZWAPOLA, NAZWAPOLA_VIEW, TYPDANYCH, MASKA, KOD, SZEROKOSCKOLUMNY, "
            "PODLEGA_WARUNKOM from POLEKREATORA where TABELA=" +
            vorrun::sqlText(group) + " order by TABELA, KOD");
        while (cursor->next()) {
            Q1Entry f;
            f.NAZWAPOLA = cursor->text(0);
            f.NAZWAPOLA_VIEW = cursor->text(1);
            f.TYPDANYCH = cursor->text(2);
            f.MASKA = cursor->text(3);
            f.KOD = cursor->text(4);
            f.SZEROKOSCKOLUMNY = std::atoi(cursor->text(5).c_str());
            f.PODLEGA_WARUNKOM = static_cast<std::uint8_t>(std::atoi(cursor->text(6).c_str()));
            f.TABELA = group;
            // The order of the tests matters. The purchase test sees the entry as the catalogue
            // has it; classify() may then replace the caption, mask and expression; isChosen()
            // compares that final expression, so it has to come last.
            if ((!purchase && isPurchaseField(f)) || !classify(f) || isChosen(f)) {
                continue;
            }
            // Set after classify(), which can turn the type "liczba" into "dec" and so change the
            // alignment from left to right.
            f.WYROWNANIE = alignmentOf(f.TYPDANYCH);
            available.push_back(std::move(f));
        }
        // Sorted here and not in the query because classify() may have renamed entries. The stable
        // sort keeps the query's KOD order among equal captions.
        std::stable_sort(
            available.begin(), available.end(),
            [](const Q1Entry& a, const Q1Entry& b) { return a.NAZWAPOLA < b.NAZWAPOLA; });
    }

    // A classifier column under its own name and picture; false for one not in use.
    bool classify(Q1Entry& f) const {
        // Document positions look up their classifiers under the longer name "Pozycja dokumentu
        // magazynowego", the key readClassifiers() uses for the PD_POZ. prefix. The other groups
        // use the same name in both places.
        const bool positions = f.TABELA == "Pozycja dokumentu";
        const std::string group = positions ? "Pozycja dokumentu magazynowego" : f.TABELA;
        const auto found = classifiers.find({group, upper(f.KOD)});
        if (found == classifiers.end()) {
            // No classifier found means one of two things: an ordinary field, which is kept as it
            // is, or a KOD containing ".POLE", a classifier column that is not active and must not
            // be offered.
            return !contains(upper(f.KOD), ".POLE");
        }
        const Classifier& c = found->second;
        f.NAZWAPOLA = c.NAZWA;
        // The wizard keeps its pictures without the leading "@" the classifiers' may carry.
        f.MASKA = !c.MASKA.empty() && c.MASKA[0] == '@' ? c.MASKA.substr(1) : c.MASKA;
        // Only positions need a new expression and type: the column is addressed by the
        // classifier's own name, and the Polish type words become the "dec" and "int" that
        // alignmentOf() and the field editor test for. Other type words pass through unchanged.
        if (positions) {
            f.NAZWAPOLA_VIEW = classifierColumn(c.NAZWA);
            f.TYPDANYCH = c.TYP_DANYCH == "liczba"             ? "dec"
                          : c.TYP_DANYCH == "liczba całkowita" ? "int"
                                                               : c.TYP_DANYCH;
        }
        return true;
    }

    // Fields are the same when their SQL expressions match. The caption is no use for this, since
    // the user can rename a chosen field in the field editor.
    bool isChosen(const Q1Entry& f) const {
        const std::string expression = clipped(f.NAZWAPOLA_VIEW);
        return std::any_of(chosen.begin(), chosen.end(), [&](const Q1Entry& c) {
            return clipped(c.NAZWAPOLA_VIEW) == expression;
        });
    }

    // Turns a list's selection, counted from 1, into a vector index, and gives nothing when it is
    // out of range. With three elements, 3 becomes index 2, while 0 and 4 give no index.
    static std::optional<std::size_t> selectedIn(const win::Control& list, std::size_t size) {
        if (list.current < 1 || list.current > static_cast<int>(size)) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(list.current - 1);
    }

    // The entry starts without sort order, total or conditions and goes to the end of the chosen
    // list. It is erased from available directly, so no new query is needed; the selection then
    // falls on the next field, and show() corrects it at the end of the list.
    void addSelected() {
        const auto at = selectedIn(form().control(available_), available.size());
        if (!at) {
            return;
        }
        Q1Entry f = available[*at];
        f.SORTOWANIE = 0;
        f.TOTAL = 0;
        f.FILTR.clear();
        f.OR1.clear();
        f.OR2.clear();
        chosen.push_back(std::move(f));
        available.erase(available.begin() + static_cast<long>(*at));
    }

    // The settings made on the field are lost with it. fill() reads the catalogue again, so the
    // field reappears on the left only if its own group is the one shown.
    void removeSelected() {
        const auto at = selectedIn(form().control(chosenList_), chosen.size());
        if (!at) {
            return;
        }
        chosen.erase(chosen.begin() + static_cast<long>(*at));
        fill();
    }

    // Swaps the field with its neighbour and moves the selection along, so repeated presses carry
    // the same field on. With row 2 selected and by = -1, elements 1 and 0 change places and row 1
    // becomes current. At either end nothing happens.
    void move(int by) {
        win::Control& list = form().control(chosenList_);
        const auto at = selectedIn(list, chosen.size());
        if (!at) {
            return;
        }
        const long to = static_cast<long>(*at) + by;
        if (to < 0 || to >= static_cast<long>(chosen.size())) {
            return;
        }
        std::swap(chosen[*at], chosen[static_cast<std::size_t>(to)]);
        list.current = static_cast<int>(to) + 1;
    }

    // Replaces the shared Q1 as a whole and numbers the entries from 1 in list order, so KOLEJNOSC
    // follows the order set with the arrows. An empty chosen list leaves Q1 empty.
    void confirm() {
        Q1().clear();
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            Q1().push_back(chosen[i]);
            Q1().back().KOLEJNOSC = static_cast<std::int32_t>(i + 1);
        }
        SetResponse(temba::RequestCompleted);
    }

    void show() {
        win::Control& a = form().control(available_);
        a.rows.clear();
        for (const Q1Entry& f : available) {
            a.rows.push_back({win::Cell(f.NAZWAPOLA)});
        }
        // Keeps the selection inside the rebuilt list: of three rows, 5 becomes 3 and 0 becomes 1,
        // while an empty list gives 0. The chosen list below follows the same rule.
        a.current =
            std::min(std::max(a.current, a.rows.empty() ? 0 : 1), static_cast<int>(a.rows.size()));
        win::Control& c = form().control(chosenList_);
        c.rows.clear();
        for (const Q1Entry& f : chosen) {
            c.rows.push_back({win::Cell(f.NAZWAPOLA), win::Cell(f.TABELA)});
        }
        c.current =
            std::min(std::max(c.current, c.rows.empty() ? 0 : 1), static_cast<int>(c.rows.size()));
    }

    Classifiers classifiers;
    std::vector<Q1Entry> chosen, available;
    int group_ = 0, available_ = 0, chosenList_ = 0, add_ = 0, remove_ = 0, addAll_ = 0;
    int removeAll_ = 0, up_ = 0, down_ = 0, ok_ = 0;
};

// Edits the entry it is given by reference, so that entry must outlive the window. Most values are
// written in confirm(), but LoadWindow() may already reset the sort order; EdycjaPola() therefore
// passes a copy.
class EdycjaPolaWindow : public framework::WindowShape {
  public:
    explicit EdycjaPolaWindow(Q1Entry& field)
        : WindowShape("EdycjaPola", "Edycja pola"), field_(field) {}

    Level TakeAccepted() override {
        const int f = event().field;
        if (f == filter_ || f == or1_ || f == or2_) {
            // The user sees a condition in its stored form as soon as it is accepted. confirm()
            // normalises again, which does no harm: "= 5" comes out as "= 5".
            form().setValue(f, normaliseCondition(form().value(f)));
        } else if (f == ok_) {
            confirm();
        }
        return WindowShape::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        win::Window& w = form();
        const QU1Group& q = QU1();
        // The name field of an active group level may not have a sort order of its own: it is set
        // to 0 here and the choice is disabled below. For categories this holds for GRUPUJ2 = 1
        // only, not for 2.
        const bool groupingKey = (q.GRUPUJ1 == 1 && field_.KOD == "mag.Nazwa") ||
                                 (q.GRUPUJ2 == 1 && field_.KOD == "kat.Nazwa") ||
                                 (q.GRUPUJ3 == 1 && field_.KOD == "art.Nazwa1");
        if (groupingKey || field_.PODLEGA_WARUNKOM == 0) {
            field_.SORTOWANIE = 0;
        }
        name_ = entry(w, "?Q1:NAZWAPOLA", "Nazwa Pola:", field_.NAZWAPOLA, "s99");
        width_ = entry(w, "?Q1:SZEROKOSCKOLUMNY", "Szerokość",
                       std::to_string(field_.SZEROKOSCKOLUMNY), "n4");
        mask_ = entry(w, "?Q1:MASKA", "Maska", field_.MASKA, "s19");
        sort_ = choice(w, "?Q1:SORTOWANIE", "Sortowanie", {"Brak", "Rosnąco", "Malejąco"},
                       field_.SORTOWANIE);
        align_ = choice(w, "?Q1:WYROWNANIE", "Wyrównanie",
                        {"Do lewej", "Wycentrowane", "Do prawej"}, field_.WYROWNANIE);
        conditions_ = w.add(Kind::Group, "?Warunki", "Warunki");
        filter_ = entry(w, "?Q1:FILTR", "Warunek", field_.FILTR, "s99", conditions_);
        or1_ = entry(w, "?Q1:OR1", "lub", field_.OR1, "s99", conditions_);
        or2_ = entry(w, "?Q1:OR2", "lub", field_.OR2, "s99", conditions_);
        total_ = w.add(Kind::Check, "?Q1:TOTAL", totalCaption());
        // The check box's true value is the number that confirm() stores in TOTAL: 10 for an
        // averaged field, 1 for a plain sum. A non-zero TOTAL shows as ticked whichever of the two
        // it was, and is stored again with the value that fits the field.
        w.control(total_).trueValue = isAveragedField(field_.KOD) ? "10" : "1";
        w.setValue(total_, field_.TOTAL != 0 ? w.control(total_).trueValue : "0");
        if (field_.TYPDANYCH != "dec" && field_.TYPDANYCH != "int") {
            w.disable(total_);
        }
        if (groupingKey || field_.PODLEGA_WARUNKOM == 0) {
            w.disable(sort_);
        }
        if (field_.PODLEGA_WARUNKOM == 0) {
            for (int c : {conditions_, filter_, or1_, or2_}) {
                w.disable(c);
            }
        }
        ok_ = w.add(Kind::Button, "?OK", "Zatwierdź");
        w.control(ok_).keyCode = win::key::F10;
        w.control(ok_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Cancel", "Rezygnuj");
        w.control(cancelButton).keyCode = win::key::Esc;
        AddItem(cancelButton, temba::RequestCancelled);
        return Level::Benign;
    }

  private:
    int entry(win::Window& w, const std::string& use, const char* caption, std::string value,
              const char* picture, int parent = 0) {
        w.add(Kind::Prompt, use + ":Prompt", caption, parent);
        const int c = w.add(Kind::Entry, use, {}, parent);
        w.control(c).picture = picture;
        w.setValue(c, std::move(value));
        return c;
    }

    // Radio names count from 1 but values from 0, so the third caption gets ":Radio3" and the
    // value "2". The value is what is stored, so the order of the captions is fixed: for
    // WYROWNANIE the report reads 0 as left, 1 as centred and 2 as right.
    int choice(win::Window& w, const std::string& use, const char* caption,
               std::initializer_list<const char*> captions, std::uint8_t value) {
        const int group = w.add(Kind::Option, use, caption);
        int n = 0;
        for (const char* c : captions) {
            const int radio = w.add(Kind::Radio, use + ":Radio" + std::to_string(n + 1), c, group);
            w.control(radio).radioValue = std::to_string(n++);
        }
        w.setValue(group, std::to_string(value));
        return group;
    }

    std::string totalCaption() const {
        if (field_.KOD == "poz.MarzaNaPozycji" || field_.KOD == "poz.NarzutNaPozycji") {
            return "Oblicz marżę, narzut średni";
        }
        if (field_.KOD == "poz.CenaNetto" || field_.KOD == "poz.CenaBrutto") {
            return "Oblicz cenę średnią";
        }
        return "Sumuj pole";
    }

    void confirm() {
        const std::string mask = form().value(mask_);
        // Checked before anything is written, so a refused mask leaves the entry unchanged and the
        // window open. "s300" is refused and "s255" passes; a mask that starts with another letter
        // is not tested.
        if (!mask.empty() && (mask[0] == 'S' || mask[0] == 's') &&
            std::atol(mask.c_str() + 1) > 255) {
            vorrun::MSG_OSTRZEZENIE("Maska nie może być większa niż 255 znaków!");
            return;
        }
        win::Window& w = form();
        field_.NAZWAPOLA = temba::cutString(w.value(name_), 99);
        // Text that is not a number gives 0, and the report leaves out a column whose width is 0.
        field_.SZEROKOSCKOLUMNY = std::atoi(w.value(width_).c_str());
        field_.MASKA = temba::cutString(mask, 19);
        field_.SORTOWANIE = static_cast<std::uint8_t>(std::atoi(w.value(sort_).c_str()));
        field_.WYROWNANIE = static_cast<std::uint8_t>(std::atoi(w.value(align_).c_str()));
        field_.FILTR = normaliseCondition(w.value(filter_));
        field_.OR1 = normaliseCondition(w.value(or1_));
        field_.OR2 = normaliseCondition(w.value(or2_));
        field_.TOTAL = static_cast<std::uint8_t>(std::atoi(w.value(total_).c_str()));
        SetResponse(temba::RequestCompleted);
    }

    Q1Entry& field_;
    int name_ = 0, width_ = 0, mask_ = 0, sort_ = 0, align_ = 0, conditions_ = 0;
    int filter_ = 0, or1_ = 0, or2_ = 0, total_ = 0, ok_ = 0;
};

// The company's documents of the date range, marked by the user under one usage.
class WybierzDokumentyWindow : public framework::WindowShape {
  public:
    // The usage number keeps the marks of the two kinds of document apart: 4 for trade, 1 for
    // warehouse. load() joins on it, and toggle() passes it on with each change.
    explicit WybierzDokumentyWindow(bool trade)
        : WindowShape(trade ? "WybierzDokumentyHandlowe" : "WybierzDokumentyMagazynowe",
                      trade ? "Dokumenty handlowe" : "Dokumenty magazynowe"),
          usage_(trade ? 4 : 1),
          trade_(trade) {}

    Level TakeAccepted() override {
        const int f = event().field;
        if (f == mark_ || f == list_) {
            toggle();
        } else if (f == ok_) {
            // Confirming only sets the response. toggle() has already passed on each mark as it
            // was made, so there is nothing left to collect here.
            SetResponse(temba::RequestCompleted);
        }
        return WindowShape::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        win::Window& w = form();
        list_ = w.add(Kind::List, "?Lista");
        mark_ = w.add(Kind::Button, "?Zaznacz", "Zaznacz");
        w.control(mark_).keyCode = win::key::Space;
        ok_ = w.add(Kind::Button, "?OK", "Wybierz");
        w.control(ok_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Cancel", "Anuluj");
        w.control(cancelButton).keyCode = win::key::Esc;
        AddItem(cancelButton, temba::RequestCancelled);
        load();
        return Level::Benign;
    }

  private:
    void load() {
        const temba::GLO& g = temba::glo();
        // An end date of 0 stands for an open range, so a high upper bound takes its place;
        // without it "between" would find nothing after the start date.
        const std::int32_t to = g.DATA_DO == 0 ? 99999 : g.DATA_DO;
        const std::string range =
            " between " + std::to_string(g.DATA_OD) + " and " + std::to_string(to);
        const std::string user = std::to_string(static_cast<long long>(g.ID_UZYTKOWNIKA));
        // The fragment stops after "d." so that each branch below can add its own key column. The
        // outer join keeps unmarked documents, for which count(z.ID) is 0, and the grouping gives
        // one row per document even if it is marked more than once.
        const std::string marks =
            " left outer join ZAZNACZONE z on (z.UZYCIE=" + std::to_string(usage_) +
            " and z.ID_SESJI=" + user + " and z.ID=d.";
        const std::string sql =
            trade_ ? "select d.ID_DOKUMENTU_HANDLOWEGO, d.NUMER, d.DATA_WYSTAWIENIA, "
                     "count(z.ID) from DOKUMENT_HANDLOWY d" +
                         marks +
                         "ID_DOKUMENTU_HANDLOWEGO) where d.ID_FIRMY=" + std::to_string(g.ID_FIRMY) +
                         " and d.DATA_WYSTAWIENIA" + range +
                         " group by d.ID_DOKUMENTU_HANDLOWEGO, d.NUMER, d.DATA_WYSTAWIENIA"
                         " order by d.DATA_WYSTAWIENIA, d.ID_DOKUMENTU_HANDLOWEGO"
                   : "select d.ID_DOK_MAGAZYNOWEGO, d.NUMER, d.DATA, count(z.ID) from "
                     "DOKUMENT_MAGAZYNOWY d" +
                         marks +
                         "ID_DOK_MAGAZYNOWEGO) where d.ID_FIRMY=" + std::to_string(g.ID_FIRMY) +
                         " and d.ID_MAGAZYNU=" + std::to_string(g.ID_MAGAZYNU) + " and d.DATA" +
                         range +
                         " group by d.ID_DOK_MAGAZYNOWEGO, d.NUMER, d.DATA"
                         " order by d.DATA, d.ID_DOK_MAGAZYNOWEGO";
        auto cursor = db::currentConnection()->run(sql);
        win::Control& list = form().control(list_);
        const Picture date("@d17");
        while (cursor->next()) {
            // ids_, marked_ and the list rows grow together, one element per record. toggle()
            // relies on this when it uses a single index for all three.
            ids_.push_back(std::strtod(cursor->text(0).c_str(), nullptr));
            const bool marked = std::atoi(cursor->text(3).c_str()) > 0;
            marked_.push_back(marked);
            list.rows.push_back({win::Cell(cursor->text(1)),
                                 win::Cell(date.format(static_cast<std::int64_t>(
                                     std::atoll(cursor->text(2).c_str())))),
                                 win::Cell(marked ? "*" : "")});
        }
        list.current = list.rows.empty() ? 0 : 1;
    }

    // Passes the change on first and then updates the flag and the "*" in the third column, so the
    // list need not be read again. An empty list or one without a selection is left alone.
    void toggle() {
        win::Control& list = form().control(list_);
        if (list.current < 1 || list.current > static_cast<int>(ids_.size())) {
            return;
        }
        const auto row = static_cast<std::size_t>(list.current - 1);
        if (marked_[row]) {
            vorrun::ODZNACZSQL(usage_, ids_[row]);
        } else {
            vorrun::ZAZNACZSQL(usage_, ids_[row]);
        }
        marked_[row] = !marked_[row];
        list.rows[row][2].text = marked_[row] ? "*" : "";
    }

    std::int32_t usage_;
    bool trade_;
    std::vector<double> ids_;
    std::vector<bool> marked_;
    int list_ = 0, mark_ = 0, ok_ = 0;
};

}  // namespace

std::string normaliseCondition(std::string_view typed) {
    const std::string text = trimmed(typed);
    if (text.empty()) {
        return {};
    }
    // The two-character operators must come before the single ones, since the first match wins:
    // with "<" in front, "<=5" would be stored as "< =5" and not as "<= 5".
    static constexpr std::array<std::string_view, 7> kOperators = {"<>", "<=", ">=",  "=",
                                                                   "<",  ">",  "like"};
    for (std::string_view op : kOperators) {
        if (text.compare(0, op.size(), op) == 0) {
            const std::string value = trimmed(std::string_view(text).substr(op.size()));
            // "like" gets a blank before it and two after, so "like %abc%" is stored as " like
            // %abc%". The other operators get one blank: ">=10" becomes ">= 10", and a plain "10"
            // falls through to "= 10" below.
            const std::string stored =
                op == "like" ? " like  " + value : std::string(op) + " " + value;
            return temba::cutString(stored, 99);
        }
    }
    return temba::cutString("= " + text, 99);
}

void WYBIERZPOLA(std::uint8_t unused, std::string_view source) {
    (void)unused;
    (void)source;  // the wizard's one source, "Artykuł"
    // The answer of Run() is not needed: the window writes Q1 itself on confirmation and leaves it
    // alone otherwise.
    WybierzPolaWindow window;
    window.Run();
}

int EdycjaPola(Q1Entry& field) {
    // The window works on a copy because opening it can already reset the sort order. The copy is
    // moved back only after confirmation; any other way out is reported as cancelled, both in the
    // answer and in GLOBALRESPONSE.
    Q1Entry edited = field;
    EdycjaPolaWindow window(edited);
    const int response = window.Run();
    if (response == temba::RequestCompleted) {
        field = std::move(edited);
        return response;
    }
    temba::GLOBALRESPONSE = temba::RequestCancelled;
    return temba::RequestCancelled;
}

void WYBIERZDOKUMENTY(bool trade) {
    WybierzDokumentyWindow window(trade);
    if (window.Run() != temba::RequestCompleted) {
        temba::GLOBALRESPONSE = temba::RequestCancelled;
    }
}

}  // namespace qv::wizard
