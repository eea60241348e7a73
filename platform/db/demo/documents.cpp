// Sales and purchase invoices, receipts, corrections, warehouse transfers, orders, and the
// payments and settlements that follow them.

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

// One position of a document being made.
struct Line {
    // Points into the goods or packaging of the company and is not owned. It must be set before
    // finish, totalsOf or a writer method sees the line, since they all read through it without a
    // null check.
    const Article* article = nullptr;
    long long quantityMilli = 0;  // thousandths of the unit
    Grosze listPrice = 0;         // net unit price before the discount
    // Whole grosze with the fraction cut off. Net, gross and the document totals all come from
    // this price, not from listPrice.
    Grosze price = 0;             // net unit price after the discount
    int discount = 0;             // percent off the list price
    // Set by DocumentWriter::finish from quantity and price. Both this and gross go stale when
    // either of those changes until finish is called again.
    Grosze net = 0;
    Grosze gross = 0;
    // Stays 0 until writePositions gives the position its id. A second call with the same vector
    // replaces it.
    long long id = 0;
    // The order and order line ids are filled in by writeOrder. They stay 0 for a line that was
    // never ordered, and linkOrder relies on that to skip it.
    long long order = 0;
    long long orderLine = 0;
};

// VAT per rate of a document, and its totals.
struct Totals {
    std::map<std::string, std::pair<Grosze, Grosze>> byRate;  // code → (net, VAT)
    Grosze net = 0;
    Grosze vat = 0;
    Grosze gross() const { return net + vat; }
};

// Value in grosze of a quantity in thousandths, with halves rounded away from zero. 1.5 units at
// 3.33 give 1500 * 333 = 499500, which becomes 500 grosze. The negative branch mirrors this,
// because integer division cuts toward zero and adding 500 to a negative product would round it
// differently.
Grosze value(long long quantityMilli, Grosze price) {
    const long long product = quantityMilli * price;
    return product >= 0 ? (product + 500) / 1000 : -((-product + 500) / 1000);
}

