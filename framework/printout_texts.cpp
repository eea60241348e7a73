/*
 * Builds short texts for printouts and swaps the places of two controls on a report. The account
 * and due-date texts branch on configuration values, and the account text first asks the database
 * for a replacement number. Long text is split in two ways: Wrap holds its line number between
 * calls, while PodzielTekstNaLinie holds nothing and returns the offset that the caller passes
 * back as the next start. Its offsets and widths count UTF-8 characters, not bytes, through the
 * table that characterStarts builds on each call.
 */
#include "framework/printout_texts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

constexpr std::size_t kRachunekWidth = 99;  // the account text's CSTRING(100)
constexpr std::size_t kTerminWidth = 99;    // the payment-due line's CSTRING(100)

// Leading blanks moved off and trailing blanks clipped.
std::string_view leftClipped(std::string_view text) {
    text = clippedView(text);
    const auto begin = text.find_first_not_of(' ');
    // A text of blanks alone has no first character to start from, and substr with npos would
    // throw, so it becomes an empty view.
    return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

bool configurationIs(std::string_view key, std::string_view value) {
    return clippedView(vorrun::POBIERZPARAMKONF("s", key)) == value;
}

std::string cut(std::string_view text, std::size_t characters) {
    return temba::cutToCharacters(text, characters);
}

// Step 2 of the account text: the check digits in front, or the IBAN form.
std::string treatAccount(std::string work, std::string_view check, std::uint8_t wymusIban,
                         std::uint8_t wgUstawienia) {
    // The order of the three cases decides which flag wins: a non-zero wgUstawienia makes
    // wymusIban irrelevant, and the configuration is read only then.
    if (wgUstawienia != 0 && configurationIs("IBAN", "Tak")) {
        // The conversion result overwrites work, so the copy is what remains to print, behind the
        // check digits, when the conversion comes back empty.
        const std::string copy = work;
        work = vorrun::IBAN_KONWERSJA(work);
        return work.empty() ? std::string(check) + copy : work;
    }
    // The forced form has no fallback: an empty conversion is returned as it is and the account
    // prints empty.
    if (wgUstawienia == 0 && wymusIban == 1) {
        return vorrun::IBAN_KONWERSJA(work);
    }
    if (!clippedView(check).empty()) {
        return std::string(clippedView(check)) + std::string(clippedView(work));
    }
    return work;
}

// Characters 1-2, then groups of four to the end of the text, separated by single blanks: a
// 26-character account prints as 2 + 6 x 4, and a longer one (a foreign IBAN) keeps every
// character, its last group shorter when the length requires.
std::string grouped(std::string_view compact) {
    std::string out(compact.substr(0, 2));
    for (std::size_t from = 2; from < compact.size(); from += 4) {
        out += ' ';
        out += compact.substr(from, 4);
    }
    return out;
}

// Where each character of a UTF-8 text begins, and the text's end as the last entry.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the bit pattern 10xxxxxx, so every other byte starts a
        // character. "dzień" takes 6 bytes and gives 0, 1, 2, 3, 4 and the end 6: five characters.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    starts.push_back(text.size());
    return starts;
}

// Characters [from, from + count) of the text (fewer at its end).
std::string_view characters(std::string_view text, const std::vector<std::size_t>& starts,
                            std::size_t from, std::size_t count) {
    const std::size_t length = starts.size() - 1;
    // Both ends are clamped to the text's length, so a start beyond the end gives an empty view
    // and callers need no check of their own.
    from = std::min(from, length);
    const std::size_t to = std::min(length, from + count);
    return text.substr(starts[from], starts[to] - starts[from]);
}

// A control's place: the four elements of its position property.
struct PolozenieKontrolki {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t SZER = 0;  // width
    std::int32_t WYS = 0;   // height
};

PolozenieKontrolki PobierzPolozenieKontrolki(const report::ControlRef& kontrolka) {
    return {kontrolka.x(), kontrolka.y(), kontrolka.width(), kontrolka.height()};
}

void UstawPolozenieKontrolki(report::ControlRef& kontrolka, const PolozenieKontrolki& PRK) {
    kontrolka.setPosition(PRK.X, PRK.Y, PRK.SZER, PRK.WYS);
}

void swapPlaces(report::ControlRef a, report::ControlRef b) {
    a.hide();
    b.hide();
    PolozenieKontrolki PRK = PobierzPolozenieKontrolki(a);
    // The first control's place has to be kept apart, because PRK is reused for the second one's
    // place before the first is written back.
    const PolozenieKontrolki PRKT = PRK;
    PRK = PobierzPolozenieKontrolki(b);
    UstawPolozenieKontrolki(a, PRK);
    PRK = PRKT;
    UstawPolozenieKontrolki(b, PRK);
    a.unhide();
    b.unhide();
}

}  // namespace

std::string Wrap::next() {
    if (line_ <= 0) {
        return {};
    }
    // The call gets a copy of the line number and leaves its answer there: above 0 means that more
    // lines follow. Otherwise line_ becomes 0, which ends more() and makes further calls return
    // blank.
    std::int32_t asked = line_;
    std::string out = vorrun::PODZIELLINIE(text_, asked, width_);
    line_ = asked > 0 ? line_ + 1 : 0;
    return out;
}

