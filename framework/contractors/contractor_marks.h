#pragma once
// Marks of the contractor list (usage 120 in ZAZNACZONE, the user's id as the session), the
// marked-only view, and choosing: one contractor (in the KON: buffer, after the checks) or the
// whole marked set (its condition in GLO:KONTRAHENT_RESPONSE).
//
// The marks themselves live in the database and are changed only through VORRUN's marking
// operations. One opening of the list keeps a cache of the contractors it knows to be marked,
// filled as rows are shown; it may lack marks not shown yet, so whether anything is marked is
// always asked of the database (ILEZAZNACZONYCH), never of the cache.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace qv::win {
class Window;
}

namespace qv::framework {

inline constexpr std::int32_t kUzycieKontrahentow = 120;

// " in (select id from zaznaczone where uzycie=120 and id_sesji=<user>) ": the condition a
// caller puts after its contractor id column when the choice was the marked set.
std::string zbiorZaznaczonychKontrahentow(std::int32_t user);
// The list's marked-only condition on alias A.
std::string tylkoZaznaczeniKontrahenci(std::int32_t user);
// The question whether one contractor is marked.
std::string czyZaznaczonySql(std::int32_t user, double contractor);

class ContractorMarks {
  public:
    // The control (the count check box) that shows the count after every marking action.
    void showCountIn(win::Window& window, int control);

    // The opening: the user's contractor marks removed, the cache emptied, counted.
    void open();
    // Counts the user's marks (ILEZAZNACZONYCH) and shows the count
    // (DISPLAYZAZNACZONE(…, "kontrahentów")).
    std::int32_t count();
    std::int32_t markedCount() const { return count_; }

    // A row shown: true when the contractor is marked (asked of the database while marks exist
    // and the cache does not know it yet).
    bool rowMarked(double contractor);
    // Space or a click on the mark column: the mark changes; true when it is marked now.
    bool toggle(double contractor);
    // "Zaznacz wszystko" and "Odwróć zaznaczone" over the list's last statement (key column
    // "A.ID_KONTRAHENTA"), "Odznacz wszystko". Each counts afterwards.
    void markAll(std::string_view listSql);
    void invert(std::string_view listSql);
    void unmarkAll();

    // Whether the user has contractor marks, asked of the database (counts).
    bool anyMarked();

    const std::set<double>& cache() const { return cache_; }
    // The closing: the cache freed (the marks stay in the database).
    void release() { cache_.clear(); }

  private:
    std::set<double> cache_;
    std::int32_t count_ = 0;
    win::Window* window_ = nullptr;
    int control_ = 0;
};

// The marked-only view after a switch.
struct MarkedOnlyView {
    std::uint8_t on = 0;        // the switch as it ends
    std::string condition;      // the marked-only condition ("" when off)
    bool clearFilters = false;  // the tree condition and all filters go, the first node is chosen
};

// The menu entry "Pokaż zaznaczone <Shift+F5>": the switch's new value. With nothing marked a
// switch that is on goes off and one that is off stays off with "Brak zaznaczonych
// kontrahentów."; otherwise it flips.
std::uint8_t przelaczPokazZaznaczone(std::uint8_t on, ContractorMarks& marks);
// Applies the switch (after the count box or the menu changed it). On with nothing marked: the
// switch goes off with "Brak zaznaczonych kontrahentów!". The window then applies its filter
// and puts the focus on the list.
MarkedOnlyView showMarked(std::uint8_t on, ContractorMarks& marks, std::int32_t user);

// What the window knows at the moment of choosing.
struct ChoiceContext {
    std::string contextWord;  // GLO:KONTEKST as the window opened
    int order = 1;            // the current order, 1-12
    std::string locatorText;  // the locator entry
};

enum class Choice { MarkedSet, OneContractor, Refused };

// Wybierz and its equivalents; the window has loaded the current row into the KON: buffer.
// Marks in the database: the set's condition goes to GLO:KONTRAHENT_RESPONSE and the choice
// completes. Otherwise the contractor is checked in order (held by another user, blocked for
// trade, correspondence address, locator text, the contractor's warning); any refusal keeps
// the window open. A contractor id of 0 or less completes without checks.
Choice chooseContractor(const ChoiceContext& context, ContractorMarks& marks);

}  // namespace qv::framework
