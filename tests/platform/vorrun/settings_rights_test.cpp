// Configuration per scope and user, window settings, the register of open windows, and rights.

#include <gtest/gtest.h>

#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

class Settings : public testing::VorrunTest {
  protected:
    void asUser(std::int32_t user) { setContext({user, 1}); }
};

TEST_F(Settings, SharedScopeIsOneForAllUserScopeIsPerUser) {
    EXPECT_EQ(POBIERZPARAMKONF("s", "BlokDokHanPoDruk"), "") << "absent reads as empty";
    EXPECT_TRUE(USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak"));
    EXPECT_TRUE(USTAWPARAMKONF("u", "DrukujTlo", "Tak"));
    EXPECT_TRUE(USTAWPARAMKONF("u", "WydrDomFvatOryg", "Nie"));
    EXPECT_TRUE(USTAWPARAMKONF("U", "WydrDomFvatOryg", "Tak"))
        << "overwrites, scope letter in any case";

    asUser(kOtherUser);
    EXPECT_EQ(POBIERZPARAMKONF("s", "BlokDokHanPoDruk"), "Tak");
    EXPECT_EQ(POBIERZPARAMKONF("u", "DrukujTlo"), "");
    EXPECT_TRUE(USTAWPARAMKONF("u", "DrukujTlo", "Nie"));

    asUser(kUser);
    EXPECT_EQ(POBIERZPARAMKONF("u", "DrukujTlo"), "Tak");
    EXPECT_EQ(POBIERZPARAMKONF("u", "drukujtlo"), "Tak");
    EXPECT_EQ(POBIERZPARAMKONF("u", "WydrDomFvatOryg"), "Tak");
    EXPECT_EQ(POBIERZPARAMKONF("s", "DrukujTlo"), "") << "a user's value is not the shared one";
    EXPECT_EQ(rows("select count(*) from PARAMETR_KONFIGURACJI"), (std::vector<std::string>{"4"}));

    EXPECT_FALSE(USTAWPARAMKONF("x", "Klucz", "1")) << "unknown scope";
    EXPECT_EQ(POBIERZPARAMKONF("x", "BlokDokHanPoDruk"), "");
    EXPECT_TRUE(USTAWPARAMKONF("s", "Stopka", "Firma 'ABC' sp. z o.o."));
    EXPECT_EQ(POBIERZPARAMKONF("s", "Stopka"), "Firma 'ABC' sp. z o.o.");
}

TEST_F(Settings, WindowSettingsArePerUserAndWindow) {
    EXPECT_EQ(POBIERZPARAMETROKNA("WyborRaportu", "sortowanie"), "");
    EXPECT_TRUE(ZAPISZPARAMETROKNA("WyborRaportu", "sortowanie", "2"));
    EXPECT_TRUE(ZAPISZPARAMETROKNA("Kontrahent_Brw", "sortowanie", "wg nazwy"));
    EXPECT_TRUE(ZAPISZPARAMETROKNA("WyborRaportu", "sortowanie", "3"));
    EXPECT_EQ(POBIERZPARAMETROKNA("WyborRaportu", "sortowanie"), "3");
    EXPECT_EQ(POBIERZPARAMETROKNA("Kontrahent_Brw", "sortowanie"), "wg nazwy");
    asUser(kOtherUser);
    EXPECT_EQ(POBIERZPARAMETROKNA("WyborRaportu", "sortowanie"), "");
}

TEST_F(Settings, FailedReadLeavesTheErrorState) {
    sql("drop table PARAMETR_KONFIGURACJI");
    EXPECT_EQ(POBIERZPARAMKONF("s", "BlokDokHanPoDruk"), "");
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_FALSE(USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak"));
}

TEST_F(Settings, OpenWindowRegister) {
    EXPECT_TRUE(registerWindow("Kontr"));
    EXPECT_FALSE(registerWindow("KONTR")) << "open already";
    EXPECT_TRUE(isWindowOpen("Kontr"));
    SKASUJOKNO("Kontr");
    EXPECT_FALSE(isWindowOpen("Kontr"));
    SKASUJOKNO("RAPWYDRZEST");  // never registered: nothing happens
    EXPECT_TRUE(registerWindow("Kontr"));
    SKASUJOKNO("Kontr");
}

class Rights : public testing::VorrunTest {
  protected:
    void SetUp() override {
        VorrunTest::SetUp();
        // User 7 is in groups 1 and 2, user 8 in group 3, user 9 is an administrator in group 3.
        sql("insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values "
            "(7,'Anna',0),(8,'Bogdan',0),(9,'Admin',1),(10,'Nowy',0)");
        sql("insert into UZYTKOWNIKGRUPY values (7,1),(7,2),(8,3),(9,3)");
        LADUJUPRAWNIENIARAPORTU();
    }
    void asUser(std::int32_t user) { setContext({user, 1}); }
};

TEST_F(Rights, ReportAccessFromTheUsersGroups) {
    sql("insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) values "
        "(1,1,0),(1,2,2),"  // user 7: none in one group, run only in the other -> run only
        "(2,1,0),"          // only refused -> none
        "(3,1,2),(3,2,1),"  // full wins
        "(4,3,0)");         // another group's refusal does not touch user 7
    struct Case {
        std::int32_t user;
        std::int32_t report;
        std::int32_t access;
    };
    const Case cases[] = {
        {7, 1, kReportAccessRunOnly}, {7, 2, kReportAccessNone},  {7, 3, kReportAccessFull},
        {7, 4, kReportAccessFull},    {7, 5, kReportAccessFull},  {8, 4, kReportAccessNone},
        {9, 4, kReportAccessFull},    {10, 2, kReportAccessFull},
    };
    for (const Case& c : cases) {
        asUser(c.user);
        EXPECT_EQ(DOSTEPDORAPORTUOK(c.report), c.access)
            << "user " << c.user << " report " << c.report;
    }
}

TEST_F(Rights, ReportRightsAreReadAgainOnRequest) {
    EXPECT_EQ(DOSTEPDORAPORTUOK(400), kReportAccessFull);
    sql("insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) values (400,1,0)");
    EXPECT_EQ(DOSTEPDORAPORTUOK(400), kReportAccessFull) << "kept until reloaded";
    LADUJUPRAWNIENIARAPORTU();
    EXPECT_EQ(DOSTEPDORAPORTUOK(400), kReportAccessNone);
}

TEST_F(Rights, NamedRightsWithObjects) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, PARAMETR1, DOZWOLONE) values "
        "('OKontrD',0,1,0,0),"     // group 1 may not see suppliers
        "('ArtykCenOZ',0,2,5,0),"  // group 2: no purchase prices in warehouse 5
        "('Kontr',0,3,0,0),"       // group 3 may not open the contractor list ...
        "('Kontr',8,0,0,1),"       // ... but user 8 may, by a row of his own
        "('DKontr',7,0,0,0)");     // user 7 may not delete contractors
    struct Case {
        std::int32_t user;
        const char* right;
        std::int32_t warehouse;
        std::int32_t granted;
    };
    const Case cases[] = {
        {7, "OKontrD", 0, 0},    {7, "okontrd", 0, 0},    {7, "OKontrO", 0, 1},
        {7, "ArtykCenOZ", 5, 0}, {7, "ArtykCenOZ", 6, 1}, {7, "DKontr", 0, 0},
        {7, "Kontr", 0, 1},      {8, "Kontr", 0, 1},      {8, "OKontrD", 0, 1},
        {9, "DKontr", 0, 1},     {10, "OKontrD", 0, 1},
    };
    for (const Case& c : cases) {
        asUser(c.user);
        EXPECT_EQ(POBIERZUPRAWNIENIE(c.right, c.warehouse), c.granted)
            << "user " << c.user << " right " << c.right << " warehouse " << c.warehouse;
    }
    sql("insert into UZYTKOWNIKGRUPY values (10,3)");
    asUser(10);
    EXPECT_EQ(POBIERZUPRAWNIENIE("Kontr"), 0)
        << "a group's refusal without a row of the user's own";
}

