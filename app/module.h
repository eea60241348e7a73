#pragma once
// The module's start and stop.
//
// The library was a DLL whose run time ran the global start when the DLL was loaded and the
// global end when it was unloaded. Linux gives us no such hook that we want to rely on, so the
// host (or a test) loads and unloads the module itself: loadModule() right after it links or
// opens the library and before any other call, unloadModule() last. LoadedModule does both for
// the length of a scope.
//
// Load clears the module's groups (the output state), makes the module's own error manager and
// INI manager and runs the global start (InicjujDaneGlobalne). Unload runs the global end
// (ZwolnijDaneGlobalne), ends the managers and frees the module's queues. In between the host
// calls QUORVANE_INIT once with its own managers and QUORVANE_KILL once before it unloads
// (exported as QUORVANE:INIT and QUORVANE:KILL; C++ spells the colon as an underscore).

#include <array>
#include <cstdint>
#include <memory>

#include "platform/temba/error_class.h"
#include "platform/temba/ini_class.h"

namespace qv::app {

class Module {
  public:
    // Loading: clears the output state, makes the managers, runs the global start.
    Module();
    // Unloading: the global end, then the managers end and the queues are freed.
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Global start: the own error manager with its error status, the own INI manager on the
    // file named by GLO:PATH_INI, and the shared tooltip object.
    void InicjujDaneGlobalne();
    // Global end: the tooltip object and the own INI manager end, both references are cleared.
    void ZwolnijDaneGlobalne();

    // The host's start: runs once. Keeps the host's managers that are not null, binds the error
    // manager in use to the access objects of the module's tables and starts the siblings.
    void INIT(temba::ErrorClass* errors, temba::INIClass* ini);
    // The host's stop: runs once and stops the siblings in the order they were started.
    void KILL();

    // The managers every procedure of the library uses (null once the global end ran).
    temba::ErrorClass* errorManager() const { return errorsRef_; }
    temba::INIClass* iniManager() const { return iniRef_; }
    // The module's own managers.
    temba::ErrorClass& ownErrorManager() { return errors_; }
    temba::INIClass& ownIniManager() { return ini_; }
    const temba::ErrorStatus& errorStatus() const { return errorStatus_; }

    bool started() const { return startGuard_; }
    bool stopped() const { return stopGuard_; }

    // The notification with which the host tells every open window that the tooltip settings
    // changed.
    std::int32_t tooltipNotification = 102;

  private:
    temba::ErrorStatus errorStatus_;
    temba::ErrorClass errors_;
    temba::INIClass ini_;
    temba::ErrorClass* errorsRef_ = nullptr;
    temba::INIClass* iniRef_ = nullptr;
    bool startGuard_ = false;
    bool stopGuard_ = false;
};

// The tables whose access objects the module binds to its error manager, in the order it binds
// them.
const std::array<const char*, 76>& moduleTables();

// Loads the module; throws std::logic_error when it is loaded already.
void loadModule();
// Unloads the module; nothing happens when it is not loaded.
void unloadModule();
bool moduleLoaded();
// The loaded module; throws std::logic_error when none is.
Module& module();

// The error manager and INI manager in use; throw std::logic_error when the module is not
// loaded.
temba::ErrorClass& errorManager();
temba::INIClass& iniManager();

// The exported start and stop entries. Both throw std::logic_error when the module is not
// loaded.
void QUORVANE_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void QUORVANE_KILL();

// Loads the module for the length of a scope.
class LoadedModule {
  public:
    LoadedModule() { loadModule(); }
    ~LoadedModule() { unloadModule(); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
};

}  // namespace qv::app
