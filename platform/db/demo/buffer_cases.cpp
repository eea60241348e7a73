// What the cash-register sales-buffer reports and the returns to suppliers must find, in the
// first company:
// - read-outs of its cash registers (DRSPAR) with the sale lines read (POZYCJA_DRSPAR) of its
//   goods, named as the register reports them. The first read-out of "KASA1" (14 December 2026
//   at 14:07) holds a line linked to no article, a line with nothing left to settle
//   (DO_ROZLICZENIA 0) of an article whose free stock would not cover it, one article read
//   under two names, two lines of one name, a sale and a return (plus and minus) of one name, and
//   lines short of their article's free stock beside lines it covers. "KASA1" is read again at
//   midnight the next day (GODZINA 1), and "Kasa fiskalna nr 3 - stoisko mięsne" (a name longer
//   than the read-out label's 15 characters) at 10:01. Further read-outs of the three registers
//   spread over 2026, two a scale, and one long read-out of "KASA1" of twenty lines a scale (the
//   largest) on 11 December 2026;
// - returns to suppliers in the second warehouse: two goods and a transport service kept there,
//   received on PZ documents and partly given back on PZk corrections (the service among the
//   lines given back), one a scale and one more over 2026; the goods given back are taken from
//   their delivery (TABELA_POWIAZAN_POZYCJI, HIST_MAG_POM_POZ) and the stock of the three
//   articles is what their positions leave.
// Free stock is the article's STAN less ILOSC_EDYTOWANA and ZAREZERWOWANO as the earlier steps
// left them; a line is short when its DO_ROZLICZENIA is above it.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {
namespace {

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

constexpr std::uint64_t kBufferStream = 0x4b61737946697363ULL;

// A time of day as the registers state it: hundredths of a second after midnight, plus one.
constexpr long long timeOfDay(int hour, int minute) {
    return (hour * 3600LL + minute * 60LL) * 100 + 1;
}

// A quantity in thousandths as SQL.
std::string quantity(long long thousandths) {
    const long long whole = (thousandths < 0 ? -thousandths : thousandths) / 1000;
    const long long part = (thousandths < 0 ? -thousandths : thousandths) % 1000;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(whole);
    if (part != 0) {
        text += '.';
        text += std::to_string(1000 + part).substr(1);
    }
    return text;
}

// A goods article of the company as the registers sell it.
struct Sold {
    long long id;
    std::string name;
    std::string plu;
    std::string barcode;
    Grosze gross;    // the gross unit price
    long long free;  // free stock in thousandths (below 0 where more went out than came in)
    bool weighed;    // sold by the kilogram
};

// One line read.
struct Read {
    long long article;  // 0 or less: linked to none
    std::string name;
    long long qty;     // thousandths, below 0 a return
    Grosze price;      // gross unit price
    long long settle;  // thousandths still to settle against stock
    std::string barcode;
};

class BufferCases {
  public:
    explicit BufferCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kBufferStream),
          company_(run.companies.front()),
          readOuts_(run.db, "DRSPAR", {"ID_DRSPAR", "ID_FIRMY", "ECR_NAZWA", "DATA", "GODZINA"}),
          lines_(run.db, "POZYCJA_DRSPAR",
                 {"ID_POZYCJI", "ID_DRSPAR", "ID_ARTYKULU", "NAZWA_ARTYKULU", "ILOSC", "KWOTA",
                  "CENA_BRUTTO", "DO_ROZLICZENIA", "KOD_KRESKOWY"}) {}

    void write() {
        loadGoods();
        if (goods_.size() >= 8) {
            firstReadOut();
            laterReadOuts();
            spreadReadOuts();
        }
        supplierReturns();
    }

  private:
    void exec(const std::string& sql) { run_.db.executeNative(sql); }

    // A working day between the two days, drawn from this stream.
    int workingDay(int from, int to) {
        int day = static_cast<int>(random_.between(from, to));
        while (weekday(day) > 4) {
            day = day + 1 <= to ? day + 1 : day - 3;
        }
        return day;
    }

