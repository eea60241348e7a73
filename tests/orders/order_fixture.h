#pragma once
// The order printouts are tested on a small company in a private in-memory database with the
// whole schema: two warehouses, a customer with a street and one without, an employee, three
// articles (one with a name longer than a line) and the order "ZO 1/12/2026" of warehouse 1
// with three positions, serial codes and a classifier value; "ZO 2/12/2026" is the same order
// in euro, and warehouse 2 has an order of the first number for another customer. Tests change
// what they need with SQL and the options block, run a printout with a scripted user and read
// the pages it previewed, by their log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "framework/routers/order_options.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/settings.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::orders::testing {

// 15 December 2026.
inline constexpr std::int32_t kDzien = 82532;

inline constexpr const char* kZamowienia = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NAGLOWEK1, NAGLOWEK2)
values (1, 'Alfa', 'Hurtownia Alfa Sp. z o.o.', '739-000-11-22', 'Hurtownia Alfa',
        'tel. 89 527 31 00');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_KRAJU,
                        KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, ADRES_EMAIL)
values (20, 1, 'Kowalski', 'Jan Kowalski Handel', '111-222-33-44', 'PL', '10-100', 'Olsztyn',
        'ul. Stara 1', 'jan@kowalski.pl'),
       (21, 1, 'Nowak', 'Nowak i Syn Sp. j.', '', 'PL', '00-950', 'Warszawa', '', '');
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (7, 1, 'Wiśniewska', 'Anna');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     KOD_KRESKOWY, LOKALIZACJA, JEDNOSTKA)
values (100, 1, 'Wiertarka udarowa WU-750', 'z walizką', 'K-100', 'H-100', '5901234123457',
        'C-1', 'szt'),
       (101, 1, 'Młotowiertarka akumulatorowa SDS Plus', 'z zestawem wierteł i latarką', 'K-101',
        'H-101', '', 'A-7', 'szt'),
       (102, 1, 'Śruba', '', 'K-102', '', '', 'B-2', 'kg');
insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER,
                        NR_ZAMOWIENIA_KLIENTA, DATA, DATA_REALIZACJI, ID_KONTRAHENTA,
                        ID_PRACOWNIKA, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
                        WARTOSC_BRUTTO_WAL, SYM_WAL, DOK_WAL, UWAGI, DOK_ZABLOKOWANY)
values (300, 1, 1, 'O', 'ZO 1/12/2026', 'K/77', 82532, 82546, 20, 7, 456.50, 561.50, 456.50,
        561.50, 'PLN', 0, 'Dostawa rano', 0),
       (301, 1, 1, 'O', 'ZO 2/12/2026', '', 82532, 82546, 20, 7, 425.00, 522.75, 100.00, 123.00,
        'EUR', 1, '', 0),
       (302, 1, 2, 'D', 'ZO 1/12/2026', '', 82532, 82546, 21, 0, 10.00, 12.30, 10.00, 12.30,
        'PLN', 0, '', 0);
insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, ID_ARTYKULU, TYP,
    ZAMOWIONO, ZREALIZOWANO, JEDNOSTKA, KOD_VAT, CENA_NETTO, CENA_BRUTTO, NARZUT, WARTOSC_NETTO,
    WARTOSC_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL,
    NAZWA_INDYWIDUALNA, INDEKS_INDYWIDUALNY, KOD_KRESKOWY, OPIS)
values (3001, 300, 100, 1, 2, 1, 'szt', '23', 100.00, 123.00, -10, 180.00, 221.40, 100.00,
        123.00, 180.00, 221.40, 'Wiertarka klienta', 'KL-1', '5901234123457',
        'Pierwsza linia' || char(13) || char(10) || 'druga linia opisu'),
       (3002, 300, 101, 1, 2.5, 0, 'szt', '23', 100.00, 123.00, 0, 250.00, 307.50, 100.00,
        123.00, 250.00, 307.50, 'Młotowiertarka', 'KL-2', '', ''),
       (3003, 300, 102, 1, 1, 1, 'kg', '23', 26.50, 32.60, 0, 26.50, 32.60, 26.50, 32.60, 26.50,
        32.60, 'Śruba', 'KL-3', '', ''),
       (3011, 301, 100, 1, 1, 0, 'szt', '23', 425.00, 522.75, 0, 425.00, 522.75, 100.00, 123.00,
        100.00, 123.00, '', '', '', ''),
       (3021, 302, 102, 2, 1, 0, 'kg', '23', 10.00, 12.30, 0, 10.00, 12.30, 10.00, 12.30, 10.00,
        12.30, '', '', '', '');
insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, ID_POZYCJI_ZAMOWIENIA, KOD_EGZEMPLARZA)
values (1, null, 3001, 'SN-002'), (2, null, 3001, 'SN-001'), (3, null, 3003, 'SN-900');
insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values ('Zamowienie', 1, 'Trasa', 1);
insert into KLASYFIKATOR_WARTOSC (RODZAJ, ID, NR, WARTOSC) values ('Zamowienie', 300, 1, 'Północ');
)sql";

// The options a variant of the order printouts holds when the user ticked nothing but the
// loader's defaults: sorting by position, prices, totals, gross, remarks.
inline framework::OpcjeWydrukuQZ defaultOptions() {
    framework::OpcjeWydrukuQZ o;
    o.CENY = 1;
    o.SUMA = 1;
    o.BRUTTO = 1;
    o.UWAGI = 1;
    o.SORTOWANIE = 1;
    o.POLADODATKOWE = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    return o;
}

using CountingScreen = qv::testing::CountingScreen;

class OrderFixture : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_orders", kZamowienia);
        temba::glo().WAL_BAZOWA = "PLN";
        siblings::clearSiblingCalls();
        options = defaultOptions();
    }

    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }
    void setting(std::string_view key, std::string_view value) {
        ASSERT_TRUE(vorrun::USTAWPARAMKONF("s", key, value));
    }

    // Adds `count` positions to "ZO 1/12/2026" of warehouse 1 after its three: 1 kg of the
    // screw at 1,00 (1,23 gross) each, ids from 4000.
    void addPositions(int count) {
        for (int i = 0; i < count; ++i) {
            sql("insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, "
                "ID_ARTYKULU, ZAMOWIONO, JEDNOSTKA, CENA_NETTO, CENA_BRUTTO, NARZUT, "
                "WARTOSC_NETTO, WARTOSC_BRUTTO) values (" +
                std::to_string(4000 + i) + ", 300, 102, 1, 'kg', 1, 1.23, 0, 1, 1.23)");
        }
    }

    // Runs a printout of the order of that number as a preview, with the options block as
    // `options` holds it and the user's script; the response.
    int print(const std::function<void(std::uint8_t)>& printout, std::string_view number,
              const std::string& script = {}) {
        temba::parametryRaportu().ID_STRING = std::string(number);
        framework::writeOpcjeWydrukuQZ(options);
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<CountingScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        printout(1);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }

    // Runs the printout as print() does; whether it previewed any page (the preview is closed
    // without printing, so the response is 2 either way).
    bool printed(const std::function<void(std::uint8_t)>& printout, std::string_view number,
                 const std::string& script = {}) {
        print(printout, number, script);
        return !pages_.pages.empty();
    }

    // The pages' log, every page started by "--- page N".
    std::string log() const {
        std::string out;
        for (std::size_t i = 0; i < pages_.pages.size(); ++i) {
            out += "--- page " + std::to_string(i + 1) + "\n" + report::pageLog(pages_.pages[i]);
        }
        return out;
    }
    // The texts a control printed, in print order.
    std::vector<std::string> texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    // The detail bands that printed a text, in order, one entry per print.
    std::vector<std::string> bands() const {
        return qv::testing::printedBands(pages_.pages, "PAGE_HEADER");
    }
    // What the table bands (captions, item, index and barcode lines) printed right of the
    // caption box's left edge plus `width`, as "band control"; the gross fields are left out
    // (they follow BRUTTO, not CENY). The box's left edge is where BOX3 printed.
    std::vector<std::string> pastTheTable(std::int32_t width) const {
        std::int32_t left = -1;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                if (const auto* box = std::get_if<report::BoxItem>(&item);
                    box != nullptr && box->control == "BOX3") {
                    left = box->at.x;
                }
            }
        }
        EXPECT_GE(left, 0) << "no caption box printed";
        std::vector<std::string> out;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        const bool table = i.band == "POZYCJE_ZAMOWIENIA_HEADER" ||
                                           i.band == "POZYCJE_ZAMOWIENIA" ||
                                           i.band == "POZYCJE_INDEKS" || i.band == "KOD_KRESKOWY";
                        if (!table || i.control.starts_with("BRUTTO_")) {
                            return;
                        }
                        std::int32_t right = 0;
                        if constexpr (std::is_same_v<std::decay_t<decltype(i)>, report::LineItem>) {
                            right = std::max(i.x1, i.x2);
                        } else {
                            right = i.at.x + i.at.width;
                        }
                        if (right > left + width) {
                            out.push_back(i.band + " " + i.control);
                        }
                    },
                    item);
            }
        }
        return out;
    }
    bool shown(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    framework::OpcjeWydrukuQZ options;
    std::shared_ptr<CountingScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

}  // namespace qv::orders::testing
