// Marks, the marked-only view and choosing in the contractor list.

#include "framework/contractors/contractor_marks.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_keys.h"

namespace qv::framework {
namespace {

// Tells the marking operations which column of the list's statement holds the id to mark, so that
// statement must use the alias A for the contractor table.
constexpr std::string_view kKeyColumn = "A.ID_KONTRAHENTA";
constexpr std::string_view kExactLocator = "dokładnie pasujący";

// Upper case of the letters, Polish ones too.
std::string upper(std::string_view text) {
    // std::toupper works on single bytes, while these letters take two bytes each in UTF-8, so
    // they are replaced through this table before the byte-wise step.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kPolish = {{
        {"ą", "Ą"},
        {"ć", "Ć"},
        {"ę", "Ę"},
        {"ł", "Ł"},
        {"ń", "Ń"},
        {"ó", "Ó"},
        {"ś", "Ś"},
        {"ź", "Ź"},
        {"ż", "Ż"},
    }};
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        bool replaced = false;
        for (const auto& [small, capital] : kPolish) {
            if (text.substr(k, small.size()) == small) {
                out += capital;
                k += small.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which bytes above 127 can be as plain char.
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
            ++k;
        }
    }
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "łódź" is 7 bytes but 4
// characters.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; end < text.size() && n < count; ++n) {
        ++end;
        // Takes in the continuation bytes of the character just started, so the cut never splits a
        // letter: the first 2 characters of "łódź" are the 4 bytes of "łó".
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

bool same(std::string_view a, std::string_view b) {
    return clippedView(a) == clippedView(b);
}

// The contractor's field that the locator of an order searches; nothing for the orders whose
// locator is not compared (2, 8-12).
std::optional<std::string> locatedField(int order, const temba::KONTRAHENT& k) {
    switch (order) {
        case 1:
            return k.NAZWA;
        case 3:
            return k.NIP;
        case 4:
            return k.MIEJSCOWOSC;
        case 5:
            return k.KOD_POCZTOWY;
        case 6:
            // The id is compared as text, so the typed digits work as a prefix like in the other
            // fields: "12" accepts the contractor 1234.
            return db::sqlNumber(k.ID_KONTRAHENTA);
        case 7:
            return k.WYROZNIK;
        default:
            return std::nullopt;
    }
}

// Returns false so that a check can show its reason and refuse in one statement.
bool refuse(std::string_view text) {
    vorrun::MSG_OSTRZEZENIE(text);
    return false;
}

// Check 3: the delivery address differs from the correspondence address the contractor has.
bool addressAccepted(const ChoiceContext& context, const temba::KONTRAHENT& k) {
    if (context.contextWord != "Sprzedaż") {
        return true;
    }
    // A street or a town makes a correspondence address; a postal code alone does not. Without one
    // the question is not asked, although the fields then differ.
    const bool hasCorrespondence =
        !clippedView(k.ULICA_LOKAL_KOR).empty() || !clippedView(k.MIEJSCOWOSC_KOR).empty();
    const bool differs = !same(k.KOD_POCZTOWY, k.KOD_POCZTOWY_KOR) ||
                         !same(k.MIEJSCOWOSC, k.MIEJSCOWOSC_KOR) ||
                         !same(k.ULICA_LOKAL, k.ULICA_LOKAL_KOR);
    if (!hasCorrespondence || !differs) {
        return true;
    }
    return vorrun::MSG_PYTANIE("Adres jest inny niż adres korespondencyjny.|Czy kontynuować?") ==
           win::button::Yes;
}

// Check 4: the locator text against the chosen contractor, when the user asked for exact ones.
bool locatorAccepted(const ChoiceContext& context, const temba::KONTRAHENT& k) {
    const std::string_view typed = clippedView(context.locatorText);
    const std::optional<std::string> field = locatedField(context.order, k);
    // The user's setting is read only when there is a typed text and a field to compare it with;
    // otherwise the contractor passes at once.
    if (typed.empty() || !field ||
        !same(vorrun::POBIERZPARAMKONF("u", "WyszKonWgLok"), kExactLocator)) {
        return true;
    }
    // Compares as many characters of the field as were typed, ignoring case: "kow" against
    // "Kowalski" compares KOW with KOW and passes. Counting characters and not bytes keeps this
    // right for Polish letters.
    if (upper(typed) == upper(firstCharacters(*field, characterCount(typed)))) {
        return true;
    }
    return win::message(
               "Wartość wpisana w lokatorze jest inna niż wybranego kontrahenta.|Czy kontynuować?",
               vorrun::kTitlePytanie, win::Icon::Exclamation, win::button::Yes + win::button::No,
               win::button::No) == win::button::Yes;
}

bool contractorAccepted(const ChoiceContext& context, const temba::KONTRAHENT& k) {
    // Any positive SEMAFOR refuses, the current user's own id included.
    if (k.SEMAFOR > 0) {
        return refuse("Kontrahent został usunięty lub zablokowany przez innego użytkownika!");
    }
    if ((context.contextWord == "Zakup" || context.contextWord == "Sprzedaż") &&
        k.ZABLOKOWANY == 1) {
        return refuse("Obrót magazynowy z kontrahentem został zablokowany!");
    }
    // The checks that ask a question come after those that refuse outright, and a no to the
    // address question means the locator one is not asked.
    if (!addressAccepted(context, k) || !locatorAccepted(context, k)) {
        return false;
    }
    // The warning window is called only for a contractor flagged to show one, and its answer 0
    // refuses the choice.
    return k.POKAZUJ_OSTRZEZENIE == 0 || siblings::OSTRZEZENIE(2, k.ID_KONTRAHENTA) != 0;
}

}  // namespace

