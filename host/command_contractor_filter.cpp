// contractor-filter get|set FILE: the contractor filter group as the application keeps it, an
// XML text handed out by POBIERZFK and taken back by USTAWFK.

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "framework/contractors/fk.h"
#include "host/commands.h"
#include "platform/vorrun/classifiers.h"

namespace qv::host {
namespace {

struct FieldText {
    std::string operator()(const std::uint8_t* value) const { return std::to_string(*value); }
    std::string operator()(const std::int32_t* value) const { return std::to_string(*value); }
    std::string operator()(const double* value) const {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, *value);
        return ec == std::errc() ? std::string(text, end) : "0";
    }
    std::string operator()(const Decimal* value) const { return value->toString(); }
    std::string operator()(const std::string* value) const { return "\"" + *value + "\""; }
};

// The classifier values that are set, by number: 1="czerwony" 3="hurt".
std::string classifierText(const std::string& tabUse) {
    std::string text;
    vorrun::ClassifierValues values = vorrun::classifierValues(tabUse);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!values[k].empty()) {
            text += (text.empty() ? "" : " ") + std::to_string(k + 1) + "=\"" + values[k] + "\"";
        }
    }
    return text;
}

// Every field of the group, one "NAME=value" line each, then the condition it makes.
void printGroup(std::ostream& out) {
    framework::FK group = framework::fk();
    for (const vorrun::GroupField& field : framework::fkDescription(group)) {
        out << field.name << "=";
        if (field.name == "FK:TAB_USE") {
            out << classifierText(group.TAB_USE) << "\n";
        } else {
            out << std::visit(FieldText{}, field.value) << "\n";
        }
    }
    out << "warunek: " << framework::FiltrKontrahentaSQL(group) << "\n";
}

// Why USTAWFK would set nothing from the file's text; empty when it sets the group (blank text
// resets it). An empty file is refused: it is no filter kept by anyone.
std::string fault(const std::string& xml) {
    return xml.empty() ? "the file is empty" : framework::fkXmlFault(xml);
}

bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int runContractorFilter(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 2 || (arguments.free[0] != "get" && arguments.free[0] != "set")) {
        throw UsageError("usage: quorvane contractor-filter get|set FILE");
    }
    const std::filesystem::path file = arguments.free[1];
    if (arguments.free[0] == "get") {
        const std::string xml = framework::POBIERZFK();
        if (!writeFile(file, xml)) {
            err << "cannot write " << file.string() << "\n";
            return 1;
        }
        out << xml << "\n";
        return 0;
    }
    std::string xml;
    if (!readFile(file, xml)) {
        err << "cannot read " << file.string() << "\n";
        return 1;
    }
    if (const std::string why = fault(xml); !why.empty()) {
        err << file.string() << ": not the contractor filter's XML (" << why << "); nothing set\n";
        return 1;
    }
    framework::USTAWFK(xml);
    printGroup(out);
    return 0;
}

}  // namespace qv::host
