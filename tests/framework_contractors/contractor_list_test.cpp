// The contractor list window on the embedded database, driven by a scripted user: its orders,
// locators and direction, the settings it reads and keeps, the refused right, the conditions it
// opens with (rights, the caller's context word, the contractor filter of an earlier opening),
// the tree's tabs and nodes, the filter window and the clearing of the filters, and the choice.
// What the window showed is read each time it waited for the user; what the list read is
// checked against the same contractors selected by plain SQL.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/module.h"
#include "framework/contractors/contractor_tree.h"
#include "framework/contractors/filtr_kontrahenta.h"
#include "framework/contractors/fk.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/kontr_drzewko.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/list_columns.h"
#include "platform/vorrun/settings.h"

namespace qv::framework {
namespace {

using Names = std::vector<std::string>;

constexpr std::int32_t kUser = 7;

// Company 1: twenty customers "Firma 01" ... "Firma 20" and six that the cases are about;
// company 2: one contractor, one classification and one price group of its own.
constexpr const char* kFixture = R"(
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values
(101, 1, 'Stały klient'), (102, 1, 'Klient o bardzo długiej nazwie ponad limit'),
(103, 2, 'Obca klasyfikacja');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values
(201, 1, 'Hurt'), (202, 1, 'Detal'), (203, 2, 'Obca grupa');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, MIEJSCOWOSC, KOD_POCZTOWY,
    ULICA_LOKAL, WYROZNIK, DOSTAWCA, ODBIORCA, KONTRAHENTUE, ZABLOKOWANY, BLOKOWANIE,
    ID_KLASYFIKACJI, ID_GRUPY, ID_PLATNIKA, KOD_KONTRAHENTA) values
(30, 1, 'Kowalski Jan', '111', 'Kraków', '30-001', 'Długa 1', 'KJ', 0, 1, 0, 0, 0, 101, 201, 0, 300),
(31, 1, 'Nowakowski', '222', 'Warszawa', '00-950', 'Polna 5', 'NW', 1, 0, 0, 0, 0, 102, 202, 0, 310),
(32, 1, 'Kowal Adam', '333', 'Kraków', '31-100', 'Krótka 2', 'KA', 1, 1, 0, 0, 0, 101, 202, 0, 320),
(33, 1, 'Zablokowany Kowalczyk', '444', 'Gdańsk', '80-001', 'Morska 9', 'ZK', 0, 1, 0, 1, 1, 102, 201, 0, 330),
(34, 1, 'Müller GmbH', null, 'Berlin', '10115', 'Hauptstraße 3', 'MU', 1, 0, 1, 0, 0, null, null, 30, 340),
(35, 1, 'Adamski Dostawy', '555', 'Łódź', '90-001', 'Piotrkowska 100', 'AD', 1, 0, 0, 0, 0, null, 201, 0, 350),
(40, 2, 'Kowalski Obcy', '999', 'Kraków', '30-002', 'Obca 1', 'KO', 1, 1, 0, 0, 0, 103, 203, 0, 400);
)";

// What the window showed when it last waited for the user.
struct Shown {
    Names names;  // the list's "Nazwa kontrahenta" cells
    std::string current;
    Names tree;
    int treeRow = 0;
    std::string tab;
    std::map<int, std::string> weights;  // style -> font weight
    std::string locatorPicture;
    std::string filterIcon;
    std::string directionIcon;
    bool chooseHidden = false;
    int splitterX = 0;
    std::string listSelection;  // the selection colour of the list and of the tree
    std::string treeSelection;
};

class WatchingScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;

    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Kontrahenci") {
            const win::Control& list = window.control("?Browse");
            shown = Shown{};
            for (const win::Row& row : list.rows) {
                shown.names.push_back(row.at(1).text);
            }
            if (list.current >= 1 && list.current <= static_cast<int>(list.rows.size())) {
                shown.current = list.rows[static_cast<std::size_t>(list.current - 1)][1].text;
            }
            const win::Control& tree = window.control("?Drzewo");
            for (const win::Row& row : tree.rows) {
                shown.tree.push_back(row.at(0).text);
            }
            shown.treeRow = tree.current;
            shown.tab = window.value("?Sheet");
            for (int style = 1; style <= 11; ++style) {
                shown.weights[style] = list.extra.at("style" + std::to_string(style) + ".weight");
            }
            shown.locatorPicture = window.control("?Lokator").picture;
            shown.filterIcon = window.control("?Filtr").extra.at("icon");
            shown.directionIcon = window.control("?Porzadek").extra.at("icon");
            shown.chooseHidden = window.control("?Wybierz").hidden;
            shown.splitterX = window.control("?Splitter").x;
            shown.listSelection =
                list.extra.count("selectedColor") ? list.extra.at("selectedColor") : "";
            shown.treeSelection =
                tree.extra.count("selectedColor") ? tree.extra.at("selectedColor") : "";
            if (onList) {
                onList(window);
            }
            history.push_back(shown);
        }
        return win::ScriptedScreen::nextEvent(window);
    }

    Shown shown;
    std::vector<Shown> history;
    std::function<void(win::Window&)> onList;
};

// The real database, with the list's page statements written down.
class RecordingConnection : public db::Connection {
  public:
    explicit RecordingConnection(std::shared_ptr<db::SqliteConnection> db) : db_(std::move(db)) {}
    std::unique_ptr<db::Cursor> run(std::string_view sql) override {
        if (sql.starts_with("select top 20 A.ID_KONTRAHENTA")) {
            pages.emplace_back(sql);
        }
        return db_->run(sql);
    }
    long long execute(std::string_view sql) override { return db_->execute(sql); }
    std::vector<std::string> pages;

  private:
    std::shared_ptr<db::SqliteConnection> db_;
};

class ContractorList : public ::testing::Test {
  protected:
    void SetUp() override {
        sqlite_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*sqlite_);
        sqlite_->executeNative(kFixture);
        for (int k = 1; k <= 20; ++k) {
            const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
            sqlite_->executeNative(
                "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, MIEJSCOWOSC, "
                "KOD_POCZTOWY, DOSTAWCA, ODBIORCA, KONTRAHENTUE, ZABLOKOWANY, BLOKOWANIE, "
                "ID_GRUPY) values (" +
                std::to_string(k) + ", 1, 'Firma " + n + "', '6" + n + "', 'Miasto " + n + "', '5" +
                n + "-00" + n.substr(1) + "', 0, 1, 0, 0, 0, 202)");
        }
        connection_ = std::make_shared<RecordingConnection>(sqlite_);
        db::setCurrentConnection(connection_);
        vorrun::setContext({kUser, 1});
        temba::glo() = temba::GLO{};
        temba::glo().ID_UZYTKOWNIKA = kUser;
        temba::glo().ID_FIRMY = 1;
        temba::GLOBALREQUEST = 0;
        temba::GLOBALRESPONSE = 0;
        temba::kontrahent() = temba::KONTRAHENT{};
        module_ = std::make_unique<app::LoadedModule>();
        {
            temba::KontrDrzewko tree;
            tree.KONTR_DRZEWKO.clear();
            tree.KONTR_DRZEWKO_LOADED = 0;
        }
        forgetNodeLists();
        forgetContractorFilterLists();
        clearFk();
    }

    void TearDown() override {
        clearFk();
        module_.reset();
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
    }

    void sql(const std::string& statement) { sqlite_->executeNative(statement); }

    // The list opened with a request and a script that must be used up.
    void open(const std::string& script, int request = temba::SelectRecord) {
        screen_ = std::make_shared<WatchingScreen>(script);
        if (onList_) {
            screen_->onList = onList_;
        }
        win::ScreenScope scope(screen_);
        temba::GLOBALREQUEST = request;
        Kontrahent2_Brw();
        EXPECT_EQ(screen_->remaining(), 0u) << script;
    }

    const Shown& shown() const { return screen_->shown; }

    // Names of company 1's contractors selected by plain SQL.
    Names names(const std::string& where, const std::string& order, int limit = 20) {
        Names out;
        auto cursor = sqlite_->run("select top " + std::to_string(limit) +
                                   " NAZWA from KONTRAHENT A where A.ID_FIRMY = 1 and (" + where +
                                   ") order by " + order);
        while (cursor->next()) {
            out.push_back(cursor->text(0));
        }
        return out;
    }

    // The page the list shows standing on a row: twenty rows from it, or the last twenty when
    // fewer follow.
    Names pageFrom(const std::string& where, const std::string& order, const std::string& row) {
        const Names all = names(where, order, 1000);
        std::size_t at = 0;
        while (at < all.size() && all[at] != row) {
            ++at;
        }
        const std::size_t start = std::min(at, all.size() > 20 ? all.size() - 20 : 0);
        return Names(all.begin() + static_cast<long>(start),
                     all.begin() + static_cast<long>(std::min(start + 20, all.size())));
    }

    std::string setting(std::string_view key) {
        return vorrun::POBIERZPARAMETROKNA("Kontrahent_Brw", key);
    }

    // The condition of the last page the list read, after the company.
    std::string lastCondition() const {
        const std::string& sql = connection_->pages.back();
        const std::size_t from = sql.find("where A.ID_FIRMY = 1");
        const std::size_t to = sql.find(" order by ");
        return sql.substr(from + 20, to - from - 20);
    }

    std::shared_ptr<db::SqliteConnection> sqlite_;
    std::shared_ptr<RecordingConnection> connection_;
    std::shared_ptr<WatchingScreen> screen_;
    std::function<void(win::Window&)> onList_;
    std::unique_ptr<app::LoadedModule> module_;
};

