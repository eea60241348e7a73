/*
 * Fills a company database, runs an invoice report in the test's own process and turns what it
 * drew into plain values a test can compare. Control goes from SetUp, through the SQL and options
 * of the test, to drukuj, which puts the scripted screen and the report devices in place for that
 * one call. The pages then collect in the previewer and the user's dialogue in the screen's
 * transcript, and the reading methods work from those two stores. So a test changes data first,
 * calls drukuj next and reads last; the transcript readers dereference a screen that exists only
 * once drukuj has run.
 */
#pragma once
// The VAT invoice printout is tested on a small company in a private in-memory database with
// the whole schema: a seller with its seat and bank account, a buyer, a second contractor who
// pays for it, retail sales, articles at every rate, and a net invoice (500) with three
// positions and its stored VAT rows. Tests change what they need with SQL and the variant's
// options, run the printout with a scripted user, and read what it printed from the pages,
// with positions and fonts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "invoices/faktura_vat_rap.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"

namespace qv::invoices::testing {

// 15 December 2026 and the days around it.
inline constexpr std::int32_t kDzien = 82532;

// The ids tie the rows together, so change them as a set: invoice 500 names type 1, buyer and
// payer 20, employee 7 and account 2, and positions 1001 to 1003 name both warehouse document 900
// and invoice 500. The stored VAT rows must follow the positions. Position one is 2 x 100.00 less
// 10% = 180.00, position two 10 x 20.00 plus 5% = 210.00, so a negative RABAT lowers the price and
// a positive one raises it. Together they give 390.00 net at 23%, VAT 89.70; position three gives
// 160.00 at 5%, VAT 8.00.
inline constexpr const char* kFirma = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, REGON, NAGLOWEK1, NAGLOWEK2,
                   ID_ADRESU_DOMYSLNEGO)
values (1, 'Alfa', 'Hurtownia Alfa Sp. z o.o.', '739-000-11-22', '510000000', 'Hurtownia Alfa',
        'tel. 89 527 31 00', 1);
insert into ADRESY_FIRMY (ID_ADRESU, ID_FIRMY, DATA, RODZAJ_ADRESU, ULICA, NR_DOMU, NR_LOKALU,
                          KOD_POCZTOWY, MIEJSCOWOSC, SYM_KRAJU)
values (1, 1, 80000, 'S', 'ul. Długa', '5', '', '10-001', 'Olsztyn', 'PL');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG');
insert into BANKI (ID_BANKU, NAZWA, SWIFT) values (3, 'Bank Spółdzielczy w Olsztynie', 'GBWCPLPP');
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY,
                            DOMYSLNY)
values (2, 1, 3, '1020 3541 0000 5502 0123 4567', '61', 'PLN', 1);
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY)
values ('23', 23, '23%', 1), ('8', 8, '8%', 1), ('5', 5, '5%', 1), ('0', 0, '0%', 1),
       ('zw', 0, 'zwolniony', 1);
insert into WALUTY (SYM_WALUTY, NAZWA, PRZELICZNIK) values ('PLN', 'złoty', 1), ('EUR', 'euro', 4.25);
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU,
                                      DOK_KOREKTY)
values (1, 1, 'FV', 'Faktura VAT', 's', 0), (2, 1, 'FW', 'Faktura VAT eksportowa', 's', 0),
       (3, 1, 'FUE', 'Faktura WDT', 's', 0), (4, 1, 'PR', 'Paragon', 's', 0),
       (5, 1, 'FN', 'Faktura nieobrotowa', 's', 0);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_KRAJU,
                        KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, KOD_KONTRAHENTA, REGON,
                        ADRES_EMAIL, ID_GRUPY)
values (20, 1, 'Kowalski', 'Jan Kowalski Handel', '111-222-33-44', 'PL', '10-100', 'Olsztyn',
        'ul. Stara 1', 2001, '123456785', '', 0),
       (21, 1, 'Nowak', 'Nowak i Syn Sp. j.', '', 'PL', '00-950', 'Warszawa', 'ul. Prosta 9',
        2002, '987654321', 'platnosci@nowak.pl', 0),
       (22, 1, 'Sprzedaż detaliczna', 'Sprzedaż detaliczna', '', 'PL', '', '', '', 2003, '', '',
        0),
       (23, 1, 'Müller', 'Müller Handels GmbH', '129274202', 'DE', '80331', 'München',
        'Marienplatz 8', 2004, '', '', 0);
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (7, 1, 'Wiśniewska', 'Anna');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     PKWIU, JEDNOSTKA, RODZAJ_ARTYKULU, VAT_SPRZEDAZY, JED_WAGI, WAGA,
                     NAZWA_CERTYFIKATU, CENA_KGO)
