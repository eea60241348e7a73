// The correcting invoice printout on the small company of the invoice tests: the invoice FV
// 7/12/2026 (500), a first correction lowering the tea from 10 to 7 (510), and a second one of
// the first raising the yoghurt's price from 4,00 to 4,40 (520). Statements are compared with
// their texts and run on the embedded database; the printout is read from its pages.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "invoices/faktura_vat_kor_rap.h"
#include "invoices/faktura_vat_kor_rap_internal.h"
#include "invoices/faktura_vat_kor_sql.h"
#include "platform/db/result_channel.h"
#include "platform/kit/fonts.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "platform/vorrun/free_sql.h"
#include "tests/invoices/faktura_fixture.h"

namespace qv::invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

// A wrapped text as one line.
std::string ciagly(std::string text) {
    // The printout breaks a long text with newlines where the control gets too narrow. Putting a
    // space back in place of each newline lets a test compare the wording without depending on the
    // font or the column width.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Both corrections store their positions in full, as they stand after the correction, while their
// headers and VAT rows hold only the difference: 510 has tea at 7 pieces, 147,00 net, and a header
// of -63,00 because the invoice had 210,00. ID_POZ_ORYGINALNEJ names the invoice's position (1001
// to 1003), ID_POZ_KORYGOWANEJ the position of the document corrected last, so 1023 points at
// 1013. The update that points positions at themselves must stay before the inserts, or it would
// overwrite these links. RABAT is signed: 5 turns 20,00 into 21,00, -10 turns 100,00 into 90,00.
constexpr const char* kKorekty = R"sql(
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU,
                                      DOK_KOREKTY)
values (6, 1, 'FVk', 'Korekta faktury VAT', 'ks', 1), (7, 1, 'PRk', 'Korekta paragonu', 'ks', 1);
update DOKUMENT_HANDLOWY set ID_DOK_KORYGOWANEGO=500, ID_DOK_ORYGINALNEGO=500,
    WARTOSC_BRUTTO=647.70, WARTOSC_BRUTTO_WAL=647.70 where ID_DOKUMENTU_HANDLOWEGO=500;
update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ORYGINALNEJ=ID_POZ_DOK_MAG,
    ID_POZ_KORYGOWANEJ=ID_POZ_DOK_MAG, RODZAJ_POZYCJI='R', TRYBREJESTRACJI=0, RABAT2=0;
insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, ID_BANKU, NUMER_RACHUNKU, LK,
                                  SYM_WALUTY)
values (5, 20, 3, '1140 2004 0000 3002 0135 5387', '27', 'PLN');
update KONTRAHENT set ID_RACHUNKU=5 where ID_KONTRAHENTA=20;
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, DOK_KOREKTY, NUMER, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY,
    TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, ID_PLATNIKA, ID_PRACOWNIKA, BRUTTO_NETTO, UWAGI,
    WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, SYM_WAL, KURS_WAL,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, ID_FZAL_ORG,
    ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, TRYBREJESTRACJI)
values (510, 1, 1, 6, 'ks', 0, 1, 'FVk 1/12/2026', 'Olsztyn', 82534, 82534, 82548, 'przelew',
        20, 20, 7, 'Netto', 'Reklamacja ilości', -63.00, -77.49, -63.00, -77.49, 'PLN', 1, 0, 0,
        0, 0, 0, 0, 500, 500, 0),
       (520, 1, 1, 6, 'ks', 0, 1, 'FVk 2/12/2026', 'Olsztyn', 82535, 82535, 82549, 'przelew',
        20, 20, 7, 'Netto', '', 16.00, 16.80, 16.00, 16.80, 'PLN', 1, 0, 0, 0, 2, 0, 0, 510, 500,
        0);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG, ID_DOK_KORYGOWANEGO)
values (910, 1, 1, 'WZk 1/12/2026', 82534, 510, 0, 900),
       (920, 1, 1, 'WZk 2/12/2026', 82535, 520, 0, 910),
       (930, 1, 1, 'WZk 3/12/2026', 82535, 0, 0, 900);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
    ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO,
    CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO,
    WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI,
    ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ, OPIS, NR_SERII, DATA_WAZNOSCI)
values (1011, 910, 510, 100, 1, 2, 'szt', 1, '23', 100.00, 123.00, 100.00, 123.00, -10, 0,
        180.00, 221.40, 180.00, 221.40, 'T', 'R', 0, 1001, 1001, '', '', 0),
       (1012, 910, 510, 101, 2, 7, 'szt', 1, '23', 20.00, 24.60, 20.00, 24.60, 5, 0, 147.00,
        180.81, 147.00, 180.81, 'T', 'R', 0, 1002, 1002, '', '', 0),
       (1013, 910, 510, 102, 3, 40, 'szt', 1, '5', 4.00, 4.20, 4.00, 4.20, 0, 0, 160.00, 168.00,
        160.00, 168.00, 'T', 'R', 0, 1003, 1003, '', '', 0),
       (1021, 920, 520, 100, 1, 2, 'szt', 1, '23', 100.00, 123.00, 100.00, 123.00, -10, 0,
        180.00, 221.40, 180.00, 221.40, 'T', 'R', 0, 1001, 1011, '', '', 0),
       (1022, 920, 520, 101, 2, 7, 'szt', 1, '23', 20.00, 24.60, 20.00, 24.60, 5, 0, 147.00,
        180.81, 147.00, 180.81, 'T', 'R', 0, 1002, 1012, '', '', 0),
       (1023, 920, 520, 102, 3, 40, 'szt', 1, '5', 4.40, 4.62, 4.40, 4.62, 0, 0, 176.00, 184.80,
        176.00, 184.80, 'T', 'R', 0, 1003, 1013, '', '', 0);
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (510, '23', -63.00, -14.49, -63.00, -14.49), (520, '5', 16.00, 0.80, 16.00, 0.80);
insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA)
values (1, 1001, 'WU-0001'), (2, 1011, 'WU-0001');
)sql";

