// The family dispatchers: which procedure each report id reaches and with which arguments, what
// they switch around the call, ids that run nothing, and the lock after print on the database.

#include <gtest/gtest.h>

#include "framework/routers/order_options.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

using testing::RunTest;

class Dispatch : public RunTest {};

// One expected route. The text in `call` is built by RunTest::standIn from the procedure name and
// its arguments in the order of its own signature, so a procedure that takes the document first
// reads "StanMagazynu_Rap(77,1)" while the others start with the preview.
struct RouteCase {
    Dispatcher dispatcher;
    double id;
    const char* call;  // with preview 1 and document 77
};

TEST_F(Dispatch, EveryIdReachesItsProcedureWithItsArguments) {
    // Several ids share a procedure and differ only in the fixed flags the dispatcher adds: 3
    // gives WZ_Rap(1,0,1,77) and 56 gives WZ_Rap(1,1,0,77), 11 gives NajlepsiOdbiorcy_Rap(1,0) and
    // 52 gives (1,1). A wrong flag would still reach the right procedure, so the whole text is
    // compared.
    const RouteCase cases[] = {
        {EXECQDRAP, 1, "FakturaVAT_Rap(1,77)"},
        {EXECQDRAP, 2, "PZ_Rap(1,0,1,77)"},
        {EXECQDRAP, 3, "WZ_Rap(1,0,1,77)"},
        {EXECQDRAP, 4, "PZ_Rap(1,0,1,77)"},
        {EXECQDRAP, 5, "Paragon_Rap(1,77)"},
        {EXECQDRAP, 6, "PRZYCHODYSUMARYCZNE_PRE(1)"},
        {EXECQDRAP, 7, "ROZCHODYSUMARYCZNE_PRE(1)"},
        {EXECQDRAP, 8, "ZestawienieIloscWartosc_Rap(1)"},
        {EXECQDRAP, 9, "REJESTRZAKUPU_RAP(1)"},
        {EXECQDRAP, 10, "RejestrSprzedazy_Rap(1)"},
        {EXECQDRAP, 11, "NajlepsiOdbiorcy_Rap(1,0)"},
        {EXECQDRAP, 12, "WykazDokMag_Rap(1)"},
        {EXECQDRAP, 13, "WykazDokHandl_Rap(1)"},
        {EXECQDRAP, 14, "FakturaKorygujacaVAT_Rap(1,77)"},
        {EXECQDRAP, 15, "WZ_Rap(1,0,1,77)"},
        {EXECQDRAP, 16, "PZ_Rap(1,0,1,77)"},
        {EXECQDRAP, 17, "Wyniki_Rap(1)"},
        {EXECQDRAP, 18, "PRZYCHODYSUMARYCZNE_PRE(1)"},
        {EXECQDRAP, 19, "ROZCHODYSUMARYCZNE_PRE(1)"},
        {EXECQDRAP, 20, "ZestawienieIloscWartosc_Rap(1)"},
        {EXECQDRAP, 21, "StanMagazynu_Rap(77,1)"},
        {EXECQDRAP, 22, "ZwrotyDoOdbiorcow(1)"},
        {EXECQDRAP, 23, "FakturaVAT_Rap(1,77)"},
        {EXECQDRAP, 24, "ZestawDokMag_Rap(1)"},
        {EXECQDRAP, 25, "REJESTRDOVEMORA(1)"},
        {EXECQDRAP, 26, "ZlecenieProdukcyjne_Rap(1,77)"},
        {EXECQDRAP, 27, "ANALIZAPRODUKCJI_RAP(77,1)"},
        {EXECQDRAP, 34, "REJESTRDORAKSA(1)"},
        {EXECQDRAP, 36, "REJESTRDORAKSAHURT(1)"},
        {EXECQDRAP, 45, "FakturaVAT_RR_Rap(1,77)"},
        {EXECQDRAP, 46, "FakturaVAT_RR_korekta_Rap(1,77)"},
        {EXECQDRAP, 47, "WZ_ZbiorczeRap(1,77)"},
        {EXECQDRAP, 48, "FakturaWNT_Rap(1,77)"},
        {EXECQDRAP, 49, "FakturaKorygujacaWNT_Rap(1,77)"},
        {EXECQDRAP, 50, "AnalizaPlynnosci_Rap(1,77)"},
        {EXECQDRAP, 52, "NajlepsiOdbiorcy_Rap(1,1)"},
        {EXECQDRAP, 53, "PZ_Rap(1,0,1,77)"},
        {EXECQDRAP, 54, "RO_Rap(1,77)"},
        {EXECQDRAP, 56, "WZ_Rap(1,1,0,77)"},
        {EXECQDRAP, 57, "PZ_Rap(1,1,0,77)"},
        {EXECQDRAP, 58, "PZ_Zbiorcze_Rap(1,0,1,77)"},
        {EXECQDRAP, 59, "StanDostaw_Rap(1)"},
        {EXECQDRAP, 60, "WykazFak_RR_Rap(1)"},
        {EXECQFRAP, 101, "Nota_Rap(1,77)"},
        {EXECQFRAP, 102, "Wezwanie_Rap(1,77)"},
        {EXECQFRAP, 103, "Rozrachunki_skrocone_Rap(1)"},
        {EXECQFRAP, 104, "Saldo_rozliczen_Rap(1)"},
        {EXECQFRAP, 105, "Rozrachunki_bilansowka_szczeg_Rap(1)"},
        {EXECQFRAP, 106, "Rozrachunki_bilansowka_RapOld(1)"},
        {EXECQFRAP, 111, "KPKW_Rap(1,77)"},
        {EXECQFRAP, 112, "PrzelewWgTypu(1,77)"},
        {EXECQFRAP, 113, "K_Rap(1,77)"},
        {EXECQFRAP, 114, "RejOperFin_Rap(1)"},
        {EXECQFRAP, 115, "RaportKasBank_Rap(1,77)"},
        {EXECQFRAP, 116, "RaportKasBank_Rap(1,77)"},
        {EXECQFRAP, 117, "PrzelewWgTypu(1,77)"},
        {EXECQFRAP, 118, "ZestawienieKasBank_Rap(1)"},
        {EXECQFRAP, 121, "Inwentaryzacyjny_Rap(1,77)"},
        {EXECQFRAP, 122, "InwentaryzacyjnyPo_Rap(1,77)"},
        {EXECQFRAP, 123, "SpisZNatury_Rap(1,77)"},
        {EXECQFRAP, 131, "StanMagazynu_Rap(77,1)"},
        {EXECQFRAP, 151, "Aktywnosc_Rap(1)"},
        {EXECQFRAP, 152, "Ranking_Rap(1)"},
        {EXECQFRAP, 153, "Obrot_Pracownika_Rap(1)"},
        {EXECQFRAP, 154, "ListaKontrahentow_Rap(1)"},
        {EXECQFRAP, 155, "crm_listazadan(1)"},
        {EXECQFRAP, 190, "Przecena_Rap(1,77)"},
        {EXECQZRAP, 201, "Zamowienie_od_odbiorcy(1)"},
        {EXECQZRAP, 202, "Zamowienie_do_dostawcy(1)"},
        {EXECQZRAP, 203, "FakturaPROForma_Rap(1)"},
        {EXECQZRAP, 204, "Oferta_imienna_rap(1)"},
        {EXECQZRAP, 205, "FakturaPROForma_Rap(1)"},
        {EXECQZRAP, 206, "Lista_zamowien_rap(1)"},
        {EXECQZRAP, 207, "Specyfikacja_realizacji_rap(1)"},
        {EXECQZRAP, 208, "Stan_zamowien_dla_asort(1)"},
        {EXECQZRAP, 209, "Historia_zamowien(1)"},
        {EXECQZRAP, 210, "RaportKontroliSystemu_Rap(1,77)"},
        {EXECVRRAP, 301, "VR_drs_pozycje_Rap1(1,0)"},
        {EXECVRRAP, 302, "VR_drs_pozycje_Rap2(1,77)"},
        {EXECVRRAP, 303, "VR_drs_pozycje_Rap3(1,77)"},
        {EXECVRRAP, 310, "RankingTowarow_Rap(1)"},
    };
    for (const RouteCase& c : cases) {
        calls.clear();
        // The dispatcher takes id, document, preview, which is not the order most procedures
        // receive them in. Distinct values, 77 and 1, make a swap visible in the recorded text.
        c.dispatcher(c.id, 77, 1);
        // Stops the test here when nothing or more than one procedure ran, because the next line
        // indexes calls[0].
        ASSERT_EQ(calls.size(), 1u) << "id " << c.id;
        EXPECT_EQ(calls[0].text, c.call) << "id " << c.id;
        // The route from id to family must agree with the family that really holds the id, since a
        // caller may start from the id alone.
        EXPECT_EQ(dispatcherFor(c.id), c.dispatcher) << "id " << c.id;
    }
}

