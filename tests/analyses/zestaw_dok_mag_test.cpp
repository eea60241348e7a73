// The register of issue documents on a small warehouse: the statement's text by the variant and
// the launch context (and that each form runs), the lines with the view's rows summed per
// document, a null purchase value, the service profit replacement, the margins over a zero base,
// the heading's option lines held whole, and the purchase values hidden without the right. The
// issue view is a table of fixed rows here, so the test says exactly what each document has.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/zestaw_dok_mag.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

constexpr std::int32_t kOd = 82510;
constexpr std::int32_t kDo = 82540;

// Warehouse 1 of company 1. Issues in the range: WZ 1 (two view rows, with an invoice), WZ 2 (a
// null purchase value, for contractor 6), SU 1 (a service sale, purchase value 0), WZ 3 (a
// purchase value but nothing after the positions' discounts), PA 1 (type 3). Left out: a receipt
// (PZ 1), an issue before the range (WZ 0), an issue without view rows (WZ 4), an issue of
// warehouse 2 (WZ 9).
constexpr const char* kRejestr = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA)
values (1, 1, 'WZ', 'Wydanie zewnętrzne'), (2, 1, 'SU', 'Sprzedaż usług'), (3, 1, 'PA', 'Paragon'),
       (4, 1, 'PZ', 'Przyjęcie zewnętrzne');
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values (3, 1, 'Hurt');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values (4, 1, 'Stali');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_KLASYFIKACJI, ID_GRUPY)
values (5, 1, 'Beta', 3, 0), (6, 1, 'Gamma', 0, 4);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, DATA_WYSTAWIENIA)
values (70, 1, 'FV 1/12', 82521);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
                                 ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ROZCHOD, PRZYCHOD)
values (1, 1, 1, 1, 'WZ 1/12', 82520, 5, 70, 1, 0),
       (2, 1, 1, 1, 'WZ 2/12', 82515, 6, null, 1, 0),
       (3, 1, 1, 2, 'SU 1/12', 82525, 5, null, 1, 0),
       (4, 1, 1, 1, 'WZ 3/12', 82530, 5, null, 1, 0),
       (5, 1, 1, 3, 'PA 1/12', 82512, null, null, 1, 0),
       (6, 1, 1, 4, 'PZ 1/12', 82511, 5, null, 0, 1),
       (7, 1, 1, 1, 'WZ 0/12', 82500, 5, null, 1, 0),
       (8, 1, 1, 1, 'WZ 4/12', 82531, 5, null, 1, 0),
       (9, 1, 2, 1, 'WZ 9/12', 82520, 5, null, 1, 0);
drop view if exists ZESTAWIENIE_DOKUMENTOW_WYDANIA;
create table ZESTAWIENIE_DOKUMENTOW_WYDANIA (id_dokumentu INTEGER, wartosc_netto_r0 REAL,
    wartosc_brutto_r0 REAL, wartosc_netto_r1 REAL, wartosc_brutto_r1 REAL, wartosc_netto_r2 REAL,
    wartosc_brutto_r2 REAL, wartosc_zakupu REAL, zysk REAL);
insert into ZESTAWIENIE_DOKUMENTOW_WYDANIA values
    (1, 100, 123, 90, 110.70, 80, 98.40, 50, 30),
    (1, 20, 24.60, 20, 24.60, 20, 24.60, 10, 10),
    (2, 40, 49.20, 40, 49.20, 40, 49.20, null, null),
    (3, 200, 246, 180, 221.40, 180, 221.40, 0, 0),
    (4, 10, 12.30, 0, 0, 0, 0, 5, -5),
    (5, 15, 18.45, 15, 18.45, 15, 18.45, 9, 6),
    (6, 1, 1, 1, 1, 1, 1, 1, 1),
    (7, 1, 1, 1, 1, 1, 1, 1, 1),
    (9, 1, 1, 1, 1, 1, 1, 1, 1);
)sql";

class ZestawDokMagTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_zestaw_dok_mag", kRejestr);
        auto& g = glo();
        g.DATA_OD = kOd;
        g.DATA_DO = kDo;
        g.ZAKRESOPIS = "od 23.11.2026 do 23.12.2026";
        g.WERSJABAZY = "3.1.8610";
        temba::parametryRaportu().KONTEKST = "ANAL_SPRZ";
        temba::filtryDostepu() = {};
    }
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }

    // Saves the variant's keys (the rest read as 0) and runs the register as a preview.
    int run(std::initializer_list<std::pair<const char*, double>> keys,
            const std::string& script = {}) {
        vorrun::INICJUJWARIANT(24, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        pages_ = warehouse_docs::testing::KeptPages{};
        auto screen = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        ZestawDokMag_Rap(1);
        EXPECT_EQ(screen->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    Texts printed(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    std::string total(std::string_view control) const {
        const Texts all = printed(control);
        return all.empty() ? std::string("(hidden)") : all.back();
    }

    warehouse_docs::testing::KeptPages pages_;
};

std::string joined(const Texts& texts) {
    std::string all;
    for (const std::string& t : texts) {
        all += t + "\n";
    }
    return all;
}

ZestawDokMagQuery catalogueQuery() {
    ZestawDokMagQuery q;
    q.launch.catalogue = true;
    q.dataOd = kOd;
    q.idMagazynu = 1;
    return q;
}

TEST_F(ZestawDokMagTest, TheStatementFollowsTheVariantAndTheLaunch) {
    ZestawDokMagQuery q = catalogueQuery();
    q.variant.Kontrahent = 3;
    q.variant.IdGrupy = 4;
    q.variant.Status = 2;
    q.variant.Sortowanie = 1;
    q.variant.Dokumenty = 1;
    q.variant.Syg3 = 7;
    q.accessFilter = "a.id_typu in (1,2,3)";
    EXPECT_EQ(zestawDokMagSql(q),
              "select a.numer, a.data, dh.numer, dh.data_wystawienia, z.netto_r0, z.brutto_r0, "
              "z.netto_r1, z.brutto_r1, z.netto_r2, z.brutto_r2, z.netto_z, z.zysk, tm.sygnatura "
              "from (select sum(wartosc_netto_r0) netto_r0, sum(wartosc_brutto_r0) brutto_r0, "
              "sum(wartosc_netto_r1) netto_r1, sum(wartosc_brutto_r1) brutto_r1, "
              "sum(wartosc_netto_r2) netto_r2, sum(wartosc_brutto_r2) brutto_r2, "
              "sum(isnull(wartosc_zakupu,0)) netto_z, sum(isnull(zysk,0)) zysk, id_dokumentu "
              "from ZESTAWIENIE_DOKUMENTOW_WYDANIA group by id_dokumentu) z, "
              "dokument_magazynowy a left outer join typ_dokumentu_magazynowego tm on "
              "a.id_typu=tm.id_typu left outer join dokument_handlowy dh on "
              "a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego ,KONTRAHENT kon "
              "where z.id_dokumentu = a.id_dok_magazynowego and   a.rozchod = 1 and   a.data "
              "between 82510 and 99999 and a.id_magazynu=1 and a.id_typu in (1,2,3)"
              " and a.id_typu in (7) and a.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and "
              "kon.ID_GRUPY=4 and isnull(a.id_dokumentu_handlowego,0)>0 order by a.data");

    // A classification with invoices left out, every type slot empty: no type condition.
    auto with = [](auto change) {
        ZestawDokMagQuery q = catalogueQuery();
        change(q);
        return q;
    };
    const std::string sql = zestawDokMagSql(with([](ZestawDokMagQuery& x) {
        x.variant.Kontrahent = 2;
        x.variant.IdGrupy = 3;
        x.variant.Status = 1;
        x.variant.Dokumenty = 1;
    }));
    EXPECT_NE(sql.find(",KONTRAHENT kon where"), std::string::npos);
    EXPECT_NE(sql.find(" and a.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and kon.ID_KLASYFIKACJI=3 and "
                       "isnull(a.id_dokumentu_handlowego,0)=0 order by a.numer"),
              std::string::npos)
        << sql;
    EXPECT_EQ(sql.find("id_typu in"), std::string::npos);
}

TEST_F(ZestawDokMagTest, AListOrderLosesTheContractorColumnAndNeverEndsBare) {
    struct Case {
        const char* order;
        std::uint8_t sortowanie;
        const char* expected;
    };
    const Case cases[] = {
        {"a.NUMER,a.KONTRAHENT,a.DATA", 0, " order by a.NUMER,a.DATA"},
        {"a.KONTRAHENT,a.DATA", 0, " order by a.DATA"},
        {"a.DATA,a.KONTRAHENT", 0, " order by a.DATA"},
        {"", 0, " order by a.numer"},
        {"", 1, " order by a.data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        ZestawDokMagQuery q = catalogueQuery();
        q.launch = LaunchSelection{false, " and a.id_typu=1", c.order};
        q.variant.Sortowanie = c.sortowanie;
        q.accessFilter = "a.id_typu=2";  // a list run adds neither the warehouse nor the filter
        const std::string sql = zestawDokMagSql(q);
        EXPECT_EQ(sql.substr(sql.find(" order by")), c.expected);
        EXPECT_NE(sql.find("82510 and 99999 and a.id_typu=1 order by"), std::string::npos) << sql;
        // Each form runs.
        ASSERT_TRUE(vorrun::EXECSQL(sql)) << vorrun::FILEERRORMSG() << "\n" << sql;
        vorrun::CLOSESQL();
    }
}

TEST_F(ZestawDokMagTest, PrintsOneLinePerDocumentWithItsSumsAndTheTotals) {
    EXPECT_EQ(run({}), temba::RequestCancelled);  // the preview is closed without printing
    EXPECT_EQ(printed("DM_NUMER"), (Texts{"PA 1/12", "SU 1/12", "WZ 1/12", "WZ 2/12", "WZ 3/12"}));
    EXPECT_EQ(printed("LP"), (Texts{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(printed("DH_NUMER"), (Texts{"", "", "FV 1/12", "", ""}));
    // WZ 1 sums its two rows; WZ 2's null purchase value and profit count as 0 (margin 0); the
    // service keeps its own profit without ZerujZyskUslug; WZ 3 has no value after the
    // positions' discounts, so its margin is 0 rather than a division error.
    EXPECT_EQ(printed("R_Z_NETTO"), (Texts{"9,00", "0,00", "60,00", "0,00", "5,00"}));
    EXPECT_EQ(printed("R_NETTO"), (Texts{"15,00", "200,00", "120,00", "40,00", "10,00"}));
    EXPECT_EQ(printed("R_R_NETTO"), (Texts{"15,00", "180,00", "110,00", "40,00", "0,00"}));
    EXPECT_EQ(printed("R_ZYSK"), (Texts{"6,00", "0,00", "40,00", "0,00", "-5,00"}));
    EXPECT_EQ(printed("R_ZYSKPR"), (Texts{"40,00", "0,00", "36,36", "0,00", "0,00"}));
    EXPECT_EQ(total("S_Z_NETTO"), "74,00");
    EXPECT_EQ(total("S_NETTO"), "385,00");
    EXPECT_EQ(total("S_R2_NETTO"), "335,00");
    EXPECT_EQ(total("S_R2_BRUTTO"), "412,05");
    EXPECT_EQ(total("S_ZYSK"), "41,00");
    EXPECT_EQ(total("S_ZYSKPR"), "12,24");  // 41 / 335 × 100
    EXPECT_EQ(printed("STRING_TYTUL"), Texts{"Rejestr dokumentów rozchodowych"});
    EXPECT_EQ(glo().SUBJECT, "Rejestr dokumentów rozchodu");
}

TEST_F(ZestawDokMagTest, TheServiceProfitReplacementAndTheVariantsChoices) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> keys;
        Texts numbers;
        const char* zysk;
    };
    const Case cases[] = {
        // Only the "SU" document changes: its profit is its net value before discounts.
        {"service profit",
         {{"ZerujZyskUslug", 1}},
         {"PA 1/12", "SU 1/12", "WZ 1/12", "WZ 2/12", "WZ 3/12"},
         "241,00"},
        {"only Syg3", {{"Dokumenty", 1}, {"Syg3", 2}}, {"SU 1/12"}, "0,00"},
        {"one contractor by date",
         {{"Kontrahent", 1}, {"IdKontrahenta", 6}, {"Sortowanie", 1}},
         {"WZ 2/12"},
         "0,00"},
        {"classification",
         {{"Kontrahent", 2}, {"IdGrupy", 3}, {"Status", 2}},
         {"WZ 1/12"},
         "40,00"},
        {"by date",
         {{"Sortowanie", 1}},
         {"PA 1/12", "WZ 2/12", "WZ 1/12", "SU 1/12", "WZ 3/12"},
         "41,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vorrun::INICJUJWARIANT(24, 0);
        pages_ = {};
        for (const auto& [key, value] : c.keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        auto screen = std::make_shared<win::ScriptedScreen>("");
        win::ScreenScope scope(screen);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        ZestawDokMag_Rap(1);
        EXPECT_EQ(printed("DM_NUMER"), c.numbers);
        EXPECT_EQ(total("S_ZYSK"), c.zysk);
    }
}

TEST_F(ZestawDokMagTest, TheHeadingHoldsEveryLineAndTheAccessNote) {
    sql("update KONTRAHENT set NAZWA='" + std::string(180, 'K') + "' where ID_KONTRAHENTA=6");
    sql("update FIRMA set NAZWA='" + std::string(60, 'F') + "'");
    temba::filtryDostepu().MAGAZYNOWE = "a.id_typu<>3";
    run({{"Kontrahent", 1}, {"IdKontrahenta", 6}, {"Status", 1}});
    const std::string values = joined(pages_.textsOf("OPISWARTOSC"));
    EXPECT_NE(values.find("Raport bazuje jedynie na dokumentach"), std::string::npos) << values;
    EXPECT_NE(values.find("Tylko dokumenty niefakturowane"), std::string::npos);
    const std::string labels = joined(pages_.textsOf("OPISPROMPT"));
    EXPECT_NE(labels.find("UWAGA:"), std::string::npos) << labels;
    // The access filter limits the catalogue run: the receipt slip PA is gone.
    EXPECT_EQ(printed("DM_NUMER"), (Texts{"WZ 2/12"}));
}

TEST_F(ZestawDokMagTest, WithoutTheRightNoPurchaseValueProfitOrMarginPrints) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    run({});
    for (const char* use : {"R_Z_NETTO", "R_ZYSK", "R_ZYSKPR", "S_Z_NETTO", "S_ZYSK", "S_ZYSKPR"}) {
        SCOPED_TRACE(use);
        EXPECT_TRUE(printed(use).empty());
    }
    EXPECT_EQ(total("S_NETTO"), "385,00");
    EXPECT_EQ(printed("STRING_ZYSK"), Texts{"Zysk netto"});  // the headings stay
}

TEST_F(ZestawDokMagTest, NothingFoundPrintsTheHeadingsAndZeroTotals) {
    glo().DATA_OD = 90000;
    glo().DATA_DO = 90001;
    run({});
    EXPECT_TRUE(printed("DM_NUMER").empty());
    EXPECT_EQ(total("S_NETTO"), "0,00");
    EXPECT_EQ(total("S_ZYSKPR"), "0,00");
    // The current warehouse missing: nothing prints.
    glo().ID_MAGAZYNU = 9;
    run({}, "answer OK\n");
    EXPECT_TRUE(pages_.pages.empty());
}

}  // namespace
}  // namespace qv::analyses