// Adds the two corrections to the company of the base fixture and gives the tests two ways in:
// drukujKorekte for the whole printout, read back from the pages in previewer_, and wiersze for a
// single statement.
class KorektaTest : public FakturaTest {
  protected:
    // The base SetUp has to come first, because the script updates invoice 500, its positions and
    // customer 20, which must exist by then.
    void SetUp() override {
        FakturaTest::SetUp();
        sql(kKorekty);
        vorrun::INICJUJWARIANT(14, 0);
    }

    // The script holds the answers to the windows the printout opens. Pages of successive runs
    // pile up in previewer_, so a test that prints twice either clears previewer_.pages in between
    // or counts the texts of both runs.
    int drukujKorekte(double dokument, const std::string& script = {}) {
        // The screen is kept in the member and outlives this call, so that a test can still ask
        // afterwards which messages were shown.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        FakturaKorygujacaVAT_Rap(1, dokument);
        // An answer left over means that an expected question was never asked. This is EXPECT and
        // not ASSERT because the fatal form returns without a value and would not compile in a
        // function returning int.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }

    // The rows of a statement run on the embedded database, columns joined with "|".
    Teksty wiersze(const std::string& statement) {
        // An empty column leaves two bars side by side, so a row starting "Herbata Kowalskiego||7"
        // has a name, an empty description and the quantity 7.
        Teksty out;
        EXPECT_TRUE(vorrun::EXECSQL(statement)) << vorrun::FILEERRORMSG() << "\n" << statement;
        while (vorrun::nextRow(db::VAX())) {
            std::string row;
            for (int c = 0; c < db::VAX().columnCount(); ++c) {
                row += (c == 0 ? "" : "|") + db::VAX().value(c);
            }
            out.push_back(row);
        }
        // The rows come through the shared channel db::VAX(), so the statement is closed once its
        // rows are read and before the caller runs another one.
        vorrun::CLOSESQL();
        return out;
    }
};

// The position statements, as texts, for every choice of rows, and what they find.
TEST_F(KorektaTest, BlockStatementsByChoiceOfRows) {
    // The statements are compared character by character, so the uneven spacing and the mixed case
    // in these pieces are part of the expected text. The quantity changes its sign for a position
    // whose kind is not 'R', which is how a return becomes negative.
    const std::string kolumny =
        "select a.NAZWA,p.opis,case when p.RODZAJ_POZYCJI='R' then pf.ILOSC else -pf.ILOSC end, "
        "p.JEDNOSTKA, pf.CENA_NETTO, pf.CENA_BRUTTO, pf.RABAT, p.KOD_VAT,a.INDEKS_KATALOGOWY,"
        "a.NAZWA2, a.PKWIU, 0,p.ID_POZ_DOK_MAG, p.data_waznosci, p.nr_serii,pf.wartosc_netto,"
        "pf.wartosc_brutto,pf.wartosc_netto,pf.wartosc_brutto,a.nazwa_certyfikatu from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join pozycja_faktury_v pf on ( "
        "p.id_poz_dok_mag=pf.id_poz_dok_mag) inner join ARTYKUL a on "
        "(p.ID_ARTYKULU=a.ID_ARTYKULU) ";
    // A row counts as corrected when its quantity, either discount or either price differs from
    // the row it corrects. Between 510 and 520 only the yoghurt qualifies, with 4,00 against 4,40.
    // The last bracket closes the "in (select" that the cases below open.
    const std::string zmiana =
        " pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc or pp.rabat<>pk.rabat "
        "or pp.rabat2<>pk.rabat2 or pp.cena_netto<>pk.cena_netto or "
        "pp.cena_brutto<>pk.cena_brutto))";
    // The corrected document is 510 and not the invoice: the rows before the second correction are
    // those the first one left behind.
    CorrectionLinesQuery o{.blok = CorrectionBlock::Before, .korekta = 520, .korygowany = 510};
    const std::string przed = kolumny +
                              " where p.ID_POZ_ORYGINALNEJ is not null and "
                              "p.ID_DOK_HANDLOWEGO=510 and p.rodzaj_pozycji='R' ";
    struct Przypadek {
        CorrectionBlock blok;
        std::uint8_t wybor;
        std::string tekst;
        std::size_t wierszy;
    };
    // The after block differs in its quantity, taken from the position itself and divided by its
    // unit factor. The remaining columns are cut out of the list above from the unit onwards, so a
    // column added there is expected in both blocks.
    const std::string po =
        "select a.NAZWA,p.opis,case when p.RODZAJ_POZYCJI='R' then p.ILOSC "
        "else -p.ILOSC end /p.PRZELICZNIK" +
        kolumny.substr(kolumny.find(", p.JEDNOSTKA")) +
        " where p.ID_DOK_HANDLOWEGO=520 and p.TRYBREJESTRACJI=0 and "
        "isnull(p.ID_POZ_ORYGINALNEJ,0)<>0";
    // Sorting by the original position first keeps rows that correct the same invoice position
    // together, for example a return and the restated quantity beside it.
    const std::string poSort =
        " order by p.ID_DOK_HANDLOWEGO,p.ID_POZ_ORYGINALNEJ,p.ID_POZ_KORYGOWANEJ";
    // The choice is 0 for the whole document, 1 for corrected rows and 2 for none, written as 1=0.
    // With 1 the before block picks the corrected id (1013) and the after block the correcting one
    // (1023), so both show the yoghurt. The prefix of the before block ends with a space and the
    // endings start with one, hence the double spaces.
    const Przypadek przypadki[] = {
        {CorrectionBlock::Before, 0, przed + " order by p.ID_POZ_DOK_MAG", 3},
        {CorrectionBlock::Before, 1,
         przed +
             " and p.id_poz_dok_mag in (select pk.id_poz_korygowanej from "
             "pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
             "pk.id_dok_handlowego=520 and " +
             zmiana + " order by p.ID_POZ_DOK_MAG",
         1},
        {CorrectionBlock::Before, 2, przed + " and 1=0 order by p.ID_POZ_DOK_MAG", 0},
        {CorrectionBlock::After, 0, po + poSort, 3},
        {CorrectionBlock::After, 1,
         po +
             " and p.id_poz_dok_mag in (select pk.id_poz_dok_mag from "
             "pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
             "pk.id_dok_handlowego=520 and " +
             zmiana + poSort,
         1},
    };
    for (const Przypadek& p : przypadki) {
        o.blok = p.blok;
        o.wybor = p.wybor;
        const std::string sql = correctionLinesSql(o);
        // The choice is a std::uint8_t, which a stream would print as a character, so it is
        // converted to int for the message.
        EXPECT_EQ(sql, p.tekst) << static_cast<int>(p.wybor);
        EXPECT_EQ(wiersze(sql).size(), p.wierszy) << sql;
    }
    // The corrected row of the second correction is the yoghurt at its new price.
    o.blok = CorrectionBlock::After;
    o.wybor = 1;
    // "Jogurt naturalny" is 16 bytes long and the name is the first column, so the start of the
    // row identifies the article.
    EXPECT_EQ(wiersze(correctionLinesSql(o)).front().substr(0, 16), "Jogurt naturalny");
}

TEST_F(KorektaTest, GroupedCustomerNamesAndCurrencyStatements) {
    sql("insert into CENNIK_KONTRAHENTA (ID_ARTYKULU, ID_KONTRAHENTA, SPRZEDAZ_ZAKUP, "
        "NAZWA_ARTYKULU, INDEKS) values (101, 20, 0, 'Herbata Kowalskiego', 'KOW-1')");
    // These choices are set together so that one statement shows how they combine: sums from
    // grouping, the customer's own article names, and the _WAL columns of a currency document.
    CorrectionLinesQuery o{.blok = CorrectionBlock::After,
                           .korekta = 510,
                           .korygowany = 500,
                           .grupowanie = true,
                           .nazwyKontrahenta = true,
                           .odbiorca = 20,
                           .drukujIKat = 1,
                           .walutowy = true};
    // From here on the local string hides the fixture's sql(), so the customer's price list row
    // has to be inserted above this line.
    const std::string sql = correctionLinesSql(o);
    // The division by the unit factor stands inside the sum, so positions are converted before
    // they are added up.
    EXPECT_NE(sql.find("sum(case when p.RODZAJ_POZYCJI='R' then p.ILOSC else -p.ILOSC end "
                       "/p.PRZELICZNIK), p.JEDNOSTKA, pf.CENA_NETTO_WAL, pf.CENA_BRUTTO_WAL"),
              std::string::npos);
    // A 0 takes the place of the position id, since a grouped row can stand for several positions.
    // The currency sums come before the złoty sums.
    EXPECT_NE(sql.find(",0, p.data_waznosci, p.nr_serii,sum(pf.wartosc_netto_WAL),sum("
                       "pf.wartosc_brutto_WAL),sum(pf.wartosc_netto),sum(pf.wartosc_brutto)"),
              std::string::npos);
    // The position table and the view carry the nolock hint here, unlike the ungrouped statements
    // of the test before. The statement is also run below, so the embedded database has to accept
    // the hint.
    EXPECT_NE(sql.find(" from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p (nolock) inner join "
                       "pozycja_faktury_v pf (nolock) on"),
              std::string::npos);
    EXPECT_NE(sql.find("ck.ID_KONTRAHENTA = 20 and ck.sprzedaz_zakup=0)"), std::string::npos);
    EXPECT_EQ(sql.find("order by"), std::string::npos) << "a grouped block has no order";
    EXPECT_NE(sql.find(" group by case when isnull(ck.nazwa_artykulu,'')<>''"), std::string::npos);
    const Teksty rows = wiersze(sql);
    // The three positions of 510 are three different articles, so grouping merges nothing here.
    // Merging is covered by the grouped printout further down.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& r) {
                               // The row is searched for and not taken by its index, because a
                               // statement without an order promises no sequence. The customer's
                               // name and index KOW-1 must both replace the article's own.
                               return r.rfind("Herbata Kowalskiego||7", 0) == 0 &&
                                      r.find("|KOW-1|") != std::string::npos;
                           }),
              rows.end());
}

