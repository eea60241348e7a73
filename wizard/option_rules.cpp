// The workbench's option rules.

#include "wizard/option_rules.h"

#include <algorithm>

#include "platform/vorrun/messages.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

// Compares the whole catalogue code exactly, so a longer code that merely starts with it does not
// count.
bool hasCode(std::string_view code) {
    return std::any_of(Q1().begin(), Q1().end(), [&](const Q1Entry& f) { return f.KOD == code; });
}

bool hasGroup(std::string_view group) {
    return std::any_of(Q1().begin(), Q1().end(),
                       [&](const Q1Entry& f) { return f.TABELA == group; });
}

// Rules R5 and R6 share this test: one field from these five groups is enough for options about
// document positions to stay on.
bool hasPositionGroup() {
    return hasGroup("Pozycja dokumentu") || hasGroup("Dokument magazynowy") ||
           hasGroup("Dokument handlowy") || hasGroup("Kontrahent") || hasGroup("Pozycja dostawy");
}

// Grouping 1 needs the plain category's name, grouping 2 the multi-level category's name. Grouping
// 0 answers false, which is harmless to callers that then set GRUPUJ2 to 0.
bool categoryFieldPresent(std::uint8_t grouping) {
    return (grouping == 1 && hasCode("kat.Nazwa")) || (grouping == 2 && hasCode("kattree.Nazwa"));
}

// Shows the warning and hands the same text back, so a rule can both display it and return it as
// its answer.
std::string warn(std::string text) {
    vorrun::MSG_OSTRZEZENIE(text);
    return text;
}

// A cleared grouping clears the printing options under it.
void clearUnderClearedGroupings() {
    QU1Group& q = QU1();
    if (q.GRUPUJ1 != 1) {
        q.PAGEGR1 = q.LP1 = 0;
    }
    if (q.GRUPUJ2 == 0) {
        q.PAGEGR2 = q.LP2 = 0;
    }
    if (q.GRUPUJ3 != 1) {
        q.PAGEGR3 = 0;
    }
}

}  // namespace

std::string ruleR1() {
    QU1Group& q = QU1();
    std::string told;
    if (q.GRUPUJ1 == 1 && !hasCode("mag.Nazwa")) {
        told = warn(
            "Grupowanie po magazynie jest możliwe tylko gdy pole Nazwa (magazynu) jest wybrane "
            "do wyświetlania!");
        q.GRUPUJ1 = 0;
    }
    // Must follow the possible reset of GRUPUJ1 above, so that PAGEGR1 and LP1 go in the same
    // pass.
    clearUnderClearedGroupings();
    return told;
}

std::string ruleR2() {
    QU1Group& q = QU1();
    std::string told;
    if (q.GRUPUJ2 != 0 && !categoryFieldPresent(q.GRUPUJ2)) {
        told = warn(
            "Grupowanie po kategorii/kategorii wielopoziomowej jest możliwe tylko|gdy pole Nazwa "
            "(kategorii/kategorii wielopoziomowej)|jest wybrane do wyświetlania!");
        q.GRUPUJ2 = 0;
    }
    clearUnderClearedGroupings();
    return told;
}

std::string ruleR3(bool fromOwnBox) {
    QU1Group& q = QU1();
    std::string told;
    if (q.GRUPUJ3 == 1 && !hasCode("art.Nazwa1")) {
        told = warn(
            "Grupowanie po artykule jest możliwe tylko gdy pole Nazwa (artykułu) jest wybrane do "
            "wyświetlania!");
        q.GRUPUJ3 = 0;
    }
    clearUnderClearedGroupings();
    // Article grouping and POMINPOZYCJE3 exclude each other, and the one ticked last wins. Here
    // the grouping box was just ticked, so the other is cleared; ruleR4 does the reverse.
    if (fromOwnBox && q.GRUPUJ3 == 1) {
        q.POMINPOZYCJE3 = 0;
    }
    return told;
}

