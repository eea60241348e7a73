/*
 * Assembles the SQL text that reads a document's positions, for issue printouts, packaging
 * settlements and receipts; nothing is executed here. pricingFragments and receiptPricing supply
 * the price columns, joins and caption of a pricing, and sortColumn and receiptSortColumn turn a
 * sort setting into an order by column. positionsSql and receiptPositionsSql splice the fragments
 * carried by their query into a fixed select list. Columns are meant to be read by position, so a
 * fragment has to yield the same number of columns in every variant, and separators must fit its
 * neighbours. Identifiers go in through db::sqlNumber, while the fragments, sort and receipt
 * condition are inserted verbatim.
 */
#include "warehouse_docs/positions_query.h"
#include "platform/db/result_channel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace qv::warehouse_docs {
namespace {

// Six zeros stand in for the six delivery columns, 17 to 22, so that the columns after them keep
// their numbers when no delivery is joined.
constexpr const char* kNoDelivery = ",0,0,0,0,0,0";
// Fills column 28, where the delivery pricing selects h.brutto_netto.
constexpr const char* kNetto = ",'Netto'";

// The article number column, with its trailing comma. Only case 0 looks at individual names: the
// contractor's own index wins, then the group's, then the catalogue index, with null and empty
// text both counting as absent. That text refers to ck and ci, so the caller must join both tables
// whenever the flag is set.
std::string identifier(const PositionsQuery& q) {
    switch (q.drukujIndeks) {
        case 0:
            return q.indywidualnyKontrahenta
                       ? "case when isnull(ck.indeks,'')<>'' then ck.indeks else case when "
                         "isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end "
                         "end, "
                       : "a.indeks_katalogowy, ";
        case 1:
            return "a.INDEKS_HANDLOWY, ";
        default:
            return "a.KOD_KRESKOWY, ";
    }
}

std::string symbol(std::uint8_t drukujPkwSww) {
    switch (drukujPkwSww) {
        case 0:
            return "a.swwku";
        case 1:
            return "a.pkwiu";
        case 2:
            return "a.KOD_cn";
        case 3:
            return "a.plu";
        default:
            // An empty literal keeps the column in place when no symbol is wanted.
            return "''";
    }
}

// Values above 3 are held at 3, so a receipt selects a.plu where positionsSql would select the
// empty literal.
std::string receiptSymbol(std::uint8_t drukujPkwSww) {
    return symbol(std::min<std::uint8_t>(drukujPkwSww, 3));
}

}  // namespace

// Trailing spaces are dropped, then the text must match exactly, including case. Anything else
// sorts by the position's id, so the result is one of five fixed columns and the given text itself
// does not enter the SQL.
std::string sortColumn(std::string_view sortowanie) {
    while (!sortowanie.empty() && sortowanie.back() == ' ') {
        sortowanie.remove_suffix(1);
    }
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSorts = {{
        {"wg nazwy", "a.nazwa"},
        {"wg indeksu katalogowego", "a.indeks_katalogowy"},
        {"wg indeksu handlowego", "a.indeks_handlowy"},
        {"wg lokalizacji", "a.lokalizacja"},
    }};
    for (const auto& [text, column] : kSorts) {
        if (sortowanie == text) {
            return std::string(column);
        }
    }
    return "p.id_poz_dok_mag";
}

// Every variant gives two price columns ending in a comma, six delivery columns and one column for
// the mode, each of the last two groups starting with a comma. positionsSql relies on this to
// place them without adding separators.
PricingFragments pricingFragments(Wycena wycena, bool poPozycjach, double idCeny, QueryForm form) {
    const bool packaging = form == QueryForm::PackagingSettlement;
    switch (wycena) {
        case Wycena::Zakup:
            // The inner join repeats a position for each matching history row and drops a position
            // that has none. The two zeros hold the price columns, since the real prices arrive in
            // the delivery columns.
            if (poPozycjach && packaging) {
                return {"0,0,",
                        " inner JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG) ",
                        ",h.ilosc,h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h."
                        "id_poz_przych",
                        ",h.brutto_netto", "Ceny rzeczywiste zakupu"};
            }
            if (poPozycjach) {
                // Left outer: a position taken from no delivery (a service) keeps its line.
                return {"0,0,",
                        " LEFT OUTER JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = "
                        "p.ID_POZ_DOK_MAG) ",
                        ",h.ilosc,h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h."
                        "id_poz_przych",
                        ",h.brutto_netto", "Ceny rzeczywiste zakupu"};
            }
            // These two columns are values of the whole position, not unit prices, and
            // computeValues divides them by the quantity.
            return {" pv.wartosc_zakupu, pv.wartosc_zakupu_brutto,",
                    " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)",
                    kNoDelivery, kNetto, "Ceny rzeczywiste zakupu"};
        case Wycena::Kartoteka:
            // The outer join keeps an article that has no entry under this price id; its two price
            // columns are then null. The id is cut to a whole number before it goes into the text.
            return {" ca.cena_netto, ca.cena_brutto,",
                    std::string(packaging ? " LEFT OUTER JOIN CENA_ARTYKULU ca"
                                          : " LEFT OUTER JOIN CENA_ARTYKULU_V ca") +
                        " ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=" +
                        db::sqlNumber(std::trunc(idCeny)) + ")",
                    kNoDelivery, kNetto, "Ceny sprzedaży z kartoteki"};
        case Wycena::BezCen:
            // Selects the same columns as the sales pricing; only the caption differs.
            return {"p.cena_netto, p.cena_brutto,", "", kNoDelivery, kNetto, "Wydruk bez cen"};
        case Wycena::Sprzedaz:
            break;
    }
    return {"p.cena_netto, p.cena_brutto,", "", kNoDelivery, kNetto, "Ceny rzeczywiste sprzedaży"};
}

