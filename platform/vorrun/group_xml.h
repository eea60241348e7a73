#pragma once
// A group of named fields (a record of the system) as XML text and back.
//
// The group is described field by field: its name ("FK:DOST_ODB"; the prefix before ':' is
// dropped in the XML), where its value lives and, for texts, how many characters it keeps. The
// XML is UTF-8: a root element named by the group's prefix (GRUPA when it has none) and one
// element per field, in the description's order, holding the value as text: whole numbers
// plainly, REAL in its shortest exact form, DECIMAL with its places, texts as they are
// (blanks kept; a carriage return as its reference &#13;, so that it reads back as itself).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/values/decimal.h"

namespace qv::vorrun {

using FieldRef = std::variant<std::uint8_t*, std::int32_t*, double*, Decimal*, std::string*>;

struct GroupField {
    std::string name;
    FieldRef value;
    std::size_t characters = 0;  // texts: most characters kept (0 = no limit)
    int places = 2;              // decimals: places kept
    int digits = 0;              // decimals: most digits in all (0 = no limit)
};

using Group = std::vector<GroupField>;

// The group's fields as XML text. The flag is taken for the callers' form only.
std::string GRUPADOXML(const Group& group, std::uint8_t flag = 0);
// Sets the fields the XML names from their elements (names compared without regard to case);
// fields it does not name keep their values. A number element that is not a number sets 0; a
// text is cut to the field's characters. Text that is not XML changes nothing and gives false.
bool XMLDOGRUPY(std::string_view xml, const Group& group, std::uint8_t flag = 0);

// Why the XML text is not one this group can take whole; empty when it is. The text must be
// UTF-8 without characters XML forbids (control characters such as a NUL, as they are or as a
// reference such as &#0;), well-formed, with one root element named as GRUPADOXML names it, and
// every number element it names must hold a number its field keeps: BYTE and LONG a whole
// number in their range, REAL a finite number, DECIMAL at most its places and digits. A faulty
// field is named ("FK:ID_KLAS: ...").
std::string groupXmlFault(std::string_view xml, const Group& group);

}  // namespace qv::vorrun
