#include "platform/vorrun/group_xml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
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
    return out.str();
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

}  // namespace qv::vorrun
