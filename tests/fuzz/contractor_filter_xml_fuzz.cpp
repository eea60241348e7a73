// The contractor filter's XML reader (USTAWFK, fkXmlFault) on any text. A text with a fault sets
// nothing: the group stays exactly as it was. A text without one sets the group so that every
// text field is UTF-8, and what POBIERZFK then hands out is itself without a fault and sets the
// very same group again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "framework/contractors/fk.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using qv::framework::FK;
using qv::fuzz::check;
using qv::fuzz::shown;

// A group away from the default in every kind of field, so that a partial setting shows.
FK startingGroup() {
    FK g = qv::framework::defaultFk();
    g.DOST_ODB = 2;
    g.NAZWA = "Zakład \"Łąka\"";
    g.ID_KLAS = 7;
    g.LIMIT = qv::Decimal::fromText("1500.50");
    g.TERMINNAL = 30;
    g.UWAGI = "stały klient";
    return g;
}

struct TextsAreUtf8 {
    bool operator()(const std::string* text) const { return qv::fuzz::isUtf8(*text); }
    template <typename Number>
    bool operator()(const Number*) const {
        return true;
    }
};

void checkTexts(FK group, const std::string& what) {
    for (const qv::vorrun::GroupField& field : qv::framework::fkDescription(group)) {
        check(std::visit(TextsAreUtf8{}, field.value), what + ": " + field.name + " not UTF-8");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml = qv::fuzz::asText(data, size);
    const FK before = startingGroup();
    qv::framework::setFk(before);
    const std::string fault = qv::framework::fkXmlFault(xml);
    qv::framework::USTAWFK(xml);
    const FK set = qv::framework::fk();
    if (!fault.empty()) {
        check(set == before, "a text refused (" + fault + ") changed the group: " + shown(xml));
        return 0;
    }
    checkTexts(set, "a text taken");
    if (set.PLATNIKVAT == 0) {
        return 0;  // POBIERZFK hands out the default state instead
    }
    const std::string out = qv::framework::POBIERZFK();
    const std::string again = qv::framework::fkXmlFault(out);
    check(again.empty(), "POBIERZFK's own text is refused (" + again + "): " + shown(out));
    qv::framework::setFk(qv::framework::defaultFk());
    qv::framework::USTAWFK(out);
    check(qv::framework::fk() == set,
          "POBIERZFK's text does not set the group again: " + shown(out));
    return 0;
}