// Covers three kinds of id that must fall through quietly: gaps inside a family's range such as 30
// or 51, ids of another family such as 1 given to EXECQFRAP, and fractions. 11.5 must not be
// rounded or cut to 11, which would run NajlepsiOdbiorcy_Rap.
TEST_F(Dispatch, IdsWithoutAPrintoutRunNothing) {
    for (double id : {30.0, 51.0, 55.0, 100.0}) {
        EXECQDRAP(id, 77, 0);
    }
    for (double id : {107.0, 200.0, 1.0}) {
        EXECQFRAP(id, 77, 0);
    }
    EXECQZRAP(299, 77, 0);
    EXECQDRAP(11.5, 77, 0);
    EXECVRRAP(304, 77, 0);
    EXECVRRAP(11, 77, 0);
    EXPECT_TRUE(calls.empty());
    // Ids outside 1 to 400 have no family. The id is a double, so the limits are tried with
    // fractions too: 0.5 is below the first family and 400.5 is above the last.
    for (double id : {0.0, -1.0, 0.5, 400.5, 401.0}) {
        EXPECT_EQ(dispatcherFor(id), nullptr) << id;
    }
    // The upper limit of a family belongs to it: 100 is still EXECQDRAP and 101 is already
    // EXECQFRAP. The answer goes by range and not by the existence of a printout, as 100 has a
    // dispatcher here although it runs nothing above.
    EXPECT_EQ(dispatcherFor(100), &EXECQDRAP);
    EXPECT_EQ(dispatcherFor(101), &EXECQFRAP);
    EXPECT_EQ(dispatcherFor(300), &EXECQZRAP);
    EXPECT_EQ(dispatcherFor(400), &EXECVRRAP);
}