// The rate is a whole percentage. A net of 1050 at 23 gives 24150, which is rounded to 242. The
// sign is handled as in value, so a negative amount has exactly the opposite VAT of the positive
// one.
Grosze vatOf(Grosze net, int rate) {
    const long long product = net * rate;
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

// A price less a discount of so many per cent, rounded to the grosz as a printout rounds it.
Grosze discounted(Grosze price, int discount) {
    // Adding 50 before the division rounds halves up, which holds for prices of zero or more.
    // There is no branch for negative prices as there is in vatOf.
    return (price * (100 - discount) + 50) / 100;
}

// The price a position states before its discount. The sale's price is the list price less the
// discount cut to the grosz; where rounding that would give a grosz more, the position states a
// price a grosz lower, so that its price before the discount, less the discount and rounded, is
// the price its value was made from.
Grosze priceBeforeDiscount(Grosze list, int discount, Grosze price) {
    Grosze before = list;
    // Take a list price of 990 less 5 %. The sale price is cut to 940, but 990 less the discount
    // rounds to 941, so the price goes down to 989, which rounds to 940. Lowering the price by one
    // grosz lowers the rounded result by at most one, so the loop cannot skip past the wanted
    // price. Without a discount it never runs.
    while (before > 0 && discounted(before, discount) > price) {
        --before;
    }
    return before;
}

// VAT is worked out once per rate from the summed net, not added up from the lines. Two lines of
// 1050 net at 23 % have 242 VAT each, 484 together, while the document states 483 for 2100. The
// gross of a document can therefore differ slightly from the sum of its lines' gross.
Totals totalsOf(const std::vector<Line>& lines, int sign = 1) {
    Totals totals;
    std::map<std::string, int> rates;
    for (const Line& line : lines) {
        totals.byRate[line.article->vatCode].first += sign * line.net;
        // The numeric rate is kept beside the code because Totals stores only codes. Lines that
        // share a code are expected to share a rate; the last one read is used.
        rates[line.article->vatCode] = line.article->vatRate;
    }
    for (auto& [code, sums] : totals.byRate) {
        sums.second = vatOf(sums.first, rates[code]);
        totals.net += sums.first;
        totals.vat += sums.second;
    }
    return totals;
}

// Subtracts net and VAT rate by rate, taking the two VAT amounts as already rounded. Going from
// 2100 net to 1050 at 23 % changes VAT by 242 - 483 = -241, whereas VAT computed afresh on -1050
// would be -242. The correction thus adds up exactly with the invoice to the state after it.
Totals difference(const Totals& after, const Totals& before) {
    Totals delta;
    for (const auto& [code, sums] : after.byRate) {
        delta.byRate[code] = sums;
    }
    for (const auto& [code, sums] : before.byRate) {
        // operator[] creates a zero pair for a rate that only the earlier state has, so that rate
        // comes out as a full negative amount instead of being lost.
        auto& target = delta.byRate[code];
        target.first -= sums.first;
        target.second -= sums.second;
    }
    for (const auto& [code, sums] : delta.byRate) {
        delta.net += sums.first;
        delta.vat += sums.second;
    }
    return delta;
}

// The header of a trade document as it is written.
struct TradeHeader {
    long long id = 0;
    // Not owned. It points at an element of the run's companies, and headers kept for corrections
    // still use it after sales() has ended, so that container must not move its elements in
    // between.
    const Company* company = nullptr;
    long long warehouse = 0;
    // Must be a key of the company's tradeTypes, where writeTrade looks up the document type.
    std::string signature;
    std::string kind;  // s, ks, z, kz
    std::string number;
    int issued = 0;
    int due = 0;
    // Only "przelew" is treated as a deferred payment. settle takes every other form, "karta"
    // included, as paid at once through the cash desk.
    std::string form;
    long long contractor = 0;
    std::string priceBasis = "Netto";
    // Copied by writeWarehouseDocument into the goods document made for this trade document.
    // receipts() is the place that changes it.
    long long corrected = 0;
    // header() sets this to the document's own id, and corrections() replaces it with the id of
    // the invoice being corrected.
    long long original = 0;
    Grosze paidAtIssue = 0;
    int registration = 0;  // TRYBREJESTRACJI: 2 for an invoice for a receipt
};

// How far a trade document's settlement is paid: settled in full (ROZLICZONY 1) on the day of
// its last payment (DATA_OST_ROZLICZENIA), or not (0, no day).
struct Settled {
    bool full = false;
    int lastPayment = 0;
};

// Sums of the cash and bank reports: (company, K or B, year, month) → (id, signed sum).
using ReportKey = std::tuple<long long, char, int, int>;

// Turns drawn lines into rows, with one bulk insert for each table it fills. The Line vector
// carries state between calls: writeOrder stores order ids in it, writePositions stores position
// ids, and linkOrder needs both. Payments also add to monthly report sums in memory, which become
// rows only in writeCashAndBankReports.
class DocumentWriter {
  public:
    // The column lists fix the order in which the row() calls below pass their values. Columns
    // appended through joined come last, so their values must stay at the end of the call; a
    // column added or moved here needs the same change there.
    explicit DocumentWriter(Run& run)
        : run_(run),
          trade_(run.db, "DOKUMENT_HANDLOWY",
                 columns::joined(columns::kTradeDocument, {"DATA_WPLYWU", "DATA_OST_ROZLICZENIA"})),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          warehouse_(run.db, "DOKUMENT_MAGAZYNOWY",
                     {"ID_DOK_MAGAZYNOWEGO",
                      "ID_FIRMY",
                      "ID_MAGAZYNU",
                      "ID_MAGAZYNU_DOCELOWEGO",
                      "ID_TYPU",
                      "NUMER",
                      "DATA",
                      "ID_KONTRAHENTA",
                      "ID_DOKUMENTU_HANDLOWEGO",
                      "ID_RO",
                      "ID_FZAL_ORG",
                      "ID_DOK_KORYGOWANEGO",
                      "ID_PRACOWNIKA",
                      "ID_UZYTKOWNIKA",
                      "TRYBREJESTRACJI",
                      "WARTOSC_NETTO",
                      "WARTOSC_BRUTTO",
                      "ODEBRAL",
                      "UWAGI",
                      "DOK_ZABLOKOWANY",
                      "SEMAFOR",
                      "BRUTTO_NETTO"}),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(columns::kWarehousePositionHead, {"CENA_NETTO_WAL",
                                                                       "CENA_BRUTTO_WAL",
                                                                       "RABAT",
                                                                       "RABAT2",
                                                                       "WARTOSC_NETTO",
                                                                       "WARTOSC_BRUTTO",
                                                                       "WARTOSC_NETTO_WAL",
                                                                       "WARTOSC_BRUTTO_WAL",
                                                                       "CENA_ZAKUPU",
                                                                       "CN_SPRZ_PZ",
                                                                       "CB_SPRZ_PZ",
                                                                       "RODZAJ_ARTYKULU",
                                                                       "RODZAJ_POZYCJI",
                                                                       "TRYBREJESTRACJI",
                                                                       "ID_POZ_ORYGINALNEJ",
                                                                       "ID_POZ_KORYGOWANEJ",
                                                                       "POZ_KOREKTY",
                                                                       "OPIS",
                                                                       "NR_SERII",
                                                                       "DATA_WAZNOSCI",
                                                                       "OPAKOWANIA_PRZYJETO",
                                                                       "OPAKOWANIA_WYDANO",
                                                                       "ID_POZ_ZAM",
                                                                       "ID_POZ_ZAM_ZAL"})),
          serials_(run.db, "KOD_EGZEMPLARZA", columns::kSerialCode),
          finance_(run.db, "DOKUMENT_FINANSOWY", columns::kFinanceDocument),
          settlements_(run.db, "ROZRACHUNEK", columns::kSettlement),
          payments_(run.db, "INTER_FIN_ROZRACH", columns::kPaymentLink),
          orders_(run.db, "ZAMOWIENIE", columns::kOrder),
          orderLines_(run.db, "POZYCJA_ZAMOWIENIA", columns::kOrderPosition),
          orderLinks_(run.db, "TABELA_POWIAZAN_ZAMOWIEN", columns::kOrderLink),
          purchaseValues_(run.db, "WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO",
                          {"ID_DOK_HANDLOWEGO", "WARTOSC_ZAKUPU_NETTO"}) {}

    // Draws the positions of a sale (purchase = false) or a purchase.
    std::vector<Line> drawLines(const Company& company, long long count, bool purchase) {
        Random& random = run_.random;
        std::vector<Line> lines;
        for (long long i = 0; i < count; ++i) {
            Line line;
            line.article = &company.goods[random.skewed(company.goods.size())];
            const bool weighed = line.article->unit == "kg";
            const long long amount = random.between(1, purchase ? 200 : 40);
            // Drawn for every article, weighed or not, so the unit does not change how many random
            // numbers a quantity takes. With amount 3 and grams 250, an article sold by the
            // kilogram gets 3250 thousandths and any other gets 3000.
            const long long grams = random.between(0, 999);
            line.quantityMilli = amount * 1000 + (weighed ? grams : 0);
            line.discount =
                purchase ? 0
                         : static_cast<int>(random.pick(std::span<const long long>(kDiscounts)));
            const Grosze list = purchase ? line.article->purchasePrice : line.article->netPrice;
            // The division cuts the fraction off instead of rounding: 990 less 5 % is 940.5 and
            // becomes 940. priceBeforeDiscount on the next line then finds a list price that
            // agrees with this result.
            line.price = list * (100 - line.discount) / 100;
            line.listPrice = priceBeforeDiscount(list, line.discount, line.price);
            finish(line);
            lines.push_back(line);
        }
        // Sales sometimes get a packaging line as well. The chance comes before the test for empty
        // packaging, so a sale uses up this draw whether or not the company has packaging;
        // swapping the two would shift all later random values for a company without any.
        if (!purchase && random.chance(0.05) && !company.packaging.empty()) {
            Line crate;
            crate.article = &company.packaging.front();
            crate.quantityMilli = random.between(1, 10) * 1000;
            crate.price = crate.article->netPrice;
            crate.listPrice = crate.price;
            finish(crate);
            lines.push_back(crate);
        }
        return lines;
    }

    // Uses the article's purchase price, not the price on the line, so discounts play no part.
    // Each line is rounded before it is added.
    static Grosze purchaseValue(const std::vector<Line>& lines) {
        Grosze cost = 0;
        for (const Line& line : lines) {
            cost += value(line.quantityMilli, line.article->purchasePrice);
        }
        return cost;
    }

    // Derives net and gross from quantity and price, rounding VAT on the single line. It has to
    // run again after any change of quantity, which is why corrections() calls it for each
    // returned line.
    static void finish(Line& line) {
        line.net = value(line.quantityMilli, line.price);
        line.gross = line.net + vatOf(line.net, line.article->vatRate);
    }

    // A trade document with its VAT rows. A purchase document came in on its issue day
    // (DATA_WPLYWU); the settled state is its settlement's, for the cash-method registers.
    void writeTrade(const TradeHeader& h, const Totals& totals, const Settled& settled = {}) {
        // The kind is read by its letters: a leading k marks a correction, and z or kz a purchase.
        // These two flags decide the correction columns and whether an arrival date is written.
        const bool correction = h.kind[0] == 'k';
        const bool purchase = h.kind == "z" || h.kind == "kz";
        // The last two values match the columns appended in the constructor. The arrival day is
        // null for sales, and the day of the last payment is null unless the document is settled
        // in full, so a part payment leaves no date here.
        trade_.row(h.id, h.company->id, h.warehouse, h.company->tradeTypes.at(h.signature), h.kind,
                   correction ? 0 : 1, correction ? 1 : 0, h.number, Null{}, h.company->city,
                   h.issued, h.issued, h.due, h.form, h.contractor, "k", h.contractor, 2LL, 2LL,
                   h.priceBasis, "", "", money(totals.net), money(totals.gross()),
                   money(totals.net), money(totals.gross()), money(h.paidAtIssue),
                   money(h.paidAtIssue), 0.0, "PLN", 1.0, h.issued, 0, 0, 0, h.company->bankAccount,
                   0, 0, 0LL, 0LL, h.corrected, h.original, h.id, h.registration, 0, Null{},
                   h.signature == "PR" ? 1 : 0, settled.full ? 1 : 0,
                   purchase ? std::optional<int>(h.issued) : std::nullopt,
                   settled.full ? std::optional<int>(settled.lastPayment) : std::nullopt);
        // One row for each code in the totals. A correction also gets rows for rates whose amounts
        // did not change, with zero values.
        for (const auto& [code, sums] : totals.byRate) {
            vat_.row(h.id, code, money(sums.first), money(sums.second), money(sums.first),
                     money(sums.second));
        }
    }

    // A warehouse document; one of a trade document states that document's prices (Netto or
    // Brutto), one of its own (a transfer) none.
    long long writeWarehouseDocument(const Company& company, const std::string& signature,
                                     long long warehouse, long long target, int day,
                                     long long contractor, const TradeHeader* trade,
                                     long long corrected, const std::vector<Line>& lines) {
        // The caller passes the returned id on to writePositions, since the header and its
        // positions are written separately.
        const long long id = run_.newId();
        // The sums come from the lines, with VAT rounded line by line, while the trade document
        // computes VAT per rate. An empty line list gives a document worth zero, as for the RO
        // example.
        Grosze net = 0;
        Grosze gross = 0;
        for (const Line& line : lines) {
            net += line.net;
            gross += line.gross;
        }
        warehouse_.row(
            id, company.id, warehouse, target, company.warehouseTypes.at(signature),
            run_.documentNumber(company.id, signature, day), day, contractor,
            trade != nullptr ? trade->id : 0LL, 0LL, 0LL, corrected, 3LL, 3LL, 0, money(net),
            money(gross), "", "", 0, Null{},
            trade != nullptr ? std::optional<std::string>(trade->priceBasis) : std::nullopt);
        return id;
    }

    // Writes the positions; each gets its id. issue = true for issues ('R'), false for
    // receipts ('P'). originals: the corrected positions, one per line, for a correction.
    void writePositions(std::vector<Line>& lines, long long warehouseDocument,
                        long long tradeDocument, long long warehouse, int day, bool issue,
                        const std::vector<Line>* originals = nullptr) {
        // Each line gets a new id that is written back into the vector, and that id is what
        // linkOrder and later corrections refer to. Any order must have been written before this
        // call, because the row also stores line.orderLine.
        Random& random = run_.random;
        int number = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line& line = lines[i];
            const Article& a = *line.article;
            line.id = run_.newId();
            // Lines are paired by index, so the originals must have the same length and order as
            // the lines and must be a different vector. The same vector would already hold the new
            // id at this point.
            const long long corrected = originals != nullptr ? (*originals)[i].id : 0;
            // An ordinary position is its own original. A correcting one points to the position it
            // corrects.
            const long long original = originals != nullptr ? corrected : line.id;
            const bool packaging = a.kind == 'O';
            const double quantity = static_cast<double>(line.quantityMilli) / 1000.0;
            const Grosze grossPrice = line.listPrice + vatOf(line.listPrice, a.vatRate);
            // Only dated articles draw a lot and a shelf life. They are drawn in separate
            // statements, which fixes their order; as arguments of a single call the order would
            // be unspecified in C++.
            const long long lot = a.dated ? random.between(100, 999) : 0;
            const long long shelfLife = a.dated ? random.between(10, 60) : 0;
            std::string serial;
            if (a.dated) {
                int year = 0;
                int month = 0;
                yearMonth(day, year, month);
                char text[32];
                // Year, month and lot are joined without separators. A document of June 2024 with
                // lot 345 gives L2406345. The lot is between 100 and 999, so the text has a fixed
                // length of eight characters.
                std::snprintf(text, sizeof text, "L%02d%02d%03lld", year % 100, month, lot);
                serial = text;
            }
            const int expiry = a.dated ? day + static_cast<int>(shelfLife) : 0;
            // Position numbers start at 1 in each document. The discount is written as a negative
            // percentage, so 5 % off is -5. A packaging quantity goes into the received column on
            // a receipt and into the issued column on an issue; other articles have 0 in both.
            positions_.row(line.id, warehouseDocument, tradeDocument, warehouse, a.id, ++number,
                           quantity, a.unit, 1.0, a.vatCode, money(line.listPrice),
                           money(grossPrice), money(line.listPrice), money(grossPrice),
                           static_cast<double>(-line.discount), 0.0, money(line.net),
                           money(line.gross), money(line.net), money(line.gross),
                           money(a.purchasePrice), money(a.netPrice),
                           money(a.netPrice + vatOf(a.netPrice, a.vatRate)), std::string(1, a.kind),
                           issue ? "R" : "P", 0, original, corrected != 0 ? corrected : line.id,
                           originals != nullptr ? 1 : 0, "", serial, expiry,
                           packaging && !issue ? quantity : 0.0,
                           packaging && issue ? quantity : 0.0, line.orderLine, 0LL);
            // The chance is drawn only for undated articles of kind T. The serial codes refer to
            // line.id, so they can be written only after the id has been set above.
            if (a.kind == 'T' && !a.dated && random.chance(0.02)) {
                writeSerialCodes(line);
            }
        }
    }

    void writeSerialCodes(const Line& line) {
        // Whole units only, and no more than three codes. A quantity of 2500 thousandths gives two
        // codes and one of 500 gives none.
        const long long count = std::min<long long>(line.quantityMilli / 1000, 3);
        for (long long i = 0; i < count; ++i) {
            char code[32];
            // Building the code from the position id keeps it distinct between positions. Position
            // 1234 gets SN000001234-1, then SN000001234-2.
            std::snprintf(code, sizeof code, "SN%09lld-%lld", line.id, i + 1);
            serials_.row(run_.newId(), line.id, code);
        }
    }

    // A payment of a settlement (a positive amount) by a new cash or bank document.
    void pay(const Company& company, long long settlement, long long payer, bool sale, bool cash,
             Grosze amount, int day, const std::string& title, int atIssue) {
        const std::string signature = cash ? (sale ? "KP" : "KW") : (sale ? "BP" : "BW");
        const long long id = run_.newId();
        int year = 0;
        int month = 0;
        yearMonth(day, year, month);
        // Payments of the same company, kind and month share one report. Its id is drawn when the
        // first of them arrives, so that the finance rows can refer to the report before its own
        // row is written.
        auto [entry, added] =
            reports_.try_emplace(ReportKey{company.id, cash ? 'K' : 'B', year, month}, 0, 0);
        if (added) {
            entry->second.first = run_.newId();
        }
        // Money from sales raises the report's sum and money for purchases lowers it. The amount
        // itself stays positive in the finance and payment rows.
        entry->second.second += sale ? amount : -amount;
        finance_.row(id, company.id, company.financeTypes.at(signature), entry->second.first,
                     cash ? company.cashDesk : company.bankAccount,
                     run_.documentNumber(company.id, signature, day), day, "k", payer,
                     money(amount), money(amount), "PLN", title, 2LL, 0, 0);
        payments_.row(run_.newId(), id, settlement, money(amount), money(amount), atIssue, 0.0,
                      0LL);
    }

    // The settlement of a trade document with its payments (a negative value is a
    // correction that lowers what is owed and is left open); whether they pay it in full.
    Settled settle(const TradeHeader& h, Grosze gross, bool sale) {
        Random& random = run_.random;
        // Drawn before the payments are made because each payment row refers to it. The settlement
        // row itself comes last, as it needs the sum paid.
        const long long id = run_.newId();
        const bool cash = h.form != "przelew";
        Grosze paid = 0;
        int lastPayment = 0;
        std::vector<std::pair<Grosze, int>> plan;
        if (gross > 0 && cash) {
            // Transfers get payments only when they fell due more than 30 days before the end of
            // the period. Later ones, and any gross of zero or less, keep an empty plan and stay
            // open.
            plan.emplace_back(gross, h.issued);
        } else if (gross > 0 && h.due < run_.lastDay - 30) {
            const double roll = random.unit();
            const int late = static_cast<int>(random.between(-10, 20));
            // The payment falls between 10 days before and 20 days after the due day. The clamp
            // holds it between the issue day and the last day of the period even if those ranges
            // or the terms of payment are changed.
            const int day = std::clamp(h.due + late, h.issued, run_.lastDay);
            // About 80 % of these invoices are paid in full, 12 % by half and 8 % not at all. Half
            // is cut to whole grosze: of 1001, 500 is paid and 501 remains.
            if (roll < 0.8) {
                plan.emplace_back(gross, day);
            } else if (roll < 0.92) {
                plan.emplace_back(gross / 2, day);
            }
        }
        for (const auto& [amount, day] : plan) {
            const int paidOn = run_.workingDay(day, day);
            // The mark for a payment made at issue compares the planned day, not paidOn, so it
            // does not depend on what workingDay returns.
            pay(*h.company, id, h.contractor, sale, cash, amount, paidOn, "Zapłata za " + h.number,
                cash && day == h.issued ? 2 : 1);
            paid += amount;
            lastPayment = paidOn;
        }
        settlements_.row(id, h.company->id, "h", h.id, h.number, h.issued, h.due, "k", h.contractor,
                         sale ? "N" : "Z", money(gross), money(paid), money(gross - paid), "PLN",
                         1.0, money(gross), money(paid), money(gross - paid), 0.0, lastPayment);
        // A gross of zero does not count as settled in full although nothing is owed, because paid
        // must be above zero. A correction in which no goods came back ends up like this.
        return {paid > 0 && paid == gross, lastPayment};
    }

    // What the goods of a sale cost (WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO): the positions'
    // quantities at their purchase prices; a correction's is the change, as its values are.
    void writePurchaseValue(long long tradeDocument, const std::vector<Line>& lines,
                            const std::vector<Line>* before = nullptr) {
        // For a correction the earlier cost is taken off. Four units costing 250 each, reduced to
        // two, give 500 - 1000 = -500.
        Grosze cost = purchaseValue(lines);
        if (before != nullptr) {
            cost -= purchaseValue(*before);
        }
        purchaseValues_.row(tradeDocument, money(cost));
    }

    // An order of the lines, placed a few days before the day; links each line to its
    // order line when realised.
    void writeOrder(const Company& company, long long warehouse, long long contractor,
                    bool fromCustomer, int day, std::vector<Line>& lines, bool realised) {
        const long long id = run_.newId();
        const std::string signature = fromCustomer ? "ZO" : "ZD";
        // Both numbers are drawn for every order, though the customer number is used only for
        // customer orders. Orders to suppliers therefore consume as many random values as orders
        // from customers.
        const long long ahead = run_.random.between(1, 7);
        const long long customerNumber = run_.random.between(1000, 9999);
        // An order for one of the first days would otherwise be dated before the period begins.
        const int placed = std::max(run_.firstDay, day - static_cast<int>(ahead));
        Grosze net = 0;
        Grosze gross = 0;
        for (const Line& line : lines) {
            net += line.net;
            gross += line.gross;
        }
        orders_.row(id, company.id, warehouse, fromCustomer ? "O" : "D",
                    run_.documentNumber(company.id, signature, placed),
                    fromCustomer ? "ZK/" + std::to_string(customerNumber) : std::string(), placed,
                    day, contractor, 2LL, realised ? "zrealizowane" : "otwarte", money(net),
                    money(gross), "", 0);
        for (Line& line : lines) {
            // The ids go back into the caller's lines. writePositions then stores the order line
            // with the position, and linkOrder joins the two, so an order has to be written before
            // the goods document.
            line.order = id;
            line.orderLine = run_.newId();
            const double quantity = static_cast<double>(line.quantityMilli) / 1000.0;
            // An order is realised entirely or not at all: the second quantity repeats the first
            // or is 0.
            orderLines_.row(line.orderLine, id, line.article->id, quantity,
                            realised ? quantity : 0.0, line.article->unit, line.article->vatCode,
                            money(line.price),
                            money(line.price + vatOf(line.price, line.article->vatRate)),
                            money(line.net), money(line.gross));
        }
    }

    // Call this after writePositions, when line.id is known. It may be called for documents
    // without an order as well, since their lines have no orderLine and produce no rows.
    void linkOrder(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (line.orderLine != 0) {
                orderLinks_.row(line.orderLine, line.order, line.id);
            }
        }
    }

    // Must run after the last payment, because any payment can still add to an earlier month.
    void writeCashAndBankReports() {
        BulkInsert reports(run_.db, "RAPORT_KAS_BANK", columns::kCashBankReport);
        std::map<std::pair<long long, char>, Grosze> balance;
        for (const auto& [key, entry] : reports_) {
            const auto& [company, kind, year, month] = key;
            // Each company and kind has its own balance, starting at 0. The map's key order brings
            // its months in sequence, so one report closes where the next opens. With 1000
            // received in January and 300 paid in March, the reports read 0 to 1000 and 1000 to
            // 700; February, without payments, gets no report.
            Grosze& running = balance[{company, kind}];
            const Grosze opening = running;
            running += entry.second;
            const int first = dayNumber(year, month, 1);
            // The last day is the day before the first of the next month, which avoids a table of
            // month lengths and covers leap years. December has to step into January of the
            // following year.
            const int last =
                month == 12 ? dayNumber(year + 1, 1, 1) - 1 : dayNumber(year, month + 1, 1) - 1;
            char number[32];
            std::snprintf(number, sizeof number, "%s %02d/%04d", kind == 'K' ? "RK" : "WB", month,
                          year);
            // Relies on company ids being numbered from 1 in the order of run_.companies.
            const Company& owner = run_.companies[static_cast<std::size_t>(company - 1)];
            reports.row(entry.first, company, std::string(1, kind),
                        kind == 'K' ? owner.cashDesk : owner.bankAccount, number, first, last,
                        money(opening), money(running), "PLN");
        }
    }

  private:
    // Zero stands here three times, so if the entries are equally likely, half of the sale lines
    // have no discount. Whole percentages are needed, since the price formulas work with integers.
    static constexpr std::array<long long, 6> kDiscounts = {0, 0, 0, 2, 5, 10};

    Run& run_;
    BulkInsert trade_;
    BulkInsert vat_;
    BulkInsert warehouse_;
    BulkInsert positions_;
    BulkInsert serials_;
    BulkInsert finance_;
    BulkInsert settlements_;
    BulkInsert payments_;
    BulkInsert orders_;
    BulkInsert orderLines_;
    BulkInsert orderLinks_;
    BulkInsert purchaseValues_;
    // Report id and signed sum for each month with payments. The key order of company, kind, year
    // and month is what makes the running balances come out right, so it must not be rearranged.
    std::map<ReportKey, std::pair<long long, Grosze>> reports_;
};

