// The statements and the title of the intra-Community acquisition invoice, to the character as
// the database receives them.

#include <string>
#include <string_view>

#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "farmer_eu_invoices/farmer_invoice.h"
#include "framework/printout/invoice_closing_sql.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/money.h"

namespace qv::farmer_eu_invoices {
namespace {

using framework::printout::articleSymbolColumn;
using framework::printout::kContractorArticleIndex;
using framework::printout::kContractorArticleName;

// In a merged statement the money columns are the ones to be added up, so that identical positions
// come back as one row with their total; unmerged, the column is taken as it stands.
std::string valueColumn(std::string_view column, bool merged) {
    return merged ? "sum(" + std::string(column) + ")" : std::string(column);
}

}  // namespace

// The comparison is exact, so the type must come without trailing blanks. FUE is titled the same
// in złoty and in currency, while FW and FZUE get their own names just for a currency document:
// "FZUE" in złoty ends as "Faktura VAT".
std::string wntTitleName(std::string_view sygnatura, bool foreignCurrency) {
    if (sygnatura == "FUE") {
        return "Faktura VAT WE";
    }
    if (foreignCurrency && sygnatura == "FW") {
        return "Faktura VAT eksportowa";
    }
    if (foreignCurrency && sygnatura == "FZUE") {
        return "Faktura VAT Wewnętrzna WNT";
    }
    return "Faktura VAT";
}

std::string wntTitle(std::string_view sygnatura, bool foreignCurrency, bool cashMethod,
                     std::string_view numer) {
    // The cut comes after the whole title is assembled, so an overlong number loses its end and
    // the name stays whole. "Faktura VAT Wewnętrzna WNT-MP nr " takes 33 characters and leaves 17
    // for the number.
    return temba::cutString(wntTitleName(sygnatura, foreignCurrency) + (cashMethod ? "-MP" : "") +
                                " nr " + clipped(numer),
                            50);
}

// A sort text that matches none of the known ones gives no order clause, and the database then
// chooses the order of the rows. The position id as second key keeps rows with equal names or
// indexes in a stable order.
std::string wntSortClause(std::string_view sortowanie, bool contractorNames, bool merged) {
    const std::string tieBreak = merged ? "" : ",p.id_poz_dok_mag";
    if (sortowanie == "wg porządku dodawania") {
        // A merged statement neither groups by nor selects the position id, so it cannot be sorted
        // by it.
        return merged ? "" : " order by p.id_poz_dok_mag";
    }
    if (sortowanie == "wg nazwy") {
        return (contractorNames ? " order by " + std::string(kContractorArticleName)
                                : " order by a.nazwa") +
               tieBreak;
    }
    if (sortowanie == "wg indeksu katalogowego") {
        return (contractorNames ? " order by " + std::string(kContractorArticleIndex)
                                : " order by a.indeks_katalogowy") +
               tieBreak;
    }
    if (sortowanie == "wg indeksu handlowego") {
        return " order by a.indeks_handlowy" + tieBreak;
    }
    if (sortowanie == "wg lokalizacji") {
        return " order by a.lokalizacja" + tieBreak;
    }
    return {};
}

// The columns are read by position, so their order is part of the contract, and both branches must
// return the same list. The index expression stands directly before a.NAZWA2 and therefore has to
// bring its own comma.
std::string wntLinesSql(const WntLinesQuery& q) {
    const std::string s(articleSymbolColumn(q.drukujPKW_SWW));
    // Quantities are rounded before they are summed: 1.00004 and 1.00004 give 2.0000, where
    // rounding the sum would give 2.0001.
    const std::string quantity = q.merged ? "sum(round(pf.ILOSC,4))" : "round(pf.ILOSC,4)";
    const std::string x = indexColumn(q.drukujIKat, q.contractorNames);
    // Zero in the id column marks a merged row, which stands for several positions and has no
    // single id.
    const std::string id = q.merged ? ",0" : ",p.ID_POZ_DOK_MAG";
    const std::string pn = q.foreignCurrency ? "pf.cena_netto_wal" : "pf.cena_netto";
    const std::string pb = q.foreignCurrency ? "pf.cena_brutto_wal" : "pf.cena_brutto";
    const std::string values = valueColumn("pf.wartosc_netto_wal", q.merged) + "," +
                               valueColumn("pf.wartosc_brutto_wal", q.merged) + "," +
                               valueColumn("pf.wartosc_netto", q.merged) + "," +
                               valueColumn("pf.wartosc_brutto", q.merged);
    // These columns are selected unsummed, so the grouping repeats them and must be kept in step
    // with the select list. They also decide what counts as identical: positions that differ in
    // price, discount, VAT code or description stay separate rows.
    const std::string middle =
        ",p.JEDNOSTKA," + pn + "," + pb + ", pf.RABAT, p.KOD_VAT, " + x + " a.NAZWA2, p.OPIS, ";
    const std::string document = db::sqlNumber(q.document);
    std::string sql;
    std::string group;
    if (q.contractorNames) {
        // The price list conditions belong in the outer joins: moved to the where clause they
        // would drop each article that has no entry for this price group or supplier.
        sql = "select " + std::string(kContractorArticleName) + "," + s + ", " + quantity +
              ", p.JEDNOSTKA," + pn + "," + pb + ", pf.RABAT, p.KOD_VAT, " + x +
              " a.NAZWA2, p.OPIS, 0" + id + ", p.data_waznosci, p.nr_serii, p.rodzaj_pozycji, " +
              values + " from " +
              " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a LEFT OUTER JOIN "
              "CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
              db::sqlNumber(q.priceGroup) +
              " and ci.sprzedaz_zakup=1) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON "
              "(ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = " +
              db::sqlNumber(q.supplier) + " and ck.sprzedaz_zakup=1) " +
              " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
              "p.ID_DOK_HANDLOWEGO=" +
              document;
        // The contractor's index and the trade index are grouped although the select list may
        // leave them out, because wntSortClause() can order by either of them.
        group = std::string(kContractorArticleName) + "," + s + middle +
                "p.data_waznosci, p.nr_serii, p.rodzaj_pozycji," +
                std::string(kContractorArticleIndex) + "," + "a.indeks_handlowy";
    } else {
        sql = "select a.NAZWA," + s + ", " + quantity + ", p.JEDNOSTKA," + pn + "," + pb +
              ", pf.RABAT, p.KOD_VAT, " + x + " a.NAZWA2, p.OPIS, 0" + id +
              " , p.data_waznosci, p.nr_serii, p.rodzaj_pozycji, " + values + " from " +
              " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, pozycja_faktury_v pf, ARTYKUL a where " +
              " p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
              "p.ID_DOK_HANDLOWEGO=" +
              document;
        group = "a.NAZWA," + s + middle +
                "p.data_waznosci, p.nr_serii, p.rodzaj_pozycji,a.indeks_katalogowy,"
                "a.indeks_handlowy";
    }
    if (q.merged) {
        // The order by location sorts by a column of its own: it is grouped too, or the
        // database refuses the statement.
        sql += " group by " + group + (q.sortowanie == "wg lokalizacji" ? ",a.lokalizacja" : "");
    }
    return sql + wntSortClause(q.sortowanie, q.contractorNames, q.merged);
}

std::string wntSettlementSql(std::int64_t company, double document) {
    return "select id_rozrachunku from rozrachunek_mag_v where id_firmy=" +
           std::to_string(company) + " and id_nag_dok_m=" + db::sqlNumber(document) +
           " and typ_dok='h'";
}

// The filter must stay the same as in wntCostsSql(), or the count would disagree with the rows
// listed.
std::string wntCostCountSql(double document) {
    return "select count(*)  from koszt_dok_handl where id_dokumentu_handlowego=" +
           db::sqlNumber(document) + " and bez_wplywu_na_vat=0";
}

std::string wntCostsSql(double document) {
    return "select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto  from "
           "koszt_dok_handl where id_dokumentu_handlowego=" +
           db::sqlNumber(document) + " and bez_wplywu_na_vat=0 order by id_kosztu";
}

// The row must have the seven columns of wntCostsSql(): the VAT code is taken from index 4, net
// from 5 and gross from 6.
WntCostValues wntCostValues(std::span<const std::string> c, const Decimal& rate, bool netBasis,
                            bool costsInPln) {
    const std::string vatCode = clipped(c[4]);
    const Decimal net = db::amountValue(c[5], 2);
    const Decimal gross = db::amountValue(c[6], 2);
    // Both amounts are converted, then the one that is not the basis is reckoned anew, so that net
    // and gross agree with the VAT rate after rounding. At 23%, net 0.10 and gross 0.12 at rate
    // 4.30 convert to 0.43 and 0.52, but on a net basis the gross becomes 0.53 and the VAT 0.10.
    Decimal netPln = (net * rate).rounded(2);
    Decimal grossPln = (gross * rate).rounded(2);
    if (netBasis) {
        grossPln = Decimal::fromDouble(vorrun::OBLICZBRUTTO(netPln.toDouble(), vatCode), 2);
    } else {
        netPln = Decimal::fromDouble(vorrun::OBLICZNETTO(grossPln.toDouble(), vatCode), 2);
    }
    // Costs kept in złoty bypass the conversion: net 100.00 and gross 123.00 return VAT 23.00 and
    // gross 123.00 at whatever rate.
    if (costsInPln) {
        return {gross - net, gross};
    }
    return {grossPln - netPln, grossPln};
}

std::string wntRateLine(std::string_view currency, const Decimal& rate, std::int32_t day) {
    std::string date = formatPicture(std::int64_t{day}, "@d17");
    // The picture may pad the date on the left, which would leave a gap after "z dnia". A text of
    // blanks alone becomes empty, since erase() then gets npos as its length.
    date.erase(0, date.find_first_not_of(' '));
    return "Wg kursu " + clipped(currency) + " " + formatPicture(rate.rounded(4), "@n10_`4") +
           " z dnia " + date;
}

// The join supplies the rate to sort by, so a code that has no row in stawka_vat does not appear
// in the summary. Codes with equal rates follow in alphabetical order.
std::string wntVatSummarySql(double document) {
    return " select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p inner join stawka_vat s on "
           "(p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " +
           db::sqlNumber(document) + " order by s.stawka desc,s.kod_vat asc";
}

// The nolock hints keep the printout from waiting for open transactions, at the price that
// uncommitted rows may be read. The order of the documents is not fixed.
std::string wntWarehouseDocumentsSql(double document) {
    return "select d.NUMER, d.DATA, m.NAZWA from DOKUMENT_MAGAZYNOWY d with (nolock), MAGAZYN m "
           "with (nolock) where d.ID_DOKUMENTU_HANDLOWEGO=" +
           db::sqlNumber(document) + " and d.ID_MAGAZYNU=m.ID_MAGAZYNU";
}

}  // namespace qv::farmer_eu_invoices
