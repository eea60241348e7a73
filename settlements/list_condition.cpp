/*
 * Puts together the SQL condition that a settlement list runs with, and reads back from such a
 * text which currency it selects. The launch parameters and the logged-in user's globals decide
 * the parts, which are joined with " and " in a fixed order, the access filter last. The currency
 * is found by searching the text, so it depends on how the filter spells that comparison.
 */
#include "settlements/list_condition.h"
#include "platform/db/result_channel.h"

#include <algorithm>

#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_functions.h"
#include "settlements/settlement_report.h"

namespace qv::settlements {
namespace {

// Only a to z change, whatever the locale; other bytes, such as those of Polish letters, pass
// through.
std::string upperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

}  // namespace

std::optional<ListCondition> settlementListCondition() {
    const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
    const temba::GLO& g = temba::glo();
    ListCondition out;
    if (params.KONTEKST.str() == "ZEST_FIN") {
        out.catalogue = true;
        out.condition = "A.ID_FIRMY=" + std::to_string(g.ID_FIRMY) + " and A.RODZAJ<>'P'";
    } else {
        if (trimmed(params.FILTR.str()).empty()) {
            return std::nullopt;
        }
        out.condition = vorrun::PRZYGOTUJFILTR(params.FILTR.str(), "ROZ:", "", "A.", "");
        const std::string sql = params.FILTRSQL.str();
        // The first character is dropped. When nothing but blanks follows it, no part is added, so
        // no " and " is left without a right side.
        if (sql.size() > 1 && !trimmed(sql.substr(1)).empty()) {
            out.condition += " and " + sql.substr(1);
        }
        const std::string user = std::to_string(g.ID_UZYTKOWNIKA);
        // The marks are counted first because with none the "in" below would match no settlement
        // and empty the list.
        if (db::wholeValue(vorrun::FUNCSQL("select count(*) from zaznaczone where uzycie=5 and "
                                           "id_sesji=" +
                                           user)) > 0) {
            out.condition +=
                " and A.id_rozrachunku in(select id from zaznaczone where uzycie=5 and id_sesji=" +
                user + ")";
        }
    }
    // Applied after both branches, so a catalogue launch is narrowed by it too.
    const std::string access = trimmed(temba::filtryDostepu().ROZRACHUNKI);
    if (!access.empty()) {
        out.condition += " and " + access;
        out.uwagi = kAccessNote;
    }
    return out;
}

std::optional<ListCurrency> listCurrency(const std::string& condition) {
    const std::string marker = "A.SYM_WAL='";
    const auto at = condition.find(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // 15 characters are the marker's 11, a three-letter code and the closing apostrophe. Thus
    // 'pln' counts as PLN, while 'eur' gives "EUR" with the currency columns.
    const std::string rest = upperAscii(condition.substr(at, 15));
    if (rest == "A.SYM_WAL='PLN'" || rest.substr(0, 12) == "A.SYM_WAL=''") {
        return ListCurrency{"PLN", false};
    }
    return ListCurrency{upperAscii(condition.substr(at + marker.size(), 3)), true};
}

}  // namespace qv::settlements
