// The VAT registers' texts and rules apart from the printout: the selection conditions as they
// enter SQL, every statement run through the T-SQL bridge, the rate codes, the payer text wrap,
// the footer with the company NIP, and the two server functions the registers read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "registers_exports/adresy_platnikow.h"
#include "registers_exports/rejestr_vat.h"

namespace qv::registers {
namespace {

// Pins the text and number results that the registers are built from, mostly by comparing whole
// strings, so a changed blank or letter case in the SQL fails here even if the meaning is the
// same. A shared base context of days 90000 to 90030 is turned into condition fragments by
// warunkiRejestru, and those feed zapytaniaRejestru, whose statements are then executed on an
// in-memory SQLite database with the schema applied. Tests for the list context start from the
// same base and overwrite single fields, so changing a base value shifts many expected texts at
// once. The server functions are checked separately by a fixture that inserts a small payment
// history and calls them through SQL.
KontekstRejestru katalog() {
    KontekstRejestru k;
    k.kontekst = "REJ_DOK";
    k.firma = 1;
    k.uzytkownik = 7;
    k.magazyn = 3;
    k.od = 90000;
    k.doDnia = 90030;
    return k;
}

TEST(WarunkiRejestruTest, ConditionTextsAreThoseTheRegistersSend) {
    WariantRejestru w;
    w.Dostawca = 1;
    // Together with Dostawca = 1, an id of -1 means the contractors marked in zaznaczone rather
    // than one contractor; the session id 7 in the expected subquery comes from uzytkownik.
    w.IdKontrahenta = -1;
    w.KOREKTY = 1;
    w.DokumentyFiskalizowane = 1;
    const WarunkiRejestru s = warunkiRejestru(RodzajRejestru::SprzedazNonMp, w, katalog());
    EXPECT_EQ(s.tryb,
              " and a.trybrejestracji<>1 and a.TRYBREJESTRACJI<>2 and a.TRYBREJESTRACJI<>10 and "
              "a.TRYBREJESTRACJI<>4");
    EXPECT_EQ(s.kontrahent,
              " and a.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and "
              "id_sesji=7)");
    EXPECT_EQ(s.magazyn, " and a.ID_MAGAZYNU=3");
    EXPECT_EQ(s.rodzaje, " and a.DOK_KOREKTY is null and isnull(a.FISKALNY_OK,0) = 0");
    // The issue date decides whether a document is in the period, except in mode 3, where the sale
    // date does.
    EXPECT_EQ(s.zakres,
              " and a.id_firmy=1 and ((a.TRYBREJESTRACJI<>3 and a.DATA_WYSTAWIENIA between 90000 "
              "and 90030)  or (a.TRYBREJESTRACJI=3 and a.DATA_SPRZEDAZY between 90000 and "
              "90030))");
    EXPECT_EQ(s.order, "a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO");

    const WarunkiRejestru mp = warunkiRejestru(RodzajRejestru::SprzedazMp, w, katalog());
    // The cash-method range starts 91 days before the period, 90000 - 91 = 89909, because older
    // sales can still become due in it. The closing "and not" drops those already settled by day
    // 89999, the day before the period.
    EXPECT_EQ(mp.zakres,
              " and a.id_firmy=1 and ((a.TRYBREJESTRACJI<>3 and a.DATA_WYSTAWIENIA between 89909 "
              "and 90030)  or (a.TRYBREJESTRACJI=3 and a.DATA_SPRZEDAZY between 89909 and 90030)) "
              "and not (a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between 89909 and 89999)");

    const WarunkiRejestru z = warunkiRejestru(RodzajRejestru::ZakupNonMp, w, katalog());
    EXPECT_EQ(z.tryb, "");
    // Three ways into the purchase register: without MP by arrival date, with MP and settled by
    // the last settlement date, and with MP but unsettled once more than 90 days have passed at
    // the period's end. Arrival on 89939 gives 90030 - 89939 = 91 and qualifies; 89940 gives
    // exactly 90 and does not.
    EXPECT_EQ(z.zakres,
              " and a.id_firmy=1 and a.DATA_WPLYWU between 89909 and 90030 and ((a.MP=0 and "
              "a.DATA_WPLYWU between 90000 and 90030)   or (a.MP=1 and a.ROZLICZONY=1 and "
              "a.DATA_OST_ROZLICZENIA between 90000 and 90030)   or (a.MP=1 and a.ROZLICZONY=0 "
              "and 90030 - a.DATA_WPLYWU > 90))");
    const WarunkiRejestru zmp = warunkiRejestru(RodzajRejestru::ZakupMp, w, katalog());
    EXPECT_EQ(zmp.zakres,
              " and a.id_firmy=1 and a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between 90000 and "
              "90030");
}

TEST(WarunkiRejestruTest, ContractorWarehouseAndOpenEnd) {
    // Each row sets ids that its choice must ignore as well as the one it uses. Dostawca 0 drops
    // the contractor condition although ids 5 and 6 are given, while 2 and 3 both read idGrupy but
    // test different columns. Magazyny 1 means no warehouse condition, 2 takes idMagazynu, and 0
    // falls back to warehouse 3 of the context. Ids are doubles but must be printed without
    // decimals.
    struct Case {
        std::int32_t dostawca, magazyny;
        double idKontrahenta, idGrupy, idMagazynu;
        const char* kontrahent;
        const char* magazyn;
    } cases[] = {
        {0, 1, 5, 6, 7, "", ""},
        {1, 2, 42, 0, 9, " and a.ID_KONTRAHENTA=42", " and a.ID_MAGAZYNU=9"},
        {2, 0, 0, 11, 0, " and kon.ID_KLASYFIKACJI=11", " and a.ID_MAGAZYNU=3"},
        {3, 0, 0, 12, 0, " and kon.ID_GRUPY=12", " and a.ID_MAGAZYNU=3"},
    };
    for (const Case& c : cases) {
        WariantRejestru w;
        w.Dostawca = c.dostawca;
        w.Magazyny = c.magazyny;
        w.IdKontrahenta = c.idKontrahenta;
        w.IdGrupy = c.idGrupy;
        w.IdMagazynu = c.idMagazynu;
        // Contractor and warehouse conditions must come out the same for sales and purchases.
        for (RodzajRejestru r : {RodzajRejestru::SprzedazNonMp, RodzajRejestru::ZakupNonMp}) {
            const WarunkiRejestru out = warunkiRejestru(r, w, katalog());
            EXPECT_EQ(out.kontrahent, c.kontrahent);
            EXPECT_EQ(out.magazyn, c.magazyn);
        }
    }
    KontekstRejestru otwarty = katalog();
    // An end day of 0 means an open period, which is written as the upper bound 99999.
    otwarty.doDnia = 0;
    EXPECT_NE(warunkiRejestru(RodzajRejestru::SprzedazNonMp, {}, otwarty)
                  .zakres.find("between 90000 and 99999"),
              std::string::npos);
}

TEST(WarunkiRejestruTest, ListContextTakesTheListsFilterAndKeepsDocumentsTogether) {
    KontekstRejestru lista = katalog();
    lista.kontekst = "ListaDH";
    // The "DOKH:" prefix has to become the alias "a." in the filter and "A." in the order,
    // otherwise the text would not be valid SQL.
    lista.filtr = "DOKH:NUMER like 'F%'";
    // The leading plus sign is not part of the condition; it is gone from the expected range,
    // where " and " joins the rest.
    lista.filtrSql = "+a.ID_KONTRAHENTA > 0";
    lista.order = "DOKH:NUMER";
    lista.filtrDostepu = "a.ID_MAGAZYNU=1";
    const WarunkiRejestru s = warunkiRejestru(RodzajRejestru::SprzedazNonMp, {}, lista);
    EXPECT_EQ(s.tryb, " and a.TRYBREJESTRACJI<>1 and a.TRYBREJESTRACJI<>10");
    // The context still carries its period, yet no date appears: here the list's own filter alone
    // sets the range.
    EXPECT_EQ(s.zakres, " and a.NUMER like 'F%' and a.ID_KONTRAHENTA > 0");
    // The document id is appended as the last sort key, so rows of two documents with the same
    // number cannot interleave.
    EXPECT_EQ(s.order, "A.NUMER, A.ID_DOKUMENTU_HANDLOWEGO");
    // The cash-method register covers the whole period whatever list it came from.
    const WarunkiRejestru mp = warunkiRejestru(RodzajRejestru::SprzedazMp, {}, lista);
    EXPECT_EQ(mp.zakres.find("NUMER like"), std::string::npos);
    EXPECT_NE(mp.zakres.find(" and a.ID_MAGAZYNU=1"), std::string::npos);
    EXPECT_EQ(mp.order, "A.NUMER, A.ID_DOKUMENTU_HANDLOWEGO");
    // A list without an order still gives a valid order clause.
    lista.order = "";
    EXPECT_EQ(warunkiRejestru(RodzajRejestru::ZakupNonMp, {}, lista).order,
              "A.ID_DOKUMENTU_HANDLOWEGO");
}

// The whole text must be a number, apart from surrounding blanks. "5 or 1=1" therefore gives 0 and
// not 5, which keeps stray text out of the SQL conditions. Fractions are truncated, 3.9 to 3, and
// a value too large for a double, such as 1e400, also gives 0.
TEST(IdZWariantuTest, NumbersOnlyNeverText) {
    const std::pair<const char*, double> cases[] = {
        {"42", 42},      {" 17 ", 17}, {"-1", -1},   {"12.0", 12}, {"", 0},
        {"5 or 1=1", 0}, {"abc", 0},   {"1e400", 0}, {"3.9", 3},
    };
    for (const auto& [text, id] : cases) {
        EXPECT_EQ(idZWariantu(text), id) << text;
    }
}

// Empty parts are kept so that codes hold their positions, trailing blanks are cut but leading
// ones stay, and a code is limited to four characters. The list stops at kMaxStawek entries, and
// an apostrophe inside a code is doubled for SQL.
TEST(KodyStawekTest, SplitCutQuoted) {
    EXPECT_EQ(kodyZTekstu("22,7,NP,0"), (std::vector<std::string>{"22", "7", "NP", "0"}));
    EXPECT_EQ(kodyZTekstu("23,,5 "), (std::vector<std::string>{"23", "", "5"}));
    EXPECT_EQ(kodyZTekstu("23, 8"), (std::vector<std::string>{"23", " 8"}));
    EXPECT_EQ(kodyZTekstu("zwolniona"), (std::vector<std::string>{"zwol"}));
    EXPECT_EQ(kodyZTekstu("1,2,3,4,5,6,7,8,9,10,11,12").size(), kMaxStawek);
    EXPECT_EQ(kodyWCudzyslowach({"23", "8", "a'b"}), "'23','8','a''b'");
    EXPECT_EQ(kodyWCudzyslowach({}), "");
}

TEST(StopkaTest, NipIsAddedOnce) {
    const std::string once = stopkaZNipem("Wydrukowano z programu   ", "1103712600 ");
    EXPECT_EQ(once, "Wydrukowano z programu NIP firmy 1103712600");
    // Feeding the result back in must change nothing, so a footer that already carries the NIP can
    // be processed again.
    EXPECT_EQ(stopkaZNipem(once, "1103712600"), once);
    // The footer is limited to 255 characters, whatever the length of the input.
    EXPECT_EQ(stopkaZNipem(std::string(300, 'x'), "123").size(), 255u);
}

TEST(ZawijanieTest, PayerTextWrapsAtBlanksAndAfterHyphens) {
    // Length counts characters, not bytes: the first line of atBlank45 has exactly 45 characters
    // but more bytes in UTF-8, because of the "ę", and must still fit. The blank at a break is
    // dropped, while a hyphen stays at the line's end. A hyphen between digits is no break point,
    // so "12-345678901234" moves down whole. A word longer than the line is cut hard, 50 letters
    // into 43 and 7.
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", "5250001009 Firma", 43, {"5250001009 Firma"}},
        {"atBlank",
         "1234567890 Przedsiębiorstwo Handlowe Kowalski ul. Długa 5, 00-001 Warszawa",
         43,
         {"1234567890 Przedsiębiorstwo Handlowe", "Kowalski ul. Długa 5, 00-001 Warszawa"}},
        {"atBlank45",
         "1234567890 Przedsiębiorstwo Handlowe Kowalski ul. Długa 5, 00-001 Warszawa",
         45,
         {"1234567890 Przedsiębiorstwo Handlowe Kowalski", "ul. Długa 5, 00-001 Warszawa"}},
        {"hyphen",
         "Firma Kowalska-Wiśniewska-Zielińska Sp. j.",
         30,
         {"Firma Kowalska-Wiśniewska-", "Zielińska Sp. j."}},
        {"hyphenWithoutLetter",
         "Firma abc 12-345678901234 xyz",
         20,
         {"Firma abc", "12-345678901234 xyz"}},
        {"oneCharacterOver", std::string(38, 'a') + " abcd", 42, {std::string(38, 'a'), "abcd"}},
        {"blankRightAfter", std::string(43, 'a') + " b", 43, {std::string(43, 'a'), "b"}},
        {"wordOver43",
         std::string(50, 'w') + " x",
         43,
         {std::string(43, 'w'), std::string(7, 'w') + " x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zawinTekstPlatnika(c.text, c.length), c.lines) << c.name;
    }
    std::string longText;
    for (int i = 0; i < 30; ++i) {
        longText += "slowo" + std::to_string(i) + " dalszy ";
    }
    const auto lines = zawinTekstPlatnika(longText, 20);
    // The text has over 400 characters and would need more than 20 lines of 20, so this shows the
    // cap of ten lines, with the remainder dropped.
    EXPECT_EQ(lines.size(), 10u);
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), 20u);
    }
}

