// What the detailed receipt and issue histories, the goods ranking and the issue-document
// register must find, in the first company's first warehouse:
// - two articles of one name ("Kawa Arabica analiz 1 kg", indexes "AN-KAWA-1" and "AN-KAWA-2"),
//   the first with a price on the company's first price list, the second on none;
// - deliveries of the first: wholly issued (8 pieces, 1 September 2026), partly issued (10, 4 of
//   them issued) and never issued (10); of the second: wholly issued only in July 2026 (more than
//   30 days before the demo's last month) and never issued, from a second supplier;
// - receipt corrections: one of the partly issued delivery's price alone (quantity 0, so
//   korekta 2 in the histories) and one that adds 2 pieces to the never-issued one (korekta 1);
// - goods issues without a trade document, with discounts in the position (RABAT) and on the
//   invoice (RABAT2), one of them with a service line beside the goods (two rows of the issue
//   register for one document);
// (The service issues "SU" are the turnover cases'.)
// The issues name no delivery: the generator's last linking step takes them from these
// receipts first in, first out (TABELA_POWIAZAN_POZYCJI, HIST_MAG_POM_POZ), as it takes every
// main-stream issue. Documents are numbered "… /AN/2026" of their own, so that no other case's
// numbers move. A random stream of its own draws the prices.

#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {
namespace {

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

constexpr std::uint64_t kAnalysisStream = 0x616e616c697a7933ULL;

// A position: its article, whole pieces, net price per piece before discounts, the discounts
// in per cent (below 0 a discount) and the article's kind.
struct Line {
    long long article;
    long long quantity;
    Grosze price;
    int discount = 0;
    int invoiceDiscount = 0;
    char kind = 'T';
};

Grosze grossOf(Grosze net) {
    return net + (net * 23 + 50) / 100;
}

class AnalysisCases {
  public:
    explicit AnalysisCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kAnalysisStream),
          company_(run.companies.front()),
          warehouse_(company_.warehouses.front()) {}

    void writeMovements() {
        const long long category =
            firstNumber(run_, "select min(ID_KATEGORII) from KATEGORIA_ARTYKULU where ID_FIRMY = " +
                                  n(company_.id));
        const Grosze purchase = random_.between(3800, 4200);
        const long long priceKind =
            firstNumber(run_, "select min(ID_CENY) from CENA where ID_FIRMY = " + n(company_.id));
        const long long first = article("AN-KAWA-1", category, purchase, priceKind);
        const long long second = article("AN-KAWA-2", category, purchase, priceKind);
        if (priceKind != 0) {
            const Grosze net = purchase * 160 / 100;
            run_.db.executeNative(
                "insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, JEDNOSTKA, "
                "PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, SYM_WALUTY) values (" +
                n(run_.newId()) + ", " + n(first) + ", " + n(priceKind) + ", 'szt', 1, " + m(net) +
                ", " + m(grossOf(net)) + ", 'PLN')");
        }
        const long long supplier = company_.suppliers.front();
        const long long otherSupplier =
            company_.suppliers.size() > 1 ? company_.suppliers[1] : supplier;
        const long long customer = company_.customers.front();

        document("PZ", dayNumber(2026, 9, 1), supplier, {{first, 8, purchase}});
        const long long partly =
            document("PZ", dayNumber(2026, 9, 15), supplier, {{first, 10, purchase + 150}});
        const long long never =
            document("PZ", dayNumber(2026, 10, 1), supplier, {{first, 10, purchase + 250}});
        document("PZk", dayNumber(2026, 9, 20), supplier, {{first, 0, purchase + 200}}, partly);
        document("PZk", dayNumber(2026, 10, 5), supplier, {{first, 2, purchase + 250}}, never);

        document("PZ", dayNumber(2026, 6, 1), otherSupplier, {{second, 6, purchase - 300}});
        document("WZ", dayNumber(2026, 7, 10), customer, {{second, 6, purchase * 150 / 100}});
        document("PZ", dayNumber(2026, 8, 3), otherSupplier, {{second, 5, purchase - 200}});

        const Grosze sale = purchase * 170 / 100;
        document("WZ", dayNumber(2026, 12, 14), customer, {{first, 8, sale, -10, 0}});
        const Article* service = firstService();
        std::vector<Line> lines{{first, 4, sale, -10, -5}};
        if (service != nullptr) {
            lines.push_back({service->id, 1, service->netPrice, 0, -5, 'U'});
        }
        document("WZ", dayNumber(2026, 12, 15), customer, lines);
    }

