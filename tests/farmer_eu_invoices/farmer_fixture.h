/*
 * Builds a company database, runs an invoice printout against scripted devices and turns the pages
 * it leaves into strings a test can compare. SetUp loads the data, selects the report variant and
 * pins the clock; a test then adjusts rows or options, and drukuj or uruchom starts the printout.
 * During that run PrintedPreview copies the shown pages into the fixture's pages_, and the screen
 * records its transcript. The readers teksty, tekst, pasma and boxCount work on kept pages and
 * pokazano on the transcript, so they mean something only after a run.
 */
#pragma once
// The farmer invoice printout is tested on a small company in a private in-memory database with
// the whole schema: the company with its seat, a flat-rate farmer with a PESEL, an identity
// document and a bank account, produce at the two flat-rate refund rates, returnable crates, two
// promotion funds, and a net VAT-RR invoice (700) of 1 July 2009 with two positions, one crate
// line and deductions for both funds. Tests change what they need with SQL and the variant's
// options, run the printout with a scripted user, and read what it printed from the pages.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/output_state.h"
#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "framework/report/report_devices.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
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
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::farmer_eu_invoices::testing {

using warehouse_docs::testing::KeptPages;

// 1 July 2009, the first day of the fund deductions, and the day before.
inline const std::int32_t kLipiec = *toDayNumber(2009, 7, 1);
inline const std::int32_t kCzerwiec = *toDayNumber(2009, 6, 30);

inline std::string kFirma() {
    // Dates are stored as plain day numbers, so the number is spliced between the raw string
    // pieces without quotes. The payment term is the same number plus 7, which gives 8 July 2009.
    const std::string day = std::to_string(kLipiec);
    return R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, REGON, NAGLOWEK1, NAGLOWEK2,
                   ID_ADRESU_DOMYSLNEGO)
values (1, 'Alfa', 'Skup Zbóż Alfa Sp. z o.o.', '739-000-11-22', '510000000', 'Skup Zbóż Alfa',
        'tel. 89 527 31 00', 1);
insert into ADRESY_FIRMY (ID_ADRESU, ID_FIRMY, DATA, RODZAJ_ADRESU, ULICA, NR_DOMU, NR_LOKALU,
                          KOD_POCZTOWY, MIEJSCOWOSC, SYM_KRAJU)
values (1, 1, 30000, 'S', 'ul. Polna', '5', '', '10-001', 'Olsztyn', 'PL');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Skup', 'SK');
insert into BANKI (ID_BANKU, NAZWA, SWIFT) values (4, 'Bank Spółdzielczy w Barczewie', '');
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY)
values ('7', 7, '7%', 1), ('65', 6.5, '6,5%', 1);
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU,
                                      DOK_KOREKTY)
values (10, 1, 'FR', 'Faktura VAT RR', 'z', 0);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_KRAJU,
                        KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, KOD_KONTRAHENTA, REGON,
                        ADRES_EMAIL, ID_GRUPY, ID_RACHUNKU, PESEL, DOKUMENT_TOZSAMOSCI,
                        NR_DOKUMENTU_TOZSAMOSCI, DOKUMENT_WYDANY_PRZEZ)
values (30, 1, 'Rolnik', 'Jan Rolnik', '745-111-22-33', 'PL', '11-010', 'Barczewo',
        'Wójtowo 12', 3001, '', 'jan.rolnik@example.pl', 0, 5, 80010112345, 'Dowód osobisty',
        'ABC123456', 'Prezydent Miasta Olsztyna');
insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, ID_BANKU, NUMER_RACHUNKU, LK,
                                  SYM_WALUTY)
values (5, 30, 4, '8821 0001 2001 0012 3456 7890', '12', 'PLN');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     PKWIU, JEDNOSTKA, RODZAJ_ARTYKULU)
values (200, 1, 'Pszenica konsumpcyjna', '', 'K-200', 'H-200', '01.11.12', 'kg', 'T'),
       (201, 1, 'Rzepak ozimy', '', 'K-201', 'H-201', '01.11.91', 'kg', 'T'),
       (202, 1, 'Skrzynka zwrotna', '', 'K-202', 'H-202', '', 'szt', 'O'),
       (203, 1, 'Skrzyniopaleta', '', 'K-203', 'H-203', '', 'szt', 'O');
