// The advance chains the VAT invoice printout must show, in the first company in December
// 2026, and the payment cases around them:
// - a chain in złoty priced net: a customer's order, a first advance invoice (30 %, paid by
//   bank), a second one (40 %, paid in cash at issue) and the final invoice with the goods
//   issue, its rest partly paid by bank;
// - a chain in złoty priced gross: a first advance (50 %, cash), its correction paying 20 % of
//   the order back (KW), a second advance left unpaid, and a goods issue tied only to the chain;
// - a chain in euro (FW): an advance paid by bank in euro and an unpaid final invoice;
// - a prepaid invoice ("przedpłata") and a partly paid one with a blank receipt number;
// and the company's logo file.
//
// An advance invoice lists the order it is paid for: its positions, VAT rows and values are the
// order's, linked to the order lines by ID_POZ_ZAM_ZAL (the order carries the customer's own
// order number); its advance VAT rows (INTER_DOKH_VAT_FZAL) take its share by rate, and its
// settlement is that share. The final invoice's positions are the goods issued (ID_POZ_ZAM);
// its advance VAT rows are its VAT rows less every earlier advance's rows of the chain, rate by
// rate, so the chain adds up to the order; ZALICZKI holds the advances taken. Every chain
// document carries ID_FZAL_ORG, the id of the chain's first advance invoice, and ID_FZAL, its own
// place in the chain (its own id), so the two are equal on the first advance invoice only; advances
// are TRYBREJESTRACJI 3. Some positions are sold in packs of six (PRZELICZNIK 6, ILOSC in pieces,
// prices per pack). Prices are whole złoty (whole euro), so every VAT is a whole number of grosze
// from the net or the gross values alike.
//
// This runs after the invoice cases with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
#include <cmath>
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

constexpr std::uint64_t kAdvanceStream = 0x7a616c69637a6b61ULL;
constexpr int kPack = 6;
// The euro chain's rate, four decimals, as 10 000ths.
constexpr long long kEuroRate = 43000;

Grosze roundGrosze(long long product, long long divisor) {
    return product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
}

Grosze vatOf(Grosze net, int rate) {
    return roundGrosze(net * rate, 100);
}

// One rate's amounts of a document or of an advance share.
struct Part {
    Grosze net = 0;
    Grosze vat = 0;
    Grosze netWal = 0;
    Grosze vatWal = 0;

    Grosze gross() const { return net + vat; }
    Grosze grossWal() const { return netWal + vatWal; }
    Part& operator-=(const Part& other) {
        net -= other.net;
        vat -= other.vat;
        netWal -= other.netWal;
        vatWal -= other.vatWal;
        return *this;
    }
};
using Parts = std::map<std::string, Part>;

Part total(const Parts& parts) {
    Part sum;
    for (const auto& [code, part] : parts) {
        sum.net += part.net;
        sum.vat += part.vat;
        sum.netWal += part.netWal;
        sum.vatWal += part.vatWal;
    }
    return sum;
}

struct ChainLine {
    const Article* article;
    long long units;  // in the position's unit
    int factor;       // pieces per unit
    long long orderLine = 0;
    // Returnable packaging: crates taken back and handed out (units = handed out less taken).
    long long packagingIn = 0;
    long long packagingOut = 0;
};

struct Chain {
    long long contractor = 0;
    const char* basis = "Netto";
    const char* currency = "PLN";
    long long rate = 10000;  // 10 000ths
    const char* signature = "FV";
    std::vector<ChainLine> lines;
    long long order = 0;
    long long first = 0;  // the first advance invoice
    std::map<std::string, int> rates;
    Parts ordered;        // the order's amounts by rate
    Parts advances;       // the advance rows of the chain so far
    Grosze takenWal = 0;  // advances taken, in the document's currency
};

struct Payment {
    const char* signature;  // KP, BP, KW
    int day;
    Grosze amount;  // as it settles the document (negative: paid back)
    Grosze amountWal;
    bool atIssue = false;
};

