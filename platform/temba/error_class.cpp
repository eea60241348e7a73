#include "platform/temba/error_class.h"

#include "platform/runtime/windows/screen.h"

namespace qv::temba {

void ErrorClass::Init(ErrorStatus* status) {
    std::lock_guard lock(mutex_);
    initialised_ = true;
    status_ = status;
}

void ErrorClass::Kill() {
    std::lock_guard lock(mutex_);
    initialised_ = false;
    status_ = nullptr;
    procedures_.clear();
}

bool ErrorClass::initialised() const {
    std::lock_guard lock(mutex_);
    return initialised_;
}

void ErrorClass::SETPROCEDURENAME(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (name.empty())
        procedures_.erase(std::this_thread::get_id());
    else
        procedures_[std::this_thread::get_id()] = std::string(name);
}

std::string ErrorClass::procedureName() const {
    std::lock_guard lock(mutex_);
    auto it = procedures_.find(std::this_thread::get_id());
    return it == procedures_.end() ? std::string() : it->second;
}

Level ErrorClass::ThrowMessage(int code, std::string_view message) {
    return report({code, std::string(message), {}, procedureName()});
}

Level ErrorClass::ThrowFile(int code, std::string_view file, std::string_view message) {
    return report({code, std::string(message), std::string(file), procedureName()});
}

Level ErrorClass::report(ErrorStatus error) {
    {
        std::lock_guard lock(mutex_);
        history_.push_back(error);
        if (status_ != nullptr)
            *status_ = error;
    }
    // The box is shown outside the lock: the user's answer may take a while and another thread
    // may report meanwhile.
    std::string text = error.message;
    if (!error.file.empty())
        text += "|Tabela: " + error.file;
    text += "|Kod błędu: " + std::to_string(error.code);
    win::message(text, error.procedure.empty() ? std::string("Błąd") : error.procedure,
                 win::Icon::Exclamation);
    return Level::Notify;
}

std::vector<ErrorStatus> ErrorClass::history() const {
    std::lock_guard lock(mutex_);
    return history_;
}

void ErrorClass::clearHistory() {
    std::lock_guard lock(mutex_);
    history_.clear();
}

}  // namespace qv::temba
