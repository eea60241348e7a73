// The statements of the VAT invoice printout: each text as the printout sends it, for the
// combinations of options that shape it, and each run through the T-SQL bridge on the demo
// database, whose invoice cases give it rows to read.

#include "invoices/faktura_vat_sql.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/demo.h"
#include "platform/db/sqlite_connection.h"

namespace qv::invoices {
namespace {

// The name lookup falls through three sources: the customer's own price list (ck), then the price
// list of the customer's group (ci), then the article itself. Wrapping each in isnull(...,'')
// makes a missing row and a blank name count alike, so a customer row with an empty name still
// yields the group's name. The tests splice this text into select, group by and order by and
// compare it character by character, so its uneven spacing around "=" matters.
constexpr const char* kNazwaKontr =
    "case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
    "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end";
// The same fallback for the index, ending at the article's INDEKS_KATALOGOWY. It stands for the
// catalogue index alone: the tests below expect the trade index to be read from the article even
// in the customer-name form.
constexpr const char* kIndeksKontr =
    "case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then "
    "a.INDEKS_KATALOGOWY else ci.indeks end end";

// One row of the sort table: the saved sort text, whether customer names are printed, whether
// positions are grouped, and the exact clause expected. The clause starts with a blank because it
// is appended straight to the statement; an empty one means no ordering at all.
struct OrderCase {
    const char* sortowanie;
    bool kontrahent;
    bool grupowanie;
    std::string expected;
};

// Two rules cross here. Without grouping, the position id closes the sort key, so equal names or
// locations keep a stable order. With grouping the id must go, since a grouped row stands for
// several positions and T-SQL refuses to order by a column that is neither grouped nor aggregated.
// That is why the order of entry, which is nothing but the id, becomes an empty clause.
TEST(FakturaVatSql, OrderClauseFollowsTheSortTextTheNameFormAndGrouping) {
    // The customer-name flag changes the sort key for the name and the catalogue index, but not
    // for the trade index or the location. The last row shows that matching is case-sensitive: "WG
    // NAZWY" is treated as an unknown text and falls back to the position id.
    const std::vector<OrderCase> cases = {
        {"wg porządku dodawania", false, false, " order by p.id_poz_dok_mag"},
        {"wg porządku dodawania", true, false, " order by p.id_poz_dok_mag"},
        {"wg porządku dodawania", false, true, ""},
        {"wg porządku dodawania", true, true, ""},
        {"wg nazwy", true, false, std::string(" order by ") + kNazwaKontr + ",p.id_poz_dok_mag"},
        {"wg nazwy", true, true, std::string(" order by ") + kNazwaKontr},
        {"wg nazwy", false, false, " order by a.nazwa,p.id_poz_dok_mag"},
        {"wg nazwy", false, true, " order by a.nazwa"},
        {"wg indeksu katalogowego", true, false,
         std::string(" order by ") + kIndeksKontr + ",p.id_poz_dok_mag"},
        {"wg indeksu katalogowego", true, true, std::string(" order by ") + kIndeksKontr},
        {"wg indeksu katalogowego", false, false, " order by a.indeks_katalogowy,p.id_poz_dok_mag"},
        {"wg indeksu katalogowego", false, true, " order by a.indeks_katalogowy"},
        {"wg indeksu handlowego", true, false, " order by a.indeks_handlowy,p.id_poz_dok_mag"},
        {"wg indeksu handlowego", false, true, " order by a.indeks_handlowy"},
        {"wg lokalizacji", false, false, " order by a.lokalizacja,p.id_poz_dok_mag"},
        {"wg lokalizacji", true, true, " order by a.lokalizacja"},
        // A saved text keeps its trailing blanks in a fixed-width field.
        {"wg nazwy      ", false, false, " order by a.nazwa,p.id_poz_dok_mag"},
        // Never saved, or a text of no known order: stable by the position id; grouped, none.
        {"", false, false, " order by p.id_poz_dok_mag"},
        {"", true, true, ""},
        {"wg ceny", true, false, " order by p.id_poz_dok_mag"},
        {"WG NAZWY", false, false, " order by p.id_poz_dok_mag"},
    };
    for (const OrderCase& c : cases) {
        // The message prints the three inputs, because a failure in this loop would otherwise show
        // two clauses without saying which row they came from.
        EXPECT_EQ(sortClause(c.sortowanie, c.kontrahent, c.grupowanie), c.expected)
            << "'" << c.sortowanie << "' kontrahent " << c.kontrahent << " grupowanie "
            << c.grupowanie;
    }
}

// The options not set here stay at their defaults, and the text shows what those give: an empty
// string in the index column, NAZWA2 and PKWIU from the article, prices and values without the
// _wal suffix, no price-list joins. The whole statement is compared, so a change in a default or
// in a blank fails here first.
TEST(FakturaVatSql, PositionQueryInTheArticleNameForm) {
    LinesQuery o;
    o.dokument = 123;
    o.sortowanie = "wg porządku dodawania";
    EXPECT_EQ(linesSql(o),
              "select a.NAZWA,p.opis, pf.ilosc, p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, "
              "pf.RABAT, p.KOD_VAT, '', a.NAZWA2, a.PKWIU, 0,p.ID_POZ_DOK_MAG , p.data_waznosci, "
              "p.nr_serii, pf.wartosc_netto,pf.wartosc_brutto,pf.wartosc_netto,pf.wartosc_brutto,"
              "a.nazwa_certyfikatu,a.jed_wagi,a.waga from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
              "p,pozycja_faktury_v pf, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and  "
              "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU<>'O' and "
              "p.ID_DOK_HANDLOWEGO=123 order by p.id_poz_dok_mag");
}

// The customer form needs both price lists, joined with LEFT OUTER JOIN so that an article absent
// from them still prints. The group id 7 and the customer id 55 land in the join conditions.
// Suppressing the name continuation puts '' in its column instead of dropping it, which keeps the
// later columns at their positions. In a currency the prices and the first pair of values take the
// _wal columns, while the second pair stays without it.
TEST(FakturaVatSql, PositionQueryInTheCustomerNameFormInTheCurrency) {
    LinesQuery o;
    o.dokument = 123;
    o.nazwyKontrahenta = true;
    o.grupaCennika = 7;
    o.odbiorca = 55;
    o.drukujIKat = 1;
    o.drukujPKW_SWW = 2;
    o.nieDrukujNazwyCD = true;
    o.sortowanie = "wg nazwy";
    o.walutowy = true;
    EXPECT_EQ(linesSql(o),
              std::string("select ") + kNazwaKontr +
                  ",p.opis, pf.ILOSC, p.JEDNOSTKA,pf.cena_netto_wal,pf.cena_brutto_wal, pf.RABAT, "
                  "p.KOD_VAT, " +
                  kIndeksKontr +
                  ",'', a.kod_cn, 0,p.ID_POZ_DOK_MAG , p.data_waznosci, p.nr_serii, "
                  "pf.wartosc_netto_wal,pf.wartosc_brutto_wal,pf.wartosc_netto,pf.wartosc_brutto,"
                  "a.nazwa_certyfikatu,a.jed_wagi,a.waga from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p , "
                  "pozycja_faktury_v pf, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON "
                  "(ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 7 and ci.sprzedaz_zakup=0) "
                  "LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
                  "ck.ID_KONTRAHENTA = 55 and ck.sprzedaz_zakup=0)  where "
                  "p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
                  "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=123 order by " +
                  kNazwaKontr + ",p.id_poz_dok_mag");
}

// Grouping turns the quantity and the four values into sums and replaces the position id by the
// constant 0, as a merged row has no single position. Each remaining column of the select list
// that is not a constant must be repeated in the group clause. Here a.lokalizacja is grouped too,
// though it is not selected, because the statement orders by it.
TEST(FakturaVatSql, GroupedPositionQueryHasAGroupClauseWithTheNameAndSymbolApart) {
    LinesQuery o;
    o.dokument = 123;
    o.grupowanie = true;
    o.drukujIKat = 2;
    o.drukujPKW_SWW = 1;
    o.sortowanie = "wg lokalizacji";
    EXPECT_EQ(linesSql(o),
              "select a.NAZWA,p.opis, sum(pf.ilosc), p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, "
              "pf.RABAT, p.KOD_VAT, a.INDEKS_HANDLOWY, a.NAZWA2, a.SWWKU, 0,0 , p.data_waznosci, "
              "p.nr_serii, sum(pf.wartosc_netto),sum(pf.wartosc_brutto),sum(pf.wartosc_netto),"
              "sum(pf.wartosc_brutto),a.nazwa_certyfikatu,a.jed_wagi,a.waga from "
              "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a where "
              "p.ID_ARTYKULU=a.ID_ARTYKULU and  p.id_poz_dok_mag=pf.id_poz_dok_mag and "
              "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=123 group by a.NAZWA, "
              "a.SWWKU,p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, pf.RABAT, p.KOD_VAT, "
              "a.INDEKS_HANDLOWY, a.NAZWA2, p.OPIS, p.data_waznosci, "
              "p.nr_serii,a.nazwa_certyfikatu,a.lokalizacja,a.jed_wagi,a.waga order by "
              "a.lokalizacja");

    // The customer-name form: its name and index expressions, a blank after the last comma
    // of the description columns; without index (0) and continuation nothing stands between.
    o.nazwyKontrahenta = true;
    // The same object is reused, so the document number 123 and the grouping stay in force; just
    // the fields assigned below change.
    o.grupaCennika = 3;
    o.odbiorca = 9;
    o.drukujIKat = 1;
    o.drukujPKW_SWW = 0;
    o.nieDrukujNazwyCD = true;
    o.sortowanie = "wg indeksu katalogowego";
    o.walutowy = true;
    // From here on fragments are checked instead of the full text, because the select list and the
    // joins of the customer form are already pinned by the ungrouped test above.
    const std::string customer = linesSql(o);
    // The long case expressions must appear in the group clause exactly as in the select list,
    // otherwise T-SQL does not accept them as the grouped columns. The location is absent this
    // time, since the order is by index.
    EXPECT_NE(customer.find(std::string(" group by ") + kNazwaKontr +
                            ", a.PKWIU,p.JEDNOSTKA,pf.cena_netto_wal,pf.cena_brutto_wal, pf.RABAT, "
                            "p.KOD_VAT, " +
                            kIndeksKontr +
                            ", p.OPIS, p.data_waznosci, p.nr_serii, a.nazwa_certyfikatu,"
                            "a.jed_wagi,a.waga order by " +
                            kIndeksKontr),
              std::string::npos)
        << customer;
    // The clause has to close the statement: a position id appended after the index would make the
    // grouped query invalid, and a plain search for the fragment would not notice it.
    EXPECT_TRUE(customer.ends_with(std::string(" order by ") + kIndeksKontr)) << customer;
    // The first pair of sums is in the document's currency, the second pair is not, and the order
    // matters to readers that take the values by column number.
    EXPECT_NE(customer.find(" sum(pf.wartosc_netto_wal),sum(pf.wartosc_brutto_wal),"
                            "sum(pf.wartosc_netto),sum(pf.wartosc_brutto),"),
              std::string::npos);

    // Back to article names, while the currency and the grouping carry over from the block above,
    // hence the _wal prices in the expected group clause.
    o.nazwyKontrahenta = false;
    o.drukujIKat = 0;
    o.nieDrukujNazwyCD = false;
    o.sortowanie = "wg porządku dodawania";
    const std::string plain = linesSql(o);
    // Taking everything from " group by " to the end proves that no order clause follows when the
    // order of entry is combined with grouping. Were the group clause missing, find would return
    // npos and substr would throw, which also fails the test.
    EXPECT_EQ(plain.substr(plain.find(" group by ")),
              " group by a.NAZWA, a.PKWIU,p.JEDNOSTKA,pf.cena_netto_wal,pf.cena_brutto_wal, "
              "pf.RABAT, p.KOD_VAT,  a.NAZWA2, p.OPIS, p.data_waznosci, "
              "p.nr_serii,a.nazwa_certyfikatu,a.jed_wagi,a.waga");
}

// Walks all 32 combinations of 4 index choices, 4 symbol choices and the continuation switch.
// Index choice 1, symbol 0 and no continuation, for instance, must give "a.INDEKS_KATALOGOWY,'',
// a.PKWIU, 0,p.ID_POZ_DOK_MAG , ". Each choice fills its column with something, if just an empty
// string, so the column numbers do not move.
TEST(FakturaVatSql, IndexAndSymbolChoices) {
    const std::map<int, std::string> indexes = {
        {0, "'',"},
        {1, "a.INDEKS_KATALOGOWY,"},
        {2, "a.INDEKS_HANDLOWY,"},
        {3, "dbo.QF_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA),"}};
    // Symbols 2 and 3 read the same column, so both entries are needed to show that 3 does not
    // fall back to PKWIU.
    const std::map<int, std::string> symbols = {
        {0, " a.PKWIU"}, {1, " a.SWWKU"}, {2, " a.kod_cn"}, {3, " a.kod_cn"}};
    for (const auto& [ikat, index] : indexes) {
        for (const auto& [pkw, symbol] : symbols) {
            for (bool bezCD : {false, true}) {
                LinesQuery o;
                o.dokument = 5;
                o.drukujIKat = static_cast<std::uint8_t>(ikat);
                o.drukujPKW_SWW = static_cast<std::uint8_t>(pkw);
                o.nieDrukujNazwyCD = bezCD;
                // The fragment begins at the discount and ends after the position id, so it fixes
                // the order of the three optional columns as well as their contents. The blanks
                // come from the pieces: the index has none in front, the other two do.
                const std::string expected = ", pf.RABAT, p.KOD_VAT, " + index +
                                             (bezCD ? "''," : " a.NAZWA2,") + symbol +
                                             ", 0,p.ID_POZ_DOK_MAG , ";
                EXPECT_NE(linesSql(o).find(expected), std::string::npos)
                    << ikat << " " << pkw << " " << bezCD;
            }
        }
    }
}

// The recomputed summary first adds up the positions by VAT code and rounds afterwards, once per
// code. From net values the tax is net * rate / 100. From gross values it is gross * rate / (rate
// + 100) and the net is the remainder: 123.00 gross at 23 % gives 23.00 of tax and 100.00 net. The
// 'O' positions are left out in both cases.
TEST(FakturaVatSql, VatSummaryStatements) {
    EXPECT_EQ(recomputedVatSql(9, true, false, false),
              " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select "
              "pf.KOD_VAT, sum (pf.wartosc_netto) s_netto  from POZYCJA_FAKTURY_V pf  where "
              "pf.ID_DOK_HANDLOWEGO = 9 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, "
              "STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc");
    // The third argument alone selects the _wal column here; the fourth stays false and the
    // statement keeps three columns.
    EXPECT_EQ(recomputedVatSql(9, false, true, false),
              " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), "
              "ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum "
              "(pf.wartosc_brutto_wal) s_brutto  from POZYCJA_FAKTURY_V pf  where "
              "pf.ID_DOK_HANDLOWEGO = 9 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, "
              "STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc");
    // The stored summary does no arithmetic. Its second argument picks the source,
    // inter_dokh_vat_v or inter_dokh_vat; the third adds the currency amounts, followed by the tax
    // without _wal as a fourth column. The code is a second sort key because codes may share a
    // rate, and their order would otherwise be left to the database.
    EXPECT_EQ(storedVatSql(9, false, false),
              " select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat "
              "s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = 9 order by s.stawka "
              "desc,s.kod_vat asc");
    EXPECT_EQ(storedVatSql(9, true, true),
              " select p.KOD_VAT, p.netto_wal, p.vat_wal, p.vat  from inter_dokh_vat p inner "
              "join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = 9 "
              "order by s.stawka desc,s.kod_vat asc");
}

// These helpers are short statements keyed by one id. The line count and the packaging count split
// the positions between them by RODZAJ_ARTYKULU: what is not 'O' is a line, what is 'O' is
// packaging, so a position is never counted by both.
TEST(FakturaVatSql, PositionAndSummaryHelpers) {
    EXPECT_EQ(warehouseDocumentsSql(81),
              "select d.NUMER, d.DATA, d.MAGAZYN from DOKUMENT_MAGAZYNOWY_V d with (nolock) "
              "where d.ID_DOKUMENTU_HANDLOWEGO=81");
    EXPECT_EQ(lineCountSql(81),
              "select count(*) from pozycja_dokumentu_magazynowego with (nolock) where "
              "id_dok_handlowego=81 and RODZAJ_ARTYKULU<>'O'");
    EXPECT_EQ(packagingCountSql(81),
              "select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=81 "
              "and rodzaj_artykulu='O'");
    // The price kind is passed on as quoted text inside the call, so the caller chooses between
    // net and gross by the word itself.
    EXPECT_EQ(kgoPriceSql(4001, "Brutto"), "select dbo.QF_Func_PodajCeneKGO(4001,'Brutto')");
    EXPECT_EQ(batchAndExpirySql(4001),
              "select * from  dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (4001,0)");
    EXPECT_EQ(serialCodesSql(4001),
              "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_dok_mag=4001 "
              "order by k.kod_egzemplarza");
    // Ids are whole numbers however large, never in exponent form.
    EXPECT_NE(packagingCountSql(2147483647.0).find("=2147483647 "), std::string::npos);
}

// The first argument is the document, the second the first advance of its chain. The payments call
// ends in 0 or 1; the chain tests at the end use 0 for the payments of earlier documents and 1 for
// the document's own.
TEST(FakturaVatSql, AdvanceSectionStatements) {
    EXPECT_EQ(advancePaymentsSql(30, 12, 0),
              "select * from dbo.QF_Func_ZaplatyDoFakturyZalKon(30,12,0)");
    EXPECT_EQ(advancePaymentsSql(30, 12, 1),
              "select * from dbo.QF_Func_ZaplatyDoFakturyZalKon(30,12,1)");
    // "Earlier" means a smaller document id within the same chain, and the comparison is strict,
    // so document 30 does not count its own rows. The sums run over the whole chain, rate by rate.
    EXPECT_EQ(earlierAdvancesVatSql(30, 12, false),
              " select f.kod_vat, sum(f.netto), sum(f.vat)  from inter_dokh_vat_fzal "
              "f,stawka_vat v,dokument_handlowy d  where f.ID_DOKUMENTU_HANDLOWEGO = "
              "d.ID_DOKUMENTU_HANDLOWEGO and d.ID_DOKUMENTU_HANDLOWEGO < 30 and d.id_fzal_org = "
              "12 and f.KOD_VAT = v.KOD_VAT group by f.kod_vat,v.stawka  order by v.stawka desc");
    // The currency form turns missing currency amounts into 0 before adding and appends the tax
    // without _wal as a fourth column, so readers must expect one column more than in the plain
    // form.
    EXPECT_EQ(earlierAdvancesVatSql(30, 12, true),
              " select f.kod_vat, sum(isnull(f.netto_wal,0)), sum(isnull(f.vat_wal,0)), "
              "sum(f.vat)  from inter_dokh_vat_fzal f,stawka_vat v,dokument_handlowy d  where "
              "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
              "d.ID_DOKUMENTU_HANDLOWEGO < 30 and d.id_fzal_org = 12 and f.KOD_VAT = v.KOD_VAT "
              "group by f.kod_vat,v.stawka  order by v.stawka desc");
    EXPECT_EQ(advanceGrossSql(30, false),
              "select sum(netto+vat) from inter_dokh_vat_fzal where id_dokumentu_handlowego = 30");
    EXPECT_EQ(advanceGrossSql(30, true),
              "select sum(isnull(netto_wal,0)+isnull(vat_wal,0)) from inter_dokh_vat_fzal where "
              "id_dokumentu_handlowego = 30");
    // Unlike the chain statement above, this one covers a single document, so nothing is summed or
    // grouped.
    EXPECT_EQ(advanceVatSql(30, false),
              " select f.kod_vat, f.netto, f.vat  from inter_dokh_vat_fzal f,stawka_vat v  where "
              "f.ID_DOKUMENTU_HANDLOWEGO = 30 and f.KOD_VAT = v.KOD_VAT order by v.stawka desc");
    EXPECT_EQ(advanceVatSql(30, true),
              " select f.kod_vat, isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0)  "
              "from inter_dokh_vat_fzal f,stawka_vat v  where f.ID_DOKUMENTU_HANDLOWEGO = 30 and "
              "f.KOD_VAT = v.KOD_VAT order by v.stawka desc");
}

// Packaging quantities are stored in base units and divided by PRZELICZNIK to get the printed
// unit. The returned quantity comes before the issued one in the column order.
TEST(FakturaVatSql, ClosingSectionStatements) {
    PackagingQuery o;
    o.dokument = 44;
    EXPECT_EQ(packagingSql(o),
              " select a.NAZWA, a.INDEKS_KATALOGOWY,p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, "
              "p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, pf.cena_netto from "
              "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a where "
              "p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
              "p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=44");
    // Grouping and customer names are switched on together. Packaging uses the group's price list
    // alone, so the name falls from ci straight to the article, without the customer's own list
    // that the position query consults first.
    o.grupowanie = true;
    o.nazwyKontrahenta = true;
    o.grupaCennika = 6;
    o.walutowy = true;
    // One constant serves both the select list and the group clause, since the two must be
    // identical for the grouped statement to be valid. It ends in a comma and a blank, so the
    // caller's next column follows directly.
    const std::string names =
        "case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end,  "
        "case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end, ";
    EXPECT_EQ(packagingSql(o),
              " select " + names +
                  " sum(p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK), "
                  "sum(p.OPAKOWANIA_WYDANO/p.PRZELICZNIK) , pf.cena_netto_wal from "
                  "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a LEFT OUTER "
                  "JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY "
                  "= 6) where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag "
                  "and p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=44 group by " +
                  names + "pf.cena_netto_wal");

    // The flag travels as 0 or 1 in the middle argument, and the amount is asked for in gross
    // terms in both cases.
    EXPECT_EQ(discountAmountSql(44, false), "call QF_PodajKwoteRabatuDokHandlowego(44,0,'Brutto')");
    EXPECT_EQ(discountAmountSql(44, true), "call QF_PodajKwoteRabatuDokHandlowego(44,1,'Brutto')");

    // The order-number statements differ in just two places, the selected columns and the link
    // column, so the common parts are kept here. Option 1 reads the customer's number, 2 the
    // order's own, 3 both. The order clause repeats the selected columns, because with select
    // distinct T-SQL allows ordering by selected columns only.
    const std::string tail =
        "from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm where ";
    const std::string middle =
        " and         z.id_zamowienia=tpz.id_zamowienia and         pdm.id_dok_handlowego=44 "
        "order by ";
    EXPECT_EQ(orderNumbersSql(44, 1, false), "select distinct z.nr_zamowienia_klienta " + tail +
                                                 "tpz.id_pozycji_zamowienia=pdm.id_poz_zam" +
                                                 middle + "z.nr_zamowienia_klienta");
    EXPECT_EQ(orderNumbersSql(44, 2, false), "select distinct z.numer " + tail +
                                                 "tpz.id_pozycji_zamowienia=pdm.id_poz_zam" +
                                                 middle + "z.numer");
    // The last argument switches the link from id_poz_zam to id_poz_zam_zal, the column by which
    // advance documents refer to order positions.
    EXPECT_EQ(orderNumbersSql(44, 3, true), "select distinct z.numer,z.nr_zamowienia_klienta " +
                                                tail +
                                                "tpz.id_pozycji_zamowienia=pdm.id_poz_zam_zal" +
                                                middle + "z.numer,z.nr_zamowienia_klienta");

    // Each quantity is divided by its factor and rounded to four places before it is added, so 12
    // base units with a factor of 6 count as 2 of the printed unit.
    EXPECT_EQ(quantitiesByUnitSql(44),
              "select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from "
              "pozycja_dokumentu_magazynowego p                  where p.id_dok_handlowego=44 "
              "group by p.jednostka ");
    // The open items of a payer: a rest above 0, issued strictly before the given day number,
    // earliest due date first. The printed document is excluded by type and id together, so a
    // document of another type that happens to have id 44 stays in the list.
    EXPECT_EQ(receivablesSql(44, 17, 82000),
              "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_platnosci from "
              "rozrachunek_v where id_platnika = 17 and   typ_platnika = 'k' and   pozostalo > 0 "
              "and data_wystawienia<82000 and   not (typ_dok='h' and id_dokumentu=44) and   "
              "rodzaj='N' order by termin_platnosci");
}

// ---------------------------------------------------------------------------------------------
// The statements on the demo database.

using Rows = std::vector<std::vector<std::string>>;

// The five sort texts with a clause of their own, looped over by the tests below. They must match
// the saved texts exactly, or the loops would quietly run the fallback order.
constexpr const char* kSortowania[] = {"wg porządku dodawania", "wg nazwy",
                                       "wg indeksu katalogowego", "wg indeksu handlowego",
                                       "wg lokalizacji"};

// Runs the same statement builders against a generated in-memory database. The tests find their
// documents by properties rather than by fixed ids, and the helpers below take and return ids as
// doubles, the way the builders accept them.
class DemoStatements : public ::testing::Test {
  protected:
    // The database is generated once per suite, not per test, and shared through db_. The tests
    // must therefore leave the data unchanged. DemoChains inherits these two functions, so its
    // suite gets a database of its own. release() hands the ownership to the raw pointer, and
    // TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        db_ = db::SqliteConnection::open(":memory:").release();
        db::demo::generate(*db_, db::demo::Options{});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    // Reads the whole result into text, so the cursor is gone before the next statement runs.
    // Tests address columns by zero-based number, which ties them to the order of the select lists
    // checked above.
    static Rows rows(const std::string& sql) {
        auto cursor = db_->run(sql);
        Rows out;
        while (cursor->next()) {
            std::vector<std::string> row;
            for (int i = 0; i < cursor->columnCount(); ++i) {
                row.push_back(cursor->text(i));
            }
            out.push_back(std::move(row));
        }
        return out;
    }
    // The first column of the first row as a number. No row and an empty value both give 0, so 0
    // may mean "not found"; callers that need a real id have to check for it.
    static double number(const std::string& sql) {
        const Rows r = rows(sql);
        return r.empty() || r[0].empty() || r[0][0].empty() ? 0 : std::stod(r[0][0]);
    }
    // Goes through a whole number because std::to_string on a double would write 123.000000 into
    // the statement.
    static std::string id(double value) { return std::to_string(static_cast<long long>(value)); }

