#include "framework/report/copy_captions.h"

#include <algorithm>

#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"

namespace qv::framework {

namespace {

// A caption cut to its slot's length (characters, not bytes).
std::string slotText(std::string text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 &&
            ++characters > kCopyCaptionLength) {
            text.resize(i);
            break;
        }
    }
    return text;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// The first ticked caption takes slot 0; the gaps it leaves in slots 1-3 close up.
void moveFirstIntoSlotZero(CopyCaptions& captions, const CopyCaptionChoice& choice) {
    auto& slot = captions.slots;
    const int first = choice.original == 1    ? 1
                      : choice.copy == 1      ? 2
                      : choice.duplicate == 1 ? 3
                                              : 0;
    if (first == 0) {
        slot[0].clear();
        return;
    }
    slot[0] = slot[first];
    slot[first].clear();
    if (blank(slot[1])) {
        slot[1] = slot[2];
        slot[2] = slot[3];
        slot[3].clear();
    }
    if (blank(slot[1])) {
        slot[1] = slot[2];
        slot[2].clear();
    }
}

}  // namespace

CopyCaptionChoice currentCopyCaptionChoice(std::uint8_t napisKopiaOrg) {
    const auto& g = temba::glo();
    return {.original = g.DRUKUJORYGINAL,
            .copy = g.DRUKUJKOPIE,
            .duplicate = g.DRUKUJDUPLIKAT,
            .copies = g.ILOSCKOPII,
            .napisKopiaOrg = napisKopiaOrg,
            .today = static_cast<std::int32_t>(today())};
}

CopyCaptions copyCaptionsFor(const CopyCaptionChoice& choice) {
    CopyCaptions captions;
    captions.slots[0] = kCaptionAllThree;
    captions.copies = choice.copies;
    if (choice.napisKopiaOrg == 1) {
        return captions;
    }
    if (choice.original == 1) {
        captions.slots[1] = kCaptionOriginal;
    }
    if (choice.copy == 1) {
        captions.slots[2] = kCaptionCopy;
    }
    if (choice.duplicate == 1) {
        captions.slots[3] = slotText(std::string(choice.duplicateText) +
                                     formatPicture(std::int64_t{choice.today}, "@d17"));
    }
    moveFirstIntoSlotZero(captions, choice);
    if (choice.setsCopyCaptions) {
        setCopyCaptions(captions, choice);
    }
    return captions;
}

std::optional<CopyCaptionPrinting> copySetPrinting(const CopySets& sets,
                                                   std::uint8_t napisKopiaOrg) {
    if (sets.slots == 0) {
        return std::nullopt;
    }
    CopyCaptionChoice choice = currentCopyCaptionChoice(napisKopiaOrg);
    choice.duplicateText = kCaptionDuplicatePrinted;
    choice.setsCopyCaptions = sets.setsCopyCaptions;
    return CopyCaptionPrinting{.captions = copyCaptionsFor(choice), .fromPreview = true};
}

void setCopyCaptions(CopyCaptions& captions, const CopyCaptionChoice& choice) {
    const bool original = choice.original == 1;
    const bool copy = choice.copy == 1;
    const bool duplicate = choice.duplicate == 1;
    const std::int32_t n = choice.copies;
    auto& slot = captions.slots;
    if (copy && (original || duplicate)) {
        captions.copies = 1;
        if (n >= 2) {
            slot[4] = kCaptionCopy;
        }
        if (n >= 3) {
            slot[5] = kCaptionCopy;
        }
        for (std::int32_t atLeast = 4; atLeast <= 6; ++atLeast) {
            if (n < atLeast) {
                break;
            }
            const auto free = std::find_if(slot.begin() + 1, slot.begin() + 4, blank);
            if (free != slot.begin() + 4) {
                *free = kCaptionCopy;
            }
        }
    } else if ((copy || duplicate) && !original) {
        captions.copies = n;  // one print, every copy with the same caption
    } else {
        captions.copies = 1;
    }
}

}  // namespace qv::framework