// Sorted working days for count documents spread over the period.
std::vector<int> documentDays(Run& run, long long count) {
    std::vector<int> days;
    days.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        days.push_back(run.workingDay(run.firstDay, run.lastDay));
    }
    // Sorting makes the documents of one pass come into being in date order, so ids and document
    // numbers are requested in that order too. The same day may occur several times.
    std::sort(days.begin(), days.end());
    return days;
}

// The first company makes 90 % of the documents.
Company& pickCompany(Run& run) {
    // Needs at least two companies in the run; the second takes the remaining tenth.
    return run.companies[run.random.chance(0.9) ? 0 : 1];
}

std::string pickForm(Random& random) {
    // One draw decides: 70 % transfer, 25 % cash and 5 % card.
    const double roll = random.unit();
    return roll < 0.7 ? "przelew" : roll < 0.95 ? "gotówka" : "karta";
}

struct CorrectionCandidate {
    TradeHeader invoice;
    // A copy taken after the positions were written, so it holds their ids and the quantities as
    // sold.
    std::vector<Line> lines;
};

// Makes each kind of document in its own pass, all through one writer. sales() leaves candidates
// in corrections_ for corrections(), and the payments of purchases, sales and corrections gather
// in the writer until finish() writes the reports.
class DocumentRun {
  public:
    explicit DocumentRun(Run& run) : run_(run), writer_(run) {}

