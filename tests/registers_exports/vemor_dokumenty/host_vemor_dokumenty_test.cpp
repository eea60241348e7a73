// The document export to Vemor run from the host on the demo database, from a menu for March
// 2025 as a person runs it: the intra-EU question answered Yes, the file read back by the
// independent reader, its net values and rate slots against the sqlite3 library's sums over
// the same documents' values and VAT rows, and the documents marked as posted (the one held open
// for editing not).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/registers_exports/export_host_fixture.h"

namespace {

using qv::testing::contains;
using qv::testing::kMarzec2025;

class HostVemorDokumentyTest : public qv::testing::ExportHostFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_vemor_dok"); }

    // check_file.py with the arguments: its output.
    static std::string reader(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), std::string(QV_VEMOR_DIR) + "/check_file.py");
        const auto result = python(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return result.out;
    }

    // The documents the export takes under a condition on alias a, in plain SQLite: ordinary
    // and advance trade documents not held open, with a payer, a type and VAT rows.
    static std::string wybrane(const std::string& warunek) {
        return " from DOKUMENT_HANDLOWY a where " + warunekWybranych(warunek);
    }
    static std::string warunekWybranych(const std::string& warunek) {
        return "a.DOK_HANDLOWY=1 and a.TRYBREJESTRACJI in (0, 3) and a.SEMAFOR is null and " +
               warunek +
               " and exists (select 1 from INTER_DOKH_VAT v where v.ID_DOKUMENTU_HANDLOWEGO = "
               "a.ID_DOKUMENTU_HANDLOWEGO) and exists (select 1 from KONTRAHENT k where "
               "k.ID_KONTRAHENTA = a.ID_PLATNIKA) and exists (select 1 from "
               "TYP_DOKUMENTU_HANDLOWEGO t where t.ID_TYPU = a.ID_TYPU)";
    }
    // The count of the documents and the sum of their net values ("36 12345.67").
    static std::string liczbaISuma(const std::string& dokumenty) {
        return sqlite(
            "select count(*) || ' ' || printf('%.2f', sum(cast(round(a.WARTOSC_NETTO * 100) as "
            "integer)) / 100.0)" +
            dokumenty);
    }
};

TEST_F(HostVemorDokumentyTest, MarchFromTheMenuWritesAndMarksThePeriodsDocuments) {
    // The documents the export must take: the company's, issued in March, not posted.
    const std::string warunek =
        warunekWybranych(std::string("a.ID_FIRMY=1 and a.DATA_WYSTAWIENIA") + kMarzec2025) +
        " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string niezaksiegowane = " from DOKUMENT_HANDLOWY a where " + warunek;
    const std::string oczekiwane = liczbaISuma(niezaksiegowane);
    const std::string wierszeDokumentow = wierszeVat(warunek);
    const double zaksiegowanePrzed =
        number("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY = 1");
    const std::string trzymanyId = sqlite(
        std::string("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY where ID_FIRMY=1 and "
                    "SEMAFOR is not null and DOK_ZAKSIEGOWANY = 0 and DATA_WYSTAWIENIA") +
        kMarzec2025);
    ASSERT_FALSE(trzymanyId.empty()) << "the demo holds one document open for editing";
    const std::string trzymany =
        sqlite("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + trzymanyId);

    const auto commands = script("vemor.txt",
                                 "window \"Eksport dokumentów do programu Vemor\"\n"
                                 "press ?Zatwierdz\nanswer Yes\nanswer\n");
    const auto result = host({"call", "EKSPORTDOVEMORA", "--db", database().string(), "--from",
                              "2025-03-01", "--to", "2025-03-31", "--script", commands.string(),
                              "--out", (work_ / "out").string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(contains(result.out, "Wykryto dokumenty niepotwierdzone WDT!")) << result.out;
    EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;

    const std::string plik = (work_ / "out" / "eksp2vem.vmx").string();
    EXPECT_TRUE(contains(result.out, "Export file: " + plik + "\n")) << result.out;
    EXPECT_EQ(reader({"--suma", plik}), oczekiwane + "\n");
    // Every VAT row of the documents in a rate slot, today's rates too.
    EXPECT_EQ(sumyStawek("dokumenty", plik), wierszeDokumentow);
    EXPECT_FALSE(contains(reader({"--pole", "numer", plik}), trzymany + "\n"));
    // The demo's cases: the locksmith's name on one line, his address without a street, the
    // 5% and 6% rows of one invoice in one slot, the confirmed intra-EU deliveries, the
    // countries.
    EXPECT_TRUE(contains(reader({"--pole", "nazwa", plik}), "Zakład Ślusarski  Jan Kowal spółka"));
    EXPECT_TRUE(contains(reader({"--pole", "adres", plik}), "\n90-001 Łódź\n"));
    EXPECT_TRUE(contains(reader({"--pole", "netto_5", plik}), "\n300.00\n"));
    EXPECT_TRUE(contains(reader({"--pole", "rodzaj", plik}), "\n4\n"));
    const std::string kraje = reader({"--pole", "kraj", plik});
    for (const char* kraj : {"\n DE\n", "\n US\n", "\n PL\n"}) {
        EXPECT_TRUE(contains(kraje, kraj)) << kraj;
    }
    // Every document written is marked, and only those.
    EXPECT_EQ(sqlite("select count(*)" + niezaksiegowane), "0");
    const double zaksiegowanePo =
        number("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY = 1");
    EXPECT_EQ(std::to_string(static_cast<long long>(zaksiegowanePo - zaksiegowanePrzed)),
              oczekiwane.substr(0, oczekiwane.find(' ')));
    EXPECT_EQ(sqlite("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where "
                     "ID_DOKUMENTU_HANDLOWEGO=" +
                     trzymanyId),
              "0");
}

TEST_F(HostVemorDokumentyTest, FromTheListWritesAndMarksOnlyTheListsDocuments) {
    // The trade-document list filtered to one payer, no period given: the documents of the
    // list, not of every period.
    const std::string lista = wybrane("a.ID_PLATNIKA = 8") + " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string oczekiwane = liczbaISuma(lista);
    const std::string liczba = oczekiwane.substr(0, oczekiwane.find(' '));
    ASSERT_NE(liczba, "0");
    const auto db = copyOfDatabase("lista.db");
    const std::string zaksiegowane =
        "select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY = 1";
    const double przed = std::stod(rows(db, zaksiegowane));

    const auto commands = script("lista.txt",
                                 "window \"Eksport dokumentów do programu Vemor\"\n"
                                 "press ?Zatwierdz\nanswer\n");
    const auto out = work_ / "lista";
    const auto result =
        host({"call", "EKSPORTDOVEMORA", "--db", db.string(), "--context", "ListaDH", "--filter",
              "DOKH:ID_PLATNIKA = 8", "--script", commands.string(), "--out", out.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(reader({"--suma", (out / "eksp2vem.vmx").string()}), oczekiwane + "\n");
    // The list's documents are marked as posted, and no other.
    EXPECT_EQ(rows(db, "select count(*)" + lista), "0\n");
    EXPECT_EQ(std::stod(rows(db, zaksiegowane)) - przed, std::stod(liczba));
}

}  // namespace
