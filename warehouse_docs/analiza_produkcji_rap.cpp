// ANALIZAPRODUKCJI_RAP: the company's row drives one pass whose body is one statement over the
// open assembly orders (one order, the user's marked orders, or all of the warehouse), one row
// per component of a product line. The engine prints the order and line headers and footers on
// its breaks; the body fills one component row at a time and keeps the line's and the running
// value.

#include "warehouse_docs/analiza_produkcji_rap.h"
#include "platform/runtime/values/text.h"

#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/decimal.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"
#include "warehouse_docs/positions_query.h"

namespace qv::warehouse_docs {
namespace {

using temba::glo;

// Ties the check in prepare to the join in analizaProdukcjiMarksJoin: both must use the same
// value, or the report would look for marks in one group and filter by another.
constexpr int kProductionMarks = 49;

// The columns of a result row.
enum Column {
    // The values are positions in the select list of analizaProdukcjiSql, counted from 0. A column
    // added or moved there must be moved here too. The last selected column, z.ID_ZLECENIA, has no
    // entry.
    kNumer,
    kData,
    kNazwa,
    kIndeks,
    kIlosc,
    kJednostka,
    kIdPozycji,
    kIdDefinicji,
    kSkladnik,
    kSkladnikIndeks,
    kPotrzebna,
    kDostepna,
    kSkrot,
    kIdMagazynu,
    kSymbol,
    kCena,
};

// The scope of the report is held in two SQL fragments, orderCondition_ and marksJoin_. prepare
// fills at most one of them; with both empty the statement covers the whole warehouse.
class AnalizaProdukcjiRap final : public framework::ReportProcedure {
  public:
    AnalizaProdukcjiRap(double orderId, std::uint8_t preview)
        : ReportProcedure(preview), orderId_(orderId) {}