    // The company's goods with a PLU, fewest free first.
    void loadGoods() {
        auto cursor = run_.db.runPrepared(
            "select a.ID_ARTYKULU, a.NAZWA, a.PLU, coalesce(a.KOD_KRESKOWY, ''), "
            "cast(round((coalesce(a.STAN, 0) - coalesce(a.ILOSC_EDYTOWANA, 0) - "
            "coalesce(a.ZAREZERWOWANO, 0)) * 1000, 0) as integer), a.JEDNOSTKA from ARTYKUL a "
            "where a.ID_FIRMY = " +
                n(company_.id) +
                " and a.RODZAJ_ARTYKULU = 'T' and coalesce(a.PLU, '') <> '' order by 5, 1",
            {});
        std::vector<std::pair<long long, Grosze>> prices;
        for (const Article& a : company_.goods) {
            prices.emplace_back(a.id, a.netPrice + a.netPrice * a.vatRate / 100);
        }
        while (cursor->next()) {
            const long long id = std::stoll(cursor->text(0));
            const auto price = std::find_if(prices.begin(), prices.end(),
                                            [id](const auto& p) { return p.first == id; });
            if (price == prices.end() || price->second <= 0) {
                continue;
            }
            goods_.push_back({id, cursor->text(1), cursor->text(2), cursor->text(3), price->second,
                              std::stoll(cursor->text(4)), cursor->text(5) == "kg"});
        }
    }

    long long readOut(const char* registerName, int day, long long time) {
        const long long id = run_.newId();
        readOuts_.row(id, company_.id, registerName, static_cast<long long>(day), time);
        return id;
    }

    void line(long long readOut, const Read& r) {
        const long long amount = r.price * r.qty;  // grosze × thousandths
        const Grosze value = amount >= 0 ? (amount + 500) / 1000 : -((-amount + 500) / 1000);
        lines_.row(run_.newId(), readOut, r.article, r.name, quantity(r.qty), m(value), m(r.price),
                   quantity(r.settle), r.barcode);
    }

    // A line of an article read under its own name, all of it still to settle.
    static Read sale(const Sold& s, long long qty) {
        return {s.id, s.name, qty, s.gross, qty, s.barcode};
    }

    // A quantity the article's free stock falls short of by `more` thousandths.
    static long long beyondFree(const Sold& s, long long more) {
        return std::max(s.free, 0LL) / 1000 * 1000 + more;
    }

    void firstReadOut() {
        const long long id = readOut("KASA1", dayNumber(2026, 12, 14), timeOfDay(14, 7));
        const Sold& scarce1 = goods_[0];
        const Sold& scarce2 = goods_[1];
        const Sold& scarce3 = goods_[2];
        const Sold& plenty1 = goods_[goods_.size() - 1];
        const Sold& plenty2 = goods_[goods_.size() - 2];
        line(id, {0, "TOWAR NIEZNANY", 1000, 499, 1000, ""});
        // Two lines of one name, both short.
        line(id, sale(scarce1, beyondFree(scarce1, 3000)));
        line(id, sale(scarce1, beyondFree(scarce1, 1000)));
        // One article under two names, both short.
        line(id, sale(scarce2, beyondFree(scarce2, 2000)));
        Read renamed = sale(scarce2, beyondFree(scarce2, 1000));
        renamed.name = "ART. PLU " + scarce2.plu;
        line(id, renamed);
        // Nothing left to settle: never short, however little is free.
        Read settled = sale(scarce3, beyondFree(scarce3, 5000));
        settled.settle = 0;
        line(id, settled);
        // Sold and given back under one name; the return settles nothing.
        line(id, sale(plenty1, 6000));
        line(id, {plenty1.id, plenty1.name, -2000, plenty1.gross, 0, plenty1.barcode});
        line(id, sale(plenty2, plenty2.weighed ? 1250 : 2000));
    }

    void laterReadOuts() {
        const long long midnight = readOut("KASA1", dayNumber(2026, 12, 15), 1);
        line(midnight, sale(goods_[goods_.size() - 3], 1000));
        line(midnight, sale(goods_[3], beyondFree(goods_[3], 2000)));
        const long long meat = readOut(kLongRegister, dayNumber(2026, 12, 15), timeOfDay(10, 1));
        line(meat, sale(goods_[goods_.size() - 4], 3000));
        line(meat, {-1, "KARTA PODARUNKOWA", 1000, 5000, 0, ""});
    }

