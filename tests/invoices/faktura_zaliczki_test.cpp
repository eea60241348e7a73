// The advance sections and the amounts to pay of chain invoices, on the demo database's chains
// in a private in-memory copy (changed with SQL where a case needs it), and the total discount
// line on the small company's invoice.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/demo/demo.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/invoices/faktura_fixture.h"

namespace qv::invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

// An amount as the printout shows it: a leading minus, blanks between thousands, a decimal
// comma.
std::string kwota(double value) {
    const long long grosze = std::llround(std::fabs(value) * 100);
    const std::string cyfry = std::to_string(grosze / 100);
    std::string calosc;
    for (std::size_t i = 0; i < cyfry.size(); ++i) {
        if (i > 0 && (cyfry.size() - i) % 3 == 0) {
            calosc += ' ';
        }
        calosc += cyfry[i];
    }
    char reszta[4];
    std::snprintf(reszta, sizeof reszta, "%02lld", grosze % 100);
    return (value < 0 && grosze > 0 ? "-" : "") + calosc + "," + reszta;
}

// The number of an amount so shown.
double zTekstu(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c != ' ') {
            plain += c == ',' ? '.' : c;
        }
    }
    return std::stod(plain);
}

// A day number of the database (day 4 is 1 January 1801) as dd.mm.yyyy.
std::string data(long long dzien) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{year{1800} / December / 28} + days{dzien}};
    char out[16];
    std::snprintf(out, sizeof out, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return out;
}

// The demo database's advance chains, each test on a copy of its own.
class LancuchyDemo : public FakturaTest {
  protected:
    void SetUp() override {
        FakturaTest::SetUp();
        sqlite_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::demo::generate(*sqlite_, db::demo::Options{});
        db::setCurrentConnection(sqlite_);
    }
    std::string wartosc(const std::string& select) {
        auto cursor = sqlite_->run(select);
        return cursor->next() ? cursor->text(0) : std::string();
    }
    double liczba(const std::string& select) {
        const std::string text = wartosc(select);
        return text.empty() ? 0 : std::stod(text);
    }
    std::string pole(const std::string& kolumna, double dokument) {
        return wartosc("select " + kolumna +
                       " from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" +
                       std::to_string(static_cast<long long>(dokument)));
    }
    // The first (or last) chain document of a condition on d, in a chain whose link names a
    // first advance invoice.
    double dokument(const std::string& warunek, const char* ktory = "min") {
        return liczba(std::string("select ") + ktory +
                      "(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
                      "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 "
                      "and t.SYGNATURA = 'FV' and exists (select 1 from DOKUMENT_HANDLOWY f where "
                      "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG and f.ID_FZAL_ORG = "
                      "f.ID_DOKUMENTU_HANDLOWEGO and f.TRYBREJESTRACJI = 3) and " +
                      warunek);
    }
    // Date and number of a chain document as section A starts its row.
    std::string naglowekWiersza(double id) {
        return data(std::stoll(pole("DATA_WYSTAWIENIA", id))) + "  " + pole("NUMER", id) + " ";
    }
};

// The gross chain's second advance invoice is unpaid; before it, the first was paid and then
// partly paid back by its correction.
TEST_F(LancuchyDemo, AReturnedAdvanceIsACorrectionAndAnUnpaidOneHasNoPayment) {
    const double druga = dokument(
        "d.BRUTTO_NETTO = 'Brutto' and d.TRYBREJESTRACJI = 3 and "
        "d.ID_DOKUMENTU_HANDLOWEGO <> d.ID_FZAL_ORG",
        "max");
    ASSERT_GT(druga, 0);
    const double pierwsza = std::stod(pole("ID_FZAL_ORG", druga));
    const double korekta =
        liczba("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY where ID_FZAL_ORG = " +
               std::to_string(static_cast<long long>(pierwsza)) +
               " and ID_DOKUMENTU_HANDLOWEGO > ID_FZAL_ORG and ID_DOKUMENTU_HANDLOWEGO < " +
               std::to_string(static_cast<long long>(druga)));
    ASSERT_GT(korekta, 0);
    struct Przypadek {
        const char* zaliczkaZadatek;
        std::string korekta;
        std::string tytul;
    };
    const Przypadek przypadki[] = {
        {"0", "korekta zaliczki", "zaliczki do zamówienia wg w/w specyfikacji"},
        {"1", " korekta zadatku", "zadatku do zamówienia wg w/w specyfikacji"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.zaliczkaZadatek);
        previewer_ = PageKeeper{};
        opcja("ZaliczkaZadatek", p.zaliczkaZadatek);
        ASSERT_EQ(drukuj(druga), temba::RequestCompleted);
        EXPECT_EQ(teksty("TRESC_FZAL"),  // The page keeps no trailing blanks.
                  (Teksty{naglowekWiersza(pierwsza).substr(0, naglowekWiersza(pierwsza).size() - 1),
                          naglowekWiersza(korekta) + p.korekta, p.tytul}));
        const Teksty dokumentyFin = teksty("NRDOKFIN_FZAL");
        ASSERT_EQ(dokumentyFin.size(), 3u);
        EXPECT_EQ(dokumentyFin[0].rfind("KP ", 0), 0u) << dokumentyFin[0];
        EXPECT_EQ(dokumentyFin[1].rfind("KW ", 0), 0u) << dokumentyFin[1];
        EXPECT_EQ(dokumentyFin[2], "            brak płatności!");
        const Teksty kwoty = teksty("KWOTA_FZAL");
        ASSERT_EQ(kwoty.size(), 3u);
        EXPECT_EQ(kwoty[1].front(), '-') << "the money paid back";
        EXPECT_EQ(kwoty[2], "0,00");
    }
}