    void purchases() {
        for (int day : documentDays(run_, 60 * run_.options.scale)) {
            Company& company = pickCompany(run_);
            Random& random = run_.random;
            TradeHeader h = header(company, "FZ", "z", day);
            h.contractor = company.suppliers[random.skewed(company.suppliers.size())];
            h.form = random.chance(0.85) ? "przelew" : "gotówka";
            h.due = h.form == "przelew" ? day + 30 : day;
            std::vector<Line> lines = writer_.drawLines(company, random.between(3, 13), true);
            const bool ordered = random.chance(0.3);
            // The order comes first so that the lines already carry order line ids when the
            // positions are written. The links follow the positions, because they also need the
            // position ids.
            if (ordered) {
                writer_.writeOrder(company, h.warehouse, h.contractor, false, day, lines, true);
            }
            const Totals totals = totalsOf(lines);
            h.paidAtIssue = h.form == "przelew" ? 0 : totals.gross();
            const long long pz = writer_.writeWarehouseDocument(company, "PZ", h.warehouse, 0, day,
                                                                h.contractor, &h, 0, lines);
            writer_.writePositions(lines, pz, h.id, h.warehouse, day, false);
            writer_.linkOrder(lines);
            // settle runs while the arguments are being evaluated, so the payments and the
            // settlement are written before the trade document whose state they determine.
            writer_.writeTrade(h, totals, writer_.settle(h, totals.gross(), false));
        }
    }

