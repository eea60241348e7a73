#pragma once
// Configuration values (PARAMETR_KONFIGURACJI) and the user's window settings (PARAMETR_OKNA),
// and the register of the host's open windows.
//
// Scope "s" is the setting shared by every user, scope "u" the logged-in user's own
// (VorrunContext::ID_UZYTKOWNIKA); the scope letter's case does not matter. Keys compare as the
// database compares texts.

#include <string>
#include <string_view>
#include <vector>

namespace qv::vorrun {

// The value of a configuration key; empty when it is absent, for an unknown scope, or when it
// cannot be read (the error state then holds the driver's text).
std::string POBIERZPARAMKONF(std::string_view scope, std::string_view key);
// Stores a configuration value. False for an unknown scope or a failed statement.
bool USTAWPARAMKONF(std::string_view scope, std::string_view key, std::string_view value);

// A setting of a window or list of the logged-in user; empty when never saved.
std::string POBIERZPARAMETROKNA(std::string_view window, std::string_view key);
// Stores a setting of a window or list of the logged-in user. False when it failed.
bool ZAPISZPARAMETROKNA(std::string_view window, std::string_view key, std::string_view value);

// The host's register of open windows: a window that must not be opened twice registers its id
// while it is open, and SKASUJOKNO takes it off when the window closes. Ids compare as texts
// of the database do. registerWindow is false when the id is registered already.
bool registerWindow(std::string_view id);
bool isWindowOpen(std::string_view id);
void SKASUJOKNO(std::string_view id);

}  // namespace qv::vorrun
