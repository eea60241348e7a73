// The sales-buffer reports on a small till of their own: the statements to the byte, the
// read-out label at every minute of an hour, the shortages of one read-out and of a list's
// read-outs (an unlinked line, a line with nothing to settle, two names of one article, two
// lines merged), every line of a read-out with the list's condition moved to its aliases, the
// sales per name with plus and minus quantities and a group of zero quantities, failed
// statements, and the e-mail that is always the unsent message.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analyses/analyses.h"
#include "analyses/vr_drs_pozycje.h"
#include "app/output_state.h"
#include "framework/dispatch/report_registry.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

// 5 March 2009 as a day number.
constexpr int kDay = 76038;

// Wiertarka has 1 free (3 less 1 edited less 1 reserved), Młotek 10, Piła none.
// Read-out 1 (KASA1, 14:07): Wiertarka read twice as "WIERTARKA" (short 3 and 1 at 10,00) and
// once as "WIERTARKA 500W" (short 2 at 12,50), an unlinked line, Piła with nothing to settle,
// Młotek covered. Read-out 2 (KASA1, midnight): Młotek sold 3 and taken back 1, a line of
// nothing, Piła short 2 at 20,00. Read-out 3 (KASA2 of a longer name, 10:01): Młotek short 1.
constexpr const char* kTill = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA) values (7, 'Kowalski');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, PLU, STAN, ILOSC_EDYTOWANA, ZAREZERWOWANO)
values (101, 1, 'Wiertarka', '11', 3, 1, 1), (102, 1, 'Młotek', '12', 10, 0, 0),
       (103, 1, 'Piła', '13', 0, 0, 0), (104, 1, 'Dłuto', '14', 0, 0, 0);
insert into DRSPAR (ID_DRSPAR, ECR_NAZWA, DATA, GODZINA, ID_FIRMY)
values (1, 'KASA1', 76038, 5082001, 1), (2, 'KASA1', 76039, 1, 1),
       (3, 'KASA2 SKLEP PRZY RYNKU', 76040, 3606001, 1);
insert into POZYCJA_DRSPAR (ID_DRSPAR, ID_POZYCJI, ID_ARTYKULU, NAZWA_ARTYKULU, ILOSC, KWOTA,
                            CENA_BRUTTO, DO_ROZLICZENIA, KOD_KRESKOWY)
values (1, 1, 101, 'WIERTARKA', 4, 40, 10, 4, '590001'),
       (1, 2, 101, 'WIERTARKA', 2, 20, 10, 2, '590001'),
       (1, 3, 101, 'WIERTARKA 500W', 3, 37.5, 12.5, 3, '590001'),
       (1, 4, 0, 'NIEZNANY', 5, 15, 3, 5, ''),
       (1, 5, 103, 'PIŁA', 1, 20, 20, 0, '590003'),
       (1, 6, 102, 'MŁOTEK', 2, 20, 10, 2, '590002'),
       (2, 7, 102, 'MŁOTEK', 3, 30, 10, 3, '590002'),
       (2, 8, 102, 'MŁOTEK', -1, -10, 10, 0, '590002'),
       (2, 9, 104, 'DŁUTO', 0, 0, 7, 0, '590004'),
       (2, 10, 103, 'PIŁA', 2, 40, 20, 2, '590003'),
       (3, 11, 102, 'MŁOTEK', 11, 110, 10, 11, '590002');
)sql";

class BufferReportTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_vr_drs", kTill);
        glo().WERSJABAZY = "3.1.8610";
        framework::clearReportRegistry();
        registerAnalyses();
    }
    void TearDown() override {
        db::VAX().close();
        framework::clearReportRegistry();
        closeCompany();
    }

    // Runs a member as the dispatcher calls it (Rap4 by its registered name); the response.
    int run(const char* procedure, double document, const std::string& script = {},
            std::uint8_t preview = 1) {
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        const auto call = framework::findReportProcedure(procedure);
        EXPECT_TRUE(call.has_value()) << procedure;
        std::get<framework::ReportPreviewDocument> (*call)(preview, document);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    // The printed lines, columns joined with "|", sorted (rows of one article name may come in
    // either order).
    Texts rows(bool sorted = true) const {
        std::vector<Texts> columns;
        for (int c = 1; c <= 6; ++c) {
            columns.push_back(texts("KOLUMNA" + std::to_string(c)));
        }
        Texts out(columns.front().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (c > 0) {
                    out[i] += '|';
                }
                out[i] += i < columns[c].size() ? columns[c][i] : std::string("?");
            }
        }
        if (sorted) {
            std::sort(out.begin(), out.end());
        }
        return out;
    }
    std::string label(int readOut) {
        auto cursor = sqlite_->run(readOutLabelSql(readOut));
        return cursor->next() ? cursor->text(0) : std::string("(no row)");
    }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

TEST_F(BufferReportTest, TheStatementsAreTheFamilysToTheByte) {
    BufferSelection s;
    s.readOut = 5;
    const BufferStatements rap2 = bufferReport(BufferMember::Rap2).statements(s);
    const std::string lines2 =
        "select a.plu plu,  a.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
        "sum(p.ilosc) ilosc_odczytana,  sum(p.do_rozliczenia - "
        "(a.stan-a.ilosc_edytowana-a.zarezerwowano)) braki,  round(sum((p.do_rozliczenia - "
        "(a.stan-a.ilosc_edytowana-a.zarezerwowano))*p.cena_brutto),2) wartosc_brutto from "
        "POZYCJA_DRSPAR p left outer join ARTYKUL a on p.ID_ARTYKULU = a.ID_ARTYKULU where "
        "p.id_artykulu > 0 and p.id_drspar = 5 and ((a.stan-a.ilosc_edytowana-a.zarezerwowano) "
        "<  p.do_rozliczenia and p.do_rozliczenia <> 0) group by a.nazwa, p.nazwa_artykulu, a.plu";
    EXPECT_EQ(rap2.lines, lines2 + " order by a.nazwa");
    EXPECT_EQ(rap2.count, "select count(*) from (" + lines2 + " )x");
    EXPECT_EQ(rap2.total, "select sum(wartosc_brutto) from (" + lines2 + " ) x");

    s.filtr = "DRS:ECR_NAZWA = 'KASA1'   ";
    s.filtrSql = "#A.DATA > 0";
    const BufferStatements rap1 = bufferReport(BufferMember::Rap1).statements(s);
    const std::string lines1 =
        "select ax.plu plu,  ax.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
        "sum(p.ilosc) ilosc_odczytana,  sum(p.do_rozliczenia - "
        "(ax.stan-ax.ilosc_edytowana-ax.zarezerwowano)) braki,  round(sum((p.do_rozliczenia - "
        "(ax.stan-ax.ilosc_edytowana-ax.zarezerwowano))*p.cena_brutto),2) wartosc_brutto from "
        "POZYCJA_DRSPAR p left outer join ARTYKUL ax on p.ID_ARTYKULU = ax.ID_ARTYKULU where "
        "p.id_artykulu > 0 and p.id_drspar in (select A.id_drspar from DRSPAR A where "
        "A.ECR_NAZWA = 'KASA1' and A.DATA > 0) and "
        "((ax.stan-ax.ilosc_edytowana-ax.zarezerwowano) <  p.do_rozliczenia and "
        "p.do_rozliczenia <> 0) group by ax.nazwa, p.nazwa_artykulu, ax.plu";
    EXPECT_EQ(rap1.lines, lines1 + " order by ax.nazwa");
    EXPECT_EQ(rap1.count, "select count(*) from (" + lines1 + " )x");
    EXPECT_EQ(rap1.total, "select sum(wartosc_brutto) from (" + lines1 + " ) x");

    // The list's aliases moved in one pass, whole aliases only, nothing quoted: "data." and
    // the quoted "a." stay.
    s.filtr.clear();
    s.filtrSql = "#a.ILOSC > 0 and b.NAZWA <> 'a.b' and data.x = 1";
    s.order = "PDRS:NAZWA_ARTYKULU";
    const BufferStatements rap3 = bufferReport(BufferMember::Rap3).statements(s);
    const std::string lines3 =
        "select a.plu plu,  a.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
        "p.ilosc ilosc_odczytana,  p.do_rozliczenia  braki,  p.kwota wartosc_brutto,  "
        "p.ID_DRSPAR,  p.ID_POZYCJI,  p.KOD_KRESKOWY from POZYCJA_DRSPAR p left outer join "
        "ARTYKUL a on p.ID_ARTYKULU = a.ID_ARTYKULU where  p.id_drspar = 5 and p.ILOSC > 0 and "
        "a.NAZWA <> 'a.b' and data.x = 1";
    EXPECT_EQ(rap3.lines, lines3 + " order by p.NAZWA_ARTYKULU");
    EXPECT_EQ(rap3.count, "select count(*) from (" + lines3 + " )x");
    EXPECT_TRUE(rap3.total.empty());
    // No list order: the lines in the order they were read.
    s.order.clear();
    s.filtrSql.clear();
    EXPECT_EQ(bufferReport(BufferMember::Rap3).statements(s).lines,
              "select a.plu plu,  a.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
              "p.ilosc ilosc_odczytana,  p.do_rozliczenia  braki,  p.kwota wartosc_brutto,  "
              "p.ID_DRSPAR,  p.ID_POZYCJI,  p.KOD_KRESKOWY from POZYCJA_DRSPAR p left outer join "
              "ARTYKUL a on p.ID_ARTYKULU = a.ID_ARTYKULU where  p.id_drspar = 5 order by "
              "p.ID_POZYCJI");

    // The line prefix of Rap4's list becomes "B.", the read-out prefix "A.".
    s.filtr = "PDRS:NAZWA_ARTYKULU = 'X' and DRS:ECR_NAZWA = 'KASA1'";
    const BufferStatements rap4 = bufferReport(BufferMember::Rap4).statements(s);
    const std::string sales =
        "select b.ID_DRSPAR, a.ECR_NAZWA, b.NAZWA_ARTYKULU, sum(b.ILOSC) ILOSC_SPRZED, "
        "round(sum(b.KWOTA)/nullif(sum(abs(b.ILOSC)),0), 2) SREDNIA_CENA_SPRZED, sum(b.KWOTA) "
        "WARTOSC_SPRZED from POZYCJA_DRSPAR b, DRSPAR a where a.ID_DRSPAR = b.ID_DRSPAR and "
        "B.NAZWA_ARTYKULU = 'X' and A.ECR_NAZWA = 'KASA1' group by b.ID_DRSPAR, a.ECR_NAZWA, "
        "b.NAZWA_ARTYKULU, sign(b.ILOSC)";
    EXPECT_EQ(rap4.lines, "select bx.ID_DRSPAR, " + readOutLabelExpression() +
                              " ECR_DATA, bx.NAZWA_ARTYKULU, bx.ILOSC_SPRZED, "
                              "bx.SREDNIA_CENA_SPRZED, bx.WARTOSC_SPRZED from DRSPAR drs, (" +
                              sales +
                              ") bx where drs.ID_DRSPAR = bx.ID_DRSPAR order by drs.ID_DRSPAR");
    EXPECT_EQ(rap4.count, "select count(*) from (" + sales + " )x");
    EXPECT_EQ(rap4.total, "select sum(WARTOSC_SPRZED) from (" + sales + " ) x");
}

