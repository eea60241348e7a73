// The catalogue's statement and queues.

#include "framework/zestawienia/katalog.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "framework/dispatch/dispatch.h"
#include "framework/variant_window.h"
#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"

namespace qv::framework::katalog {

namespace {

constexpr std::array<Category, 8> kTasks = {{
    {"Wszystkie", "Wszystkie zestawienia", "anal.ico", ""},
    {"Stany i obroty magazynowe", "", "stanobrmag.ico", "STAN_MAG"},
    {"Stany zamówień i rezerwacji", "", "stanzamrez.ico", "STAN_ZAM"},
    {"Analiza sprzedaży i zysku", "", "analsprzedzys.ico", "ANAL_SPRZ"},
    {"Analiza zakupu", "", "dokfin2.ico", "ANAL_ZAKUPU"},
    {"Analizy finansowe", "", "analfin.ico", "ZEST_FIN"},
    {"Rejestry dokumentów", "", "rejestrydok.ico", "REJ_DOK"},
    {"Analiza aktywności osób", "", "analprac.ico", "QF_AktywnoscRR"},
}};

constexpr std::array<Category, 8> kExplorerItems = {{
    {"Wszystkie zestawienia", "", "anal.ico", ""},
    {"Stany i obroty magazynowe", "", "stanobrmag.ico", "STAN_MAG"},
    {"Analiza sprzedaży i zysku", "", "analsprzedzys.ico", "ANAL_SPRZ"},
    {"Analiza zakupu", "", "dokfin2.ico", "ANAL_ZAKUPU"},
    {"Analizy finansowe", "", "analfin.ico", "ZEST_FIN"},
    {"Rejestry dokumentów", "", "rejestrydok.ico", "REJ_DOK"},
    {"Stany zamówień i rezerwacji", "", "stanzamrez.ico", "STAN_ZAM"},
    {"Analiza aktywności osób", "", "analprac.ico", "QF_AktywnoscRR"},
}};

constexpr std::array<std::string_view, 3> kIcons = {"~raport.ico", "~crystal.ico", "~repserv.ico"};

// Colours of a Crystal row whose file is missing (0x00BBGGRR).
constexpr std::int32_t kGrey = 0xC0C0C0;
constexpr std::int32_t kRed = 0x0000FF;

constexpr std::uint8_t kCrystal = 1;
constexpr std::uint8_t kReportServer = 4;
// The export to RAKS, offered only while the company works with RAKS.
constexpr std::int32_t kRaksExport = 34;

std::string userText() {
    return std::to_string(temba::glo().ID_UZYTKOWNIKA);
}

// Every report of the catalogue contexts with the user's id when it is on the user's own list
// (else 0), by context and the order within it. A report kept twice on the list still comes
// once per context.
std::string catalogueStatement() {
    return "select r.nazwa, r.id_raportu, i.id_menu, r.crystal, isnull(r.plik,''), "
           "isnull(u.id_uzytkownika,0) from inter_raportmenu i inner join raport r on "
           "(r.id_raportu=i.id_raportu) left outer join (select distinct id_raportu, "
           "id_uzytkownika from raport_uzytkownika where id_uzytkownika=" +
           userText() +
           ") u on (u.id_raportu=i.id_raportu) where i.id_menu in "
           "('STAN_MAG','STAN_ZAM','ANAL_SPRZ','ZEST_FIN','REJ_DOK','QF_AktywnoscRR',"
           "'ANAL_ZAKUPU') order by i.id_menu, i.kolejnosc";
}

// The catalogue rows of one report (its contexts and its id), in the catalogue's order.
std::string placesStatement(double report) {
    return "select i.id_menu, r.id_raportu from inter_raportmenu i inner join raport r on "
           "(r.id_raportu=i.id_raportu) where r.id_raportu=" +
           db::sqlNumber(report) +
           " and i.id_menu in ('STAN_MAG','STAN_ZAM','ANAL_SPRZ','ZEST_FIN','REJ_DOK',"
           "'QF_AktywnoscRR','ANAL_ZAKUPU') order by i.id_menu, i.kolejnosc";
}

// The file of a Crystal row where the workstation looks for it: with a drive ("C:...") as it
// is, otherwise in the local program directory ("\" read as "/").
std::filesystem::path crystalFile(std::string_view file) {
    if (file.size() > 1 && file[1] == ':') {
        return std::filesystem::path(std::string(file));
    }
    std::string relative(file);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return std::filesystem::path(temba::glo().LOCALPATH) / relative;
}

bool fileExists(std::string_view file) {
    std::error_code error;
    return std::filesystem::exists(crystalFile(qv::clippedView(file)), error);
}

ListRow listRowOf(const CatalogueRow& row) {
    ListRow out;
    out.LINIAR = row.NAZWA;
    out.IDR = row.ID2R;
    out.KONTEKSTR = row.KONTEKST2R;
    out.CRYSTALR = row.CRYSTAL2R;
    out.IKONAR = row.CRYSTAL2R == kCrystal ? 2 : row.CRYSTAL2R == kReportServer ? 3 : 1;
    if (row.DOSTEPNY == 0) {
        out.K1 = kGrey;
        out.K2 = kRed;
        out.K3 = kRed;
    }
    return out;
}

void sortByName(std::vector<ListRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
        return db::compareText(a.LINIAR, b.LINIAR) < 0;
    });
}

}  // namespace

