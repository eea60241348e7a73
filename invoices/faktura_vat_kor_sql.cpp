/*
 * Turns the options of a printout into SQL text by joining strings; no statement is run here and
 * no state is kept, so the builders may be called in any order. The position statement comes from
 * four helpers for columns, tables, condition and ending, which read the same query object and
 * must agree on the aliases p, pf and a, on grouping and on the currency suffix. The remaining
 * public builders stand alone and place their ids into a statement of their own.
 */
#include "invoices/faktura_vat_kor_sql.h"
#include "framework/printout/invoice_closing_sql.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"

#include <cmath>

namespace qv::invoices {
namespace {

using framework::printout::articleSymbolColumn;
using framework::printout::kContractorArticleIndex;
using framework::printout::kContractorArticleName;

// The select list and the group by clause both take the name from here, because a grouped
// statement needs the same expression in both places.
std::string nazwa(const CorrectionLinesQuery& o) {
    return o.nazwyKontrahenta ? std::string(kContractorArticleName) : "a.NAZWA";
}

// The index expression without its comma.
std::string indeks(const CorrectionLinesQuery& o) {
    // Contractor names change the index for case 1 alone. With drukujIKat 0 or above 3 the
    // article's own catalogue index is used, even when nazwyKontrahenta is set.
    switch (o.drukujIKat) {
        case 1:
            return o.nazwyKontrahenta ? std::string(kContractorArticleIndex)
                                      : "a.INDEKS_KATALOGOWY";
        case 2:
            return "a.INDEKS_HANDLOWY";
        case 3:
            return "dbo.QF_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA)";
        default:
            return "a.INDEKS_KATALOGOWY";
    }
}

std::string suma(const std::string& expression, bool grupowanie) {
    return grupowanie ? "sum(" + expression + ")" : expression;
}

// Rows of a kind other than 'R' count as negative. After the correction the division covers the
// whole case: 24 pieces with PRZELICZNIK 12 give 2, or -2 for another kind. The before block lists
// 'R' rows alone, so its negative branch is not reached.
std::string ilosc(const CorrectionLinesQuery& o) {
    return suma(
        o.blok == CorrectionBlock::Before
            ? "case when p.RODZAJ_POZYCJI='R' then pf.ILOSC else -pf.ILOSC end"
            : "case when p.RODZAJ_POZYCJI='R' then p.ILOSC else -p.ILOSC end /p.PRZELICZNIK",
        o.grupowanie);
}

std::string kolumny(const CorrectionLinesQuery& o) {
    const std::string w = o.walutowy ? "_WAL" : "";
    // Computed columns have no alias, so their place in the list matters. The thirteenth is the
    // position id, or 0 when rows are merged and no single id exists; the literal keeps the later
    // columns in place.
    return "select " + nazwa(o) + ",p.opis," + ilosc(o) + ", p.JEDNOSTKA, pf.CENA_NETTO" + w +
           ", pf.CENA_BRUTTO" + w + ", pf.RABAT, p.KOD_VAT," + indeks(o) + ",a.NAZWA2," +
           std::string(articleSymbolColumn(o.drukujPKW_SWW)) + ", 0" +
           (o.grupowanie ? ",0" : ",p.ID_POZ_DOK_MAG") + ", p.data_waznosci, p.nr_serii," +
           suma("pf.wartosc_netto" + w, o.grupowanie) + "," +
           suma("pf.wartosc_brutto" + w, o.grupowanie) + "," +
           suma("pf.wartosc_netto", o.grupowanie) + "," + suma("pf.wartosc_brutto", o.grupowanie) +
           ",a.nazwa_certyfikatu";
}

std::string tabele(const CorrectionLinesQuery& o) {
    if (!o.nazwyKontrahenta) {
        return " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join pozycja_faktury_v pf on ( "
               "p.id_poz_dok_mag=pf.id_poz_dok_mag) inner join ARTYKUL a on "
               "(p.ID_ARTYKULU=a.ID_ARTYKULU) ";
    }
    // Outer joins keep a position whose article has no price list entry. The sprzedaz_zakup test
    // stands in the join condition for the same reason: in the where clause it would drop those
    // lines.
    return " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p (nolock) inner join pozycja_faktury_v pf "
           "(nolock) on ( p.id_poz_dok_mag=pf.id_poz_dok_mag) inner join ARTYKUL a on "
           "(p.ID_ARTYKULU=a.ID_ARTYKULU) " +
           std::string(
               " LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = "
               "a.id_artykulu and ci.ID_GRUPY = ") +
           db::sqlNumber(o.grupaCennika) +
           " and ci.sprzedaz_zakup=0) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = "
           "a.id_artykulu and ck.ID_KONTRAHENTA = " +
           db::sqlNumber(o.odbiorca) + " and ck.sprzedaz_zakup=0)";
}

// The positions of this correction that differ from the positions they correct.
std::string testZmiany(const CorrectionLinesQuery& o) {
    const std::string w = o.walutowy ? "_WAL" : "";
    // The last bracket closes the "in (" opened in warunek, so this text fits only at the end of
    // that subquery. A comparison with null is unknown and does not count as a change.
    return " pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc or pp.rabat<>pk.rabat "
           "or pp.rabat2<>pk.rabat2 or pp.cena_netto" +
           w + "<>pk.cena_netto" + w + " or pp.cena_brutto" + w + "<>pk.cena_brutto" + w + "))";
}

std::string warunek(const CorrectionLinesQuery& o) {
    const std::string korekta = db::sqlNumber(o.korekta);
    if (o.blok == CorrectionBlock::Before) {
        std::string where = " where p.ID_POZ_ORYGINALNEJ is not null and p.ID_DOK_HANDLOWEGO=" +
                            db::sqlNumber(o.korygowany) + " and p.rodzaj_pozycji='R' ";
        // The inner select starts from the correction's rows but returns the ids they correct,
        // since this block lists rows of the corrected document. With 2, the false condition keeps
        // a valid statement that returns no rows.
        if (o.wybor == 1) {
            where +=
                " and p.id_poz_dok_mag in (select pk.id_poz_korygowanej from "
                "pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
                "pk.id_dok_handlowego=" +
                korekta + " and " + testZmiany(o);
        } else if (o.wybor == 2) {
            where += " and 1=0";
        }
        return where;
    }
    std::string where = " where p.ID_DOK_HANDLOWEGO=" + korekta +
                        " and p.TRYBREJESTRACJI=0 and isnull(p.ID_POZ_ORYGINALNEJ,0)<>0";
    if (o.wybor == 1) {
        where +=
            " and p.id_poz_dok_mag in (select pk.id_poz_dok_mag from "
            "pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
            "pk.id_dok_handlowego=" +
            korekta + " and " + testZmiany(o);
    } else if (o.wybor > 1) {
        where += " and 1=0";
    }
    return where;
}

// The key carries its own comma and goes before the fixed keys: "wg nazwy" gives order by
// a.nazwa,p.ID_POZ_DOK_MAG in the before block. An unknown text gives an empty prefix.
std::string prefiksSortowania(std::string_view sortowanie) {
    const std::string_view s = clippedView(sortowanie);
    if (s == "wg nazwy") {
        return "a.nazwa,";
    }
    if (s == "wg indeksu katalogowego") {
        return "a.indeks_katalogowy,";
    }
    if (s == "wg indeksu handlowego") {
        return "a.indeks_handlowy,";
    }
    return "";
}

std::string koniec(const CorrectionLinesQuery& o) {
    const std::string w = o.walutowy ? "_WAL" : "";
    // Each plain column of kolumny must be repeated here, or the server rejects the statement; the
    // constant zeros need not be. The grouped form has no order by, so the chosen sorting does not
    // affect it.
    if (o.grupowanie) {
        return " group by " + nazwa(o) + "," + std::string(articleSymbolColumn(o.drukujPKW_SWW)) +
               ", p.JEDNOSTKA, pf.CENA_NETTO" + w + ", pf.CENA_BRUTTO" + w +
               ", pf.RABAT, p.KOD_VAT," + indeks(o) +
               ",a.NAZWA2,p.opis, p.data_waznosci, p.nr_serii,a.nazwa_certyfikatu";
    }
    if (o.blok == CorrectionBlock::Before) {
        return " order by " + prefiksSortowania(o.sortowanie) + "p.ID_POZ_DOK_MAG";
    }
    // The condition fixes one document, so the first key is equal in all rows and the chosen
    // sorting in effect leads.
    return " order by p.ID_DOK_HANDLOWEGO," + prefiksSortowania(o.sortowanie) +
           "p.ID_POZ_ORYGINALNEJ,p.ID_POZ_KORYGOWANEJ";
}

}  // namespace

std::string correctionLinesSql(const CorrectionLinesQuery& o) {
    return kolumny(o) + tabele(o) + warunek(o) + koniec(o);
}

// The row b is a correction and a the document it corrects. The strict comparison leaves out the
// correction being printed: for korekta 150, a document 120 can appear and 150 cannot.
std::string correctedDocumentsSql(double oryginal, double korekta) {
    return "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY,b.trybrejestracji,b.id_fzal_org,"
           "b.dok_korekty from dokument_handlowy a,dokument_handlowy b where "
           "a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=" +
           db::sqlNumber(oryginal) + " and b.id_dokumentu_handlowego<" + db::sqlNumber(korekta) +
           " order by b.id_dokumentu_handlowego";
}

std::string correctionTotalsSql(double oryginal, double doDokumentu, bool walutowy,
                                bool poKorekcie) {
    const std::string w = walutowy ? "_WAL" : "";
    // The limit is inclusive, so doDokumentu itself counts. Nets 1000 and -200 with gross 1230 and
    // -246 give 800, 984 and VAT 184. With no matching row the sums come back as one row of nulls.
    return std::string(poKorekcie ? " select" : "select") + " sum(WARTOSC_NETTO" + w +
           "), sum(WARTOSC_BRUTTO" + w + "), " + " sum(WARTOSC_BRUTTO)-sum(WARTOSC_NETTO) " +
           " from DOKUMENT_HANDLOWY where ID_DOK_ORYGINALNEGO = " + db::sqlNumber(oryginal) +
           " and ID_DOKUMENTU_HANDLOWEGO <= " + db::sqlNumber(doDokumentu);
}

std::string correctionVatSql(double korekta, bool walutowy) {
    const std::string w = walutowy ? "_WAL" : "";
    // Without the currency suffix VAT is selected twice, which keeps four columns in both forms.
    return "select KOD_VAT, NETTO" + w + ", VAT" + w + ",vat" + " from INTER_DOKH_VAT " +
           " where ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(korekta);
}

std::string correctionAdvanceVatSql(double korekta, bool walutowy) {
    // Four columns with currency, three without, so the reader must know which form it asked for.
    // The rate table is joined for the order; a row whose code it lacks drops out.
    return " select f.kod_vat, " +
           std::string(walutowy ? "isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0) "
                                : "f.netto, f.vat ") +
           " from inter_dokh_vat_fzal f,stawka_vat v " +
           " where f.ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(korekta) +
           " and f.KOD_VAT = v.KOD_VAT" + " order by v.stawka desc";
}

std::string correctionAdvanceGrossSql(double korekta, bool walutowy) {
    return "select " +
           std::string(walutowy ? "sum(isnull(netto_wal,0)+isnull(vat_wal,0))" : "sum(netto+vat)") +
           " from inter_dokh_vat_fzal where id_dokumentu_handlowego = " + db::sqlNumber(korekta);
}

std::string correctionPaymentsSql(double pierwszy, double drugi, int tryb) {
    return "select * from dbo.QF_Func_ZaplatyDoFakturyZalKon(" + db::sqlNumber(pierwszy) + "," +
           db::sqlNumber(drugi) + "," + std::to_string(tryb) + ")";
}

std::string companyAccountSql(double rachunek) {
    // An account without a matching bank gives no row, because the join is inner.
    return "select r.numer_rachunku, b.nazwa , r.lk, r.sym_waluty from rachunek_firmy r INNER "
           "JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku = " +
           db::sqlNumber(rachunek);
}

std::string contractorAccountSql(double rachunek) {
    return "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r "
           "INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku=" +
           db::sqlNumber(rachunek);
}

std::string payerAccountSql(double platnik) {
    // The payer's record supplies the account id; when that is null the result is empty.
    return "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r "
           "INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku in (select "
           "id_rachunku from kontrahent where id_kontrahenta=" +
           db::sqlNumber(platnik) + ")";
}

}  // namespace qv::invoices