values (100, 1, 'Wiertarka udarowa WU-750', 'z walizką', 'K-100', 'H-100', '27.90.11.0', 'szt',
        'T', '23', 'kg', 1.85, 'Certyfikat CE', 1.20),
       (101, 1, 'Herbata czarna liściasta', '', 'K-101', 'H-101', '00.00.00-00.00', 'szt', 'T',
        '23', 'dkg', 10, '', 0),
       (102, 1, 'Jogurt naturalny', '', 'K-102', 'H-102', '10.51.52.0', 'szt', 'T', '5', 'KG',
        0.4, '', 0),
       (103, 1, 'Skrzynka zwrotna', '', 'K-103', 'H-103', '', 'szt', 'O', '23', '', 0, '', 0);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY,
    TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA, ID_PRACOWNIKA,
    BRUTTO_NETTO, ODEBRAL, UWAGI, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
    WARTOSC_BRUTTO_WAL, ZAPLACONO, ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, TROJSTRONNY_UE, ID_FZAL_ORG,
    ID_FZAL, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, DOK_ZABLOKOWANY)
values (500, 1, 1, 1, 's', 1, 'FV 7/12/2026', '', 'Olsztyn', 82532, 82532, 82546, 'przelew', 20,
        'k', 20, 7, 'Netto', 'Jan Kowalski', '', 550.00, 676.50, 550.00, 676.50, 0, 0, 0, 'PLN',
        1, 82532, 0, 0, 0, 2, 0, 0, 0, 0, 500, 0, 0);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG)
values (900, 1, 1, 'WZ 7/12/2026', 82532, 500, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
    ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO,
    CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, WARTOSC_NETTO, WARTOSC_BRUTTO,
    WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU, OPIS, NR_SERII, DATA_WAZNOSCI)
values (1001, 900, 500, 100, 1, 2, 'szt', 1, '23', 100.00, 123.00, 100.00, 123.00, -10, 180.00,
        221.40, 180.00, 221.40, 'T', '', '', 0),
       (1002, 900, 500, 101, 2, 10, 'szt', 1, '23', 20.00, 24.60, 20.00, 24.60, 5, 210.00,
        258.30, 210.00, 258.30, 'T', '', '', 0),
       (1003, 900, 500, 102, 3, 40, 'szt', 1, '5', 4.00, 4.20, 4.00, 4.20, 0, 160.00, 168.00,
        160.00, 168.00, 'T', '', '', 0);
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (500, '23', 390.00, 89.70, 390.00, 89.70), (500, '5', 160.00, 8.00, 160.00, 8.00);
)sql";

// A previewer that keeps every page it is shown, items and fonts included, and prints them
// from the preview as a user does who checked the invoice.
class PageKeeper final : public kit::Previewer {
  public:
    // Pages are added to those of earlier showings, not put in their place, so after two previews
    // in one test the readers see both printouts one after the other.
    bool show(const kit::PageSource& pages, const kit::PreviewSettings& settings) override {
        ++showings;
        title = settings.title;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The parameter hides the member of the same name, so this-> is needed to reach the
            // stored pages.
            this->pages.push_back(pages.at(i));
        }
        return true;
    }
    void showText(const std::string& file) override { texts.push_back(file); }
    // Counts calls of show, not pages; text-mode printouts go to showText and do not raise it.
    int showings = 0;
    // The title of the latest showing; an earlier one is overwritten.
    std::string title;
    std::vector<std::string> texts;  // the text files of text-mode printouts shown
    std::vector<report::Page> pages;
};

// Tests derive from this and get a fresh company, clock and previewer through SetUp. The pages and
// the transcript are kept as members, so they can still be read after the printout and its devices
// are gone.
class FakturaTest : public qv::testing::CompanyDbFixture {
  protected:
    // The same id as the PRACOWNIK row in kFirma and the employee on invoice 500.
    static constexpr std::int32_t kUser = 7;

