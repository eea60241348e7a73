// What the turnover summary, the document registers, the delivery liquidity analysis and the
// returns statements must find, in the first company's first warehouse:
// - the warehouse document types "SU" ("Sprzedaż usług") and "ZU" ("Zakup usług") in every
//   company, with a service sold to a customer (SU) and one bought from a supplier (ZU) in
//   December 2026;
// - the kind of operation of every financial type (RODZAJ_OPERACJI: 'K' the cash desk's types,
//   'R' an offset that moves no money, 'B' the rest);
// - copies of a sale of 2026 in the register modes 1 (with its goods issue in mode 1 too), 4 and
//   3, of a purchase of 2026 in mode 10, and a sale that is no trade document (DOK_HANDLOWY 0),
//   all on days of December 2026; with their VAT rows and positions, unpaid;
// - returns from customers: corrections of goods issues ("WZk") that take part of the goods back
//   as receipt positions, the first of them (15 December 2026) with a second line of quantity 0;
// - returns to suppliers: corrections of goods receipts ("PZk") that give part of a delivery back
//   as issue positions taken from that delivery (TABELA_POWIAZAN_POZYCJI, HIST_MAG_POM_POZ);
// - two stored liquidity analyses of the first warehouse made on 31 December 2026: "AP 1/2026"
//   of November's deliveries (article rows only) and "AP 2/2026" of the year's deliveries with a
//   row per delivery.
// The returns grow with the scale (six from customers and three to suppliers a scale, over
// 2026), and so does the second analysis with the year's deliveries. The articles' stock takes
// the new positions in.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before. The last step of the
// generator, settleWarehouseDirections, states every warehouse document's PRZYCHOD and ROZCHOD.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {
namespace {

using sql_literals::n;
using sql_literals::q;

constexpr std::uint64_t kTurnoverStream = 0x7475726e6f766572ULL;
// The first goods of the first company are counted at their book stock by the stocktaking
// cases: the returns leave them alone.
constexpr std::size_t kFirstReturnedGoods = 13;

// A quantity as SQL with up to three decimals.
std::string quantity(long long thousandths) {
    const std::string whole = std::to_string(thousandths / 1000);
    const long long part = thousandths % 1000;
    if (part == 0) {
        return whole;
    }
    std::string decimals = std::to_string(1000 + part).substr(1);
    return whole + "." + decimals;
}

// The net value of a quantity of a position's unit price after its discounts, to the grosz.
std::string netValue(const std::string& quantitySql) {
    return "round(round(p.CENA_NETTO * (100 + coalesce(p.RABAT, 0)) * (100 + coalesce(p.RABAT2, "
           "0)) / 10000.0, 2) * " +
           quantitySql + " / coalesce(nullif(p.PRZELICZNIK, 0), 1), 2)";
}

// A document the returns correct: its day, contractor and positions with their whole pieces
// (issued, or left in stock).
struct Source {
    long long document;
    int day;
    long long contractor;
    std::vector<long long> positions;
    std::vector<long long> wholes;
};

class TurnoverCases {
  public:
    explicit TurnoverCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kTurnoverStream),
          company_(run.companies.front()),
          warehouse_(company_.warehouses.front()),
          firstPosition_(run.nextId) {}

    void write() {
        serviceTypes();
        operationKinds();
        registrationModes();
        firstCaseDocument_ = run_.nextId;
        customerReturns();
        supplierReturns();
        serviceDocuments();
        settleDocumentValues();
        settleStock();
        analysis("AP 1/2026", "Dostawy listopada 2026", dayNumber(2026, 11, 1),
                 dayNumber(2026, 11, 30), false);
        analysis("AP 2/2026", "Dostawy roku 2026", dayNumber(2026, 1, 1), dayNumber(2026, 12, 31),
                 true);
    }