const std::string kUnblocked = "ZABLOKOWANY=0";

TEST_F(ContractorList, OpensByTheKeptOrderAndDirectionWithItsColumnBold) {
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "sortowanie", "kod pocztowy");
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "porządek", "malejąco");
    open("close");
    EXPECT_EQ(shown().names, names(kUnblocked, "KOD_POCZTOWY desc, ID_KONTRAHENTA desc"));
    EXPECT_EQ(shown().current, shown().names.front());
    EXPECT_EQ(shown().names.size(), 20u) << "one page, not the whole table";
    EXPECT_EQ(shown().weights.at(4), "700");  // "Kod"
    for (int style : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(shown().weights.at(style), "400") << style;
    }
    EXPECT_EQ(shown().locatorPicture, "s20");
    EXPECT_EQ(shown().directionIcon, "~malejaco.ico");
    EXPECT_NE(connection_->pages.back().find(
                  "order by A.ID_FIRMY, A.KOD_POCZTOWY desc, A.ID_KONTRAHENTA desc"),
              std::string::npos)
        << connection_->pages.back();

    // A kept text that names no order gives the first one.
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "sortowanie", "Nazwa");
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "porządek", "");
    open("close");
    EXPECT_EQ(shown().names, names(kUnblocked, "NAZWA, ID_KONTRAHENTA"));
    EXPECT_EQ(shown().weights.at(1), "700");
    EXPECT_EQ(shown().directionIcon, "~rosnaco.ico");
    EXPECT_EQ(setting("sortowanie"), "nazwa");
}

