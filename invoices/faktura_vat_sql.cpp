/*
 * Builds the SQL text behind the VAT invoice printout; running it is left to the caller. linesSql
 * joins a select list, a source clause, a group clause and an order clause that all read the same
 * LinesQuery, so a change to one often needs a change to another. Grouping ties them most closely:
 * a column that is not summed in the select list has to return in the group clause with the same
 * text. The currency flag picks the price and value columns through kolumny. Packaging positions,
 * RODZAJ_ARTYKULU 'O', stay out of the lines and have their own statement.
 */
#include "invoices/faktura_vat_sql.h"
#include "framework/printout/serial_codes.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"

#include <cmath>
#include <cstdio>

namespace qv::invoices {
namespace {

using framework::printout::articleSymbolColumn;
using framework::printout::kContractorArticleIndex;
using framework::printout::kContractorArticleName;

// The column expressions of prices and values: the document's currency or the base one.
struct Kolumny {
    std::string_view cenaNetto;
    std::string_view cenaBrutto;
    std::string_view wartoscNetto;
    std::string_view wartoscBrutto;
};
constexpr Kolumny kKolumnyZlote{"pf.cena_netto", "pf.cena_brutto", "pf.wartosc_netto",
                                "pf.wartosc_brutto"};
constexpr Kolumny kKolumnyWalutowe{"pf.cena_netto_wal", "pf.cena_brutto_wal",
                                   "pf.wartosc_netto_wal", "pf.wartosc_brutto_wal"};

const Kolumny& kolumny(bool walutowy) {
    return walutowy ? kKolumnyWalutowe : kKolumnyZlote;
}

std::string suma(std::string_view expression, bool grupowanie) {
    return grupowanie ? "sum(" + std::string(expression) + ")" : std::string(expression);
}

// The index column of the select list (with its comma) and of the group clause.
std::string indeks(const LinesQuery& o) {
    // An index that is not printed becomes an empty literal with a comma, so the columns after it
    // keep their places.
    switch (o.drukujIKat) {
        case 3:
            return "dbo.QF_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA),";
        case 2:
            return "a.INDEKS_HANDLOWY,";
        case 1:
            return o.nazwyKontrahenta ? std::string(kContractorArticleIndex) + ","
                                      : "a.INDEKS_KATALOGOWY,";
        default:
            return "'',";
    }
}

std::string nazwa(const LinesQuery& o) {
    return o.nazwyKontrahenta ? std::string(kContractorArticleName) : "a.NAZWA";
}

// The columns keep their places whatever the options, with '' or 0 standing in for what is left
// out. A grouped row covers several positions, so its position id is 0. Prices are not summed, so
// positions with different prices stay in separate rows. Without walutowy the two pairs of values
// are equal.
std::string listaKolumn(const LinesQuery& o) {
    const Kolumny& k = kolumny(o.walutowy);
    const std::string ilosc =
        o.grupowanie ? "sum(pf.ilosc)" : (o.nazwyKontrahenta ? "pf.ILOSC" : "pf.ilosc");
    return "select " + nazwa(o) + ",p.opis, " + ilosc + ", p.JEDNOSTKA," +
           std::string(k.cenaNetto) + "," + std::string(k.cenaBrutto) + ", pf.RABAT, p.KOD_VAT, " +
           indeks(o) + (o.nieDrukujNazwyCD ? "''," : " a.NAZWA2,") +
           std::string(articleSymbolColumn(o.drukujPKW_SWW)) + ", 0" +
           (o.grupowanie ? ",0" : ",p.ID_POZ_DOK_MAG") + " , p.data_waznosci, p.nr_serii, " +
           suma(k.wartoscNetto, o.grupowanie) + "," + suma(k.wartoscBrutto, o.grupowanie) + "," +
           suma("pf.wartosc_netto", o.grupowanie) + "," + suma("pf.wartosc_brutto", o.grupowanie) +
           ",a.nazwa_certyfikatu" + ",a.jed_wagi,a.waga";
}

std::string zrodlo(const LinesQuery& o) {
    if (!o.nazwyKontrahenta) {
        return " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a where "
               "p.ID_ARTYKULU=a.ID_ARTYKULU and  p.id_poz_dok_mag=pf.id_poz_dok_mag and "
               "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" +
               db::sqlNumber(o.dokument);
    }
    // The outer joins attach to ARTYKUL a alone, so their conditions can name a but not p or pf.
    // sprzedaz_zakup=0 has to stay in the ON part: in WHERE it would drop articles without a
    // price-list row.
    return " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p , pozycja_faktury_v pf, ARTYKUL a LEFT OUTER "
           "JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
           db::sqlNumber(o.grupaCennika) +
           " and ci.sprzedaz_zakup=0) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = "
           "a.id_artykulu and ck.ID_KONTRAHENTA = " +
           db::sqlNumber(o.odbiorca) + " and ck.sprzedaz_zakup=0) " +
           " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
           "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" +
           db::sqlNumber(o.dokument);
}

// The non-summed columns in select order. The name and the symbol are separate columns, so a
// comma stands between them.
std::string grupowanie(const LinesQuery& o) {
    const Kolumny& k = kolumny(o.walutowy);
    // indeks(o) and a.NAZWA2 bring their own commas, so p.OPIS can follow directly. With
    // drukujIKat 0 or nieDrukujNazwyCD the select list holds a literal '', which is left out here
    // because SQL Server rejects a constant in GROUP BY. a.lokalizacja is added only when the
    // lines are sorted by it, as a grouped query can order only by grouped or summed columns.
    return " group by " + nazwa(o) + "," + std::string(articleSymbolColumn(o.drukujPKW_SWW)) +
           ",p.JEDNOSTKA," + std::string(k.cenaNetto) + "," + std::string(k.cenaBrutto) +
           ", pf.RABAT, p.KOD_VAT, " + (o.drukujIKat == 0 ? std::string() : indeks(o)) +
           (o.nieDrukujNazwyCD ? "" : " a.NAZWA2,") +
           (o.nazwyKontrahenta ? " p.OPIS, p.data_waznosci, p.nr_serii, a.nazwa_certyfikatu"
                               : " p.OPIS, p.data_waznosci, p.nr_serii,a.nazwa_certyfikatu") +
           (clippedView(o.sortowanie) == "wg lokalizacji" ? ",a.lokalizacja" : "") +
           ",a.jed_wagi,a.waga";
}

// The position id breaks ties between equal sort values. A grouped query cannot use it, because
// p.id_poz_dok_mag is not in the group clause: sorting by a.nazwa then gives just " order by
// a.nazwa".
std::string wKolejnosci(std::string_view columns, bool grupowanie) {
    return " order by " + std::string(columns) + (grupowanie ? "" : ",p.id_poz_dok_mag");
}

}  // namespace

std::string sortClause(std::string_view sortowanie, bool nazwyKontrahenta, bool grupowanie) {
    const std::string_view s = clippedView(sortowanie);
    if (s == "wg nazwy") {
        return wKolejnosci(nazwyKontrahenta ? kContractorArticleName : "a.nazwa", grupowanie);
    }
    if (s == "wg indeksu katalogowego") {
        return wKolejnosci(nazwyKontrahenta ? kContractorArticleIndex : "a.indeks_katalogowy",
                           grupowanie);
    }
    if (s == "wg indeksu handlowego") {
        return wKolejnosci("a.indeks_handlowy", grupowanie);
    }
    if (s == "wg lokalizacji") {
        return wKolejnosci("a.lokalizacja", grupowanie);
    }
    // "wg porządku dodawania", and any other text.
    return grupowanie ? std::string() : " order by p.id_poz_dok_mag";
}

// The clauses after the select list start with their own space, so the parts can simply be joined.
// The group clause and the sums in the select list depend on the same flag and must appear
// together.
std::string linesSql(const LinesQuery& o) {
    return listaKolumn(o) + zrodlo(o) + (o.grupowanie ? grupowanie(o) : std::string()) +
           sortClause(o.sortowanie, o.nazwyKontrahenta, o.grupowanie);
}

// Totals the positions per VAT code in an inner select and works out the tax from each total, so
// rounding happens once per code and not per line. A code without a row in STAWKA_VAT drops out
// through the join.
std::string recomputedVatSql(double dokument, bool cenyNetto, bool walutowy, bool zWaluta) {
    const Kolumny& k = kolumny(walutowy);
    // The base-currency VAT of the same recomputation, for a currency document whose positions
    // are taxed.
    const std::string vatZl = !zWaluta ? std::string()
                              : cenyNetto
                                  ? ", round(p.s_netto_zl * v.STAWKA / 100,2)"
                                  : ", ROUND(p.S_BRUTTO_ZL * v.STAWKA / (v.STAWKA + 100),2)";
    // Supplies the alias that vatZl reads, s_netto_zl or s_brutto_zl, so both choices must follow
    // the same conditions.
    const std::string sumaZl = !zWaluta    ? std::string()
                               : cenyNetto ? ", sum (pf.wartosc_netto) s_netto_zl"
                                           : ", sum (pf.wartosc_brutto) s_brutto_zl";
    // With net prices, a total of 200.00 at rate 23 gives VAT 46.00. With gross prices, 10.00 at
    // rate 23 gives VAT 10 * 23 / 123 = 1.87 and net 8.13. The text ends inside the inner select,
    // which the return below closes with ") p".
    const std::string kolumnyVat =
        cenyNetto ? " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)" + vatZl +
                        "  from (select pf.KOD_VAT, sum (" + std::string(k.wartoscNetto) +
                        ") s_netto " + sumaZl
                  : " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + "
                    "100),2), ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)" +
                        vatZl + "  from (select pf.KOD_VAT, sum (" + std::string(k.wartoscBrutto) +
                        ") s_brutto " + sumaZl;
    return kolumnyVat + " from POZYCJA_FAKTURY_V pf " +
           " where pf.ID_DOK_HANDLOWEGO = " + db::sqlNumber(dokument) +
           " and   pf.RODZAJ_ARTYKULU <> 'O'" + " group by pf.KOD_VAT) p, STAWKA_VAT v " +
           " where p.KOD_VAT = v.KOD_VAT" + " order by v.stawka desc";
}

// The join with stawka_vat supplies the rate to sort by, and kod_vat settles the order of codes
// with equal rates. The currency form returns four columns and the other three, so the reader must
// go by the same flag.
std::string storedVatSql(double dokument, bool zaliczkowy, bool walutowy) {
    return std::string(" select p.KOD_VAT, ") +
           (walutowy ? "p.netto_wal, p.vat_wal, p.vat" : "p.netto, p.vat") + "  from " +
           (zaliczkowy ? "inter_dokh_vat p inner join" : "inter_dokh_vat_v p  inner join") +
           " stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " +
           db::sqlNumber(dokument) + " order by s.stawka desc,s.kod_vat asc";
}

std::string warehouseDocumentsSql(double dokument) {
    return "select d.NUMER, d.DATA, d.MAGAZYN from DOKUMENT_MAGAZYNOWY_V d with (nolock) where "
           "d.ID_DOKUMENTU_HANDLOWEGO=" +
           db::sqlNumber(dokument);
}

// Counts the positions that packagingCountSql leaves out; a null RODZAJ_ARTYKULU passes neither
// test. nolock avoids waiting for open transactions, so uncommitted rows may be counted.
std::string lineCountSql(double dokument) {
    return "select count(*) from pozycja_dokumentu_magazynowego with (nolock) where "
           "id_dok_handlowego=" +
           db::sqlNumber(dokument) + " and RODZAJ_ARTYKULU<>'O'";
}

std::string packagingCountSql(double dokument) {
    return "select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=" +
           db::sqlNumber(dokument) + " and rodzaj_artykulu='O'";
}

std::string kgoPriceSql(double pozycja, std::string_view bruttoNetto) {
    return "select dbo.QF_Func_PodajCeneKGO(" + db::sqlNumber(pozycja) + "," +
           db::sqlText(bruttoNetto) + ")";
}

std::string batchAndExpirySql(double pozycja) {
    return "select * from  dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (" +
           db::sqlNumber(pozycja) + ",0)";
}

std::string serialCodesSql(double pozycja) {
    return framework::serialCodesSql("id_POZYCJI_dok_mag", pozycja);
}

std::string advancePaymentsSql(double dokument, double zaliczkaOrg, int tryb) {
    return "select * from dbo.QF_Func_ZaplatyDoFakturyZalKon(" + db::sqlNumber(dokument) + "," +
           db::sqlNumber(zaliczkaOrg) + "," + std::to_string(tryb) + ")";
}

// Earlier means a smaller document id: with zaliczkaOrg 100 and dokument 120, it sums the rows of
// documents below 120 whose id_fzal_org is 100. v.stawka is grouped so that the result can be
// ordered by it.
std::string earlierAdvancesVatSql(double dokument, double zaliczkaOrg, bool walutowy) {
    return std::string(" select f.kod_vat, ") +
           (walutowy ? "sum(isnull(f.netto_wal,0)), sum(isnull(f.vat_wal,0)), sum(f.vat) "
                     : "sum(f.netto), sum(f.vat) ") +
           " from inter_dokh_vat_fzal f,stawka_vat v,dokument_handlowy d " +
           " where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
           "d.ID_DOKUMENTU_HANDLOWEGO < " +
           db::sqlNumber(dokument) + " and d.id_fzal_org = " + db::sqlNumber(zaliczkaOrg) +
           " and f.KOD_VAT = v.KOD_VAT" + " group by f.kod_vat,v.stawka " +
           " order by v.stawka desc";
}

// isnull sits inside the sum because one null part would make the addition null and lose the row:
// netto_wal 100 with a null vat_wal still counts as 100. With no rows the result is null, not
// zero.
std::string advanceGrossSql(double dokument, bool walutowy) {
    return std::string("select ") +
           (walutowy ? "sum(isnull(netto_wal,0)+isnull(vat_wal,0))" : "sum(netto+vat)") +
           " from inter_dokh_vat_fzal where id_dokumentu_handlowego = " + db::sqlNumber(dokument);
}

std::string advanceVatSql(double dokument, bool walutowy) {
    return std::string(" select f.kod_vat, ") +
           (walutowy ? "isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0) "
                     : "f.netto, f.vat ") +
           " from inter_dokh_vat_fzal f,stawka_vat v " +
           " where f.ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(dokument) +
           " and f.KOD_VAT = v.KOD_VAT" + " order by v.stawka desc";
}

std::string packagingSql(const PackagingQuery& o) {
    // Serves both the select list and the group clause, so the two match, and its trailing comma
    // is needed in both. A null or empty price-list name or index falls back to the article's own.
    const std::string nazwy =
        o.nazwyKontrahenta
            ? "case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu "
              "end,  case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks "
              "end, "
            : "a.NAZWA, a.INDEKS_KATALOGOWY,";
    // Dividing before summing lets positions with different PRZELICZNIK values be added: 24/12 and
    // 10/5 give 4.
    const std::string ilosci =
        o.grupowanie
            ? " sum(p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK), sum(p.OPAKOWANIA_WYDANO/p.PRZELICZNIK) "
            : "p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, p.OPAKOWANIA_WYDANO/p.PRZELICZNIK";
    const std::string cena(kolumny(o.walutowy).cenaNetto);
    const std::string cennik =
        o.nazwyKontrahenta
            ? " LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and "
              "ci.ID_GRUPY = " +
                  db::sqlNumber(o.grupaCennika) + ") "
            : std::string();
    return " select " + nazwy + ilosci + ", " + cena +
           " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a" + cennik +
           (cennik.empty() ? " where" : "where") +
           " p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
           "p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=" +
           db::sqlNumber(o.dokument) + (o.grupowanie ? " group by " + nazwy + cena : std::string());
}

std::string discountAmountSql(double dokument, bool walutowy, std::string_view podstawa) {
    return "call QF_PodajKwoteRabatuDokHandlowego(" + db::sqlNumber(dokument) + "," +
           (walutowy ? "1" : "0") + "," + db::sqlText(podstawa) + ")";
}

// Lists the recipient's unpaid items, earliest due date first. The date test is strict, so items
// issued on the same day are left out. The invoice itself is excluded by type and id together,
// because another typ_dok may carry the same id.
std::string receivablesSql(double dokument, double odbiorca, std::int32_t dataWystawienia) {
    return "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_platnosci from "
           "rozrachunek_v where id_platnika = " +
           db::sqlNumber(odbiorca) + " and   typ_platnika = 'k'" +
           " and   pozostalo > 0 and data_wystawienia<" + std::to_string(dataWystawienia) +
           " and   not (typ_dok='h' and id_dokumentu=" + db::sqlNumber(dokument) + ")" +
           " and   rodzaj='N'" + " order by termin_platnosci";
}

}  // namespace qv::invoices