TEST_F(Rights, ListLimitedRightGivesAConditionOnTheList) {
    sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA) values (1,'A'),(2,'B'),(3,'C')");
    sql("insert into UPRAWNIENIE_LISTA (KOD, ID_UZYTKOWNIKA, ID) values "
        "('OKontr',7,1),('OKontr',7,3),('OKontr',9,2)");
    std::string condition = FILTRUPRAWTYLKOWGLISTZAZN("OKontr", 0);
    ASSERT_FALSE(condition.empty());
    EXPECT_EQ(rows("select A.ID_KONTRAHENTA from KONTRAHENT A where " + condition + " order by 1"),
              (std::vector<std::string>{"1", "3"}));
    asUser(8);
    EXPECT_EQ(FILTRUPRAWTYLKOWGLISTZAZN("OKontr", 0), "") << "no list: no limit";
    asUser(9);
    EXPECT_EQ(FILTRUPRAWTYLKOWGLISTZAZN("OKontr", 0), "") << "the administrator sees all";
}

TEST_F(Rights, UnreadableRightsRefuse) {
    sql("drop table DOSTEPDORAPORTOW");
    sql("drop table UPRAWNIENIE");
    EXPECT_EQ(DOSTEPDORAPORTUOK(1), kReportAccessNone);
    EXPECT_EQ(POBIERZUPRAWNIENIE("Kontr"), 0);
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
}

}  // namespace
}  // namespace qv::vorrun
