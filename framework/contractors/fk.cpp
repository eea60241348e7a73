/*
 * Holds the process's contractor filter behind one mutex and carries it to and from XML through a
 * table of named fields. Incoming text is first tried on a throwaway group, and a text with a
 * fault never reaches the shared one. The accepted text is then read into the shared group and
 * TAB_USE is padded back to its fixed width. The mutex is not recursive, so code that already
 * holds it works on group() directly instead of calling fk() or setFk().
 */
#include "framework/contractors/fk.h"

#include <mutex>

#include "platform/vorrun/text_keys.h"

namespace qv::framework {
namespace {

std::mutex& groupLock() {
    static std::mutex lock;
    return lock;
}

// The process's group, created with the library: all zeros (VAT payer 0).
FK& group() {
    static FK instance;
    return instance;
}

// The credit limits are decimals of 17 digits, 2 of them places.
constexpr int kLimitDigits = 17;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// TAB_USE is a fixed-width text: blank-padded to its 1000 characters, never longer.
void padTabUse(FK& filter) {
    std::string cut = vorrun::detail::cutTo(filter.TAB_USE, kTabUseWidth);
    std::size_t characters = 0;
    for (char c : cut) {
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ż" is C5
        // BC and counts once, so "aż" takes 998 blanks.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    cut.append(kTabUseWidth - characters, ' ');
    filter.TAB_USE = std::move(cut);
}

}  // namespace

FK defaultFk() {
    FK filter;
    filter.TAB_USE.assign(kTabUseWidth, ' ');
    filter.DOST_ODB = 0;
    filter.PLATNIKVAT = 2;
    return filter;
}

// The entries point into g, so the description must not outlive it, and using one over group()
// needs the lock.
vorrun::Group fkDescription(FK& g) {
    return {
        {"FK:DOST_ODB", &g.DOST_ODB},
        {"FK:PLATNIKVAT", &g.PLATNIKVAT},
        {"FK:ID_KONTRAHENTA", &g.ID_KONTRAHENTA, 20},
        {"FK:NAZWA", &g.NAZWA, 49},
        {"FK:ID_KLAS", &g.ID_KLAS},
        {"FK:ID_GRUP", &g.ID_GRUP},
        {"FK:ID_PLATNIKA", &g.ID_PLATNIKA},
        {"FK:KOD", &g.KOD, 6},
        {"FK:WOJEWODZTWO", &g.WOJEWODZTWO, 30},
        {"FK:MIASTO", &g.MIASTO, 29},
        {"FK:ULICA", &g.ULICA, 29},
        {"FK:KRAJ", &g.KRAJ, 4},
        {"FK:CZY_LIMIT", &g.CZY_LIMIT},
        {"FK:LIMIT", &g.LIMIT, 0, 2, kLimitDigits},
        {"FK:LIMIT_DO", &g.LIMIT_DO, 0, 2, kLimitDigits},
        {"FK:CZY_TERMINNAL", &g.CZY_TERMINNAL},
        {"FK:TERMINNAL", &g.TERMINNAL},
        {"FK:TERMINNAL_DO", &g.TERMINNAL_DO},
        {"FK:CZY_TERMINZOB", &g.CZY_TERMINZOB},
        {"FK:TERMINZOB", &g.TERMINZOB},
        {"FK:TERMINZOB_DO", &g.TERMINZOB_DO},
        {"FK:WYROZNIK", &g.WYROZNIK, 50},
        {"FK:ID_HANDLOWCA", &g.ID_HANDLOWCA},
        {"FK:TAB_USE", &g.TAB_USE, kTabUseWidth},
        {"FK:NUMER_KONTA", &g.NUMER_KONTA, 49},
        {"FK:NAZWA_PELNA", &g.NAZWA_PELNA, 100},
        {"FK:KONTRAHENTUE", &g.KONTRAHENTUE},
        {"FK:ZABLOKOWANY", &g.ZABLOKOWANY},
        {"FK:UWAGI", &g.UWAGI, 99},
    };
}

FK fk() {
    std::lock_guard guard(groupLock());
    return group();
}

void setFk(const FK& filter) {
    std::lock_guard guard(groupLock());
    group() = filter;
}

void clearFk() {
    setFk(FK{});
}

std::string fkXmlFault(std::string_view xml) {
    if (isBlank(xml)) {
        return {};
    }
    // The description needs an instance to point at; this one keeps the check away from the shared
    // group, so no lock is needed.
    FK probe;
    return vorrun::groupXmlFault(vorrun::detail::cutTo(xml, kFkXmlLimit), fkDescription(probe));
}

void USTAWFK(std::string_view xml) {
    if (isBlank(xml)) {
        setFk(defaultFk());
        return;
    }
    if (!fkXmlFault(xml).empty()) {
        return;  // a text the group cannot take whole sets nothing
    }
    std::string text = vorrun::detail::cutTo(xml, kFkXmlLimit);
    // Held over both the reading and the padding, so that no reader copies a TAB_USE shorter than
    // its fixed width.
    std::lock_guard guard(groupLock());
    FK& filter = group();
    if (vorrun::XMLDOGRUPY(text, fkDescription(filter))) {
        padTabUse(filter);
    }
}

std::string POBIERZFK() {
    std::lock_guard guard(groupLock());
    FK& filter = group();
    if (filter.PLATNIKVAT == 0) {
        // The reset stays in the shared group, so a later fk() sees VAT payer 2 as well.
        filter = defaultFk();
    }
    return vorrun::GRUPADOXML(fkDescription(filter));
}

}  // namespace qv::framework