// Has no column name, and a space at each end, so the caller can put it straight after its own id
// column. The marked-only condition below names its column itself.
std::string zbiorZaznaczonychKontrahentow(std::int32_t user) {
    return " in (select id from zaznaczone where uzycie=120 and id_sesji=" + std::to_string(user) +
           ") ";
}

std::string tylkoZaznaczeniKontrahenci(std::int32_t user) {
    return "a.id_kontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=" +
           std::to_string(user) + ")";
}

std::string czyZaznaczonySql(std::int32_t user, double contractor) {
    return "select dbo.QZ_Func_CzyZaznaczony(120," + std::to_string(user) + "," +
           db::sqlNumber(contractor) + ")";
}

void ContractorMarks::showCountIn(win::Window& window, int control) {
    // The pointer is kept but not owned: the window must live as long as this object still counts.
    // Without this call count() works and shows nothing.
    window_ = &window;
    control_ = control;
}

void ContractorMarks::open() {
    vorrun::ODZNACZALLSQL(kUzycieKontrahentow);
    cache_.clear();
    count();
}

std::int32_t ContractorMarks::count() {
    count_ = vorrun::ILEZAZNACZONYCH(kUzycieKontrahentow);
    if (window_ != nullptr) {
        vorrun::DISPLAYZAZNACZONE(*window_, control_, count_, "kontrahentów");
    }
    return count_;
}

bool ContractorMarks::rowMarked(double contractor) {
    // The cache holds only ids known to be marked, so a row without a mark is asked about each
    // time it is shown while marks exist. With count_ at 0 no statement is sent, which makes a
    // current count necessary before rows are drawn.
    if (count_ > 0 && cache_.count(contractor) == 0) {
        const std::string answer =
            vorrun::FUNCSQL(czyZaznaczonySql(temba::glo().ID_UZYTKOWNIKA, contractor));
        if (std::strtod(answer.c_str(), nullptr) > 0) {
            cache_.insert(contractor);
        }
    }
    return cache_.count(contractor) != 0;
}

bool ContractorMarks::toggle(double contractor) {
    // The cache alone decides the direction, so the row must have gone through rowMarked before: a
    // mark that the cache does not know would be set again, not removed.
    const bool marked = cache_.count(contractor) == 0;
    if (marked) {
        cache_.insert(contractor);
        vorrun::ZAZNACZSQL(kUzycieKontrahentow, contractor);
    } else {
        cache_.erase(contractor);
        vorrun::ODZNACZSQL(kUzycieKontrahentow, contractor);
    }
    count();
    return marked;
}

void ContractorMarks::markAll(std::string_view listSql) {
    // The cache may stay, since marking more rows makes none of its ids wrong. The newly marked
    // ones enter it through rowMarked.
    vorrun::ZAZNACZALLSQL(kUzycieKontrahentow, listSql, kKeyColumn);
    count();
}

void ContractorMarks::invert(std::string_view listSql) {
    // Inverting can unmark cached ids, and rowMarked trusts a cached id without asking the
    // database, so the cache must be emptied.
    cache_.clear();
    vorrun::INWERSJASQL(kUzycieKontrahentow, listSql, kKeyColumn);
    count();
}

void ContractorMarks::unmarkAll() {
    cache_.clear();
    vorrun::ODZNACZALLSQL(kUzycieKontrahentow);
    count();
}

bool ContractorMarks::anyMarked() {
    return count() > 0;
}

std::uint8_t przelaczPokazZaznaczone(std::uint8_t on, ContractorMarks& marks) {
    if (marks.anyMarked()) {
        // Works out the new value only; showMarked has to be called with it to get the condition.
        return on != 0 ? 0 : 1;
    }
    if (on == 0) {
        vorrun::MSG_INFORMACJA("Brak zaznaczonych kontrahentów.");
    }
    return 0;
}

MarkedOnlyView showMarked(std::uint8_t on, ContractorMarks& marks, std::int32_t user) {
    if (on == 0) {
        // The default view has clearFilters false, so switching off leaves the tree condition and
        // the filters alone.
        return {};
    }
    if (!marks.anyMarked()) {
        vorrun::MSG_INFORMACJA("Brak zaznaczonych kontrahentów!");
        return {};
    }
    return {1, tylkoZaznaczeniKontrahenci(user), true};
}

Choice chooseContractor(const ChoiceContext& context, ContractorMarks& marks) {
    temba::GLO& glo = temba::glo();
    // Marks take precedence over the current row, and the marked contractors do not go through
    // contractorAccepted.
    if (marks.anyMarked()) {
        glo.KONTRAHENT_RESPONSE = zbiorZaznaczonychKontrahentow(glo.ID_UZYTKOWNIKA);
        return Choice::MarkedSet;
    }
    const temba::KONTRAHENT& k = temba::kontrahent();
    if (k.ID_KONTRAHENTA <= 0 || contractorAccepted(context, k)) {
        return Choice::OneContractor;
    }
    return Choice::Refused;
}

}  // namespace qv::framework
