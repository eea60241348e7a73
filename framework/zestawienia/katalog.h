#pragma once
// The catalogue's queues: the reports of the seven catalogue launch contexts the user may see,
// read once when the window opens, and the two lists built from them (a category's reports and
// the user's own list).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/windows/window.h"

namespace qv::framework::katalog {

// A category of the catalogue: a launch context (empty: every category).
struct Category {
    std::string_view caption;
    std::string_view secondText;
    std::string_view icon;
    std::string_view context;
};

// The task panel's eight tasks, in their order.
std::span<const Category> tasks();
// The explorer panel's eight items, in their order.
std::span<const Category> explorerItems();

// One report under one context of the all-reports queue.
struct CatalogueRow {
    std::string NAZWA;       // STRING(100)
    double ID2R = 0;         // report id
    std::string KONTEKST2R;  // STRING(20), the launch context
    std::uint8_t CRYSTAL2R = 0;
    std::uint8_t DOSTEPNY = 1;  // 0: a Crystal report whose file is missing
};

// A row of the category list or the own list.
struct ListRow {
    std::string LINIAR;  // STRING(100), the name
    std::int32_t K1 = 0;
    std::int32_t K2 = -1;
    std::int32_t K3 = -1;
    std::int32_t K4 = -1;
    std::int32_t IKONAR = 1;  // 1 ~raport.ico, 2 ~crystal.ico, 3 ~repserv.ico
    double IDR = 0;
    std::string KONTEKSTR;  // STRING(20)
    std::uint8_t CRYSTALR = 0;
};

struct Queues {
    std::vector<CatalogueRow> all;
    std::vector<ListRow> category;
    std::vector<ListRow> own;
};

// Reads the catalogue for the logged-in user (GLO:ID_UZYTKOWNIKA): rows without access, and
// report 34 without RAKS co-operation, are left out; a Crystal row's file is looked for. Both
// lists sorted by the name; the category list holds every row. Nothing when the statement
// failed (the driver's text stays in the free-SQL error state).
std::optional<Queues> load();

// The report's first place in the catalogue as the logged-in user sees it: the context of its
// first row in the catalogue's order (context, then the order within it). Nothing when the
// catalogue does not list it for the user or its statement failed.
std::optional<std::string> firstPlace(double report);

// The category list of a context (empty: every row), sorted by the name.
std::vector<ListRow> categoryList(const std::vector<CatalogueRow>& all, std::string_view context);

// A list's row as the list control shows it: the name with its kind's icon and its colours.
win::Row displayRow(const ListRow& row);

// The statements of the own list for the logged-in user.
std::string insertStatement(double report);
std::string deleteStatement(double report);

}  // namespace qv::framework::katalog
