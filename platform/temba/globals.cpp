#include "platform/temba/globals.h"

#include <algorithm>

#include "platform/runtime/files/text_codec.h"

namespace qv::temba {

const ClassifierColumn* ClassifierColumns::find(std::string_view kind, std::int32_t number) const {
    auto it = std::find_if(columns_.begin(), columns_.end(), [&](const ClassifierColumn& c) {
        return c.NUMER == number && c.RODZAJ == kind;
    });
    return it == columns_.end() ? nullptr : &*it;
}

std::string PARAMETRYRPORTUG::paramText() const {
    std::string_view bytes(PARAM.data(), PARAM.size());
    auto end = bytes.find_last_not_of(' ');
    return files::cp1250ToUtf8(bytes.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

void PARAMETRYRPORTUG::setParamText(std::string_view text) {
    // CP1250 has one byte per character, so cutting the bytes cuts the characters.
    std::string bytes = files::utf8ToCp1250(text);
    bytes.resize(std::min(bytes.size(), ParamSize));
    PARAM = blankParam();
    std::copy(bytes.begin(), bytes.end(), PARAM.begin());
}

GLO& glo() {
    static GLO globals;
    return globals;
}

PARAMETRYRPORTUG& parametryRaportu() {
    static PARAMETRYRPORTUG group;
    return group;
}

FILTRYDOSTEPU& filtryDostepu() {
    static FILTRYDOSTEPU filters;
    return filters;
}

}  // namespace qv::temba
