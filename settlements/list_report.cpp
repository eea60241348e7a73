#include "settlements/list_report.h"

#include "framework/printout_texts.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/text_functions.h"

namespace qv::settlements {

std::string stopka() {
    return "Wydrukowano z programu Tovarix dla Windows (wersja " +
           framework::wersjaStopki(temba::glo().WERSJABAZY) + ")" + " dnia " +
           formatPicture(static_cast<std::int64_t>(today()), "@d17");
}

std::string withoutLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            out += ' ';
        } else if (c != '\n') {
            out += c;
        }
    }
    return out;
}

std::string Wrap::next() {
    if (line_ <= 0) {
        return {};
    }
    std::int32_t asked = line_;
    std::string out = vorrun::PODZIELLINIE(text_, asked, width_);
    line_ = asked > 0 ? line_ + 1 : 0;
    return out;
}

}  // namespace qv::settlements
