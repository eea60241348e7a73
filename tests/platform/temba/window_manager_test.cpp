// WindowManager: the order in which a window procedure's overrides see its events.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/window_manager.h"

namespace qv::temba {
namespace {

using win::Kind;

// A window procedure's manager that logs every step it is given and then does the base work.
class LoggingManager : public WindowManager {
  public:
    using WindowManager::Open;
    using WindowManager::Run;

    explicit LoggingManager(std::vector<std::string>& log) : log_(log) {
        ilosc = window_.add(Kind::Entry, "?Ilosc");
        ok = window_.add(Kind::Button, "?OK", "Zatwierdź");
        cancel = window_.add(Kind::Button, "?Cancel", "Anuluj");
    }

    Level Init() override {
        Request = GLOBALREQUEST;
        Level level = WindowManager::Init();
        log_.push_back("Init");
        if (level != Level::Benign || failInit) {
            return failInit ? Level::Fatal : level;
        }
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = 0;
        AddItem(cancel, RequestCancelled);
        Open(window_);
        return Level::Benign;
    }
    Level Kill() override {
        log_.push_back("Kill");
        return WindowManager::Kill();
    }
    void Open() override {
        log_.push_back("Open");
        openedOnThread = win::currentThread();
        WindowManager::Open();
    }
    Level TakeEvent() override {
        log_.push_back("TakeEvent " + describe());
        return WindowManager::TakeEvent();
    }
    Level TakeWindowEvent() override {
        log_.push_back("TakeWindowEvent");
        return WindowManager::TakeWindowEvent();
    }
    Level TakeAccepted() override {
        log_.push_back("TakeAccepted " + window().useName(event().field));
        Level level = WindowManager::TakeAccepted();
        if (event().field == ok) {
            Update();
            quantity = window().value(ilosc);
            SetResponse(RequestCompleted);
        }
        return level == Level::Benign && event().field == fatalOn ? Level::Fatal : level;
    }
    Level TakeSelected() override {
        log_.push_back("TakeSelected " + window().useName(event().field));
        return WindowManager::TakeSelected();
    }
    Level TakeNewSelection() override {
        log_.push_back("TakeNewSelection");
        return WindowManager::TakeNewSelection();
    }
    Level TakeFieldEvent() override {
        log_.push_back("TakeFieldEvent " + window().useName(event().field));
        return WindowManager::TakeFieldEvent();
    }
    Level TakeCloseEvent() override {
        log_.push_back("TakeCloseEvent");
        if (keepOpenOnce) {
            keepOpenOnce = false;
            return Level::Notify;
        }
        return WindowManager::TakeCloseEvent();
    }
    Level TakeNotify(int code, int thread, long parameter) override {
        log_.push_back("TakeNotify " + std::to_string(code) + " " + std::to_string(parameter));
        notifyThread = thread;
        return WindowManager::TakeNotify(code, thread, parameter);
    }

    win::Window window_{"Edycja wariantu", "NajlepsiOdbiorcy_War"};
    int ilosc = 0, ok = 0, cancel = 0;
    int fatalOn = -1;
    bool failInit = false;
    bool keepOpenOnce = false;
    std::string quantity;
    int notifyThread = 0;
    std::atomic<int> openedOnThread{0};

