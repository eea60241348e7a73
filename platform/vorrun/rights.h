#pragma once
// The logged-in user's rights (VorrunContext::ID_UZYTKOWNIKA).
//
// The rule: everything is allowed unless a row refuses it. An administrator
// (UZYTKOWNIK.ADMINISTRATOR = 1) has every right. Report access comes from DOSTEPDORAPORTOW
// rows of the user's groups (UZYTKOWNIKGRUPY); named rights from UPRAWNIENIE rows of the user or
// of the user's groups; the list limit of a right from UPRAWNIENIE_LISTA. README.md gives the
// details. When the rights cannot be read the answer is the safe one (no access, refused).

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::vorrun {

// Access kinds of a report.
inline constexpr std::int32_t kReportAccessNone = 0;
inline constexpr std::int32_t kReportAccessFull = 1;
inline constexpr std::int32_t kReportAccessRunOnly = 2;

// Access to a report: 0 none, 2 run only (no changes to its variants), any other value full.
// Read once per user and connection and kept until LADUJUPRAWNIENIARAPORTU.
std::int32_t DOSTEPDORAPORTUOK(std::int32_t report);
// Reads the report rights again (after their rows were changed).
void LADUJUPRAWNIENIARAPORTU();

// A named right, optionally for up to five objects (the first is the warehouse for the
// warehouse rights): 1 granted, 0 refused.
std::int32_t POBIERZUPRAWNIENIE(std::string_view right, std::int32_t p1 = 0, std::int32_t p2 = 0,
                                std::int32_t p3 = 0, std::int32_t p4 = 0, std::int32_t p5 = 0);

// The SQL condition that limits a list to the records the user may see under a right limited to
// a list of records (the contractor list's "OKontr", on the alias A of its query); empty when
// the user's right has no such limit. The flag is taken for the callers' form only.
std::string FILTRUPRAWTYLKOWGLISTZAZN(std::string_view right, std::uint8_t flag = 0);

}  // namespace qv::vorrun