// An earlier advance invoice of the chain that nothing paid counts with its own amount, the
// gross of its advance rows.
TEST_F(LancuchyDemo, AnUnpaidEarlierAdvanceCountsWithItsOwnAmount) {
    const double koncowa =
        dokument("d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 0 and d.DOK_KOREKTY is null");
    ASSERT_GT(koncowa, 0);
    const std::string lacze = pole("ID_FZAL_ORG", koncowa);
    const std::string druga = wartosc(
        "select max(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where TRYBREJESTRACJI = 3 "
        "and ID_FZAL_ORG = " +
        lacze + " and ID_DOKUMENTU_HANDLOWEGO < " +
        std::to_string(static_cast<long long>(koncowa)));
    ASSERT_FALSE(druga.empty());
    sql("delete from INTER_FIN_ROZRACH where ID_ROZRACHUNKU in (select ID_ROZRACHUNKU from "
        "ROZRACHUNEK where TYP_DOK = 'h' and ID_DOKUMENTU = " +
        druga + ")");
    const double wlasna =
        liczba("select sum(NETTO + VAT) from INTER_DOKH_VAT_FZAL where ID_DOKUMENTU_HANDLOWEGO = " +
               druga);
    ASSERT_EQ(drukuj(koncowa), temba::RequestCompleted);
    const Teksty dokumentyFin = teksty("NRDOKFIN_FZAL");
    const Teksty kwoty = teksty("KWOTA_FZAL");
    ASSERT_EQ(dokumentyFin.size(), 2u);
    ASSERT_EQ(kwoty.size(), 2u);
    EXPECT_NE(dokumentyFin[0], "            brak płatności!");
    EXPECT_EQ(dokumentyFin[1], "            brak płatności!");
    EXPECT_EQ(kwoty[1], kwota(wlasna));
    EXPECT_EQ(tekst("RAZEM_FZAL"), kwota(zTekstu(kwoty[0]) + wlasna));
}

