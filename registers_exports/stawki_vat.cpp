// The rate slots of the accounting files: a VAT code's own slot, or the slot of the rate it
// replaced.

#include "registers_exports/stawki_vat.h"
#include "platform/runtime/values/text.h"

#include <string>

#include "platform/db/collation.h"

namespace qv::registers {
namespace {

using enum SlotStawki;

struct KodSlotu {
    std::string_view kod;
    SlotStawki slot;
};

// Each code's own slot.
constexpr std::array kWlasne = {
    KodSlotu{"22", k22}, KodSlotu{"12", k12}, KodSlotu{"7", k7},
    KodSlotu{"5", k5i6}, KodSlotu{"6", k5i6}, KodSlotu{"3", k3},
    KodSlotu{"0", k0},   KodSlotu{"ZW", kZW}, KodSlotu{"NP", kNP},
};

// Today's rates and the slots of the rates they replaced.
constexpr std::array kZastepcze = {
    KodSlotu{"23", k22},
    KodSlotu{"8", k7},
    KodSlotu{"5", k3},
};

template <std::size_t N>
std::optional<SlotStawki> szukaj(const std::array<KodSlotu, N>& tabela, std::string_view kod,
                                 SlotyPliku plik) {
    for (const KodSlotu& k : tabela) {
        if (plik.ma(k.slot) && db::compareText(kod, k.kod) == 0) {
            return k.slot;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SlotStawki> slotStawki(std::string_view kodVat, SlotyPliku plik) {
    if (auto wlasny = szukaj(kWlasne, kodVat, plik)) {
        return wlasny;
    }
    return szukaj(kZastepcze, kodVat, plik);
}

SlotStawki slotStawkiDokumentu(std::string_view kodVat, SlotyPliku plik, std::string_view numer) {
    if (auto slot = slotStawki(kodVat, plik)) {
        return *slot;
    }
    throw StawkaBezPola("Dokument " + std::string(qv::clippedView(numer)) + " ma stawkę VAT „" +
                        std::string(qv::clippedView(kodVat)) +
                        "”, dla której plik wymiany nie ma pola. Eksport przerwano, nic nie "
                        "zostało zapisane.");
}

void KwotyStawek::dodaj(SlotStawki s, const Decimal& netto, const Decimal& vat) {
    const auto i = static_cast<std::size_t>(s);
    netto_[i] += netto;
    if (!tylkoNetto(s)) {
        vat_[i] += vat;
    }
}

}  // namespace qv::registers