TEST_F(Dispatch, AProcedureNotBuiltYetRunsNothingAndLocksNothing) {
    clearReportRegistry();
    // With the lock switched on and an unlocked row present, only the missing procedure can keep
    // the row at 0.
    vorrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
    sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, DOK_ZABLOKOWANY) values (77, 0)");
    temba::GLOBALRESPONSE = temba::RequestCompleted;  // left by an earlier run
    EXECQDRAP(1, 77, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(rows("select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY"), std::vector<std::string>{"0"});
}

// The registry knows the allowed names and the signature of each, and refuses a mismatch at
// registration with std::invalid_argument, before any dispatch could pass arguments in the wrong
// places.
TEST_F(Dispatch, RegistrationKeepsToTheTablesNamesAndArgumentOrders) {
    EXPECT_THROW(registerReportProcedure("Nieznany_Rap", ReportPreview([](std::uint8_t) {})),
                 std::invalid_argument);
    EXPECT_THROW(registerReportProcedure("StanMagazynu_Rap",
                                         ReportPreviewDocument([](std::uint8_t, double) {})),
                 std::invalid_argument)
        << "StanMagazynu_Rap takes the document id first";
    EXPECT_NO_THROW(registerReportProcedure("SpisArkusz_Rap",
                                            ReportPreviewDocument([](std::uint8_t, double) {})));
}