  protected:
    std::string procedureName() const override { return "AnalizaProdukcji_Rap"; }
    const report::Layout& layout() const override { return analizaProdukcjiLayout(); }
    // The view selects by the current company's id, and the row itself is not used for the
    // printout. It only makes processRecord run, which is why progressTotal is 1.
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + db::sqlNumber(glo().ID_FIRMY)};
    }
    std::optional<long long> progressTotal() override { return 1; }
    bool hasOutlookRoute() const override { return true; }
    bool previewsOnlyWhenPrinting() const override { return true; }
    // Written to nobody in particular: no recipient left from an earlier printout.
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return "Analiza produkcji"; }

    // A single order wins over marks: with orderId_ above 0 the method returns before the marks
    // are looked up. The marks join is added only when at least one mark exists, because an inner
    // join to no marks would empty the report.
    void prepare() override {
        if (orderId_ > 0) {
            orderCondition_ = " and z.id_zlecenia=" + db::sqlNumber(orderId_);
            return;
        }
        const std::string marked = vorrun::FUNCSQL(
            "select top 1 1 from ZAZNACZONE where UZYCIE=" + std::to_string(kProductionMarks) +
            " and ID_SESJI = " + db::sqlNumber(glo().ID_UZYTKOWNIKA));
        if (marked == "1") {
            marksJoin_ = analizaProdukcjiMarksJoin(glo().ID_UZYTKOWNIKA);
        }
    }

    void customizeReport(report::Report& r) override {
        r.set("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY", glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY);
        // The right cannot change while the report runs: asked once.
        pricesShown_ = vorrun::POBIERZUPRAWNIENIE(
                           "ArtykCenOZ", static_cast<std::int32_t>(glo().ID_MAGAZYNU)) != 0;
    }

    // Both heading bands are printed before the statement runs, so they appear even when no
    // component is found; the closing band needs at least one row.
    void processRecord() override {
        printBand("NAGLOWEK");
        printBand("NAGLOWEK2");
        previousLine_ = 0;
        const std::string sql = analizaProdukcjiSql(glo().ID_MAGAZYNU, marksJoin_, orderCondition_);
        if (!vorrun::EXECSQL(sql)) {
            const std::string error = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL();
            stopOnFailure(error);
            return;
        }
        bool printed = false;
        while (vorrun::nextRow(db::VAX())) {
            printComponent(db::VAX());
            printed = true;
        }
        // The loop ends the same way after the last row and after a failed read, so the error code
        // has to tell them apart. After a failure the rows already printed stay, but the summary
        // is left out because its total would be partial.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            // The server may fail while it reads (a division by zero).
            const std::string error = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL();
            stopOnFailure(error);
            return;
        }
        vorrun::CLOSESQL();
        if (printed) {
            printBand("PODSUMOWANIE");
        }
    }

  private:
    void printComponent(const db::ResultChannel& row) {
        report::Report& r = report();
        const Decimal needed = db::amountValue(row.value(kPotrzebna), 4);
        const Decimal available = db::amountValue(row.value(kDostepna), 4);
        const Decimal missing = needed - available;
        // Without the price right the price becomes 0 here, before any multiplication, so the
        // line's value and the running value are 0 as well and cannot reveal it.
        const Decimal price = pricesShown_ ? db::amountValue(row.value(kCena), 4) : Decimal(0);
        const std::int64_t line = db::amountValue(row.value(kIdPozycji), 0).toInt64();
        // A new line id restarts the line's value, while wartoscZlecen_ runs on. This works only
        // because the statement sorts the rows of one line together.
        if (line != previousLine_) {
            wartosc_ = Decimal(0);
        }
        previousLine_ = line;
        // The sum is rounded after each component, not once at the end. For example, 1.2 at 3.33
        // adds 3.996 and gives 4.00; then 0.3 at 1.11 adds 0.333 and gives 4.33.
        wartosc_ = (wartosc_ + needed * price).rounded(2);
        wartoscZlecen_ = (wartoscZlecen_ + needed * price).rounded(2);

        r.set("Z:NUMER", temba::cutString(row.value(kNumer), 30));
        r.set("Z:DATA", db::amountValue(row.value(kData), 0).toInt64());
        r.set("A:NAZWA", temba::cutString(row.value(kNazwa), 50));
        r.set("A:INDEKS_KATALOGOWY", temba::cutString(row.value(kIndeks), 50));
        r.set("P_ILOSC", db::amountValue(row.value(kIlosc), 4));
        r.set("P_JEDNOSTKA", temba::cutString(row.value(kJednostka), 10));
        r.set("P:ID_POZYCJI", line);
        // Name and symbol are trimmed and joined, then the whole is cut to 50 again, so a long
        // name pushes the warehouse symbol out: after a name of 48 characters only the opening "
        // (" still fits.
        r.set("NAZWASKLADNIKA",
              temba::cutString(clipped(temba::cutString(row.value(kSkladnik), 50)) + " (" +
                                   clipped(temba::cutString(row.value(kSymbol), 50)) + ")",
                               50));
        r.set("S:INDEKS_KATALOGOWY", temba::cutString(row.value(kSkladnikIndeks), 50));
        r.set("ILOSC_POTRZEBNA", needed);
        r.set("ILOSC_DOSTEPNA", available);
        // A surplus is shown as no shortage: 5 needed with 8 available gives -3 and prints 0.
        // Available stock can itself be negative, so 5 needed with -2 available prints 7.
        r.set("ILOSC_BRAKUJACA", missing.sign() < 0 ? Decimal(0) : missing);
        r.set("J_SKROT", temba::cutString(row.value(kSkrot), 10));
        r.set("S_CENA_ZAKUPU_NETTO", price);
        r.set("WARTOSC", wartosc_);
        r.set("WARTOSCZLECEN", wartoscZlecen_);
        printBand("SEKCJADEFINICJIPRODUKTU");
    }

    double orderId_;
    std::string orderCondition_;
    std::string marksJoin_;
    bool pricesShown_ = true;
    std::int64_t previousLine_ = 0;
    Decimal wartosc_{0};
    Decimal wartoscZlecen_{0};
};

}  // namespace