// A first correction: the original listed, its blocks, the totals over the documents, the
// value of the correction, the amount to return and the buyer's account.
TEST_F(KorektaTest, FirstCorrectionPrintsBothBlocksAndTheAmountToReturn) {
    opcja("DrukujUwagi", "1");
    opcja("DrukujKodyEgz", "1");
    ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT korygująca nr FVk 1/12/2026");
    // The report name also serves as a file name, so the slashes of the document number become
    // underscores, while the printed title keeps them.
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(),
              "Faktura VAT korygująca nr FVk 1_12_2026");
    EXPECT_EQ(ciagly(tekst("DOTYCZYTXT")),
              "FV 7/12/2026, data wystawienia: 15.12.2026, data sprzedaży: 15.12.2026");
    EXPECT_EQ(tekst("DOKHRAP:UWAGI"), "Reklamacja ilości");
    EXPECT_EQ(teksty("STRINGKOREKTA"), (Teksty{"Przed korektą", "Po korekcie", "Wartość korekty"}));
    // The numbering starts again at 1 in the second block.
    EXPECT_EQ(teksty("LP"), (Teksty{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"2", "10", "40", "2", "7", "40"}));
    EXPECT_EQ(teksty("RAZEMTXT"),
              (Teksty{"RAZEM WARTOŚĆ PIERWOTNA FAKTURY", "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT"}));
    // The totals add up the positions: 180,00 + 210,00 + 160,00 = 550,00 before, and 180,00 +
    // 147,00 + 160,00 = 487,00 after. The drop of 63,00 is the net value in the header of 510.
    EXPECT_EQ(teksty("SUMA_NETTO"), (Teksty{"550,00", "487,00"}));
    // VAT is the gap between the two other totals: 647,70 - 550,00 = 97,70 and 570,21 - 487,00 =
    // 83,21.
    EXPECT_EQ(teksty("SUMA_VAT"), (Teksty{"97,70", "83,21"}));
    EXPECT_EQ(teksty("SUMA_BRUTTO"), (Teksty{"647,70", "570,21"}));
    // Both headings appear because the data holds a serial code for the drill on the invoice
    // (position 1001) and on the correction (1011).
    EXPECT_EQ(teksty("LINIAOPISU:2"),
              (Teksty{"", "", "Specyfikacja egzemplarzowa (przed korektą)", "", "",
                      "Specyfikacja egzemplarzowa (po korekcie)", ""}));
    // The VAT table comes from the difference stored with the correction, which has a 23% row
    // only: -63,00 net and -14,49 VAT give the -77,49 below. The yoghurt's 5% did not change and
    // has no row.
    EXPECT_EQ(teksty("VAT_STAWKA"), (Teksty{"23"}));
    EXPECT_EQ(tekst("SUMA_VAT_BRUTTO"), "-77,49");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: -77,49 zł");
    // rfind with start position 0 matches only at the beginning, so this checks the opening words
    // and leaves the rest of the amount in words open.
    EXPECT_EQ(tekst("DOZAPLATYSLOWNIE").rfind("Słownie:minus siedemdziesiąt siedem", 0), 0u)
        << tekst("DOZAPLATYSLOWNIE");
    // The amount is negative, so money goes back to the buyer and the printout names the account
    // of customer 20, set up as ID_RACHUNKU 5. Its check digits 27 are stored in LK and printed
    // before the number.
    EXPECT_EQ(tekst("BAN:NAZWA"), "Bank Spółdzielczy w Olsztynie (Bank i rachunek nabywcy)");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "27 1140 2004 0000 3002 0135 5387");
    EXPECT_EQ(teksty("STRING52"), (Teksty{"do odbioru korekty faktury"}));
}

