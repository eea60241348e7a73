/*
 * Serves the cash and bank printouts with stateless text and amount helpers and with FinanceReport
 * methods that read payers and the company from the database. For a listing, listedPayer looks in
 * a cache kept per payer kind, uses payerName for a single record, and turns to readWholeKind once
 * many payers have been asked for. companyHeader loads the company buffer first, because the logo
 * step reads from it.
 */
#include "finance/finance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/printout/printout_lookups.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::finance {

// The code is compared exactly, so a capital letter or a trailing blank falls through to the last
// return: 100 with "W" gives 100 in both columns.
Columns columnsOf(std::string_view kierunek, const Decimal& kwota) {
    if (kierunek == "w") {
        return {kwota, Decimal(0)};
    }
    if (kierunek == "y") {
        return {Decimal(0), kwota};
    }
    if (kierunek == "k") {
        return {Decimal(0), Decimal(0)};
    }
    return {kwota, kwota};
}

std::string withoutCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone CR or LF stays in the text. A pair is dropped with no blank in its place, so the
        // words on either side of it run together.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string upperCase(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kPolish[] = {
        {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
        {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [lower, upper] : kPolish) {
            // Compares whole UTF-8 sequences, so i moves past both bytes of a Polish letter at
            // once; other non-ASCII letters are copied unchanged.
            if (text.substr(i, lower.size()) == lower) {
                out += upper;
                i += lower.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            const char c = text[i++];
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return out;
}

std::size_t characterCount(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "żółć" has 8 bytes and
    // gives 4.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string FinanceReport::payerName(std::string_view kind, std::int64_t id, bool fullName) {
    const std::string key = std::to_string(id);
    if (kind == "k") {
        const auto found =
            statementRows("select nazwa_pelna,nazwa from kontrahent where id_kontrahenta=" + key,
                          OnFailure::EndRun);
        if (found.empty()) {
            return {};
        }
        // Clipping serves the blank test; the name itself is returned as read.
        const std::string pelna = clipped(found[0][0]);
        return fullName && !pelna.empty() ? found[0][0] : found[0][1];
    }
    if (kind == "u") {
        return firstValue("select nazwa from urzedy where id_urzedu=" + key, OnFailure::EndRun);
    }
    if (kind == "p") {
        const auto found = statementRows(
            "select imie_1,nazwisko from pracownik where id_pracownika=" + key, OnFailure::EndRun);
        return found.empty() ? std::string() : clipped(found[0][0]) + " " + clipped(found[0][1]);
    }
    return {};
}

std::string FinanceReport::listedPayer(std::string_view kind, std::int64_t id) {
    constexpr int kReadOneByOne = 64;
    // Kinds that are not one character long share the key '\0'; payerName gives an empty name for
    // each of them, so they cannot mix up names.
    const char key = kind.size() == 1 ? kind[0] : '\0';
    ListedPayers& payers = listed_[key];
    if (auto found = payers.names.find(id); found != payers.names.end()) {
        return found->second;
    }
    // The first 64 misses of a kind are read singly; the 65th brings in the company's whole list
    // for "k" or "p". Tax offices stay on single reads.
    if (!payers.whole && ++payers.read > kReadOneByOne && (key == 'k' || key == 'p')) {
        readWholeKind(key, payers);
        if (auto found = payers.names.find(id); found != payers.names.end()) {
            return found->second;
        }
    }
    // Also stores the empty name of a payer not found, so a repeated id costs no second query.
    return payers.names.emplace(id, payerName(kind, id, false)).first->second;
}

void FinanceReport::readWholeKind(char kind, ListedPayers& payers) {
    // The company's own; a payer of another company is still read on its own.
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    // The empty third column gives both statements the same shape; the loop reads it for employees
    // alone.
    const std::string sql =
        kind == 'k'
            ? "select id_kontrahenta,nazwa,'' from kontrahent where id_firmy=" + company
            : "select id_pracownika,imie_1,nazwisko from pracownik where id_firmy=" + company;
    try {
        std::unique_ptr<db::Cursor> cursor = db::currentConnection()->run(sql);
        while (cursor->next()) {
            std::string name = kind == 'p'
                                   ? clipped(cursor->text(1)) + " " + clipped(cursor->text(2))
                                   : cursor->text(1);
            payers.names.insert_or_assign(db::wholeValue(cursor->text(0)), std::move(name));
        }
    } catch (const db::Error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
        endRun(temba::RequestCancelled);
    }
    // Keeps listedPayer from running the statement again when a later id is missing from the list.
    payers.whole = true;
}

bool FinanceReport::companyHeader(report::Report& report) {
    if (!temba::fetchFirma(temba::glo().ID_FIRMY)) {
        report.control("IMAGE1").hide();
        return false;
    }
    showLogo(report, temba::firma().PLIK_LOGO, "IMAGE1", "NAGLOWEKFIRMOWY");
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(temba::glo().ID_MAGAZYNU, header);
    report.set("NAGLOWEKFIRMOWY", header);
    return true;
}

std::string FinanceReport::accessFilter() {
    // A filter of blanks alone comes back empty, so a caller can test it with empty().
    return clipped(temba::filtryDostepu().FINANSOWE);
}

}  // namespace qv::finance
