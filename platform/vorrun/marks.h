#pragma once
// Marks of the logged-in user in ZAZNACZONE: one row per marked record under a usage code
// (UZYCIE), the user's id as the session (ID_SESJI) and the record's id (ID). Two sessions of
// one user share their marks. A record is marked at most once.
//
// The operations report no failure to the user: a failed statement leaves the error state
// (ERRORCODE() 90 and the driver's text) and the operation's count is -1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::win {
class Window;
}

namespace qv::vorrun {

// Marks one record (nothing changes when it is marked already).
void ZAZNACZSQL(std::int32_t usage, double id);
// Removes one mark.
void ODZNACZSQL(std::int32_t usage, double id);
// Marks every record the statement returns; the key column names the record's id in it (for
// example "A.ID_KONTRAHENTA"). Returns the number of records newly marked, -1 on failure.
std::int32_t ZAZNACZALLSQL(std::int32_t usage, std::string_view sql, std::string_view keyColumn);
// Inverts the marks over the records the statement returns: marked ones lose their mark,
// the others get one; marks of records the statement does not return stay. Returns the number
// of records the statement returned, -1 on failure.
std::int32_t INWERSJASQL(std::int32_t usage, std::string_view sql, std::string_view keyColumn);
// Removes every mark of the usage.
void ODZNACZALLSQL(std::int32_t usage);
// The marks of the usage become exactly the records given (a repeated id counts once), in one
// transaction, the ids in batches to a statement: a failure leaves the earlier marks as they
// were. Returns the number of records marked, -1 on failure.
std::int32_t markExactly(std::int32_t usage, const std::vector<double>& ids);
// The number of records marked under the usage; -1 when they cannot be counted.
std::int32_t ILEZAZNACZONYCH(std::int32_t usage);
// Writes "Ilość zaznaczonych <noun> : <count>" into a control of a window, with the icon
// "boxon.ico" when something is marked and "boxoff.ico" otherwise.
void DISPLAYZAZNACZONE(qv::win::Window& window, std::int32_t control, std::int32_t count,
                       std::string_view noun);
// Keeps a copy of the marks of a usage under another code (the kept set is replaced).
void ZACHOWAJ_TOVARIX_ZAZNACZONE(std::int32_t usage, std::int32_t keptUsage);
// Puts the marks of a usage back from a kept copy (the usage's marks are replaced; the kept
// copy stays).
void PRZYWROC_TOVARIX_ZAZNACZONE(std::int32_t usage, std::int32_t keptUsage);

// The statement's select list replaced by the key column alone (named QV_ID); nothing when the
// statement is not one plain select (a union, no top-level from). Kept are distinct and top,
// and the order only together with top.
std::optional<std::string> keyQuery(std::string_view sql, std::string_view keyColumn);

}  // namespace qv::vorrun
