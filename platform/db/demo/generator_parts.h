#pragma once
// Shared state of one generator run and the steps that fill each area.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/demo/demo.h"
#include "platform/db/demo/random.h"

namespace qv::db::demo {

// Money is counted in grosze while generating, so sums are exact.
using Grosze = long long;
inline double money(Grosze value) {
    return static_cast<double>(value) / 100.0;
}

struct Article {
    long long id;
    Grosze netPrice;
    Grosze purchasePrice;
    std::string vatCode;
    int vatRate;
    std::string unit;
    char kind;
    bool dated;  // food with an expiry date and a lot number
};

struct Company {
    long long id;
    std::string city;
    std::vector<long long> warehouses;
    std::vector<long long> customers;  // most important first
    std::vector<long long> suppliers;
    long long retailCustomer = 0;
    std::vector<Article> goods;      // goods and services sold
    std::vector<Article> packaging;  // returnable packaging
    long long cashDesk = 0;
    long long bankAccount = 0;
    // Document type ids by signature.
    std::map<std::string, long long> tradeTypes;
    std::map<std::string, long long> warehouseTypes;
    std::map<std::string, long long> financeTypes;
};

struct Run {
    Run(SqliteConnection& c, const Options& o) : db(c), options(o), random(o.seed) {}

    SqliteConnection& db;
    Options options;
    Random random;
    Counts counts;
    std::vector<Company> companies;
    int firstDay = 0;  // 2025-01-02
    int lastDay = 0;   // 2026-12-31
    long long nextId = 1;
    // Running document numbers per (company, signature, year, month).
    std::map<std::tuple<long long, std::string, int, int>, int> numbers;