  private:
    void exec(const std::string& sql) { run_.db.executeNative(sql); }
    long long number(const std::string& sql) {
        auto cursor = run_.db.runPrepared(sql, {});
        return cursor->next() && !cursor->isNull(0) ? std::stoll(cursor->text(0)) : 0;
    }
    std::vector<long long> numbers(const std::string& sql) {
        std::vector<long long> out;
        auto cursor = run_.db.runPrepared(sql, {});
        while (cursor->next()) {
            out.push_back(std::stoll(cursor->text(0)));
        }
        return out;
    }

    // The stored columns of a table (a generated column takes no value), each as itself or as
    // the expression given for it.
    std::string copiedColumns(const std::string& table,
                              const std::vector<std::pair<std::string, std::string>>& replaced,
                              std::string& names) {
        std::string values;
        names.clear();
        auto cursor =
            run_.db.runPrepared("select name from pragma_table_info('" + table + "')", {});
        while (cursor->next()) {
            const std::string column = cursor->text(0);
            std::string value = column;
            for (const auto& [name, expression] : replaced) {
                if (name == column) {
                    value = expression;
                }
            }
            names += (names.empty() ? "" : ", ") + column;
            values += (values.empty() ? "" : ", ") + value;
        }
        return values;
    }

    void serviceTypes() {
        for (Company& company : run_.companies) {
            for (const auto& [signature, name, kind] :
                 {std::tuple{"SU", "Sprzedaż usług", "Sprzedaż usług"},
                  std::tuple{"ZU", "Zakup usług", "Zakup usług"}}) {
                const long long id = run_.newId();
                exec(
                    "insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                    "RODZAJ) values (" +
                    n(id) + ", " + n(company.id) + ", " + q(signature) + ", " + q(name) + ", " +
                    q(kind) + ")");
                company.warehouseTypes[signature] = id;
            }
        }
    }

    void operationKinds() {
        exec(
            "update TYP_DOKUMENTU_FINANSOWEGO set RODZAJ_OPERACJI = case when coalesce(ZNAK, 0) "
            "= 0 then 'R' when SYGNATURA in ('KP', 'KW') then 'K' else 'B' end where "
            "RODZAJ_OPERACJI is null");
    }