    void SetUp() override {
        // Comes first: the rows of kFirma have to be there before rights, settings and variants
        // are set up for the user.
        openCompany("qv_faktura", kFirma, kUser);
        vorrun::LADUJUPRAWNIENIARAPORTU();
        temba::glo().WAL_BAZOWA = "PLN";
        vorrun::INICJUJWARIANT(1, 0);
        previewer_ = PageKeeper{};
        // Pins the clock to the invoice's own issue date, so that results do not depend on the day
        // the tests run. It holds until now_ is reset in TearDown.
        now_ = std::make_unique<ScopedNow>([] { return Now{kDzien, 1}; });
    }

    void TearDown() override {
        // Both channels are reached through global functions and are not members that end with the
        // test, so they are closed here, before the database is.
        db::VAX().close();
        db::VAX2().close();
        now_.reset();
        closeCompany();
    }

    // Call it before drukuj, as the report runs to its end inside that call. SetUp has already
    // initialised the variant, so the value written here comes after that step.
    void opcja(std::string_view key, std::string_view value) {
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }

    // Runs the printout as a preview with a script for the user; returns the response.
    int drukuj(double dokument, const std::string& script = {}) {
        // Each run gets a new screen, so the transcript covers the latest run only, unlike the
        // previewer's pages. Shared ownership keeps it readable after the scope below has ended.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        // The previewer is passed by address and keeps its pages past this scope; printer_ comes
        // from the base fixture.
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        FakturaVAT_Rap(1, dokument);
        // Steps left over mean the dialogue ended sooner than the test expected. The check does
        // not abort, so the response is still returned.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        // The response is a global, so it is picked up here, before another run can change it.
        return temba::GLOBALRESPONSE;
    }

    // The texts a control printed, in print order over every page.
    std::vector<std::string> teksty(std::string_view control) const {
        std::vector<std::string> out;
        for (const auto& item : elementy(control)) {
            out.push_back(item.text);
        }
        return out;
    }
    // Returns copies of the text items with their position and font, in page order and then item
    // order. The control name must match exactly; items of other kinds are passed over, and an
    // unknown name gives an empty list.
    std::vector<report::TextItem> elementy(std::string_view control) const {
        std::vector<report::TextItem> out;
        for (const report::Page& page : previewer_.pages) {
            for (const report::PageItem& item : page.items) {
                if (const auto* text = std::get_if<report::TextItem>(&item)) {
                    if (text->control == control) {
                        out.push_back(*text);
                    }
                }
            }
        }
        return out;
    }
    std::string tekst(std::string_view control) const {
        const auto all = teksty(control);
        // The marker keeps a control that never printed apart from one that printed an empty text.
        return all.empty() ? std::string("<none>") : all.front();
    }
    // The detail bands printed, in order (each print once); the invoice's page bands, the
    // copy caption and the footer, are left out.
    std::vector<std::string> pasma() const {
        std::vector<std::string> out;
        for (const report::Page& page : previewer_.pages) {
            // Starts afresh on each page, so a band that runs over a page break is listed again
            // for the new page.
            std::string last;
            for (const report::PageItem& item : page.items) {
                if (const auto* text = std::get_if<report::TextItem>(&item)) {
                    // Texts in a row from one band make a single entry. For bands A, A, STOPKA, A
                    // on one page the result is A, A: the second A is merged, STOPKA is dropped,
                    // and the last A counts anew.
                    if (text->band != last && text->band != "STOPKA" &&
                        text->band != "NAGLOWEKSTRONY") {
                        out.push_back(text->band);
                    }
                    // Updated for the left-out bands too, which is why a footer between two texts
                    // of one band separates them.
                    last = text->band;
                }
            }
        }
        return out;
    }

    // The texts of the message boxes shown.
    std::vector<std::string> komunikaty() const {
        std::vector<std::string> out;
        for (const std::string& line : screen_->transcript()) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. The whole line is returned, not just the message.
            if (line.rfind("message box", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Looks for a part of any transcript line, not only of message boxes.
    bool pokazano(std::string_view text) const {
        for (const std::string& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Null until the first drukuj.
    std::shared_ptr<win::ScriptedScreen> screen_;
    PageKeeper previewer_;
    std::unique_ptr<ScopedNow> now_;
};

}  // namespace qv::invoices::testing
