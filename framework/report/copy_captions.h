#pragma once
// Copy captions of the document printouts. A document prints its pages with the caption of
// slot 0 (the caption control shows it on every page); each further slot that is not blank is
// a print of its own, after the pages, in slot order, with that slot's caption in the same
// control. The copy count is the number of copies the printer makes of each print.

#include <array>
#include <cstdint>
#include <string>

namespace qv::framework {

inline constexpr std::size_t kCopyCaptionSlots = 6;
inline constexpr std::size_t kCopyCaptionLength = 50;

inline constexpr const char* kCaptionOriginal = "ORYGINAŁ";
inline constexpr const char* kCaptionCopy = "KOPIA";
inline constexpr const char* kCaptionDuplicate = "DUPLIKAT - wystawiono dnia ";
inline constexpr const char* kCaptionAllThree = "oryginał | kopia | duplikat";

// What the user chose in the print-configuration window, and the printout's option.
struct CopyCaptionChoice {
    std::uint8_t original = 0;       // GLO:DRUKUJORYGINAL
    std::uint8_t copy = 0;           // GLO:DRUKUJKOPIE
    std::uint8_t duplicate = 0;      // GLO:DRUKUJDUPLIKAT
    std::int32_t copies = 1;         // GLO:ILOSCKOPII
    std::uint8_t napisKopiaOrg = 0;  // 1: every page shows the three words, no captioned prints
    std::int32_t today = 0;          // day number of the duplicate's date
};

struct CopyCaptions {
    // Slot 0 is printed on the pages; slots 1-5 are the further prints, a blank slot none.
    std::array<std::string, kCopyCaptionSlots> slots;
    // Copies the printer makes of each print.
    std::int32_t copies = 1;
};

// The choice as the globals hold it now, with today's date.
CopyCaptionChoice currentCopyCaptionChoice(std::uint8_t napisKopiaOrg);

// The six captions and the copy count for a choice.
CopyCaptions copyCaptionsFor(const CopyCaptionChoice& choice);

// The copy count and the further "KOPIA" slots when KOPIA is ticked (with or without the
// other two); the slots 0-3 are already placed.
void setCopyCaptions(CopyCaptions& captions, const CopyCaptionChoice& choice);

}  // namespace qv::framework
