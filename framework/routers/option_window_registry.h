#pragma once
// The option windows the routers can open, by the names the routing tables give them. Each
// subsystem registers its own windows when the library starts; a window nobody registered is
// as good as none: the router answers an empty name and opens nothing. The framework's own
// windows are registered from the start.
//
// Registration is meant for start-up; opening a window may happen on any thread (the window
// runs on the caller's thread, outside the registry's lock).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::framework {

// An option window: (report id, variant id, the variant's present name) -> the name in its name
// field when it ends. GLOBALRESPONSE is 1 when it saved the variant; the variant id then holds
// the id saved.
using OptionWindow =
    std::function<std::string(double reportId, double& variantId, std::string_view name)>;
// An option window that takes the variant id by value.
using OptionWindowByValue =
    std::function<std::string(double reportId, double variantId, std::string_view name)>;

// Registers a window under a name the routing tables give; returns what was registered under
// it before (empty when nothing), so that a caller can put it back. An empty window removes the
// registration. Throws std::invalid_argument for a name no table gives.
OptionWindow registerOptionWindow(std::string_view name, OptionWindow window);
// The same for a window that takes the variant id by value. Throws std::invalid_argument also
// when the tables say the window hands the saved id back, which a by-value window cannot do.
OptionWindow registerOptionWindowByValue(std::string_view name, OptionWindowByValue window);

bool optionWindowRegistered(std::string_view name);

// Opens the window registered under the name; nothing when none is.
std::optional<std::string> openOptionWindow(std::string_view name, double reportId,
                                            double& variantId, std::string_view variantName);

}  // namespace qv::framework
