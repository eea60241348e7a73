#include "platform/runtime/report/page_log.h"

#include <variant>

namespace qv::report {

namespace {

std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string numbers(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) {
        if (!out.empty()) {
            out += ',';
        }
        out += std::to_string(v);
    }
    return out;
}

std::string logLine(const TextItem& t) {
    return t.band + '|' + t.control + '|' + oneLine(t.text) + '|' + numbers({t.at.x, t.at.y});
}
std::string logLine(const BoxItem& b) {
    return b.band + '|' + b.control + "|[box]|" +
           numbers({b.at.x, b.at.y, b.at.width, b.at.height});
}
std::string logLine(const LineItem& l) {
    return l.band + '|' + l.control + "|[line]|" + numbers({l.x1, l.y1, l.x2, l.y2});
}
std::string logLine(const ImageItem& m) {
    return m.band + '|' + m.control + "|[image " + m.file + "]|" +
           numbers({m.at.x, m.at.y, m.at.width, m.at.height});
}

}  // namespace

std::string pageLog(const Page& page) {
    std::string out;
    for (const PageItem& item : page.items) {
        out += std::visit([](const auto& it) { return logLine(it); }, item);
        out += '\n';
    }
    return out;
}

std::string pageLog(const PageQueue& pages) {
    std::string out;
    pages.forEach([&](std::size_t index, const Page& page) {
        out += "--- page " + std::to_string(index + 1) + '\n';
        out += pageLog(page);
    });
    return out;
}

}  // namespace qv::report
