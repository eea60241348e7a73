#include "platform/temba/ini_class.h"

namespace qv::temba {

void INIClass::Init(const std::filesystem::path& file) {
    manager_.emplace(file);
}

void INIClass::Kill() {
    manager_.reset();
}

std::filesystem::path INIClass::file() const {
    return manager_ ? manager_->path() : std::filesystem::path();
}

std::string INIClass::Fetch(std::string_view procedure, std::string_view key,
                            std::string_view defaultValue) const {
    if (!manager_)
        return std::string(defaultValue);
    return manager_->fetch(procedure, key, defaultValue);
}

bool INIClass::Update(std::string_view procedure, std::string_view key, std::string_view value) {
    if (!manager_)
        return false;
    manager_->update(procedure, key, value);
    return true;
}

bool INIClass::Fetch(std::string_view procedure, win::Window& window) const {
    if (!manager_)
        return false;
    win::Window::Geometry g = window.geometry();
    if (!manager_->fetchWindowPosition(procedure, g.x, g.y, g.width, g.height))
        return false;
    window.setGeometry(g);
    return true;
}

bool INIClass::Update(std::string_view procedure, const win::Window& window) {
    if (!manager_)
        return false;
    const win::Window::Geometry& g = window.geometry();
    manager_->storeWindowPosition(procedure, g.x, g.y, g.width, g.height);
    return true;
}

}  // namespace qv::temba
