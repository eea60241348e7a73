#pragma once
// What a report run is tested on: a private in-memory database with the whole schema, made the
// current connection through a wrapper that keeps every statement it was given; a logged-in
// user; clean globals and output state; and recording stand-ins for the report procedures of
// the subsystems that do not exist here, registered under the names the dispatch tables call.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/dispatch/dispatch.h"
#include "framework/dispatch/report_registry.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/rights.h"

namespace qv::framework::testing {

// The real database, with every statement it runs written down.
class RecordingConnection : public db::Connection {
  public:
    explicit RecordingConnection(std::shared_ptr<db::SqliteConnection> db) : db_(std::move(db)) {}

    std::unique_ptr<db::Cursor> run(std::string_view sql) override {
        statements.emplace_back(sql);
        return db_->run(sql);
    }
    long long execute(std::string_view sql) override {
        statements.emplace_back(sql);
        return db_->execute(sql);
    }

    std::vector<std::string> statements;

  private:
    std::shared_ptr<db::SqliteConnection> db_;
};

// A report procedure stand-in: what it was called with and what it saw of the output state and
// the print globals.
struct ReportCallRecord {
    std::string text;  // "WZ_Rap(1,0,1,77)"
    std::uint8_t trybRachunku = 0;
    std::uint8_t trybWyjscia = 0;
    std::string kontekst;
    std::uint8_t wyslijEmailem = 0;
    std::uint8_t emailRaport = 0;
    std::uint8_t outlook = 0;
    std::uint8_t drukujTekstowo = 0;
    std::string captions;  // "O1K0D0": ORYGINAŁ, KOPIA, DUPLIKAT
    std::int32_t copies = 0;
    std::string extra;  // what a test's onCall adds
};

class RunTest : public ::testing::Test {
  protected:
    static constexpr std::int32_t kUser = 7;

    void SetUp() override {
        sqlite_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*sqlite_);
        connection_ = std::make_shared<RecordingConnection>(sqlite_);
        db::setCurrentConnection(connection_);
        vorrun::setContext({kUser, 1});
        vorrun::LADUJUPRAWNIENIARAPORTU();
        temba::glo() = temba::GLO{};
        temba::glo().ID_UZYTKOWNIKA = kUser;
        temba::glo().ID_FIRMY = 1;
        temba::parametryRaportu().clear();
        app::outputState() = app::OutputState{};
        temba::GLOBALREQUEST = 0;
        temba::GLOBALRESPONSE = 0;
        runtimePrinter() = RuntimePrinter{};
        siblings::clearSiblingCalls();
        clearEmailPrepared();
        registerStandIns();
    }

    void TearDown() override {
        clearReportRegistry();
        db::VAX().close();
        db::VAX1().close();
        db::VAX2().close();
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
    }

    // Registers a recording stand-in for every procedure the tables call. Each leaves
    // `responseToLeave` in GLOBALRESPONSE and, when `emailToPrepare` is set, tells that it
    // prepared the e-mail message.
    void registerStandIns() {
        for (const auto& [name, order] : knownReportProcedures()) {
            registerReportProcedure(name, standIn(name, order));
        }
    }

    ReportCall standIn(const std::string& name, std::size_t order) {
        auto record = [this, name](std::string arguments) {
            const auto& state = app::outputState();
            const auto& g = temba::glo();
            ReportCallRecord call{name + "(" + arguments + ")",
                                  state.TrybRachunku,
                                  state.TrybWyjscia(),
                                  temba::parametryRaportu().KONTEKST.str(),
                                  state.WyslijEmailem,
                                  g.EMAILRAPORT,
                                  state.KlientPocztyOutlook,
                                  g.DRUKUJTEKSTOWO,
                                  "O" + std::to_string(g.DRUKUJORYGINAL) + "K" +
                                      std::to_string(g.DRUKUJKOPIE) + "D" +
                                      std::to_string(g.DRUKUJDUPLIKAT),
                                  g.ILOSCKOPII,
                                  {}};
            if (onCall) {
                onCall(call);
            }
            calls.push_back(std::move(call));
            temba::GLOBALRESPONSE = responseToLeave;
            if (emailToPrepare) {
                markEmailPrepared();
            }
        };
        auto n = [](double value) { return Decimal::fromDouble(value).toPlainString(); };
        switch (order) {
            case 0:
                return ReportPreview([=](std::uint8_t p) { record(n(p)); });
            case 1:
                return ReportPreviewDocument(
                    [=](std::uint8_t p, double d) { record(n(p) + "," + n(d)); });
            case 2:
                return ReportPreviewFlag(
                    [=](std::uint8_t p, std::uint8_t f) { record(n(p) + "," + n(f)); });
            case 3:
                return ReportPreviewFlagsDocument(
                    [=](std::uint8_t p, std::uint8_t a, std::uint8_t b, double d) {
                        record(n(p) + "," + n(a) + "," + n(b) + "," + n(d));
                    });
            default:
                return ReportDocumentPreview(
                    [=](double d, std::uint8_t p) { record(n(d) + "," + n(p)); });
        }
    }

    void sql(std::string_view statement) { sqlite_->executeNative(statement); }

    // Every row of a statement, columns joined with "|".
    std::vector<std::string> rows(std::string_view statement) {
        std::vector<std::string> out;
        auto cursor = sqlite_->run(statement);
        while (cursor->next()) {
            std::string row;
            for (int k = 0; k < cursor->columnCount(); ++k) {
                row += (k ? "|" : "") + cursor->text(k);
            }
            out.push_back(row);
        }
        return out;
    }

    // Installs a scripted user; a box or window the script does not answer fails the test.
    std::shared_ptr<win::ScriptedScreen> script(std::string_view steps) {
        auto screen = std::make_shared<win::ScriptedScreen>(steps);
        win::installScreen(screen);
        return screen;
    }

    // The statements run that hold a text.
    std::vector<std::string> statementsContaining(std::string_view part) const {
        std::vector<std::string> out;
        for (const std::string& s : connection_->statements) {
            if (s.find(part) != std::string::npos) {
                out.push_back(s);
            }
        }
        return out;
    }

    std::vector<ReportCallRecord> calls;
    std::function<void(ReportCallRecord&)> onCall;
    int responseToLeave = temba::RequestCompleted;
    bool emailToPrepare = false;

    std::shared_ptr<db::SqliteConnection> sqlite_;
    std::shared_ptr<RecordingConnection> connection_;
};

}  // namespace qv::framework::testing