    // The invoice cases' documents: December 2026, with one of the cases' articles.
    static std::string casesCondition() {
        // The condition refers to the alias d, so the statement around it must name
        // DOKUMENT_HANDLOWY that way. The cases' articles are recognised by id: the drill's id is
        // the lower bound and everything from there on counts as theirs.
        return "d.DATA_WYSTAWIENIA>=" + std::to_string(db::demo::dayNumber(2026, 12, 1)) +
               " and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
               "p.ID_DOK_HANDLOWEGO=d.ID_DOKUMENTU_HANDLOWEGO and p.ID_ARTYKULU>=(select "
               "min(ID_ARTYKULU) from ARTYKUL where NAZWA='Wiertarka udarowa WU-750'))";
    }
    static double invoice(const std::string& condition) {
        // The smallest matching id makes the choice repeatable when several documents fit the
        // condition.
        const double found =
            number("select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d where " +
                   casesCondition() + " and " + condition);
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions need a function
        // returning void. After a failure the caller goes on with id 0 and its own checks fail as
        // well.
        EXPECT_GT(found, 0) << condition;
        return found;
    }
    static std::vector<double> allInvoices() {
        std::vector<double> out;
        // Invoices only: a correction's VAT rows are the change, not its positions' VAT.
        for (const auto& row : rows("select d.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY d "
                                    "where isnull(d.DOK_KOREKTY,0)=0 and " +
                                    casesCondition() + " order by 1")) {
            out.push_back(std::stod(row[0]));
        }
        return out;
    }
    static double positions(double document) {
        // Counts straight from the position table, without the joins of the position query, so
        // that a join which drops or doubles a row shows up as a difference.
        return number(
            "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
            "RODZAJ_ARTYKULU<>'O' and ID_DOK_HANDLOWEGO=" +
            id(document));
    }
    // The options of the document's own customer.
    static LinesQuery opcje(double document) {
        LinesQuery o;
        o.dokument = document;
        // The customer has to be read before the price group, which is looked up by this id. A
        // customer without a group gets 0. Print options such as the index and the sort text are
        // left at their defaults for the test to set.
        o.odbiorca = number(
            "select ID_KONTRAHENTA from DOKUMENT_HANDLOWY where "
            "ID_DOKUMENTU_HANDLOWEGO=" +
            id(document));
        o.grupaCennika = number("select isnull(ID_GRUPY,0) from KONTRAHENT where ID_KONTRAHENTA=" +
                                id(o.odbiorca));
        o.walutowy = number(
                         "select isnull(DOK_WAL,0) from DOKUMENT_HANDLOWY where "
                         "ID_DOKUMENTU_HANDLOWEGO=" +
                         id(document)) == 1;
        o.grupowanie = number(
                           "select isnull(GRUPOWANIE,0) from DOKUMENT_HANDLOWY where "
                           "ID_DOKUMENTU_HANDLOWEGO=" +
                           id(document)) == 1;
        return o;
    }