// Every statement of the four registers runs through the bridge on the embedded schema.
TEST(ZapytaniaRejestruTest, EveryStatementRunsThroughTheBridge) {
    auto db = db::SqliteConnection::open(":memory:");
    db::applySchema(*db);
    WariantRejestru w;
    w.KOREKTY = 1;
    w.DokumentyFiskalizowane = 1;
    KontekstRejestru lista = katalog();
    lista.kontekst = "ListaDH";
    lista.filtr = "DOKH:NUMER like 'F%'";
    lista.order = "DOKH:NUMER";
    for (const char* sql : {
             "select id_typu from TYP_DOKUMENTU_HANDLOWEGO where sygnatura='FZUE' and id_firmy=1",
             "select kod_vat from stawka_vat where aktywny=1 order by stawka desc,kod_vat",
             "select nazwa_pelna,nip,KOD_POCZTOWY,ULICA_LOKAL,MIEJSCOWOSC from "
             "dbo.QF_Func_AdresKontrahenta(5,90000)",
         }) {
        // The tables need no matching rows; only an exception counts as failure, and next() makes
        // sure the statement is really stepped.
        EXPECT_NO_THROW(db->run(sql)->next()) << sql;
    }
    for (RodzajRejestru r : {RodzajRejestru::SprzedazNonMp, RodzajRejestru::SprzedazMp,
                             RodzajRejestru::ZakupNonMp, RodzajRejestru::ZakupMp}) {
        for (const KontekstRejestru& k : {katalog(), lista}) {
            for (std::int32_t dostawca : {0, 1, 2, 3}) {
                w.Dostawca = dostawca;
                // The value -1 brings the subquery on zaznaczone into the run.
                w.IdKontrahenta = dostawca == 1 ? -1 : 0;
                const WarunkiRejestru warunki = warunkiRejestru(r, w, k);
                // The codes are passed here as finished SQL text with the apostrophe already
                // doubled, whereas zapytanieSzerokosci below takes them raw and has to quote "o'k"
                // itself.
                const ZapytaniaRejestru q = zapytaniaRejestru(r, warunki, k, 4, "'23','o''k'");
                // Four registers, two contexts and four contractor choices give 32 rounds of six
                // statements. The payer query is run only as wrapped by zapytanieAdresow.
                for (const std::string& sql : {q.stawkiUzyte, q.licznik, q.licznikPozycji, q.glowne,
                                               zapytanieSzerokosci(r, warunki, {"23", "o'k"}),
                                               zapytanieAdresow(q.platnicy)}) {
                    EXPECT_NO_THROW(db->run(sql)->next()) << sql;
                }
            }
        }
    }
}

