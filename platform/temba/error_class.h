#pragma once
// The data library's error manager. Every window and report registers its procedure name with
// it while it runs (SETPROCEDURENAME), and table and program errors are reported through it: the
// error is kept in the error-status object and in the manager's history and shown to the user
// in a message box titled with the procedure's name.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/temba/window_manager.h"

namespace qv::temba {

// The last error reported.
struct ErrorStatus {
    int code = 0;
    std::string message;
    std::string file;       // the table involved, empty for other errors
    std::string procedure;  // the procedure that was running
};

class ErrorClass {
  public:
    ErrorClass() = default;
    ErrorClass(const ErrorClass&) = delete;
    ErrorClass& operator=(const ErrorClass&) = delete;

    // Ready to report; `status`, when given, receives every error reported.
    void Init(ErrorStatus* status = nullptr);
    void Kill();
    bool initialised() const;

    // The name of the procedure running on the calling thread (each thread keeps its own);
    // an empty name ends the registration.
    void SETPROCEDURENAME(std::string_view name = {});
    std::string procedureName() const;

    // Reports an error and shows it. Answers Level::Notify: the caller has been told and goes
    // on as it decides.
    Level ThrowMessage(int code, std::string_view message);
    // Reports an error on a table; the text shown names the table.
    Level ThrowFile(int code, std::string_view file, std::string_view message);

    // Every error reported, oldest first.
    std::vector<ErrorStatus> history() const;
    void clearHistory();

  private:
    Level report(ErrorStatus error);

    mutable std::mutex mutex_;
    bool initialised_ = false;
    ErrorStatus* status_ = nullptr;
    std::map<std::thread::id, std::string> procedures_;
    std::vector<ErrorStatus> history_;
};

}  // namespace qv::temba