    // Read-outs over 2026, two a scale, of three to twenty-five lines, and the largest one of
    // twenty lines a scale.
    void spreadReadOuts() {
        static constexpr const char* kRegisters[] = {"KASA1", "KASA2", kLongRegister};
        const long long count = 2LL * run_.options.scale;
        for (long long i = 0; i < count; ++i) {
            const int day = workingDay(dayNumber(2026, 1, 2), dayNumber(2026, 12, 11));
            const long long time = random_.between(timeOfDay(7, 0), timeOfDay(21, 0) - 1);
            const long long id = readOut(kRegisters[random_.between(0, 2)], day, time);
            randomLines(id, random_.between(3, 25));
        }
        const long long largest = readOut("KASA1", dayNumber(2026, 12, 11), timeOfDay(20, 45));
        randomLines(largest, 20LL * run_.options.scale);
    }

    void randomLines(long long readOut, long long count) {
        for (long long k = 0; k < count; ++k) {
            if (random_.chance(0.02)) {
                line(readOut, {0, "TOWAR NIEZNANY", 1000, 100 * random_.between(1, 50), 1000, ""});
                continue;
            }
            const Sold& s = goods_[random_.skewed(goods_.size())];
            const long long qty =
                s.weighed ? 10 * random_.between(10, 250) : 1000 * random_.between(1, 4);
            if (random_.chance(0.03)) {
                line(readOut, {s.id, s.name, -qty, s.gross, 0, s.barcode});
                continue;
            }
            Read r = sale(s, qty);
            if (random_.chance(0.3)) {
                r.settle = 0;
            }
            line(readOut, r);
        }
    }

    // An article of the first company kept in the second warehouse, its columns copied from the
    // company's first article of the kind (category, price kind) and its own name, indexes,
    // unit (a piece) and purchase price; no stock yet.
    long long warehouseArticle(char kind, const std::string& name, const std::string& index,
                               Grosze purchase) {
        const long long model = firstNumber(
            run_, "select min(ID_ARTYKULU) from ARTYKUL where ID_FIRMY = " + n(company_.id) +
                      " and RODZAJ_ARTYKULU = " + q(std::string(1, kind)));
        if (model == 0) {
            return 0;
        }
        const long long id = run_.newId();
        const std::vector<std::pair<std::string, std::string>> own = {
            {"ID_ARTYKULU", n(id)},
            {"NAZWA", q(name)},
            {"NAZWA2", "''"},
            {"NAZWA_ORYG", "''"},
            {"INDEKS_KATALOGOWY", q(index)},
            {"INDEKS_HANDLOWY", q(kind == 'U' ? "" : "H-" + index)},
            {"KOD_KRESKOWY", q(kind == 'U' ? "" : "59099" + n(id % 10000000))},
            {"PLU", "null"},
            {"JEDNOSTKA", "'szt'"},
            {"ID_JEDNOSTKI",
             "(select min(j.ID_JEDNOSTKI) from JEDNOSTKA j where j.ID_FIRMY = " + n(company_.id) +
                 " and j.SKROT = 'szt' and j.ID_ARTYKULU is null and "
                 "j.PRZELICZNIK = 1)"},
            {"ID_MAGAZYNU", n(warehouse2_)},
            {"STAN", "0"},
            {"ZAREZERWOWANO", "0"},
            {"ILOSC_EDYTOWANA", "0"},
            {"CENA_ZAKUPU_NETTO", m(purchase)},
            {"CENA_ZAKUPU_BRUTTO", m(purchase + (purchase * 23 + 50) / 100)},
            {"PROMOCJA_OD", "null"},
            {"PROMOCJA_DO", "null"},
            {"VAT_SPRZEDAZY", "'23'"},
            {"VAT_ZAKUPU", "'23'"}};
        std::string names;
        std::string values;
        auto cursor = run_.db.runPrepared("select name from pragma_table_info('ARTYKUL')", {});
        while (cursor->next()) {
            const std::string column = cursor->text(0);
            std::string value = column;
            for (const auto& [ownColumn, expression] : own) {
                if (ownColumn == column) {
                    value = expression;
                }
            }
            names += (names.empty() ? "" : ", ") + column;
            values += (values.empty() ? "" : ", ") + value;
        }
        exec("insert into ARTYKUL (" + names + ") select " + values +
             " from ARTYKUL where ID_ARTYKULU = " + n(model));
        return id;
    }

