// The copy sets of the farmer and intra-EU invoices: which caption each slot holds for every
// choice of ORYGINAŁ, KOPIA and DUPLIKAT, and which sets a correction prints for each copy
// count, as the caption slots and the copy count say.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/report/copy_captions.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/globals.h"

namespace qv::framework {
namespace {

// Checks how the ticked captions are spread over the slots and how the slots turn into printed
// sets. Most tests build a choice with choiceOf, pass it to copyCaptionsFor and read the slots
// back through setsOf, for the plain invoice and for the correction, which treats the copy count
// differently. The last test goes through copySetPrinting instead, which takes its choice from the
// process-wide globals, so these are reset before and after it.
constexpr const char* kO = "ORYGINAŁ";
constexpr const char* kK = "KOPIA";
// The date has to agree with the day that choiceOf passes as today.
constexpr const char* kD = "DUPLIKAT - wydrukowano dnia 17.12.2026";

struct Ticked {
    bool original, copy, duplicate;
};

// The day is fixed so that the duplicate's caption stays the same whenever the tests run. The last
// argument is false for the invoice and true for the correction.
CopyCaptionChoice choiceOf(Ticked t, int copies, bool setsCopyCaptions) {
    return {.original = t.original,
            .copy = t.copy,
            .duplicate = t.duplicate,
            .copies = copies,
            .today = static_cast<std::int32_t>(toDayNumber(2026, 12, 17).value()),
            .duplicateText = kCaptionDuplicatePrinted,
            .setsCopyCaptions = setsCopyCaptions};
}

// One set as the printer gets it: its caption and its copies.
struct Set {
    std::string caption;
    int copies;
    // EXPECT_EQ on vectors of sets needs this comparison.
    bool operator==(const Set&) const = default;
};

// Lets a failed check print the sets readably; it has to stand in the namespace of Set for the
// test library to find it.
std::ostream& operator<<(std::ostream& out, const Set& set) {
    return out << "{\"" << set.caption << "\", " << set.copies << "}";
}

// The sets in slot order: slot 0 always, each further slot that is not blank.
std::vector<Set> setsOf(const CopyCaptions& captions) {
    // The first slot counts even when blank, because a printout without captions is still one set,
    // {"", n}.
    std::vector<Set> sets{{captions.slots[0], captions.copies}};
    for (std::size_t slot = 1; slot < kCopyCaptionSlots; ++slot) {
        // A slot holding only blanks counts as empty, just like an empty one.
        if (captions.slots[slot].find_first_not_of(' ') != std::string::npos) {
            sets.push_back({captions.slots[slot], captions.copies});
        }
    }
    return sets;
}

TEST(CopySets, TheChosenCaptionsStandInTheFirstSlotsWithoutGaps) {
    struct Row {
        Ticked ticked;
        std::vector<std::string> slots;  // slots 0, 1, 2
    };
    const std::vector<Row> rows = {
        {{false, false, false}, {"", "", ""}}, {{true, false, false}, {kO, "", ""}},
        {{false, true, false}, {kK, "", ""}},  {{false, false, true}, {kD, "", ""}},
        {{true, true, false}, {kO, kK, ""}},   {{true, false, true}, {kO, kD, ""}},
        {{false, true, true}, {kK, kD, ""}},   {{true, true, true}, {kO, kK, kD}},
    };
    for (const Row& row : rows) {
        // With one copy the invoice and the correction must fill the slots alike; they part only
        // at higher counts.
        for (const bool correction : {false, true}) {
            const CopyCaptions captions = copyCaptionsFor(choiceOf(row.ticked, 1, correction));
            SCOPED_TRACE(row.slots[0] + "|" + row.slots[1] + "|" + row.slots[2] +
                         (correction ? " correction" : " invoice"));
            for (std::size_t slot = 0; slot < 3; ++slot) {
                EXPECT_EQ(captions.slots[slot], row.slots[slot]) << "slot " << slot;
            }
            EXPECT_EQ(captions.slots[3], "");
        }
    }
}

TEST(CopySets, TheFarmersInvoicePrintsEachCaptionOnceInTheCopiesAskedFor) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(setsOf(copyCaptionsFor(choiceOf({true, true, true}, n, false))),
                  (std::vector<Set>{{kO, n}, {kK, n}, {kD, n}}));
        EXPECT_EQ(setsOf(copyCaptionsFor(choiceOf({false, false, false}, n, false))),
                  (std::vector<Set>{{"", n}}));
        EXPECT_EQ(setsOf(copyCaptionsFor(choiceOf({true, false, false}, n, false))),
                  (std::vector<Set>{{kO, n}}));
    }
}

