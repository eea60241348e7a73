#include "framework/report/display_strings.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/runtime/files/ini_file.h"

namespace qv::framework {

DisplayStrings loadDisplayStrings(const std::filesystem::path& iniFile) {
    DisplayStrings texts;
    const std::array<std::pair<std::string_view, std::string*>, 15> entries{{
        {"ProgWinTitlePrvw", &texts.ProgWinTitlePrvw},
        {"ProgWinTitlePrnt", &texts.ProgWinTitlePrnt},
        {"ProgWinPctText", &texts.ProgWinPctText},
        {"ProgWinUsrText", &texts.ProgWinUsrText},
        {"CancelAreYouSureTitle", &texts.CancelAreYouSureTitle},
        {"CancelAreYouSureText", &texts.CancelAreYouSureText},
        {"CancelPrvwPartialTitle", &texts.CancelPrvwPartialTitle},
        {"CancelPrvwPartialText", &texts.CancelPrvwPartialText},
        {"NothingToPrvwTitle", &texts.NothingToPrvwTitle},
        {"NothingToPrvwText", &texts.NothingToPrvwText},
        {"NothingToPrntTitle", &texts.NothingToPrntTitle},
        {"NothingToPrntText", &texts.NothingToPrntText},
        {"ButtonYesNo", &texts.ButtonYesNo},
        {"ButtonYesNoCancel", &texts.ButtonYesNoCancel},
        {"ButtonOk", &texts.ButtonOk},
    }};
    std::array<std::string_view, entries.size()> keys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        keys[i] = entries[i].first;
    }
    std::vector<std::optional<std::string>> values;
    try {
        // The application's INI files are Windows files: CP1250 on disk.
        values = files::IniFile(iniFile, files::TextEncoding::Cp1250)
                     .read(kDisplayStringsSection, std::span<const std::string_view>(keys));
    } catch (const files::FileError&) {
        return texts;  // a file that cannot be read keeps the kit's own texts
    }
    for (std::size_t i = 0; i < entries.size() && i < values.size(); ++i) {
        if (values[i]) {
            *entries[i].second = std::move(*values[i]);
        }
    }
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