    long long warehouseDocument(const char* signature, int day, long long supplier,
                                long long corrected) {
        const long long id = run_.newId();
        exec(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "ID_TYPU, NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
            "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, DOK_ZABLOKOWANY, BRUTTO_NETTO, "
            "ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, KOREKTA) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse2_) + ", " +
            n(company_.warehouseTypes.at(signature)) + ", " +
            q(run_.documentNumber(company_.id, signature, day)) + ", " + n(day) + ", " +
            n(supplier) + ", 0, 2, 0, 0, 0, 0, 'Netto', " + n(corrected) + ", " +
            n(corrected != 0 ? corrected : id) + ", " + n(corrected != 0 ? 1 : 0) + ")");
        return id;
    }

    // A receipt line at the purchase price, VAT 23 %.
    long long receiptLine(long long document, int lp, long long article, char kind,
                          long long pieces, Grosze price) {
        const long long id = run_.newId();
        const Grosze gross = price + (price * 23 + 50) / 100;
        exec(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
            "KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, CENA_ZAKUPU, "
            "RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
            "ID_POZ_KORYGOWANEJ, POZ_KOREKTY) values (" +
            n(id) + ", " + n(document) + ", 0, " + n(warehouse2_) + ", " + n(article) + ", " +
            n(lp) + ", " + n(pieces) + ", 'szt', 1, '23', " + m(price) + ", " + m(gross) + ", " +
            m(price) + ", " + m(gross) + ", 0, 0, " + m(price * pieces) + ", " + m(gross * pieces) +
            ", " + m(price * pieces) + ", " + m(gross * pieces) + ", " + m(price) + ", " +
            q(std::string(1, kind)) + ", 'P', 0, " + n(id) + ", " + n(id) + ", 0)");
        return id;
    }

    // A line of a correction giving `pieces` of a receipt line back, at its prices, its values
    // below 0; goods are taken from that delivery.
    void returnLine(long long document, int lp, long long delivery, long long pieces, bool goods) {
        const long long id = run_.newId();
        exec(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
            "KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, CENA_ZAKUPU, "
            "RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
            "ID_POZ_KORYGOWANEJ, POZ_KOREKTY) select " +
            n(id) + ", " + n(document) + ", 0, p.ID_MAGAZYNU, p.ID_ARTYKULU, " + n(lp) + ", " +
            n(pieces) +
            ", p.JEDNOSTKA, p.PRZELICZNIK, p.KOD_VAT, p.CENA_NETTO, p.CENA_BRUTTO, "
            "p.CENA_NETTO_WAL, p.CENA_BRUTTO_WAL, 0, 0, -round(p.CENA_NETTO * " +
            n(pieces) + ", 2), -round(p.CENA_BRUTTO * " + n(pieces) +
            ", 2), -round(p.CENA_NETTO * " + n(pieces) + ", 2), -round(p.CENA_BRUTTO * " +
            n(pieces) +
            ", 2), p.CENA_ZAKUPU, p.RODZAJ_ARTYKULU, 'R', 0, p.ID_POZ_DOK_MAG, p.ID_POZ_DOK_MAG, "
            "1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_POZ_DOK_MAG = " +
            n(delivery));
        if (!goods) {
            return;
        }
        exec(
            "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) "
            "values (" +
            n(id) + ", " + n(delivery) + ", " + n(pieces) + ")");
        exec(
            "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, "
            "CENA_ZAKUPU, CENA_ZAKUPU_BRUTTO, PRZELICZNIK, KOD_VAT, BRUTTO_NETTO, WARTOSC_ZAKUPU, "
            "WARTOSC_ZAKUPU_BRUTTO) select " +
            n(run_.newId()) + ", " + n(id) + ", p.ID_POZ_DOK_MAG, " + n(pieces) +
            ", p.CENA_ZAKUPU, p.CENA_BRUTTO, 1, p.KOD_VAT, 'Netto', round(" + n(pieces) +
            " * p.CENA_ZAKUPU, 2), round(" + n(pieces) +
            " * p.CENA_BRUTTO, 2) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_POZ_DOK_MAG = " +
            n(delivery));
    }