// A final invoice's amount to pay is its total less the chain's advances; what remains of it
// is that amount less the current payment, the advances not taken off twice. With packaging
// the amount to pay is the document's own gross value, and the advances come off it.
TEST_F(LancuchyDemo, AFinalInvoiceOwesItsAmountToPayLessTheCurrentPayment) {
    const double koncowa =
        dokument("d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 0 and d.DOK_KOREKTY is null");
    ASSERT_GT(koncowa, 0);
    const std::string id = std::to_string(static_cast<long long>(koncowa));
    const double brutto = std::stod(pole("WARTOSC_BRUTTO", koncowa));
    const double zaplacono = std::stod(pole("ZAPLACONO", koncowa));
    const double zaliczki = std::stod(pole("ZALICZKI", koncowa));
    ASSERT_GT(zaliczki, 0);
    ASSERT_GT(zaplacono, zaliczki) << "the final invoice is partly paid";
    struct Przypadek {
        const char* nazwa;
        std::string sql;
        double doZaplaty;
        double pozostalo;
    };
    const Przypadek przypadki[] = {
        {"bez opakowań", "", brutto - zaliczki, brutto - zaplacono},
        {"z opakowaniem",
         "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
         "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, "
         "WARTOSC_NETTO, WARTOSC_BRUTTO, RODZAJ_ARTYKULU, OPAKOWANIA_PRZYJETO, "
         "OPAKOWANIA_WYDANO) select max(ID_POZ_DOK_MAG) + 1, " +
             id +
             ", (select min(ID_ARTYKULU) from ARTYKUL), 2, 'szt', 1, '23', 2.50, 3.08, 5, 6.15, "
             "'O', 0, 2 from "
             "POZYCJA_DOKUMENTU_MAGAZYNOWEGO;"
             "update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO = WARTOSC_BRUTTO + 6.15 where "
             "ID_DOKUMENTU_HANDLOWEGO = " +
             id,
         brutto + 6.15, brutto + 6.15 - zaplacono},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        sql(p.sql);
        ASSERT_EQ(drukuj(koncowa), temba::RequestCompleted);
        EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: " + kwota(p.doZaplaty) + " zł");
        EXPECT_EQ(tekst("WPLATA_BIEZACA"), kwota(zaplacono - zaliczki));
        EXPECT_EQ(tekst("ZALICZKI:2"), kwota(zaliczki));
        EXPECT_EQ(tekst("POZOSTALO"), kwota(p.pozostalo));
        EXPECT_EQ(tekst("STRING136"), "<none>") << "something is still owed";
    }
}

// The order numbers of an advance invoice come through its positions' advance order link.
TEST_F(LancuchyDemo, AnAdvanceInvoiceListsTheOrdersOfItsAdvancePositions) {
    const double pierwsza = dokument(
        "d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 3 and "
        "d.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG");
    ASSERT_GT(pierwsza, 0);
    const std::string id = std::to_string(static_cast<long long>(pierwsza));
    const std::string numer = wartosc(
        "select z.NUMER from ZAMOWIENIE z where z.ID_ZAMOWIENIA in (select o.ID_ZAMOWIENIA from "
        "POZYCJA_ZAMOWIENIA o join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_POZ_ZAM_ZAL = "
        "o.ID_POZYCJI_ZAMOWIENIA where p.ID_DOK_HANDLOWEGO = " +
        id + ")");
    const std::string klienta =
        wartosc("select z.NR_ZAMOWIENIA_KLIENTA from ZAMOWIENIE z where z.NUMER = '" + numer + "'");
    ASSERT_FALSE(numer.empty());
    ASSERT_FALSE(klienta.empty());
    opcja("DrukujSpecZamKli", "3");
    ASSERT_EQ(drukuj(pierwsza), temba::RequestCompleted);
    const Teksty linie = teksty("LINIAOPISU:2");
    ASSERT_GE(linie.size(), 2u);
    EXPECT_EQ(linie[linie.size() - 2], "Numery zamówień rozliczanych fakturą:");
    EXPECT_EQ(linie.back(), std::string(10, ' ') + numer + "   " + klienta);
}

