#pragma once
// The access objects of the data library's tables. Each table has one, found by the table's
// name; it reports the table's errors to the error manager bound to it with SETERRORS.

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/temba/error_class.h"

namespace qv::temba {

class FileManager {
  public:
    explicit FileManager(std::string name) : name_(std::move(name)) {}
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    const std::string& name() const { return name_; }
    void SETERRORS(ErrorClass* errors) { errors_.store(errors); }
    ErrorClass* errors() const { return errors_.load(); }

  private:
    std::string name_;
    std::atomic<ErrorClass*> errors_{nullptr};
};

// The access object of a table, made on first use. Names are upper case in the library and are
// looked up without regard to case.
FileManager& accessObject(std::string_view table);
// The tables whose access objects exist, sorted by name.
std::vector<std::string> accessObjectNames();

}  // namespace qv::temba
