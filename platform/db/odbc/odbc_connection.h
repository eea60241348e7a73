#pragma once
// The production database: SQL Server (or any other ODBC data source) through unixODBC.
// Statements go to the server unchanged; values come back as text in the same form as
// the embedded database gives them.

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace qv::db {

namespace odbc {
struct Session;
}

class OdbcConnection : public Connection {
  public:
    // Connects with an ODBC connection text ("DSN=...;UID=...;PWD=..." or
    // "Driver=...;Server=...;Database=..."). A FreeTDS connection text without a client
    // character set is given "ClientCharset=UTF-8". Throws Error with the driver's text
    // when the connection fails; no password appears in that text.
    static std::unique_ptr<OdbcConnection> open(const std::string& connectionText);

    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Several cursors of one connection may be open at once. Only the newest one reads
    // from the server; when a statement starts, the cursor that was reading takes its
    // remaining rows into memory first, because most drivers (FreeTDS without MARS
    // among them) allow one active statement per connection.
    std::unique_ptr<Cursor> run(std::string_view sql) override;
    // Runs every part of a batch; returns the rows changed by all of them together.
    long long execute(std::string_view sql) override;

  private:
    // Only open() can name this, so only open() makes a connection.
    struct Opened {
        explicit Opened() = default;
    };

  public:
    OdbcConnection(Opened, std::shared_ptr<odbc::Session> session);

  private:
    std::shared_ptr<odbc::Session> session_;
};

// The ODBC connection text kept in the host's settings file: an INI file whose
// [database] section has the key "odbc" (section and key without case), for example
//   [database]
//   odbc = Driver=FreeTDS;Server=sql01;Port=1433;Database=tovarix;UID=raporty;PWD=...
// Throws std::runtime_error naming the file when it cannot be read or has no such key.
std::string odbcConnectionTextFromSettings(const std::string& path);

}  // namespace qv::db