std::string analizaProdukcjiMarksJoin(double userId) {
    return "        ZAZNACZONE zaz ON z.ID_ZLECENIA = zaz.ID and zaz.UZYCIE=" +
           std::to_string(kProductionMarks) + " and zaz.ID_SESJI = " + db::sqlNumber(userId) +
           " INNER JOIN";
}

// marksJoin goes in after a trailing INNER JOIN, so it must start with its table and end with
// another INNER JOIN for the component table; empty text leaves the first join to serve that
// table. The needed quantity scales the recipe by its yield: 10 to produce, 3 of a component per 2
// produced, gives 15.
std::string analizaProdukcjiSql(double warehouseId, const std::string& marksJoin,
                                const std::string& orderCondition) {
    std::string sql =
        "SELECT    z.NUMER,    z.DATA,    a.NAZWA,    a.INDEKS_KATALOGOWY,    "
        "round(p.DO_PRODUKCJI/p.przelicznik,4),    p.JEDNOSTKA,    p.ID_POZYCJI,    "
        "d.ID_DEFINICJI,    s.NAZWA,    s.INDEKS_KATALOGOWY,    "
        "p.DO_PRODUKCJI * d.ILOSC / w.ILOSC_PROD,    "
        "s.STAN - s.ILOSC_EDYTOWANA - s.ZAREZERWOWANO,    j.SKROT,    m.ID_MAGAZYNU,    "
        "m.SYMBOL,    s.CENA_ZAKUPU_NETTO,    z.ID_ZLECENIA FROM   ZLECENIE_PRODUKCYJNE z "
        "INNER JOIN        POZYCJE_ZLECENIA p ON z.ID_ZLECENIA = p.ID_ZLECENIA INNER JOIN         "
        "PRODUKT_WARIANT w on (p.id_wariantu=w.id_wariantu) INNER JOIN          ARTYKUL a on "
        "(a.id_artykulu=p.id_artykulu) INNER JOIN                  DEFINICJA_PRODUKTU d ON "
        "(a.ID_ARTYKULU_PROD = d.ID_ARTYKULU and w.id_wariantu=d.id_wariantu)  INNER JOIN";
    sql += marksJoin;
    sql += "        ARTYKUL s ON d.ID_SKLADNIKA = s.ID_ARTYKULU INNER JOIN";
    sql += "        JEDNOSTKA j ON s.ID_JEDNOSTKI = j.ID_JEDNOSTKI INNER JOIN";
    sql += "        MAGAZYN m ON s.ID_MAGAZYNU = m.ID_MAGAZYNU";
    sql += " where z.id_magazynu=" + db::sqlNumber(warehouseId);
    sql += " and z.RODZAJ_ZLECENIA = 'Montaż'";
    sql += orderCondition;
    // In SQL a null compared with <> is not true, so without isnull an order with no status would
    // drop out. The same rule applies to s.rodzaj below, which has no isnull: a component with a
    // null kind is not listed.
    sql += "   and isnull(z.STATUS,'')<>'Z' and p.do_produkcji>0";
    // A line never closed has no status; it is open as well.
    sql += "   and isnull(p.STATUS,'')<>'Z' and s.rodzaj<>'Usługa'";
    // The order number and line id must come first, since the layout breaks on them and
    // printComponent restarts the line's value when the id changes.
    sql += " order by z.NUMER, p.ID_POZYCJI, s.nazwa, d.ID_DEFINICJI";
    return sql;
}

void ANALIZAPRODUKCJI_RAP(double orderId, std::uint8_t preview) {
    AnalizaProdukcjiRap procedure(orderId, preview);
    procedure.run();
}

}  // namespace qv::warehouse_docs
