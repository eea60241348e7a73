// Report variants: saved, read back, renamed, refused, and stored one key at once.

#include <gtest/gtest.h>

#include <thread>

#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

constexpr double kReport = 11;

class Variants : public testing::VorrunTest {
  protected:
    // Saves a new variant of the report with the given parameters.
    double saveNew(std::string_view name,
                   std::initializer_list<std::pair<const char*, const char*>> values) {
        INICJUJWARIANT(kReport, 0);
        for (const auto& [key, value] : values) {
            ZAPISZWARTOSCPARAMETRU(key, value);
        }
        return ZAPISZWARIANT(kReport, 0, name, "");
    }
};

TEST_F(Variants, SavedVariantReadsBackInAFreshStart) {
    double id = saveNew("Najwięksi", {{"TopOK", "1"}, {"Margines górny", "12"}});
    ASSERT_GT(id, 0);
    ZAPISZWARTOSCPARAMETRU("Top", 25.0);  // a number travels as plain decimal text
    ZAPISZWARTOSCPARAMETRU("Skala", 2.5);
    ZAPISZWARTOSCPARAMETRU("Duza", 1e20);
    EXPECT_EQ(ZAPISZWARIANT(kReport, id, "Najwięksi", "Najwięksi"), id);

    INICJUJWARIANT(kReport, 0);
    EXPECT_EQ(WARTOSCPARAMETRU("TopOK"), "") << "variant 0 holds nothing";

    ASSERT_TRUE(INICJUJWARIANT(kReport, id));
    EXPECT_EQ(WARTOSCPARAMETRU("TopOK"), "1");
    EXPECT_EQ(WARTOSCPARAMETRU("topok"), "1") << "keys compare as the database compares texts";
    EXPECT_EQ(WARTOSCPARAMETRU("Margines górny"), "12");
    EXPECT_EQ(WARTOSCPARAMETRU("Top"), "25");
    EXPECT_EQ(WARTOSCPARAMETRU("Skala"), "2.5");
    EXPECT_EQ(parameterNumber("Skala"), 2.5);
    EXPECT_EQ(WARTOSCPARAMETRU("Duza"), "100000000000000000000");
    EXPECT_EQ(WARTOSCPARAMETRU("NigdyNieZapisany"), "");
    EXPECT_EQ(parameterNumber("NigdyNieZapisany"), 0);
    EXPECT_EQ(rows("select ID_RAPORTU, NAZWA from WARIANT"),
              (std::vector<std::string>{"11|Najwięksi"}));
}

TEST_F(Variants, RenameKeepsTheIdAndTheParameters) {
    double id = saveNew("Stary", {{"Sortowanie", "wg nazwy"}});
    INICJUJWARIANT(kReport, id);
    EXPECT_EQ(ZAPISZWARIANT(kReport, id, "Nowy  ", "Stary"), id);
    EXPECT_EQ(rows("select ID_WARIANTU, NAZWA from WARIANT"),
              (std::vector<std::string>{std::to_string(static_cast<int>(id)) + "|Nowy"}));
    INICJUJWARIANT(kReport, id);
    EXPECT_EQ(WARTOSCPARAMETRU("Sortowanie"), "wg nazwy");
    // Saving under its own name again, in another case, is not a clash with itself.
    EXPECT_EQ(ZAPISZWARIANT(kReport, id, "NOWY", "Nowy"), id);
}

TEST_F(Variants, DuplicateOrEmptyNameIsRefusedWithAMessage) {
    double first = saveNew("Roczny", {{"Top", "5"}});
    double second = saveNew("Miesięczny", {{"Top", "7"}});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);

    auto screen = script("answer\nanswer\nanswer");
    INICJUJWARIANT(kReport, second);
    ZAPISZWARTOSCPARAMETRU("Top", "8");
    EXPECT_EQ(ZAPISZWARIANT(kReport, second, "roczny", "Miesięczny"), 0)
        << "another variant of the report has the name";
    EXPECT_EQ(ZAPISZWARIANT(kReport, 0, "Roczny", ""), 0) << "a new one may not take it either";
    EXPECT_EQ(ZAPISZWARIANT(kReport, second, "   ", "Miesięczny"), 0) << "blank name";
    auto transcript = screen->transcript();
    ASSERT_EQ(transcript.size(), 3u);
    EXPECT_NE(transcript[0].find("\"TOVARIX: Ostrzeżenie\""), std::string::npos) << transcript[0];
    EXPECT_NE(transcript[0].find("roczny"), std::string::npos) << transcript[0];
    EXPECT_EQ(screen->remaining(), 0u);

    // Nothing changed in the database.
    EXPECT_EQ(rows("select W.NAZWA, P.WARTOSC from WARIANT W join WARIANT_PARAMETR P on "
                   "P.ID_WARIANTU=W.ID_WARIANTU order by W.ID_WARIANTU"),
              (std::vector<std::string>{"Roczny|5", "Miesięczny|7"}));

    // The same name is free for another report.
    INICJUJWARIANT(12, 0);
    EXPECT_GT(ZAPISZWARIANT(12, 0, "Roczny", ""), 0);
}

