/*
 * Carries a window from start to close around the temba window manager. Init takes the caller's
 * request, lets the derived class load, and only then opens the window and attaches position,
 * tooltips, help, highlight and navigation. TakeEvent offers events to those helpers before the
 * base manager, and Kill detaches what Init attached.
 */
#include "framework/window_shape.h"

#include "app/module.h"
#include "platform/temba/error_class.h"
#include "platform/temba/globals.h"
#include "platform/temba/ini_class.h"
#include "platform/temba/request.h"
#include "platform/temba/tooltip.h"

namespace qv::framework {

using temba::Level;

void HtmlHelp::Init(std::filesystem::path file, int context) {
    file_ = std::move(file);
    context_ = context;
    open_ = true;
}

// Only the open flag falls; file, context and topic stay readable after the window ends.
void HtmlHelp::Kill() {
    open_ = false;
}

// window_ is built from the member procedureName_, since the parameter is already moved from;
// procedureName_ must therefore stay declared before window_.
WindowShape::WindowShape(std::string procedureName, std::string title)
    : procedureName_(std::move(procedureName)), window_(std::move(title), procedureName_) {}

Level WindowShape::Init() {
    app::errorManager().SETPROCEDURENAME(procedureName_);
    Request = temba::GLOBALREQUEST;
    Level level = WindowManager::Init();
    if (level != Level::Benign) {
        return level;
    }
    // Windows here have no toolbar to register.
    temba::GLOBALREQUEST = 0;
    temba::GLOBALRESPONSE = 0;
    // Read before LoadWindow runs, so a derived class must set cancelButton earlier; a number
    // assigned while loading would not be registered here.
    if (cancelButton != 0) {
        AddItem(cancelButton, temba::RequestCancelled);
    }
    level = LoadWindow();
    if (level != Level::Benign) {
        return level;
    }
    // Windows here have no visual theme, so the theme's steps have nothing to do.
    Open(window_);
    if (keepsPosition) {
        app::iniManager().Fetch(procedureName_, window_);
    }
    if (temba::glo().TOOLTIPTYPE == 2) {
        temba::XTOOLTIP().AddWindow(window_);
        registeredForTips_ = true;
    }
    SetAlerts();
    help_.Init(std::filesystem::path(temba::glo().LOCALPATH) / HelpFileName, HelpContext);
    if (std::string topic = HelpTopic(); !topic.empty()) {
        help_.SetTopic(std::move(topic));
    }
    if (focusHighlight) {
        highlight.Init(window_);
    }
    if (enterNavigation) {
        navigation.Init(window_, 0);
    }
    return Level::Benign;
}

Level WindowShape::Kill() {
    Level level = WindowManager::Kill();
    // The tooltip object must not keep a window that no longer exists.
    if (registeredForTips_) {
        temba::XTOOLTIP().RemoveWindow(window_);
        registeredForTips_ = false;
    }
    // Init can stop before Open, and such a window must not overwrite the stored position.
    if (Opened && keepsPosition) {
        app::iniManager().Update(procedureName_, window_);
    }
    app::errorManager().SETPROCEDURENAME();
    help_.Kill();
    return level;
}

Level WindowShape::TakeWindowEvent() {
    const win::Event& e = event();
    if (e.code == win::event::Notify && e.notifyCode == app::module().tooltipNotification) {
        applyTooltipSettings();
    }
    return WindowManager::TakeWindowEvent();
}

Level WindowShape::TakeEvent() {
    if (focusHighlight) {
        highlight.TakeEvent();
    }
    // A result of 1 ends the handling here, so the base manager never sees that event; the
    // highlight, called first, still does.
    if (enterNavigation && navigation.TakeEvent() == 1) {
        return Level::Notify;
    }
    return WindowManager::TakeEvent();
}

void WindowShape::applyTooltipSettings() {
    const temba::GLO& g = temba::glo();
    if (g.TipType == 0) {
        temba::XTOOLTIP().Activate(false);
        temba::XTOOLTIP().SetTooltipType(0);
    } else if ((g.TipType == 1 || g.TipType == 2) && g.TipLink != 0) {
        // With TipType 1 or 2 but TipLink 0, neither branch runs and the tooltip keeps its current
        // state.
        temba::XTOOLTIP().Activate(true);
        temba::XTOOLTIP().SetTooltipType(g.TipType);
    }
}

void WindowShape::selectAfter(int feq) {
    for (int next : window_.fields()) {
        if (next > feq) {
            // A control may not take the focus, so the result is checked: with fields 3, 5, 8 and
            // feq 3, if 5 fails, 8 is tried.
            window_.select(next);
            if (window_.focus() == next) {
                return;
            }
        }
    }
}

}  // namespace qv::framework