std::string ruleR4() {
    QU1Group& q = QU1();
    std::string told;
    if (q.POMINPOZYCJE3 == 1 && hasGroup("Pozycja dostawy")) {
        told = warn(
            "Włączenie tej opcji nie jest możliwe przy wybranych polach z kartoteki pozycji "
            "dostawy!|Identyczne wyniki można uzyskać sumując pozycje dokumentów.");
        q.POMINPOZYCJE3 = 0;
    }
    if (q.POMINPOZYCJE3 == 1) {
        q.GRUPUJ3 = 0;
    }
    // With GRUPUJ3 at 0 this call gives no warning and only clears PAGEGR3. If the option was
    // refused above, grouping may still be on and can bring a second warning; the first one is
    // then the text returned.
    const std::string r3 = ruleR3(false);
    return told.empty() ? r3 : told;
}

std::string ruleR5() {
    QU1Group& q = QU1();
    const bool any =
        q.USUWAJPUSTENAGLOWKI == 1 || q.WYBORKONTR2 == 1 || q.WYBORKONTR3 == 1 || q.LP4 == 1;
    if (!any || hasPositionGroup()) {
        return {};
    }
    // The four options are switched off together, whichever of them was ticked.
    q.USUWAJPUSTENAGLOWKI = q.WYBORKONTR2 = q.WYBORKONTR3 = q.LP4 = 0;
    return warn("Włączenie tej opcji ma sens w przypadku wyświetlania danych pozycji dokumentów!");
}

std::string ruleR6(std::uint8_t QU1Group::*accepted) {
    QU1Group& q = QU1();
    const bool any = q.FILTR1 != 0 || q.FILTR3 != 0 || q.FILTR4 != 0;
    if (!any || hasPositionGroup()) {
        return {};
    }
    // Only the option pointed at is reset. With FILTR1 = 1 and FILTR3 just set to 2, passing
    // FILTR3 puts it back to 0 and leaves FILTR1 at 1.
    q.*accepted = 0;
    return warn(
        "Filtrowanie pozycji ma sens w przypadku wyświetlania danych pozycji dokumentów lub "
        "samych dokumentów!");
}

DependentStates dependentStates() {
    // Not a pure query: QU1 is tidied before the states are read from it.
    clearUnderClearedGroupings();
    const QU1Group& q = QU1();
    DependentStates s;
    s.warehouseOptions = q.GRUPUJ1 == 1 && hasCode("mag.Nazwa");
    s.categoryOptions = q.GRUPUJ2 != 0 && categoryFieldPresent(q.GRUPUJ2);
    s.articleOptions = q.GRUPUJ3 == 1 && hasCode("art.Nazwa1");
    s.positionCounter = hasGroup("Pozycja dokumentu");
    s.contractorRow = std::any_of(Q1().begin(), Q1().end(),
                                  [](const Q1Entry& f) { return contains(f.KOD, "ind."); });
    s.priceRow =
        hasCode("art.CenaNettoSprzedazyWybrana") || hasCode("art.CenaBruttoSprzedazyWybrana");
    s.anyField = !Q1().empty();
    return s;
}

DependentStates availabilityAfterChoice(std::string& contractorName, std::string& priceName) {
    QU1Group& q = QU1();
    // The groupings are reset first, without a warning, because dependentStates below clears the
    // printing options of those that are now off.
    if (!hasCode("mag.Nazwa")) {
        q.GRUPUJ1 = 0;
    }
    if (!categoryFieldPresent(q.GRUPUJ2)) {
        q.GRUPUJ2 = 0;
    }
    if (!hasCode("art.Nazwa1")) {
        q.GRUPUJ3 = 0;
    }
    if (!hasGroup("Pozycja dokumentu")) {
        q.USUWAJPUSTENAGLOWKI = 0;
        q.FILTR1 = q.FILTR3 = q.FILTR4 = q.LP4 = 0;
    }
    if (!hasGroup("Dokument magazynowy")) {
        q.WYBORKONTR1 = 0;
    }
    const DependentStates s = dependentStates();
    // Name and id are cleared together, so the window cannot show a contractor the query no longer
    // uses.
    if (!s.contractorRow) {
        contractorName.clear();
        q.ID1 = 0;
    }
    if (!s.priceRow) {
        priceName.clear();
        q.ID3 = 0;
    }
    return s;
}

}  // namespace qv::wizard
