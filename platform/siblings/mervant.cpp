/*
 * List lookups over the customer and article tables, a barcode entry window, and a warning that is
 * answered without a window. Each lookup builds its statement, passes it to detail::runLookup and
 * turns the returned text columns into a thread_local record, which callers read through the
 * matching accessor on the same thread. Most lookups filter by the company id in temba::glo(); the
 * categories find the company through a warehouse instead. OKNOKODUKRESKOWEGO runs its own event
 * loop and changes the caller's string in place. The warning's answer, unlike the records, is one
 * value shared by all threads.
 */
#include "platform/siblings/mervant.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/runtime/windows/window.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/lookup_window.h"
#include "platform/temba/globals.h"

namespace qv::siblings {
namespace {

thread_local KONTRAHENT1 contractorRecord;
thread_local GRUPA_KONTRAHENTA priceGroupRecord;
thread_local CENA priceKindRecord;
thread_local KATEGORIA_ARTYKULU categoryRecord;

// A warehouse id given as text: a whole number (blanks around it allowed), else 0.
long long warehouseNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return 0;
    }
    // A character other than a blank is known to exist here, so the second search cannot fail. For
    // " 12 " first is 1, the last is 2, and the length is 2.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    long long id = 0;
    // from_chars stops at the first character that does not belong to the number, so the check of
    // end rejects "12a". A value too large for long long comes back as an error and also gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc{} && end == text.data() + text.size() ? id : 0;
}
thread_local ARTYKUL articleRecord;

}  // namespace

KONTRAHENT1& kontrahent1() {
    return contractorRecord;
}

GRUPA_KONTRAHENTA& grupaKontrahenta() {
    return priceGroupRecord;
}

CENA& cena() {
    return priceKindRecord;
}

KATEGORIA_ARTYKULU& kategoriaArtykulu() {
    return categoryRecord;
}

void KATEGORIA_ARTYKULOW_BRW(const std::string& warehouseId) {
    // Only the parsed number enters the statement, while the call log keeps the text as given:
    // "abc" is logged as "abc" but searches for warehouse 0.
    auto row = detail::runLookup(
        {.library = "MERVANT",
         .entry = "KATEGORIA_ARTYKULOW_BRW",
         .title = "Kategorie asortymentowe",
         .statement = "select ID_KATEGORII, NAZWA from KATEGORIA_ARTYKULU where ID_FIRMY=(select "
                      "ID_FIRMY from MAGAZYN where ID_MAGAZYNU=" +
                      std::to_string(warehouseNumber(warehouseId)) +
                      ") order by NAZWA, ID_KATEGORII",
         .hiddenColumns = 1,
         .start = categoryRecord.NAZWA,
         .locateColumn = 1,
         .arguments = {warehouseId}});
    if (row) {
        categoryRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1]};
    }
}

ARTYKUL& artykul() {
    return articleRecord;
}

void ARTYKUL_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    auto row = detail::runLookup(
        {.library = "MERVANT",
         .entry = "ARTYKUL_BRW",
         .title = "Artykuły",
         .statement = "select ID_ARTYKULU, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA from ARTYKUL "
                      "where ID_FIRMY=" +
                      company + " order by NAZWA, ID_ARTYKULU",
         .hiddenColumns = 1,
         .start = articleRecord.NAZWA,
         .locateColumn = 1,
         .arguments = {company}});
    if (row) {
        // The returned row still holds the hidden column, so the id is at 0 and the shown columns
        // start at 1.
        articleRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1], (*row)[2], (*row)[3]};
    }
}

void CENA_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    // The rows are sorted by id, so a name would not work as a locator; no start is given and the
    // highlight opens on the first row.
    auto row = detail::runLookup({.library = "MERVANT",
                                  .entry = "CENA_BRW",
                                  .title = "Rubryki cenowe",
                                  .statement = "select ID_CENY, NAZWA from CENA where ID_FIRMY=" +
                                               company + " order by ID_CENY",
                                  .hiddenColumns = 1,
                                  .arguments = {company}});
    if (row) {
        priceKindRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1]};
    }
}

void GRUPA_KONTRAHENTA_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    // Starting at the record's name puts the highlight back on the group chosen last on this
    // thread. When two groups share that name, it lands on the lower id, because ID_GRUPY breaks
    // the tie in the sort.
    auto row = detail::runLookup({.library = "MERVANT",
                                  .entry = "GRUPA_KONTRAHENTA_BRW",
                                  .title = "Grupy cenowe kontrahentów",
                                  .statement = "select ID_GRUPY, NAZWA from GRUPA_KONTRAHENTA "
                                               "where ID_FIRMY=" +
                                               company + " order by NAZWA, ID_GRUPY",
                                  .hiddenColumns = 1,
                                  .start = priceGroupRecord.NAZWA,
                                  .locateColumn = 1,
                                  .arguments = {company}});
    if (row) {
        priceGroupRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1]};
    }
}

