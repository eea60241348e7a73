// The rate slots of the three accounting files, one table of VAT codes against the files: each
// code's own slot where the file has one, today's rates in the slots of the rates they
// replaced, codes compared as the database compares them, and the codes a file has no place
// for refused with the document's number and the code. Then the RAKS transaction kind by slot
// and the amounts of several rows in one slot.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "registers_exports/rejestr_do_raksa.h"
#include "registers_exports/stawki_vat.h"

namespace qv::registers {
namespace {

using enum SlotStawki;
using Slot = std::optional<SlotStawki>;

TEST(StawkiVat, EachCodeInEachFile) {
    struct Case {
        const char* kod;
        Slot raks, vemorDokumenty, vemorRejestr;
    };
    const Case cases[] = {
        {"22", k22, k22, k22},
        {"23", k22, k22, k22},
        {"23  ", k22, k22, k22},
        {"12", k12, k12, k12},
        {"7", k7, k7, k7},
        {"8", k7, k7, k7},
        {"6", std::nullopt, k5i6, std::nullopt},
        {"5", k3, k5i6, k3},
        {"3", k3, k3, k3},
        {"0", k0, k0, k0},
        {"ZW", kZW, kZW, kZW},
        {"zw", kZW, kZW, kZW},
        {"Zw ", kZW, kZW, kZW},
        {"NP", kNP, kNP, kNP},
        {"np", kNP, kNP, kNP},
        {"oo", std::nullopt, std::nullopt, std::nullopt},
        {"4", std::nullopt, std::nullopt, std::nullopt},
        {" 23", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("code \"") + c.kod + "\"");
        EXPECT_EQ(slotStawki(c.kod, kSlotyRaks), c.raks) << "RAKS";
        EXPECT_EQ(slotStawki(c.kod, kSlotyVemoraDokumentow), c.vemorDokumenty) << "Vemor documents";
        EXPECT_EQ(slotStawki(c.kod, kSlotyVemoraRejestru), c.vemorRejestr) << "Vemor register";
    }
}

TEST(StawkiVat, ACodeWithoutASlotIsRefusedNamingTheDocumentAndTheCode) {
    EXPECT_EQ(slotStawkiDokumentu("zw", kSlotyVemoraRejestru, "FV 1/2025"), kZW);
    try {
        slotStawkiDokumentu("6 ", kSlotyVemoraRejestru, "FV 7/03/2025  ");
        FAIL() << "no slot for 6";
    } catch (const StawkaBezPola& e) {
        EXPECT_STREQ(e.what(),
                     "Dokument FV 7/03/2025 ma stawkę VAT „6”, dla której plik wymiany nie ma "
                     "pola. Eksport przerwano, nic nie zostało zapisane.");
    }
}

TEST(StawkiVat, RaksTransactionKindFollowsTheSlot) {
    struct Case {
        const char* kod;
        const char *sprzedaz, *zakup;
    };
    const Case cases[] = {
        {"22", "1", "2"}, {"23", "1", "2"}, {"7", "2", "2"},  {"8", "2", "2"}, {"zw", "5", "5"},
        {"0", "4", "2"},  {"NP", "7", "2"}, {"12", "7", "2"}, {"3", "7", "2"}, {"5", "7", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kod);
        const SlotStawki slot = slotStawkiDokumentu(c.kod, kSlotyRaks, "FV 1");
        EXPECT_EQ(rodzajTransakcjiRaks(slot, true), c.sprzedaz);
        EXPECT_EQ(rodzajTransakcjiRaks(slot, false), c.zakup);
    }
}

TEST(StawkiVat, RowsOfOneSlotAddUpAndNetOnlySlotsKeepNoVat) {
    KwotyStawek k;
    k.dodaj(k22, Decimal::fromText("100.00"), Decimal::fromText("22.00"));
    k.dodaj(k22, Decimal::fromText("5.00"), Decimal::fromText("1.15"));
    k.dodaj(kZW, Decimal::fromText("40.00"), Decimal::fromText("9.99"));
    EXPECT_EQ(k.netto(k22).toString(), "105.00");
    EXPECT_EQ(k.vat(k22).toString(), "23.15");
    EXPECT_EQ(k.netto(kZW).toString(), "40.00");
    EXPECT_TRUE(k.vat(kZW).isZero());
    EXPECT_TRUE(k.netto(k7).isZero());
}

}  // namespace
}  // namespace qv::registers
