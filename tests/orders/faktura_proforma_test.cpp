// The pro-forma invoice and the order confirmation on the small order company: the two
// documents of one procedure, the currency answers, the columns the options hide and move, line
// values by price basis against the order's stored totals, quantities, the amount due, remarks,
// the company account chain and the text twin.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orders/order_layout_parts.h"
#include "orders/orders.h"
#include "platform/siblings/texprin.h"
#include "tests/orders/order_fixture.h"

namespace qv::orders {
namespace {

using temba::glo;
using testing::OrderFixture;
using Texts = std::vector<std::string>;

const std::function<void(std::uint8_t)> kProForma = FakturaPROForma_Rap;
constexpr const char* kNumer = "ZO 1/12/2026";
constexpr const char* kWalutowe = "ZO 2/12/2026";

// The company's seat, banks and company accounts (1 the company's default), symbols of the
// articles, the positions' VAT rate symbols, the price basis "Netto", an EU customer.
constexpr const char* kProFormaData = R"sql(
insert into ADRESY_FIRMY (ID_ADRESU, ID_FIRMY, DATA, RODZAJ_ADRESU, ULICA, NR_DOMU, KOD_POCZTOWY,
                          MIEJSCOWOSC, SYM_KRAJU)
values (1, 1, 80000, 'S', 'Polna', '5', '10-200', 'Olsztyn', 'PL');
insert into BANKI (ID_BANKU, NAZWA, SWIFT) values (1, 'Bank Pierwszy', 'BPIEPLPW'),
                                                  (2, 'Bank Drugi', 'BDRUPLPW');
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, DOMYSLNY)
values (1, 1, 1, '102010260000010200000001', '11', 1),
       (2, 1, 2, '102010260000010200000002', '22', 0),
       (3, 1, 2, '102010260000010200000003', '33', 0),
       (4, 1, 1, '102010260000010200000004', '44', 0);
update ARTYKUL set PKWIU = '28.24.11-00.00', SWWKU = 'KU 12' where ID_ARTYKULU = 100;
update ARTYKUL set PKWIU = '00.00.00-00.00', SWWKU = 'KU 13' where ID_ARTYKULU = 101;
update POZYCJA_ZAMOWIENIA set VAT = 23;
update POZYCJA_ZAMOWIENIA set VAT = 5, KOD_VAT = '5' where ID_POZYCJI_ZAMOWIENIA = 3011;
update ZAMOWIENIE set BRUTTO_NETTO = 'Netto';
update FIRMA set ID_RACHUNKU = 1;
update KONTRAHENT set KONTRAHENTUE = 1 where ID_KONTRAHENTA = 20;
)sql";

class ProFormaTest : public OrderFixture {
  protected:
    void SetUp() override {
        OrderFixture::SetUp();
        sql(kProFormaData);
        options.FAKTURA = 1;
    }

    std::string first(std::string_view control) const {
        const Texts all = texts(control);
        return all.empty() ? std::string() : all.front();
    }
    report::TextItem item(std::string_view control, std::size_t n = 0) const {
        const auto all = pages_.texts(control);
        return n < all.size() ? all[n] : report::TextItem{};
    }
};