    void sales() {
        for (int day : documentDays(run_, 420 * run_.options.scale)) {
            Company& company = pickCompany(run_);
            Random& random = run_.random;
            TradeHeader h = header(company, "FV", "s", day);
            h.contractor = company.customers[random.skewed(company.customers.size())];
            h.form = pickForm(random);
            // Drawn whatever the form of payment, so the form does not shift the following draws.
            // Only transfers use it, for 30 days instead of 14.
            const bool longTerm = random.chance(0.3);
            h.due = h.form == "przelew" ? day + (longTerm ? 30 : 14) : day;
            const long long count = random.between(1, 10);
            std::vector<Line> lines = writer_.drawLines(company, count, false);
            const bool ordered = random.chance(0.1);
            if (ordered) {
                writer_.writeOrder(company, h.warehouse, h.contractor, true, day, lines, true);
            }
            const Totals totals = totalsOf(lines);
            h.paidAtIssue = h.form == "przelew" ? 0 : totals.gross();
            const long long wz = writer_.writeWarehouseDocument(company, "WZ", h.warehouse, 0, day,
                                                                h.contractor, &h, 0, lines);
            writer_.writePositions(lines, wz, h.id, h.warehouse, day, true);
            writer_.linkOrder(lines);
            writer_.writeTrade(h, totals, writer_.settle(h, totals.gross(), true));
            writer_.writePurchaseValue(h.id, lines);
            if (random.chance(0.03)) {
                // The copy has to be taken after writePositions. Before that the ids would still
                // be 0 and the correction could not point to the positions it corrects.
                corrections_.push_back({h, lines});
            }
        }
    }

