// What the receipt and issue histories and the state of deliveries must find, in the first
// company's first warehouse in the first half of December 2026: four articles of their own
// ("… Historyczny …", two categories):
// - oil, received on a net PZ at a discount of 5%, its quantity corrected (a PZk stating 36 in
//   place of 40), issued (WZ, 25 at a discount of 10%; a WZk states 20 and takes 5 back into the
//   delivery) and held by an unregistered WZ (5, reserved on the delivery);
// - rice, received in cartons of four (converter 4) and corrected in price alone (a PZk of no
//   quantity with the carton's new price), issued in pieces and in cartons, the pieces' issue
//   corrected in price (a WZk stating the same quantity at a new price);
// - coffee, received on a gross PZ from another supplier and corrected in nothing (a PZk stating
//   the position as it was), issued on a net WZ (corrected in nothing as well) and on a gross WZ;
// - a transport service, bought and sold: a service is not kept in stock, so nothing links it.
// A correction states its positions as they stand after it (ID_POZ_KORYGOWANEJ the corrected
// position, ID_POZ_ORYGINALNEJ the first of the chain, POZ_KOREKTY 1); plain positions leave
// POZ_KOREKTY empty. The issues are linked to their deliveries (TABELA_POWIAZAN_POZYCJI and
// HIST_MAG_POM_POZ at the deliveries' purchase prices; the WZk's return a negative link).
// Marks: user 1 marks PZ 1, its PZk, WZ 1 and its WZk as documents (usage 1) and oil and rice as
// articles (usage 10); user 2 marks the gross PZ and WZ and coffee.
//
// This runs after everything else with a random stream of its own (the days) and new ids only,
// so that the rest of the database stays as the same seed made it before.

#include <cmath>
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

constexpr std::uint64_t kHistoryStream = 0x486973746f726961ULL;
constexpr long long kHurtowa = 1;
constexpr long long kDetaliczna = 2;
constexpr long long kOtherUser = 2;

struct CaseArticle {
    long long id = 0;
    const char* name;
    const char* index;
    char kind;
    const char* vatCode;
    int rate;
    const char* pkwiu;
    Grosze purchase;  // net per piece
    Grosze wholesale;
};

// A position as the document states it.
struct Line {
    const CaseArticle* article;
    double quantity;  // pieces (storage units)
    double converter = 1;
    const char* unit = "szt";
    Grosze net = 0;           // per unit of the position, before the discount
    int discount = 0;         // signed percent
    Grosze cost = 0;          // a receipt's purchase price per piece (an issue: its article's)
    long long corrected = 0;  // the corrected position; its chain's first
    long long original = 0;
};

Grosze grossOf(Grosze net, int rate) {
    return net + (net * rate + 50) / 100;
}
Grosze netOfGross(Grosze gross, int rate) {
    return static_cast<Grosze>(
        std::llround(static_cast<double>(gross) * 100.0 / (100.0 + static_cast<double>(rate))));
}
Grosze times(Grosze price, double units) {
    return static_cast<Grosze>(std::llround(static_cast<double>(price) * units));
}
std::string quantityText(double quantity) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", quantity);
    return text;
}

