// The wizard's result list and the check before a run.

#include "wizard/result_list.h"

#include "platform/vorrun/messages.h"
#include "wizard/model.h"
#include "wizard/query.h"
#include "wizard/statement_rows.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

// Both tables are indexed by level, outermost group first, so their order must match each other
// and the levels used by Grouping and GroupChanges.
constexpr const char* kTotalLabels[kLevels] = {
    "RAZEM Magazyn:", "RAZEM Kategoria:", "RAZEM Artykuł:"};
// Compared with a field's TABELA as exact text; a differing letter would silently stop the
// blanking for that level.
constexpr const char* kBlankedGroups[kLevels] = {"Magazyn", "Kategoria asortymentowa", "Artykuł"};

// Fed with take() once per result row in statement order, then finish() once. The end of a group
// shows only when the next row differs, so take() writes the totals of the finished groups before
// it stores the new row, and finish() closes the groups still open.
class ListLoader {
  public:
    ListLoader() : grouping_(groupingOf()), changes_(grouping_), hidden_(hiddenPurchaseFields()) {
        for (std::size_t i = 0; i < Q1().size(); ++i) {
            summing_ = summing_ || summed(i);
        }
        grand_.clear();
        for (LevelSums& sums : levels_) {
            sums.clear();
        }
    }

    // The values come by copy because blanking edits them. The change detection must see them
    // first, still unblanked, or a cleared name would pass for a new group.
    void take(std::vector<std::string> values) {
        changes_.take(values);
        emitTotals();
        for (std::size_t i = 0; i < values.size(); ++i) {
            blankRepeated(i, values[i]);
            if (summed(i)) {
                addToSums(i, summedValue(values[i]));
            }
        }
        LisRow row;
        // Only data rows are numbered, from 1; total rows get no LP.
        row.LP = ++dataRows_;
        for (std::size_t i = 0; i < values.size(); ++i) {
            row.P[i] = listColumnText(values[i], i);
        }
        LIS().push_back(std::move(row));
    }

    void finish() {
        // No further row will show a change, so all levels are marked as changed to force out
        // their last totals.
        changes_.setAllChanged();
        emitTotals();
        if (summing_ && dataRows_ > 0) {
            // The label goes into the first text column, where it covers no number. Without a
            // "char" field it stays -1 and the row carries the sums alone.
            int label = -1;
            for (std::size_t i = 0; i < Q1().size() && label < 0; ++i) {
                if (Q1()[i].TYPDANYCH == "char") {
                    label = static_cast<int>(i);
                }
            }
            appendTotal(grand_, label, "RAZEM:");
        }
    }

  private:
    // A summed field the user may see.
    bool summed(std::size_t i) const { return Q1()[i].TOTAL != 0 && !hidden_[i]; }

    // Clears each field of a group's table while that group goes on, not just the column that
    // defines it. A summed article field is exempt, because take() reads its text for the sums
    // after this call.
    void blankRepeated(std::size_t i, std::string& value) const {
        const Q1Entry& f = Q1()[i];
        for (int level = 0; level < kLevels; ++level) {
            if (grouping_.active[level] && !changes_.changed(level) &&
                f.TABELA == kBlankedGroups[level] && (level != Article || f.TOTAL == 0)) {
                value.clear();
            }
        }
    }

    // Each level keeps its own running sum, so clearing an inner one leaves the outer ones intact.
    // For a plainly added field, article A with 10 and 5 and then B with 7 in one warehouse give
    // article totals 15 and 7, and 22 for the warehouse.
    void addToSums(std::size_t i, const Decimal& value) {
        grand_.add(i, value);
        for (int level = 0; level < kLevels; ++level) {
            if (grouping_.active[level]) {
                levels_[level].add(i, value);
            }
        }
    }

    // Inner levels first, each after the last row of its group.
    void emitTotals() {
        // Before the first data row there is no finished group, and a total would head the list
        // with nothing above it.
        if (!summing_ || dataRows_ == 0) {
            return;
        }
        for (int level = kLevels - 1; level >= 0; --level) {
            if (grouping_.active[level] && changes_.changed(level)) {
                appendTotal(levels_[level], grouping_.column[level], kTotalLabels[level]);
                // Only the level just written starts again; the others keep collecting.
                levels_[level].clear();
            }
        }
    }

    void appendTotal(const LevelSums& sums, int labelColumn, const char* label) {
        LisRow row;
        for (std::size_t i = 0; i < Q1().size() && i < kListColumns; ++i) {
            if (summed(i)) {
                row.P[i] = listColumnText(sums.total(i).toPlainString(), i);
            }
        }
        // Written after the sums, so the label replaces whatever stood in that column.
        if (labelColumn >= 0) {
            row.P[labelColumn] = label;
        }
        LIS().push_back(std::move(row));
    }

    Grouping grouping_;
    GroupChanges changes_;
    std::vector<bool> hidden_;
    bool summing_ = false;
    LevelSums grand_;
    std::array<LevelSums, kLevels> levels_;
    std::int32_t dataRows_ = 0;
};

// Looks at the field definitions alone, so a field hidden from the user still counts.
bool hasSummed(const char* code) {
    for (const Q1Entry& f : Q1()) {
        if (f.KOD == code && f.TOTAL > 0) {
            return true;
        }
    }
    return false;
}