TEST(CopySets, ACorrectionPrintsTheSetsOfItsCopyCount) {
    // Captions chosen, then the sets for 1 to 6 copies.
    struct Row {
        Ticked ticked;
        std::vector<std::vector<Set>> sets;
    };
    // Appends the given number of single KOPIA sets; zero adds none.
    const auto kopie = [](std::vector<Set> first, int more) {
        for (int i = 0; i < more; ++i) {
            first.push_back({kK, 1});
        }
        return first;
    };
    std::vector<Row> rows;
    std::vector<std::vector<Set>> none, o, k, d, od, ok, kd, okd;
    // Without KOPIA ticked, a correction with ORYGINAŁ or with no caption ignores the copy count.
    // KOPIA or DUPLIKAT alone stays one set in n copies.
    for (int n = 1; n <= 6; ++n) {
        none.push_back({{"", 1}});
        o.push_back({{kO, 1}});
        k.push_back({{kK, n}});
        d.push_back({{kD, n}});
        od.push_back({{kO, 1}, {kD, 1}});
        // Each mixed choice that includes KOPIA grows by single sets up to six in all. ORYGINAŁ
        // with KOPIA gives O, K, K for two copies, and six copies print the same as five.
        ok.push_back(kopie({{kO, 1}}, std::min(n, 5)));
        kd.push_back(kopie({{kK, 1}, {kD, 1}}, std::min(n, 5) - 1));
        // Three sets are there from the start, so at most three more fit: n = 2 adds one, while n
        // = 4, 5 and 6 each add three.
        okd.push_back(kopie({{kO, 1}, {kK, 1}, {kD, 1}}, std::min(n, 4) - 1));
    }
    rows = {{{false, false, false}, none}, {{true, false, false}, o}, {{false, true, false}, k},
            {{false, false, true}, d},     {{true, false, true}, od}, {{true, true, false}, ok},
            {{false, true, true}, kd},     {{true, true, true}, okd}};
    for (const Row& row : rows) {
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(std::to_string(row.ticked.original) + std::to_string(row.ticked.copy) +
                         std::to_string(row.ticked.duplicate) + " copies " + std::to_string(n));
            // Copy counts start at 1 and the vector at 0, hence n - 1.
            EXPECT_EQ(setsOf(copyCaptionsFor(choiceOf(row.ticked, n, true))), row.sets[n - 1]);
        }
    }
    // The edge cases told: 2 copies with all three, 6 copies with all three.
    EXPECT_EQ(okd[1], (std::vector<Set>{{kO, 1}, {kK, 1}, {kD, 1}, {kK, 1}}));
    EXPECT_EQ(okd[5].size(), 6u);
}

TEST(CopySets, EachPrintoutReadsTheGlobalsAsItsRowSays) {
    temba::glo() = temba::GLO{};
    temba::glo().DRUKUJORYGINAL = 1;
    temba::glo().DRUKUJKOPIE = 1;
    temba::glo().DRUKUJDUPLIKAT = 1;
    temba::glo().ILOSCKOPII = 2;

    const auto farmer = copySetPrinting(kFakturaVatRrCopySets, 0);
    ASSERT_TRUE(farmer);
    EXPECT_EQ(farmer->control, "D0");
    EXPECT_TRUE(farmer->fromPreview);
    EXPECT_EQ(farmer->captions.copies, 2);
    EXPECT_EQ(farmer->captions.slots[0], kO);
    EXPECT_EQ(farmer->captions.slots[1], kK);
    // Only the beginning is compared, because the date here is that of the day the test runs.
    EXPECT_EQ(farmer->captions.slots[2].rfind("DUPLIKAT - wydrukowano dnia ", 0), 0u);
    EXPECT_EQ(farmer->captions.slots[3], "");
    EXPECT_EQ(farmer->captions.slots[4], "");

    const auto correction = copySetPrinting(kFakturaVatRrKorektaCopySets, 0);
    ASSERT_TRUE(correction);
    EXPECT_TRUE(correction->fromPreview);
    EXPECT_EQ(correction->captions.copies, 1);
    // For two copies the correction does not raise the count but puts a second KOPIA into a later
    // slot. It lands in slot 4 and slot 3 stays blank, which is why setsOf skips gaps.
    EXPECT_EQ(correction->captions.slots[4], kK);

    // NapisKopiaOrg: the three words, one set in the copies asked for.
    const auto napis = copySetPrinting(kFakturaVatRrCopySets, 1);
    ASSERT_TRUE(napis);
    EXPECT_EQ(setsOf(napis->captions), (std::vector<Set>{{kCaptionAllThree, 2}}));

    // This printout has one fixed caption and no choice to make, so no copy sets come back even
    // with all three ticked.
    EXPECT_FALSE(copySetPrinting(kFakturaWntCopySets, 0));
    EXPECT_EQ(kFakturaWntCopySets.fixedCaption,
              "(z tytułu wewnątrzwspólnotowego nabycia towarów lub świadczenia usług)");
    temba::glo() = temba::GLO{};
}

}  // namespace
}  // namespace qv::framework
