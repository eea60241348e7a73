#include "platform/vorrun/group_xml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/db/collation.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

std::string_view bareName(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string rootName(const Group& group) {
    if (!group.empty()) {
        std::string_view name = group.front().name;
        std::size_t colon = name.find(':');
        if (colon != std::string_view::npos && colon > 0) {
            return std::string(name.substr(0, colon));
        }
    }
    return "GRUPA";
}

struct ValueText {
    const GroupField& field;
    std::string operator()(std::uint8_t* value) const { return std::to_string(*value); }
    std::string operator()(std::int32_t* value) const { return std::to_string(*value); }
    std::string operator()(double* value) const {
        if (!std::isfinite(*value)) {
            return "0";
        }
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, *value);  // shortest exact form
        return ec == std::errc() ? std::string(text, end) : "0";
    }
    std::string operator()(Decimal* value) const { return value->rounded(field.places).toString(); }
    std::string operator()(std::string* value) const { return *value; }
};

std::optional<Decimal> numberOf(std::string_view text) {
    try {
        return Decimal::parse(text);
    } catch (const std::exception&) {
        return std::nullopt;  // too large for a decimal
    }
}

template <typename Integer>
Integer wholeOf(std::string_view text) {
    std::optional<Decimal> number = numberOf(text);
    if (!number) {
        return 0;
    }
    double value = std::round(number->toDouble());
    if (value < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        value > static_cast<double>(std::numeric_limits<Integer>::max())) {
        return 0;
    }
    return static_cast<Integer>(value);
}

struct SetValue {
    const GroupField& field;
    std::string_view text;
    void operator()(std::uint8_t* value) const { *value = wholeOf<std::uint8_t>(text); }
    void operator()(std::int32_t* value) const { *value = wholeOf<std::int32_t>(text); }
    void operator()(double* value) const {
        std::string_view trimmed = text;
        while (!trimmed.empty() && trimmed.front() == ' ') {
            trimmed.remove_prefix(1);
        }
        while (!trimmed.empty() && trimmed.back() == ' ') {
            trimmed.remove_suffix(1);
        }
        double number = 0;
        auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
        *value =
            ec == std::errc() && end == trimmed.data() + trimmed.size() && std::isfinite(number)
                ? number
                : 0.0;
    }
    void operator()(Decimal* value) const {
        std::optional<Decimal> number = numberOf(text);
        *value = number ? number->rounded(field.places) : Decimal().rounded(field.places);
    }
    void operator()(std::string* value) const {
        *value = field.characters > 0 ? detail::cutTo(text, field.characters) : std::string(text);
    }
};

pugi::xml_node childNamed(const pugi::xml_node& root, std::string_view name) {
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element && qv::db::compareText(child.name(), name) == 0) {
            return child;
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// The strict reading of groupXmlFault.

// The length of the UTF-8 sequence at `at`, or 0 when it is not one (overlong forms, surrogates
// and code points beyond U+10FFFF included).
std::size_t utf8Sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return 0;
    }
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(k) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool fits = code >= least[length] && code <= 0x10FFFF;
    return fits && (code < 0xD800 || code > 0xDFFF) ? length : 0;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Sequence(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// A character XML 1.0 allows in a document.
bool xmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The first control character XML forbids (a NUL among them) written as it is, e.g. "0x01";
// empty when there is none. GRUPADOXML writes such a character as a reference, which
// forbiddenReference refuses, so it is refused here as well.
std::string forbiddenControl(std::string_view text) {
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && !xmlCharacter(code)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", code);
            return hex;
        }
    }
    return {};
}

// The first character reference (&#n; or &#xh;) naming a character XML forbids, e.g. "&#0;",
// which would otherwise end the text it stands in; empty when there is none.
std::string forbiddenReference(std::string_view text) {
    for (std::size_t at = text.find("&#"); at != std::string_view::npos;
         at = text.find("&#", at + 2)) {
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) {
            return {};  // not a reference: the parser refuses it
        }
        std::string_view digits = text.substr(at + 2, end - at - 2);
        int base = 10;
        if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
            digits.remove_prefix(1);
            base = 16;
        }
        std::uint32_t code = 0;
        auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
        const bool number = !digits.empty() && stop == digits.data() + digits.size();
        if (number && (ec != std::errc() || !xmlCharacter(code))) {
            return std::string(text.substr(at, end - at + 1));
        }
    }
    return {};
}

