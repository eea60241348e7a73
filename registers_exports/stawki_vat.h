#pragma once
// The rate slots of the accounting files: the RAKS postings and the two Vemor exchange files
// keep a document's net and VAT in slots laid out for the rates of their day (22, 12, 7, 5/6,
// 3, 0, exempt, not subject). Which slot a document's VAT code fills, one rule for all three
// files: a code with a slot of its own in the file goes there; today's "23", "8" and "5"
// without one go to the slot of the rate they replaced ("22", "7", "3"); any other code has no
// place in the file and stops the export. Codes compare as the database compares them (case
// and trailing blanks aside: "zw" is "ZW").

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/runtime/values/decimal.h"

namespace qv::registers {

// A rate slot, named for the rate it was laid out for. k5i6 is the one slot the rates "5" and
// "6" share.
enum class SlotStawki : std::uint8_t { k22, k12, k7, k5i6, k3, k0, kZW, kNP };
inline constexpr std::size_t kSlotowStawek = 8;

// The slots one file has.
class SlotyPliku {
  public:
    constexpr SlotyPliku(std::initializer_list<SlotStawki> sloty) {
        for (SlotStawki s : sloty) {
            maska_ |= bit(s);
        }
    }
    constexpr bool ma(SlotStawki s) const { return (maska_ & bit(s)) != 0; }

  private:
    static constexpr unsigned bit(SlotStawki s) { return 1u << static_cast<unsigned>(s); }
    unsigned maska_ = 0;
};

// The RAKS postings: "12" and "3" in the two additional-rate fields, "0" and "NP" in one net.
inline constexpr SlotyPliku kSlotyRaks{SlotStawki::k22, SlotStawki::k12, SlotStawki::k7,
                                       SlotStawki::k3,  SlotStawki::k0,  SlotStawki::kZW,
                                       SlotStawki::kNP};
// The document export to Vemor: every slot.
inline constexpr SlotyPliku kSlotyVemoraDokumentow{
    SlotStawki::k22, SlotStawki::k12, SlotStawki::k7,  SlotStawki::k5i6,
    SlotStawki::k3,  SlotStawki::k0,  SlotStawki::kZW, SlotStawki::kNP};
// The register export to Vemor: no slot for "5" and "6".
inline constexpr SlotyPliku kSlotyVemoraRejestru{SlotStawki::k22, SlotStawki::k12, SlotStawki::k7,
                                                 SlotStawki::k3,  SlotStawki::k0,  SlotStawki::kZW,
                                                 SlotStawki::kNP};

// The slot the code fills in the file, or nothing when the file has no place for it.
std::optional<SlotStawki> slotStawki(std::string_view kodVat, SlotyPliku plik);

// A VAT code of a document that has no place in the file being written.
class StawkaBezPola : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The slot of a document's VAT code; throws StawkaBezPola naming the document and the code
// when the file has none.
SlotStawki slotStawkiDokumentu(std::string_view kodVat, SlotyPliku plik, std::string_view numer);

// A slot that holds the net amount alone ("0", exempt, not subject to VAT).
constexpr bool tylkoNetto(SlotStawki s) {
    return s == SlotStawki::k0 || s == SlotStawki::kZW || s == SlotStawki::kNP;
}

// A document's net and VAT amounts by slot, its VAT rows added up: a slot that two codes fill
// (the old rate and the one that replaced it, "5" and "6") holds both.
class KwotyStawek {
  public:
    // The row's amounts into its slot; a net-only slot takes the net alone.
    void dodaj(SlotStawki s, const Decimal& netto, const Decimal& vat);
    const Decimal& netto(SlotStawki s) const { return netto_[static_cast<std::size_t>(s)]; }
    const Decimal& vat(SlotStawki s) const { return vat_[static_cast<std::size_t>(s)]; }

  private:
    std::array<Decimal, kSlotowStawek> netto_{}, vat_{};
};

}  // namespace qv::registers
