// The article category lookup (MERVANT) and the warehouse document type lookup (DIKTAR) that the
// receipt and issue history windows open, chosen and cancelled by the scripted user.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"

namespace qv::siblings {
namespace {

class HistoryPickers : public ::testing::Test {
  protected:
    void SetUp() override {
        db = db::SqliteConnection::open(":memory:");
        db::applySchema(*db);
        db->executeNative(
            "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL) values (1, 1, 'MG'), "
            "(2, 2, 'M2');"
            "insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, NAZWA) values (5, 1, "
            "'Napoje'), (6, 1, 'Chemia'), (7, 2, 'Obca');"
            "insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ) "
            "values (11, 1, 'WZ', 'Wydanie zewnętrzne', 'Rozchód'), (12, 1, 'PZ', 'Przyjęcie "
            "zewnętrzne', 'Przychód'), (13, 1, 'MM', 'Przesunięcie', 'MW'), (21, 2, 'AA', "
            "'Obcy', 'Przychód');");
        db::setCurrentConnection(db);
        temba::glo().ID_FIRMY = 1;
        temba::glo().KONTEKST = "Rozchody";
        kategoriaArtykulu() = {};
        typDokumentuMagazynowego() = {};
        clearSiblingCalls();
    }
    void TearDown() override {
        temba::glo().KONTEKST.clear();
        db::setCurrentConnection(nullptr);
    }
    // Runs a lookup under the select request with the user's script; true when chosen.
    template <class Lookup>
    bool pick(const std::string& script, Lookup lookup) {
        win::ScreenScope scope(std::make_shared<win::ScriptedScreen>(script));
        temba::GLOBALREQUEST = temba::SelectRecord;
        lookup();
        return temba::GLOBALRESPONSE == temba::RequestCompleted;
    }
    std::shared_ptr<db::SqliteConnection> db;
};

TEST_F(HistoryPickers, CategoriesOfTheWarehousesCompanyByName) {
    EXPECT_TRUE(pick("choose ?Browse 2\npress ?Select\n", [] { KATEGORIA_ARTYKULOW_BRW("1"); }));
    EXPECT_EQ(kategoriaArtykulu().ID_KATEGORII, 5);
    EXPECT_EQ(kategoriaArtykulu().NAZWA, "Napoje");
    // Cancelled: the record stays.
    EXPECT_FALSE(pick("close\n", [] { KATEGORIA_ARTYKULOW_BRW("1"); }));
    EXPECT_EQ(kategoriaArtykulu().NAZWA, "Napoje");
    // Another warehouse, another company's categories.
    EXPECT_TRUE(pick("press ?Select\n", [] { KATEGORIA_ARTYKULOW_BRW(" 2 "); }));
    EXPECT_EQ(kategoriaArtykulu().ID_KATEGORII, 7);
    // A text that is no warehouse id names no warehouse: nothing to choose.
    EXPECT_FALSE(pick("press ?Select\nclose\n", [] { KATEGORIA_ARTYKULOW_BRW("1 or 1=1"); }));
    EXPECT_EQ(kategoriaArtykulu().ID_KATEGORII, 7);
    EXPECT_EQ(siblingCallTexts("MERVANT"),
              (std::vector<std::string>{
                  "KATEGORIA_ARTYKULOW_BRW(4,1)", "KATEGORIA_ARTYKULOW_BRW(4,1)",
                  "KATEGORIA_ARTYKULOW_BRW(4, 2 )", "KATEGORIA_ARTYKULOW_BRW(4,1 or 1=1)"}));
}

TEST_F(HistoryPickers, DocumentTypesOfTheCompanyBySignature) {
    // An empty text starts at the first signature.
    EXPECT_TRUE(pick("press ?Select\n", [] { TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(""); }));
    EXPECT_EQ(typDokumentuMagazynowego().SYGNATURA, "MM");
    // A text starts at its signature.
    EXPECT_TRUE(pick("press ?Select\n", [] { TYP_DOKUMENTU_MAGAZYNOWEGO_BRW("WZ"); }));
    const TYP_DOKUMENTU_MAGAZYNOWEGO& chosen = typDokumentuMagazynowego();
    EXPECT_EQ(chosen.ID_TYPU, 11);
    EXPECT_EQ(chosen.ID_FIRMY, 1);
    EXPECT_EQ(chosen.SYGNATURA, "WZ");
    EXPECT_EQ(chosen.NAZWA, "Wydanie zewnętrzne");
    EXPECT_EQ(chosen.RODZAJ, "Rozchód");
    // Cancelled: the record stays; an empty text starts at the record's signature again.
    EXPECT_FALSE(pick("close\n", [] { TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(""); }));
    EXPECT_EQ(typDokumentuMagazynowego().SYGNATURA, "WZ");
    temba::glo().KONTEKST.clear();
    EXPECT_TRUE(pick("press ?Select\n", [] { TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(""); }));
    EXPECT_EQ(typDokumentuMagazynowego().SYGNATURA, "WZ");
    // The log keeps the text and the context word each call met.
    EXPECT_EQ(siblingCallTexts("DIKTAR"),
              (std::vector<std::string>{"TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(4,,Rozchody)",
                                        "TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(4,WZ,Rozchody)",
                                        "TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(4,,Rozchody)",
                                        "TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(4,,)"}));
}

}  // namespace
}  // namespace qv::siblings