    // Receipts of the second warehouse's articles and their returns, one a scale and one more;
    // the first return (16 December 2026) gives back some of each of the three.
    void supplierReturns() {
        if (company_.warehouses.size() < 2 || company_.suppliers.empty() ||
            company_.warehouseTypes.count("PZk") == 0) {
            return;
        }
        warehouse2_ = company_.warehouses[1];
        const long long firstPosition = run_.nextId;
        struct Kept {
            long long id;
            char kind;
            Grosze price;
        };
        std::vector<Kept> kept;
        for (const auto& [kind, name, index, price] :
             {std::tuple{'T', "Paleta EUR 1200x800 mm", "PAL-EUR", Grosze{4590}},
              std::tuple{'T', "Folia stretch 500 mm, rolka 2,5 kg", "FOL-500", Grosze{2375}},
              std::tuple{'U', "Transport paletowy", "TR-PAL", Grosze{15000}}}) {
            const long long id = warehouseArticle(kind, name, index, price);
            if (id != 0) {
                kept.push_back({id, kind, price});
            }
        }
        if (kept.empty()) {
            return;
        }
        const long long count = run_.options.scale + 1LL;
        for (long long i = 0; i < count; ++i) {
            const int returned = i == 0
                                     ? dayNumber(2026, 12, 16)
                                     : workingDay(dayNumber(2026, 1, 20), dayNumber(2026, 12, 11));
            const int received = workingDay(returned - 14, returned - 3);
            const long long supplier = company_.suppliers[static_cast<std::size_t>(
                random_.between(0, static_cast<long long>(company_.suppliers.size()) - 1))];
            const long long receipt = warehouseDocument("PZ", received, supplier, 0);
            const long long correction = warehouseDocument("PZk", returned, supplier, receipt);
            int lp = 0;
            for (const Kept& k : kept) {
                if (i > 0 && lp > 0 && !random_.chance(0.5)) {
                    continue;
                }
                ++lp;
                const long long pieces = k.kind == 'U' ? 1 : random_.between(10, 60);
                const long long delivery = receiptLine(receipt, lp, k.id, k.kind, pieces, k.price);
                returnLine(correction, lp, delivery,
                           k.kind == 'U' ? 1 : random_.between(1, std::min(pieces, 8LL)),
                           k.kind != 'U');
            }
        }
        exec(
            "update DOKUMENT_MAGAZYNOWY set WARTOSC_NETTO = s.NETTO, WARTOSC_BRUTTO = s.BRUTTO "
            "from (select p.ID_DOK_MAGAZYNOWEGO as ID, round(sum(p.WARTOSC_NETTO), 2) as NETTO, "
            "round(sum(p.WARTOSC_BRUTTO), 2) as BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
            "where p.ID_POZ_DOK_MAG >= " +
            n(firstPosition) +
            " group by p.ID_DOK_MAGAZYNOWEGO) s where DOKUMENT_MAGAZYNOWY.ID_DOK_MAGAZYNOWEGO = "
            "s.ID");
        std::string ids;
        for (const Kept& k : kept) {
            ids += (ids.empty() ? "" : ", ") + n(k.id);
        }
        exec("update ARTYKUL set STAN = coalesce((select round(sum(" + kStockChange +
             "), 4) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU = "
             "ARTYKUL.ID_ARTYKULU and p.ID_MAGAZYNU = ARTYKUL.ID_MAGAZYNU), 0) where ID_ARTYKULU "
             "in (" +
             ids + ")");
    }

    static constexpr const char* kLongRegister = "Kasa fiskalna nr 3 - stoisko mięsne";

    Run& run_;
    Random random_;
    Company& company_;
    BulkInsert readOuts_;
    BulkInsert lines_;
    std::vector<Sold> goods_;
    long long warehouse2_ = 0;
};

}  // namespace

void generateBufferCases(Run& run) {
    if (run.companies.empty()) {
        return;
    }
    BufferCases(run).write();
}

}  // namespace qv::db::demo