// The second correction lists the invoice and the first correction; its before block is the
// first correction, and the buyer pays, into the company account.
TEST_F(KorektaTest, SecondCorrectionCountsTheEarlierCorrection) {
    // A rate stored after a lower one still prints first.
    sql("insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, "
        "VAT_WAL) values (520, '23', 0, 0, 0, 0)");
    ASSERT_EQ(drukujKorekte(520), temba::RequestCompleted);
    // The inserted 23% row holds zeros and is printed all the same, ahead of the 5% row that was
    // stored first.
    EXPECT_EQ(teksty("VAT_STAWKA"), (Teksty{"23", "5"}));
    EXPECT_EQ(ciagly(tekst("DOTYCZYTXT")),
              "FV 7/12/2026, data wystawienia: 15.12.2026, data sprzedaży: 15.12.2026; FVk "
              "1/12/2026, data wystawienia: 17.12.2026, data sprzedaży: 17.12.2026");
    // The quantities of both blocks agree, because this correction changes a price. The before
    // block already shows the tea at 7, not at the invoice's 10.
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"2", "7", "40", "2", "7", "40"}));
    // The first total is where correction 510 ended. The yoghurt adds 16,00 net and 0,80 VAT, so
    // 570,21 + 16,80 = 587,01.
    EXPECT_EQ(teksty("SUMA_BRUTTO"), (Teksty{"570,21", "587,01"}));
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 16,80 zł");
    // With a positive amount the bank's name comes without the note about the buyer's account.
    EXPECT_EQ(tekst("BAN:NAZWA"), "Bank Spółdzielczy w Olsztynie");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "61 1020 3541 0000 5502 0123 4567");
    EXPECT_EQ(tekst("STRINGPODSTAWA"), "<none>") << "the reason's caption is hidden by default";
}

// The before block by PozPrzedKorekta and the after block by PozPoKorekcie: the only-corrected
// after block still totals the whole document.
TEST_F(KorektaTest, BlocksByTheVariantsChoiceOfRows) {
    struct Przypadek {
        const char* przed;
        const char* po;
        Teksty naglowki;
        Teksty ilosci;
        Teksty sumy;
    };
    // In the first case the before block has just the tea row (10) and still totals the whole
    // invoice, 647,70. In the second the before block disappears with its heading and its total,
    // and the after block shows the 7 alone but totals 570,21, not the tea's own 180,81.
    const Przypadek przypadki[] = {
        {"1",
         "0",
         {"Przed korektą (tylko pozycje skorygowane)", "Po korekcie", "Wartość korekty"},
         {"10", "2", "7", "40"},
         {"647,70", "570,21"}},
        {"2",
         "1",
         {"Po korekcie (tylko pozycje skorygowane)", "Wartość korekty"},
         {"7"},
         {"570,21"}},
    };
    for (const Przypadek& p : przypadki) {
        // The texts are read from the collected pages, so without this the second case would also
        // find those of the first.
        previewer_.pages.clear();
        opcja("PozPrzedKorekta", p.przed);
        opcja("PozPoKorekcie", p.po);
        ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
        EXPECT_EQ(teksty("STRINGKOREKTA"), p.naglowki) << p.przed;
        EXPECT_EQ(teksty("ILOSC"), p.ilosci) << p.przed;
        EXPECT_EQ(teksty("SUMA_BRUTTO"), p.sumy) << p.przed;
    }
}

// A return of goods prints negative; the warehouse correction leads to its trade correction.
TEST_F(KorektaTest, ReturnPrintsNegativeAndWarehouseContextFindsTheCorrection) {
    // The correction of the tea is restated as two positions against the same original 1002: a
    // return of 3 worth -63,00 and the full 10 worth 210,00. Together they give the 7 pieces and
    // 147,00 of the usual data.
    sql("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set RODZAJ_POZYCJI='P', ILOSC=3, "
        "WARTOSC_NETTO=-63.00, WARTOSC_BRUTTO=-77.49, WARTOSC_NETTO_WAL=-63.00, "
        "WARTOSC_BRUTTO_WAL=-77.49 where ID_POZ_DOK_MAG=1012;"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, "
        "RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, "
        "RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
        "ID_POZ_KORYGOWANEJ) values (1014, 510, 101, 10, 'szt', 1, '23', 20, 24.6, 5, 0, 210, "
        "258.3, 210, 258.3, 'T', 'R', 0, 1002, 1002)");
    // In this context the number passed in is a warehouse document's: 910 leads to correction 510
    // through its ID_DOKUMENTU_HANDLOWEGO. The setting also holds for the second run below.
    temba::parametryRaportu().KONTEKST = std::string("QD_WZk");
    ASSERT_EQ(drukujKorekte(910), temba::RequestCompleted);
    // A return is stored with a positive quantity and gets its minus in the statement, while its
    // values are already negative in the table and print as they are.
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"2", "10", "40", "2", "-3", "10", "40"}));
    EXPECT_EQ(teksty("NETTO"),
              (Teksty{"180,00", "210,00", "160,00", "180,00", "-63,00", "210,00", "160,00"}));

    // Document 930 has 0 as its trade document, so the run ends with a message and a cancelled
    // response. The pages are cleared first so that the emptiness checked below belongs to this
    // run.
    previewer_.pages.clear();
    ASSERT_EQ(drukujKorekte(930, "answer OK\n"), temba::RequestCancelled);
    EXPECT_TRUE(
        pokazano("Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"));
    EXPECT_TRUE(previewer_.pages.empty());
}