insert into FUNDUSZ_PROMOCJI_ART_ROLNYCH (ID_FPROM, NAZWA, STAWKA)
values (1, 'Fundusz Promocji Ziarna Zbóż', 0.1), (2, 'Fundusz Ochrony Rolnictwa', 0.2);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
    TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY,
    TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA, ID_PRACOWNIKA,
    BRUTTO_NETTO, ODEBRAL, UWAGI, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL,
    WARTOSC_BRUTTO_WAL, ZAPLACONO, ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU,
    DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, TROJSTRONNY_UE, ID_FZAL_ORG,
    ID_FZAL, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, DOK_ZABLOKOWANY)
values (700, 1, 1, 10, 'z', 1, 'FR 3/07/2009', '', 'Olsztyn', )sql" +
           day + ", " + day + ", " + std::to_string(kLipiec + 7) + R"sql(, 'przelew', 30,
        'k', 30, 0, 'Netto', 'Jan Rolnik', '', 1137.50, 1217.13, 1137.50, 1217.13, 0, 0, 0, 'PLN',
        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 700, 0, 0);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG)
values (900, 1, 1, 'PZ 3/07/2009', )sql" +
           day + R"sql(, 700, 0), (901, 1, 1, 'PZ 4/07/2009', )sql" + day + R"sql(, 0, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
    ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO,
    CENA_BRUTTO, RABAT, RABAT2, RODZAJ_ARTYKULU, OPIS, OPAKOWANIA_PRZYJETO, OPAKOWANIA_WYDANO,
    NR_PACZKI)
values (1001, 900, 700, 200, 1, 1000, 'kg', 1, '7', 0.80, 0.86, 0, 0, 'T', '', 0, 0, 'P-17'),
       (1002, 900, 700, 201, 2, 250, 'kg', 1, '7', 1.50, 1.61, -10, 0, 'T', '', 0, 0, ''),
       (1003, 900, 700, 202, 3, 0, 'szt', 1, '7', 0.50, 0.54, 0, 0, 'O', '', 10, 4, '');
insert into INTER_DOKH_FUNDUSZ_RR (ID_DOKUMENTU_HANDLOWEGO, ID_FPROM, WARTOSC_ODNIESIENIA,
                                   WARTOSC_POTRACENIA)
values (700, 1, 800.00, 0.80), (700, 2, 337.50, 0.68);
)sql";
}

// The boxes a band printed on the kept pages (the fast printout turns them into rules).
inline int boxCount(const KeptPages& pages, std::string_view band) {
    int n = 0;
    for (const auto& item : pages.itemsOf(std::string(band))) {
        // Items of other kinds in the band, such as texts, add nothing, so a band whose frames
        // became rules counts 0.
        n += std::holds_alternative<report::BoxItem>(item) ? 1 : 0;
    }
    return n;
}

// The preview a user prints from: the pages are kept as shown, then printed.
class PrintedPreview final : public kit::Previewer {
  public:
    // Both arguments are kept by reference and must outlive the preview; uruchom passes members of
    // the fixture, so the results remain after the preview itself is gone.
    PrintedPreview(KeptPages& pages, std::vector<std::string>& texts)
        : pages_(pages), texts_(texts) {}
    // The answer is true on every call, so this preview cannot play a user who closes it without
    // printing.
    bool show(const kit::PageSource& pages, const kit::PreviewSettings& settings) override {
        pages_.show(pages, settings);
        return true;
    }
    // Texts are appended and nothing here empties the list, so a test that runs two text printouts
    // finds both.
    void showText(const std::string& file) override { texts_.push_back(file); }

  private:
    KeptPages& pages_;
    std::vector<std::string>& texts_;
};

// Base for the printout tests of this folder. A derived fixture calls this SetUp first, then adds
// its own rows and selects its own variant and clock, as the one for report 48 does.
class FarmerInvoiceTest : public qv::testing::CompanyDbFixture {
  protected:
    static constexpr std::int32_t kUser = 7;