  private:
    std::string describe() const {
        const auto& e = event();
        switch (e.code) {
            case win::event::OpenWindow:
                return "open";
            case win::event::Selected:
                return "selected";
            case win::event::Accepted:
                return "accepted";
            case win::event::CloseWindow:
                return "close";
            case win::event::Notify:
                return "notify";
            default:
                return std::to_string(e.code);
        }
    }
    std::vector<std::string>& log_;
};

std::shared_ptr<win::ScriptedScreen> script(std::string_view text) {
    return std::make_shared<win::ScriptedScreen>(text);
}

TEST(WindowManager, OverridesSeeInitEventsInDispatchOrderThenKill) {
    win::ScreenScope scope(script("type ?Ilosc 10\npress ?OK"));
    std::vector<std::string> log;
    LoggingManager manager(log);
    GLOBALREQUEST = SelectRecord;
    int response = manager.Run();
    std::vector<std::string> expected{
        "Init",
        "TakeEvent open",
        "TakeWindowEvent",
        "Open",
        "TakeEvent selected",
        "TakeSelected ?Ilosc",
        "TakeFieldEvent ?Ilosc",
        "TakeEvent accepted",
        "TakeAccepted ?Ilosc",
        "TakeFieldEvent ?Ilosc",
        "TakeEvent accepted",
        "TakeAccepted ?OK",
        "TakeFieldEvent ?OK",
        "TakeEvent close",
        "TakeWindowEvent",
        "TakeCloseEvent",
        "Kill",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_EQ(GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(GLOBALREQUEST, 0);
    EXPECT_EQ(manager.Request, SelectRecord);
    EXPECT_EQ(manager.quantity, "10");
    EXPECT_FALSE(manager.window_.isOpen());
}

TEST(WindowManager, ResponseOfTheWaysAWindowCloses) {
    struct Case {
        const char* script;
        int request;
        int response;
    };
    const Case cases[] = {
        {"press ?Cancel", 0, RequestCancelled},     // registered with AddItem
        {"close", 0, RequestCompleted},             // closed without a response, no request
        {"close", SelectRecord, RequestCancelled},  // closed without a response, select request
        {"key Esc", SelectRecord, RequestCancelled},
        {"press ?OK", SelectRecord, RequestCompleted},  // the manager's own SetResponse
    };
    for (const auto& c : cases) {
        win::ScreenScope scope(script(c.script));
        std::vector<std::string> log;
        LoggingManager manager(log);
        GLOBALREQUEST = c.request;
        EXPECT_EQ(manager.Run(), c.response) << c.script << " request " << c.request;
        EXPECT_EQ(GLOBALRESPONSE, c.response) << c.script;
    }
}

TEST(WindowManager, NotifyFromACloseStepKeepsTheWindowOpen) {
    win::ScreenScope scope(script("close\npress ?Cancel"));
    std::vector<std::string> log;
    LoggingManager manager(log);
    manager.keepOpenOnce = true;
    EXPECT_EQ(manager.Run(), RequestCancelled);
    EXPECT_EQ(std::count(log.begin(), log.end(), "TakeCloseEvent"), 2);
}

TEST(WindowManager, FatalStepEndsTheLoopAndKillStillRuns) {
    win::ScreenScope scope(script("press ?OK"));
    std::vector<std::string> log;
    LoggingManager manager(log);
    manager.fatalOn = manager.ok;
    manager.Run();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "TakeAccepted ?OK") << "nothing after the fatal step";
    EXPECT_EQ(log.back(), "Kill");
    EXPECT_FALSE(manager.window_.isOpen());
}

TEST(WindowManager, FailedInitSkipsTheLoop) {
    win::ScreenScope scope(script(""));  // any wait would fail
    std::vector<std::string> log;
    LoggingManager manager(log);
    manager.failInit = true;
    manager.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"Init", "Kill"}));
}

TEST(WindowManager, UnscriptedWaitRunsKillAndReachesTheCallerWithTheTitle) {
    win::ScreenScope scope(script("type ?Ilosc 4"));
    std::vector<std::string> log;
    LoggingManager manager(log);
    try {
        manager.Run();
        FAIL() << "the window waits with nothing scripted";
    } catch (const win::UnscriptedWait& e) {
        EXPECT_NE(std::string(e.what()).find("Edycja wariantu"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("?Ilosc entry = \"4\""), std::string::npos);
    }
    EXPECT_EQ(log.back(), "Kill");
    EXPECT_EQ(win::topWindow(), nullptr);
}

TEST(WindowManager, NotificationFromAnotherThreadReachesTakeNotify) {
    win::ScreenScope scope(script("wait 5000\npress ?Cancel"));
    std::vector<std::string> log;
    LoggingManager manager(log);
    std::atomic<int> sender{0};
    std::thread other([&] {
        while (manager.openedOnThread == 0) {
            std::this_thread::yield();
        }
        sender = win::currentThread();
        win::notify(102, manager.openedOnThread, 5);
    });
    // Init opens the window on this thread; the other thread posts once it has opened.
    manager.Run();
    other.join();
    EXPECT_NE(std::find(log.begin(), log.end(), "TakeNotify 102 5"), log.end());
    EXPECT_EQ(manager.notifyThread, sender.load());
}

TEST(WindowManager, RequestAndResponseBelongToTheirThread) {
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCompleted;
    int otherRequest = -1, otherResponse = -1;
    std::thread([&] {
        otherRequest = GLOBALREQUEST;
        otherResponse = GLOBALRESPONSE;
        GLOBALREQUEST = InsertRecord;
    }).join();
    EXPECT_EQ(otherRequest, 0);
    EXPECT_EQ(otherResponse, 0);
    EXPECT_EQ(GLOBALREQUEST, SelectRecord);
}

TEST(WindowManager, BaseRunOfAProcedureNumberRunsNothing) {
    WindowManager manager;
    EXPECT_EQ(manager.Run(3, ChangeRecord), RequestCancelled);
    EXPECT_EQ(GLOBALREQUEST, ChangeRecord);
    EXPECT_THROW(manager.window(), std::logic_error);
}

}  // namespace
}  // namespace qv::temba