    void receipts() {
        for (int day : documentDays(run_, 120 * run_.options.scale)) {
            Company& company = pickCompany(run_);
            TradeHeader h = header(company, "PR", "s", day);
            h.contractor = company.retailCustomer;
            h.form = run_.random.chance(0.6) ? "gotówka" : "karta";
            h.due = day;
            h.priceBasis = "Brutto";
            std::vector<Line> lines = writer_.drawLines(company, run_.random.between(1, 5), false);
            const Totals totals = totalsOf(lines);
            h.paidAtIssue = totals.gross();
            // Receipts skip settle and are stated as paid on the spot. They therefore have no
            // settlement or payment rows and add nothing to the cash and bank reports.
            writer_.writeTrade(h, totals, Settled{true, day});
            const long long wz = writer_.writeWarehouseDocument(company, "WZ", h.warehouse, 0, day,
                                                                h.contractor, &h, 0, lines);
            writer_.writePositions(lines, wz, h.id, h.warehouse, day, true);
            writer_.writePurchaseValue(h.id, lines);
        }
    }

    // Corrections of some invoices: goods returned, a lower quantity on some positions.
    void corrections() {
        for (CorrectionCandidate& candidate : corrections_) {
            const TradeHeader& invoice = candidate.invoice;
            Random& random = run_.random;
            // Kept in a variable because the day is needed for both bounds of workingDay, and two
            // draws could give two different days. The limit to lastDay keeps corrections of late
            // invoices within the period.
            const int offset = static_cast<int>(random.between(3, 30));
            const int day = run_.workingDay(std::min(invoice.issued + offset, run_.lastDay),
                                            std::min(invoice.issued + offset, run_.lastDay));
            const Company& company = *invoice.company;
            TradeHeader h = header(company, "FVk", "ks", day);
            h.contractor = invoice.contractor;
            h.form = invoice.form;
            h.due = day + 14;
            h.corrected = invoice.id;
            h.original = invoice.id;
            // A copy, because the quantities as sold are still needed below for the difference,
            // the links to the original positions and the change in cost.
            std::vector<Line> after = candidate.lines;
            for (Line& line : after) {
                const bool returned = random.chance(0.5);
                if (returned) {
                    // Each position has an even chance of losing half its quantity. If none does,
                    // the correction is still written, with zero amounts.
                    line.quantityMilli = line.quantityMilli / 2;
                    DocumentWriter::finish(line);
                }
            }
            const Totals delta = difference(totalsOf(after), totalsOf(candidate.lines));
            // The goods document and its positions state what remains after the return, while the
            // trade document and the purchase value state only the change. Passing delta amounts
            // to one or full amounts to the other would mix the two conventions.
            const long long wzk = writer_.writeWarehouseDocument(company, "WZk", h.warehouse, 0,
                                                                 day, h.contractor, &h, 0, after);
            writer_.writePositions(after, wzk, h.id, h.warehouse, day, true, &candidate.lines);
            // The delta is zero or negative, because quantities only go down. settle therefore
            // plans no payment and the settlement stays open, even when the invoice was paid in
            // cash.
            writer_.writeTrade(h, delta, writer_.settle(h, delta.gross(), true));
            writer_.writePurchaseValue(h.id, after, &candidate.lines);
        }
    }