    // A copy of a trade document with its VAT rows, warehouse documents and positions, under new
    // ids and numbers, on another day and in another register mode, unpaid.
    long long copyTradeDocument(long long source, const std::string& signature, int day, int mode,
                                int tradeFlag) {
        const long long id = run_.newId();
        const std::string from = n(source);
        const std::string self = "case when {} = " + from + " then " + n(id) + " else {} end";
        const auto selfOr = [&self](const std::string& column) {
            std::string text = self;
            for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}")) {
                text.replace(at, 2, column);
            }
            return text;
        };
        std::string names;
        const std::string values = copiedColumns(
            "DOKUMENT_HANDLOWY",
            {{"ID_DOKUMENTU_HANDLOWEGO", n(id)},
             {"NUMER", q(run_.documentNumber(company_.id, signature, day))},
             {"DATA_WYSTAWIENIA", n(day)},
             {"DATA_SPRZEDAZY", n(day)},
             {"DATA_WPLYWU", "case when DATA_WPLYWU is null then null else " + n(day) + " end"},
             {"TERMIN_PLAT", n(day + 14)},
             {"TRYBREJESTRACJI", n(mode)},
             {"DOK_HANDLOWY", n(tradeFlag)},
             {"ZAPLACONO", "0"},
             {"ZAPLACONO_WAL", "0"},
             {"POZOSTALO", "WARTOSC_BRUTTO"},
             {"ROZLICZONY", "0"},
             {"DATA_OST_ROZLICZENIA", "null"},
             {"ID_DOK_KORYGOWANEGO", selfOr("ID_DOK_KORYGOWANEGO")},
             {"ID_DOK_ORYGINALNEGO", selfOr("ID_DOK_ORYGINALNEGO")},
             {"ID_OSTATNIEJ_WERSJI", selfOr("ID_OSTATNIEJ_WERSJI")},
             {"ID_FZAL_ORG", selfOr("ID_FZAL_ORG")},
             {"ID_FZAL", selfOr("ID_FZAL")}},
            names);
        exec("insert into DOKUMENT_HANDLOWY (" + names + ") select " + values +
             " from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + from);
        exec(
            "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, "
            "VAT_WAL) select " +
            n(id) +
            ", KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL from INTER_DOKH_VAT where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            from);
        for (const long long document :
             numbers("select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
                     "ID_DOKUMENTU_HANDLOWEGO = " +
                     from + " order by ID_DOK_MAGAZYNOWEGO")) {
            copyWarehouseDocument(document, id, day, mode);
        }
        return id;
    }

    void copyWarehouseDocument(long long source, long long trade, int day, int mode) {
        const long long id = run_.newId();
        const std::string signature = typeSignature(source);
        std::string names;
        const std::string values =
            copiedColumns("DOKUMENT_MAGAZYNOWY",
                          {{"ID_DOK_MAGAZYNOWEGO", n(id)},
                           {"ID_DOKUMENTU_HANDLOWEGO", n(trade)},
                           {"NUMER", q(run_.documentNumber(company_.id, signature, day))},
                           {"DATA", n(day)},
                           {"TRYBREJESTRACJI", n(mode)},
                           {"ID_DOK_ORYGINALNEGO", n(id)}},
                          names);
        exec("insert into DOKUMENT_MAGAZYNOWY (" + names + ") select " + values +
             " from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + n(source));
        for (const long long position :
             numbers("select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                     "ID_DOK_MAGAZYNOWEGO = " +
                     n(source) + " order by ID_POZ_DOK_MAG")) {
            const long long copy = run_.newId();
            const std::string values = copiedColumns("POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                                                     {{"ID_POZ_DOK_MAG", n(copy)},
                                                      {"ID_DOK_MAGAZYNOWEGO", n(id)},
                                                      {"ID_DOK_HANDLOWEGO", n(trade)},
                                                      {"TRYBREJESTRACJI", n(mode)},
                                                      {"ID_POZ_ORYGINALNEJ", n(copy)},
                                                      {"ID_POZ_KORYGOWANEJ", n(copy)},
                                                      {"ID_POZ_ZAM", "null"},
                                                      {"ID_POZ_ZAM_ZAL", "null"}},
                                                     names);
            exec("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (" + names + ") select " + values +
                 " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG = " + n(position));
        }
    }

    std::string typeSignature(long long warehouseDocument) {
        auto cursor = run_.db.runPrepared(
            "select t.SYGNATURA from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t on "
            "t.ID_TYPU = d.ID_TYPU where d.ID_DOK_MAGAZYNOWEGO = " +
                n(warehouseDocument),
            {});
        return cursor->next() ? cursor->text(0) : std::string("WZ");
    }

    // The last plain złoty document of a trade type of the first company before December 2026:
    // ordinary mode, no costs, no advance chain, with its positions on one warehouse document.
    long long plainDocument(const char* signature) {
        return number(
            "select max(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU join (select "
            "ID_DOKUMENTU_HANDLOWEGO as ID, count(*) as ILE from DOKUMENT_MAGAZYNOWY group by "
            "ID_DOKUMENTU_HANDLOWEGO) m on m.ID = d.ID_DOKUMENTU_HANDLOWEGO left join (select "
            "distinct ID_DOKUMENTU_HANDLOWEGO as ID from KOSZT_DOK_HANDL) k on k.ID = "
            "d.ID_DOKUMENTU_HANDLOWEGO where t.SYGNATURA = " +
            q(signature) + " and d.ID_FIRMY = " + n(company_.id) +
            " and d.DATA_WYSTAWIENIA between " + n(dayNumber(2026, 1, 1)) + " and " +
            n(dayNumber(2026, 11, 30)) +
            " and d.TRYBREJESTRACJI = 0 and coalesce(d.DOK_WAL, 0) = 0 and d.DOK_KOREKTY is null "
            "and coalesce(d.ID_FZAL_ORG, 0) in (0, d.ID_DOKUMENTU_HANDLOWEGO) and m.ILE = 1 and "
            "k.ID is null");
    }

    void registrationModes() {
        const long long sale = plainDocument("FV");
        const long long purchase = plainDocument("FZ");
        if (sale != 0) {
            copyTradeDocument(sale, "FV", dayNumber(2026, 12, 7), 1, 1);
            copyTradeDocument(sale, "FV", dayNumber(2026, 12, 8), 4, 1);
            copyTradeDocument(sale, "FV", dayNumber(2026, 12, 9), 3, 1);
            copyTradeDocument(sale, "FV", dayNumber(2026, 12, 10), 0, 0);
        }
        if (purchase != 0) {
            copyTradeDocument(purchase, "FZ", dayNumber(2026, 12, 7), 10, 1);
        }
    }

    // A day of 2026 for the n-th of count cases: the first on the given day, the rest spread
    // over the year before it.
    int caseDay(long long index, long long count, int first) {
        if (index == 0) {
            return first;
        }
        const int start = dayNumber(2026, 1, 15);
        const long long span = first - start;
        return run_.workingDay(start + static_cast<int>(span * (index - 1) / count),
                               start + static_cast<int>(span * index / count));
    }

    // A warehouse document of the first warehouse under a new id; its id.
    long long warehouseDocument(const char* signature, int day, long long contractor,
                                long long corrected) {
        const long long id = run_.newId();
        exec(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "ID_TYPU, NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
            "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, DOK_ZABLOKOWANY, BRUTTO_NETTO, "
            "ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, KOREKTA) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse_) + ", " +
            n(company_.warehouseTypes.at(signature)) + ", " +
            q(run_.documentNumber(company_.id, signature, day)) + ", " + n(day) + ", " +
            n(contractor) + ", 0, 2, 0, 0, 0, 0, 'Netto', " + n(corrected) + ", " +
            n(corrected != 0 ? corrected : id) + ", " + n(corrected != 0 ? 1 : 0) + ")");
        return id;
    }

    // A position of a correction taking back (kind 'P') or giving back ('R') a quantity of the
    // corrected position, at its prices and discounts, its values below 0.
    long long correctionLine(long long document, int line, long long corrected, char kind,
                             long long thousandths) {
        const long long id = run_.newId();
        const std::string amount = quantity(thousandths);
        const std::string gross = "round(" + netValue(amount) +
                                  " * (100 + coalesce((select s.STAWKA from STAWKA_VAT s where "
                                  "s.KOD_VAT = p.KOD_VAT), 0)) / 100.0, 2)";
        exec(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
            "KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, CENA_ZAKUPU, "
            "RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
            "ID_POZ_KORYGOWANEJ, POZ_KOREKTY, OPIS, NR_SERII, DATA_WAZNOSCI) select " +
            n(id) + ", " + n(document) + ", 0, p.ID_MAGAZYNU, p.ID_ARTYKULU, " + n(line) + ", " +
            amount +
            ", p.JEDNOSTKA, p.PRZELICZNIK, p.KOD_VAT, p.CENA_NETTO, p.CENA_BRUTTO, p.CENA_NETTO, "
            "p.CENA_BRUTTO, p.RABAT, p.RABAT2, -" +
            netValue(amount) + ", -" + gross + ", -" + netValue(amount) + ", -" + gross +
            ", p.CENA_ZAKUPU, p.RODZAJ_ARTYKULU, " + q(std::string(1, kind)) +
            ", 0, coalesce(p.ID_POZ_ORYGINALNEJ, p.ID_POZ_DOK_MAG), p.ID_POZ_DOK_MAG, 1, '', "
            "p.NR_SERII, p.DATA_WAZNOSCI from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
            "p.ID_POZ_DOK_MAG = " +
            n(corrected));
        return id;
    }

    // The values of the warehouse documents these cases wrote position by position: the sums of
    // their positions.
    void settleDocumentValues() {
        exec(
            "update DOKUMENT_MAGAZYNOWY set WARTOSC_NETTO = s.NETTO, WARTOSC_BRUTTO = s.BRUTTO "
            "from (select p.ID_DOK_MAGAZYNOWEGO as ID, round(sum(p.WARTOSC_NETTO), 2) as NETTO, "
            "round(sum(p.WARTOSC_BRUTTO), 2) as BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
            "where p.ID_POZ_DOK_MAG >= " +
            n(firstCaseDocument_) +
            " group by p.ID_DOK_MAGAZYNOWEGO) s where DOKUMENT_MAGAZYNOWY.ID_DOK_MAGAZYNOWEGO = "
            "s.ID and DOKUMENT_MAGAZYNOWY.ID_DOK_MAGAZYNOWEGO >= " +
            n(firstCaseDocument_));
    }

    // The goods of the first company the returns may touch, as an SQL list.
    std::string returnableGoods() {
        std::string list;
        for (std::size_t i = kFirstReturnedGoods; i < company_.goods.size(); ++i) {
            if (company_.goods[i].kind == 'T') {
                list += (list.empty() ? "" : ", ") + n(company_.goods[i].id);
            }
        }
        return list.empty() ? "0" : list;
    }

    // The documents of the first warehouse of a type in 2026, before these cases, with a
    // contractor and at least `lines` positions of the returnable goods of one base unit to a unit
    // and a whole piece or more; `left` reads what is left in stock of a receipt position.
    std::vector<Source> sources(const char* signature, std::size_t lines, bool left) {
        const std::string goods = returnableGoods();
        const std::string taken =
            left ? " left join (select ID_POZ_DOK_PRZYCH, sum(ILOSC) as ILOSC from "
                   "TABELA_POWIAZAN_POZYCJI group by ID_POZ_DOK_PRZYCH) l on l.ID_POZ_DOK_PRZYCH "
                   "= p.ID_POZ_DOK_MAG"
                 : "";
        auto cursor = run_.db.runPrepared(
            "select d.ID_DOK_MAGAZYNOWEGO, d.DATA, d.ID_KONTRAHENTA, p.ID_POZ_DOK_MAG, cast(" +
                std::string(left ? "p.ILOSC - coalesce(l.ILOSC, 0)" : "p.ILOSC") +
                " as integer) from DOKUMENT_MAGAZYNOWY d join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on "
                "p.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO" +
                taken + " where d.ID_MAGAZYNU = " + n(warehouse_) +
                " and d.ID_TYPU = " + n(company_.warehouseTypes.at(signature)) +
                " and d.TRYBREJESTRACJI = 0 and coalesce(d.ID_KONTRAHENTA, 0) <> 0 and d.DATA >= " +
                n(dayNumber(2026, 1, 1)) + " and d.ID_DOK_MAGAZYNOWEGO < " + n(firstPosition_) +
                " and p.ID_ARTYKULU in (" + goods + ") and coalesce(p.PRZELICZNIK, 1) = 1 and " +
                (left ? "p.ILOSC - coalesce(l.ILOSC, 0)" : "p.ILOSC") +
                " >= 1 order by d.DATA, d.ID_DOK_MAGAZYNOWEGO, p.ID_POZ_DOK_MAG",
            {});
        std::vector<Source> out;
        while (cursor->next()) {
            const long long document = std::stoll(cursor->text(0));
            if (out.empty() || out.back().document != document) {
                out.push_back(
                    {document, std::stoi(cursor->text(1)), std::stoll(cursor->text(2)), {}, {}});
            }
            out.back().positions.push_back(std::stoll(cursor->text(3)));
            out.back().wholes.push_back(std::stoll(cursor->text(4)));
        }
        std::erase_if(out, [lines](const Source& s) { return s.positions.size() < lines; });
        return out;
    }

    // One of the sources dated from `from` to the day before `day`, drawn; null when none.
    const Source* drawSource(const std::vector<Source>& all, int from, int day) {
        const auto first = std::lower_bound(all.begin(), all.end(), from,
                                            [](const Source& s, int d) { return s.day < d; });
        const auto last = std::lower_bound(all.begin(), all.end(), day,
                                           [](const Source& s, int d) { return s.day < d; });
        if (first == last) {
            return nullptr;
        }
        return &*(first + random_.between(0, last - first - 1));
    }

    // Goods issues of the first warehouse: each return takes back part of the goods of one
    // issue of the 20 days before it.
    void customerReturns() {
        const long long count = 6LL * run_.options.scale;
        const std::vector<Source> issues = sources("WZ", 2, false);
        for (long long i = 0; i < count; ++i) {
            const int day = caseDay(i, count, dayNumber(2026, 12, 15));
            const Source* issue = drawSource(issues, day - 20, day);
            if (issue == nullptr) {
                continue;
            }
            const long long document =
                warehouseDocument("WZk", day, issue->contractor, issue->document);
            // One line, or two; the first case's second line takes nothing back.
            const long long taken = i == 0 ? 2 : random_.between(1, 2);
            for (std::size_t k = 0; k < static_cast<std::size_t>(taken); ++k) {
                const long long back =
                    (i == 0 && k == 1)
                        ? 0
                        : 1000 * random_.between(1, std::max(1LL, issue->wholes[k] / 2));
                correctionLine(document, static_cast<int>(k + 1), issue->positions[k], 'P', back);
            }
        }
    }

    // Deliveries of the first warehouse still in stock: each return gives part of what is left
    // of one of the 30 days before it back to its supplier, taken from that delivery.
    void supplierReturns() {
        const long long count = 3LL * run_.options.scale;
        std::vector<Source> receipts = sources("PZ", 1, true);
        for (long long i = 0; i < count; ++i) {
            const int day = caseDay(i, count, dayNumber(2026, 12, 16));
            const Source* found = drawSource(receipts, day - 30, day);
            if (found == nullptr) {
                continue;
            }
            Source& receipt = receipts[static_cast<std::size_t>(found - receipts.data())];
            const long long left = receipt.wholes.front();
            if (left < 1) {
                continue;
            }
            const long long back = random_.between(1, std::min(left, 5LL));
            receipt.wholes.front() -= back;
            const long long delivery = receipt.positions.front();
            const long long document =
                warehouseDocument("PZk", day, receipt.contractor, receipt.document);
            const long long line = correctionLine(document, 1, delivery, 'R', 1000 * back);
            exec(
                "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) "
                "values (" +
                n(line) + ", " + n(delivery) + ", " + n(back) + ")");
            exec(
                "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, "
                "CENA_ZAKUPU, CENA_ZAKUPU_BRUTTO, PRZELICZNIK, KOD_VAT, BRUTTO_NETTO, "
                "WARTOSC_ZAKUPU, WARTOSC_ZAKUPU_BRUTTO) select " +
                n(run_.newId()) + ", " + n(line) + ", p.ID_POZ_DOK_MAG, " + n(back) +
                ", coalesce(p.CENA_ZAKUPU, 0), b.CENA, coalesce(p.PRZELICZNIK, 1), "
                "coalesce(p.KOD_VAT, ''), coalesce(d.BRUTTO_NETTO, 'Netto'), round(" +
                n(back) + " * coalesce(p.CENA_ZAKUPU, 0), 2), round(" + n(back) +
                " * b.CENA, 2) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d "
                "on d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO join (select "
                "round(coalesce(x.CENA_ZAKUPU, 0) * (100 + coalesce(v.STAWKA, 0)) / 100, 2) as "
                "CENA from POZYCJA_DOKUMENTU_MAGAZYNOWEGO x left join STAWKA_VAT v on v.KOD_VAT "
                "= x.KOD_VAT where x.ID_POZ_DOK_MAG = " +
                n(delivery) + ") b where p.ID_POZ_DOK_MAG = " + n(delivery));
        }
    }

    // A service sold (SU) and one bought (ZU), each a single position of a service of the first
    // company.
    void serviceDocuments() {
        const Article* service = nullptr;
        for (const Article& article : company_.goods) {
            if (article.kind == 'U') {
                service = &article;
                break;
            }
        }
        if (service == nullptr || company_.customers.empty() || company_.suppliers.empty()) {
            return;
        }
        const auto write = [this, service](const char* signature, long long contractor, int day,
                                           char kind, Grosze price) {
            const long long document = warehouseDocument(signature, day, contractor, 0);
            const long long id = run_.newId();
            exec(
                "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
                "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
                "KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, "
                "RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, "
                "CENA_ZAKUPU, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, "
                "ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ, POZ_KOREKTY) values (" +
                n(id) + ", " + n(document) + ", 0, " + n(warehouse_) + ", " + n(service->id) +
                ", 1, 1, " + q(service->unit) + ", 1, " + q(service->vatCode) + ", " +
                sql_literals::m(price) + ", " +
                sql_literals::m(price + price * service->vatRate / 100) + ", " +
                sql_literals::m(price) + ", " +
                sql_literals::m(price + price * service->vatRate / 100) + ", 0, 0, " +
                sql_literals::m(price) + ", " +
                sql_literals::m(price + price * service->vatRate / 100) + ", " +
                sql_literals::m(price) + ", " +
                sql_literals::m(price + price * service->vatRate / 100) + ", " +
                sql_literals::m(service->purchasePrice) + ", 'U', " + q(std::string(1, kind)) +
                ", 0, " + n(id) + ", " + n(id) + ", 0)");
        };
        write("SU", company_.customers.front(), dayNumber(2026, 12, 11), 'R', 25000);
        write("ZU", company_.suppliers.front(), dayNumber(2026, 12, 11), 'P', 12000);
    }

    // The articles' stock takes in what these cases added in their own warehouse.
    void settleStock() {
        exec(
            "update ARTYKUL set STAN = round(STAN + s.ILOSC, 4) from (select p.ID_ARTYKULU, "
            "p.ID_MAGAZYNU, sum(" +
            kStockChange +
            ") as ILOSC from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
            "p.ID_POZ_DOK_MAG >= " +
            n(firstPosition_) +
            " group by p.ID_ARTYKULU, p.ID_MAGAZYNU) s where s.ID_ARTYKULU = "
            "ARTYKUL.ID_ARTYKULU and s.ID_MAGAZYNU = ARTYKUL.ID_MAGAZYNU");
    }

    // A stored analysis of the first warehouse's deliveries (receipts "Przychód" of goods) from
    // the first day to the last, made on the last day of 2026: per delivery the quantity, the
    // days from the delivery to its first sale (to the day of the analysis while none) and from
    // the first sale to the last (goods issues "Rozchód" taken from it), and what is left of it
    // with its purchase value; per article the same over its deliveries.
    void analysis(const char* numberText, const char* description, int from, int to,
                  bool deliveries) {
        const int made = dayNumber(2026, 12, 31);
        const long long id = run_.newId();
        exec(
            "insert into ANALIZA_PLYNNOSCI (ID_ANALIZY, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA, "
            "DATA_OD, DATA_DO, OPIS) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse_) + ", " + q(numberText) + ", " +
            n(made) + ", " + n(from) + ", " + n(to) + ", " + q(description) + ")");
        exec(
            "create temp table DOSTAWY_ANALIZY as select p.ID_POZ_DOK_MAG, p.ID_ARTYKULU, "
            "d.DATA, d.ID_KONTRAHENTA, p.ILOSC, coalesce(p.CENA_ZAKUPU, 0) as CENA, "
            "s.PIERWSZA, s.OSTATNIA, round(p.ILOSC - coalesce(l.ILOSC, 0), 4) as STAN from "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d on "
            "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO join TYP_DOKUMENTU_MAGAZYNOWEGO t on "
            "t.ID_TYPU = d.ID_TYPU join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU left join "
            "(select ID_POZ_DOK_PRZYCH as ID, sum(ILOSC) as ILOSC from TABELA_POWIAZAN_POZYCJI "
            "group by ID_POZ_DOK_PRZYCH) l on l.ID = p.ID_POZ_DOK_MAG left join (select "
            "w.ID_POZ_DOK_PRZYCH as ID, min(di.DATA) as PIERWSZA, max(di.DATA) as OSTATNIA from "
            "TABELA_POWIAZAN_POZYCJI w join POZYCJA_DOKUMENTU_MAGAZYNOWEGO i on "
            "i.ID_POZ_DOK_MAG = w.ID_POZ_DOK_ROZCH join DOKUMENT_MAGAZYNOWY di on "
            "di.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO join TYP_DOKUMENTU_MAGAZYNOWEGO ti on "
            "ti.ID_TYPU = di.ID_TYPU where ti.RODZAJ = 'Rozchód' group by w.ID_POZ_DOK_PRZYCH) s "
            "on s.ID = p.ID_POZ_DOK_MAG where d.ID_MAGAZYNU = " +
            n(warehouse_) + " and d.DATA between " + n(from) + " and " + n(to) +
            " and t.RODZAJ = 'Przychód' and p.RODZAJ_POZYCJI = 'P' and a.RODZAJ_ARTYKULU <> "
            "'U' and coalesce(d.TRYBREJESTRACJI, 0) = 0");
        exec(
            "insert into ANALIZA_PLYNNOSCI_POZ (ID_ANALIZY, ID_ARTYKULU, SUMA_PRZYCHODOW, "
            "CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW, WARTOSC_DOSTAW) select " +
            n(id) + ", ID_ARTYKULU, round(sum(ILOSC), 4), coalesce(min(PIERWSZA), " + n(made) +
            ") - min(DATA), coalesce(max(OSTATNIA) - min(PIERWSZA), 0), round(sum(STAN), 4), "
            "round(sum(round(STAN * CENA, 2)), 2) from DOSTAWY_ANALIZY group by ID_ARTYKULU "
            "order by ID_ARTYKULU");
        if (deliveries) {
            exec(
                "insert into ANALIZA_PLYNNOSCI_POZ_DOST (ID_ANALIZY, ID_ARTYKULU, ID_POZ_DOK_MAG, "
                "DATA_DOSTAWY, ID_DOSTAWCY, SUMA_PRZYCHODOW, CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, "
                "STAN_DOSTAW, WARTOSC_DOSTAW) select " +
                n(id) +
                ", ID_ARTYKULU, ID_POZ_DOK_MAG, DATA, ID_KONTRAHENTA, round(ILOSC, 4), "
                "coalesce(PIERWSZA, " +
                n(made) +
                ") - DATA, coalesce(OSTATNIA - PIERWSZA, 0), STAN, round(STAN * CENA, 2) from "
                "DOSTAWY_ANALIZY order by ID_ARTYKULU, DATA, ID_POZ_DOK_MAG");
        }
        exec("drop table DOSTAWY_ANALIZY");
    }

    Run& run_;
    Random random_;
    Company& company_;
    long long warehouse_;
    long long firstPosition_;
    long long firstCaseDocument_ = 0;  // the first id of the documents written line by line
};

}  // namespace

void generateTurnoverCases(Run& run) {
    TurnoverCases(run).write();
}

void settleWarehouseDirections(Run& run) {
    run.db.executeNative(
        "update DOKUMENT_MAGAZYNOWY set PRZYCHOD = coalesce((select case when t.RODZAJ in "
        "('Przychód', 'Korekta przychodu', 'MP', 'Zakup usług') then 1 else 0 end from "
        "TYP_DOKUMENTU_MAGAZYNOWEGO t where t.ID_TYPU = DOKUMENT_MAGAZYNOWY.ID_TYPU), 0), "
        "ROZCHOD = coalesce((select case when t.RODZAJ in ('Rozchód', 'Korekta rozchodu', 'MW', "
        "'Sprzedaż usług') then 1 else 0 end from TYP_DOKUMENTU_MAGAZYNOWEGO t where t.ID_TYPU = "
        "DOKUMENT_MAGAZYNOWY.ID_TYPU), 0)");
}

}  // namespace qv::db::demo
