// The positions query in both of its forms, against the statement texts as the printout sends
// them, and run on the demo database.

#include <gtest/gtest.h>

#include "platform/db/result_channel.h"
#include "platform/vorrun/free_sql.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "warehouse_docs/positions_query.h"

namespace qv::warehouse_docs {
namespace {

// The customer-specific form: catalogue numbers, SWW/KU, sales prices, insertion order; document
// 123 of contractor 45 in price group 7.
const std::string kCustomerForm =
    "select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
    "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, p.jednostka, "
    "p.kod_vat, p.cena_netto, p.cena_brutto,p.ilosc, p.przelicznik, case when "
    "isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then "
    "a.INDEKS_KATALOGOWY else ci.indeks end end, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,"
    "p.rodzaj_pozycji,p.rabat2,a.lokalizacja,p.id_poz_dok_mag,0,0,0,0,0,0,a.jed_wagi,a.waga,"
    "a.swwku, p.data_waznosci, p.nr_serii,'Netto' ,a.id_jednostki,a.id_jednostki_sprz "
    ",a.stan-a.zarezerwowano-a.ilosc_edytowana from pozycja_dokumentu_magazynowego p with "
    "(nolock) INNER JOIN      artykul a  with (nolock) ON (p.id_artykulu = a.id_artykulu) LEFT "
    "OUTER JOIN CENNIK_INDYWIDUALNY ci  with (nolock) ON (ci.ID_ARTYKULU = a.id_artykulu and "
    "ci.ID_GRUPY = 7 and ci.SPRZEDAZ_ZAKUP=0 ) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck  with "
    "(nolock) ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 45 and "
    "ck.SPRZEDAZ_ZAKUP=0 ) where p.id_dok_magazynowego = 123 order by p.id_poz_dok_mag";

// The plain form: trade numbers, no symbol, price 1 of the price list, sorted by name.
const std::string kPlainForm =
    "select a.nazwa, p.jednostka, p.kod_vat,  ca.cena_netto, ca.cena_brutto,p.ilosc, "
    "p.przelicznik, a.INDEKS_HANDLOWY, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,"
    "p.rodzaj_pozycji,p.rabat2,a.lokalizacja,p.id_poz_dok_mag,0,0,0,0,0,0,a.jed_wagi,a.waga,'', "
    "p.data_waznosci, p.nr_serii,'Netto' ,a.id_jednostki,a.id_jednostki_sprz "
    ",a.stan-a.zarezerwowano-a.ilosc_edytowana from artykul a  with (nolock) INNER JOIN "
    "pozycja_dokumentu_magazynowego p  with (nolock) ON (p.id_artykulu = a.id_artykulu)  LEFT "
    "OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=1) where "
    "p.id_dok_magazynowego = 123 order by a.nazwa";

PositionsQuery customerForm() {
    PositionsQuery q;
    q.indywidualnyKontrahenta = true;
    // Sales prices are read from the position itself, so the fragments add no join and the price
    // id 0 does not appear in the statement.
    q.pricing = pricingFragments(Wycena::Sprzedaz, false, 0);
    q.sort = sortColumn("wg porządku dodawania");
    return q;
}

// Sets up the query whose text is kPlainForm; without the individual price lists, the contractor
// and group ids passed to positionsSql leave no trace in it.
PositionsQuery plainForm() {
    PositionsQuery q;
    // The value 1 selects a.INDEKS_HANDLOWY, and the 4 below puts an empty text where the other
    // form has a.swwku.
    q.drukujIndeks = 1;
    q.drukujPkwSww = 4;
    q.pricing = pricingFragments(Wycena::Kartoteka, false, 1.0);
    q.sort = sortColumn("wg nazwy");
    return q;
}

TEST(PositionsQuery, BothFormsAreTheStatementTexts) {
    // The texts are compared whole, so even a doubled blank in a fragment counts as a change.
    EXPECT_EQ(positionsSql(customerForm(), 123, 45, 7), kCustomerForm);
    EXPECT_EQ(positionsSql(plainForm(), 123, 45, 7), kPlainForm);
}

TEST(PositionsQuery, SortIsOneOfTheFiveElseInsertionOrder) {
    EXPECT_EQ(sortColumn("wg indeksu katalogowego"), "a.indeks_katalogowy");
    // Trailing blanks in the stored choice do not matter.
    EXPECT_EQ(sortColumn("wg indeksu handlowego  "), "a.indeks_handlowy");
    EXPECT_EQ(sortColumn("wg lokalizacji"), "a.lokalizacja");
    EXPECT_EQ(sortColumn(""), "p.id_poz_dok_mag");
    // A text that is not one of the known choices yields the insertion-order column and is not
    // carried into the statement.
    EXPECT_EQ(sortColumn("wg ceny; drop table artykul"), "p.id_poz_dok_mag");
}

TEST(PositionsQuery, PricingFragments) {
    // With deliveries the prices come from the delivery rows: zeros fill the two price columns,
    // six h columns take the place of the six zeros, and h.brutto_netto that of 'Netto'. The
    // number and order of the columns thus stay the same for the code reading them.
    const PricingFragments deliveries = pricingFragments(Wycena::Zakup, true, 0);
    EXPECT_EQ(deliveries.priceColumns, "0,0,");
    EXPECT_EQ(
        deliveries.deliveryColumns,
        ",h.ilosc,h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h.id_poz_przych");
    EXPECT_EQ(deliveries.column28, ",h.brutto_netto");
    // Positions taken from no delivery keep their line.
    EXPECT_EQ(deliveries.join,
              " LEFT OUTER JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG) ");
    EXPECT_EQ(pricingFragments(Wycena::Zakup, false, 0).join,
              " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)");
    // The price id enters as a whole number, whatever the variant held.
    EXPECT_EQ(pricingFragments(Wycena::Kartoteka, false, 2.75).join,
              " LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and "
              "ca.ID_CENY=2)");
    EXPECT_EQ(pricingFragments(Wycena::BezCen, false, 0).text, "Wydruk bez cen");
    EXPECT_EQ(pricingFragments(Wycena::Kartoteka, false, 0).text, "Ceny sprzedaży z kartoteki");
}

// Every form runs on the demo database and gives one row of 31 columns per position (one per
// delivery with the deliveries, a position without any once).
TEST(PositionsQuery, EveryFormRunsOnTheDemoDatabase) {
    // The other tests here compare only texts; this one sends statements and therefore needs a
    // connection first.
    db::setCurrentConnection(testing::demoDatabase());
    const double document = testing::idOf(
        "select min(d.ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY d where d.UWAGI = 'Dostawa "
        "do magazynu klienta'");
    ASSERT_GT(document, 0);
    const std::string positions = testing::first(
        "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(document));
    // The left join counts a position once per delivery and once if it has none. Three positions,
    // one of them with two deliveries, would give 4 lines.
    const std::string lines = testing::first(
        "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p left join HIST_MAG_POM_POZ h on "
        "h.ID_POZ_ROZCH = p.ID_POZ_DOK_MAG where p.ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(document));
    // Sixteen combinations: two forms, four pricings, with and without deliveries.
    for (bool customer : {true, false}) {
        for (int pricing = 0; pricing <= 3; ++pricing) {
            for (bool byDelivery : {false, true}) {
                SCOPED_TRACE(std::to_string(customer) + " " + std::to_string(pricing) + " " +
                             std::to_string(byDelivery));
                PositionsQuery q = customer ? customerForm() : plainForm();
                // Replaces the pricing the form came with, while its sort order and number columns
                // stay.
                q.pricing = pricingFragments(static_cast<Wycena>(pricing), byDelivery, 1);
                ASSERT_TRUE(vorrun::ESQL2(positionsSql(q, document, 1, 1)))
                    << vorrun::FILEERRORMSG();
                int count = 0;
                while (vorrun::nextRow(db::VAX2())) {
                    ++count;
                    // Columns count from 0 here: the position id is the sixteenth in the select
                    // list.
                    EXPECT_FALSE(db::VAX2().value(15).empty());  // the position id
                }
                // Ends this statement before the next combination sends its own.
                vorrun::CLOSESQL2();
                // Only pricing 1 with deliveries splits positions into delivery lines; in the
                // other combinations the delivery flag must not change the row count.
                EXPECT_EQ(std::to_string(count), pricing == 1 && byDelivery ? lines : positions);
            }
        }
    }
    // If both counts were equal, the loop could not tell a line per delivery from a line per
    // position.
    EXPECT_NE(lines, positions);  // the case has a position with two deliveries
}

}  // namespace
}  // namespace qv::warehouse_docs