// Builds one select in three stretches: the name columns, the common list up to column 30, and an
// ending that depends on the form. The contractor and group ids are used only when individual
// names are asked for.
std::string positionsSql(const PositionsQuery& q, double documentId, double contractorId,
                         double groupId) {
    const std::string side = std::to_string(q.sprzedazZakup);
    std::string sql;
    if (q.indywidualnyKontrahenta) {
        // The name follows the same order as the index in identifier: contractor's, then group's,
        // then the article's own.
        sql =
            "select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case "
            "when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, "
            "p.jednostka, p.kod_vat, ";
    } else {
        sql = "select a.nazwa, p.jednostka, p.kod_vat, ";
    }
    // The order is a contract with whoever reads the row: prices are columns 4 and 5, quantity 6,
    // deliveries 17 to 22, symbol 25, and the mode 28. A new column in the middle would shift all
    // later ones.
    sql += q.pricing.priceColumns + "p.ilosc, " + "p.przelicznik, " + identifier(q) +
           "p.rodzaj_artykulu, " + "p.rabat," + "a.nazwa2," + "p.opis," + "p.rodzaj_pozycji," +
           "p.rabat2," + "a.lokalizacja," + "p.id_poz_dok_mag" + q.pricing.deliveryColumns +
           ",a.jed_wagi,a.waga," + symbol(q.drukujPkwSww) + "," + " p.data_waznosci, p.nr_serii" +
           q.pricing.column28 + " ,a.id_jednostki,a.id_jednostki_sprz";
    // This form ends with two packaging columns, 31 and 32, takes no lock hints, and always uses
    // the price lists with SPRZEDAZ_ZAKUP=0 instead of the query's side.
    if (q.form == QueryForm::PackagingSettlement) {
        sql += " ,p.opakowania_wydano,p.opakowania_przyjeto";
        if (q.indywidualnyKontrahenta) {
            sql +=
                " from pozycja_dokumentu_magazynowego p INNER JOIN      artykul a ON "
                "(p.id_artykulu = a.id_artykulu) LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON "
                "(ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
                db::sqlNumber(groupId) + " and ci.SPRZEDAZ_ZAKUP=0 )" +
                " LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
                "ck.ID_KONTRAHENTA = " +
                db::sqlNumber(contractorId) + " and ck.SPRZEDAZ_ZAKUP=0 )";
        } else {
            sql +=
                " from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = "
                "a.id_artykulu) ";
        }
        return sql + q.pricing.join +
               " where p.id_dok_magazynowego = " + db::sqlNumber(documentId) + " order by " +
               q.sort;
    }
    // Column 31 is the stock less what is reserved and being edited. The nolock hints in this form
    // let the query read without waiting for other sessions' locks, at the price of possibly
    // seeing uncommitted rows.
    sql += " ,a.stan-a.zarezerwowano-a.ilosc_edytowana";
    if (q.indywidualnyKontrahenta) {
        sql +=
            " from pozycja_dokumentu_magazynowego p with (nolock) INNER JOIN      artykul a  with "
            "(nolock) ON (p.id_artykulu = a.id_artykulu) LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci  "
            "with (nolock) ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
            db::sqlNumber(groupId) + " and ci.SPRZEDAZ_ZAKUP=" + side + " )" +
            " LEFT OUTER JOIN CENNIK_KONTRAHENTA ck  with (nolock) ON (ck.ID_ARTYKULU = "
            "a.id_artykulu and ck.ID_KONTRAHENTA = " +
            db::sqlNumber(contractorId) + " and ck.SPRZEDAZ_ZAKUP=" + side + " )";
    } else {
        sql +=
            " from artykul a  with (nolock) INNER JOIN pozycja_dokumentu_magazynowego p  with "
            "(nolock) ON (p.id_artykulu = a.id_artykulu) ";
    }
    // The pricing join and the delivery join are one fragment: only the purchase pricing has
    // either, and never both.
    sql += q.pricing.join + " where p.id_dok_magazynowego = " + db::sqlNumber(documentId) +
           " order by " + q.sort;
    return sql;
}