std::span<const Category> tasks() {
    return kTasks;
}

std::span<const Category> explorerItems() {
    return kExplorerItems;
}

std::optional<Queues> load() {
    Queues queues;
    db::ResultChannel& vax = db::VAX();
    if (!vorrun::EXECSQL(catalogueStatement())) {
        return std::nullopt;
    }
    while (vorrun::nextRow(vax)) {
        const double id = parameterValue(vax.value(1));
        const auto whole = static_cast<std::int32_t>(id);
        if (vorrun::DOSTEPDORAPORTUOK(whole) == vorrun::kReportAccessNone) {
            continue;
        }
        if (whole == kRaksExport && temba::glo().WSPOLPRACAZRAKSEM == 0) {
            continue;
        }
        CatalogueRow row;
        row.NAZWA = temba::cutString(vax.value(0), 100);
        row.ID2R = id;
        row.KONTEKST2R = temba::cutString(vax.value(2), 20);
        row.CRYSTAL2R = static_cast<std::uint8_t>(parameterValue(vax.value(3)));
        if (row.CRYSTAL2R == kCrystal && !fileExists(vax.value(4))) {
            row.DOSTEPNY = 0;
        }
        queues.all.push_back(row);
        queues.category.push_back(listRowOf(row));
        if (parameterValue(vax.value(5)) > 0) {
            queues.own.push_back(listRowOf(row));
        }
    }
    vorrun::CLOSESQL();
    sortByName(queues.category);
    sortByName(queues.own);
    return queues;
}

std::optional<std::string> firstPlace(double report) {
    // Only the report's own rows are read: the rights and the RAKS export leave out all of
    // them or none, so its first row in the catalogue's order is its first place.
    db::ResultChannel& vax = db::VAX();
    if (!vorrun::EXECSQL(placesStatement(report))) {
        return std::nullopt;
    }
    std::optional<std::string> place;
    if (vorrun::nextRow(vax)) {
        const auto whole = static_cast<std::int32_t>(parameterValue(vax.value(1)));
        const bool shown = vorrun::DOSTEPDORAPORTUOK(whole) != vorrun::kReportAccessNone &&
                           (whole != kRaksExport || temba::glo().WSPOLPRACAZRAKSEM != 0);
        if (shown) {
            place = temba::cutString(vax.value(0), 20);
        }
    }
    vorrun::CLOSESQL();
    return place;
}

std::vector<ListRow> categoryList(const std::vector<CatalogueRow>& all, std::string_view context) {
    std::vector<ListRow> rows;
    for (const CatalogueRow& row : all) {
        if (context.empty() || row.KONTEKST2R == context) {
            rows.push_back(listRowOf(row));
        }
    }
    sortByName(rows);
    return rows;
}

win::Row displayRow(const ListRow& row) {
    win::Cell cell(row.LINIAR, std::string(kIcons.at(row.IKONAR - 1)));
    cell.foreground = row.K1;
    cell.background = row.K2;
    cell.selectedForeground = row.K3;
    cell.selectedBackground = row.K4;
    return {cell};
}

std::string insertStatement(double report) {
    return " insert into raport_uzytkownika(id_raportu,id_uzytkownika)  values(" +
           db::sqlNumber(report) + "," + userText() + ")";
}

std::string deleteStatement(double report) {
    return "delete raport_uzytkownika where id_raportu=" + db::sqlNumber(report) +
           " and id_uzytkownika=" + userText();
}

}  // namespace qv::framework::katalog