TEST_F(ContractorList, OrdersLocatorsAndDirection) {
    vorrun::USTAWPARAMKONF("s", "MaskaWyrKontr", "@s10");
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "sortowanie", "wyróżnik");
    std::vector<Shown> steps;
    open(
        // 1: as opened; 2: the entry locator; 3: order "numer"; 4: its locator;
        // 5: the direction switched; 6: order "nazwa (intuicja)" with kow; 7: "nazwa" with kow;
        // 8: back up with Ctrl+F7.
        "type ?Lokator N\n"
        "choose ?Sortowanie numer\n"
        "type ?Lokator 31\n"
        "key Ctrl+Up\n"
        "choose ?Sortowanie 2\ntype ?Lokator kow\n"
        "choose ?Sortowanie 1\ntype ?Lokator kow\n"
        "key Ctrl+F7\n"
        "close");
    const auto& h = screen_->history;
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h[0].locatorPicture, "K@s10KB");
    EXPECT_EQ(h[0].weights.at(6), "700");  // "Wyróżnik"
    EXPECT_EQ(h[1].current, "Nowakowski") << "the first mark from N";
    EXPECT_EQ(h[2].locatorPicture, "s20");
    EXPECT_EQ(h[2].weights.at(5), "700");  // "Nr kontrahenta"
    EXPECT_EQ(h[2].weights.at(6), "400");
    EXPECT_EQ(h[3].current, "Nowakowski") << "number 31";
    EXPECT_EQ(h[4].directionIcon, "~malejaco.ico");
    EXPECT_EQ(h[4].names, pageFrom(kUnblocked, "ID_KONTRAHENTA desc", "Nowakowski"));
    EXPECT_EQ(h[4].current, "Nowakowski") << "the row stays current when the order turns";
    // "nazwa (intuicja)": only the names holding kow anywhere, going down.
    EXPECT_EQ(h[6].names, (Names{"Nowakowski", "Kowalski Jan", "Kowal Adam"}));
    // "nazwa": the list moves to the first name beginning with kow; every row stays.
    EXPECT_EQ(h[8].current, "Kowalski Jan") << "going down, the greatest name with kow";
    EXPECT_EQ(h[8].names.size(), 20u);
    EXPECT_EQ(h[9].directionIcon, "~rosnaco.ico");
    EXPECT_EQ(h[9].current, "Kowalski Jan");
    EXPECT_EQ(h[9].names, pageFrom(kUnblocked, "NAZWA", "Kowalski Jan"));
    EXPECT_EQ(setting("sortowanie"), "nazwa");
    EXPECT_EQ(setting("porządek"), "rosnąco");
}

TEST_F(ContractorList, ARefusedRightShowsTheMessageAndNoWindow) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, DOZWOLONE) values ('Kontr', 7, 0)");
    temba::glo().KONTEKST = "Sprzedaż";
    open("answer");
    const std::vector<std::string> seen = screen_->transcript();
    ASSERT_FALSE(seen.empty());
    std::string all;
    for (const std::string& line : seen) {
        all += line + "\n";
    }
    EXPECT_NE(all.find("Brak uprawnień na dostęp do kontrahentów!"), std::string::npos) << all;
    EXPECT_TRUE(screen_->history.empty()) << "the list never waited for the user";
    EXPECT_NE(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(temba::glo().KONTEKST, "");
    auto cursor = sqlite_->run("select count(*) from PARAMETR_OKNA");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->text(0), "0") << "nothing kept when the window did not open";
}

