// WYDRUKGRUPOWY: the marks read on a cursor of their own, each document's kind looked up and its
// default printout run through the print-configuration window or the report choice.

#include "framework/wydruk_grupowy/wydruk_grupowy.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/output_state.h"
#include "framework/choice/choice.h"
#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/variant_window.h"
#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {

namespace {

constexpr std::string_view kQuestion = "Czy chcesz wykonać grupowy wydruk zaznaczonych dokumentów?";

// The kind statements; the document's id follows.
constexpr std::string_view kWarehouseKind =
    "select t.rodzaj from dokument_magazynowy d, typ_dokumentu_magazynowego t where "
    "t.id_typu=d.id_typu and d.id_dok_magazynowego=";
constexpr std::string_view kFinancialKind =
    "select t.sygnatura from dokument_finansowy d, typ_dokumentu_finansowego t where "
    "t.id_typu=d.id_typu and d.id_dokumentu_finansowego=";
constexpr std::string_view kTradeKind =
    "select t.sygnatura from dokument_handlowy d, typ_dokumentu_handlowego t where "
    "t.id_typu=d.id_typu and d.id_dokumentu_handlowego=";
constexpr std::string_view kSettlement =
    "select typ_dok,pozostalo from rozrachunek_v where id_rozrachunku=";

// A kind is kept in 29 characters.
constexpr std::size_t kKindLength = 29;

// The flag is 1 for the batch and 0 again however the batch ends.
class GroupPrinting {
  public:
    GroupPrinting() { app::outputState().TrybWydrukuGrupowego = 1; }
    ~GroupPrinting() { app::outputState().TrybWydrukuGrupowego = 0; }
    GroupPrinting(const GroupPrinting&) = delete;
    GroupPrinting& operator=(const GroupPrinting&) = delete;
};

// Kinds, signatures and settlement types are compared exactly, trailing blanks not counting.
bool is(std::string_view text, std::string_view value) {
    return qv::clippedView(text) == value;
}

bool userWantsBatch() {
    return win::message(kQuestion, vorrun::kTitlePytanie, win::Icon::Question,
                        win::button::Yes + win::button::No, win::button::No) == win::button::Yes;
}

// The single value of a kind statement; empty when the statement fails or finds nothing.
std::string kindOf(std::string_view statement, double document) {
    return temba::cutString(vorrun::FUNCSQL(std::string(statement) + db::sqlNumber(document)),
                            kKindLength);
}

// The launch context, report and keep flag of a warehouse document's kind.
struct WarehousePrintout {
    std::string_view kind;
    std::string_view context;  // empty: KONTEKST is left as it is
    double report;
    std::uint8_t keepContext;
};

constexpr std::array<WarehousePrintout, 8> kWarehousePrintouts = {{
    {"Rozchód", "QD_WZ", 3, 0},
    {"Sprzedaż usług", "QD_WZ", 3, 0},
    {"Przychód", "QD_PZ", 4, 0},
    {"Zakup usług", "QD_PZ", 4, 0},
    {"Korekta rozchodu", "QD_WZk", 2, 1},
    {"Korekta przychodu", "QD_PZk", 53, 1},
    {"MW", "", 15, 0},
    {"MP", "", 16, 0},
}};

void printWarehouseDocument(double document) {
    const std::string kind = kindOf(kWarehouseKind, document);
    for (const WarehousePrintout& printout : kWarehousePrintouts) {
        if (is(kind, printout.kind)) {
            if (!printout.context.empty()) {
                temba::parametryRaportu().KONTEKST = std::string(printout.context);
            }
            EXECRAP(printout.report, document, 0, printout.keepContext);
            return;
        }
    }
}

void printFinancialDocument(double document) {
    const std::string signature = kindOf(kFinancialKind, document);
    temba::parametryRaportu().ID_STRING = signature;
    double report = 0;
    if (is(signature, "KP") || is(signature, "KW")) {
        report = 111;
    } else if (is(signature, "PW")) {
        report = 112;
    } else if (is(signature, "BP")) {
        report = 117;
    } else if (is(signature, "K")) {
        report = 113;
    }
    if (report != 0) {
        EXECRAP(report, document, 0, 0);
    }
}

// The default launch context of a trade document's signature.
struct TradePrintout {
    std::string_view signature;
    std::string_view context;
};

constexpr std::array<TradePrintout, 8> kTradePrintouts = {{
    {"FV", "QD_FV_S_Dom"},
    {"FVk", "QD_FVk_S_Dom"},
    {"FR", "QZ_FVRR_Z_Dom"},
    {"FW", "QD_FV_W_Dom"},
    {"FUE", "QD_FV_W_Dom"},
    {"PR", "QD_Paragon_S_Dom"},
    {"FZ", "QD_FV_Z_Dom"},
    {"FZUE", "QD_FV_Z_WNT"},
}};

// The bill prints through the print-configuration window, not through a choice.
constexpr std::string_view kBill = "RZ";
constexpr double kBillReport = 23;

void printTradeDocument(double document) {
    const std::string signature = kindOf(kTradeKind, document);
    if (is(signature, kBill)) {
        EXECRAP(kBillReport, document, 0, 0);
        return;
    }
    for (const TradePrintout& printout : kTradePrintouts) {
        if (is(signature, printout.signature)) {
            WYBIERZ_RAPORT(printout.context, "", document);
            return;
        }
    }
}

void printSettlement(double settlement) {
    db::ResultChannel& vax = db::VAX();
    if (!vorrun::EXECSQL(std::string(kSettlement) + db::sqlNumber(settlement)) ||
        !vorrun::nextRow(vax)) {
        vorrun::CLOSESQL();
        return;
    }
    const std::string type = vax.value(0);
    const double remaining = parameterValue(vax.value(1));
    vorrun::CLOSESQL();
    if (is(type, "n")) {
        EXECRAP(101, settlement, 0, 0);
    } else if (remaining > 0) {
        EXECRAP(102, settlement, 0, 0);
    }
}

// The order's number and kind text, read from the order view by its key.
struct Order {
    std::string number;
    std::string kind;
};

std::optional<Order> fetchOrder(double id) {
    try {
        auto cursor = db::currentConnection()->run(
            "select NUMER, RODZAJ_TXT from ZAMOWIENIE_V where ID_ZAMOWIENIA=" + db::sqlNumber(id));
        if (!cursor->next()) {
            return std::nullopt;
        }
        return Order{cursor->text(0), cursor->text(1)};
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

void printOrder(double id) {
    const std::optional<Order> order = fetchOrder(id);
    if (!order) {
        return;
    }
    temba::parametryRaportu().ID_STRING = order->number;
    if (is(order->kind, "od odbiorcy")) {
        WYBIERZ_RAPORT("QZ_Zamowienia1_Dom", "", id);
    } else if (is(order->kind, "do dostawcy")) {
        WYBIERZ_RAPORT("QZ_Zamowienia2_Dom", "", id);
    }
}

void printDocument(std::uint8_t usage, double document) {
    switch (usage) {
        case kMarksWarehouseDocuments:
            printWarehouseDocument(document);
            break;
        case kMarksFinancialDocuments:
            printFinancialDocument(document);
            break;
        case kMarksTradeDocuments:
            printTradeDocument(document);
            break;
        case kMarksSettlements:
            printSettlement(document);
            break;
        case kMarksProductionOrders:
            EXECRAP(26, document, 0, 0);
            break;
        case kMarksOrders:
            printOrder(document);
            break;
        default:
            break;
    }
}

std::vector<std::size_t> channelWidths(const db::ResultChannel& channel) {
    std::vector<std::size_t> widths;
    for (std::size_t k = 0; k < channel.capacity(); ++k) {
        widths.push_back(channel.width(k));
    }
    return widths;
}

}  // namespace

std::uint8_t WYDRUKGRUPOWY(std::uint8_t usage) {
    if (!userWantsBatch()) {
        return 0;
    }
    GroupPrinting batch;
    // The marks are read on a channel of their own (VAX1's shape), so the reports run inside
    // the loop have the thread's VAX, VAX1 and VAX2 to themselves.
    db::ResultChannel marks(channelWidths(db::VAX1()));
    const std::string sql = "select id from zaznaczone where uzycie=" + std::to_string(usage) +
                            " and id_sesji=" + std::to_string(temba::glo().ID_UZYTKOWNIKA);
    if (vorrun::runOn(marks, sql)) {
        while (vorrun::nextRow(marks)) {
            printDocument(usage, parameterValue(marks.value(0)));
        }
    }
    marks.close();
    return 1;
}

}  // namespace qv::framework