// The labels of the related documents.
TEST_F(KorektaTest, RelatedDocumentLabels) {
    using invoices::correction::etykietaDaty;
    // The second argument alone does not change the label: with 1 it gives the return of an
    // advance only when the third is not 0, as the last two cases show.
    EXPECT_EQ(etykietaDaty(0, 0, 0), "data sprzedaży: ");
    EXPECT_EQ(etykietaDaty(3, 0, 501), "data przyjęcia zaliczki: ");
    EXPECT_EQ(etykietaDaty(0, 1, 501), "data zwrotu zaliczki: ");
    EXPECT_EQ(etykietaDaty(0, 1, 0), "data sprzedaży: ");
    // With this option the sale date prints as month and year, 12-2026, while the issue date stays
    // a full date. Correction 520 is used because it refers to two documents, so the option is
    // seen on both.
    opcja("DataSprzedazyCiagla", "1");
    ASSERT_EQ(drukujKorekte(520), temba::RequestCompleted);
    EXPECT_EQ(ciagly(tekst("DOTYCZYTXT")),
              "FV 7/12/2026, data wystawienia: 15.12.2026, data sprzedaży: 12-2026; FVk "
              "1/12/2026, data wystawienia: 17.12.2026, data sprzedaży: 12-2026");
}

// A receipt's correction and the titles of currency corrections.
TEST_F(KorektaTest, TitlesByTheCorrectionAndTheReferredInvoice) {
    // Type 7 is the receipt correction added by the fixture's script. The title and the caption of
    // the referred document both follow from the correction's type.
    sql("update DOKUMENT_HANDLOWY set ID_TYPU=7, NUMER='PRk 1/12/2026' where "
        "ID_DOKUMENTU_HANDLOWEGO=510");
    ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Zwrot do paragonu nr PRk 1/12/2026");
    EXPECT_EQ(tekst("STRINGDOTYCZY"), "Dotyczy paragonu:");

    // The second half depends on both documents: the correction becomes an ordinary FVk in euro,
    // and the type of invoice 500 changes too, which the intra-Community title needs. The rate's
    // day 82532 is the 15.12.2026 expected below.
    sql("update DOKUMENT_HANDLOWY set ID_TYPU=6, NUMER='FVk 1/12/2026', DOK_WAL=1, "
        "SYM_WAL='EUR', KURS_WAL=4.25, DATA_KURSU=82532 where ID_DOKUMENTU_HANDLOWEGO=510;"
        "update DOKUMENT_HANDLOWY set ID_TYPU=3 where ID_DOKUMENTU_HANDLOWEGO=500");
    previewer_.pages.clear();
    // A currency correction asks which currency to print in, so the run needs an answer in its
    // script.
    ASSERT_EQ(drukujKorekte(510, "answer EUR\n"), temba::RequestCompleted);
    EXPECT_TRUE(pokazano("W jakiej walucie drukować dokument?"));
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT WE korygująca nr FVk 1/12/2026");
    EXPECT_EQ(tekst("OPISTYPU"), "(z tytułu wewnątrzwspólnotowej dostawy towarów)");
    // The VAT amount stays in złoty even when the document prints in euro, and its heading says
    // so.
    EXPECT_EQ(ciagly(tekst("STRINGKWOTAVAT")), "Kwota VAT (zł)");
    // The update left the currency values at -77,49, so the number is the same as in złoty and
    // only the symbol differs.
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: -77,49 EUR");
    const Teksty linie = teksty("LINIAOPISU:2");
    EXPECT_NE(std::find(linie.begin(), linie.end(),
                        "Kwota podatku wg kursu EUR 4,2500 z dnia 15.12.2026"),
              linie.end());

    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    // The output mode is a program-wide setting and would carry over into later printouts, so it
    // is put back to 0 right after the run.
    temba::glo().DRUKUJTEKSTOWO = 2;
    drukujKorekte(510, "answer EUR\n");
    temba::glo().DRUKUJTEKSTOWO = 0;
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(),
              "Faktura VAT WE korygujĄca nr FVk 1_12_2026");
}

