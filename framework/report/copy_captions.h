#pragma once
// Copy captions of the document printouts. A document prints its pages with the caption of
// slot 0 (the caption control shows it on every page); each further slot that is not blank is
// a print of its own, after the pages, in slot order, with that slot's caption in the same
// control. The copy count is the number of copies the printer makes of each print.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::framework {

inline constexpr std::size_t kCopyCaptionSlots = 6;
inline constexpr std::size_t kCopyCaptionLength = 50;

inline constexpr const char* kCaptionOriginal = "ORYGINAŁ";
inline constexpr const char* kCaptionCopy = "KOPIA";
// The duplicate's caption: the sales invoices say when it was issued, the farmer and intra-EU
// invoices when it was printed.
inline constexpr const char* kCaptionDuplicate = "DUPLIKAT - wystawiono dnia ";
inline constexpr const char* kCaptionDuplicatePrinted = "DUPLIKAT - wydrukowano dnia ";
inline constexpr const char* kCaptionAllThree = "oryginał | kopia | duplikat";
// The line under the intra-EU acquisition invoice's title, which prints no copy captions.
inline constexpr const char* kCaptionIntraEuAcquisition =
    "(z tytułu wewnątrzwspólnotowego nabycia towarów lub świadczenia usług)";

// What the user chose in the print-configuration window, and the printout's option.
struct CopyCaptionChoice {
    std::uint8_t original = 0;       // GLO:DRUKUJORYGINAL
    std::uint8_t copy = 0;           // GLO:DRUKUJKOPIE
    std::uint8_t duplicate = 0;      // GLO:DRUKUJDUPLIKAT
    std::int32_t copies = 1;         // GLO:ILOSCKOPII
    std::uint8_t napisKopiaOrg = 0;  // 1: every page shows the three words, no captioned prints
    std::int32_t today = 0;          // day number of the duplicate's date
    std::string_view duplicateText = kCaptionDuplicate;  // followed by the date
    // The copy count and the further "KOPIA" slots come from setCopyCaptions; without it every
    // set prints in GLO:ILOSCKOPII copies and each caption chosen is one set.
    bool setsCopyCaptions = true;
};

struct CopyCaptions {
    // Slot 0 is printed on the pages; slots 1-5 are the further prints, a blank slot none.
    std::array<std::string, kCopyCaptionSlots> slots;
    // Copies the printer makes of each print.
    std::int32_t copies = 1;
};

// How a document printout prints its copy captions: slot 0 in the caption control of every
// page, then, on the direct-print road, one print of its own for each further slot that is
// not blank, in slot order, each with the copy count.
struct CopyCaptionPrinting {
    CopyCaptions captions;
    std::string control = "D0";  // the control that shows the caption on every page
    // The further prints also follow a print from the preview (farmer and intra-EU invoices).
    bool fromPreview = false;
};

// How a farmer or intra-EU invoice printout makes its copy sets.
struct CopySets {
    std::size_t slots = 0;  // caption slots 0 to slots - 1; 0: no captions, globals not read
    bool setsCopyCaptions = false;
    std::string_view fixedCaption = {};  // the line under the title of one without captions
};
// The farmer's VAT-RR invoice (45): slots 0-3, every set in GLO:ILOSCKOPII copies.
inline constexpr CopySets kFakturaVatRrCopySets{.slots = 4};
// The VAT-RR correction (46): slots 0-5, copy count and further "KOPIA" sets by
// setCopyCaptions.
inline constexpr CopySets kFakturaVatRrKorektaCopySets{.slots = 6, .setsCopyCaptions = true};
// The intra-EU acquisition invoice (48): one set in GLO:ILOSCKOPII copies, a fixed line under
// its title, whatever the caption globals hold.
inline constexpr CopySets kFakturaWntCopySets{.fixedCaption = kCaptionIntraEuAcquisition};

// The choice as the globals hold it now, with today's date.
CopyCaptionChoice currentCopyCaptionChoice(std::uint8_t napisKopiaOrg);

// The six captions and the copy count for a choice.
CopyCaptions copyCaptionsFor(const CopyCaptionChoice& choice);

// The copy captions a farmer or intra-EU invoice prints with, from the globals as they stand
// (the duplicate dated the day of printing; the further sets also after a print from the
// preview); none for a printout that reads no caption globals: it prints one set through the
// kit's copy handling with GLO:ILOSCKOPII.
std::optional<CopyCaptionPrinting> copySetPrinting(const CopySets& sets,
                                                   std::uint8_t napisKopiaOrg);

// The copy count and the further "KOPIA" slots when KOPIA is ticked (with or without the
// other two); the slots 0-3 are already placed.
void setCopyCaptions(CopyCaptions& captions, const CopyCaptionChoice& choice);

}  // namespace qv::framework