struct TradeDocument {
    long long id = 0;
    std::string number;
    const char* signature = "FV";
    const char* kind = "s";
    int day = 0;
    int due = 0;
    const char* form = "przelew";
    long long contractor = 0;
    const char* basis = "Netto";
    const char* currency = "PLN";
    long long rate = 10000;
    std::string receiptNumber;
    Part values;      // the document's own values (its positions)
    Grosze paid = 0;  // ZAPLACONO, base
    Grosze paidWal = 0;
    Grosze taken = 0;    // ZALICZKI, the document's currency
    long long link = 0;  // ID_FZAL_ORG
    long long corrected = 0;
    int tryb = 0;
};

double rateValue(long long rate) {
    return static_cast<double>(rate) / 10000.0;
}

class AdvanceCases {
  public:
    explicit AdvanceCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kAdvanceStream),
          company_(run.companies.front()),
          trade_(run.db, "DOKUMENT_HANDLOWY", columns::kTradeDocument),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          advanceVat_(run.db, "INTER_DOKH_VAT_FZAL", columns::kTradeDocumentVat),
          warehouse_(run.db, "DOKUMENT_MAGAZYNOWY",
                     {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "NUMER", "DATA",
                      "ID_KONTRAHENTA", "ID_DOKUMENTU_HANDLOWEGO", "ID_FZAL_ORG",
                      "ID_DOK_KORYGOWANEGO", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "TRYBREJESTRACJI",
                      "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DOK_ZABLOKOWANY"}),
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
          orders_(run.db, "ZAMOWIENIE", columns::kOrder),
          orderLines_(run.db, "POZYCJA_ZAMOWIENIA", columns::kOrderPosition),
          orderLinks_(run.db, "TABELA_POWIAZAN_ZAMOWIEN", columns::kOrderLink),
          finance_(run.db, "DOKUMENT_FINANSOWY", columns::kFinanceDocument),
          settlements_(run.db, "ROZRACHUNEK", columns::kSettlement),
          payments_(run.db, "INTER_FIN_ROZRACH", columns::kPaymentLink) {}

    void make() {
        pickArticles();
        pickCustomers();
        chainInZloty();
        chainWithReturn();
        chainInEuro();
        prepaidInvoice();
        partlyPaidInvoice();
        closeCashAndBankReports();
        run_.db.executeNative(
            "update FIRMA set PLIK_LOGO = 'Grafika/logo_firmy.png' where ID_FIRMY = " +
            std::to_string(company_.id));
    }

  private:
    static int december(int day) { return dayNumber(2026, 12, day); }

    const Article* goods(const std::string& code, std::size_t skip = 0) const {
        const Article* found = nullptr;
        for (const Article& a : company_.goods) {
            if (a.kind == 'T' && a.vatCode == code) {
                found = &a;
                if (skip-- == 0) {
                    break;
                }
            }
        }
        return found != nullptr ? found : &company_.goods.front();
    }

    void pickArticles() {
        standard_ = goods("23");
        secondStandard_ = goods("23", 1);
        reduced_ = reducedRateArticle();
        lowest_ = goods("5");
    }

    // The company's goods hold no 8 % article; the invoice cases' first one serves, at a price
    // of its own.
    const Article* reducedRateArticle() {
        auto cursor = run_.db.run(
            "select min(ID_ARTYKULU) from ARTYKUL where VAT_SPRZEDAZY = '8' and RODZAJ_ARTYKULU "
            "= 'T' and ID_FIRMY = " +
            std::to_string(company_.id));
        if (!cursor->next() || cursor->text(0).empty()) {
            return goods("23");
        }
        const long long id = std::stoll(cursor->text(0));
        cursor =
            run_.db.run("select JEDNOSTKA from ARTYKUL where ID_ARTYKULU = " + std::to_string(id));
        const std::string unit = cursor->next() ? cursor->text(0) : std::string("szt");
        reducedArticle_ = Article{id, 4500, 3600, "8", 8, unit, 'T', false};
        return &*reducedArticle_;
    }

    void pickCustomers() {
        const auto& customers = company_.customers;
        const auto customer = [&](std::size_t index) {
            return customers[std::min(index, customers.size() - 1)];
        };
        netCustomer_ = customer(3);
        grossCustomer_ = customer(4);
        prepaidCustomer_ = customer(5);
        partlyCustomer_ = customer(6);
        auto cursor = run_.db.run(
            "select min(ID_KONTRAHENTA) from KONTRAHENT where KONTRAHENTUE=1 and ID_FIRMY=" +
            std::to_string(company_.id));
        euCustomer_ =
            cursor->next() && !cursor->text(0).empty() ? std::stoll(cursor->text(0)) : customer(7);
    }

    // The unit price in złoty (whole złoty) and in the chain's currency (whole units of it).
    static Grosze wholeZloty(const Article& a, int factor) {
        return (a.netPrice + 99) / 100 * 100 * factor;
    }
    Grosze priceWal(const Chain& chain, const ChainLine& line) const {
        const Grosze zloty = wholeZloty(*line.article, line.factor);
        if (chain.rate == 10000) {
            return zloty;
        }
        return std::max<Grosze>(100, roundGrosze(zloty * 10000, chain.rate * 100) * 100);
    }
    static Grosze inZloty(Grosze amountWal, long long rate) {
        return roundGrosze(amountWal * rate, 10000);
    }

    std::string unitOf(const ChainLine& line) const {
        return line.factor == 1 ? line.article->unit : "opak";
    }

    // The order the chain is paid for, with the customer's own order number.
    void writeOrder(Chain& chain, int placed, int due) {
        chain.order = run_.newId();
        Grosze net = 0;
        Grosze gross = 0;
        for (ChainLine& line : chain.lines) {
            line.orderLine = run_.newId();
            const Grosze price = priceWal(chain, line);
            const Grosze value = price * line.units;
            const Grosze vat = vatOf(value, line.article->vatRate);
            net += value;
            gross += value + vat;
            orderLines_.row(line.orderLine, chain.order, line.article->id,
                            static_cast<double>(line.units), 0.0, unitOf(line),
                            line.article->vatCode, money(price),
                            money(price + vatOf(price, line.article->vatRate)), money(value),
                            money(value + vat));
        }
        orders_.row(chain.order, company_.id, company_.warehouses.front(), "O",
                    run_.documentNumber(company_.id, "ZO", placed),
                    "ZK/2026/" + std::to_string(random_.between(1000, 9999)), placed, due,
                    chain.contractor, 2LL, "otwarte", money(net), money(gross), "", 0);
    }

    enum class OrderLink { Advance, Issue, None };

    // The chain's lines as positions of a warehouse document (and of a trade document, when one
    // is given); their amounts by rate. A correction's positions repeat the corrected ones.
    Parts writePositions(const Chain& chain, long long document, long long warehouseDocument,
                         int tryb, OrderLink link, std::vector<long long>* ids,
                         const std::vector<long long>* corrected = nullptr) {
        Parts parts;
        int lp = 0;
        for (std::size_t i = 0; i < chain.lines.size(); ++i) {
            const ChainLine& line = chain.lines[i];
            const Article& a = *line.article;
            const Grosze wal = priceWal(chain, line);
            const Grosze price = inZloty(wal, chain.rate);
            const Grosze netWal = wal * line.units;
            const Grosze net = price * line.units;
            Part& part = parts[a.vatCode];
            part.net += net;
            part.netWal += netWal;
            const long long position = run_.newId();
            if (ids != nullptr) {
                ids->push_back(position);
            }
            const long long original = corrected != nullptr ? (*corrected)[i] : position;
            positions_.row(position, warehouseDocument, document, company_.warehouses.front(), a.id,
                           ++lp, static_cast<double>(line.units * line.factor), unitOf(line),
                           static_cast<double>(line.factor), a.vatCode, money(price),
                           money(price + vatOf(price, a.vatRate)), money(wal),
                           money(wal + vatOf(wal, a.vatRate)), 0.0, 0.0, money(net),
                           money(net + vatOf(net, a.vatRate)), money(netWal),
                           money(netWal + vatOf(netWal, a.vatRate)),
                           money(a.purchasePrice * line.factor), std::string(1, a.kind), "R", tryb,
                           original, corrected != nullptr ? original : 0LL,
                           corrected != nullptr ? 1 : 0, "", "", 0,
                           static_cast<double>(line.packagingIn * line.factor),
                           static_cast<double>(line.packagingOut * line.factor),
                           link == OrderLink::Issue ? line.orderLine : 0LL,
                           link == OrderLink::Advance ? line.orderLine : 0LL);
        }
        for (auto& [code, part] : parts) {
            const int rate = chain.rates.at(code);
            part.vat = vatOf(part.net, rate);
            part.vatWal = vatOf(part.netWal, rate);
        }
        return parts;
    }

    void writeVat(long long document, const Parts& parts) {
        for (const auto& [code, part] : parts) {
            vat_.row(document, code, money(part.net), money(part.vat), money(part.netWal),
                     money(part.vatWal));
        }
    }

    void writeAdvanceVat(long long document, const Parts& parts) {
        for (const auto& [code, part] : parts) {
            advanceVat_.row(document, code, money(part.net), money(part.vat), money(part.netWal),
                            money(part.vatWal));
        }
    }

    // A share (percent) of the order, rate by rate.
    Parts share(const Chain& chain, int percent) const {
        Parts out;
        for (const auto& [code, whole] : chain.ordered) {
            const int rate = chain.rates.at(code);
            Part part;
            part.netWal = roundGrosze(whole.netWal * percent, 100);
            part.net = chain.rate == 10000 ? part.netWal : inZloty(part.netWal, chain.rate);
            part.vat = vatOf(part.net, rate);
            part.vatWal = vatOf(part.netWal, rate);
            out[code] = part;
        }
        return out;
    }

    static Parts negated(Parts parts) {
        for (auto& [code, part] : parts) {
            part = Part{} -= part;
        }
        return parts;
    }

    void addTo(Parts& sum, const Parts& parts) {
        for (const auto& [code, part] : parts) {
            Part& target = sum[code];
            target.net += part.net;
            target.vat += part.vat;
            target.netWal += part.netWal;
            target.vatWal += part.vatWal;
        }
    }

    long long warehouseDocument(const char* signature, int day, long long contractor,
                                long long trade, long long link, long long corrected, int tryb,
                                const Part& values) {
        const long long id = run_.newId();
        warehouse_.row(
            id, company_.id, company_.warehouses.front(), company_.warehouseTypes.at(signature),
            run_.documentNumber(company_.id, signature, day), day, contractor, trade, link,
            corrected, 3LL, 3LL, tryb, money(values.net), money(values.gross()), 0);
        return id;
    }

    void writeTrade(const TradeDocument& d) {
        const bool foreign = std::string(d.currency) != "PLN";
        const bool correction = std::string(d.kind) == "ks";
        trade_.row(d.id, company_.id, company_.warehouses.front(),
                   company_.tradeTypes.at(d.signature), d.kind, correction ? 0 : 1,
                   correction ? 1 : 0, d.number, d.receiptNumber, company_.city, d.day, d.day,
                   d.due, d.form, d.contractor, "k", d.contractor, 2LL, 2LL, d.basis, "", "",
                   money(d.values.net), money(d.values.gross()), money(d.values.netWal),
                   money(d.values.grossWal()), money(d.paid), money(d.paidWal), money(d.taken),
                   d.currency, rateValue(d.rate), foreign ? d.day - 1 : d.day, foreign ? 1 : 0, 0,
                   0, company_.bankAccount, 0, 0, d.link, d.link > 0 ? d.id : 0LL, d.corrected,
                   correction ? d.corrected : 0LL, d.id, d.tryb, 0, Null{}, 0, 0);
    }

    // The cash or bank report of December the payment goes into; its closing balance follows.
    long long reportOf(bool cash) {
        const char kind = cash ? 'K' : 'B';
        auto found = reports_.find(kind);
        if (found != reports_.end()) {
            return found->second.first;
        }
        auto cursor =
            run_.db.run("select ID_RAPORTU_KB from RAPORT_KAS_BANK where ID_FIRMY=" +
                        std::to_string(company_.id) + " and RODZAJ='" + std::string(1, kind) +
                        "' and DATA_OD<=" + std::to_string(december(1)) +
                        " and DATA_DO>=" + std::to_string(december(31)));
        long long id = 0;
        if (cursor->next() && !cursor->text(0).empty()) {
            id = std::stoll(cursor->text(0));
        } else {
            id = openReport(kind);
        }
        reports_[kind] = {id, 0};
        return id;
    }

    // A December report where the main stream made none: it opens with the last one's balance.
    long long openReport(char kind) {
        auto cursor = run_.db.run(
            "select isnull(max(SALDO_KONCOWE),0) from RAPORT_KAS_BANK where ID_FIRMY=" +
            std::to_string(company_.id) + " and RODZAJ='" + std::string(1, kind) +
            "' and DATA_DO=(select max(DATA_DO) from RAPORT_KAS_BANK where ID_FIRMY=" +
            std::to_string(company_.id) + " and RODZAJ='" + std::string(1, kind) + "')");
        const double opening = cursor->next() ? std::stod(cursor->text(0)) : 0.0;
        cursor.reset();
        const long long id = run_.newId();
        BulkInsert report(run_.db, "RAPORT_KAS_BANK", columns::kCashBankReport);
        report.row(id, company_.id, std::string(1, kind),
                   kind == 'K' ? company_.cashDesk : company_.bankAccount,
                   kind == 'K' ? "RK 12/2026" : "WB 12/2026", december(1), december(31), opening,
                   opening, "PLN");
        return id;
    }

    void closeCashAndBankReports() {
        for (const auto& [kind, entry] : reports_) {
            run_.db.executeNative("update RAPORT_KAS_BANK set SALDO_KONCOWE = SALDO_KONCOWE + " +
                                  std::to_string(money(entry.second)) +
                                  " where ID_RAPORTU_KB = " + std::to_string(entry.first));
        }
    }

    // The document's settlement of the amount, with its payments.
    void settle(const TradeDocument& d, Grosze amount, Grosze amountWal,
                const std::vector<Payment>& payments, const std::string& title) {
        const long long settlement = run_.newId();
        Grosze paid = 0;
        Grosze paidWal = 0;
        int last = 0;
        for (const Payment& p : payments) {
            const bool cash = p.signature[0] == 'K';
            const bool out = p.signature[1] == 'W';
            const long long id = run_.newId();
            const Grosze moved = p.amount < 0 ? -p.amount : p.amount;
            const Grosze movedWal = p.amountWal < 0 ? -p.amountWal : p.amountWal;
            const long long report = reportOf(cash);
            reports_[cash ? 'K' : 'B'].second += out ? -moved : moved;
            finance_.row(id, company_.id, company_.financeTypes.at(p.signature), report,
                         cash ? company_.cashDesk : company_.bankAccount,
                         run_.documentNumber(company_.id, p.signature, p.day), p.day, "k",
                         d.contractor, money(moved), money(movedWal), d.currency,
                         title + " " + d.number, 2LL, 0, 0);
            payments_.row(run_.newId(), id, settlement, money(p.amount), money(p.amountWal),
                          p.atIssue ? 2 : 1, 0.0, 0LL);
            paid += p.amount;
            paidWal += p.amountWal;
            last = p.day;
        }
        settlements_.row(settlement, company_.id, "h", d.id, d.number, d.day, d.due, "k",
                         d.contractor, "N", money(amount), money(paid), money(amount - paid),
                         d.currency, rateValue(d.rate), money(amountWal), money(paidWal),
                         money(amountWal - paidWal), 0.0, last);
    }

    Chain newChain(long long contractor, const char* basis, std::vector<ChainLine> lines) {
        Chain chain;
        chain.contractor = contractor;
        chain.basis = basis;
        chain.lines = std::move(lines);
        for (const ChainLine& line : chain.lines) {
            chain.rates[line.article->vatCode] = line.article->vatRate;
        }
        return chain;
    }

    TradeDocument chainDocument(const Chain& chain, const char* signature, int day, int due) {
        TradeDocument d;
        d.id = run_.newId();
        d.signature = signature;
        d.number = run_.documentNumber(company_.id, signature, day);
        d.day = day;
        d.due = due;
        d.contractor = chain.contractor;
        d.basis = chain.basis;
        d.currency = chain.currency;
        d.rate = chain.rate;
        d.link = chain.first != 0 ? chain.first : d.id;
        return d;
    }

    // An advance invoice taking a share of the order, with its payments.
    TradeDocument advance(Chain& chain, int day, int due, int percent, const char* form,
                          const std::vector<Payment>& payments) {
        TradeDocument d = chainDocument(chain, chain.signature, day, due);
        d.form = form;
        d.tryb = 3;
        if (chain.first == 0) {
            chain.first = d.id;
        }
        const Parts taken = share(chain, percent);
        const long long wz = warehouseDocument("WZ", day, chain.contractor, d.id, d.link, 0, 3,
                                               total(chain.ordered));
        chain.ordered = writePositions(chain, d.id, wz, 3, OrderLink::Advance, nullptr);
        d.values = total(chain.ordered);
        writeVat(d.id, chain.ordered);
        writeAdvanceVat(d.id, taken);
        addTo(chain.advances, taken);
        chain.takenWal += total(taken).grossWal();
        for (const Payment& p : payments) {
            d.paid += p.amount;
            d.paidWal += p.amountWal;
        }
        writeTrade(d);
        settle(d, total(taken).gross(), total(taken).grossWal(), payments,
               "Zaliczka do zamówienia");
        return d;
    }

    // The final invoice: the goods issued, the advances taken off rate by rate.
    TradeDocument finalInvoice(Chain& chain, int day, int due, const char* form,
                               const std::vector<Payment>& payments) {
        TradeDocument d = chainDocument(chain, chain.signature, day, due);
        d.form = form;
        const long long wz = warehouseDocument("WZ", day, chain.contractor, d.id, d.link, 0, 0,
                                               total(chain.ordered));
        std::vector<long long> ids;
        const Parts goods = writePositions(chain, d.id, wz, 0, OrderLink::Issue, &ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            orderLinks_.row(chain.lines[i].orderLine, chain.order, ids[i]);
        }
        d.values = total(goods);
        writeVat(d.id, goods);
        Parts rest = goods;
        for (auto& [code, part] : rest) {
            part -= chain.advances[code];
        }
        writeAdvanceVat(d.id, rest);
        const Part advances = total(chain.advances);
        d.taken = std::string(chain.currency) == "PLN" ? advances.gross() : advances.grossWal();
        d.paid = advances.gross();
        d.paidWal = advances.grossWal();
        for (const Payment& p : payments) {
            d.paid += p.amount;
            d.paidWal += p.amountWal;
        }
        writeTrade(d);
        settle(d, total(rest).gross(), total(rest).grossWal(), payments, "Zapłata za");
        return d;
    }

    // Złoty, net prices, packs of six; two advances paid, the rest of the final partly paid.
    void chainInZloty() {
        Chain chain =
            newChain(netCustomer_, "Netto",
                     {{standard_, 10, 1}, {secondStandard_, 5, kPack}, {reduced_, 20, 1}});
        writeOrder(chain, december(1), december(15));
        chain.ordered = orderAmounts(chain);
        const Part first = total(share(chain, 30));
        advance(chain, december(2), december(9), 30, "przelew",
                {{"BP", december(3), first.gross(), first.grossWal()}});
        const Part second = total(share(chain, 40));
        advance(chain, december(8), december(8), 40, "gotówka",
                {{"KP", december(8), second.gross(), second.grossWal(), true}});
        Parts rest = orderAmounts(chain);
        for (auto& [code, part] : rest) {
            part -= chain.advances[code];
        }
        const Grosze half = total(rest).gross() / 2;
        finalInvoice(chain, december(15), december(29), "przelew",
                     {{"BP", december(17), half, half}});
    }

    // Złoty, gross prices: an advance paid in cash, partly paid back with its correction, a
    // second advance unpaid, the goods issued before the final invoice.
    void chainWithReturn() {
        Chain chain = newChain(grossCustomer_, "Brutto", {{standard_, 3, 1}, {lowest_, 12, 1}});
        writeOrder(chain, december(2), december(23));
        chain.ordered = orderAmounts(chain);
        const Part first = total(share(chain, 50));
        const TradeDocument paidFirst =
            advance(chain, december(3), december(3), 50, "gotówka",
                    {{"KP", december(3), first.gross(), first.grossWal(), true}});
        correction(chain, paidFirst, december(9), 20, december(10));
        advance(chain, december(11), december(28), 30, "przelew", {});
        // The goods leave before the final invoice: the issue names the chain only.
        const long long wz = warehouseDocument("WZ", december(16), chain.contractor, 0, chain.first,
                                               0, 0, total(chain.ordered));
        std::vector<long long> ids;
        writePositions(chain, 0, wz, 0, OrderLink::Issue, &ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            orderLinks_.row(chain.lines[i].orderLine, chain.order, ids[i]);
        }
    }

    // A correction of an advance invoice paying part of it back: the order stays as it was, the
    // advance rows go down by the share.
    void correction(Chain& chain, const TradeDocument& corrected, int day, int percent,
                    int paidBack) {
        TradeDocument d = chainDocument(chain, "FVk", day, day);
        d.kind = "ks";
        d.form = "gotówka";
        d.tryb = 3;
        d.corrected = corrected.id;
        const Parts returned = negated(share(chain, percent));
        const long long wz =
            warehouseDocument("WZk", day, chain.contractor, d.id, d.link, corrected.id, 3, Part{});
        std::vector<long long> original;
        auto cursor = run_.db.run(
            "select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO=" +
            std::to_string(corrected.id) + " order by LP");
        while (cursor->next()) {
            original.push_back(std::stoll(cursor->text(0)));
        }
        cursor.reset();
        writePositions(chain, d.id, wz, 3, OrderLink::Advance, nullptr, &original);
        writeAdvanceVat(d.id, returned);
        addTo(chain.advances, returned);
        const Part back = total(returned);
        d.paid = back.gross();
        d.paidWal = back.grossWal();
        writeTrade(d);
        settle(d, back.gross(), back.grossWal(), {{"KW", paidBack, back.gross(), back.grossWal()}},
               "Zwrot zaliczki");
    }

    // Euro: an advance paid by bank in euro, the final invoice unpaid.
    void chainInEuro() {
        Chain chain = newChain(euCustomer_, "Netto", {{standard_, 4, 1}, {reduced_, 10, 1}});
        chain.currency = "EUR";
        chain.rate = kEuroRate;
        chain.signature = "FW";
        writeOrder(chain, december(4), december(14));
        chain.ordered = orderAmounts(chain);
        const Part first = total(share(chain, 40));
        advance(chain, december(7), december(14), 40, "przelew",
                {{"BP", december(8), first.gross(), first.grossWal()}});
        finalInvoice(chain, december(14), december(28), "przelew", {});
    }

    // The order's amounts by rate, as its positions give them.
    Parts orderAmounts(const Chain& chain) const {
        Parts parts;
        for (const ChainLine& line : chain.lines) {
            const Grosze wal = priceWal(chain, line);
            Part& part = parts[line.article->vatCode];
            part.netWal += wal * line.units;
            part.net += inZloty(wal, chain.rate) * line.units;
        }
        for (auto& [code, part] : parts) {
            part.vat = vatOf(part.net, chain.rates.at(code));
            part.vatWal = vatOf(part.netWal, chain.rates.at(code));
        }
        return parts;
    }

    // An ordinary invoice with its goods issue, paid as the payments say.
    TradeDocument plainInvoice(long long contractor, int day, int due, const char* form,
                               std::vector<ChainLine> lines, const std::string& receiptNumber,
                               const std::vector<Payment>& payments) {
        Chain chain = newChain(contractor, "Netto", std::move(lines));
        TradeDocument d;
        d.id = run_.newId();
        d.number = run_.documentNumber(company_.id, "FV", day);
        d.day = day;
        d.due = due;
        d.form = form;
        d.contractor = contractor;
        d.receiptNumber = receiptNumber;
        const Parts ordered = orderAmounts(chain);
        const long long wz =
            warehouseDocument("WZ", day, contractor, d.id, 0, 0, 0, total(ordered));
        const Parts parts = writePositions(chain, d.id, wz, 0, OrderLink::None, nullptr);
        writeVat(d.id, parts);
        d.values = total(parts);
        for (const Payment& p : payments) {
            d.paid += p.amount;
            d.paidWal += p.amountWal;
        }
        writeTrade(d);
        settle(d, d.values.gross(), d.values.grossWal(), payments, "Zapłata za");
        return d;
    }

    // Paid in full by bank the day before it was issued.
    void prepaidInvoice() {
        const std::vector<ChainLine> lines = {{secondStandard_, 2, kPack}, {lowest_, 5, 1}};
        Chain chain = newChain(prepaidCustomer_, "Netto", lines);
        const Grosze gross = total(orderAmounts(chain)).gross();
        plainInvoice(prepaidCustomer_, december(10), december(10), "przedpłata", lines, "",
                     {{"BP", december(9), gross, gross}});
    }

    // Two fifths paid by bank; its receipt number is blank, not empty; three crates handed out
    // and one taken back.
    void partlyPaidInvoice() {
        const std::vector<ChainLine> lines = {
            {reduced_, 3, kPack}, {standard_, 1, 1}, {&company_.packaging.front(), 2, 1, 0, 1, 3}};
        Chain chain = newChain(partlyCustomer_, "Netto", lines);
        const Grosze part = total(orderAmounts(chain)).gross() * 2 / 5;
        plainInvoice(partlyCustomer_, december(21), december(31), "przelew", lines, "   ",
                     {{"BP", december(22), part, part}});
    }

    Run& run_;
    Random random_;
    Company& company_;
    BulkInsert trade_;
    BulkInsert vat_;
    BulkInsert advanceVat_;
    BulkInsert warehouse_;
    BulkInsert positions_;
    BulkInsert orders_;
    BulkInsert orderLines_;
    BulkInsert orderLinks_;
    BulkInsert finance_;
    BulkInsert settlements_;
    BulkInsert payments_;
    const Article* standard_ = nullptr;
    const Article* secondStandard_ = nullptr;
    const Article* reduced_ = nullptr;
    const Article* lowest_ = nullptr;
    std::optional<Article> reducedArticle_;
    long long netCustomer_ = 0;
    long long grossCustomer_ = 0;
    long long prepaidCustomer_ = 0;
    long long partlyCustomer_ = 0;
    long long euCustomer_ = 0;
    // December's cash (K) and bank (B) report: its id and what the cases add to its balance.
    std::map<char, std::pair<long long, Grosze>> reports_;
};

}  // namespace

void generateAdvanceCases(Run& run) {
    AdvanceCases(run).make();
}

}  // namespace qv::db::demo