// The blanks around a number, as the readers above pass them over.
std::string_view withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <typename Integer>
bool wholeInRange(std::string_view text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
           value >= std::numeric_limits<Integer>::min() &&
           value <= std::numeric_limits<Integer>::max();
}

// What a number element's text must be, as a fault; empty when the field keeps it.
struct NumberFault {
    const GroupField& field;
    std::string_view text;
    std::string operator()(std::uint8_t*) const {
        return wholeInRange<std::uint8_t>(text) ? "" : "not a whole number from 0 to 255";
    }
    std::string operator()(std::int32_t*) const {
        return wholeInRange<std::int32_t>(text) ? ""
                                                : "not a whole number from -2147483648 to "
                                                  "2147483647";
    }
    std::string operator()(double*) const {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool ok = !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
                        std::isfinite(value);
        return ok ? "" : "not a number";
    }
    std::string operator()(Decimal*) const {
        std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
        const std::size_t point = digits.find('.');
        const std::string_view whole = digits.substr(0, point);
        const std::string_view places =
            point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
        const auto allDigits = [](std::string_view part) {
            return part.find_first_not_of("0123456789") == std::string_view::npos;
        };
        const bool ok = !whole.empty() && allDigits(whole) && allDigits(places) &&
                        places.size() <= static_cast<std::size_t>(field.places) &&
                        (field.digits == 0 ||
                         whole.size() <= static_cast<std::size_t>(field.digits - field.places)) &&
                        numberOf(text);
        const std::string most =
            field.digits == 0 ? "" : " of at most " + std::to_string(field.digits) + " digits";
        return ok ? ""
                  : "not a number" + most + " with at most " + std::to_string(field.places) +
                        " places";
    }
    std::string operator()(std::string*) const { return {}; }
};

}  // namespace

std::string GRUPADOXML(const Group& group, std::uint8_t) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(rootName(group).c_str());
    for (const GroupField& field : group) {
        pugi::xml_node element = root.append_child(std::string(bareName(field.name)).c_str());
        std::string text = std::visit(ValueText{field}, field.value);
        if (!text.empty()) {
            element.append_child(pugi::node_pcdata).set_value(text.c_str());
        }
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    // A carriage return in a text is written as its reference: as it is, a reader takes it for
    // a line end and reads a line feed. Only texts can hold one in this raw form.
    std::string xml = out.str();
    for (std::size_t at = xml.find('\r'); at != std::string::npos; at = xml.find('\r', at)) {
        xml.replace(at, 1, "&#13;");
    }
    return xml;
}

bool XMLDOGRUPY(std::string_view xml, const Group& group, std::uint8_t) {
    pugi::xml_document document;
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    pugi::xml_node root = document.document_element();
    if (!parsed || !root) {
        return false;
    }
    for (const GroupField& field : group) {
        pugi::xml_node element = childNamed(root, bareName(field.name));
        if (element) {
            std::visit(SetValue{field, element.child_value()}, field.value);
        }
    }
    return true;
}

std::string groupXmlFault(std::string_view xml, const Group& group) {
    if (!isUtf8(xml)) {
        return "the text is not UTF-8";
    }
    if (std::string control = forbiddenControl(xml); !control.empty()) {
        return "the text holds the control character " + control + ", which XML does not allow";
    }
    if (std::string reference = forbiddenReference(xml); !reference.empty()) {
        return "the text holds " + reference + ", a character XML does not allow";
    }
    pugi::xml_document document;
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        return std::string("not XML: ") + parsed.description() + " at byte " +
               std::to_string(parsed.offset);
    }
    std::size_t roots = 0;
    for (pugi::xml_node node : document.children()) {
        roots += node.type() == pugi::node_element ? 1 : 0;
    }
    const std::string expected = rootName(group);
    pugi::xml_node root = document.document_element();
    if (roots > 1) {
        return "more than one root element";  // pugixml reads a fragment without a word
    }
    if (qv::db::compareText(root.name(), expected) != 0) {
        return std::string("the root element is <") + root.name() + ">, not <" + expected + ">";
    }
    for (const GroupField& field : group) {
        pugi::xml_node element = childNamed(root, bareName(field.name));
        if (!element) {
            continue;
        }
        std::string fault =
            std::visit(NumberFault{field, withoutBlanks(element.child_value())}, field.value);
        if (!fault.empty()) {
            return field.name + ": " + fault;
        }
    }
    return {};
}

}  // namespace qv::vorrun
