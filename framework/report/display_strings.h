#pragma once
// The report kit's display texts: the progress window's titles and percent text, the cancel
// questions, the notes shown when there is nothing to output, and the buttons of those boxes.
// They are read from the section "DISPLAY STRINGS 2.0" of "CPCSRPTS.INI" in the local program
// directory; a missing entry keeps the kit's default.

#include <filesystem>
#include <string>

namespace qv::framework {

inline constexpr const char* kDisplayStringsFile = "CPCSRPTS.INI";
inline constexpr const char* kDisplayStringsSection = "DISPLAY STRINGS 2.0";

struct DisplayStrings {
    std::string ProgWinTitlePrvw = "Generating Report";
    std::string ProgWinTitlePrnt = "Printing Report";
    std::string ProgWinPctText = "% Completed";
    std::string ProgWinUsrText;
    std::string CancelAreYouSureTitle = "Question";
    std::string CancelAreYouSureText = "Are you sure you want to CANCEL this Report?";
    std::string CancelPrvwPartialTitle = "Question";
    std::string CancelPrvwPartialText =
        "Report Cancellation Requested!||Preview Report generated so far?";
    std::string NothingToPrvwTitle = "NOTE...";
    std::string NothingToPrvwText = "Nothing to Preview.";
    std::string NothingToPrntTitle = "NOTE...";
    std::string NothingToPrntText = "Nothing to Print.";
    std::string ButtonYesNo = "&Yes|&No";
    std::string ButtonYesNoCancel = "&Yes|&No|&Cancel";
    std::string ButtonOk = "&Ok";

    // The texts of the preview question the kit keeps alongside (set by loadPreviewTexts).
    std::string PreviewQuestion;
    std::string PreviewTitle;
};

// Reads the display texts from an INI file, which is CP1250 as the application's INI files
// are; entries that are missing, or a file that is missing or cannot be read, keep the
// defaults.
DisplayStrings loadDisplayStrings(const std::filesystem::path& iniFile);

// A kit text as a message-box text: the kit writes a line break as "||", the boxes as "|".
std::string boxText(const std::string& kitText);

}  // namespace qv::framework