TEST_F(ContractorList, ClosingKeepsOrderDirectionSplitterTabAndColumns) {
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "split", "10");
    vorrun::ZAPISZPARAMETROKNA("Kontrahent_Brw", "drzewko", "3");
    vorrun::USTAWKOLUMNE("Kontrahent_Brw", 3, "52L(2)|MZ(2)~NIP~@s13@", 52);
    int moves = 0;
    onList_ = [&moves](win::Window& window) {
        if (moves++ == 0) {  // the user drags the splitter 40 to the right
            vorrun::USTAWSPLIT(window, window.feq("?Drzewo"), window.feq("?Splitter"),
                               window.feq("?Browse"), 40);
        }
    };
    open("choose ?Sortowanie miejscowość\nkey Ctrl+Up\nclose");
    EXPECT_EQ(screen_->history.front().tab, "3");
    EXPECT_EQ(screen_->history.front().splitterX, 120 + 10);
    EXPECT_EQ(setting("sortowanie"), "miejscowość");
    EXPECT_EQ(setting("porządek"), "malejąco");
    EXPECT_EQ(setting("split"), "50") << "40 more than the value read at opening";
    EXPECT_EQ(setting("drzewko"), "3");
    // The kept column keeps its layout; the range read at opening (column 3 only) is saved.
    EXPECT_EQ(vorrun::POBIERZKOLUMNEFORMAT("Kontrahent_Brw", 3), "52L(2)|MZ(2)~NIP~@s13@");
    EXPECT_EQ(vorrun::POBIERZKOLUMNEROZMIAR("Kontrahent_Brw", 3), 52);

    // With nothing kept, the first closing keeps all 24 columns as designed.
    sql("delete from PARAMETR_OKNA");
    onList_ = nullptr;
    open("close");
    EXPECT_EQ(vorrun::POBIERZKOLUMNEFORMAT("Kontrahent_Brw", 2),
              "200L(2)|MZ(1)~Nazwa kontrahenta~@s50@");
    EXPECT_EQ(vorrun::POBIERZKOLUMNEROZMIAR("Kontrahent_Brw", 24), 1020);
    EXPECT_EQ(vorrun::POBIERZKOLUMNEFORMAT("Kontrahent_Brw", 1), "4L(2)|MIZ(1)~~@s1@");
    EXPECT_EQ(setting("split"), "0");
    EXPECT_EQ(setting("drzewko"), "1");
}

TEST_F(ContractorList, OpeningConditionsFromRightsAndTheCallersContext) {
    // A caller buying: the suppliers that are not blocked, "Dostawcy" chosen in the tree.
    temba::glo().KONTEKST = "Zakup";
    open("close");
    EXPECT_EQ(shown().treeRow, 2);
    EXPECT_EQ(shown().tree, (Names{"Wszystko", "Dostawcy", "Odbiorcy", "Dostawcy i Odbiorcy",
                                   "Kontrahent UE", "Zablokowani"}));
    EXPECT_EQ(shown().names, names("ZABLOKOWANY=0 and DOSTAWCA=1", "NAZWA"));
    EXPECT_EQ(lastCondition(), " and (A.ZABLOKOWANY=0 and A.DOSTAWCA=1 and A.ZABLOKOWANY=0)");
    EXPECT_EQ(temba::glo().KONTEKST, "") << "the context word is used up";

    // Any other word: the first node, the blocked hidden.
    temba::glo().KONTEKST = "Kontr";
    open("close");
    EXPECT_EQ(shown().treeRow, 1);
    EXPECT_EQ(lastCondition(), " and (A.ZABLOKOWANY=0)");

    // A user without "OKontrD", "OKontrO" and with a list of contractors he may see.
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, DOZWOLONE) values ('OKontrD', 7, 0), "
        "('OKontrO', 7, 0)");
    open("close");
    EXPECT_EQ(lastCondition(), " and (A.DOSTAWCA<>1 and A.ODBIORCA<>1 and A.ZABLOKOWANY=0)");
    EXPECT_TRUE(shown().names.empty());
    sql("delete from UPRAWNIENIE where KOD = 'OKontrD'");
    sql("insert into UPRAWNIENIE_LISTA (KOD, ID_UZYTKOWNIKA, ID) values ('OKontr', 7, 31), "
        "('OKontr', 7, 35), ('OKontr', 7, 30)");
    temba::glo().KONTEKST = "Sprzedaż";
    open("close");
    EXPECT_EQ(shown().treeRow, 3);
    EXPECT_TRUE(shown().names.empty()) << "customers asked, customers refused";
    temba::glo().KONTEKST = "";
    open("close");
    EXPECT_EQ(shown().names, (Names{"Adamski Dostawy", "Nowakowski"}));
}