TEST_F(Dispatch, BillModeLastsOnlyForTheCallOfReport23) {
    responseToLeave = temba::RequestCancelled;
    EXECQDRAP(23, 77, 0);
    EXECQDRAP(1, 77, 0);
    ASSERT_EQ(calls.size(), 2u);
    // The records are taken inside the procedure call. They show the mode set to 1 before
    // FakturaVAT_Rap ran for id 23, and back at 0 when the same procedure ran for id 1.
    EXPECT_EQ(calls[0].trybRachunku, 1);
    EXPECT_EQ(calls[1].trybRachunku, 0);
    EXPECT_EQ(app::outputState().TrybRachunku, 0) << "reset also after a cancelled printout";
}

TEST_F(Dispatch, StocktakingSheetWithoutPricesFollowsTheVariant) {
    // The variant is initialised once for report 123. Each later write of "Ceny" changes what the
    // next call with the same id chooses: "bezcen" leads to SpisArkusz_Rap and the other values
    // tried here to SpisZNatury_Rap.
    vorrun::INICJUJWARIANT(123, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Ceny", "bezcen");
    EXECQFRAP(123, 77, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Ceny", "zcenami");
    EXECQFRAP(123, 77, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Ceny", "bezcen  ");  // trailing blanks aside
    EXECQFRAP(123, 77, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Ceny", "Bezcen");  // the case counts
    EXECQFRAP(123, 77, 0);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "SpisArkusz_Rap(0,77)");
    EXPECT_EQ(calls[1].text, "SpisZNatury_Rap(0,77)");
    EXPECT_EQ(calls[2].text, "SpisArkusz_Rap(0,77)");
    EXPECT_EQ(calls[3].text, "SpisZNatury_Rap(0,77)");
}

// For the QD and QZ families the output mode is the opposite of the e-mail switch: EMAILRAPORT 1
// gives 0, and 0 gives 1. The value is read from the record, so it is the mode the procedure saw
// and not one restored later.
TEST_F(Dispatch, DocumentAndOrderFamiliesTakeTheOutputModeFromTheEmailSwitch) {
    struct Case {
        Dispatcher dispatcher;
        double id;
        std::uint8_t email;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {EXECQDRAP, 11, 1, 0},  {EXECQDRAP, 11, 0, 1},  {EXECQZRAP, 201, 1, 0},
        {EXECQZRAP, 201, 0, 1}, {EXECQFRAP, 103, 1, 1},  // QF leaves what the window set
    };
    for (const Case& c : cases) {
        calls.clear();
        // Starting from true makes the dispatcher's own write visible: id 11 with e-mail 1 must
        // turn it to 0, while id 103 with the same switch must still show 1.
        app::outputState().setTrybWyjscia(true);
        temba::glo().EMAILRAPORT = c.email;
        c.dispatcher(c.id, 0, 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].trybWyjscia, c.expected) << "id " << c.id << " e-mail " << int(c.email);
    }
}

TEST_F(Dispatch, OrderPrintoutsGetTheirOptionsSetBeforeTheCall) {
    std::vector<OpcjeWydrukuQZ> seen;
    for (const char* name : {"FakturaPROForma_Rap", "Lista_zamowien_rap"}) {
        registerReportProcedure(
            name, ReportPreview([&](std::uint8_t) { seen.push_back(readOpcjeWydrukuQZ()); }));
    }
    // Ids 203 and 205 run the same procedure with the same arguments, so FAKTURA, 1 or 2, is the
    // only thing that tells the two printouts apart.
    EXECQZRAP(203, 0, 0);
    EXECQZRAP(205, 0, 0);
    EXECQZRAP(206, 0, 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].FAKTURA, 1);
    EXPECT_EQ(seen[1].FAKTURA, 2);
    EXPECT_EQ(seen[2].SUMA, 1);
}

// Lock after print on the embedded database. Document 77 of every kind is unlocked; warehouse
// documents 501 and 502 belong to trade document 77, 503 to trade document 78.
class LockAfterPrint : public RunTest {
  protected:
    // The base SetUp must come first, as it creates the database these inserts go into.
    void SetUp() override {
        RunTest::SetUp();
        sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, DOK_ZABLOKOWANY) values "
            "(77,0),(78,0)");
        // Warehouse document 77 belongs to trade document 5 on purpose. A lock by the document's
        // own id gives M77 and a lock by trade document gives M501 M502, so the two ways never
        // show the same result.
        sql("insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_DOKUMENTU_HANDLOWEGO, "
            "DOK_ZABLOKOWANY) values (77,5,0),(501,77,0),(502,77,0),(503,78,0)");
        sql("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, DOK_ZABLOKOWANY) values "
            "(77,0)");
        sql("insert into ZAMOWIENIE (ID_ZAMOWIENIA, DOK_ZABLOKOWANY) values (77,0)");
        for (const char* key :
             {"BlokDokHanPoDruk", "BlokDokMagPoDruk", "BlokDokFinPoDruk", "BlokDokZamPoDruk"}) {
            vorrun::USTAWPARAMKONF("s", key, "Tak");
        }
    }

    // The locked documents: H trade, M warehouse, F financial, Z orders.
    std::string locked() {
        std::string out;
        for (const std::string& row :
             rows("select 'H'+cast(ID_DOKUMENTU_HANDLOWEGO as varchar(10)) from DOKUMENT_HANDLOWY "
                  "where "
                  "DOK_ZABLOKOWANY=1 union all select 'M'+cast(ID_DOK_MAGAZYNOWEGO as varchar(10)) "
                  "from "
                  "DOKUMENT_MAGAZYNOWY where DOK_ZABLOKOWANY=1 union all select "
                  "'F'+cast(ID_DOKUMENTU_FINANSOWEGO as varchar(10)) from DOKUMENT_FINANSOWY where "
                  "DOK_ZABLOKOWANY=1 "
                  "union all select 'Z'+cast(ID_ZAMOWIENIA as varchar(10)) from ZAMOWIENIE where "
                  "DOK_ZABLOKOWANY=1")) {
            // The blank goes before every row except the first, so nothing locked gives "" and two
            // rows give "M501 M502".
            out += (out.empty() ? "" : " ") + row;
        }
        return out;
    }
};