// One procedure, two documents: the title, the copy caption, the delivery date and the
// signature's second line follow FAKTURA; the subject is the title cut to 49 characters, the
// footer number the order's, and the attachment's name is left as it was.
TEST_F(ProFormaTest, ProFormaAgainstConfirmation) {
    struct Case {
        std::uint8_t faktura;
        const char* clientNumber;
        const char* title;
        const char* subject;
        bool copyCaption;
        bool deliveryDate;
    };
    const Case cases[] = {
        {1, "K/77", "Faktura PRO Forma wg zam. nr ZO 1/12/2026",
         "Faktura PRO Forma wg zam. nr ZO 1/12/2026", true, false},
        {2, "K/77", "Potwierdzenie zamówienia klienta nr K/77",
         "Potwierdzenie zamówienia klienta nr K/77", false, true},
        {2, "", "Potwierdzenie zamówienia klienta nr", "Potwierdzenie zamówienia klienta nr ",
         false, true},
        {2, "NR-2026-000000000000000000000",
         "Potwierdzenie zamówienia klienta nr NR-2026-000000000000000000000",
         "Potwierdzenie zamówienia klienta nr NR-2026-00000", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        sql("update ZAMOWIENIE set NR_ZAMOWIENIA_KLIENTA = '" + std::string(c.clientNumber) +
            "' where ID_ZAMOWIENIA = 300");
        options.FAKTURA = c.faktura;
        app::outputState().NazwaPlikuRaportu = "poprzedni";
        glo().NUMERSTOPKI.clear();
        ASSERT_TRUE(printed(kProForma, kNumer));
        EXPECT_EQ(first("NAGFAKTURY"), c.title);
        EXPECT_EQ(pages_.titles, Texts{c.title});
        EXPECT_EQ(glo().SUBJECT, c.subject);
        EXPECT_EQ(texts("STRING_KOPIA").empty(), !c.copyCaption);
        EXPECT_EQ(texts("STRING_DO_FAKTURY").empty(), !c.copyCaption);
        EXPECT_EQ(texts("ZAMV:DATA_REALIZACJI").empty(), !c.deliveryDate);
        EXPECT_EQ(texts("STRING_TERMIN").empty(), !c.deliveryDate);
        EXPECT_EQ(glo().NUMERSTOPKI, kNumer);
        EXPECT_EQ(glo().EMAILADRESS, "jan@kowalski.pl");
        EXPECT_EQ(std::string(app::outputState().NazwaPlikuRaportu.str()).substr(0, 9),
                  "poprzedni");
    }
    // A number no order of this warehouse has prints nothing; nor does an order whose customer
    // is gone, after the warning.
    EXPECT_FALSE(printed(kProForma, "ZO 9/12/2026", "answer\n"));
    EXPECT_TRUE(shown("Nothing to Preview."));
    sql("update ZAMOWIENIE set ID_KONTRAHENTA = 99 where ID_ZAMOWIENIA = 300");
    EXPECT_FALSE(printed(kProForma, kNumer, "answer\n"));
    EXPECT_TRUE(shown("Nie znaleziono kontrahenta!"));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
}

// Two orders of one number in the warehouse print two whole documents, in the order they were
// entered, each numbering its positions from 1 and closing with its own totals.
TEST_F(ProFormaTest, EachOrderOfTheNumberIsADocument) {
    sql("insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, DATA, "
        "ID_KONTRAHENTA, WARTOSC_NETTO, WARTOSC_BRUTTO, SYM_WAL, DOK_WAL, BRUTTO_NETTO) values "
        "(303, 1, 1, 'O', 'ZO 1/12/2026', 82532, 21, 10, 12.30, 'PLN', 0, 'Netto')");
    sql("insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, ID_ARTYKULU, "
        "ZAMOWIONO, JEDNOSTKA, CENA_NETTO, CENA_BRUTTO, NARZUT, KOD_VAT, VAT) values "
        "(3031, 303, 102, 1, 'kg', 10, 12.30, 0, '23', 23)");
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(texts("NAGFAKTURY").size(), 2u);
    EXPECT_EQ(texts("KON:NAZWA_PELNA"), (Texts{"Jan Kowalski Handel", "Nowak i Syn Sp. j."}));
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3", "1"}));
    EXPECT_EQ(texts("SUMA_NETTO"), (Texts{"456,50", "10,00"}));
}

// A direct print sets the e-mail globals and the footer number as the preview does.
TEST_F(ProFormaTest, APrintSetsTheMailGlobalsToo) {
    glo().SUBJECT.clear();
    glo().NUMERSTOPKI.clear();
    EXPECT_EQ(print([](std::uint8_t) { FakturaPROForma_Rap(0); }, kNumer), temba::RequestCompleted);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_EQ(glo().SUBJECT, "Faktura PRO Forma wg zam. nr ZO 1/12/2026");
    EXPECT_EQ(glo().EMAILADRESS, "jan@kowalski.pl");
    EXPECT_EQ(glo().NUMERSTOPKI, kNumer);
}

// The header: seller and buyer, the buyer's id with IDKLIENTA, the SWIFT line with KONTOSWIFT,
// the employee, the bold columns, the symbol with its "00.00.00-00.00" blanked and SWW/KU.
TEST_F(ProFormaTest, HeaderOptionsAndSymbols) {
    options.IDKLIENTA = 1;
    options.KONTOSWIFT = 1;
    options.DRUKUJPRACOWNIKA = 1;
    options.BOLD_NAZWA = 3;
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(first("FIR:NAZWA_PELNA"), "Hurtownia Alfa Sp. z o.o.");
    EXPECT_EQ(first("KON:NAZWA_PELNA"), "Jan Kowalski Handel");
    EXPECT_EQ(first("ADRESNABYWCY"), "ul. Stara 1");
    EXPECT_EQ(first("KON:NIP"), "111-222-33-44");  // a domestic order: the plain form
    EXPECT_EQ(first("STRING_NABYWCA"), "Nabywca (nr klienta 20)");
    EXPECT_EQ(first("BAN:SWIFT"), "BPIEPLPW");
    EXPECT_EQ(first("STRING_SWIFT"), "SWIFT");
    EXPECT_EQ(first("SPORZADZIL"), "Anna Wiśniewska");
    EXPECT_EQ(texts("SYMBOLPKWIU"), (Texts{"28.24.11-00.00", "", ""}));
    EXPECT_TRUE(item("SYMBOLPKWIU").font.bold);
    EXPECT_FALSE(item("TOWAR").font.bold);
    EXPECT_EQ(first("SYMBOL_CAPTION2"), "PKWiU");

    options = testing::defaultOptions();
    options.FAKTURA = 1;
    options.SYMBOL = 1;
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(texts("SYMBOLPKWIU"), (Texts{"KU 12", "KU 13", ""}));
    EXPECT_EQ(first("SYMBOL_CAPTION2"), "SWW/KU");
    EXPECT_TRUE(texts("BAN:SWIFT").empty());
    EXPECT_EQ(first("SPORZADZIL"), "");
    EXPECT_EQ(first("STRING_NABYWCA"), "Nabywca");
}

// An order in a foreign currency, both answers: the base currency reads the base columns and
// totals, "zł" after the amount due and empty currency cells; the order's currency reads every
// "_wal" column, names the currency in the cells, after the amount and in words. The account
// has "PL" before it either way, and the EU customer's tax number takes the EU form.
TEST_F(ProFormaTest, ForeignOrderBothAnswers) {
    struct Case {
        const char* script;
        const char* price;
        const char* lineGross;  // at the position's 5 per cent
        const char* net;
        const char* gross;
        const char* due;
        const char* cell;
        const char* words;
    };
    const Case cases[] = {
        {"answer PLN\n", "425,00", "446,25", "425,00", "522,75", "DO ZAPŁATY: 522,75 zł", "",
         "Słownie:pięćset dwadzieścia dwa złote siedemdziesiąt pięć groszy"},
        {"answer EUR\n", "100,00", "105,00", "100,00", "123,00", "DO ZAPŁATY: 123,00 EUR", "EUR",
         "Słownie:sto dwadzieścia trzy EUR 00/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(printed(kProForma, kWalutowe, c.script));
        EXPECT_TRUE(shown("W jakiej walucie drukować dokument?"));
        EXPECT_EQ(first("CENANETTO"), c.price);
        EXPECT_EQ(first("VATSTAWKA"), "5");
        EXPECT_EQ(first("BRUTTO"), c.lineGross);
        EXPECT_EQ(first("SUMA_NETTO"), c.net);
        EXPECT_EQ(first("SUMA_VATBRUTTO"), c.gross);
        EXPECT_EQ(first("DOZAPLATYSTR"), c.due);
        EXPECT_EQ(first("NETTO_WALUTA"), c.cell);
        EXPECT_EQ(first("BRUTTOSLOWNIE"), c.words);
        EXPECT_EQ(first("LOC:RACHUNEK_FIRMY"), "PL11 1020 1026 0000 0102 0000 0001");
        EXPECT_EQ(first("KON:NIP"), "PL1112223344");
    }
}

// The name width grows with the hidden columns: 25, 35 with SYMBOL 2 or UKRYJKOLUMNERABATU,
// 45 with both. The hidden columns print nothing; the name column takes their widths and the
// quantity column moves right by the discount columns' width.
TEST_F(ProFormaTest, HiddenColumnsWidenTheName) {
    sql("update ARTYKUL set NAZWA = 'Aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk', "
        "NAZWA2 = '' where ID_ARTYKULU = 100");
    struct Case {
        std::uint8_t symbol;
        std::uint8_t hideDiscount;
        const char* firstLine;
        std::int32_t nameWidth;
        std::int32_t quantityShift;
    };
    const Case cases[] = {
        {0, 0, "Aaaa bbbb cccc dddd eeee", 1690, 0},
        {2, 0, "Aaaa bbbb cccc dddd eeee ffff gggg", 2340, 0},
        {0, 1, "Aaaa bbbb cccc dddd eeee ffff gggg", 2690, 1000},
        {2, 1, "Aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", 3340, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        options.SYMBOL = c.symbol;
        options.UKRYJKOLUMNERABATU = c.hideDiscount;
        ASSERT_TRUE(printed(kProForma, kNumer));
        EXPECT_EQ(first("TOWAR"), c.firstLine);
        EXPECT_EQ(item("TOWAR").at.width, c.nameWidth);
        EXPECT_EQ(item("NAZWA_CAPTION").at.width, c.nameWidth + 60);
        EXPECT_EQ(item("INDEKSKATALOGOWY").at.width, c.nameWidth);
        EXPECT_EQ(item("ILOSC").at.x, parts::kLeft + 2680 + c.quantityShift);
        EXPECT_EQ(item("ILOSC_CAPTION").at.x, parts::kLeft + 2650 + c.quantityShift);
        EXPECT_EQ(texts("SYMBOLPKWIU").empty(), c.symbol == 2);
        EXPECT_EQ(texts("SYMBOL_CAPTION").empty(), c.symbol == 2);
        EXPECT_EQ(texts("CENANETTOBR").empty(), c.hideDiscount == 1);
        EXPECT_EQ(texts("NARZUT").empty(), c.hideDiscount == 1);
        EXPECT_EQ(texts("NARZUT_CAPTION").empty(), c.hideDiscount == 1);
        EXPECT_EQ(texts("CENANETTO").size(), 3u);
    }
}

// Line values by the order's price basis at each position's rate, each rounded to the grosz,
// the rates printed as their symbols ("zw" too), and the totals from the order as stored, not
// the sums of the lines.
TEST_F(ProFormaTest, LineValuesByPriceBasisAndStoredTotals) {
    // The second position's gross price has four places: the gross basis multiplies it whole.
    sql("update POZYCJA_ZAMOWIENIA set KOD_VAT = '8', VAT = 8, CENA_BRUTTO = 123.004 where "
        "ID_POZYCJI_ZAMOWIENIA = 3002");
    sql("update POZYCJA_ZAMOWIENIA set CENA_NETTO = 26.51, CENA_BRUTTO = 32.62, KOD_VAT = 'zw', "
        "VAT = 0 where ID_POZYCJI_ZAMOWIENIA = 3003");
    sql("update ZAMOWIENIE set WARTOSC_NETTO = 999.99, WARTOSC_BRUTTO = 1234.56 where "
        "ID_ZAMOWIENIA = 300");
    struct Case {
        const char* basis;
        Texts net;
        Texts vat;
        Texts gross;
        const char* totalBand;
    };
    const Case cases[] = {
        {"Netto",
         {"180,00", "250,00", "26,51"},
         {"41,40", "20,00", "0,00"},
         {"221,40", "270,00", "26,51"},
         "SUMA_NETTO"},
        {"Brutto",
         {"180,00", "284,73", "32,62"},
         {"41,40", "22,78", "0,00"},
         {"221,40", "307,51", "32,62"},
         "SUMA_RAZEM_BRUTTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basis);
        sql("update ZAMOWIENIE set BRUTTO_NETTO = '" + std::string(c.basis) + "'");
        ASSERT_TRUE(printed(kProForma, kNumer));
        EXPECT_EQ(texts("NETTO"), c.net);
        EXPECT_EQ(texts("VATKWOTA"), c.vat);
        EXPECT_EQ(texts("BRUTTO"), c.gross);
        EXPECT_EQ(texts("VATSTAWKA"), (Texts{"23", "8", "zw"}));
        EXPECT_EQ(texts(c.totalBand).size(), 1u);
        EXPECT_EQ(texts("SUMA_NETTO").empty(), std::string(c.basis) != "Netto");
        EXPECT_EQ(first("SUMA_VATNETTO"), "999,99");
        EXPECT_EQ(first("SUMA_VAT_VAT"), "234,57");
        EXPECT_EQ(first("SUMA_VATBRUTTO"), "1 234,56");
        EXPECT_EQ(first("DOZAPLATYSTR"), "DO ZAPŁATY: 1 234,56 zł");
    }
}

// A quantity of 8 characters or more prints in 6-point type 15 units below the unit's top, one
// of 7 in 8-point type level with it, however such lines follow one another; the amount due of
// a negative order has its minus.
TEST_F(ProFormaTest, QuantitiesAndNegativeAmountDue) {
    sql("update POZYCJA_ZAMOWIENIA set ZAMOWIONO = 1234.56 where ID_POZYCJI_ZAMOWIENIA = 3001");
    sql("update POZYCJA_ZAMOWIENIA set ZAMOWIONO = 12345.67 where ID_POZYCJI_ZAMOWIENIA = 3002");
    sql("update POZYCJA_ZAMOWIENIA set ZAMOWIONO = 12345.6789 where ID_POZYCJI_ZAMOWIENIA = "
        "3003");
    sql("update ZAMOWIENIE set WARTOSC_NETTO = -40.65, WARTOSC_BRUTTO = -50 where "
        "ID_ZAMOWIENIA = 300");
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(texts("ILOSC"), (Texts{"1234,56", "12345,67", "12345,6789"}));
    const double points[] = {8, 6, 6};
    const std::int32_t below[] = {0, 15, 15};
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(item("ILOSC", n).font.points, points[n]) << n;
        EXPECT_EQ(item("ILOSC", n).at.y - item("JEDN", n).at.y, below[n]) << n;
    }
    EXPECT_EQ(first("DOZAPLATYSTR"), "DO ZAPŁATY: -50,00 zł");
    EXPECT_EQ(first("BRUTTOSLOWNIE").substr(0, 14), "Słownie:minus");
}

// Remarks: none print no band; UWAGI 0 prints the band with its text hidden, so the
// signatures stand as far down as with the text shown.
TEST_F(ProFormaTest, RemarksEmptyAndHidden) {
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(texts("ZAMV:UWAGI"), Texts{"Dostawa rano"});
    const std::int32_t withRemarks = item("STRING_PODPIS").at.y;
    options.UWAGI = 0;
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_TRUE(texts("ZAMV:UWAGI").empty());
    EXPECT_EQ(item("STRING_PODPIS").at.y, withRemarks);
    sql("update ZAMOWIENIE set UWAGI = '' where ID_ZAMOWIENIA = 300");
    options.UWAGI = 1;
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_TRUE(texts("ZAMV:UWAGI").empty());
    EXPECT_EQ(item("STRING_PODPIS").at.y, withRemarks - 300);
}

// The company account: the settings' account, the warehouse's above it, the company's default
// when neither is set, the order's above them all; a missing account prints no bank and an
// empty number; the customer's virtual account takes the number's place without check digits.
TEST_F(ProFormaTest, AccountChainAndVirtualAccount) {
    struct Case {
        std::int32_t settings;
        std::int32_t warehouse;
        const char* orderAccount;
        const char* virtualAccount;
        const char* bank;
        const char* number;
    };
    const Case cases[] = {
        {0, 0, "null", nullptr, "Bank Pierwszy", "11 1020 1026 0000 0102 0000 0001"},
        {2, 0, "null", nullptr, "Bank Drugi", "22 1020 1026 0000 0102 0000 0002"},
        {2, 3, "0", nullptr, "Bank Drugi", "33 1020 1026 0000 0102 0000 0003"},
        {2, 3, "4", nullptr, "Bank Pierwszy", "44 1020 1026 0000 0102 0000 0004"},
        {9, 0, "null", nullptr, "", ""},
        {0, 0, "null", "99102010260000010200000099", "Bank Pierwszy",
         "99 1020 1026 0000 0102 0000 0099"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        glo().ID_KONTA_BANKOWEGO = c.settings;
        glo().ID_KONTA_MAGAZYNU = c.warehouse;
        sql("update ZAMOWIENIE set ID_RACHUNKU = " + std::string(c.orderAccount));
        sql("delete from RACHUNEK_WIRTUALNY_KONTRAHENTA");
        if (c.virtualAccount != nullptr) {
            sql("insert into RACHUNEK_WIRTUALNY_KONTRAHENTA values (20, 1, '" +
                std::string(c.virtualAccount) + "')");
        }
        ASSERT_TRUE(printed(kProForma, kNumer));
        EXPECT_EQ(first("BAN:NAZWA"), c.bank);
        EXPECT_EQ(first("LOC:RACHUNEK_FIRMY"), c.number);
    }
}

// Sorting 1 to 4 orders the positions; any other value leaves the order clause out, so the
// positions come in the database's order instead of failing the statement. A statement that
// fails is told and nothing is output.
TEST_F(ProFormaTest, SortingAndAFailedStatement) {
    sql("update ARTYKUL set NAZWA = 'Zszywki', INDEKS_HANDLOWY = 'H-0' where ID_ARTYKULU = 102");
    struct Case {
        std::uint8_t sortowanie;
        Texts quantities;  // the positions' quantities show their order
    };
    const Case cases[] = {
        {1, {"2", "2,5", "1"}}, {2, {"2,5", "2", "1"}}, {3, {"2", "2,5", "1"}},
        {4, {"1", "2", "2,5"}}, {0, {"2", "2,5", "1"}}, {9, {"2", "2,5", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sortowanie));
        options.SORTOWANIE = c.sortowanie;
        ASSERT_TRUE(printed(kProForma, kNumer));
        EXPECT_EQ(texts("ILOSC"), c.quantities);
        EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    }
    sql("create temp view POZYCJA_ZAMOWIENIA_V as select ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA "
        "from main.POZYCJA_ZAMOWIENIA_V");
    options.SORTOWANIE = 1;
    EXPECT_FALSE(printed(kProForma, kNumer, "answer\n"));
    EXPECT_TRUE(shown("Wystąpił błąd podczas przygotownia raportu!"));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
}

// Index, continuation and description lines in SEKCJAIKAT, and the serial codes numbered by
// their position.
TEST_F(ProFormaTest, ContinuationLinesAndSerialCodes) {
    options.INDEKS = 1;
    options.OPIS_POZYCJI = 1;
    options.DRUKUJKODYEGZ = 1;
    options.NIEDRUKUJNAZWYCD = 0;
    sql("update ARTYKUL set INDEKS_KATALOGOWY = '' where ID_ARTYKULU = 102");
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(texts("TOWAR"), (Texts{"Wiertarka udarowa WU-750", "Młotowiertarka", "Śruba"}));
    EXPECT_EQ(texts("INDEKSKATALOGOWY"),
              (Texts{"z walizką", "K-100", "Pierwsza linia druga", "linia opisu",
                     "akumulatorowa SDS Plus z", "zestawem wierteł i", "latarką", "K-101", ""}));
    EXPECT_EQ(texts("LP_KODY"), (Texts{"1", "3"}));
    EXPECT_EQ(texts("DUZYTEKST"), (Texts{"SN-001,  SN-002", "SN-900"}));
    EXPECT_EQ(texts("STRING54"), Texts{"Specyfikacja zamówionych egzemplarzy"});

    // The article's second line is never appended with NIEDRUKUJNAZWYCD.
    options.NIEDRUKUJNAZWYCD = 1;
    options.OPIS_POZYCJI = 0;
    options.INDEKS = 0;
    ASSERT_TRUE(printed(kProForma, kNumer));
    EXPECT_EQ(texts("INDEKSKATALOGOWY"), (Texts{"akumulatorowa SDS Plus"}));
}

// The text twin: every band with its width (140 for the document header, the remarks and the
// signatures), the page area's width and its flags, and the captions padded for the text.
TEST_F(ProFormaTest, TextTwinCalls) {
    glo().DRUKUJTEKSTOWO = 2;
    options.DRUKUJKODYEGZ = 1;
    print(kProForma, kNumer);
    std::string calls;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        calls += call + "\n";
    }
    for (const char* expected : {
             "ANALIZUJRAPORTTXT(FIRMA,100,7268,1)\n",
             "ANALIZUJRAPORTTXT(NAGLOWEKFIRMY,140,7268,0)\n",
             "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI,100,7268,1,1)\n",
             "ANALIZUJRAPORTTXT(POZYCJE,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(SEKCJAIKAT,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(PODSUMOWANIE,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(PODSUMOWANIEVAT,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(DOZAPLATY,100,7268,1,0)\n",
             "ANALIZUJRAPORTTXT(ZAMOWIENIA,100,7268,1,0)\n",
             "ANALIZUJRAPORTTXT(KODY_EGZEMPLARZOWE,100,7268,1,0)\n",
             "ANALIZUJRAPORTTXT(BARDZODUZYTEKST,100,7268,1,0)\n",
             "ANALIZUJRAPORTTXT(UWAGI,140,7268,3,0)\n",
             "ANALIZUJRAPORTTXT(PODPISY,140,7268,3,0)\n",
         }) {
        EXPECT_NE(calls.find(expected), std::string::npos) << expected << calls;
    }
    // The padded caption stands centred as it is: "Ilość" four columns further right than
    // the bare word would (column 37 of the quantity's cells 36 to 44).
    bool found = false;
    for (const std::string& line : siblings::textPrintoutLines()) {
        if (const std::size_t at = line.find("Ilość"); at != std::string::npos) {
            found = true;
            const std::string before = line.substr(0, at);
            const auto column = std::count_if(before.begin(), before.end(),
                                              [](char c) { return (c & 0xC0) != 0x80; });
            EXPECT_EQ(column, 40) << line;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace qv::orders