TEST_F(ContractorList, TreeTabsAndNodes) {
    open(
        // 2: tab 2 ("wszystkie" applies); 3: a classification; 4: tab 3 on its current row;
        // 5: tab 1's "Zablokowani"; 6: its "Wszystko".
        "press ?Tab2\n"
        "dblclick ?Drzewo 3\n"
        "press ?Tab3\n"
        "press ?Tab1\ndblclick ?Drzewo 6\n"
        "dblclick ?Drzewo 1\n"
        "close");
    const auto& h = screen_->history;
    ASSERT_EQ(h.size(), 7u);
    EXPECT_EQ(h[1].tree, (Names{"wszystkie", "Stały klient", "Klient o bardzo długiej nazwi"}));
    EXPECT_EQ(h[1].names, names("1=1", "NAZWA")) << "no node condition: the blocked too";
    EXPECT_EQ(h[2].names, (Names{"Nowakowski", "Zablokowany Kowalczyk"}));
    EXPECT_EQ(h[3].tree, (Names{"wszystkie", "Hurt", "Detal"}));
    EXPECT_EQ(h[3].names, pageFrom("ID_GRUPY=202", "NAZWA", "Nowakowski"))
        << "the tree's row 3 applied, the current row kept";
    EXPECT_EQ(h[5].names, (Names{"Zablokowany Kowalczyk"}));
    EXPECT_EQ(h[6].names, names(kUnblocked, "NAZWA"));
    EXPECT_EQ(setting("drzewko"), "1");
    // The list with the focus shows its selection in black, the other in gray.
    EXPECT_EQ(h[2].treeSelection, "0");
    EXPECT_EQ(h[2].listSelection, "8421504");
    open("select ?Drzewo\nselect ?Browse\nclose");
    EXPECT_EQ(screen_->history[1].treeSelection, "0");
    EXPECT_EQ(shown().listSelection, "0");
    EXPECT_EQ(shown().treeSelection, "8421504");
}

TEST_F(ContractorList, NodeListsFollowTheCompanyAndTheRefresh) {
    open("press ?Tab2\nclose");
    EXPECT_EQ(shown().tree.size(), 3u);
    // A classification added meanwhile shows after F5.
    sql("insert into KLASYFIKACJA_KONTRAHENTA values (104, 1, 'Nowa')");
    open("press ?Tab2\nkey F5\nclose");
    EXPECT_EQ(screen_->history[1].tree.size(), 3u) << "read once per process";
    EXPECT_EQ(shown().tree.back(), "Nowa");
    // Another company: its own classifications and contractors.
    temba::glo().ID_FIRMY = 2;
    vorrun::setContext({kUser, 2});
    open("press ?Tab2\nclose");
    EXPECT_EQ(shown().tree, (Names{"wszystkie", "Obca klasyfikacja"}));
    EXPECT_EQ(shown().names, (Names{"Kowalski Obcy"}));
}