// Each variant supplies columns 3 to 6: VAT code, net price, gross price and quantity, with a
// closing comma. Variants 1 and 2 take the VAT code from the article, the others from the
// position.
ReceiptPricing receiptPricing(std::uint8_t wycena, double idCeny, bool purchaseHistory) {
    ReceiptPricing pricing;
    switch (wycena) {
        case 1:
            pricing = {" a.vat_sprzedazy,ca.cena_netto, ca.cena_brutto,p.ilosc,",
                       " LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and "
                       "ca.ID_CENY=" +
                           db::sqlNumber(std::trunc(idCeny)) + ")",
                       "Ceny sprzedaży z kartoteki"};
            break;
        case 2:
            pricing = {"a.vat_sprzedazy,p.cn_sprz_pz, p.cb_sprz_pz,p.ilosc,", "",
                       "Ceny sprzdaży z dokumentu"};
            break;
        case 3:
            pricing = {"p.kod_vat,0,0,p.ilosc,", "", "Bez cen"};
            break;
        default:
            pricing = {"p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,", "",
                       "Ceny rzeczywiste zakupu"};
            break;
    }
    // Columns and join are replaced together, because the new columns need h and no longer refer
    // to ca; the caption of the chosen pricing stays. Prices become value over quantity, so 100.00
    // over 8 gives 12.50 per unit, which valueReceiptPosition multiplies by the position's factor.
    // The inner join leaves out positions without history.
    if (purchaseHistory) {
        pricing.columns =
            "h.kod_vat,round(h.wartosc_zakupu/h.ilosc,2),round(h.wartosc_zakupu_brutto/h.ilosc,2),"
            "h.ilosc,";
        pricing.join = "inner join  HIST_MAG_POM_POZ h on (p.id_poz_dok_mag=h.id_poz_rozch)";
    }
    return pricing;
}

std::string receiptSortColumn(std::string_view sortowanie) {
    const std::string column = sortColumn(sortowanie);
    // Receipts do not sort by location; that choice falls back to the position's id.
    return column == "a.lokalizacja" ? std::string("p.id_poz_dok_mag") : column;
}

std::string receiptPositionsSql(const ReceiptQuery& q, double documentId, double contractorId,
                                double groupId) {
    // Filled only with the two fields identifier reads, so that both queries choose the article
    // number by the same rule.
    PositionsQuery forms;
    forms.indywidualnyKontrahenta = q.indywidualnyKontrahenta;
    forms.drukujIndeks = q.drukujIndeks;
    // Up to column 13 the order matches positionsSql, but from 14 on it differs: position id,
    // second discount, series, expiry date, corrected position, symbol and location. Reading code
    // cannot be shared past that point.
    const std::string columns = q.pricing.columns + "p.przelicznik, " + identifier(forms) +
                                "p.rodzaj_artykulu, " + "p.rabat," + "a.nazwa2," + "p.opis," +
                                "p.rodzaj_pozycji," + "p.id_poz_dok_mag," + "p.rabat2," +
                                "p.nr_serii," + "p.data_waznosci," + "p.id_poz_korygowanej," +
                                receiptSymbol(q.drukujPkwSww) + ",a.lokalizacja";
    std::string sql;
    if (q.indywidualnyKontrahenta) {
        // Receipts always join the individual lists with SPRZEDAZ_ZAKUP=1.
        sql =
            "select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else "
            "case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu "
            "end end, p.jednostka, " +
            columns + " from pozycja_dokumentu_magazynowego p INNER JOIN " +
            "     artykul a ON (p.id_artykulu = a.id_artykulu) LEFT OUTER JOIN "
            "CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
            db::sqlNumber(groupId) + " and ci.SPRZEDAZ_ZAKUP=1 )" +
            " LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
            "ck.ID_KONTRAHENTA = " +
            db::sqlNumber(contractorId) + " and ck.SPRZEDAZ_ZAKUP=1 )";
    } else {
        sql = "select a.nazwa, p.jednostka, " + columns +
              " from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = "
              "a.id_artykulu) ";
    }
    // The condition follows the document id directly, so it has to bring its own leading space and
    // "and".
    sql +=
        q.pricing.join + " where " + q.keyColumn + " = " + db::sqlNumber(documentId) + q.condition;
    // A condition given by the caller takes precedence: the correction filter is added only when
    // there is none.
    if (q.correctionOnly && q.condition.empty()) {
        sql += " and p.poz_korekty=1";
    }
    return sql + " order by " + q.sort;
}

}  // namespace qv::warehouse_docs