TEST_F(BufferReportTest, TheReadOutLabelHasEveryMinuteOfAnHourRight) {
    EXPECT_EQ(label(1), "KASA1/2009-03-05 14:07");
    EXPECT_EQ(label(2), "KASA1/2009-03-06 00:00");
    EXPECT_EQ(label(3), "KASA2 SKLEP PRZ/2009-03-07 10:01");
    EXPECT_EQ(label(99), "(no row)");
    // The first and the last hundredth of each minute of ten o'clock (the time plus one).
    for (int minute = 0; minute < 60; ++minute) {
        for (const int hundredth : {0, 5999}) {
            const int godzina = 10 * 360000 + minute * 6000 + hundredth + 1;
            sql("insert into DRSPAR (ID_DRSPAR, ECR_NAZWA, DATA, GODZINA, ID_FIRMY) values (50, "
                "'K', " +
                std::to_string(kDay) + ", " + std::to_string(godzina) + ", 1)");
            std::string mm = std::to_string(minute);
            mm.insert(0, 2 - mm.size(), '0');
            EXPECT_EQ(label(50), "K/2009-03-05 10:" + mm) << godzina;
            sql("delete from DRSPAR where ID_DRSPAR = 50");
        }
    }
}

TEST_F(BufferReportTest, Rap2SumsTheShortLinesOfOneReadOut) {
    run("VR_drs_pozycje_Rap2", 1);
    // Two lines of one name merged; the second name of the article its own row; the unlinked
    // line, the line with nothing to settle and the covered one left out.
    EXPECT_EQ(rows(), (Texts{"11|Wiertarka|WIERTARKA 500W|3,0000|2,0000|25,00",
                             "11|Wiertarka|WIERTARKA|6,0000|4,0000|40,00"}));
    EXPECT_EQ(texts("STRING_TYTUL"), (Texts{"Zestawienie danych o sprzedaży - pozycje z bufora"}));
    EXPECT_EQ(texts("STRING_ZAKRES"), (Texts{"Odczytano z kasy:"}));
    EXPECT_EQ(texts("CECRINFO"), (Texts{"KASA1/2009-03-05 14:07"}));
    EXPECT_EQ(texts("NFIRMY"), (Texts{"Alfa"}));
    EXPECT_EQ(texts("STRING_KOLUMNA5"), (Texts{"Braki"}));
    EXPECT_EQ(texts("STRING_PODSUMOWANIE"), (Texts{"PODSUMOWANIE"}));
    EXPECT_EQ(texts("SUMA"), (Texts{"65,00"}));
    // A read-out that does not exist: no label, no line, a total of 0.
    run("VR_drs_pozycje_Rap2", 99);
    EXPECT_EQ(texts("CECRINFO"), (Texts{""}));
    EXPECT_TRUE(texts("KOLUMNA1").empty());
    EXPECT_EQ(texts("SUMA"), (Texts{"0,00"}));
}