// The VAT table's heading: each text in the cell over its own column, between the rules of the
// VAT rows, every line of it as wide as the printed font makes it inside its cell; also the
// VAT amount's heading with its currency, which takes a second line.
TEST_F(KorektaTest, TheVatHeadingTextsStandEachOverItsOwnColumn) {
    ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
    sql("update DOKUMENT_HANDLOWY set DOK_WAL=1, SYM_WAL='EUR', KURS_WAL=4.25, DATA_KURSU=82532 "
        "where ID_DOKUMENTU_HANDLOWEGO=510");
    // The first printout is in złoty and this one in euro. Their pages are deliberately kept
    // together, since the checks below expect two texts for each heading.
    ASSERT_EQ(drukujKorekte(510, "answer EUR\n"), temba::RequestCompleted);

    // The column rules of the VAT rows, left to right, from the first printout's page.
    std::map<std::string, std::int32_t> rule;
    // Vertical lines have equal x at both ends. The rules repeat with the VAT rows, and emplace
    // keeps the first position found under each name, so later rows change nothing.
    for (const report::PageItem& item : previewer_.pages.front().items) {
        if (const auto* line = std::get_if<report::LineItem>(&item)) {
            if (line->band == "SEKCJAVAT" && line->x1 == line->x2) {
                rule.emplace(line->control, line->x1);
            }
        }
    }
    struct Cell {
        const char* control;
        const char* left;
        const char* right;
    };
    // Neighbouring cells share a rule: LINE29:2 closes the net value and opens the rate. A rule
    // missing from the page makes rule.at throw, which fails the test.
    const Cell cells[] = {{"STRINGWARTNETTO", "LINE29", "LINE29:2"},
                          {"STRINGSTAWKAVAT", "LINE29:2", "LINE29:3"},
                          {"STRINGKWOTAVAT", "LINE29:3", "LINE29:4"},
                          {"STRINGWARTBRUTTO", "LINE29:4", "LINE29:5"}};
    for (const Cell& cell : cells) {
        const auto printed = elementy(cell.control);
        // One text comes from each of the two printouts. Both are measured against the rules of
        // the first one, so the columns must stand in the same place in both.
        ASSERT_EQ(printed.size(), 2u) << cell.control;
        for (const report::TextItem& text : printed) {
            SCOPED_TRACE(std::string(cell.control) + " \"" + ciagly(text.text) + "\"");
            EXPECT_GT(text.at.x, rule.at(cell.left));
            EXPECT_LT(text.at.x + text.at.width, rule.at(cell.right));
            std::istringstream lines(text.text);
            int count = 0;
            // The count grows in the loop's own step, so after the loop it is the number of
            // printed lines, and the height check below multiplies it by the height of one line.
            for (std::string line; std::getline(lines, line); ++count) {
                EXPECT_LE(kit::textWidth(line, text.font), text.at.width) << line;
            }
            EXPECT_LE(count * kit::lineMetrics(text.font).height, text.at.height);
        }
    }
    EXPECT_EQ(teksty("STRINGSTAWKAVAT"), (Teksty{"Stawka\nVAT", "Stawka\nVAT"}));
    // Only the euro printout names the currency of the VAT amount, which is what gives that
    // heading its second line.
    EXPECT_EQ(teksty("STRINGKWOTAVAT"), (Teksty{"Kwota VAT", "Kwota VAT\n(zł)"}));
    EXPECT_EQ(teksty("STRINGWARTNETTO"), (Teksty{"Wartość netto", "Wartość netto"}));
}

// Seller and buyer swapped: the gap is ignored; both hidden columns widen the name to 52.
TEST_F(KorektaTest, SwapIgnoresTheGapAndHiddenColumnsWidenTheName) {
    opcja("OdstepSprzNab", "20");
    opcja("UkryjRabat", "1");
    opcja("DrukujPKW_SWW", "3");
    sql("update ARTYKUL set NAZWA='Wiertarka udarowa WU-750 z zestawem wierteł do betonu i "
        "stali' where ID_ARTYKULU=100");
    ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
    // front() on an empty list is undefined, so the test stops here if the seller's name was not
    // printed.
    ASSERT_FALSE(elementy("FIR:NAZWA_PELNA").empty());
    // The positions of the first run are remembered as the reference: the seller in its usual
    // place, and the buyer moved by the gap of 20.
    const auto sprzedawcaX = elementy("FIR:NAZWA_PELNA").front().at.x;
    const auto nabywcaZOdstepem = elementy("KON:NAZWA_PELNA").front().at.x;
    // The text breaks between words. Up to "do" the name has 46 characters, and " betonu" would
    // make it 53, one more than the 52 that fit.
    EXPECT_EQ(tekst("TOWAR"), "Wiertarka udarowa WU-750 z zestawem wierteł do");

    opcja("ZmianaSprzedawcyOdb", "1");
    previewer_.pages.clear();
    ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
    EXPECT_EQ(elementy("KON:NAZWA_PELNA").front().at.x, sprzedawcaX);
    EXPECT_LT(elementy("FIR:NAZWA_PELNA").front().at.x, nabywcaZOdstepem)
        << "the seller takes the buyer's place without the gap";
}

// A grouped correction: equal positions print as one row with their sums, and without a
// position id they find no serial codes.
TEST_F(KorektaTest, GroupedCorrectionSumsEqualPositions) {
    // Position 1015 repeats the drill of position 1011 in article, unit, price, discount and
    // description, so the two are equal for grouping.
    sql("update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=510;"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, "
        "CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, "
        "WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, "
        "TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ, OPIS, NR_SERII, DATA_WAZNOSCI) "
        "values (1015, 510, 100, 2, 'szt', 1, '23', 100, 123, 100, 123, -10, 0, 180, 221.4, 180, "
        "221.4, 'T', 'R', 0, 1001, 1001, '', '', 0)");
    opcja("DrukujKodyEgz", "1");
    ASSERT_EQ(drukujKorekte(510), temba::RequestCompleted);
    const Teksty towary = teksty("TOWAR");
    // Three rows come from the block before and three from the block after, where four positions
    // have become three. The offsets of 3 below skip the before block and need this count to hold.
    ASSERT_EQ(towary.size(), 6u);
    EXPECT_EQ(std::count(towary.begin() + 3, towary.end(), "Wiertarka udarowa WU-750"), 1);
    const Teksty ilosci = teksty("ILOSC");
    // The two drill positions of 2 pieces and 180,00 each become one row of 4 pieces and 360,00.
    EXPECT_NE(std::find(ilosci.begin() + 3, ilosci.end(), "4"), ilosci.end());
    const Teksty netto = teksty("NETTO");
    EXPECT_NE(std::find(netto.begin() + 3, netto.end(), "360,00"), netto.end());
    // The option for serial codes is on and position 1011 has a code in the data, yet none is
    // printed.
    EXPECT_TRUE(teksty("KOL:NAZWART").empty()) << "grouped rows carry no position id";
}

// An advance chain: the advance invoice 600 (paid by KP 1/12/2026) and 601 (unpaid), the final
// invoice 602, a correction of the final invoice (610) and one of the advance invoice (620),
// which pays 24,60 back by KW 1/12/2026.
constexpr const char* kZaliczki = R"sql(
insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, ZNAK)
values (1, 1, 'KP', 'Kasa przyjmie', 1), (2, 1, 'KW', 'Kasa wyda', -1);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, DOK_KOREKTY, NUMER, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY,
    TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, ID_PLATNIKA, ID_PRACOWNIKA, BRUTTO_NETTO,
    WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, SYM_WAL, KURS_WAL,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, ID_FZAL_ORG, ID_FZAL,
    ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, TRYBREJESTRACJI)
