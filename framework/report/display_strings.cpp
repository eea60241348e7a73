#include "framework/report/display_strings.h"

#include <utility>

#include "platform/runtime/files/ini_file.h"

namespace qv::framework {
namespace {

void readInto(const files::IniFile& ini, const char* key, std::string& text) {
    if (auto value = ini.read(kDisplayStringsSection, key)) {
        text = std::move(*value);
    }
}

}  // namespace

DisplayStrings loadDisplayStrings(const std::filesystem::path& iniFile) {
    DisplayStrings texts;
    const files::IniFile ini(iniFile);
    readInto(ini, "ProgWinTitlePrvw", texts.ProgWinTitlePrvw);
    readInto(ini, "ProgWinTitlePrnt", texts.ProgWinTitlePrnt);
    readInto(ini, "ProgWinPctText", texts.ProgWinPctText);
    readInto(ini, "ProgWinUsrText", texts.ProgWinUsrText);
    readInto(ini, "CancelAreYouSureTitle", texts.CancelAreYouSureTitle);
    readInto(ini, "CancelAreYouSureText", texts.CancelAreYouSureText);
    readInto(ini, "CancelPrvwPartialTitle", texts.CancelPrvwPartialTitle);
    readInto(ini, "CancelPrvwPartialText", texts.CancelPrvwPartialText);
    readInto(ini, "NothingToPrvwTitle", texts.NothingToPrvwTitle);
    readInto(ini, "NothingToPrvwText", texts.NothingToPrvwText);
    readInto(ini, "NothingToPrntTitle", texts.NothingToPrntTitle);
    readInto(ini, "NothingToPrntText", texts.NothingToPrntText);
    readInto(ini, "ButtonYesNo", texts.ButtonYesNo);
    readInto(ini, "ButtonYesNoCancel", texts.ButtonYesNoCancel);
    readInto(ini, "ButtonOk", texts.ButtonOk);
    return texts;
}

std::string boxText(const std::string& kitText) {
    std::string text;
    text.reserve(kitText.size());
    for (std::size_t i = 0; i < kitText.size(); ++i) {
        if (kitText[i] == '|' && i + 1 < kitText.size() && kitText[i + 1] == '|') {
            text += '|';
            ++i;
        } else {
            text += kitText[i];
        }
    }
    return text;
}

}  // namespace qv::framework
