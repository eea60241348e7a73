/*
 * Turns a queue of printed positions into report bands, one position at a time. The caller's
 * statement gives the SQL, serialCodesText reads all its rows and closes it, and only then are the
 * fields set and the two bands printed, so the SQL channel is free again while printBand runs.
 * Each field has to be set before its band is printed.
 */
#include "framework/printout/serial_codes.h"

#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {

std::string serialCodesSql(std::string_view column, double positionId,
                           std::string_view furtherCondition) {
    // The condition goes in as it stands: "and k.x=1 " gives "... and k.x=1 order by ...", while
    // without its closing blank the text would read "k.x=1order by". An empty condition is covered
    // by the blank after the id.
    return "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k." + std::string(column) + "=" +
           db::sqlNumber(positionId) + " " + std::string(furtherCondition) +
           "order by k.kod_egzemplarza";
}

std::optional<std::string> serialCodesText(const std::string& sql) {
    if (!vorrun::EXECSQL(sql)) {
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(error);
        return std::nullopt;
    }
    // A successful statement without rows gives an empty text, not nullopt, which is kept for
    // failures.
    std::string codes;
    while (vorrun::nextRow(db::VAX())) {
        std::string code = db::VAX().value(0);
        // For a code of blanks only the search gives npos, and the erase then empties the whole
        // string.
        code.erase(0, code.find_first_not_of(' '));
        codes += (codes.empty() ? "" : ",  ") + clipped(code);
    }
    // A row that cannot be read fails the statement: part of the codes is never shown as all.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(error);
        return std::nullopt;
    }
    vorrun::CLOSESQL();
    return temba::cutString(codes, kSerialCodesText);
}

void hideSerialIndexColumn(report::Report& report, std::uint8_t drukujIKat) {
    if (drukujIKat != 0 || !report.hasControl("KOL:INDEKS") || !report.hasControl("KOL:NAZWART")) {
        return;
    }
    auto indeks = report.control("KOL:INDEKS");
    auto nazwa = report.control("KOL:NAZWART");
    indeks.hide();
    // The width has to be set before the position, since it needs the old x. With the index at 300
    // and the name at 1000, 2000 wide, the name becomes 2700 wide from 300, and its right edge
    // stays at 3000.
    nazwa.setWidth(nazwa.width() + nazwa.x() - indeks.x());
    nazwa.setX(indeks.x());
}

void printSerialEntryLine(const SerialCodePrint& druk, const KolEntry& entry,
                          std::string_view numberField, std::int64_t number) {
    if (!numberField.empty()) {
        druk.report.set(numberField, number);
    }
    druk.report.set("KOL:INDEKS", entry.indeks);
    druk.report.set("KOL:NAZWART", entry.nazwart);
    druk.printBand("KODY_EGZEMPLARZOWE");
}

void printSerialCodes(const SerialCodePrint& druk, const std::string& codes) {
    druk.report.set("DUZYTEKST", codes);
    druk.printBand("BARDZODUZYTEKST");
}

void printSerialCodeList(const SerialCodePrint& druk, const std::vector<KolEntry>& kol,
                         std::uint8_t drukujIKat, const SerialCodeList& list) {
    hideSerialIndexColumn(druk.report, drukujIKat);
    printSerialCodeList(druk, kol, list);
}

void printSerialCodeList(const SerialCodePrint& druk, const std::vector<KolEntry>& kol,
                         const SerialCodeList& list) {
    bool headed = false;
    std::int64_t number = 0;
    for (const KolEntry& entry : kol) {
        // Counted before the codes are looked up: if the second of three entries has none, the
        // numbers shown are 1 and 3.
        ++number;
        const std::optional<std::string> codes = serialCodesText(list.statement(entry.idPozDokMag));
        if (!codes || clipped(*codes).empty()) {
            continue;
        }
        if (!headed) {
            // Set only once an entry has codes, so a list without any prints no heading either.
            headed = true;
            if (list.heading) {
                list.heading();
            }
        }
        printSerialEntryLine(druk, entry, list.numberField, number);
        printSerialCodes(druk, *codes);
    }
}

}  // namespace qv::framework