    // The company is opened first because the steps after it work for that company and user.
    // Variant 45 is selected before a test body starts, so opcja has a current variant to write
    // to.
    void SetUp() override {
        openCompany("qv_rr", kFirma(), kUser);
        vorrun::LADUJUPRAWNIENIARAPORTU();
        temba::glo().WAL_BAZOWA = "PLN";
        vorrun::INICJUJWARIANT(45, 0);
        // Today is fixed at 2 July 2009, the day after the invoice was issued, so results do not
        // depend on the day the tests run.
        now_ = std::make_unique<ScopedNow>([] { return Now{kLipiec + 1, 1}; });
    }

    void TearDown() override {
        // Both connections are closed before closeCompany takes the company away.
        db::VAX().close();
        db::VAX2().close();
        now_.reset();
        closeCompany();
    }

    void opcja(std::string_view key, std::string_view value) {
        // No report number is passed, so the call relies on the variant selected beforehand with
        // INICJUJWARIANT.
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }

    // Runs the printout (a preview unless told) with a script for the user; returns the
    // response.
    int drukuj(double dokument, const std::string& script = {}, std::uint8_t podglad = 1) {
        return uruchom(&FakturaVAT_RR_Rap, dokument, script, podglad);
    }
    // The same for any printout of the folder.
    int uruchom(void (*printout)(std::uint8_t, double), double dokument,
                const std::string& script = {}, std::uint8_t podglad = 1) {
        // Each run gets a new screen, held in a member so that pokazano can still read the
        // transcript after the run; the transcript of an earlier run is dropped. The kept pages
        // are not cleared here.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        PrintedPreview preview(pages_, shownTexts_);
        // The devices hold a pointer to the local preview. Being declared after it, they are
        // destroyed first, so the pointer does not outlive its target.
        framework::ScopedReportDevices devices({&preview, printer_.get(), {}});
        printout(podglad, dokument);
        // An answer left over means a window the test expected never asked for it. The check does
        // not stop the function, so the response is still returned.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        // A refused or cancelled run prints its transcript to the test log, since the response
        // alone does not tell which message caused it.
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            for (const std::string& line : screen_->transcript()) {
                std::cout << "  " << line << "\n";
            }
        }
        return temba::GLOBALRESPONSE;
    }

    std::vector<std::string> teksty(std::string_view control) const {
        std::vector<std::string> out;
        for (const auto& t : pages_.textsOf(control)) {
            // Trimming removes the padding of the printed text; a test that checks leading blanks
            // has to read pages_.textsOf directly.
            out.push_back(warehouse_docs::testing::trimmed(t));
        }
        return out;
    }
    std::string tekst(std::string_view control) const {
        const auto all = teksty(control);
        return all.empty() ? std::string("<none>") : all.front();
    }
    // The detail bands printed, in order (each print once), page bands left out.
    std::vector<std::string> pasma() const {
        std::vector<std::string> out;
        for (const report::Page& page : pages_.pages) {
            // Starting afresh on each page lists a band again when it continues on the next one.
            std::string last;
            for (const report::PageItem& item : page.items) {
                // Only texts are looked at, so a band that printed nothing but boxes or lines is
                // missing from the result.
                if (const auto* text = std::get_if<report::TextItem>(&item)) {
                    // Neighbouring texts of one band give one entry, and so do successive prints
                    // of the same band: two SEKCJAIKAT lines under one article appear as a single
                    // SEKCJAIKAT.
                    if (text->band != last && text->band != "STOPKA" &&
                        text->band != "STOPKASTRONY") {
                        out.push_back(text->band);
                    }
                    // Set for the skipped footer bands too, so a band that resumes after a footer
                    // text is listed a second time.
                    last = text->band;
                }
            }
        }
        return out;
    }
    // Needs an earlier run, because screen_ is null until then. The text must lie within a single
    // transcript line; part of the line is enough.
    bool pokazano(std::string_view text) const {
        for (const std::string& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<win::ScriptedScreen> screen_;
    KeptPages pages_;
    std::vector<std::string> shownTexts_;  // the texts a text-mode preview showed (CP1250)
    std::unique_ptr<ScopedNow> now_;
};

}  // namespace qv::farmer_eu_invoices::testing
