// What the stocktaking printouts share: the variant's defaults, the description of the rows
// taken, the header and count statements, the row selection on the view, the counting sheet's
// grouped statement, and the price rule.

#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/text_functions.h"
#include "stock/stocktaking.h"

namespace qv::stock {

namespace {

// The document as the view's filter names it: the id is bound under "idr".
constexpr std::string_view kDocumentLabels = "REMA:ID_DOK_MAGAZYNOWEGO = idr";
// Takes the place of kDocumentLabels in stocktakingFilterSql(). It keeps the REMA: label because
// the change to table aliases comes after the swap.
constexpr std::string_view kDocumentSql = "REMA:ID_DOK_MAGAZYNOWEGO = ";

// The rows without a zero stock, by "StanyPo0" (the labels' text and the grouped statement's).
constexpr std::string_view kNonZeroLabels[] = {
    "", " and  (REMA:STAN<>0)", " and  (REMA:STAN_PO<>0)",
    " and  (REMA:STAN<>0 AND REMA:STAN_PO<>0)", " and  (REMA:STAN<>0 OR REMA:STAN_PO<>0)"};
// StanyPo0 indexes both arrays, so their entries must stay in the same order: 1 asks for a stock
// before, 2 for a stock after, 3 for both and 4 for either.
constexpr std::string_view kNonZeroGrouped[] = {"", " and (a.stan<>0)", " and (a.stan_po<>0)",
                                                " and (a.stan<>0 and a.stan_po<>0)",
                                                " and (a.stan<>0 or a.stan_po<>0)"};
// The rows by their change of stock, by "StanyPoRozne".
constexpr std::string_view kChangedLabels[] = {"", " and  REMA:STAN_PO<>REMA:STAN",
                                               " and  REMA:STAN_PO>REMA:STAN",
                                               " and  REMA:STAN_PO<REMA:STAN"};
// Must follow the order of kChangedLabels and of the texts in stocktakingOpis(): 1 changed, 2
// increased, 3 decreased.
constexpr std::string_view kChangedGrouped[] = {"", " and  A.STAN_PO<>A.STAN",
                                                " and  A.STAN_PO>A.STAN", " and  A.STAN_PO<A.STAN"};

template <std::size_t N>
std::string_view piece(const std::string_view (&pieces)[N], std::uint8_t value) {
    // A value past the end gives an empty piece, which adds no condition to a filter and no words
    // to a description.
    return value < N ? pieces[value] : std::string_view{};
}

// The list's sort orders.
constexpr std::string_view kByEntry = "wg porządku wpisywania";
// These captions are compared exactly, after clipping, with the saved sort order, so a changed
// letter here makes that order unknown.
constexpr std::string_view kByName = "wg nazwy";
constexpr std::string_view kByNameIntuition = "wg nazwy (intuicja)";
constexpr std::string_view kByCatalogueIndex = "wg indeksu katalogowego";
constexpr std::string_view kByTradeIndex = "wg indeksu handlowego";

// The factor of a row in SQL: 0 or none counts as 1.
constexpr std::string_view kFactorSql =
    "case isnull(a.przelicznik,0) when 0 then 1 else a.przelicznik end";

}  // namespace

// Values already read stay as they are. The default for Identyfikator matters on the inventory
// reports, where an empty text is not "brak" and would print an extra line without a value.
void applyDefaults(StocktakingVariant& v) {
    if (v.Ceny.empty()) {
        v.Ceny = stocktaking_key::Ceny.defaultValue;
    }
    if (v.Identyfikator.empty()) {
        v.Identyfikator = stocktaking_key::Identyfikator.defaultValue;
    }
    if (v.ZakupuSprzedazy.empty()) {
        v.ZakupuSprzedazy = stocktaking_key::ZakupuSprzedazy.defaultValue;
    }
}

std::string stocktakingOpis(std::uint8_t stanyPoRozne) {
    static constexpr std::string_view kOpis[] = {
        "Wydruk uwzględnia wszystkie pozycje", "Wydruk uwzględnia pozycje ze zmienionymi stanami",
        "Wydruk uwzględnia pozycje ze zwiększonymi stanami",
        "Wydruk uwzględnia pozycje ze zmniejszonymi stanami"};
    return std::string(piece(kOpis, stanyPoRozne));
}

std::string stocktakingHeaderSql(const StocktakingKind& kind, double documentId) {
    const std::string tables = kind.headerWithoutLocks
                                   ? "magazyn m with (nolock),dokument_magazynowy d with (nolock)"
                                   : "magazyn m,dokument_magazynowy d";
    // readHeader() takes these columns by position, so their order is part of the contract. The
    // join also means that a document whose warehouse row does not exist returns no header.
    return "select m.nazwa,d.data,m.symbol,d.numer from " + tables +
           " where d.id_magazynu=m.id_magazynu and d.id_dok_magazynowego=" +
           db::sqlNumber(documentId);
}

std::string stocktakingCountSql(double documentId) {
    return "select count(*) from rem_artykul where id_dok_magazynowego=" +
           db::sqlNumber(documentId);
}

std::string stocktakingViewTable() {
    // Outer joins keep a counted row even if its article or price is gone. The price joined is the
    // one ID_CENY_DOM names, and the aliases A, B and C are relied on by the filter and the order.
    return "REM_ARTYKUL A left outer join ARTYKUL B on (A.ID_ARTYKULU=B.ID_ARTYKULU) "
           "left outer join CENA_ARTYKULU_V C on (B.ID_ARTYKULU=C.ID_ARTYKULU and "
           "B.ID_CENY_DOM=C.ID_CENY)";
}

std::string stocktakingViewColumns() {
    // The names given here are those the report asks for with field(). A.* supplies the stocks,
    // the factor and the purchase prices.
    return "A.*, B.INDEKS_KATALOGOWY as ART_INDEKS_KATALOGOWY, B.INDEKS_HANDLOWY as "
           "ART_INDEKS_HANDLOWY, B.KOD_KRESKOWY as ART_KOD_KRESKOWY, B.PLU as ART_PLU, "
           "C.CENA_NETTO as CENARTV_CENA_NETTO, C.CENA_BRUTTO as CENARTV_CENA_BRUTTO, "
           "C.SYM_WAL as CENARTV_SYM_WAL, C.KURS as CENARTV_KURS";
}

// Builds the filter in label form. With StanyPo0 1 and StanyPoRozne 2 it gives
// "REMA:ID_DOK_MAGAZYNOWEGO = idr and  (REMA:STAN<>0) and  REMA:STAN_PO>REMA:STAN", followed by
// the list's own filter if there is one.
std::string stocktakingFilterLabels(const StocktakingVariant& v, std::string_view filtrSql) {
    std::string filter(kDocumentLabels);
    filter += piece(kNonZeroLabels, v.StanyPo0);
    filter += piece(kChangedLabels, v.StanyPoRozne);
    // The list names the rows "A." and the articles "B."; the view names them by their labels.
    const std::string list = clipped(filtrSql).empty()
                                 ? std::string()
                                 : vorrun::PRZYGOTUJFILTR(filtrSql, "A.", "B.", "REMA:", "ART:");
    // Checked again after the conversion, since an empty result would leave a dangling " and " at
    // the end.
    if (!clipped(list).empty()) {
        filter += " and " + list;
    }
    return filter;
}

std::string stocktakingFilterSql(std::string_view labels, double documentId) {
    std::string bound(labels);
    // Must happen before the labels become aliases, or the prefix would no longer match. For
    // document 12 the text then begins "A.ID_DOK_MAGAZYNOWEGO = 12".
    if (bound.starts_with(kDocumentLabels)) {
        bound = std::string(kDocumentSql) + db::sqlNumber(documentId) +
                bound.substr(kDocumentLabels.size());
    }
    // One PRZYGOTUJFILTR call takes two pairs of prefixes, so the price label needs a replacement
    // of its own.
    return vorrun::REPLACEPROC2(vorrun::PRZYGOTUJFILTR(bound, "REMA:", "ART:", "A.", "B."),
                                "CENARTV:", "C.");
}

// ID_REM breaks ties between rows with the same name or index, so their order does not vary
// between runs.
std::string stocktakingOrder(std::string_view sortowanie) {
    const std::string_view sort = clippedView(sortowanie);
    if (sort == kByEntry) {
        return "A.ID_REM";
    }
    if (sort == kByName || sort == kByNameIntuition) {
        return "A.NAZWA,A.ID_REM";
    }
    if (sort == kByCatalogueIndex) {
        return "A.INDEKS_KATALOGOWY,A.ID_REM";
    }
    if (sort == kByTradeIndex) {
        return "A.INDEKS_HANDLOWY,A.ID_REM";
    }
    return {};
}

std::string spisArkuszSql(const StocktakingVariant& v, double documentId,
                          std::string_view sortowanie) {
    // Unlike the view's filter, this one is written with aliases from the start and leaves out the
    // list's filter.
    std::string condition = "a.ID_DOK_MAGAZYNOWEGO = " + db::sqlNumber(documentId);
    condition += piece(kNonZeroGrouped, v.StanyPo0);
    condition += piece(kChangedGrouped, v.StanyPoRozne);

    const std::string_view identyfikator = clippedView(v.Identyfikator);
    // The same text goes into the select list and the group by, because SQL wants a selected
    // column that is not summed to be grouped. The indexes come from the counted row, the bar code
    // and PLU from the article.
    std::string identifier;
    if (identyfikator == "indeks katalogowy") {
        identifier = ",a.indeks_katalogowy";
    } else if (identyfikator == "indeks handlowy") {
        identifier = ",a.indeks_handlowy";
    } else if (identyfikator == "kod kreskowy") {
        identifier = ",r.kod_kreskowy";
    } else if (identyfikator == "plu") {
        identifier = ",r.plu";
    }

    std::string sql = "select a.nazwa,a.jednostka,";
    if (v.ZerujStanPrzed == 1) {
        // Still a sum, so the quantity stays the third column that printGroupedSheet() reads.
        sql += "sum(0)";
    } else {
        // Each row is converted and rounded before the sum. Two rows of one group, 6 with factor 0
        // and 3 with factor 2, give 6 + 1.5 = 7.5.
        sql += "sum(round(";
        sql += v.StanPrzedPo != 0 ? "a.stan_po" : "a.stan";
        sql += "/(" + std::string(kFactorSql) + "),4))";
    }
    sql += identifier;
    // An inner join, so a row whose article no longer exists is left out here, although the view
    // would keep it.
    sql += " from rem_artykul a inner join artykul r on (a.id_artykulu=r.id_artykulu)";
    sql += " where " + condition;
    sql += " group by a.nazwa,a.jednostka" + identifier;

    // An index orders the lines only where it is the identifier the lines are grouped by.
    const std::string_view sort = clippedView(sortowanie);
    // Also serves the order of entry, because a grouped line stands for several rows and has no
    // single ID_REM to sort by.
    std::string order = "a.nazwa,a.jednostka";
    if (sort == kByCatalogueIndex && identyfikator == "indeks katalogowy") {
        order = "a.indeks_katalogowy," + order;
    } else if (sort == kByTradeIndex && identyfikator == "indeks handlowy") {
        order = "a.indeks_handlowy," + order;
    }
    return sql + " order by " + order;
}

std::string identifierCaption(const StocktakingKind& kind, std::string_view identyfikator) {
    const std::string_view id = clippedView(identyfikator);
    if (id == "brak") {
        return "Brak identyfikatora";
    }
    if (id == "indeks katalogowy") {
        return "Indeks katalogowy";
    }
    if (id == "indeks handlowy") {
        return "Indeks handlowy";
    }
    if (id == "kod kreskowy") {
        return "Kod kreskowy";
    }
    if (id == "plu") {
        return "Plu";
    }
    // Reached by a text that matches none of the known identifiers; the kind supplies the caption.
    return std::string(kind.otherIdentifierCaption);
}

Decimal rowFactor(const Decimal& factor) {
    // The same rule as kFactorSql, kept in step so that the grouped and ungrouped printouts agree.
    // It also prevents a division by zero in stockInUnit().
    return factor.isZero() ? Decimal(1) : factor;
}

Decimal stockInUnit(const Decimal& stock, const Decimal& factor) {
    // A stock of 7 with factor 3 becomes 2.3333; with factor 0 it stays 7.
    return Decimal::divide(stock, rowFactor(factor), 4);
}

Decimal stocktakingPrice(const StocktakingVariant& v, bool seesPurchasePrices,
                         const RowPrices& prices) {
    const bool gross = clippedView(v.Ceny) == "brutto";
    const std::string_view basis = clippedView(v.ZakupuSprzedazy);
    Decimal price;
    if (basis == "zakupu") {
        // Without the right the price stays at its initial zero, so the line still prints.
        if (seesPurchasePrices) {
            price = gross ? prices.purchaseGross : prices.purchaseNet;
        }
    } else {
        // Taken for a basis other than "zakupu", but the factor further down is applied just for
        // "sprzedaży".
        price = gross ? prices.saleGross : prices.saleNet;
        // A blank symbol means no conversion, and the rate is then ignored.
        if (!clipped(prices.currency).empty()) {
            price = (price * prices.rate).rounded(2);
        }
    }
    price = price.rounded(2);
    if (basis == "sprzedaży") {
        // The stock was divided by the factor, so the sale price is multiplied by it. A price of
        // 10.00 at rate 4.25 is 42.50, and with factor 6 it becomes 255.00 per unit. Purchase
        // prices are not multiplied.
        price = (price * rowFactor(prices.factor)).rounded(2);
    }
    return price;
}

}  // namespace qv::stock
