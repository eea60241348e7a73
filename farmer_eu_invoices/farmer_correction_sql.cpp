// The statements of the correction printouts, to the character as the database receives them.

#include <string>

#include "farmer_eu_invoices/farmer_correction.h"
#include "framework/printout/invoice_closing_sql.h"
#include "platform/db/result_channel.h"

namespace qv::farmer_eu_invoices {
namespace {

using framework::printout::kContractorArticleName;

// Builds the SQL text for printing a correction and runs none of it: the functions return strings,
// and the ids in them pass through this helper. The statements cover the chain of documents behind
// a correction, its positions before and after, totals, VAT, deductions and bank accounts. The
// position query is put together from small builders that rely on one another's blanks, commas and
// open parentheses, so no fragment can be trimmed on its own.
std::string number(double id) {
    return db::sqlNumber(id);
}

// The second column: the class description, or the article's symbol.
std::string secondColumn(const CorrectionKind& kind, std::uint8_t drukujPKW_SWW) {
    if (kind.secondColumn == SecondColumn::ParcelNumber) {
        return "p.nr_paczki";
    }
    return std::string(framework::printout::articleSymbolColumn(drukujPKW_SWW));
}

// A correction position counts as changed when it differs from the position it corrects.
std::string changeCondition(const CorrectionKind& kind, const std::string& s) {
    return std::string(" pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc") +
           (kind.secondColumn == SecondColumn::ParcelNumber ? " or pp.nr_paczki<>pk.nr_paczki"
                                                            : "") +
           " or pp.rabat<>pk.rabat or pp.rabat2<>pk.rabat2 or pp.cena_netto" + s +
           "<>pk.cena_netto" + s + " or pp.cena_brutto" + s + "<>pk.cena_brutto" + s;
}

// The price lists' joins that give the contractor's own names and indexes. The after block's
// text glues the group's id to the next keyword, as the before block's does not.
std::string priceListJoins(const CorrectionKind& kind, const CorrectionLinesQuery& q) {
    const std::string side = "ci.sprzedaz_zakup=" + std::to_string(kind.priceListSide);
    const std::string sideK = "ck.sprzedaz_zakup=" + std::to_string(kind.priceListSide);
    const std::string glue = q.after ? "" : " ";
    return "  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf,"
           "ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu "
           "and ci.ID_GRUPY = " +
           number(q.priceGroup) + glue + "and " + side +
           ") LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
           "ck.ID_KONTRAHENTA = " +
           number(q.contractor) + glue + "and " + sideK + ")" + (q.after ? "" : " ");
}

// The positions the query asks for: all (0), only the changed ones (1), matched through
// `column` of the correction's positions, or none (2 and up).
std::string whichLines(const CorrectionLinesQuery& q, const char* column,
                       const std::string& changed) {
    if (q.which == 1) {
        return " and p.id_poz_dok_mag in (select pk." + std::string(column) +
               " from pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
               "pk.id_dok_handlowego=" +
               number(q.correction) + " and " + changed + "))";
    }
    return q.which >= 2 ? " and 1=0" : "";
}

}  // namespace

std::string correctionChainSql(double correction) {
    return "select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where "
           "ID_DOKUMENTU_HANDLOWEGO = " +
           number(correction);
}

// b is a correction and a the document it corrects, through which the chain is found. The limit is
// strict: for correction 30 after corrections 10 and 20, the result is 10 and 20, in that order.
std::string concernedDocumentsSql(double initialInvoice, double correction) {
    return "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY from dokument_handlowy "
           "a,dokument_handlowy b where a.id_dokumentu_handlowego=b.id_dok_korygowanego and "
           "a.id_dok_oryginalnego=" +
           number(initialInvoice) + " and b.id_dokumentu_handlowego<" + number(correction) +
           " order by b.id_dokumentu_handlowego";
}

std::string correctionLinesSql(const CorrectionKind& kind, const CorrectionLinesQuery& q) {
    const std::string& s = q.currencySuffix;
    const std::string name = q.contractorNames ? std::string(kContractorArticleName) : "a.NAZWA";
    const std::string second = secondColumn(kind, q.drukujPKW_SWW);
    // Kind P counts positively and other kinds negatively, so merging 10 on a P position with 3 on
    // another kind gives 7.
    const std::string quantity = "case when p.RODZAJ_POZYCJI='P' then pf.ILOSC else -pf.ILOSC end";
    const std::string index = indexColumn(q.drukujIKat, q.contractorNames);
    const auto value = [&q](const char* column) {
        return q.merged ? "sum(" + std::string(column) + ")" : std::string(column);
    };
    // Column count and order stay the same before and after, merged or not. A merged line carries
    // 0 for the position id, since grouping by the id would split it again. The index text brings
    // its own comma.
    std::string sql = "select " + name + "," + second + "," +
                      (q.merged ? "sum(" + quantity + ")" : quantity) +
                      ",p.JEDNOSTKA,pf.CENA_NETTO" + s + ",pf.CENA_BRUTTO" + s +
                      ",pf.RABAT,p.KOD_VAT," + index + "a.NAZWA2,p.OPIS,0," +
                      (q.merged ? "0" : "p.ID_POZ_DOK_MAG") + ",p.data_waznosci,p.nr_serii," +
                      value("pf.wartosc_netto_wal") + "," + value("pf.wartosc_brutto_wal") + "," +
                      value("pf.wartosc_netto") + "," + value("pf.wartosc_brutto");
    const std::string c = changeCondition(kind, s);
    if (!q.after) {
        sql += q.contractorNames ? priceListJoins(kind, q)
                                 : " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, "
                                   "ARTYKUL a ";
        sql +=
            " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
            "p.ID_POZ_ORYGINALNEJ is not null and p.ID_DOK_HANDLOWEGO=" +
            number(q.corrected);
        sql += whichLines(q, "id_poz_korygowanej", c);
    } else {
        sql += q.contractorNames ? priceListJoins(kind, q)
                                 : " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a, "
                                   "pozycja_faktury_v pf ";
        // The after state reads the correction's own positions and drops a null or zero original
        // position id; the before state drops only nulls.
        sql += " where p.ID_DOK_HANDLOWEGO=" + number(q.correction) +
               " and p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
               "p.TRYBREJESTRACJI=0 and isnull(p.ID_POZ_ORYGINALNEJ,0)<>0";
        sql += whichLines(q, "id_poz_dok_mag", c);
    }
    // The group by repeats the plain columns of the select list, so a column added there must be
    // added here too. Merged lines are returned without an order by.
    if (q.merged) {
        return sql + " group by " + name + "," + second + ",p.JEDNOSTKA,pf.CENA_NETTO" + s +
               ",pf.CENA_BRUTTO" + s + ",pf.RABAT,p.KOD_VAT," + index +
               "a.NAZWA2,p.OPIS,p.data_waznosci,p.nr_serii";
    }
    return sql + (q.after
                      ? " order by p.ID_DOK_HANDLOWEGO,p.ID_POZ_ORYGINALNEJ,p.ID_POZ_KORYGOWANEJ"
                      : " order by p.ID_POZ_DOK_MAG");
}

// The limit is inclusive: the correction's own id gives totals that include it, an earlier id the
// state before it. With no group by, totalFirstColumn has to be an aggregate or a constant, and
// the sums are null if nothing matches.
std::string chainTotalSql(const CorrectionKind& kind, double initialInvoice, double upTo) {
    return "select " + std::string(kind.totalFirstColumn) +
           ",sum(i.NETTO), sum(i.VAT)  from inter_dokh_vat_v i, DOKUMENT_HANDLOWY d where "
           "d.id_dokumentu_handlowego=i.id_dokumentu_handlowego and d.ID_DOK_ORYGINALNEGO = " +
           number(initialInvoice) + " and d.ID_DOKUMENTU_HANDLOWEGO <= " + number(upTo);
}

// Selects the name and two amounts in the order in which FarmerEuInvoice::deductionsOrEnd reads
// its columns.
std::string deductionsAfterSql(double initialInvoice, double document, bool positiveOnly) {
    return "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
           "dbo.QZ_Func_PotraceniaPoKorekcieRR(" +
           number(initialInvoice) + "," + number(document) + ")" +
           (positiveOnly ? " where WARTOSC_POTRACENIA>0" : "") + " order by nazwa asc";
}

std::string deductionBalancesSql(double correction) {
    return "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
           "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=" +
           number(correction) + " order by nazwa asc";
}

std::string correctionVatSql(double correction) {
    return "select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT where ID_DOKUMENTU_HANDLOWEGO = " +
           number(correction);
}

std::string companyAccountSql(double account) {
    return "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_firmy r INNER "
           "JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku = " +
           number(account);
}

// Selects the same four columns as companyAccountSql. Account 0 falls back to the account entered
// on the contractor's record, and the inner join gives no row for an account whose bank is
// missing.
std::string contractorAccountSql(double account, double contractor) {
    const std::string from =
        "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r INNER "
        "JOIN banki b on (b.id_banku = r.id_banku) where ";
    if (account == 0) {
        return from + "r.id_rachunku in (select id_rachunku from kontrahent where id_kontrahenta=" +
               number(contractor) + ")";
    }
    return from + "r.id_rachunku=" + number(account);
}

}  // namespace qv::farmer_eu_invoices