    long long newId() { return nextId++; }
    // The next document number of a kind in the month of the day: "FV 12/03/2025".
    std::string documentNumber(long long company, const std::string& signature, int day);
    // A working day (Monday to Friday) between the two days.
    int workingDay(int from, int to);
};

// How a position (alias p) changes its article's stock in its warehouse: a receipt ('P') adds
// its quantity, every other position takes it away.
inline const std::string kStockChange =
    "case p.RODZAJ_POZYCJI when 'P' then p.ILOSC else -p.ILOSC end";

void generateDictionaries(Run& run);
void generateContractors(Run& run);
void generateArticles(Run& run);
void generateDocuments(Run& run);
void generateCatalogue(Run& run);
// The contractors' special cases, after everything else (new ids, a random stream of its own).
void generateContractorCases(Run& run);
// Virtual accounts of a few customers per company (from the ids, no random draws).
void generateVirtualAccounts(Run& run);
// The invoices the VAT invoice printout must show, after everything else (new ids, a random
// stream of its own).
void generateInvoiceCases(Run& run);
// The advance chains and payment cases of the VAT invoice printout, after the invoice cases (new
// ids, a random stream of its own).
void generateAdvanceCases(Run& run);
// The documents the VAT registers must show, after everything else (new ids, a random stream
// of its own).
void generateRegisterCases(Run& run);
// What the RAKS posting exports must find, after everything else (new ids, a random stream of
// its own).
void generateRaksCases(Run& run);
// What the Vemor exchange files and the factoring export must find, after everything else (new
// ids, a random stream of its own).
void generateVemorCases(Run& run);
// The farmer (VAT-RR) and intra-EU acquisition (WNT) invoices' cases, after the Vemor cases (new
// ids, a random stream of its own; at scale 310 and above the benchmark's two long documents).
void generateFarmerEuCases(Run& run);
// The database check journal's functions, categories and findings, and a repair run, after
// everything else (new ids, a random stream of its own).
void generateCheckJournalCases(Run& run);
// The warehouse documents the goods-issue note must show, after everything else (new ids, a
// random stream of its own).
void generateWarehouseCases(Run& run);
// The documents the goods-receipt note and the collective goods receipt must show, after the
// warehouse cases (their articles; new ids, a random stream of its own).
void generateGoodsReceiptCases(Run& run);
// The report wizard's field catalogue, classifier fields and saved reports, after everything
// else (new ids, a random stream of its own).
void generateWizardCases(Run& run);
// The receipt printout's documents, after everything else (new ids, a random stream of its
// own).
void generateReceiptCases(Run& run);
// The cash and bank cases, after everything else (new ids, a random stream of its own).
void generateFinanceCases(Run& run);
// What group printing and the report catalogue meet: receipts beside a day's invoices, interest
// notes, a report under two catalogue contexts and the users' own lists (new ids, no random
// draws).
void generateGroupPrintCases(Run& run);

// A valid-looking tax number (NIP, ten digits with its check digit).
std::string makeNip(Random& random);
// A valid-looking REGON (nine digits with its check digit).
std::string makeRegon(Random& random);
// A 26-digit bank account number (NRB) with valid IBAN check digits.
std::string makeAccountNumber(Random& random, std::string_view bankCode);

// The production orders and their products, after everything else (new ids, a random stream
// of its own).
void generateProductionCases(Run& run);

// The orders the order printouts must show, and at a large scale the benchmarks' long order,
// after everything else (new ids, a random stream of its own).
void generateOrderCases(Run& run);

// What the stock level report and the price-change protocol must find: price kinds, purchase
// prices, default prices and tree categories of every article, the stock cases' articles and
// movements, and price changes, after the order report cases (new ids, a random stream of its
// own).
void generateStockCases(Run& run);

// Once every trade document is written: each one's settlement direction (RODZAJ_PLAT), the
// currency flag 0 on a złoty document, and NULL in DOK_KOREKTY on a document that corrects
// nothing, as "DOK_KOREKTY is null" reads it (a correction keeps its 1; no random draws).
void settleTradeDocumentFlags(Run& run);

// After the articles' stock is settled: the difference between an article's stated stock and
// its positions as an opening balance ("BO", the demo's first day), so that the stock history
// adds up to the stock (no random draws).
void settleOpeningBalances(Run& run);

// The very last step: every issue that names no delivery is linked to the receipts of its
// article in its warehouse, first in, first out (TABELA_POWIAZAN_POZYCJI and HIST_MAG_POM_POZ;
// no random draws).
void linkIssuesToDeliveries(Run& run);

// Last: each article's warehouse, kind in words, stock, reservations and base unit where empty,
// an order position's VAT rate and a company's default account (no random draws).
void settleArticleState(Run& run);

// The orders the order list and the article order reports must show, and at a large scale the
// busy article's benchmark orders, after the farmer and EU cases (new ids, a random stream of
// its own).
void generateOrderReportCases(Run& run);

// The corrections of the correcting invoice printout, after everything else (new ids, a random
// stream of its own).
void generateCorrectionCases(Run& run);

// The stocktaking documents of every warehouse with their rows, the saved sort order of the list
// of stocktaking articles, and the quantity-value statement's corrections and opening stock,
// after the articles' state, opening balances and delivery links are settled (new ids, a random
// stream of its own; at a large scale the benchmark's stocktaking of a whole warehouse).
void generateStocktakingCases(Run& run);

// What the turnover summary, the document registers, the liquidity analysis and the returns
// statements must find: service document types, the financial types' kinds of operation,
// documents in the register modes, returns from customers and to suppliers, two stored
// liquidity analyses; after the stocktaking cases (new ids, a random stream of its own; the
// returns and the larger analysis grow with the scale).
void generateTurnoverCases(Run& run);

// What the detailed histories, the goods ranking and the issue-document register must find:
// deliveries wholly, partly and never issued, receipt corrections, issues without a trade
// document, two articles of one name; before the delivery links are made, so that the linking
// step takes these issues from their receipts (new ids, a random stream of its own).
void generateAnalysisCases(Run& run);
// The very last step: every warehouse document's PRZYCHOD and ROZCHOD from its type's kind (no
// random draws).
void settleWarehouseDirections(Run& run);
// What the receipt and issue histories and the state of deliveries must find: articles received,
// corrected (quantity, price, nothing), issued and held, on net and gross documents and in
// cartons, and the marks of two users, after everything else (new ids, a random stream of its
// own).
void generateHistoryCases(Run& run);
// What the cash-register sales-buffer reports and the returns to suppliers must find: read-outs
// of the registers with their lines (growing with the scale), and returns to suppliers in the
// second warehouse, after everything else (new ids, a random stream of its own).
void generateBufferCases(Run& run);
// The very last step: every warehouse document's PRZYCHOD and ROZCHOD from its type's kind (no
// random draws).
void settleWarehouseDirections(Run& run);

}  // namespace qv::db::demo