    // Transfers between the two warehouses of the first company.
    void transfers() {
        Company& company = run_.companies.front();
        for (int day : documentDays(run_, 8 * run_.options.scale)) {
            // Drawn as a purchase, so the lines carry purchase prices with no discount and no
            // packaging is added.
            std::vector<Line> lines = writer_.drawLines(company, run_.random.between(2, 8), true);
            const long long from = company.warehouses[0];
            // The first company must have at least two warehouses.
            const long long to = company.warehouses[1];
            const long long mw =
                writer_.writeWarehouseDocument(company, "MW", from, to, day, 0, nullptr, 0, lines);
            writer_.writePositions(lines, mw, 0, from, day, true);
            // The receiving document mirrors the issuing one, with source and target swapped. Its
            // writePositions call overwrites the position ids in the lines, so both documents have
            // positions of their own.
            const long long mp =
                writer_.writeWarehouseDocument(company, "MP", to, from, day, 0, nullptr, 0, lines);
            writer_.writePositions(lines, mp, 0, to, day, false);
        }
    }

    // Customer orders still waiting to be realised.
    void openOrders() {
        for (int day : documentDays(run_, 8 * run_.options.scale)) {
            Company& company = pickCompany(run_);
            const long long customer =
                company.customers[run_.random.skewed(company.customers.size())];
            std::vector<Line> lines = writer_.drawLines(company, run_.random.between(1, 6), false);
            // With realised false, the order is written as open with nothing delivered. No goods
            // document follows, so the order ids stored in the lines are simply dropped with them.
            writer_.writeOrder(company, company.warehouses.front(), customer, true, day, lines,
                               false);
        }
    }