TEST_F(Variants, AfterARefusalTheWindowSavesANewVariantWithIdZero) {
    double first = saveNew("A", {});
    script("answer");
    INICJUJWARIANT(kReport, 0);
    ZAPISZWARTOSCPARAMETRU("DrukujKat", "1");
    EXPECT_EQ(ZAPISZWARIANT(kReport, 0, "A", ""), 0);
    ZAPISZWARTOSCPARAMETRU("DrukujKat", "1");
    double saved = ZAPISZWARIANT(kReport, 0, "B", "");
    EXPECT_GT(saved, first);
    EXPECT_EQ(currentVariantId(), static_cast<std::int64_t>(saved));
    EXPECT_EQ(WARTOSCPARAMETRU("DrukujKat"), "1") << "the saved variant is the current one";
}

TEST_F(Variants, OneKeyStoredAtOnceInTheCurrentVariant) {
    double id = saveNew("Tekstowy", {{"DrukujTekstowo", "0"}, {"Top", "3"}});
    INICJUJWARIANT(kReport, id);
    EXPECT_TRUE(ZAPISZWARTOSCPARAMETRUDOBAZY("DrukujTekstowo", 2.0));
    EXPECT_TRUE(ZAPISZWARTOSCPARAMETRUDOBAZY("NowyKlucz", "x"));
    ZAPISZWARTOSCPARAMETRU("Top", "99");  // recorded only, not stored

    INICJUJWARIANT(kReport, 0);
    INICJUJWARIANT(kReport, id);
    EXPECT_EQ(WARTOSCPARAMETRU("DrukujTekstowo"), "2");
    EXPECT_EQ(WARTOSCPARAMETRU("NowyKlucz"), "x");
    EXPECT_EQ(WARTOSCPARAMETRU("Top"), "3");

    // Without a saved variant the value is only recorded.
    INICJUJWARIANT(kReport, 0);
    EXPECT_TRUE(ZAPISZWARTOSCPARAMETRUDOBAZY("DrukujTekstowo", "1"));
    EXPECT_EQ(WARTOSCPARAMETRU("DrukujTekstowo"), "1");
    EXPECT_EQ(rows("select count(*) from WARIANT_PARAMETR"), (std::vector<std::string>{"3"}));
}

TEST_F(Variants, ValuesWithApostrophesAndLongNames) {
    double id = saveNew(std::string(60, 'x'), {{"Nagłówek", "Firma 'Kowalski' i s-ka"}});
    ASSERT_GT(id, 0);
    INICJUJWARIANT(kReport, id);
    EXPECT_EQ(WARTOSCPARAMETRU("Nagłówek"), "Firma 'Kowalski' i s-ka");
    EXPECT_EQ(rows("select len(NAZWA) from WARIANT"), (std::vector<std::string>{"50"}));
}

TEST_F(Variants, EachThreadHasItsOwnCurrentVariant) {
    double id = saveNew("Wątek", {{"Top", "4"}});
    INICJUJWARIANT(kReport, id);
    std::string seenByOtherThread = "unset";
    std::thread other([&] { seenByOtherThread = WARTOSCPARAMETRU("Top"); });
    other.join();
    EXPECT_EQ(seenByOtherThread, "");
    EXPECT_EQ(WARTOSCPARAMETRU("Top"), "4");
}

TEST_F(Variants, FailedSaveIsToldAndReturnsZero) {
    sql("drop table WARIANT_PARAMETR");
    auto screen = script("answer");
    INICJUJWARIANT(kReport, 0);
    ZAPISZWARTOSCPARAMETRU("Top", "1");
    EXPECT_EQ(ZAPISZWARIANT(kReport, 0, "Zepsuty", ""), 0);
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    ASSERT_EQ(screen->transcript().size(), 1u);
    EXPECT_NE(screen->transcript()[0].find("WARIANT_PARAMETR"), std::string::npos)
        << screen->transcript()[0];
}

}  // namespace
}  // namespace qv::vorrun
