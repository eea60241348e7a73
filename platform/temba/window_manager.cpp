#include "platform/temba/window_manager.h"

#include <stdexcept>

namespace qv::temba {

void WindowManager::Ask() {
    if (window_ == nullptr) {
        return;
    }
    while (window_->accept()) {
        Level level = TakeEvent();
        if (level == Level::Fatal) {
            break;
        }
        if (level == Level::Notify) {
            window_->cycle();
        }
    }
}

Level WindowManager::Init() {
    Response = 0;
    return Level::Benign;
}

Level WindowManager::Kill() {
    if (window_ != nullptr && window_->isOpen()) {
        window_->close();
    }
    GLOBALRESPONSE = Response;
    return Level::Benign;
}

void WindowManager::Open() {}

void WindowManager::Open(win::Window& window, win::Window* owner) {
    window_ = &window;
    window.open(owner);
    Opened = true;
}

void WindowManager::PrimeFields() {}

Level WindowManager::PrimeUpdate() {
    return Level::Benign;
}

void WindowManager::Reset(bool) {}

void WindowManager::RestoreField(int control) {
    window().restore(control);
}

int WindowManager::Run() {
    try {
        if (Init() == Level::Benign) {
            Ask();
        }
    } catch (...) {
        try {
            Kill();
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
    Kill();
    return Response;
}

int WindowManager::Run(int, int request) {
    GLOBALREQUEST = request;
    return RequestCancelled;
}

void WindowManager::SetAlerts() {}

void WindowManager::SetResponse(int response) {
    Response = response;
    if (window_ != nullptr) {
        window_->post(win::event::CloseWindow);
    }
}

Level WindowManager::TakeAccepted() {
    auto item = items_.find(event().field);
    if (item != items_.end()) {
        SetResponse(item->second);
    }
    return Level::Benign;
}

Level WindowManager::TakeCompleted() {
    SetResponse(RequestCompleted);
    return Level::Benign;
}

Level WindowManager::TakeCloseEvent() {
    if (Response == 0) {
        Response = Request == SelectRecord ? RequestCancelled : RequestCompleted;
    }
    return Level::Benign;
}

Level WindowManager::TakeEvent() {
    const win::Event& e = event();
    Level level = Level::Benign;
    if (e.field == 0) {
        level = TakeWindowEvent();
        if (level != Level::Benign) {
            return level;
        }
    }
    switch (e.code) {
        case win::event::Accepted:
            level = TakeAccepted();
            break;
        case win::event::Rejected:
            level = TakeRejected();
            break;
        case win::event::Selected:
            level = TakeSelected();
            break;
        case win::event::NewSelection:
            level = TakeNewSelection();
            break;
        default:
            break;
    }
    if (level != Level::Benign) {
        return level;
    }
    if (e.field != 0) {
        level = TakeFieldEvent();
    }
    return level;
}

Level WindowManager::TakeFieldEvent() {
    return Level::Benign;
}

Level WindowManager::TakeNewSelection() {
    return Level::Benign;
}

Level WindowManager::TakeNotify(int, int, long) {
    return Level::Benign;
}

Level WindowManager::TakeRejected() {
    window().select(event().field);
    return Level::Benign;
}

Level WindowManager::TakeSelected() {
    return Level::Benign;
}

Level WindowManager::TakeWindowEvent() {
    const win::Event& e = event();
    switch (e.code) {
        case win::event::OpenWindow:
            Open();
            return Level::Benign;
        case win::event::CloseWindow:
            return TakeCloseEvent();
        case win::event::Notify:
            return TakeNotify(e.notifyCode, e.notifyThread, e.notifyParameter);
        case win::event::Completed:
            return TakeCompleted();
        default:
            return Level::Benign;
    }
}

void WindowManager::Update() {
    window().update();
}

void WindowManager::TakeDisableButton() {}

Level WindowManager::InsertAction() {
    return Level::Benign;
}

Level WindowManager::ChangeAction() {
    return Level::Benign;
}

Level WindowManager::DeleteAction() {
    return Level::Benign;
}

Level WindowManager::SaveOnChangeAction() {
    return Level::Benign;
}

Level WindowManager::SaveOnInsertAction() {
    return Level::Benign;
}

void WindowManager::AddItem(int control, int response) {
    items_[control] = response;
}

win::Window& WindowManager::window() const {
    if (window_ == nullptr) {
        throw std::logic_error("the window manager has no window: Open(window) was not called");
    }
    return *window_;
}

}  // namespace qv::temba