TEST_F(LockAfterPrint, EachSetLocksItsDocumentWhenPrintedAndSwitchedOn) {
    struct Case {
        Dispatcher dispatcher;
        double id;
        const char* context;
        int response;
        std::uint8_t email;
        bool prepared;
        const char* expected;
    };
    // A document counts as printed when the response is 1, or when it is 2 but the run was an
    // e-mail run and a message was prepared; a prepared message without the e-mail switch does not
    // count. For warehouse printouts the context picks the key: "QD_FV_S" locks every warehouse
    // document of trade document 77, while "QD_WZ" or an empty context locks warehouse document 77
    // itself. The context must match in full and in case, with trailing blanks ignored.
    const Case cases[] = {
        {EXECQDRAP, 1, "", 1, 0, false, "H77"},
        {EXECQDRAP, 5, "", 1, 0, false, "H77"},
        {EXECQDRAP, 23, "", 1, 0, false, "H77"},
        {EXECQDRAP, 49, "", 1, 0, false, "H77"},
        {EXECQDRAP, 54, "", 1, 0, false, ""},
        {EXECQDRAP, 11, "", 1, 0, false, ""},
        {EXECQDRAP, 3, "", 1, 0, false, "M77"},
        {EXECQDRAP, 53, "QD_WZ", 1, 0, false, "M77"},
        {EXECQDRAP, 3, "QD_FV_S", 1, 0, false, "M501 M502"},
        {EXECQDRAP, 4, "QZ_FVRR_Z", 1, 0, false, "M501 M502"},
        {EXECQDRAP, 16, "QD_FVk_S", 1, 0, false, "M501 M502"},
        {EXECQDRAP, 3, "QD_FV_S   ", 1, 0, false, "M501 M502"},
        {EXECQDRAP, 3, "qd_fv_s", 1, 0, false, "M77"},
        {EXECQDRAP, 3, "QD_FV_S_Dom", 1, 0, false, "M77"},
        {EXECQDRAP, 56, "", 1, 0, false, ""},
        {EXECQDRAP, 57, "", 1, 0, false, ""},
        {EXECQDRAP, 1, "", 2, 0, false, ""},    // a preview closed without printing
        {EXECQDRAP, 1, "", 2, 1, false, ""},    // an e-mail run refused or cancelled
        {EXECQDRAP, 1, "", 2, 1, true, "H77"},  // an e-mail message prepared
        {EXECQDRAP, 1, "", 2, 0, true, ""},
        {EXECQFRAP, 111, "", 1, 0, false, "F77"},
        {EXECQFRAP, 117, "", 2, 1, true, "F77"},
        {EXECQFRAP, 114, "", 1, 0, false, ""},
        {EXECQZRAP, 202, "", 1, 0, false, "Z77"},
        {EXECQZRAP, 201, "", 2, 1, false, ""},
        {EXECQZRAP, 203, "", 1, 0, false, ""},
        {EXECVRRAP, 302, "", 1, 0, false, ""},
    };
    for (const Case& c : cases) {
        // The four tables are unlocked again on each pass, otherwise a lock from the case before
        // would show up in this one's result.
        sql("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY=0");
        sql("update DOKUMENT_MAGAZYNOWY set DOK_ZABLOKOWANY=0");
        sql("update DOKUMENT_FINANSOWY set DOK_ZABLOKOWANY=0");
        sql("update ZAMOWIENIE set DOK_ZABLOKOWANY=0");
        temba::parametryRaportu().KONTEKST = c.context;
        temba::glo().EMAILRAPORT = c.email;
        responseToLeave = c.response;
        emailToPrepare = c.prepared;
        c.dispatcher(c.id, 77, 0);
        EXPECT_EQ(locked(), c.expected)
            << "id " << c.id << " context '" << c.context << "' response " << c.response
            << " e-mail " << int(c.email) << " prepared " << c.prepared;
    }
}