void KONTRAHENT1_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    // No start text is passed, so the highlight opens on the first contractor whatever the record
    // holds.
    auto row = detail::runLookup(
        {.library = "MERVANT",
         .entry = "KONTRAHENT1_BRW",
         .title = "Kontrahenci",
         .statement = "select ID_KONTRAHENTA, NAZWA, NIP, MIEJSCOWOSC from KONTRAHENT1 "
                      "where ID_FIRMY=" +
                      company + " order by NAZWA, ID_KONTRAHENTA",
         .hiddenColumns = 1,
         .arguments = {company}});
    if (row) {
        contractorRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1], (*row)[2],
                            (*row)[3]};
    }
}

namespace {

// The same limit as the picture "s29" of the entry below; the two have to change together.
constexpr std::size_t kBarcodeCharacters = 29;

// Atomic because one thread may set the answer while another reads it; it starts as 1.
std::atomic<std::uint8_t>& warningAnswer() {
    static std::atomic<std::uint8_t> answer{1};
    return answer;
}

// The text cut to a number of characters (UTF-8), never inside one.
std::string firstCharacters(std::string_view text, std::size_t count) {
    // Each round takes one leading byte and then the continuation bytes (10xxxxxx) after it. In
    // "ąb", the bytes C4 85 62, a count of 1 ends at byte 2, so the letter stays whole. A text
    // shorter than the count is returned in full.
    std::size_t end = 0;
    for (std::size_t n = 0; end < text.size() && n < count; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

// Only spaces count as blank, so a tab makes the text not blank; an empty text is blank.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::uint8_t OKNOKODUKRESKOWEGO(std::string& code, std::uint8_t fresh) {
    recordSiblingCall({.library = "MERVANT",
                       .entry = "OKNOKODUKRESKOWEGO",
                       .arguments = {code, std::to_string(fresh)}});
    win::Window window("Kod kreskowy", "OknoKoduKreskowego");
    const int entry = window.add(win::Kind::Entry, "?Kod");
    window.control(entry).picture = "s29";
    // Cutting the code before it is shown lets the user see exactly what OK would store.
    window.setValue(entry, fresh != 0 ? std::string() : firstCharacters(code, kBarcodeCharacters));
    const int ok = window.add(win::Kind::Button, "?OK", "&OK");
    window.control(ok).isDefault = true;
    const int cancel = window.add(win::Kind::Button, "?Anuluj", "&Anuluj");
    window.select(entry);
    window.open();
    std::uint8_t answer = 0;
    // Only the two buttons end the loop from inside; other events, those of the entry included,
    // just go round again. If accept() ends the loop by itself, answer is still 0 and code is
    // unchanged.
    while (window.accept()) {
        const win::Event& event = window.event();
        if (event.code != win::event::Accepted || (event.field != ok && event.field != cancel)) {
            continue;
        }
        const std::string typed = firstCharacters(window.value(entry), kBarcodeCharacters);
        // OK on a blank entry behaves like "Anuluj": the window closes, code keeps its value and
        // the answer is 0.
        if (event.field == ok && !blank(typed)) {
            code = typed;
            answer = 1;
        }
        window.close();
    }
    return answer;
}

std::uint8_t OSTRZEZENIE(std::uint8_t kind, double contractorId) {
    std::string id = std::to_string(contractorId);
    // std::to_string writes six decimals, so 12 arrives as "12.000000", is trimmed to "12." and
    // then loses the point. 12.5 becomes "12.5". The point stops the trimming, so the zeros of 100
    // survive.
    id.erase(id.find_last_not_of('0') + 1);
    if (!id.empty() && id.back() == '.') {
        id.pop_back();
    }
    // The kind and the id go only into the log; the answer does not depend on them.
    recordSiblingCall(
        {.library = "MERVANT", .entry = "OSTRZEZENIE", .arguments = {std::to_string(kind), id}});
    return warningAnswer().load();
}

void setWarningAnswer(std::uint8_t answer) {
    // The value holds for later calls on every thread until it is set again, not just for the next
    // call.
    warningAnswer().store(answer);
}

}  // namespace qv::siblings
