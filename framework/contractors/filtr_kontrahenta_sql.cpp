// The contractor filter group as one SQL condition on KONTRAHENT under alias A. The pieces are
// added in a fixed order, each joined to what is there with " and ". Texts enter quoted with
// their apostrophes doubled; % and _ keep their LIKE meaning. The condition is never cut: a
// long classifier part stays whole, so the list always gets SQL that runs.

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "framework/contractors/fk.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/text_keys.h"

namespace qv::framework {
namespace {

// The id typed as digits, read as a number; its whole part when above 0.
std::optional<std::string> contractorId(std::string_view typed) {
    std::optional<Decimal> number;
    try {
        number = Decimal::parse(typed);
    } catch (const std::exception&) {
        return std::nullopt;  // beyond any number: no id
    }
    if (!number || *number <= Decimal()) {
        return std::nullopt;
    }
    std::string whole = number->toPlainString();
    whole = whole.substr(0, whole.find('.'));
    if (whole == "0") {
        return std::nullopt;  // a fraction below 1 names no contractor
    }
    return whole;
}

class Condition {
  public:
    void add(std::string_view piece) {
        if (!text_.empty()) {
            text_ += " and ";
        }
        text_ += piece;
    }
    // column LIKE 'text%' when the text is not blank.
    void beginsWith(std::string_view column, std::string_view value) {
        if (!clippedView(value).empty()) {
            add(std::string(column) + " LIKE '" + db::sqlTextInside(clippedView(value)) + "%'");
        }
    }
    // column LIKE '%text%' when the text is not blank.
    void contains(std::string_view column, std::string_view value) {
        if (!clippedView(value).empty()) {
            add(std::string(column) + " LIKE '%" + db::sqlTextInside(clippedView(value)) + "%'");
        }
    }
    void idEquals(std::string_view column, double id) {
        if (id > 0) {
            add(std::string(column) + "=" + db::sqlNumber(id));
        }
    }
    void between(std::uint8_t applies, std::string_view column, const std::string& from,
                 const std::string& to) {
        if (applies != 0) {
            add(std::string(column) + " BETWEEN " + from + " and " + to);
        }
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

void addKind(Condition& c, std::uint8_t kind) {
    switch (kind) {
        case 1:
            c.add("A.dostawca=1");
            break;
        case 2:
            c.add("A.odbiorca=1");
            break;
        case 3:
            c.add("A.odbiorca=1 and A.dostawca=1");
            break;
        default:
            break;
    }
}

// 1 VAT payers only; 3 ("inni") those that are not, a missing flag counting as not.
void addVatPayer(Condition& c, std::uint8_t payer) {
    if (payer == 1) {
        c.add("A.PLATNIK_VAT=1");
    } else if (payer == 3) {
        c.add("isnull(A.PLATNIK_VAT,0)<>1");
    }
}

void addBlocking(Condition& c, std::uint8_t blocking) {
    if (blocking == 1) {
        c.add("A.BLOKOWANIE=1");
    } else if (blocking == 2) {
        c.add("A.BLOKOWANIE=0");
    }
}

void addAccount(Condition& c, std::string_view account) {
    if (!clippedView(account).empty()) {
        c.add(
            "A.ID_KONTRAHENTA in (select r.id_kontrahenta from rachunek_kontrahenta r where "
            "r.numer_rachunku LIKE '%" +
            db::sqlTextInside(clippedView(account)) + "%')");
    }
}

std::string classifierText(const std::string& tabUse) {
    return vorrun::KLASYFIKATORY_UTWORZSQL("Kontrahent", vorrun::classifierValues(tabUse));
}

}  // namespace

std::string FiltrKontrahentaSQL(const FK& g) {
    Condition c;
    addKind(c, g.DOST_ODB);
    if (std::optional<std::string> id = contractorId(g.ID_KONTRAHENTA)) {
        c.add("A.ID_KONTRAHENTA = " + *id);
    }
    c.beginsWith("A.NAZWA", g.NAZWA);
    c.beginsWith("A.WYROZNIK", g.WYROZNIK);
    addVatPayer(c, g.PLATNIKVAT);
    if (g.KONTRAHENTUE == 1) {
        c.add("A.kontrahentue=1");
    }
    addBlocking(c, g.ZABLOKOWANY);
    c.idEquals("A.ID_KLASYFIKACJI", g.ID_KLAS);
    c.idEquals("A.ID_GRUPY", g.ID_GRUP);
    c.idEquals("A.ID_PLATNIKA", g.ID_PLATNIKA);
    c.idEquals("A.ID_HANDLOWCA", g.ID_HANDLOWCA);
    c.beginsWith("A.KOD_POCZTOWY", g.KOD);
    c.beginsWith("A.WOJEWODZTWO", g.WOJEWODZTWO);
    c.beginsWith("A.MIEJSCOWOSC", g.MIASTO);
    c.contains("A.ULICA_LOKAL", g.ULICA);
    c.beginsWith("A.SYM_KRAJU", g.KRAJ);
    c.between(g.CZY_LIMIT, "A.LIMIT_KUPIECKI", g.LIMIT.toPlainString(), g.LIMIT_DO.toPlainString());
    c.between(g.CZY_TERMINNAL, "A.TERMIN_NALEZNOSCI", std::to_string(g.TERMINNAL),
              std::to_string(g.TERMINNAL_DO));
    c.between(g.CZY_TERMINZOB, "A.TERMIN_ZOBOWIAZAN", std::to_string(g.TERMINZOB),
              std::to_string(g.TERMINZOB_DO));
    addAccount(c, g.NUMER_KONTA);
    c.beginsWith("A.NAZWA_PELNA", g.NAZWA_PELNA);
    c.contains("A.UWAGI", g.UWAGI);
    std::string classifiers = classifierText(g.TAB_USE);
    if (!classifiers.empty()) {
        c.add(classifiers);
    }
    return c.take();
}

std::string FiltrKontrahentaSQL() {
    return FiltrKontrahentaSQL(fk());
}

}  // namespace qv::framework