TEST_F(ContractorList, FilterWindowClearingAndAnEarlierOpeningsFilter) {
    temba::glo().KONTEKST = "Zakup";
    open(
        // 2: F8 with town Kraków; 3: Ctrl+F10 (the node stays); 4: the filter again from the
        // button; 5: Ctrl+F8; 6: the small menu's first item after the filter a third time.
        "key F8\nwindow \"Filtr kontrahentów\"\ntype ?FK1:MIASTO Kraków\npress ?OK\n"
        "key Ctrl+F10\n"
        "press ?Filtr\nwindow \"Filtr kontrahentów\"\ntype ?FK1:MIASTO Kraków\npress ?OK\n"
        "key Ctrl+F8\n"
        "press ?Filtr\nwindow \"Filtr kontrahentów\"\ntype ?FK1:MIASTO Kraków\npress ?OK\n"
        "press ?KasujWariantowo\nmenu 1\n"
        "close");
    const auto& h = screen_->history;
    ASSERT_EQ(h.size(), 7u);
    EXPECT_EQ(h[0].filterIcon, "~filtrno.ico");
    EXPECT_EQ(h[1].names, (Names{"Kowal Adam"})) << "an unblocked supplier in Kraków";
    EXPECT_EQ(h[1].filterIcon, "~filtryes.ico");
    EXPECT_EQ(h[2].names, names("ZABLOKOWANY=0 and DOSTAWCA=1", "NAZWA"));
    EXPECT_EQ(h[2].filterIcon, "~filtrno.ico");
    EXPECT_EQ(h[2].treeRow, 2);
    EXPECT_EQ(h[4].names, h[2].names);
    EXPECT_EQ(h[6].names, h[2].names);
    EXPECT_EQ(fk().PLATNIKVAT, 0) << "the group cleared outright";

    // A filter confirmed in one opening applies in the next.
    FK kind = defaultFk();
    kind.DOST_ODB = 2;
    kind.MIASTO = "Kraków";
    setFk(kind);
    open("close");
    EXPECT_EQ(shown().filterIcon, "~filtryes.ico");
    EXPECT_EQ(shown().names, (Names{"Kowal Adam", "Kowalski Jan"}));
    // The small menu's second item clears it.
    open("press ?KasujWariantowo\nmenu 2\nclose");
    EXPECT_EQ(shown().filterIcon, "~filtrno.ico");
    EXPECT_EQ(shown().names, pageFrom(kUnblocked, "NAZWA", "Kowal Adam"));

    // The list's pop-up menu: the filter window, then its submenu's two items.
    setFk(kind);
    open(
        "key MouseRight\nmenu \"Kasuj filtr kontrahenta <Ctrl+F8>\"\n"
        "key MouseRight\nmenu \"Filtr kontrahenta <F8>\"\nwindow \"Filtr kontrahentów\"\n"
        "type ?FK1:MIASTO Kraków\npress ?OK\n"
        "key MouseRight\nmenu \"Kasuj wszystkie filtry <Ctrl+F10>\"\nclose");
    ASSERT_EQ(screen_->history.size(), 4u);
    EXPECT_EQ(screen_->history[0].names, (Names{"Kowal Adam", "Kowalski Jan"}));
    EXPECT_EQ(screen_->history[1].filterIcon, "~filtrno.ico");
    EXPECT_EQ(screen_->history[2].names, (Names{"Kowal Adam", "Kowalski Jan"}));
    EXPECT_EQ(screen_->history[3].filterIcon, "~filtrno.ico");
    EXPECT_EQ(fk().PLATNIKVAT, 0);
}

TEST_F(ContractorList, ClearingAllFiltersEmptiesTheLocatorAndKeepsTheNode) {
    open(
        "press ?Tab3\ndblclick ?Drzewo 3\nchoose ?Sortowanie 2\ntype ?Lokator 1\n"
        "key Ctrl+F10\nclose");
    const auto& h = screen_->history;
    ASSERT_EQ(h.size(), 6u);
    EXPECT_EQ(h[4].names,
              (Names{"Firma 01", "Firma 10", "Firma 11", "Firma 12", "Firma 13", "Firma 14",
                     "Firma 15", "Firma 16", "Firma 17", "Firma 18", "Firma 19"}));
    EXPECT_EQ(h[5].names, names("ID_GRUPY=202", "NAZWA"));
}

TEST_F(ContractorList, ChoosingGivesTheContractorInTheBuffer) {
    // Opened to choose, at the caller's contractor.
    temba::kontrahent().ID_KONTRAHENTA = 34;
    open("key Enter");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(temba::kontrahent().NAZWA, "Müller GmbH");
    EXPECT_EQ(temba::kontrahent().ID_PLATNIKA, 30);
    EXPECT_EQ(temba::kontrahent().KOD_KONTRAHENTA, 340);
    EXPECT_EQ(temba::kontrahent3().NAZWA, "Kowalski Jan");
    EXPECT_FALSE(shown().chooseHidden);

    // Closing while choosing cancels; a plain list has no Wybierz and closes completed.
    open("key Esc");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    open("press ?Zamknij", 0);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_TRUE(shown().chooseHidden);

    // The pop-up menu's "Wybierz" chooses the row clicked.
    temba::kontrahent() = temba::KONTRAHENT{};
    open("click ?Browse 4\nkey MouseRight\nmenu 1");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(temba::kontrahent().NAZWA, names(kUnblocked, "NAZWA")[3]);
}

}  // namespace
}  // namespace qv::framework
