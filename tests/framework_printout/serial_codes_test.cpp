// The serial-code specification on a small layout: which entries print, numbered by their place
// in KOL, under the heading the caller prints once; the codes as joined and cut; a failed
// statement warned and skipped.

#include "framework/printout/serial_codes.h"

#include <string>
#include <vector>

#include "platform/runtime/report/report.h"
#include "tests/framework_printout/printout_fixture.h"

namespace qv::framework::testing {
namespace {

// Built once on the first call and kept for the whole run, so the reference returned stays valid
// for every report made from it.
const report::Layout& specificationLayout() {
    static const report::Layout layout = [] {
        using namespace report;
        Layout l;
        // One band for each part of the list: the heading printed by the caller, the line with
        // number, index and name, and the joined codes. The name cell ends at 2100 + 4000 = 6100,
        // which matters when it takes over the index cell.
        l.bands = {
            Band{"ZAMOWIENIA", 200, {Caption{"NAGLOWEK", {0, 0, 3000, 180}, "Specyfikacja"}}},
            Band{"KODY_EGZEMPLARZOWE",
                 200,
                 {String{"LP", {0, 0, 400, 180}, "@n3"},
                  String{"KOL:INDEKS", {500, 0, 1500, 180}, "@s30"},
                  String{"KOL:NAZWART", {2100, 0, 4000, 180}, "@s100"}}},
            Band{"BARDZODUZYTEKST", 200, {String{"DUZYTEKST", {0, 0, 7000, 180}, "@s255"}}},
        };
        return l;
    }();
    return layout;
}

// Each text printed, as "band:control=text", in print order.
std::vector<std::string> printed(report::Report& r) {
    std::vector<std::string> out;
    // Finishes the report before reading its pages, so call it once all printing is done.
    r.finish().forEach([&](std::size_t, const report::Page& page) {
        for (const report::PageItem& item : page.items) {
            // A page item can be of several kinds. Those that hold no text are passed over.
            if (const auto* text = std::get_if<report::TextItem>(&item)) {
                out.push_back(text->band + ":" + text->control + "=" + text->text);
            }
        }
    });
    return out;
}

class SerialCodesTest : public PrintoutTest {
  protected:
    void SetUp() override {
        PrintoutTest::SetUp();
        // Entry 12 has two codes, one padded with blanks, and 14 has one. Entries 11 and 13 have
        // none. The leading blank sorts before "S", so SN-B comes ahead of SN-A although both are
        // trimmed when joined.
        sql("insert into KOD_EGZEMPLARZA (ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) values "
            "(12, '  SN-B  '), (12, 'SN-A'), (14, 'X9')");
    }
};

TEST_F(SerialCodesTest, EntriesWithCodesPrintNumberedByTheirPlaceUnderOneHeading) {
    auto screen = user(1);
    report::Report r(specificationLayout());
    int headings = 0;
    const SerialCodePrint druk{r, [&](std::string_view band) { r.print(band); }};
    // The number printed is the place in this list counted from 1, not a count of printed entries.
    // 11 has no codes and 13 fails, so 12 prints as 2 and 14 as 4.
    const std::vector<KolEntry> kol = {{11, "Bez kodów", "I-11"},
                                       {12, "Wiertarka", "I-12"},
                                       {13, "Zepsuta", "I-13"},
                                       {14, "Szlifierka", "I-14"}};
    // The 1 asks for the index column. The list brings its own statement for each entry, the
    // action that prints the heading, and the name of the control that takes the number.
    printSerialCodeList(druk, kol, 1,
                        {[](double id) {
                             // The third entry's statement fails.
                             return id == 13 ? std::string("select kod from BRAK_TABELI")
                                             : serialCodesSql("id_POZYCJI_dok_mag", id);
                         },
                         [&] {
                             // Called just before the first entry that has codes, here 12, and not
                             // again for 14.
                             ++headings;
                             r.print("ZAMOWIENIA");
                         },
                         "LP"});
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(printed(r), (std::vector<std::string>{
                              "ZAMOWIENIA:NAGLOWEK=Specyfikacja",
                              "KODY_EGZEMPLARZOWE:LP=2",
                              "KODY_EGZEMPLARZOWE:KOL:INDEKS=I-12",
                              "KODY_EGZEMPLARZOWE:KOL:NAZWART=Wiertarka",
                              // In the statement's order, each left-justified and clipped.
                              "BARDZODUZYTEKST:DUZYTEKST=SN-B,  SN-A",
                              "KODY_EGZEMPLARZOWE:LP=4",
                              "KODY_EGZEMPLARZOWE:KOL:INDEKS=I-14",
                              "KODY_EGZEMPLARZOWE:KOL:NAZWART=Szlifierka",
                              "BARDZODUZYTEKST:DUZYTEKST=X9",
                          }));
    // The failed statement was told with the driver's text, and the list went on.
    ASSERT_EQ(warnings().size(), 1u);
    // The warning names the absent table, which ties it to entry 13 and not to the entry without
    // codes, as that one is skipped silently.
    EXPECT_NE(warnings()[0].find("BRAK_TABELI"), std::string::npos) << warnings()[0];
}

TEST_F(SerialCodesTest, WithoutIndexTheNameTakesTheIndexCellAndNoCodesPrintNothing) {
    auto screen = user();
    report::Report r(specificationLayout());
    const SerialCodePrint druk{r, [&](std::string_view band) { r.print(band); }};
    int headings = 0;
    const SerialCodeList list{[](double id) { return serialCodesSql("id_POZYCJI_dok_mag", id); },
                              [&] { ++headings; }, ""};
    // The 0 leaves the index out. The only entry has no codes, so neither the heading nor a line
    // is printed.
    printSerialCodeList(druk, {{11, "Bez kodów", "I-11"}}, 0, list);
    EXPECT_EQ(headings, 0);
    EXPECT_TRUE(printed(r).empty());
    EXPECT_TRUE(r.control("KOL:INDEKS").hidden());
    // The name moves to the index cell's left edge and keeps its own right edge: 2100 + 4000 - 500
    // = 5600. The cells are rearranged even when nothing prints.
    EXPECT_EQ(r.control("KOL:NAZWART").x(), 500);
    EXPECT_EQ(r.control("KOL:NAZWART").width(), 5600);
}

TEST_F(SerialCodesTest, StatementsAndTheJoinedText) {
    // The id is passed as a double but must appear in the statement as a whole number, without a
    // decimal point.
    EXPECT_EQ(serialCodesSql("id_POZYCJI_dok_mag", 4001),
              "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_dok_mag=4001 "
              "order by k.kod_egzemplarza");
    // The further condition goes in as it is, right before "order by", so it has to end with a
    // blank of its own.
    EXPECT_EQ(serialCodesSql("id_POZYCJI_zamowienia", 77, "and k.id_pozycji_dok_mag is null "),
              "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=77 "
              "and k.id_pozycji_dok_mag is null order by k.kod_egzemplarza");

    // A further condition narrows the codes; many codes are cut at 60000 characters.
    EXPECT_EQ(serialCodesText(
                  serialCodesSql("id_POZYCJI_dok_mag", 12, "and k.kod_egzemplarza like '%B%' ")),
              "SN-B");
    // 6000 codes of 10 characters with 3 between them come to 6000 x 13 - 3 = 77997, well past the
    // limit. Padding with zeros makes the text order the same as the numeric one.
    sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
        "insert into KOD_EGZEMPLARZA (ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) "
        "select 20, printf('K%09d', i) from n");
    const std::optional<std::string> many =
        serialCodesText(serialCodesSql("id_POZYCJI_dok_mag", 20));
    // No value means the statement failed, so this is checked before the text is read.
    ASSERT_TRUE(many);
    EXPECT_EQ(many->size(), kSerialCodesText);
    // 25 characters cover both codes, their commas and the first blank after the second, which
    // shows the separator to be a comma and two blanks.
    EXPECT_EQ(many->substr(0, 25), "K000000001,  K000000002, ");
}

// Descending order puts entry 14 first, where 10/(14-12) = 5 reads well. The next row is 12 and
// divides by 0, so the failure comes after a value has already been collected.
TEST_F(SerialCodesTest, ARowThatCannotBeReadFailsTheWholeEntry) {
    auto screen = user(1);
    // The second row divides by zero: the first code alone is never given as the entry's codes.
    EXPECT_FALSE(
        serialCodesText("select 10/(ID_POZYCJI_DOK_MAG-12) from KOD_EGZEMPLARZA "
                        "order by ID_POZYCJI_DOK_MAG desc"));
    // One failed statement gives one warning, although two rows would divide by zero: reading
    // stops at the first.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("zero"), std::string::npos) << warnings()[0];
}

}  // namespace
}  // namespace qv::framework::testing