values (600, 1, 1, 1, 's', 1, 0, 'FV 20/12/2026', 'Olsztyn', 82520, 82520, 82520, 'gotówka',
        20, 20, 7, 'Netto', 72.00, 86.40, 72.00, 86.40, 'PLN', 1, 0, 0, 0, 2, 0, 600, 600, 600,
        600, 3),
       (601, 1, 1, 1, 's', 1, 0, 'FV 21/12/2026', 'Olsztyn', 82525, 82525, 82539, 'przelew',
        20, 20, 7, 'Netto', 48.00, 57.60, 48.00, 57.60, 'PLN', 1, 0, 0, 0, 2, 0, 600, 601, 601,
        601, 3),
       (602, 1, 1, 1, 's', 1, 0, 'FV 22/12/2026', 'Olsztyn', 82530, 82530, 82544, 'przelew',
        20, 20, 7, 'Netto', 240.00, 288.00, 240.00, 288.00, 'PLN', 1, 0, 0, 0, 2, 0, 600, 602,
        602, 602, 0),
       (610, 1, 1, 6, 'ks', 0, 1, 'FVk 10/12/2026', 'Olsztyn', 82534, 82534, 82548, 'przelew',
        20, 20, 7, 'Netto', -100.00, -123.00, -100.00, -123.00, 'PLN', 1, 0, 0, 0, 0, 0, 0, 0,
        602, 602, 0),
       (620, 1, 1, 6, 'ks', 0, 1, 'FVk 20/12/2026', 'Olsztyn', 82534, 82534, 82534, 'gotówka',
        20, 20, 7, 'Netto', -20.00, -24.60, -20.00, -24.60, 'PLN', 1, 0, 0, 0, 0, 0, 600, 620,
        600, 600, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, ID_ARTYKULU,
    ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL,
    CENA_BRUTTO_WAL, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
    WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ,
    ID_POZ_KORYGOWANEJ)
values (1601, 600, 100, 2, 'szt', 1, '23', 100, 123, 100, 123, 0, 0, 200, 246, 200, 246, 'T',
        'R', 0, 1601, 1601),
       (1602, 600, 102, 10, 'szt', 1, '5', 4, 4.2, 4, 4.2, 0, 0, 40, 42, 40, 42, 'T', 'R', 0,
        1602, 1602),
       (1621, 602, 100, 2, 'szt', 1, '23', 100, 123, 100, 123, 0, 0, 200, 246, 200, 246, 'T',
        'R', 0, 1621, 1621),
       (1622, 602, 102, 10, 'szt', 1, '5', 4, 4.2, 4, 4.2, 0, 0, 40, 42, 40, 42, 'T', 'R', 0,
        1622, 1622),
       (1631, 610, 100, 1, 'szt', 1, '23', 100, 123, 100, 123, 0, 0, 100, 123, 100, 123, 'T',
        'R', 0, 1621, 1621),
       (1632, 610, 102, 10, 'szt', 1, '5', 4, 4.2, 4, 4.2, 0, 0, 40, 42, 40, 42, 'T', 'R', 0,
        1622, 1622),
       (1641, 620, 100, 1, 'szt', 1, '23', 100, 123, 100, 123, 0, 0, 100, 123, 100, 123, 'T',
        'R', 0, 1601, 1601),
       (1642, 620, 102, 10, 'szt', 1, '5', 4, 4.2, 4, 4.2, 0, 0, 40, 42, 40, 42, 'T', 'R', 0,
        1602, 1602);
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (610, '23', -100.00, -23.00, -100.00, -23.00);
insert into INTER_DOKH_VAT_FZAL (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (600, '5', 12.00, 0.60, 12.00, 0.60), (600, '23', 60.00, 13.80, 60.00, 13.80),
       (601, '23', 48.00, 11.04, 48.00, 11.04),
       (620, '5', 0.00, 0.00, 0.00, 0.00), (620, '23', -20.00, -4.60, -20.00, -4.60);
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, WARTOSC_BRUTTO)
values (1, 1, 'h', 600, 'FV 20/12/2026', 86.40), (2, 1, 'h', 620, 'FVk 20/12/2026', -24.60);
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, KWOTA,
                                KWOTA_WAL)
values (1, 1, 1, 'KP 1/12/2026,', 82520, 86.40, 86.40), (2, 1, 2, 'KW 1/12/2026', 82534, 24.60, 24.60);
insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA,
                               KWOTA_WAL)
values (1, 1, 1, 86.40, 86.40), (2, 2, 2, 24.60, 24.60);
)sql";

// Adds an order worth 240,00 net and 288,00 gross with its advance invoices. Documents 600, 601,
// 602 and 620 are tied together by ID_FZAL_ORG 600, while correction 610 has 0 there and reaches
// the chain through the final invoice it corrects.
class KorektaZaliczkowaTest : public KorektaTest {
  protected:
    void SetUp() override {
        KorektaTest::SetUp();
        // This script has to run after the one in the base class: it uses the correction type 6
        // added there, and the blanket update of positions there would otherwise point the new
        // corrections' rows at themselves.
        sql(kZaliczki);
    }
};