// The total discount: the gross values after discount less the values at the undiscounted
// gross prices, a discount below 0, a mark-up above it, nothing at 0.
TEST_F(FakturaTest, TotalDiscountOrMarkUp) {
    struct Przypadek {
        const char* nazwa;
        const char* sql;
        Teksty linie;
    };
    const Przypadek przypadki[] = {
        {"rabat", "", {"Udzielono łącznego rabatu brutto: -12,30 zł"}},
        {"narzut",
         "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_BRUTTO = 246 where ID_POZ_DOK_MAG = "
         "1001; update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_BRUTTO = 250 where "
         "ID_POZ_DOK_MAG = 1002;",
         {"Udzielono łącznego narzutu brutto: 4,00 zł"}},
        {"zero",
         "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_BRUTTO = 246 where ID_POZ_DOK_MAG in "
         "(1001, 1002);",
         {}},
        {"faktura zaliczkowa",
         "update DOKUMENT_HANDLOWY set TRYBREJESTRACJI = 3 where ID_DOKUMENTU_HANDLOWEGO = 500;",
         {"Udzielono łącznego rabatu brutto wg specyfikacji faktury: -12,30 zł"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        sql(p.sql);
        opcja("DrukujKwoteRabatu", "1");
        ASSERT_EQ(drukuj(500), temba::RequestCompleted);
        EXPECT_EQ(teksty("LINIAOPISU:2"), p.linie);
    }
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// The column headings of the advance summaries: their frames start where the value columns
// start and lose the width they moved by.
TEST_F(LancuchyDemo, TheAdvanceSummariesHeadOnlyTheValueColumns) {
    const double koncowa =
        dokument("d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 0 and d.DOK_KOREKTY is null");
    const double druga = dokument(
        "d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 3 and "
        "d.ID_DOKUMENTU_HANDLOWEGO <> d.ID_FZAL_ORG");
    struct Przypadek {
        const char* nazwa;
        double dokument;
        const char* podsumowanie2Fzal;
        std::size_t naglowki;
    };
    const Przypadek przypadki[] = {
        {"końcowa", koncowa, "0", 2},
        {"druga zaliczka z drugim podsumowaniem", druga, "1", 3},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ASSERT_GT(p.dokument, 0);
        previewer_ = PageKeeper{};
        opcja("Podsumowanie2Fzal", p.podsumowanie2Fzal);
        ASSERT_EQ(drukuj(p.dokument), temba::RequestCompleted);
        std::vector<report::BoxItem> ramki;
        for (const report::Page& page : previewer_.pages) {
            for (const report::PageItem& item : page.items) {
                const auto* box = std::get_if<report::BoxItem>(&item);
                if (box != nullptr && box->band == "NAGLOWEKPOZYCJI" && box->control == "BOX1:4") {
                    ramki.push_back(*box);
                }
            }
        }
        ASSERT_EQ(ramki.size(), p.naglowki);
        for (std::size_t i = 1; i < ramki.size(); ++i) {
            EXPECT_EQ(ramki[i].at.x, ramki[0].at.x + 5156) << i;
            EXPECT_EQ(ramki[i].at.width, ramki[0].at.width - 5156) << i;
        }
    }
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// In text mode the advance sections hand their bands to the text printer with their flags:
// the spacing line (0, 1), the headings (0, 0), the table's heading (1) and rows and total (0).
TEST_F(LancuchyDemo, TextModeHandsTheAdvanceBandsToTheTextPrinter) {
    const double koncowa =
        dokument("d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 0 and d.DOK_KOREKTY is null");
    ASSERT_GT(koncowa, 0);
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    drukuj(koncowa);
    temba::glo().DRUKUJTEKSTOWO = 0;
    Teksty wywolania;
    bool poPozycjach = false;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        if (call.rfind("ANALIZUJRAPORTTXT", 0) != 0) {
            continue;
        }
        // Without the heights, which are the layout's.
        const auto przecinek = call.find(',', call.find(',') + 1);
        const std::string bez =
            call.substr(0, przecinek) + call.substr(call.find_first_of(",)", przecinek + 1));
        if (bez.rfind("ANALIZUJRAPORTTXT(PODSUMOWANIEVAT,", 0) == 0 && !poPozycjach) {
            poPozycjach = true;
            continue;
        }
        if (poPozycjach) {
            wywolania.push_back(bez);
            if (bez.rfind("ANALIZUJRAPORTTXT(DOZAPLATY,", 0) == 0) {
                break;
            }
        }
    }
    const Teksty oczekiwane = {"ANALIZUJRAPORTTXT(DOKMAG,100,0,1)",
                               "ANALIZUJRAPORTTXT(NAGLOWEKDOKMAG,100,0,0)",
                               "ANALIZUJRAPORTTXT(FZAL_NAG_NALEZNOSCI,100,1)",
                               "ANALIZUJRAPORTTXT(FZAL_POZ_NALEZNOSCI,100,0)",
                               "ANALIZUJRAPORTTXT(FZAL_POZ_NALEZNOSCI,100,0)",
                               "ANALIZUJRAPORTTXT(FZAL_RAZEM_NALEZNOSCI,100,0)",
                               "ANALIZUJRAPORTTXT(DOKMAG,100,0,1)",
                               "ANALIZUJRAPORTTXT(NAGLOWEKDOKMAG,100,0,0)",
                               "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI,100,1)",
                               "ANALIZUJRAPORTTXT(PODSUMOWANIE,100,0)",
                               "ANALIZUJRAPORTTXT(SEKCJAVAT,100,0)",
                               "ANALIZUJRAPORTTXT(SEKCJAVAT,100,0)",
                               "ANALIZUJRAPORTTXT(PODSUMOWANIEVAT,100,0)",
                               "ANALIZUJRAPORTTXT(DOZAPLATY,100,2,1)"};
    EXPECT_EQ(wywolania, oczekiwane);
}

}  // namespace
}  // namespace qv::invoices::testing