TEST_F(BufferReportTest, Rap1SumsTheShortagesOfTheListsReadOuts) {
    run("VR_drs_pozycje_Rap1", 2);
    EXPECT_EQ(texts("STRING_ZAKRES"), (Texts{"Zakres dat:"}));
    EXPECT_EQ(texts("CFILTRINFO"), (Texts{"pełny"}));
    // Młotek short only in read-out 3 (11 against 10 free).
    EXPECT_EQ(rows(),
              (Texts{"11|Wiertarka|WIERTARKA 500W|3,0000|2,0000|25,00",
                     "11|Wiertarka|WIERTARKA|6,0000|4,0000|40,00",
                     "12|Młotek|MŁOTEK|11,0000|1,0000|10,00", "13|Piła|PIŁA|2,0000|2,0000|40,00"}));
    EXPECT_EQ(texts("SUMA"), (Texts{"115,00"}));

    auto& params = temba::parametryRaportu();
    params.FILTR = "DRS:ECR_NAZWA = 'KASA1'";
    params.FILTRSQL = "#A.GODZINA = 1";
    run("VR_drs_pozycje_Rap1", 0);
    EXPECT_EQ(texts("CFILTRINFO"), (Texts{"ograniczony poprzez filtr"}));
    EXPECT_EQ(rows(), (Texts{"13|Piła|PIŁA|2,0000|2,0000|40,00"}));
    EXPECT_EQ(texts("SUMA"), (Texts{"40,00"}));
}