// The field rules: the message of the first that fails, or nothing.
const char* fieldRuleFailure(const Q1Entry& f) {
    if (QU1().POMINPOZYCJE3 == 1 && containsAny(f.NAZWAPOLA_VIEW, {"poz.", "dm.", "dh.", "kon."}) &&
        f.TYPDANYCH != "dec" && f.TYPDANYCH != "int") {
        return "W przypadku wybrania grupowania artykulów i pomiajania pozycji dokumentów na "
               "raporcie mogą znajdować się jedynie pola numeryczne (dające się podsumować).";
    }
    // TOTAL 10 asks for an average here, which needs both value columns summed as its base.
    if ((f.KOD == "poz.MarzaNaPozycji" || f.KOD == "poz.NarzutNaPozycji") && f.TOTAL == 10 &&
        !(hasSummed("poz.WartoscNetto") && hasSummed("poz.WartoscZakupuNetto"))) {
        return "W przypadku wybrania i obliczania marży/narzutu średniego konieczne jest wybranie "
               "i sumowanie wartości netto i wartości zakupu netto pozycji.";
    }
    if ((f.KOD == "poz.CenaNetto" || f.KOD == "poz.CenaBrutto") && f.TOTAL == 10) {
        // Quantity is tested before the value, so with both missing the user hears of quantity
        // first. With poz.Ilosc summed, an averaged poz.CenaBrutto still fails until
        // poz.WartoscBrutto is summed too.
        if (!hasSummed("poz.Ilosc")) {
            return "W przypadku wybrania i obliczania średniej ceny netto lub brutto konieczne "
                   "jest wybranie i sumowanie ilości pozycji.";
        }
        if (f.KOD == "poz.CenaNetto" && !hasSummed("poz.WartoscNetto")) {
            return "W przypadku wybrania i obliczania średniej ceny netto konieczne jest wybranie "
                   "i sumowanie wartości netto pozycji.";
        }
        if (f.KOD == "poz.CenaBrutto" && !hasSummed("poz.WartoscBrutto")) {
            return "W przypadku wybrania i obliczania średniej ceny brutto konieczne jest "
                   "wybranie i sumowanie wartości brutto pozycji.";
        }
    }
    return nullptr;
}

}  // namespace

// LIS is emptied before anything can fail, so a failed run never leaves the rows of an earlier
// statement on show.
bool loadResultList() {
    LIS().clear();
    ListLoader loader;
    StatementRows rows;
    if (!rows.open(GENERATEQUERY())) {
        // A failure without an error text returns false with no message from here.
        if (!rows.error().empty()) {
            vorrun::MSG_OSTRZEZENIE(rows.error());
        }
        return false;
    }
    while (rows.next()) {
        loader.take(rows.values());
    }
    // next() also ends the loop on an error, so the text is checked afterwards. The rows read so
    // far are dropped, since a partial list would look complete.
    if (!rows.error().empty()) {
        LIS().clear();
        vorrun::MSG_OSTRZEZENIE(rows.error());
        return false;
    }
    loader.finish();
    return true;
}

void ZALADUJLISTE() {
    loadResultList();
}

// The answer is the first failure found: the field rules in field order, then contractor, price
// column and the article field. With both contractor and price missing, scope 0 returns 1.
std::uint8_t KONTROLAPRZEDGENERACJA(std::uint8_t silent, std::uint8_t scope) {
    bool needsContractor = false;
    bool hasArticle = false;
    bool needsPrice = false;
    for (const Q1Entry& f : Q1()) {
        needsContractor = needsContractor || contains(f.KOD, "ind.");
        hasArticle = hasArticle || contains(f.KOD, "art.");
        needsPrice = needsPrice || f.KOD == "art.CenaNettoSprzedazyWybrana" ||
                     f.KOD == "art.CenaBruttoSprzedazyWybrana" ||
                     f.KOD == "art.WalutaWybranejCenySprzedazy";
        if (const char* failure = fieldRuleFailure(f)) {
            vorrun::MSG_INFORMACJA(failure);
            return 3;
        }
    }
    // An ID1 of 0 means that no contractor is chosen yet; ID3 below works the same way for the
    // price column.
    if ((scope == 0 || scope == 1) && needsContractor && QU1().ID1 == 0) {
        if (silent != 1) {
            vorrun::MSG_INFORMACJA(
                "W przypadku wybrania nazw, indeksów lub cen indywidualnych kontrahenta, proszę "
                "wybrać kontrahenta.");
        }
        return 1;
    }
    if ((scope == 0 || scope == 2) && needsPrice && QU1().ID3 == 0) {
        if (silent != 1) {
            vorrun::MSG_INFORMACJA(
                "W przypadku wybrania cen sprzedaży, proszę wybrać odpowiednią rubrykę cenową.");
        }
        return 2;
    }
    if (!hasArticle) {
        vorrun::MSG_INFORMACJA(
            "Ponieważ narzędzie służy do generacji zestawień bazujących na pozycjach "
            "asortymentowych, konieczne jest wybranie przynajmniej jednego pola z kartoteki "
            "asortymentowej.");
        return 3;
    }
    return 0;
}

}  // namespace qv::wizard