TEST_F(LockAfterPrint, SwitchOffLocksNothing) {
    // Overwrites the "Tak" that SetUp stored under each of the four keys.
    for (const char* key :
         {"BlokDokHanPoDruk", "BlokDokMagPoDruk", "BlokDokFinPoDruk", "BlokDokZamPoDruk"}) {
        vorrun::USTAWPARAMKONF("s", key, "Nie");
    }
    EXECQDRAP(1, 77, 0);
    EXECQDRAP(3, 77, 0);
    EXECQFRAP(111, 77, 0);
    EXECQZRAP(201, 77, 0);
    EXPECT_EQ(locked(), "");
    // The procedures still ran, so the switch governs the lock and not the printing.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(LockAfterPrint, StatementsKeepTheirExactText) {
    // This context makes id 15 lock by id_dokumentu_handlowego, while id 1 locks the trade
    // document by its own key whatever the context says.
    temba::parametryRaportu().KONTEKST = "QD_FV_W";
    EXECQDRAP(1, 77, 0);
    EXECQDRAP(15, 77, 0);
    EXECQFRAP(113, 77, 0);
    EXECQZRAP(202, 77, 0);
    // The full list is compared in order of execution, so an additional lock would fail as well as
    // a changed one. The two blanks before "where" are part of the expected text, and the
    // condition dok_zablokowany=0 leaves rows that are already locked untouched. The fixture's own
    // sql() goes straight to the database and is not recorded.
    EXPECT_EQ(statementsContaining("set dok_zablokowany=1"),
              (std::vector<std::string>{
                  "update dokument_handlowy with (rowlock) set dok_zablokowany=1  where "
                  "id_dokumentu_handlowego=77 and dok_zablokowany=0",
                  "update dokument_magazynowy with (rowlock) set dok_zablokowany=1  where "
                  "id_dokumentu_handlowego=77 and dok_zablokowany=0",
                  "update dokument_finansowy with (rowlock) set dok_zablokowany=1  where "
                  "id_dokumentu_finansowego=77 and dok_zablokowany=0",
                  "update zamowienie with (rowlock) set dok_zablokowany=1  where id_zamowienia=77 "
                  "and dok_zablokowany=0"}));
}

}  // namespace
}  // namespace qv::framework
