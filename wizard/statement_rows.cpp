// The statement's rows, the purchase-field right, the grouping levels and the sums.

#include "wizard/statement_rows.h"

#include "platform/db/result_channel.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"

namespace qv::wizard {
namespace {

// Supplies rows, hidden columns, sums and group breaks, all indexed by a field's position in Q1.
// StatementRows settles the hidden columns when it opens, and next() then copies row after row out
// of the shared VAX2 channel. Its values are in the shape GroupChanges::take expects, while
// summedValue turns a text into what LevelSums adds. Q1 must keep its order and size from open()
// to the last total, or flags, values and sums would belong to different fields.
constexpr const char* kPurchaseCodes[] = {
    "art.CenaNettoZakupu",     "art.CenaBruttoZakupu", "poz.WartoscZakupuNetto",
    "poz.WartoscZakupuBrutto", "poz.ZyskNetto",        "poz.MarzaNaPozycji",
    "poz.NarzutNaPozycji",     "pd.CenaNetto",         "pd.CenaBrutto",
    "pd.WartoscNetto",         "pd.WartoscBrutto",
};

// Group names are compared after this cut, so two names that agree up to it count as one group.
constexpr std::size_t kPreviousNameSize = 99;

}  // namespace

bool isPurchaseField(const Q1Entry& field) {
    for (const char* code : kPurchaseCodes) {
        if (field.KOD == code) {
            return true;
        }
    }
    return false;
}

bool isAveragedField(std::string_view code) {
    return code == "poz.MarzaNaPozycji" || code == "poz.NarzutNaPozycji" ||
           code == "poz.CenaBrutto" || code == "poz.CenaNetto";
}

std::vector<bool> hiddenPurchaseFields() {
    std::vector<bool> hidden(Q1().size(), false);
    bool asked = false;
    bool granted = true;
    for (std::size_t i = 0; i < Q1().size(); ++i) {
        if (!isPurchaseField(Q1()[i])) {
            continue;
        }
        // The right is looked up at the first purchase field and the answer serves the rest; a
        // statement without such fields makes no lookup.
        if (!asked) {
            granted = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", temba::glo().ID_MAGAZYNU) == 1;
            asked = true;
        }
        hidden[i] = !granted;
    }
    return hidden;
}

StatementRows::StatementRows() = default;

StatementRows::~StatementRows() {
    if (open_) {
        vorrun::CLOSESQL2();
    }
}

bool StatementRows::open(const std::string& sql) {
    // next() indexes these flags by the current size of Q1, so no field may be added between
    // open() and the last row.
    hidden_ = hiddenPurchaseFields();
    if (sql.empty()) {
        return false;
    }
    open_ = vorrun::ESQL2(sql);
    if (!open_) {
        error_ = vorrun::FILEERRORMSG();
    }
    return open_;
}

bool StatementRows::next() {
    if (!open_ || !vorrun::nextRow(db::VAX2())) {
        // The end of the rows and a failed read both arrive here; the error code tells them apart,
        // and error() stays empty at a plain end.
        if (open_ && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            error_ = vorrun::FILEERRORMSG();
        }
        return false;
    }
    const db::ResultChannel& vax = db::VAX2();
    const std::size_t n = std::min(Q1().size(), kListColumns);
    // Every text is emptied first, so a hidden column, or one the result lacks, does not keep the
    // previous row's value.
    values_.assign(n, std::string());
    for (std::size_t i = 0; i < n && static_cast<int>(i) < vax.columnCount(); ++i) {
        if (!hidden_[i]) {
            values_[i] = vax.value(i);
        }
    }
    return true;
}

Decimal summedValue(const std::string& text) {
    const auto value = Decimal::parse(text);
    // Rounding comes before adding: 0.00004 on two rows adds 0, not 0.0001.
    return value ? value->rounded(4) : Decimal(0);
}

Decimal LevelSums::sumOf(const char* code) const {
    for (std::size_t i = 0; i < Q1().size() && i < kListColumns; ++i) {
        if (Q1()[i].KOD == code) {
            // The first field with the code decides; without a sum mark it counts as 0, whatever
            // was added to it.
            return Q1()[i].TOTAL != 0 ? sums_[i] : Decimal(0);
        }
    }
    return Decimal(0);
}

Decimal LevelSums::total(std::size_t field) const {
    const Q1Entry& f = Q1()[field];
    if (f.TOTAL != 10) {
        return sums_[field];
    }
    const auto ratio = [](const Decimal& a, const Decimal& b) {
        return b.isZero() ? Decimal(0) : Decimal::divide(a, b, 4);
    };
    const Decimal net = sumOf("poz.WartoscNetto");
    const Decimal purchase = sumOf("poz.WartoscZakupuNetto");
    if (f.KOD == "poz.MarzaNaPozycji") {
        // With net 200 and purchase 150 the margin is 50 * 100 / 200 = 25, while the markup below
        // divides by 150 and gives 33.3333.
        return net.isZero() ? Decimal(0) : Decimal::divide((net - purchase) * Decimal(100), net, 4);
    }
    if (f.KOD == "poz.NarzutNaPozycji") {
        return purchase.isZero() ? Decimal(0)
                                 : Decimal::divide((net - purchase) * Decimal(100), purchase, 4);
    }
    if (f.KOD == "poz.CenaNetto") {
        return ratio(net, sumOf("poz.Ilosc"));
    }
    if (f.KOD == "poz.CenaBrutto") {
        return ratio(sumOf("poz.WartoscBrutto"), sumOf("poz.Ilosc"));
    }
    return sums_[field];
}

Grouping groupingOf(bool firstWins) {
    const QU1Group& q = QU1();
    Grouping g;
    g.active = {q.GRUPUJ1 == 1, q.GRUPUJ2 == 1 || q.GRUPUJ2 == 2, q.GRUPUJ3 == 1};
    const std::array<std::string, kLevels> codes = {
        "mag.Nazwa", q.GRUPUJ2 == 2 ? "kattree.Nazwa" : "kat.Nazwa", "art.Nazwa1"};
    for (int level = 0; level < kLevels; ++level) {
        for (std::size_t i = 0; i < Q1().size() && i < kListColumns; ++i) {
            // A column already found is replaced only when the last field is to win.
            if (Q1()[i].KOD == codes[level] && (g.column[level] < 0 || !firstWins)) {
                g.column[level] = static_cast<int>(i);
            }
        }
    }
    return g;
}

void GroupChanges::take(const std::vector<std::string>& values) {
    bool outerChanged = false;
    for (int level = 0; level < kLevels; ++level) {
        changed_[level] = false;
        // An inactive level neither changes nor passes a change inward. An active one without a
        // name column compares empty names, so it changes only along with an outer level.
        if (!grouping_.active[level]) {
            continue;
        }
        const int column = grouping_.column[level];
        const std::string name = column >= 0 && static_cast<std::size_t>(column) < values.size()
                                     ? temba::cutString(values[column], kPreviousNameSize)
                                     : std::string();
        changed_[level] = outerChanged || name != previous_[level];
        previous_[level] = name;
        outerChanged = outerChanged || changed_[level];
    }
}

void GroupChanges::setAllChanged() {
    for (int level = 0; level < kLevels; ++level) {
        // The remembered names stay as they are, so the next take() still compares with the last
        // row taken.
        changed_[level] = grouping_.active[level];
    }
}

}  // namespace qv::wizard