// The two server functions of the registers.
class FunkcjeRejestruTest : public ::testing::Test {
  protected:
    // Every test gets a fresh database, and the schema must be in place before the inserts.
    // Amounts paid sit in INTER_FIN_ROZRACH, their dates in DOKUMENT_FINANSOWY, and settlement 1
    // ties both to document 20. The third payment, 100 on day 1200, is deliberately later than 90
    // days after the sale.
    void SetUp() override {
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        db_->execute("insert into WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO values (10, 123.45)");
        // Document 20: gross 1230, sold on day 1000; paid 230 on day 1010 and 500 on 1050.
        db_->execute(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_DOK, ID_DOKUMENTU) values "
            "(1, 'h', 20)");
        db_->execute(
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, DATA) values "
            "(1, 1010), (2, 1050), (3, 1200)");
        db_->execute(
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, "
            "ID_ROZRACHUNKU, KWOTA) values (1, 1, 1, 230), (2, 2, 1, 500), (3, 3, 1, "
            "100)");
    }
    // Returns the first column of the first row as text; the query must yield a row, and a missing
    // one is reported as a test failure.
    std::string value(const std::string& sql) {
        auto cursor = db_->run(sql);
        EXPECT_TRUE(cursor->next());
        return cursor->text(0);
    }
    // Asks which part of amount belongs to the days from..to, both included, for document 20 with
    // gross 1230 and sale day 1000 fixed in the call.
    double part(int from, int to, double amount) {
        return std::stod(value("select dbo.QD_Func_WartoscProporcjiRejestruVAT(20, " +
                               std::to_string(from) + ", " + std::to_string(to) + ", " +
                               std::to_string(amount) + ", 1230, 1050, 0, 1000)"));
    }
    std::shared_ptr<db::SqliteConnection> db_;
};

