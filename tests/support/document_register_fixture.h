#pragma once
// A document register on a small company (the warehouse and trade registers, the list of
// VAT-RR invoices): the company's rows, the range 82500-82530 with its description, the
// version and e-mail address of the footer and the message, a start from the catalogue
// ("REJ_DOK") and no access filter; a run as a preview with the user's script, its pages kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::testing {

// The range of the catalogue start.
inline constexpr std::int32_t kRegisterRangeFrom = 82500;
inline constexpr std::int32_t kRegisterRangeTo = 82530;

class DocumentRegisterFixture : public CompanyDbFixture {
  protected:
    using Texts = std::vector<std::string>;

    void openRegisterCompany(std::string_view prefix, std::string_view rows) {
        openCompany(prefix, rows);
        auto& g = temba::glo();
        g.DATA_OD = kRegisterRangeFrom;
        g.DATA_DO = kRegisterRangeTo;
        g.ZAKRESOPIS = "od 12.11.2026 do 12.12.2026";
        g.WERSJABAZY = "3.1.8610";
        g.EMAILADRESS = "ktos@example.com";
        temba::parametryRaportu().KONTEKST = "REJ_DOK";
        temba::filtryDostepu() = {};
    }
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }

    // Runs `procedure` with the user's script; the response.
    int runPreview(const std::function<void()>& procedure, const std::string& script) {
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        procedure();
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    // A start from the list `context` with its filter, SQL filter and order.
    static void fromList(std::string_view context, const std::string& filtr,
                         const std::string& filtrSql, const std::string& order) {
        auto& p = temba::parametryRaportu();
        p.KONTEKST = std::string(context);
        p.FILTR = filtr;
        p.FILTRSQL = filtrSql;
        p.ORDER = order;
    }

    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    Texts bands() const { return printedBands(pages_.pages, "STOPKA_STRONY"); }
    bool told(std::string_view text) const { return transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

}  // namespace qv::testing