    // Invoices for receipts (FN): a customer of the first company asks for an invoice when
    // paying at the till. The receipt's sale is the turnover; the invoice is none of its own
    // (TRYBREJESTRACJI 2).
    void invoicesForReceipts() {
        Company& company = run_.companies.front();
        for (int day : documentDays(run_, 4 * run_.options.scale)) {
            Random& random = run_.random;
            TradeHeader h = header(company, "FN", "s", day);
            h.contractor = company.customers[random.skewed(company.customers.size())];
            h.form = random.chance(0.5) ? "gotówka" : "karta";
            h.due = day;
            h.registration = 2;
            std::vector<Line> lines = writer_.drawLines(company, random.between(1, 4), false);
            const Totals totals = totalsOf(lines);
            h.paidAtIssue = totals.gross();
            // Stated as paid on the issue day without calling settle, as for receipts, so the
            // reports do not receive this money.
            writer_.writeTrade(h, totals, Settled{true, day});
            const long long wz = writer_.writeWarehouseDocument(company, "WZ", h.warehouse, 0, day,
                                                                h.contractor, &h, 0, lines);
            writer_.writePositions(lines, wz, h.id, h.warehouse, day, true);
            writer_.writePurchaseValue(h.id, lines);
        }
    }

    // The first company's first two sales invoices: the first was printed on the fiscal printer
    // (FISKALNY_OK 1), the second is being edited by user 2 (SEMAFOR). And an RO document
    // linked (ID_RO) to the goods issue of the first invoice.
    void choiceExamples() {
        const Company& company = run_.companies.front();
        const std::vector<long long> invoices = firstSalesInvoices(company, 2);
        // A very small run can give the first company fewer than two invoices. Nothing is marked
        // then, instead of reading past the end of the list.
        if (invoices.size() < 2) {
            return;
        }
        run_.db.executeNative(
            "update DOKUMENT_HANDLOWY set FISKALNY_OK = 1 where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            std::to_string(invoices[0]));
        run_.db.executeNative(
            "update DOKUMENT_HANDLOWY set SEMAFOR = 2 where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            std::to_string(invoices[1]));
        // The column order matters, as the values are used by index below: 0 is the document id, 1
        // the warehouse, 2 the day and 3 the contractor. Ordering by id makes the choice of the
        // first row definite.
        const std::vector<std::string> issue = firstRow(
            "select top 1 ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, DATA, ID_KONTRAHENTA from "
            "DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO = " +
            std::to_string(invoices[0]) + " order by ID_DOK_MAGAZYNOWEGO");
        if (issue.empty()) {
            return;
        }
        // The day is read back as a whole number, so DATA must come out as the day number that was
        // written. With no lines and no trade document, the new row has zero values and no price
        // basis.
        const long long ro = writer_.writeWarehouseDocument(company, "RO", std::stoll(issue[1]), 0,
                                                            std::stoi(issue[2]),
                                                            std::stoll(issue[3]), nullptr, 0, {});
        // writeWarehouseDocument writes 0 for ID_RO, so the link is added afterwards. It sits on
        // the RO row and holds the id of the goods issue, not the other way round.
        run_.db.executeNative("update DOKUMENT_MAGAZYNOWY set ID_RO = " + issue[0] +
                              " where ID_DOK_MAGAZYNOWEGO = " + std::to_string(ro));
    }

    // Call this last, once every payment has been made.
    void finish() { writer_.writeCashAndBankReports(); }

  private:
    // The first row of a statement, each column as text; empty without a row.
    std::vector<std::string> firstRow(const std::string& sql) {
        auto cursor = run_.db.run(sql);
        std::vector<std::string> values;
        if (cursor->next()) {
            for (int i = 0; i < cursor->columnCount(); ++i) {
                values.push_back(cursor->text(i));
            }
        }
        return values;
    }

    // Returns the lowest ids first, and fewer than count when the company has fewer such invoices.
    std::vector<long long> firstSalesInvoices(const Company& company, int count) {
        auto cursor = run_.db.run(
            "select top " + std::to_string(count) +
            " ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY where ID_TYPU = " +
            std::to_string(company.tradeTypes.at("FV")) + " order by ID_DOKUMENTU_HANDLOWEGO");
        std::vector<long long> ids;
        while (cursor->next()) {
            ids.push_back(std::stoll(cursor->text(0)));
        }
        return ids;
    }

    // Fills in what all trade documents have in common; contractor, form and due day are left to
    // the caller. It uses up an id, a random warehouse and a document number, so it should be
    // called only for a document that will be written.
    TradeHeader header(const Company& company, const std::string& signature,
                       const std::string& kind, int day) {
        TradeHeader h;
        h.id = run_.newId();
        h.company = &company;
        h.warehouse = company.warehouses[static_cast<std::size_t>(
            run_.random.between(0, static_cast<long long>(company.warehouses.size()) - 1))];
        h.signature = signature;
        h.kind = kind;
        h.number = run_.documentNumber(company.id, signature, day);
        h.issued = day;
        h.original = h.id;
        return h;
    }

    Run& run_;
    DocumentWriter writer_;
    // Filled by sales() and read by corrections(); before sales() has run it is empty and no
    // corrections are made.
    std::vector<CorrectionCandidate> corrections_;
};

}  // namespace

void generateDocuments(Run& run) {
    // The order matters. Corrections and the choice examples need the sales invoices, and the
    // reports need all payments. All passes draw from the same random source, so even swapping
    // independent ones changes the generated data.
    DocumentRun documents(run);
    documents.purchases();
    documents.sales();
    documents.receipts();
    documents.corrections();
    documents.transfers();
    documents.openOrders();
    documents.invoicesForReceipts();
    documents.choiceExamples();
    documents.finish();
}

}  // namespace qv::db::demo