TEST_F(FunkcjeRejestruTest, PurchaseValueOfADocument) {
    EXPECT_DOUBLE_EQ(std::stod(value("select dbo.QF_Func_PodajWartoscZakupuDokHan(10,'Netto')")),
                     123.45);
    // Document 11 has no row in the value table, and the function must answer 0, not null, which
    // std::stod could not be relied on to parse.
    EXPECT_DOUBLE_EQ(std::stod(value("select dbo.QF_Func_PodajWartoscZakupuDokHan(11,'Netto')")),
                     0);
}

TEST_F(FunkcjeRejestruTest, PartOfTheAmountByPaymentsAndThe90thDay) {
    // Payments dated in the period, as a share of the gross.
    EXPECT_DOUBLE_EQ(part(1000, 1030, 1000), 186.99);  // 1000 * 230/1230 = 186.991...
    // Only the 500 paid on day 1050 lies in this period; the 230 from day 1010 belongs to the
    // previous one and must not be counted again.
    EXPECT_DOUBLE_EQ(part(1031, 1060, 1000), 406.50);  // 1000 * 500/1230 = 406.504...
    // Day 1090 is the 90th: the unpaid 500 falls into the period that holds it.
    EXPECT_DOUBLE_EQ(part(1061, 1100, 1000), 406.50);
    // A payment after the 90th day belongs to no period.
    EXPECT_DOUBLE_EQ(part(1101, 1300, 1000), 0);
    // The whole life of the document adds up to the amount.
    EXPECT_DOUBLE_EQ(part(900, 1300, 1230), 1230);
    // Rounded half away from zero: -0.125 * ... gives a negative part.
    EXPECT_DOUBLE_EQ(part(1000, 1030, -1000), -186.99);
}

}  // namespace
}  // namespace qv::registers