TEST_F(BufferReportTest, Rap3ListsEveryLineWithTheListsConditionMoved) {
    auto& params = temba::parametryRaportu();
    run("VR_drs_pozycje_Rap3", 1);
    EXPECT_EQ(texts("STRING_TYTUL"), (Texts{"Zestawienie - pozycje z bufora"}));
    EXPECT_EQ(texts("STRING_KOLUMNA5"), (Texts{"Ilość do rozlicz."}));
    EXPECT_EQ(
        rows(false),
        (Texts{"11|Wiertarka|WIERTARKA|4,0000|4,0000|40,00",
               "11|Wiertarka|WIERTARKA|2,0000|2,0000|20,00",
               "11|Wiertarka|WIERTARKA 500W|3,0000|3,0000|37,50", "||NIEZNANY|5,0000|5,0000|15,00",
               "13|Piła|PIŁA|1,0000|0,0000|20,00", "12|Młotek|MŁOTEK|2,0000|2,0000|20,00"}));
    EXPECT_TRUE(texts("SUMA").empty()) << "no total band";
    // The list speaks of the lines as "a." and of the articles as "b."; a quoted "a." stays.
    params.FILTRSQL = "#a.ILOSC > 2 and b.NAZWA <> 'a.x'";
    params.ORDER = "PDRS:KWOTA desc";
    run("VR_drs_pozycje_Rap3", 1);
    EXPECT_EQ(rows(false), (Texts{"11|Wiertarka|WIERTARKA|4,0000|4,0000|40,00",
                                  "11|Wiertarka|WIERTARKA 500W|3,0000|3,0000|37,50"}));
}

TEST_F(BufferReportTest, Rap4SumsTheSalesPerReadOutAndName) {
    auto& params = temba::parametryRaportu();
    params.FILTR = "PDRS:ID_ARTYKULU in (102, 104) and DRS:GODZINA = 1";
    run("VR_drs_pozycje_Rap4", 0);
    EXPECT_EQ(texts("STRING_TYTUL"), (Texts{"Zestawienie danych o sprzedaży - wybrana pozycja"}));
    EXPECT_EQ(texts("CFILTRINFO"), (Texts{"ograniczony poprzez filtr"}));
    // Plus and minus quantities of one name apart; a group of zero quantities has an average
    // of 0 where its division failed the statement.
    EXPECT_EQ(rows(), (Texts{"2|KASA1/2009-03-06 00:00|DŁUTO|0,0000|0,00|0,00",
                             "2|KASA1/2009-03-06 00:00|MŁOTEK|-1,0000|-10,00|-10,00",
                             "2|KASA1/2009-03-06 00:00|MŁOTEK|3,0000|10,00|30,00"}));
    EXPECT_EQ(texts("SUMA"), (Texts{"20,00"}));
}

TEST_F(BufferReportTest, AFailedStatementShowsTheDriversText) {
    // The list's condition names a column the read-outs lack: the count fails first, then the
    // lines; the user goes on, and no line prints.
    temba::parametryRaportu().FILTRSQL = "#A.NIEMA = 1";
    run("VR_drs_pozycje_Rap1", 0, "answer Nie\nanswer Nie\nanswer Nie\n");
    EXPECT_EQ(texts("STRING_TYTUL").size(), 1u) << "the headings print";
    EXPECT_TRUE(qv::testing::transcriptHolds(*screen_, "NIEMA"));
    EXPECT_TRUE(texts("KOLUMNA1").empty());
    // Stopping ends the run with nothing printed.
    EXPECT_EQ(run("VR_drs_pozycje_Rap1", 0, "answer Tak\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

TEST_F(BufferReportTest, TheEmailIsAlwaysTheUnsentMessage) {
    for (const bool outlook : {false, true}) {
        SCOPED_TRACE(outlook ? "Outlook" : "mail program");
        os::RecordingOs os;
        os.current = glo().CUINSTANCE;
        os::ScopedOsServices scopedOs(os);
        glo().CUTEMP = dir_.string();
        app::outputState().setTrybWyjscia(false);
        app::outputState().KlientPocztyOutlook = outlook ? 1 : 0;
        app::outputState().WyslijEmailem = outlook ? 1 : 0;
        glo().DRUKUJTEKSTOWO = 2;
        EXPECT_EQ(run("VR_drs_pozycje_Rap2", 1, "", 0), 2);
        ASSERT_EQ(os.openedDocuments.size(), 1u);
        EXPECT_NE(os.openedDocuments.front().find(".eml"), std::string::npos)
            << os.openedDocuments.front();
    }
}

}  // namespace
}  // namespace qv::analyses
