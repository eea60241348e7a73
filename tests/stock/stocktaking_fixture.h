#pragma once
// The stocktaking printouts are tested on a small company in a private in-memory database with
// the whole schema: warehouse "MG" and the stocktaking document "INW 1/2026" (id 500) whose
// rows cover a rise 5→7 and a fall 5→3 of one article (two deliveries, purchase price 2,00), a
// stock of 10 in a unit of factor 4 (default sale price 3,00), 0/0, 0/4, 2/0, a negative stock,
// an article whose default price is in EUR (10,00 at 4,1234), one without a default price and
// one with a name of 60 characters. Tests change what they need with SQL and the variant, run a
// printout with a scripted user and read the pages it previewed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::stock::testing {

// 15 December 2026.
inline constexpr std::int32_t kDzien = 82532;
inline constexpr double kDocument = 500;

inline constexpr const char* kStocktaking = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG');
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Detaliczna'), (1, 2, 'Eksportowa');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     KOD_KRESKOWY, PLU, JEDNOSTKA, ID_CENY_DOM)
values (100, 1, 'Wiertarka', 'K-100', 'H-300', '5901234123457', '77', 'szt', 1),
       (101, 1, 'Śruba', 'K-101', 'H-200', '', '', 'op', 1),
       (102, 1, 'Farba', 'K-102', 'H-100', '', '', 'l', 2),
       (103, 1, 'Zestaw bez ceny', 'K-103', '', '', '', 'kpl', null),
       (104, 1, 'Młotowiertarka akumulatorowa z zestawem wierteł i latarką LED', 'K-104', '', '', '',
        'szt', 1);
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO,
                           SYM_WALUTY, KURS)
values (1, 100, 1, 3.00, 3.69, '', null), (2, 101, 1, 3.00, 3.69, '', null),
       (3, 102, 2, 10.00, 12.30, 'EUR', 4.1234), (4, 104, 1, 1.00, 1.23, '', null),
       (5, 102, 1, 99.00, 99.00, '', null);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA)
values (500, 1, 1, 'INW 1/2026', 82532);
insert into REM_ARTYKUL (ID_REM, ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU, NAZWA, JEDNOSTKA, STAN,
                         STAN_PO, PRZELICZNIK, CENA_ZAKUPU_NETTO, CENA_ZAKUPU_BRUTTO,
                         DATA_DOSTAWY, INDEKS_KATALOGOWY, INDEKS_HANDLOWY)
values (1, 500, 100, 'Wiertarka', 'szt', 5, 7, 1, 2.00, 2.46, 82500, 'K-100', 'H-300'),
       (2, 500, 100, 'Wiertarka', 'szt', 5, 3, 1, 2.00, 2.46, 82510, 'K-100', 'H-300'),
       (3, 500, 101, 'Śruba', 'op', 10, 10, 4, 1.50, 1.85, 82500, 'K-101', 'H-200'),
       (4, 500, 102, 'Farba', 'l', 0, 0, 1, 8.00, 9.84, 82500, 'K-102', 'H-100'),
       (5, 500, 103, 'Zestaw bez ceny', 'kpl', 0, 4, 1, 5.00, 6.15, 82500, 'K-103', ''),
       (6, 500, 104, 'Młotowiertarka akumulatorowa z zestawem wierteł i latarką LED', 'szt',
        2, 0, 1, 1.00, 1.23, 82500, 'K-104', ''),
       (7, 500, 100, 'Wiertarka', 'szt', -1, -1, 1, 2.00, 2.46, 82520, 'K-100', 'H-300');
)sql";

class StocktakingFixture : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_stocktaking", kStocktaking);
        temba::glo().WAL_BAZOWA = "PLN";
        temba::glo().WERSJABAZY = "3.1.8610";
    }

    void TearDown() override {
        vorrun::INICJUJWARIANT(0, 0);
        closeCompany();
    }

    // Makes a variant of the report current with these values (nothing saved reads as empty).
    void variant(double report, const std::vector<std::pair<std::string, std::string>>& values) {
        vorrun::INICJUJWARIANT(report, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
    }

    // Runs a printout of the document as a preview with the user's script; the response.
    int print(void (*printout)(std::uint8_t, double), double document = kDocument,
              const std::string& script = {}) {
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        printout(1, document);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }

    // The texts a control printed, in print order, without trailing blanks.
    std::vector<std::string> texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    std::string text(std::string_view control) const {
        const std::vector<std::string> all = texts(control);
        return all.empty() ? std::string("<none>") : all.back();
    }
    // How many times a band printed something.
    std::size_t printed(std::string_view band) const {
        std::size_t count = 0;
        for (const report::Page& page : pages_.pages) {
            std::string last;
            for (const report::PageItem& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        if (i.band == band && last != band) {
                            ++count;
                        }
                        last = i.band;
                    },
                    item);
            }
        }
        return count;
    }
    bool shown(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

}  // namespace qv::stock::testing