class HistoryCases {
  public:
    explicit HistoryCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kHistoryStream),
          company_(run.companies.front()),
          warehouse_(company_.warehouses.front()) {}

    void make() {
        addArticles();
        addDocuments();
        settleStock();
        addMarks();
    }

  private:
    void addArticles() {
        // Two categories the company's articles stand in.
        const long long first = firstNumber(
            run_, "select min(ID_KATEGORII) from ARTYKUL where ID_FIRMY = " + n(company_.id));
        const long long second = firstNumber(
            run_, "select min(ID_KATEGORII) from ARTYKUL where ID_FIRMY = " + n(company_.id) +
                      " and ID_KATEGORII > " + n(first));
        const long long tree = firstNumber(
            run_, "select min(ID_KATEGORII_TREE) from ARTYKUL where ID_FIRMY = " + n(company_.id));
        const long long unit = firstNumber(
            run_, "select min(ID_JEDNOSTKI) from JEDNOSTKA where ID_FIRMY = " + n(company_.id) +
                      " and SKROT = 'szt' and ID_ARTYKULU is null and PRZELICZNIK = 1");
        oil_ = {0,   "Olej Historyczny rzepakowy 1 l", "HI-OLEJ", 'T', "23", 23, "10.41.23.0", 760,
                1090};
        rice_ = {
            0,   "Ryż Historyczny długoziarnisty 1 kg", "HI-RYZ", 'T', "5", 5, "01.12.10.0", 1500,
            2190};
        coffee_ = {
            0,   "Kawa Historyczna mielona 250 g", "HI-KAWA", 'T', "23", 23, "10.83.11.0", 3000,
            4490};
        service_ = {
            0,    "Usługa Historyczna transportowa", "HI-TRANS", 'U', "23", 23, "49.41.19.0", 15000,
            25000};
        for (CaseArticle* a : {&oil_, &rice_, &coffee_, &service_}) {
            a->id = run_.newId();
            const bool goods = a->kind != 'U';
            run_.db.executeNative(
                "insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, NAZWA2, "
                "INDEKS_KATALOGOWY, INDEKS_HANDLOWY, PKWIU, JEDNOSTKA, RODZAJ_ARTYKULU, RODZAJ, "
                "VAT_SPRZEDAZY, VAT_ZAKUPU, ZABLOKOWANY, ID_JEDNOSTKI, ID_MAGAZYNU, STAN, "
                "ZAREZERWOWANO, ILOSC_EDYTOWANA, CENA_ZAKUPU_NETTO, CENA_ZAKUPU_BRUTTO, "
                "ID_CENY_DOM, ID_KATEGORII_TREE, NAZWA_ORYG) values (" +
                n(a->id) + ", " + n(company_.id) + ", " +
                n(a == &oil_ || a == &rice_ ? first : second) + ", " + q(a->name) +
                ", 'historia obrotów', " + q(a->index) + ", " + q(std::string("H-") + a->index) +
                ", " + q(a->pkwiu) + ", 'szt', " + q(std::string(1, a->kind)) + ", " +
                q(goods ? "Towar" : "Usługa") + ", " + q(a->vatCode) + ", " + q(a->vatCode) +
                ", 0, " + n(unit) + ", " + n(warehouse_) + ", 0, 0, 0, " + m(a->purchase) + ", " +
                m(grossOf(a->purchase, a->rate)) + ", " + n(kHurtowa) + ", " + n(tree) + ", '')");
            for (const auto& [kind, price] : {std::pair{kHurtowa, a->wholesale},
                                              std::pair{kDetaliczna, a->wholesale * 5 / 4}}) {
                run_.db.executeNative(
                    "insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, JEDNOSTKA, "
                    "PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, SYM_WALUTY, KURS) values (" +
                    n(run_.newId()) + ", " + n(a->id) + ", " + n(kind) + ", 'szt', 1, " + m(price) +
                    ", " + m(grossOf(price, a->rate)) + ", 'PLN', 1)");
            }
        }
        // Rice also comes in cartons of four.
        run_.db.executeNative(
            "insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK, "
            "ID_ARTYKULU) values (" +
            n(run_.newId()) + ", " + n(company_.id) + ", 'krt', 'karton 4 szt.', 4, " +
            n(rice_.id) + ")");
    }

    // The next working day after the day, one or two days on.
    int later(int day) {
        day += static_cast<int>(random_.between(1, 2));
        while (weekday(day) >= 5) {
            ++day;
        }
        return day;
    }

    // A warehouse document; gross: its prices are gross; mode: its registration mode;
    // corrected: the document it corrects (0: none). Its id.
    long long document(const char* signature, int day, long long party, bool gross, int mode,
                       long long corrected = 0) {
        const long long id = run_.newId();
        run_.db.executeNative(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
            "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
            "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, DOK_ZABLOKOWANY, BRUTTO_NETTO, "
            "KOREKTA, DOK_KOREKTY, ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse_) + ", " +
            n(company_.warehouseTypes.at(signature)) + ", " +
            q(run_.documentNumber(company_.id, signature, day)) + ", " + n(day) + ", " + n(party) +
            ", 0, 1, " + n(mode) + ", 0, 0, 0, " + q(gross ? "Brutto" : "Netto") + ", " +
            (corrected != 0 ? "1, 1, " : "0, 0, ") + n(corrected) + ", " +
            n(corrected != 0 ? corrected : id) + ")");
        gross_ = gross;
        lp_ = 0;
        return id;
    }

    // A position of the document; receipt: 'P', else 'R'. Its id.
    long long position(long long doc, bool receipt, int mode, const Line& line) {
        const long long id = run_.newId();
        const CaseArticle& a = *line.article;
        // A gross document states gross prices and no discount; its net price is the gross
        // one's net.
        const Grosze net = gross_ ? netOfGross(line.net, a.rate) : line.net;
        const Grosze gross = gross_ ? line.net : grossOf(line.net, a.rate);
        const Grosze netAfter = times(net, (100.0 + line.discount) / 100.0);
        const Grosze grossAfter = times(gross, (100.0 + line.discount) / 100.0);
        const double units = line.quantity / line.converter;
        const Grosze netValue = times(netAfter, units);
        const Grosze grossValue = times(grossAfter, units);
        run_.db.executeNative(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
            "KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, "
            "CENA_ZAKUPU, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
            "ID_POZ_KORYGOWANEJ, POZ_KOREKTY) values (" +
            n(id) + ", " + n(doc) + ", 0, " + n(warehouse_) + ", " + n(a.id) + ", " + n(++lp_) +
            ", " + quantityText(line.quantity) + ", " + q(line.unit) + ", " +
            quantityText(line.converter) + ", " + q(a.vatCode) + ", " + m(net) + ", " + m(gross) +
            ", " + n(line.discount) + ", 0, " + m(netValue) + ", " + m(grossValue) + ", " +
            m(receipt ? line.cost : a.purchase) + ", " + q(std::string(1, a.kind)) + ", " +
            q(receipt ? "P" : "R") + ", " + n(mode) + ", " +
            n(line.original != 0 ? line.original : id) + ", " +
            n(line.corrected != 0 ? line.corrected : id) + ", " +
            (line.corrected != 0 ? "1" : "null") + ")");
        run_.db.executeNative("update DOKUMENT_MAGAZYNOWY set WARTOSC_NETTO = WARTOSC_NETTO + " +
                              m(netValue) + ", WARTOSC_BRUTTO = WARTOSC_BRUTTO + " + m(grossValue) +
                              " where ID_DOK_MAGAZYNOWEGO = " + n(doc));
        return id;
    }

    // The issue took the quantity (pieces; below 0 taken back) from the delivery at its
    // purchase price per piece.
    void link(long long issue, long long delivery, double quantity, const CaseArticle& article,
              Grosze cost) {
        run_.db.executeNative(
            "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) "
            "values (" +
            n(issue) + ", " + n(delivery) + ", " + quantityText(quantity) + ")");
        const Grosze costGross = grossOf(cost, article.rate);
        run_.db.executeNative(
            "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, "
            "CENA_ZAKUPU, CENA_ZAKUPU_BRUTTO, PRZELICZNIK, KOD_VAT, BRUTTO_NETTO, "
            "WARTOSC_ZAKUPU, WARTOSC_ZAKUPU_BRUTTO) values (" +
            n(run_.newId()) + ", " + n(issue) + ", " + n(delivery) + ", " + quantityText(quantity) +
            ", " + m(cost) + ", " + m(costGross) + ", 1, " + q(article.vatCode) + ", 'Netto', " +
            m(times(cost, quantity)) + ", " + m(times(costGross, quantity)) + ")");
    }

    void addDocuments() {
        const long long supplier = company_.suppliers.front();
        const long long otherSupplier =
            company_.suppliers.size() > 1 ? company_.suppliers[1] : supplier;
        const long long customer = company_.customers.front();
        const long long otherCustomer =
            company_.customers.size() > 1 ? company_.customers[1] : customer;
        int day = dayNumber(2026, 11, 30);
        day = later(day);

        // Receipts.
        pz_ = document("PZ", day, supplier, false, 0);
        const long long oilIn =
            position(pz_, true, 0, {&oil_, 40, 1, "szt", 800, -5, oil_.purchase});
        const long long riceIn =
            position(pz_, true, 0, {&rice_, 48, 4, "krt", 6000, 0, rice_.purchase});
        position(pz_, true, 0, {&service_, 1, 1, "szt", 15000, 0, service_.purchase});
        pzGross_ = document("PZ", day, otherSupplier, true, 0);
        const long long coffeeIn =
            position(pzGross_, true, 0, {&coffee_, 10, 1, "szt", 3690, 0, coffee_.purchase});

        // Their corrections: of the quantity, of the price alone (no quantity stated), of
        // nothing.
        day = later(day);
        pzk_ = document("PZk", day, supplier, false, 0, pz_);
        position(pzk_, true, 0, {&oil_, 36, 1, "szt", 800, -5, oil_.purchase, oilIn, oilIn});
        position(pzk_, true, 0, {&rice_, 0, 4, "krt", 6200, 0, 1550, riceIn, riceIn});
        const long long pzkGross = document("PZk", day, otherSupplier, true, 0, pzGross_);
        position(pzkGross, true, 0,
                 {&coffee_, 10, 1, "szt", 3690, 0, coffee_.purchase, coffeeIn, coffeeIn});

        // Issues.
        day = later(day);
        wz_ = document("WZ", day, customer, false, 0);
        const long long oilOut = position(wz_, false, 0, {&oil_, 25, 1, "szt", 1200, -10});
        link(oilOut, oilIn, 25, oil_, oil_.purchase);
        const long long riceOut = position(wz_, false, 0, {&rice_, 20, 1, "szt", 2000, 0});
        link(riceOut, riceIn, 20, rice_, rice_.purchase);
        const long long cartonsOut = position(wz_, false, 0, {&rice_, 8, 4, "krt", 8000, 0});
        link(cartonsOut, riceIn, 8, rice_, rice_.purchase);
        const long long coffeeOut = position(wz_, false, 0, {&coffee_, 4, 1, "szt", 4500, 0});
        link(coffeeOut, coffeeIn, 4, coffee_, coffee_.purchase);
        position(wz_, false, 0, {&service_, 1, 1, "szt", 25000, 0});
        wzGross_ = document("WZ", day, otherCustomer, true, 0);
        const long long coffeeGross =
            position(wzGross_, false, 0, {&coffee_, 2, 1, "szt", 5535, 0});
        link(coffeeGross, coffeeIn, 2, coffee_, coffee_.purchase);

        // The issue's correction: 5 of oil back into the delivery, the rice's pieces at a new
        // price, the coffee as it was.
        day = later(day);
        wzk_ = document("WZk", day, customer, false, 0, wz_);
        const long long oilBack =
            position(wzk_, false, 0, {&oil_, 20, 1, "szt", 1200, -10, 0, oilOut, oilOut});
        link(oilBack, oilIn, -5, oil_, oil_.purchase);
        position(wzk_, false, 0, {&rice_, 20, 1, "szt", 1900, 0, 0, riceOut, riceOut});
        position(wzk_, false, 0, {&coffee_, 4, 1, "szt", 4500, 0, 0, coffeeOut, coffeeOut});

        // An unregistered issue holds 5 of oil.
        day = later(day);
        const long long held = document("WZ", day, customer, false, 1);
        const long long oilHeld = position(held, false, 1, {&oil_, 5, 1, "szt", 1200, -10});
        link(oilHeld, oilIn, 5, oil_, oil_.purchase);
    }

    // Each article's stock is what its positions add up to, as the stock history counts them.
    void settleStock() {
        for (const CaseArticle* a : {&oil_, &rice_, &coffee_, &service_}) {
            run_.db.executeNative(
                "update ARTYKUL set STAN = (select round(sum(case p.RODZAJ_POZYCJI when 'P' then "
                "p.ILOSC else -p.ILOSC end), 4) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
                "p.ID_ARTYKULU = ARTYKUL.ID_ARTYKULU and p.ID_MAGAZYNU = ARTYKUL.ID_MAGAZYNU) "
                "where ID_ARTYKULU = " +
                n(a->id));
        }
    }

    void mark(int usage, long long user, long long id) {
        run_.db.executeNative("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (" + n(usage) +
                              ", " + n(user) + ", " + n(id) + ")");
    }

    void addMarks() {
        for (const long long doc : {pz_, pzk_, wz_, wzk_}) {
            mark(1, 1, doc);
        }
        mark(10, 1, oil_.id);
        mark(10, 1, rice_.id);
        mark(1, kOtherUser, pzGross_);
        mark(1, kOtherUser, wzGross_);
        mark(10, kOtherUser, coffee_.id);
    }

    Run& run_;
    Random random_;
    const Company& company_;
    long long warehouse_;
    CaseArticle oil_{};
    CaseArticle rice_{};
    CaseArticle coffee_{};
    CaseArticle service_{};
    bool gross_ = false;
    long long lp_ = 0;
    long long pz_ = 0;
    long long pzGross_ = 0;
    long long pzk_ = 0;
    long long wz_ = 0;
    long long wzGross_ = 0;
    long long wzk_ = 0;
};

}  // namespace

void generateHistoryCases(Run& run) {
    HistoryCases(run).make();
}

}  // namespace qv::db::demo
