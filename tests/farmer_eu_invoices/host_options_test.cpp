// The VAT-RR invoice and correction option windows from the host (`quorvane options 45|46
// --script`) on the demo database: a new variant saved by the scripted user (45's then edited
// again without changes), read back with the host's sql command.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/host_report_fixture.h"

namespace qv::farmer_eu_invoices {
namespace {

// Reads saved variants back through SQL and compares them as sets. Both tests save a variant
// through a script, look up its id by report number and name, and hand that id to keys().
class FarmerOptionsHost : public qv::testing::HostReportFixture {
  protected:
    // GoogleTest calls this once before the first test, so both tests share one work area. Their
    // variants differ in report number and name, and their script files have separate names, so
    // neither test relies on the other.
    static void SetUpTestSuite() { openWork("qv_farmer_options_host"); }

    // The variant's keys and values, "key=value" each (the order the window writes them in is
    // the window test's).
    static std::set<std::string> keys(const std::string& variant) {
        // The id is pasted into the statement as it stands, so it must be a non-empty number. A
        // NULL value would turn the whole joined text into NULL, so an unset parameter shows as
        // "KEY=" only when it is stored as empty text.
        const std::string rows = sqliteRows(
            "select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = " + variant);
        std::set<std::string> out;
        std::size_t start = 0;
        // Splits at each semicolon: "A=1;B=" gives "A=1" and "B=". The last piece has no separator
        // after it, so end becomes npos and stops the loop once that piece is inserted; the
        // wrapped start is not used again. Empty rows give a set holding one empty string, not an
        // empty set, and a semicolon inside a value would split it.
        for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
            end = rows.find(';', start);
            out.insert(rows.substr(start, end == std::string::npos ? end : end - start));
        }
        return out;
    }
};

TEST_F(FarmerOptionsHost, OptionsSavesTheWindowsSixteenKeysAndKeepsThemOnTheNextEdit) {
    const auto made = host({"options", "45", "--db", database().string(), "--script",
                            script("rr.txt",
                                   "window \"Edycja wariantu\"\n"
                                   "type ?NAZWAWARIANTU \"Skup zboża\"\n"
                                   "press ?PAR:DrukujDM\n"
                                   "press ?PAR:NapisKopiaOrg\n"
                                   "press ?DrukujIKat:Radio1\n"
                                   "choose ?KolumnaBold \"Indeks\"\n"
                                   "choose ?PAR:Sortowanie \"wg nazwy\"\n"
                                   "press ?Tab2\n"
                                   "press ?PrzedPoPozycjach:Radio1\n"
                                   "press ?OK\n")
                                .string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string variant =
        sqlite("select ID_WARIANTU from WARIANT where ID_RAPORTU = 45 and NAZWA = 'Skup zboża'");
    // Fatal, because the id is needed below both in the SQL of keys() and as the --variant
    // argument.
    ASSERT_FALSE(variant.empty()) << made.out;
    EXPECT_TRUE(qv::testing::contains(made.out, "Variant: Skup zboża (id " + variant + ")"))
        << made.out;

    // Untouched switches are expected as 0, so a missing or additional key fails as surely as a
    // wrong value. The choice "Indeks" is stored as the number 3, while the sorting is stored as
    // its text. PolaDodatkowe keeps its spaces, so a trimmed value would not match.
    const std::set<std::string> expected = {
        "DrukujDM=1",         "DrukujNaleznosci=0",       "DrukujIKat=1",
        "DrukujPKW_SWW=0",    "DrukujPracownika=0",       "NapisKopiaOrg=1",
        "DrukujSpecZamKli=0", "DrukujSpecIlosci=0",       "ZmianaSprzedawcyOdb=0",
        "DrukujIdKlienta=0",  "DrukujKodyEgz=0",          "Sortowanie=wg nazwy",
        "KolumnaBold=3",      "PolaDodatkowe=          ", "PrzedPoPozycjach=1",
        "MarginesGorny="};
    EXPECT_EQ(keys(variant), expected);

    // Opened again and confirmed: the same values, the margin it never had still unset.
    const auto again = host({"options", "45", "--db", database().string(), "--variant", variant,
                             "--script", script("ok.txt", "press ?OK\n").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(keys(variant), expected);
}

TEST_F(FarmerOptionsHost, OptionsSavesTheCorrectionWindowsEighteenKeys) {
    const auto made = host({"options", "46", "--db", database().string(), "--script",
                            script("rr_kor.txt",
                                   "window \"Edycja wariantu\"\n"
                                   "type ?NAZWAWARIANTU \"Korekta skupu\"\n"
                                   "press ?PAR:DrukujIdKlienta\n"
                                   "choose ?KolumnaBold \"LP liczba porządkowa\"\n"
                                   "type ?PAR:MarginesGorny 12\n"
                                   "press ?Tab2\n"
                                   "press ?PozPrzedKorekta:Radio2\n"
                                   "press ?PAR:ZmianaSprzedawcyOdb\n"
                                   "press ?OK\n")
                                .string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string variant =
        sqlite("select ID_WARIANTU from WARIANT where ID_RAPORTU = 46 and NAZWA = 'Korekta skupu'");
    ASSERT_FALSE(variant.empty()) << made.out;
    EXPECT_TRUE(qv::testing::contains(made.out, "Variant: Korekta skupu (id " + variant + ")"))
        << made.out;
    // Compared with report 45 there is no Sortowanie, and DrukujTylkoPozKor, PozPrzedKorekta and
    // PozPoKorekcie are added: 16 - 1 + 3 = 18. Radio2 is stored as 2. The parentheses around the
    // set keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(keys(variant), (std::set<std::string>{
                                 "DrukujDM=0", "DrukujNaleznosci=0", "DrukujIKat=0",
                                 "DrukujPKW_SWW=0", "DrukujPracownika=0", "NapisKopiaOrg=0",
                                 "DrukujSpecZamKli=0", "DrukujSpecIlosci=0", "DrukujTylkoPozKor=0",
                                 "ZmianaSprzedawcyOdb=1", "DrukujIdKlienta=1", "DrukujKodyEgz=0",
                                 "KolumnaBold=1", "PolaDodatkowe=          ", "PrzedPoPozycjach=0",
                                 "MarginesGorny=12", "PozPrzedKorekta=2", "PozPoKorekcie=0"}));
}

}  // namespace
}  // namespace qv::farmer_eu_invoices
