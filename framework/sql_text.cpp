/*
 * Builds pieces of SQL as plain text, without parsing the statement. renameAliases scans a text
 * once and copies quoted or bracketed parts untouched. callingListCondition converts a list's
 * filter and order with PRZYGOTUJFILTR, then joins the ready-made SQL condition to the converted
 * filter.
 */
#include "framework/sql_text.h"

#include "platform/temba/globals.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

// Bytes from 0x80 up count as name characters, so an alias right after a non-ASCII UTF-8 letter
// does not start a name.
bool identifierCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' ||
           u >= 0x80;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::string renameAliases(std::string_view text, std::initializer_list<AliasRename> renames) {
    std::string out;
    out.reserve(text.size() + 16);
    char closing = 0;  // the quote or bracket that ends the part being read
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (closing != 0) {
            // A doubled quote closes the text here and reopens it on the next character, so the
            // rest stays protected.
            closing = c == closing ? 0 : closing;
            out += c;
            continue;
        }
        const bool startsName = i == 0 || !identifierCharacter(text[i - 1]);
        const AliasRename* match = nullptr;
        if (startsName) {
            for (const AliasRename& rename : renames) {
                // An empty alias must be skipped: it would match and leave i in place, so the loop
                // would never end. The first match in list order wins.
                if (!rename.first.empty() && text.substr(i, rename.first.size()) == rename.first) {
                    match = &rename;
                    break;
                }
            }
        }
        if (match != nullptr) {
            out += match->second;
            i += match->first.size() - 1;
            continue;
        }
        if (c == '\'' || c == '"') {
            closing = c;
        } else if (c == '[') {
            closing = ']';
        }
        out += c;
    }
    return out;
}

ListCondition callingListCondition(std::string_view filtr, std::string_view filtrSql,
                                   std::string_view order, std::string_view prefix,
                                   std::string_view alias) {
    ListCondition out;
    if (!blank(filtr)) {
        out.condition = vorrun::PRZYGOTUJFILTR(filtr, prefix, "", alias, "");
    }
    // substr(1) throws on an empty text, hence the test.
    const std::string_view rest = filtrSql.empty() ? filtrSql : filtrSql.substr(1);
    if (!blank(rest)) {
        // With "a.X=1" converted and "ID=5" left after the marker, the condition is "a.X=1 and
        // ID=5".
        out.condition =
            blank(out.condition) ? std::string(rest) : out.condition + " and " + std::string(rest);
    }
    if (!blank(order)) {
        out.order = vorrun::PRZYGOTUJFILTR(order, prefix, "", alias, "");
    }
    return out;
}

ListCondition callingListCondition(std::string_view prefix, std::string_view alias) {
    const temba::PARAMETRYRPORTUG& p = temba::parametryRaportu();
    return callingListCondition(p.FILTR.str(), p.FILTRSQL.str(), p.ORDER.str(), prefix, alias);
}

}  // namespace qv::framework