    // Shared by both suites, which run one after the other; it is valid between their set-up and
    // tear-down and null afterwards.
    static db::SqliteConnection* db_;
};

db::SqliteConnection* DemoStatements::db_ = nullptr;

// Tries 2 name forms, 4 index choices and 5 orders, which is 40 statements for each document. The
// row count must equal the number of non-packaging positions whatever the form, as names and
// sorting may not change which positions are printed.
TEST_F(DemoStatements, EveryFormOfThePositionQueryReadsEveryPositionOfEveryCase) {
    const std::vector<double> documents = allInvoices();
    // Without this lower bound an empty selection would skip the loop and let the test pass.
    ASSERT_GE(documents.size(), 15u);
    for (double document : documents) {
        LinesQuery o = opcje(document);
        // The document's own options may ask for grouping, which merges rows and would break the
        // count below.
        o.grupowanie = false;
        for (bool kontrahent : {false, true}) {
            for (std::uint8_t ikat = 0; ikat <= 3; ++ikat) {
                for (const char* sortowanie : kSortowania) {
                    o.nazwyKontrahenta = kontrahent;
                    o.drukujIKat = ikat;
                    o.drukujPKW_SWW = static_cast<std::uint8_t>(ikat % 3);
                    o.nieDrukujNazwyCD = ikat == 2;
                    o.sortowanie = sortowanie;
                    const Rows r = rows(linesSql(o));
                    ASSERT_EQ(r.size(), positions(document)) << linesSql(o);
                    for (const auto& row : r) {
                        // The width is the same in every form, so code reading by column number
                        // need not know the options.
                        ASSERT_EQ(row.size(), 22u);
                    }
                }
            }
        }
    }
}

TEST_F(DemoStatements, PositionRowsCarryTheCustomersNamesPricesAndValues) {
    // The first net invoice: its customer has its own name and index for the drill.
    const double document = invoice("d.BRUTTO_NETTO='Netto' and d.ID_PLATNIKA<>d.ID_KONTRAHENTA");
    // Reads the document twice, with the article's names and then with the customer's. Both are in
    // order of entry, so row i is the same position in the two results and the columns can be
    // compared directly.
    LinesQuery o = opcje(document);
    o.drukujIKat = 1;
    o.sortowanie = "wg porządku dodawania";
    const Rows own = rows(linesSql(o));
    o.nazwyKontrahenta = true;
    const Rows customers = rows(linesSql(o));
    // These have to be ASSERTs, since the lines below index into the rows.
    ASSERT_EQ(own.size(), 7u);
    ASSERT_EQ(customers.size(), 7u);
    EXPECT_EQ(own[0][0], "Wiertarka udarowa WU-750");
    EXPECT_EQ(customers[0][0], "Wiertarka 750 W (nasz indeks)");
    EXPECT_EQ(customers[0][8], "KLI-101");
    EXPECT_EQ(customers[3][0], own[3][0]);  // no own name for the oil: the article's
    EXPECT_EQ(own[0][10], "27.90.11.0");
    EXPECT_EQ(own[1][10], "00.00.00-00.00");
    // Quantity, unit, prices before the discount, the discount (below 0), rate, values; the
    // position id in column 13.
    EXPECT_EQ(std::stod(own[1][2]), 10.0);
    // The discount is stored as a negative percentage, and the value already contains it: 10 at
    // 12.00 net is 120.00, less 10 % gives the 108.00 in column 15. The gross price is 12.00 *
    // 1.23 = 14.76.
    EXPECT_EQ(std::stod(own[1][6]), -10.0);
    EXPECT_EQ(std::stod(own[1][4]), 12.0);
    EXPECT_EQ(std::stod(own[1][5]), 14.76);
    EXPECT_EQ(std::stod(own[1][15]), 108.0);
    EXPECT_EQ(own[0][7], "23");
    // The ids rise from row to row, which confirms the order of entry.
    EXPECT_LT(std::stod(own[0][12]), std::stod(own[1][12]));
    // Sorted by name, the customer's names decide.
    o.sortowanie = "wg nazwy";
    const Rows byName = rows(linesSql(o));
    // Neighbours are compared byte by byte and may be equal. The customer-name form is still on,
    // so the article's names could stand in another order here.
    for (std::size_t i = 1; i < byName.size(); ++i) {
        EXPECT_LE(byName[i - 1][0].compare(byName[i][0]), 0) << byName[i][0];
    }
}

// Grouping must not lose quantity: whatever the options, three rows add up to 30, of which tea
// makes 10 worth 120.00 net and the two yoghurt lots the other 20. Leaving out the index orders
// whose index is not printed, 14 combinations run for each name form.
TEST_F(DemoStatements, GroupedQueryRunsInEveryFormAndSumsTheSameArticle) {
    const double document = invoice("d.GRUPOWANIE=1");
    LinesQuery o = opcje(document);
    ASSERT_TRUE(o.grupowanie);
    for (bool kontrahent : {false, true}) {
        for (std::uint8_t ikat = 0; ikat <= 3; ++ikat) {
            for (const char* sortowanie : kSortowania) {
                // The printout refuses a grouped order by an index it does not print.
                if ((std::string(sortowanie) == "wg indeksu katalogowego" && ikat != 1) ||
                    (std::string(sortowanie) == "wg indeksu handlowego" && ikat != 2)) {
                    continue;
                }
                o.nazwyKontrahenta = kontrahent;
                o.drukujIKat = ikat;
                // Shifted by one against the index choice, so the symbols 1, 2, 3 and 0 are paired
                // with indexes 0 to 3 and all four symbols pass through the group clause.
                o.drukujPKW_SWW = static_cast<std::uint8_t>((ikat + 1) % 4);
                o.nieDrukujNazwyCD = ikat == 3;
                o.sortowanie = sortowanie;
                // Tea on three positions makes one row; the yoghurt's two lots stay apart.
                const Rows r = rows(linesSql(o));
                ASSERT_EQ(r.size(), 3u) << linesSql(o);
                double quantity = 0;
                for (const auto& row : r) {
                    // The position id column holds the constant 0 in a grouped result.
                    EXPECT_EQ(row[12], "0");
                    quantity += std::stod(row[2]);
                    if (row[0].starts_with("Herbata")) {
                        EXPECT_DOUBLE_EQ(std::stod(row[2]), 10.0);
                        EXPECT_DOUBLE_EQ(std::stod(row[15]), 120.0);
                    }
                }
                EXPECT_DOUBLE_EQ(quantity, 30.0);
            }
        }
    }
}

TEST_F(DemoStatements, CurrencyColumnsReadTheDocumentsCurrency) {
    // Columns 15 and 16 carry the document's currency, 17 and 18 the złoty. The first row shows
    // it: 3 * 64.00 = 192.00 USD, times 3.75 is 720.00, and with 23 % VAT 885.60.
    const double document = invoice("d.SYM_WAL='USD'");
    LinesQuery o = opcje(document);
    ASSERT_TRUE(o.walutowy);
    const Rows r = rows(linesSql(o));
    ASSERT_EQ(r.size(), 3u);
    // 3 drills at 64.00 USD, at 3.75 zł a dollar.
    EXPECT_DOUBLE_EQ(std::stod(r[0][4]), 64.0);
    EXPECT_DOUBLE_EQ(std::stod(r[0][15]), 192.0);
    EXPECT_DOUBLE_EQ(std::stod(r[0][17]), 720.0);
    EXPECT_DOUBLE_EQ(std::stod(r[0][18]), 885.6);
}

// The VAT by rate from the positions without packaging, as the stored rows of a document without
// packaging have it.
std::map<std::string, std::vector<double>> byCode(const Rows& rows) {
    // Keys the rows by their first column, the VAT code, so two summaries can be compared without
    // relying on their order. The remaining columns become numbers, an empty one counting as 0. A
    // code occurring twice would keep its last row, so the input must be one row per code.
    std::map<std::string, std::vector<double>> out;
    for (const auto& row : rows) {
        std::vector<double> values;
        for (std::size_t i = 1; i < row.size(); ++i) {
            values.push_back(row[i].empty() ? 0.0 : std::stod(row[i]));
        }
        out[row[0]] = values;
    }
    return out;
}

TEST_F(DemoStatements, RecomputedVatAgreesWithTheStoredRowsOfDocumentsWithoutPackaging) {
    int compared = 0;
    for (double document : allInvoices()) {
        // Documents with packaging are passed over because the recomputed summary omits it while
        // the stored rows include it.
        if (number(packagingCountSql(document)) > 0) {
            continue;
        }
        const LinesQuery o = opcje(document);
        // Both formulas are tried on each document, whichever way it was priced, and have to meet
        // the stored amounts within half a grosz.
        for (bool netto : {true, false}) {
            // The currency flag goes in twice: the second time it makes the recomputed row as wide
            // as the stored one, which the size check below requires.
            const auto recomputed =
                byCode(rows(recomputedVatSql(document, netto, o.walutowy, o.walutowy)));
            const auto stored = byCode(rows(storedVatSql(document, false, o.walutowy)));
            ASSERT_EQ(recomputed.size(), stored.size()) << id(document);
            for (const auto& [code, values] : stored) {
                // Equal sizes do not prove equal codes; at() throws if a stored code is missing
                // from the recomputed summary.
                const auto& mine = recomputed.at(code);
                ASSERT_EQ(mine.size(), values.size()) << id(document) << " " << code;
                for (std::size_t i = 0; i < values.size(); ++i) {
                    EXPECT_NEAR(mine[i], values[i], 0.005) << id(document) << " " << code;
                }
            }
            ++compared;
        }
    }
    // Each document counts twice, once per formula, so this asks for at least ten documents
    // without packaging.
    EXPECT_GE(compared, 20);
}

TEST_F(DemoStatements, VatSummariesComeHighestRateFirst) {
    const double net = invoice("d.BRUTTO_NETTO='Netto' and d.ID_PLATNIKA<>d.ID_KONTRAHENTA");
    const Rows stored = rows(storedVatSql(net, false, false));
    std::vector<std::string> codes;
    for (const auto& row : stored) {
        codes.push_back(row[0]);
    }
    // The codes "0" and "zw" come last, in the order that the second sort key, the code, gives
    // them.
    EXPECT_EQ(codes, (std::vector<std::string>{"23", "8", "5", "0", "zw"}));
    // With packaging, the recomputed summary leaves it out: the stored 23 % holds the crates.
    const Rows recomputed = rows(recomputedVatSql(net, true, false, false));
    ASSERT_EQ(recomputed.size(), 5u);
    // The net value of the packaging is read separately, to explain the difference between the two
    // summaries exactly: the recomputed net at 23 % plus the crates must be the stored net. Both
    // sides use row 0, the highest rate.
    const double crates = number(
        "select sum(WARTOSC_NETTO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RODZAJ_ARTYKULU='O' "
        "and ID_DOK_HANDLOWEGO=" +
        id(net));
    EXPECT_GT(crates, 0);
    EXPECT_NEAR(std::stod(recomputed[0][1]) + crates, std::stod(stored[0][1]), 0.005);
    // Reading from the other source must give the same five rates.
    EXPECT_EQ(rows(storedVatSql(net, true, false)).size(), 5u);
}

TEST_F(DemoStatements, HelpersOfThePositionsRun) {
    const double net = invoice("d.BRUTTO_NETTO='Netto' and d.ID_PLATNIKA<>d.ID_KONTRAHENTA");
    EXPECT_EQ(rows(warehouseDocumentsSql(net)).size(), 1u);
    // Seven lines and one packaging position: the two counts together cover the document's eight
    // positions.
    EXPECT_EQ(number(lineCountSql(net)), 7);
    EXPECT_EQ(number(packagingCountSql(net)), 1);
    // The drill was entered first, so the smallest position id of the invoice is its own.
    const double drill = number(
        "select min(p.ID_POZ_DOK_MAG) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
        "p.ID_DOK_HANDLOWEGO=" +
        id(net));
    // Net 1.20 with 23 % VAT is 1.476, rounded to 1.48 in the gross call.
    EXPECT_DOUBLE_EQ(number(kgoPriceSql(drill, "Netto")), 1.2);
    EXPECT_DOUBLE_EQ(number(kgoPriceSql(drill, "Brutto")), 1.48);
    EXPECT_EQ(rows(serialCodesSql(drill)).size(), 2u);
    const double yoghurt = number(
        "select p.ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join ARTYKUL a on "
        "(a.ID_ARTYKULU=p.ID_ARTYKULU) where a.NAZWA like 'Jogurt%' and p.ID_DOK_HANDLOWEGO=" +
        id(net));
    EXPECT_EQ(rows(batchAndExpirySql(yoghurt)).size(), 1u);
}

TEST_F(DemoStatements, ClosingStatementsRun) {
    const double net = invoice("d.BRUTTO_NETTO='Netto' and d.ID_PLATNIKA<>d.ID_KONTRAHENTA");
    PackagingQuery o;
    o.dokument = net;
    // All four combinations must return the one packaging position in five columns. The price
    // group is left unset, so this also shows that the join for the customer's names does not drop
    // an article without an entry.
    for (bool grouped : {false, true}) {
        for (bool kontrahent : {false, true}) {
            o.grupowanie = grouped;
            o.nazwyKontrahenta = kontrahent;
            const Rows r = rows(packagingSql(o));
            ASSERT_EQ(r.size(), 1u) << packagingSql(o);
            EXPECT_EQ(r[0].size(), 5u);
        }
    }
    const Rows units = rows(quantitiesByUnitSql(net));
    EXPECT_GE(units.size(), 3u);
    // Whether this invoice stems from an order does not matter here; the check is that all three
    // options run with either link column.
    for (std::uint8_t option = 1; option <= 3; ++option) {
        EXPECT_NO_THROW(rows(orderNumbersSql(net, option, false)));
        EXPECT_NO_THROW(rows(orderNumbersSql(net, option, true)));
    }
    const double customer = number(
        "select ID_KONTRAHENTA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + id(net));
    const Rows open = rows(receivablesSql(net, customer, db::demo::dayNumber(2026, 12, 31)));
    // Column 3 is the amount still open. A customer owing nothing gives an empty list, which is
    // accepted.
    for (const auto& row : open) {
        EXPECT_GT(std::stod(row[3]), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The advance chains of the demo database.

class DemoChains : public DemoStatements {
  protected:
    // Chain documents with advance rows, by the chain's first advance and then by id.
    struct ChainDocument {
        double id;
        // The id of the chain's first advance, shared by all its documents. In the first advance
        // itself it equals id, which is how the tests recognise it.
        double link;
        // The tests below treat 0 as a final invoice and 3 as an advance.
        int tryb;
        bool currency;
        std::string kind;
    };
    // Sorted by chain and then by id, so a chain's documents come one after another in the order
    // they were made. The lower bound from firstCase() keeps out documents generated before the
    // cases.
    static std::vector<ChainDocument> chainDocuments() {
        std::vector<ChainDocument> out;
        for (const auto& row :
             rows("select d.ID_DOKUMENTU_HANDLOWEGO, d.ID_FZAL_ORG, d.TRYBREJESTRACJI, "
                  "isnull(d.DOK_WAL,0), d.TYP_DOKUMENTU from DOKUMENT_HANDLOWY d where "
                  "d.ID_FZAL_ORG > 0 and exists (select 1 from INTER_DOKH_VAT_FZAL f where "
                  "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO) and "
                  "d.ID_DOKUMENTU_HANDLOWEGO >= " +
                  id(firstCase()) + " order by 2, 1")) {
            out.push_back(
                {std::stod(row[0]), std::stod(row[1]), std::stoi(row[2]), row[3] == "1", row[4]});
        }
        return out;
    }
    // The first document of the chains: the first advance for an order numbered by the
    // customer in 2026.
    static double firstCase() {
        // Goes from the order to the documents through ID_POZ_ZAM_ZAL, the advance link of a
        // position, because the ordinary link would lead to other documents. If nothing matched,
        // the result would be 0 and the bound in chainDocuments() would exclude nothing.
        return number(
            "select min(p.ID_DOK_HANDLOWEGO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join "
            "POZYCJA_ZAMOWIENIA o on (o.ID_POZYCJI_ZAMOWIENIA = p.ID_POZ_ZAM_ZAL) inner join "
            "ZAMOWIENIE z on (z.ID_ZAMOWIENIA = o.ID_ZAMOWIENIA) where z.NR_ZAMOWIENIA_KLIENTA "
            "like 'ZK/2026/%'");
    }
    static Rows payments(double document, double link, int mode) {
        return rows(advancePaymentsSql(document, link, mode));
    }
};

// A final invoice's advance rows hold what is left to settle. With a total of 1000 net and 300
// already taken, the final carries 700, and the chain's rows add up to 1000 again. The test adds
// up the whole chain, the final included, and compares it with the final's ordinary VAT rows.
TEST_F(DemoChains, FinalInvoicesAdvanceRowsAreTheirVatLessTheChainsAdvances) {
    int finals = 0;
    for (const ChainDocument& d : chainDocuments()) {
        if (d.tryb != 0) {
            continue;
        }
        ++finals;
        // Rate by rate, every advance row of the chain adds up to the final invoice's VAT rows.
        const Rows chain = rows(
            "select f.KOD_VAT, sum(f.NETTO), sum(f.VAT), sum(f.NETTO_WAL), sum(f.VAT_WAL) from "
            "INTER_DOKH_VAT_FZAL f inner join DOKUMENT_HANDLOWY d on (d.ID_DOKUMENTU_HANDLOWEGO = "
            "f.ID_DOKUMENTU_HANDLOWEGO) where d.ID_FZAL_ORG = " +
            id(d.link) + " group by f.KOD_VAT order by f.KOD_VAT");
        // Sorted by code like the chain's sums, so that row i is the same rate on both sides.
        const Rows own = rows(
            "select KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL from INTER_DOKH_VAT where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            id(d.id) + " order by KOD_VAT");
        ASSERT_EQ(chain.size(), own.size()) << id(d.id);
        for (std::size_t i = 0; i < own.size(); ++i) {
            for (std::size_t k = 1; k < 5; ++k) {
                EXPECT_NEAR(std::stod(chain[i][k]), std::stod(own[i][k]), 0.001) << id(d.id);
            }
        }
        // Section C: the final's total less the advances it took.
        const std::string values =
            d.currency ? "WARTOSC_BRUTTO_WAL - ZALICZKI" : "WARTOSC_BRUTTO - ZALICZKI";
        EXPECT_NEAR(number(advanceGrossSql(d.id, d.currency)),
                    number("select " + values +
                           " from DOKUMENT_HANDLOWY where "
                           "ID_DOKUMENTU_HANDLOWEGO = " +
                           id(d.id)),
                    0.001);
        // Section A's second summary: the VAT the earlier documents took, rate by rate.
        const Rows earlier = rows(earlierAdvancesVatSql(d.id, d.link, d.currency));
        ASSERT_FALSE(earlier.empty());
        // The currency form has one column more, the tax in złoty.
        EXPECT_EQ(earlier.front().size(), d.currency ? 4u : 3u);
        const Rows section = rows(advanceVatSql(d.id, d.currency));
        ASSERT_FALSE(section.empty());
        EXPECT_EQ(section.front()[0], "23");  // highest rate first
    }
    // The exact count guards against a chain filter that finds no final invoice and so checks
    // nothing.
    EXPECT_EQ(finals, 2);
}

// Sorts the chain documents into three situations and counts them: a first advance, a later
// document whose earlier payments include money paid back, and an advance not yet paid.
TEST_F(DemoChains, SectionsFindThePaymentsOfEachChainDocument) {
    int first = 0;
    int returned = 0;
    int unpaid = 0;
    for (const ChainDocument& d : chainDocuments()) {
        const Rows earlier = payments(d.id, d.link, 0);
        const Rows own = payments(d.id, d.link, 1);
        if (d.id == d.link) {
            // The first advance: nothing before it, its own payment in section B.
            ++first;
            // No document of the chain has a smaller id, so the earlier section must be empty,
            // while its own payment has to be there with a positive amount, in column 7 for a
            // currency document and in column 3 otherwise.
            EXPECT_TRUE(earlier.empty());
            ASSERT_FALSE(own.empty());
            EXPECT_FALSE(own[0][6].empty());
            EXPECT_GT(std::stod(own[0][d.currency ? 7 : 3]), 0);
            continue;
        }
        ASSERT_FALSE(earlier.empty()) << id(d.id);
        for (const auto& row : earlier) {
            EXPECT_EQ(row.size(), 10u);
            // A negative amount is money returned to the customer, and its payment document must
            // carry a number starting with "KW".
            if (std::stod(row[3]) < 0) {
                ++returned;  // "korekta zaliczki": the correction's money paid back
                EXPECT_EQ(row[2].substr(0, 2), "KW");
            }
        }
        // An unpaid advance still gives one row, with an empty payment number, a paid amount of 0
        // and the amount due in column 4. That row lets the printout say that the payment is
        // missing instead of leaving the section blank.
        if (d.tryb == 3 && d.kind == "s" && own.size() == 1 && own[0][2].empty()) {
            // The unpaid advance: "brak płatności!" with its own amount.
            ++unpaid;
            EXPECT_EQ(std::stod(own[0][3]), 0);
            EXPECT_NEAR(std::stod(own[0][4]), number(advanceGrossSql(d.id, false)), 0.001);
        }
    }
    // Three chains begin but just two have a final invoice, as the test above counts, so one of
    // them is still open.
    EXPECT_EQ(first, 3);
    EXPECT_GE(returned, 1);
    EXPECT_EQ(unpaid, 1);
}

TEST_F(DemoChains, ClosingStatementsOnChainsAndPaymentCases) {
    for (const ChainDocument& d : chainDocuments()) {
        if (d.kind != "s") {
            continue;
        }
        // The order the document is for: the advance's positions by their advance link.
        const Rows orders = rows(orderNumbersSql(d.id, 3, d.tryb == 3));
        ASSERT_EQ(orders.size(), 1u) << id(d.id);
        EXPECT_EQ(orders[0][0].substr(0, 3), "ZO ");
        EXPECT_EQ(orders[0][1].substr(0, 8), "ZK/2026/");
        // Prices are before any discount: none is given on the chains.
        EXPECT_EQ(number(discountAmountSql(d.id, d.currency)), 0);
    }
    // Packs of six are counted in packs.
    const double packs = number(
        "select min(ID_DOK_HANDLOWEGO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where PRZELICZNIK = 6 "
        "and ID_DOK_HANDLOWEGO >= " +
        id(firstCase()));
    ASSERT_GT(packs, 0);
    bool found = false;
    for (const auto& row : rows(quantitiesByUnitSql(packs))) {
        if (row[0] == "opak") {
            found = true;
            // A whole number shows that the quantity was a multiple of the factor: 12 pieces make
            // 2 packs, while 13 would come out as 2.1667 and fail.
            EXPECT_DOUBLE_EQ(std::fmod(std::stod(row[1]), 1.0), 0.0);
        }
    }
    EXPECT_TRUE(found);
    LinesQuery o = opcje(packs);
    for (const auto& row : rows(linesSql(o))) {
        if (row[3] == "opak") {
            // Quantity times price gives the value only if both are per pack; a quantity in pieces
            // would make the product six times too large.
            EXPECT_NEAR(std::stod(row[2]) * std::stod(row[4]), std::stod(row[15]), 0.001);
        }
    }
    // The partly paid invoice's customer still owes its rest.
    const Rows partly = rows(
        "select ID_DOKUMENTU_HANDLOWEGO, ID_KONTRAHENTA from DOKUMENT_HANDLOWY where "
        "ID_FZAL_ORG = 0 and ZAPLACONO > 0 and ZAPLACONO < WARTOSC_BRUTTO and "
        "ID_DOKUMENTU_HANDLOWEGO > " +
        id(firstCase()));
    ASSERT_EQ(partly.size(), 1u);
    const Rows open =
        rows(receivablesSql(0, std::stod(partly[0][1]), db::demo::dayNumber(2027, 1, 4)));
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(rows(receivablesSql(std::stod(partly[0][0]), std::stod(partly[0][1]),
                                  db::demo::dayNumber(2027, 1, 4)))
                  .size(),
              open.size() - 1);
    // Its crates: three handed out, one taken back.
    PackagingQuery crates;
    crates.dokument = std::stod(partly[0][0]);
    const Rows packaging = rows(packagingSql(crates));
    ASSERT_EQ(packaging.size(), 1u);
    // The first quantity is the crates taken back, the second those handed out, the reverse of how
    // one would say it.
    EXPECT_DOUBLE_EQ(std::stod(packaging[0][2]), 1.0);
    EXPECT_DOUBLE_EQ(std::stod(packaging[0][3]), 3.0);
    EXPECT_EQ(number("select count(*) from DOKUMENT_HANDLOWY where FORMA_PLATNOSCI = 'przedpłata' "
                     "and ZAPLACONO = WARTOSC_BRUTTO"),
              1);
}

}  // namespace
}  // namespace qv::invoices