// A correction of the final invoice: row sums, the chain's payments (one unpaid), and the
// after block's sums from 0.
TEST_F(KorektaZaliczkowaTest, CorrectionOfTheFinalInvoiceListsTheChainsPayments) {
    // The option adds the payment's date to the heading and to the rows. The next test leaves it
    // off and gets the document number alone.
    opcja("DrukujDateDokFinFzal", "1");
    ASSERT_EQ(drukujKorekte(610), temba::RequestCompleted);
    EXPECT_EQ(teksty("STRINGKOREKTA"), (Teksty{"Przed korektą", "Zestawienie faktur do zaliczek",
                                               "Po korekcie", "Wartość korekty"}));
    EXPECT_EQ(teksty("RAZEMTXT"),
              (Teksty{"RAZEM WARTOŚĆ PIERWOTNA FAKTURY PO UWZGLĘDNIENIU FAKTUR DO ZALICZEK",
                      "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT"}));
    // The correction takes the drills from 2 to 1, so 246,00 + 42,00 = 288,00 becomes 123,00 +
    // 42,00 = 165,00. The advances are listed between the blocks but are not deducted from these
    // totals.
    EXPECT_EQ(teksty("SUMA_BRUTTO"), (Teksty{"288,00", "165,00"}));
    EXPECT_EQ(teksty("SUMA_VAT"), (Teksty{"48,00", "25,00"}));
    EXPECT_EQ(tekst("STRING_FZAL_NRDOKFIN"), "Data i nr dokumentu finansowego");
    EXPECT_EQ(tekst("STRING_FZAL_KWOTA0"), "Wartość otrzymanej kwoty brutto (zł)");
    EXPECT_EQ(teksty("TRESC_FZAL"),
              (Teksty{"03.12.2026  FV 20/12/2026", "08.12.2026  FV 21/12/2026"}));
    // The KP number is stored with a comma at its end and prints without it. Invoice 601 has no
    // settlement in the data and gets the text about the missing payment.
    EXPECT_EQ(teksty("NRDOKFIN_FZAL"),
              (Teksty{"03.12.2026 KP 1/12/2026", "            brak płatności!"}));
    // For the paid invoice the amount is the payment, 86,40. The unpaid one shows 59,04, which is
    // 48,00 + 11,04 from its advance VAT row and not the 57,60 of its header. The sum below is
    // 86,40 + 59,04 = 145,44.
    EXPECT_EQ(teksty("KWOTA_FZAL"), (Teksty{"86,40", "59,04"}));
    EXPECT_EQ(tekst("RAZEM_FZAL"), "145,44");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: -123,00 zł");
    EXPECT_EQ(tekst("STRINGDATASPRZEDAZY"), "Data sprzedaży:");
}

// A correction of the advance invoice: every row whatever the variant, the payment before and
// the amount returned, the advance VAT rows highest rate first, and the after total of the
// order after the correction.
TEST_F(KorektaZaliczkowaTest, CorrectionOfTheAdvanceInvoiceReturnsPartOfIt) {
    // On an ordinary correction these two options would drop the before block and leave only
    // corrected rows after it. Here they must have no effect, so both blocks list the drill and
    // the yoghurt.
    opcja("PozPrzedKorekta", "2");
    opcja("PozPoKorekcie", "1");
    // This option changes the wording from an advance to a deposit, "zadatek", in the captions and
    // in the text of the returned amount.
    opcja("ZaliczkaZadatek", "1");
    ASSERT_EQ(drukujKorekte(620), temba::RequestCompleted);
    EXPECT_EQ(tekst("STRINGDATASPRZEDAZY"), "Data zwrotu zadatku");
    EXPECT_EQ(teksty("STRINGKOREKTA"), (Teksty{"Specyfikacja faktury do zadatku przed korektą",
                                               "Pobrana wcześniej część należności",
                                               "Specyfikacja faktury do zadatku po korekcie",
                                               "Zwrot części należności", "Wartość korekty"}));
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"2", "10", "1", "10"}));
    EXPECT_EQ(teksty("RAZEMTXT"), (Teksty{"RAZEM PIERWOTNA WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI",
                                          "RAZEM WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI PO KOREKCIE"}));
    // These totals describe the whole order before and after the correction, so they fall by
    // 123,00, although only 24,60 of the advance is paid back.
    EXPECT_EQ(teksty("SUMA_BRUTTO"), (Teksty{"288,00", "165,00"}));
    EXPECT_EQ(teksty("STRING_FZAL_TRESC"), (Teksty{"Data i numer faktury VAT", "Tytułem"}));
    EXPECT_EQ(teksty("STRING_FZAL_KWOTA0"), (Teksty{"Wartość otrzymanej kwoty brutto (zł)",
                                                    "Wartość zwracanej kwoty brutto (zł)"}));
    EXPECT_EQ(teksty("TRESC_FZAL"),
              (Teksty{"03.12.2026  FV 20/12/2026", "Zwrot części pobranego zadatku"}));
    EXPECT_EQ(teksty("NRDOKFIN_FZAL"), (Teksty{"KP 1/12/2026", "KW 1/12/2026"}));
    // The KW payment is stored as a positive 24,60. Its document type has the sign -1, and the
    // printed amount is negative.
    EXPECT_EQ(teksty("KWOTA_FZAL"), (Teksty{"86,40", "-24,60"}));
    // The rates come from the separate table of advance VAT rows, where 5% is stored first and
    // with zeros for this correction. It is printed nevertheless, after the 23% row that gives
    // -20,00 - 4,60 = -24,60.
    EXPECT_EQ(teksty("VAT_STAWKA"), (Teksty{"23", "5"}));
    EXPECT_EQ(tekst("SUMA_VAT_BRUTTO"), "-24,60");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: -24,60 zł");
}

// A payment taken back on an advance invoice is a correction of the deposit.
TEST_F(KorektaZaliczkowaTest, NegativePaymentIsACorrectionOfTheDeposit) {
    // This moves the 24,60 paid out from the settlement of correction 620 to that of advance
    // invoice 600, which then has one payment in and one back.
    sql("update INTER_FIN_ROZRACH set ID_ROZRACHUNKU=1 where ID_POZYCJI=2");
    opcja("ZaliczkaZadatek", "1");
    ASSERT_EQ(drukujKorekte(610), temba::RequestCompleted);
    const Teksty tresci = teksty("TRESC_FZAL");
    // Invoice 600 now takes two rows, one for each payment, and the unpaid 601 one more. The index
    // below relies on this count.
    ASSERT_EQ(tresci.size(), 3u);
    EXPECT_EQ(tresci[1], "03.12.2026  FV 20/12/2026 korekta zadatku");
    EXPECT_EQ(teksty("KWOTA_FZAL"), (Teksty{"86,40", "-24,60", "59,04"}));
}

}  // namespace
}  // namespace qv::invoices::testing