  private:
    const Article* firstService() const {
        for (const Article& goods : company_.goods) {
            if (goods.kind == 'U') {
                return &goods;
            }
        }
        return nullptr;
    }

    // An article of the company's first category, with its purchase price, default price kind
    // and the tree category of the company's first article that has one.
    long long article(const std::string& index, long long category, Grosze purchase,
                      long long priceKind) {
        const long long id = run_.newId();
        run_.db.executeNative(
            "insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, NAZWA2, "
            "INDEKS_KATALOGOWY, INDEKS_HANDLOWY, KOD_KRESKOWY, JEDNOSTKA, RODZAJ_ARTYKULU, "
            "VAT_SPRZEDAZY, VAT_ZAKUPU, ZABLOKOWANY) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(category) +
            ", 'Kawa Arabica analiz 1 kg', 'analizy', " + q(index) + ", " + q("H-" + index) + ", " +
            q("5909991" + n(id % 1000000)) + ", 'szt', 'T', '23', '23', 0)");
        run_.db.executeNative(
            "update ARTYKUL set CENA_ZAKUPU_NETTO = " + m(purchase) +
            ", CENA_ZAKUPU_BRUTTO = " + m(grossOf(purchase)) + ", ID_CENY_DOM = " + n(priceKind) +
            ", ID_KATEGORII_TREE = (select t.ID_KATEGORII_TREE from ARTYKUL t where t.ID_FIRMY = " +
            n(company_.id) +
            " and t.ID_KATEGORII_TREE is not null order by t.ID_ARTYKULU limit 1) where "
            "ID_ARTYKULU = " +
            n(id));
        return id;
    }

    // A warehouse document of the first warehouse with its positions; corrected: the receipt
    // position a correction corrects. The id of its first position.
    long long document(const std::string& signature, int day, long long party,
                       const std::vector<Line>& lines, long long corrected = 0) {
        const bool issue = signature != "PZ" && signature != "PZk";
        Grosze net = 0;
        for (const Line& line : lines) {
            net += line.quantity * line.price;
        }
        const long long id = run_.newId();
        int year = 0;
        int month = 0;
        yearMonth(day, year, month);
        run_.db.executeNative(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
            "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
            "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, DOK_ZABLOKOWANY, BRUTTO_NETTO, "
            "KOREKTA, ID_DOK_ORYGINALNEGO) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse_) + ", " +
            n(company_.warehouseTypes.at(signature)) + ", " +
            q(signature + " " + n(++number_) + "/AN/" + n(year)) + ", " + n(day) + ", " + n(party) +
            ", 0, 2, 0, " + m(net) + ", " + m(grossOf(net)) + ", 0, 'Netto', " +
            (corrected != 0 ? "1, (select ID_DOK_MAGAZYNOWEGO from "
                              "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG = " +
                                  n(corrected) + ")"
                            : std::string("0, null")) +
            ")");
        long long first = 0;
        long long lp = 0;
        for (const Line& line : lines) {
            const long long position = run_.newId();
            first = first != 0 ? first : position;
            // The price after both discounts, to the grosz.
            const Grosze price =
                (line.price * (100 + line.discount) * (100 + line.invoiceDiscount) + 5000) / 10000;
            const Grosze value = line.quantity * price;
            const long long origin = corrected != 0 ? corrected : position;
            run_.db.executeNative(
                "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
                "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
                "KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, "
                "CENA_ZAKUPU, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, "
                "ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ, POZ_KOREKTY) values (" +
                n(position) + ", " + n(id) + ", 0, " + n(warehouse_) + ", " + n(line.article) +
                ", " + n(++lp) + ", " + n(line.quantity) + ", 'szt', 1, '23', " + m(line.price) +
                ", " + m(grossOf(line.price)) + ", " + n(line.discount) + ", " +
                n(line.invoiceDiscount) + ", " + m(value) + ", " + m(grossOf(value)) + ", " +
                (issue ? "(select coalesce(CENA_ZAKUPU_NETTO, 0) from ARTYKUL where ID_ARTYKULU "
                         "= " +
                             n(line.article) + ")"
                       : m(line.price)) +
                ", " + q(std::string(1, line.kind)) + ", " + q(issue ? "R" : "P") + ", 0, " +
                n(origin) + ", " + n(origin) + ", " + (corrected != 0 ? "1" : "0") + ")");
        }
        return first;
    }

    Run& run_;
    Random random_;
    Company& company_;
    long long warehouse_;
    long long number_ = 0;
};

}  // namespace

void generateAnalysisCases(Run& run) {
    AnalysisCases(run).writeMovements();
}

}  // namespace qv::db::demo
