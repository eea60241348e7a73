#pragma once
// The stock level report is tested on a small warehouse in a private in-memory database with
// the whole schema. Warehouse 1 of company 1 holds:
//   100 "Wiertarka" (category tree Narzędzia > Elektro > Wiertarki), storage unit "szt", sales
//       unit "opak" of 10, purchase unit "karton" of 5; stock 20; purchase price 100,00 net,
//       123,00 gross; a promotion from the day before to the day after 15.12.2026 at 90,00 net;
//       selling price 150,00 in list 1 ("Detaliczna") and 40,00 EUR in list 2 ("Eksport");
//       contractor 20 has it at 140,00 under its own name and index; deliveries: 25 received
//       on 5.12.2026 (5 of them issued on 10.12.2026), 4 at 95,00 on the same document (all
//       issued on 10.12.2026) and 10 on 18.12.2026;
//   101 "Klej" (category Chemia) in "kg", a unit without a factor; stock 0;
//   102 "Młotek" (category Narzędzia), stock -2, purchase price 30,00, selling 50,00;
//       3 received on 5.12.2026;
//   103 "Montaż", a service;
//   105 "Śrubokręt" in a category with an empty name, stock 3, purchase price 5,00.
// Article 104 "Obcy" belongs to warehouse 2.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "stock/stan_magazynu_rap.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::stock::testing {

// 15 December 2026.
inline constexpr std::int32_t kDzien = 82532;

inline constexpr const char* kMagazyn = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA) values (1, 'Alfa', 'Hurtownia Alfa Sp. z o.o.');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) values ('23', 23, '23%', 1);
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK, ID_ARTYKULU)
values (1, 1, 'szt', 'sztuka', 1, null), (2, 1, 'opak', 'opakowanie 10 szt', 10, 100),
       (3, 1, 'kg', 'kilogram', 0, null), (4, 1, 'karton', 'karton 5 szt', 5, 100);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, NAZWA, ID_NADRZEDNEJ)
values (1, 1, 'Narzędzia', null), (2, 1, 'Elektro', 1), (3, 1, 'Wiertarki', 2),
       (4, 1, 'Chemia', null), (5, 1, '', null);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_MAGAZYNU, ID_KATEGORII, ID_KATEGORII_TREE, NAZWA,
                     NAZWA2, INDEKS_KATALOGOWY, INDEKS_HANDLOWY, PKWIU, SWWKU, KOD_KRESKOWY, PLU,
                     VAT_SPRZEDAZY, JED_WAGI, WAGA, ID_JEDNOSTKI, ID_JEDNOSTKI_SPRZ,
                     ID_JEDNOSTKI_ZAK, STAN, RODZAJ, CENA_ZAKUPU_NETTO, CENA_ZAKUPU_BRUTTO,
                     PROMOCJA_OD, PROMOCJA_DO, CENA_PROMOCJI_N, CENA_PROMOCJI_B)
values (100, 1, 1, 3, 3, 'Wiertarka', 'z walizką', 'K-100', 'H-100', '28.24', 'S-1',
        '5901234123457', 'P1', '23', 'kg', 2.5, 1, 2, 4, 20, 'Towar', 100, 123, 82531, 82533,
        90, 110.7),
       (101, 1, 1, 4, 4, 'Klej', '', 'K-101', '', '', '', '', '', '23', '', 0, 3, null, null, 0,
        'Towar', 10, 12.3, null, null, null, null),
       (102, 1, 1, 1, 1, 'Młotek', '', 'K-102', '', '', '', '', '', '23', '', 0, 1, null, null,
        -2, 'Towar', 30, 36.9, null, null, null, null),
       (103, 1, 1, 1, 1, 'Montaż', '', 'K-103', '', '', '', '', '', '23', '', 0, 1, null, null, 0,
        'Usługa', 0, 0, null, null, null, null),
       (104, 1, 2, 1, 1, 'Obcy', '', 'K-104', '', '', '', '', '', '23', '', 0, 1, null, null, 5,
        'Towar', 7, 8.61, null, null, null, null),
       (105, 1, 1, 5, 5, 'Śrubokręt', '', 'K-105', '', '', '', '', '', '23', '', 0, 1, null,
        null, 3, 'Towar', 5, 6.15, null, null, null, null);
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Detaliczna'), (1, 2, 'Eksport');
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO,
                           SYM_WALUTY)
values (1, 100, 1, 150, 184.5, 'PLN'), (2, 100, 2, 40, 49.2, 'EUR'),
       (3, 102, 1, 50, 61.5, 'PLN');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_GRUPY, ZABLOKOWANY, DOSTAWCA, ODBIORCA)
values (20, 1, 'Kowalski', 7, 0, 0, 1);
insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, SPRZEDAZ_ZAKUP,
                                NAZWA_ARTYKULU, INDEKS, CENA_NETTO)
values (1, 20, 100, 0, 'Wiertarka K', 'KW-1', 140);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA)
values (1, 1, 1, 'PZ 1/12/2026', 82522), (2, 1, 1, 'WZ 1/12/2026', 82527),
       (3, 1, 1, 'PZ 2/12/2026', 82535);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
                                            ID_ARTYKULU, ILOSC, CENA_ZAKUPU, KOD_VAT,
                                            RODZAJ_POZYCJI)
values (11, 1, 1, 100, 25, 100, '23', 'P'), (12, 1, 1, 102, 3, 30, '23', 'P'),
       (13, 1, 1, 100, 4, 95, '23', 'P'), (21, 2, 1, 100, 5, 100, '23', 'R'),
       (22, 2, 1, 100, 4, 95, '23', 'R'), (31, 3, 1, 100, 10, 100, '23', 'P');
insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC)
values (21, 11, 5), (22, 13, 4);
)sql";

using qv::testing::CountingScreen;

class StanMagazynuFixture : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        module_ = std::make_unique<app::LoadedModule>();
        openCompany("qv_stock", kMagazyn);
        temba::glo().WAL_BAZOWA = "PLN";
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        vorrun::INICJUJWARIANT(21, 0);
    }

    void TearDown() override {
        db::VAX().close();
        db::VAX2().close();
        closeCompany();
        module_.reset();
    }
    void option(std::string_view key, std::string_view value) {
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }

    // Runs the report (the article id handed over) as a preview with the user's script, which
    // it must use up; the response.
    int run(double idArtykulu = 0, const std::string& script = {}) {
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<CountingScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        StanMagazynu_Rap(idArtykulu, 1);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    // The texts a control printed, in print order, blanks around them removed.
    std::vector<std::string> texts(std::string_view control) const {
        std::vector<std::string> out;
        for (const std::string& text : pages_.textsOf(control)) {
            out.push_back(warehouse_docs::testing::trimmed(text));
        }
        return out;
    }
    // The bands printed, one entry per print of a band that printed a text.
    std::vector<std::string> bands() const {
        return qv::testing::printedBands(pages_.pages, "STOPKA");
    }
    bool shown(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<CountingScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
    ScopedNow now_{kDzien, 3600001};
};

}  // namespace qv::stock::testing
