// The statements of the VAT-RR invoice, to the character as the database receives them.

#include <cctype>
#include <string>
#include <string_view>

#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/farmer_invoice.h"
#include "framework/printout/invoice_closing_sql.h"
#include "platform/db/result_channel.h"

namespace qv::farmer_eu_invoices {
namespace {

using framework::printout::kContractorArticleIndex;
using framework::printout::kContractorArticleName;

// The sort expression of an order clause (the part before ",id_poz_dok_mag"); empty when it
// sorts by the position alone.
std::string sortExpression(const std::string& clause) {
    // Cuts the column out of a clause built by rrSortClause: " order by a.nazwa,id_poz_dok_mag"
    // gives "a.nazwa". The clause " order by id_poz_dok_mag" has no comma before the id, so the
    // search fails and the result is empty.
    const std::string head = " order by ";
    const auto end = clause.rfind(",id_poz_dok_mag");
    // rfind with position 0 can match just at the start, so this part asks whether the clause
    // begins with the head.
    if (clause.rfind(head, 0) != 0 || end == std::string::npos) {
        return {};
    }
    return clause.substr(head.size(), end - head.size());
}

// Works byte by byte; the cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes of accented letters can be. The result serves for comparison and
// does not reach the statement.
std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// Each branch ends with the position id, so lines with equal names or indexes keep a fixed order.
// A text that matches none of the three sorts by the id alone.
std::string rrSortClause(std::string_view sortowanie, bool contractorNames) {
    if (sortowanie == "wg nazwy") {
        return contractorNames
                   ? " order by " + std::string(kContractorArticleName) + ",id_poz_dok_mag"
                   : " order by a.nazwa,id_poz_dok_mag";
    }
    if (sortowanie == "wg indeksu katalogowego") {
        return contractorNames
                   ? " order by " + std::string(kContractorArticleIndex) + ",id_poz_dok_mag"
                   : " order by a.indeks_katalogowy,id_poz_dok_mag";
    }
    if (sortowanie == "wg indeksu handlowego") {
        return " order by a.indeks_handlowy,id_poz_dok_mag";
    }
    return " order by id_poz_dok_mag";
}

std::string rrLinesSql(const RrLinesQuery& q) {
    // The leading blank follows the comma that the callers put in front. Zero takes PKWIU, and
    // every other value takes SWWKU.
    const std::string pk = q.drukujPKW_SWW == 0 ? " a.PKWIU" : " a.SWWKU";
    const std::string idx = indexColumn(q.drukujIKat, q.contractorNames);
    const std::string quantity =
        q.merged ? ", SUM(p.ILOSC/p.PRZELICZNIK)" : ", p.ILOSC/p.PRZELICZNIK";
    // A merged line stands for several positions, so it carries the smallest of their ids. The
    // alias gives that column the name the order clause sorts by.
    const std::string id = q.merged ? "MIN(p.ID_POZ_DOK_MAG) ID_POZ_DOK_MAG" : "p.ID_POZ_DOK_MAG";
    const std::string prices = ", p.JEDNOSTKA, p.cena_netto, p.cena_brutto, p.RABAT, p.KOD_VAT, ";
    const std::string order = rrSortClause(q.sortowanie, q.contractorNames);
    const std::string document = db::sqlNumber(q.document);
    std::string group;
    if (q.merged) {
        const std::string name =
            q.contractorNames ? std::string(kContractorArticleName) : "a.NAZWA";
        // Every selected column that is not aggregated must be listed here, or the database
        // refuses the statement. Positions merge when all of these agree: quantities 10 and 5 at
        // the same price give one line of 15, while a different description keeps them apart. idx
        // must be empty or end with its own comma, since a.NAZWA2 follows it directly.
        group = " group by " + name + "," + pk + ", p.JEDNOSTKA, p.cena_netto, p.cena_brutto, " +
                "p.RABAT, p.KOD_VAT, " + idx + " a.NAZWA2, p.OPIS, p.RABAT2, p.nr_paczki ";
        // A merged line can only be sorted by what it is grouped by: the sort column joins
        // the group when the index printed is another one.
        const std::string sortedBy = sortExpression(order);
        // Both sides are lowered because the clause says a.nazwa and the group a.NAZWA. The added
        // comma makes the match end at the whole column name, so a.NAZWA2 is not taken for
        // a.nazwa.
        if (!sortedBy.empty() && lower(group).find(lower(sortedBy) + ",") == std::string::npos) {
            group += ", " + sortedBy + " ";
        }
    }
    // The outer joins keep articles that have no entry in the individual or contractor price list.
    // Both variants of the statement return their columns in the same order, so a reader by column
    // number needs no distinction; a new column has to go into both.
    if (q.contractorNames) {
        return "select " + std::string(kContractorArticleName) + "," + pk + quantity + prices +
               idx + " a.NAZWA2, p.OPIS, p.RABAT2," + id + ", p.nr_paczki from " +
               " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY "
               "ci ON (ci.ID_ARTYKULU=a.id_artykulu and ci.ID_GRUPY=" +
               db::sqlNumber(q.priceGroup) +
               "and ci.SPRZEDAZ_ZAKUP=1) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON "
               "(ck.ID_ARTYKULU=a.id_artykulu and ck.ID_KONTRAHENTA=" +
               db::sqlNumber(q.farmer) + " and ck.SPRZEDAZ_ZAKUP=1) " +
               " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU<>'O' and "
               "p.ID_DOK_HANDLOWEGO=" +
               document + group + order;
    }
    // Kind 'O' is left out here and is what rrPackagingSql selects, so a position does not appear
    // in both lists.
    return "select a.NAZWA," + pk + quantity + prices + idx + " a.NAZWA2, p.OPIS, p.RABAT2, " + id +
           ", p.nr_paczki from " +
           " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and "
           "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" +
           document + group + order;
}

// The shared tail closes the inner select, which sums per VAT code, and joins the percentage to
// it. A code that has no row in STAWKA_VAT drops out of the result.
std::string rrVatSummarySql(double document, bool netBasis) {
    const std::string closing = " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO = " +
                                db::sqlNumber(document) +
                                " and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, STAWKA_VAT v "
                                " where p.KOD_VAT = v.KOD_VAT";
    // Rounding goes quantity to 4 places, discounted price to 2, line value to 2, and then the sum
    // is taxed. Discounts are added as percentages, so a reduction is negative: 3 units at 10.00
    // with RABAT -10 give 9.00 and 27.00, and at 7 percent the refund is 1.89.
    if (netBasis) {
        return " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select "
               "KOD_VAT, sum (round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_netto * (1 + RABAT "
               "/ 100) * (1 + RABAT2 / 100),2),2)) s_netto " +
               closing;
    }
    // The gross sum is split from within: 107.00 at 7 percent holds 107.00 * 7 / 107 = 7.00 of tax
    // and 100.00 net. The columns come in the same order as on the net basis: code, net, tax.
    return " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), "
           "ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select KOD_VAT, sum "
           "(round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_brutto * (1 + RABAT / 100) * (1 + "
           "RABAT2 / 100),2),2)) s_brutto " +
           closing;
}

std::string rrDeductionsSql(double document) {
    return "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
           "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=" +
           db::sqlNumber(document) + " order by nazwa asc";
}

std::string rrPackagingSql(double document, bool contractorNames, double priceGroup) {
    // An entry that is missing and one that is blank both fall back to the article's own name and
    // index.
    if (contractorNames) {
        return "select case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else "
               "ci.nazwa_artykulu end, case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY "
               "else ci.indeks end, p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, "
               "p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, p.cena_netto from "
               "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY "
               "ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
               db::sqlNumber(priceGroup) +
               ") where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and "
               "p.ID_DOK_HANDLOWEGO=" +
               db::sqlNumber(document);
    }
    return "select a.NAZWA, a.INDEKS_KATALOGOWY, p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, "
           "p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, p.cena_netto from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
           "p, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and "
           "p.ID_DOK_HANDLOWEGO=" +
           db::sqlNumber(document);
}

// With the remaining amount already above zero, the product is positive just when rodzaj_plat is,
// so that condition picks the direction of payment. The document being printed is excluded, and
// the earliest due date comes first.
std::string rrReceivablesSql(double farmer, double document) {
    return "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_plat from "
           "dokument_handlowy where id_platnika = " +
           db::sqlNumber(farmer) + " and   typ_platnika = 'k'" + " and   pozostalo > 0" +
           " and   pozostalo * rodzaj_plat > 0" + " and   id_dokumentu_handlowego <> " +
           db::sqlNumber(document) + " order by termin_plat";
}

}  // namespace qv::farmer_eu_invoices
