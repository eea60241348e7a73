#pragma once
// WindowManager: the base of every window procedure's own manager class. The procedure derives
// a class, overrides the steps it needs (Init, Kill, TakeAccepted, TakeEvent, ...) and calls
// Run(), which initialises, runs the window's modal loop on the caller's thread and ends.
//
// The overridable steps keep the order the library's windows expect (Ask, Init, Kill, Open,
// Open(window, owner), PrimeFields, PrimeUpdate, Reset, RestoreField, Run, Run(number, request),
// SetAlerts, SetResponse, TakeAccepted, TakeCompleted, TakeCloseEvent, TakeEvent, TakeFieldEvent,
// TakeNewSelection, TakeNotify, TakeRejected, TakeSelected, TakeWindowEvent, Update,
// TakeDisableButton, InsertAction, ChangeAction, DeleteAction, SaveOnChangeAction,
// SaveOnInsertAction). A class that overrides one of the two Open or Run forms brings the other
// back with `using WindowManager::Open;` / `using WindowManager::Run;`.

#include <map>

#include "platform/runtime/windows/window.h"
#include "platform/temba/request.h"

namespace qv::temba {

// What a step returns. Fatal ends the modal loop; Notify means "handled here": the event's
// default action is not done (the loop cycles).
enum class Level : int { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };

class WindowManager {
  public:
    WindowManager() = default;
    virtual ~WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The modal loop: every event goes through TakeEvent until the window closes or a step
    // returns Fatal.
    virtual void Ask();
    // Prepares the manager (Response := 0). A derived Init calls it first and ends the window
    // when it does not return Benign.
    virtual Level Init();
    // Ends the window: closes it when still open and hands Response to GLOBALRESPONSE.
    virtual Level Kill();
    // The window has opened (its open-window event).
    virtual void Open();
    // Opens the window structure over its owner.
    virtual void Open(win::Window& window, win::Window* owner = nullptr);
    virtual void PrimeFields();
    virtual Level PrimeUpdate();
    virtual void Reset(bool force = false);
    // Puts back the value the control had when it got the focus.
    virtual void RestoreField(int control);
    // Init, then Ask when Init was Benign, then Kill; returns Response. Kill also runs when a
    // step throws (an unscripted wait), before the exception goes on.
    virtual int Run();
    // Runs the procedure registered under `number` with a request; the base has none and
    // answers cancelled.
    virtual int Run(int number, int request);
    virtual void SetAlerts();
    // Sets the response and asks the window to close.
    virtual void SetResponse(int response);
    // An accepted control: one registered with AddItem sets its response.
    virtual Level TakeAccepted();
    virtual Level TakeCompleted();
    // The close request: a window closed without a response answers cancelled when it was
    // opened with the select request, completed otherwise.
    virtual Level TakeCloseEvent();
    // Sends the event to TakeWindowEvent (window events), then by kind to TakeAccepted,
    // TakeRejected, TakeSelected or TakeNewSelection, then to TakeFieldEvent (control events).
    virtual Level TakeEvent();
    virtual Level TakeFieldEvent();
    virtual Level TakeNewSelection();
    virtual Level TakeNotify(int code, int thread, long parameter);
    virtual Level TakeRejected();
    virtual Level TakeSelected();
    // Open-window, close-request, notification and completed events.
    virtual Level TakeWindowEvent();
    // Takes the controls' contents over.
    virtual void Update();
    virtual void TakeDisableButton();
    virtual Level InsertAction();
    virtual Level ChangeAction();
    virtual Level DeleteAction();
    virtual Level SaveOnChangeAction();
    virtual Level SaveOnInsertAction();

    // Registers a control whose acceptance ends the window with a response (the cancel button).
    void AddItem(int control, int response);

    win::Window& window() const;
    bool hasWindow() const { return window_ != nullptr; }
    const win::Event& event() const { return window().event(); }

    int Request = 0;
    int Response = 0;
    bool Opened = false;

  private:
    win::Window* window_ = nullptr;
    std::map<int, int> items_;
};

}  // namespace qv::temba