std::string wersjaStopki(std::string_view wersjaBazy) {
    const std::string_view clippedVersion = clippedView(wersjaBazy);
    const std::string_view last4 = clippedVersion.substr(
        clippedVersion.size() - std::min<std::size_t>(clippedVersion.size(), 4));
    const bool digits =
        std::all_of(last4.begin(), last4.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::int64_t number = 0;
    if (digits) {
        for (char c : last4) {
            number = number * 10 + (c - '0');
        }
    }
    return formatPicture(number, "P#.##.#P");
}

std::string FormatujNumerRachunku(std::string_view cyfryKontrolne, std::string_view numerRachunku,
                                  std::uint8_t wymusIban, std::uint8_t wgUstawienia,
                                  std::int32_t idKontrahenta, std::int32_t idRachunkuFirmy) {
    // The database is asked on every call, also when both ids keep their default of 0; a blank
    // answer means that the given number is used.
    const std::string wirtualny = vorrun::FUNCSQL("select dbo.QF_Func_RachunekWirtualnyKontr(" +
                                                  std::to_string(idKontrahenta) + "," +
                                                  std::to_string(idRachunkuFirmy) + ")");
    std::string_view check = cyfryKontrolne;
    std::string work;
    if (!clippedView(wirtualny).empty()) {
        work = cut(clippedView(wirtualny), kRachunekWidth);
        check = {};
    } else {
        work = cut(clippedView(numerRachunku), kRachunekWidth);
    }
    // Cut again because check digits or the IBAN form can lengthen the text. Blanks and dashes
    // still count here, as they are removed afterwards. Check digits "12" with "3456 7890-1234"
    // become "12345678901234" and print as "12 3456 7890 1234".
    work = cut(treatAccount(std::move(work), check, wymusIban, wgUstawienia), kRachunekWidth);
    std::erase(work, ' ');
    std::erase(work, '-');
    return grouped(work);
}

std::string TerminPlatnosciTekst(std::int32_t dataWystawienia, std::int32_t dataSprzedazy,
                                 std::int32_t terminPlatnosci) {
    const std::int32_t od =
        configurationIs("TermPlatOdDaty", "Wystawienia") ? dataWystawienia : dataSprzedazy;
    // Subtracted in 64 bits so that distant day numbers cannot overflow. A due date of 80014
    // counted from 80000 gives 14 days.
    const std::int64_t dni = static_cast<std::int64_t>(terminPlatnosci) - od;
    if (dni == 0) {
        return {};
    }
    const std::string termin = formatPicture(std::int64_t{terminPlatnosci}, "@d17");
    if (dni == 1) {
        return cut("Termin: 1 dzień upływa " + termin, kTerminWidth);
    }
    return cut(
        "Termin: " + std::to_string(std::max<std::int64_t>(dni, 0)) + " dni upływa " + termin,
        kTerminWidth);
}

std::uint32_t PodzielTekstNaLinie(std::string_view text, std::uint32_t width, std::uint32_t start,
                                  std::string& line, std::size_t lineSize) {
    if (width == 0) {
        line.clear();  // nothing fits: no line, rather than the same offset for ever
        return 0;
    }
    const std::vector<std::size_t> starts = characterStarts(text);
    // One character more than the width is taken, so that a blank just after a full line still
    // counts as a place to break.
    line = temba::cutCString(characters(text, starts, start, std::size_t{width} + 1), lineSize);
    std::uint64_t next = std::uint64_t{start} + width;
    const std::vector<std::size_t> lineStarts = characterStarts(line);
    const std::size_t lineLength = lineStarts.size() - 1;
    if (lineLength > width) {
        std::size_t p = lineLength;
        // The search stops at p = 2: breaking at a blank in the first position would give an empty
        // line and the same start again. With "Ala ma kota" and width 5, the blank is found at p =
        // 4, the line is "Ala" and the next start is 3, the blank itself.
        while (p >= 2 && characters(line, lineStarts, p - 1, 1) != " ") {
            --p;
        }
        if (p >= 2) {
            line = std::string(characters(line, lineStarts, 0, p - 1));
            next = std::uint64_t{start} + p - 1;
        } else {
            line = std::string(characters(text, starts, start, width));
        }
    }
    const std::string_view following = characters(text, starts, next, std::size_t{width} + 1);
    // The next start is always above the current one, so a result of 0 can only mean the end.
    if (clippedView(following).empty()) {
        return 0;
    }
    return static_cast<std::uint32_t>(next);
}

std::string PodwojApostrofy(std::string_view text) {
    return db::sqlTextInside(leftClipped(text));
}

std::string ZamienKropkeNaPrzecinek(std::string_view text) {
    std::string out = cut(leftClipped(text), 50);
    // Only the first point changes: "1.234.5" becomes "1,234.5".
    if (const auto point = out.find('.'); point != std::string::npos) {
        out[point] = ',';
    }
    return out;
}

void ZamienPolozenieKontrolek(report::Report& report, int kontrolkaA, int kontrolkaB) {
    swapPlaces(report.control(kontrolkaA), report.control(kontrolkaB));
}

void ZamienPolozenieKontrolek(report::Report& report, std::string_view kontrolkaA,
                              std::string_view kontrolkaB) {
    swapPlaces(report.control(kontrolkaA), report.control(kontrolkaB));
}

}  // namespace qv::framework
