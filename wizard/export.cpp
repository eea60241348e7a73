// The export of the wizard's result list.

#include "wizard/export.h"
#include "platform/runtime/values/text.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/output_state.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "wizard/excel_writer.h"
#include "wizard/model.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

constexpr std::size_t kLineLength = 50000;

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::optional<Decimal> numeric(std::string_view value) {
    return value.empty() ? std::nullopt : Decimal::parse(value);
}

std::string formatted(const Decimal& value, std::string_view picture) {
    try {
        return formatPicture(value, picture);
    } catch (const std::exception&) {
        return value.toPlainString();
    }
}

// As formatted, with a picture read once; a malformed one (nothing) shows the value plain.
std::string formatted(const Decimal& value, const std::optional<Picture>& picture) {
    if (!picture) {
        return value.toPlainString();
    }
    try {
        return picture->format(value);
    } catch (const std::exception&) {
        return value.toPlainString();
    }
}

std::optional<Picture> readPicture(std::string_view picture) {
    try {
        return Picture(picture);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Without leading and trailing blanks, as a view of the text.
std::string_view trimmedView(std::string_view text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The decimals of a number picture other than the three the export knows ("`2", "`3", "`4"):
// "n10.2" keeps its two.
bool otherDecimals(const std::string& picture) {
    if (contains(picture, "`2") || contains(picture, "`3") || contains(picture, "`4") ||
        !picture.starts_with("@N")) {
        return false;
    }
    const auto point = picture.find_first_of(".`");
    return point != std::string::npos && point + 1 < picture.size() && picture[point + 1] != '0' &&
           std::isdigit(static_cast<unsigned char>(picture[point + 1]));
}

// How a column's numbers become the spreadsheet's right-aligned labels, decided once per
// export from the field's picture (tested in upper case): the whole number with thousands
// separators, replaced by the date, four, three or two decimals as the picture asks (in that
// order, so the last that applies stands); decimals other than those keep the field's own
// picture, blanks cut. A text picture leaves numbers as they are.
struct ColumnPicture {
    bool text = false;
    bool rounds = false;  // whole numbers and dates: the value rounded first
    bool trims = false;   // the field's own picture
    std::optional<Picture> shown;
};

ColumnPicture columnPicture(const Q1Entry& field) {
    ColumnPicture p;
    const std::string tested = std::string("@").append(upper(field.MASKA));
    p.text = contains(tested, "@S");
    const char* decimals = nullptr;
    for (const char* candidate : {"`4", "`3", "`2"}) {
        if (contains(tested, candidate)) {
            decimals = candidate;  // the last of them in this order wins
        }
    }
    if (otherDecimals(tested)) {
        p.trims = true;
        p.shown = readPicture(std::string("@").append(field.MASKA));
    } else if (decimals != nullptr) {
        p.shown = readPicture(std::string("@N-16_") + decimals);
    } else {
        p.rounds = true;
        p.shown = readPicture(contains(tested, "D17") ? "@d17" : "@N-12");
    }
    return p;
}

std::string spreadsheetNumber(const Decimal& value, const ColumnPicture& picture) {
    if (picture.trims) {
        return trimmed(formatted(value, picture.shown));
    }
    return formatted(picture.rounds ? value.rounded(0) : value, picture.shown);
}

void spreadsheetCell(ExcelWriterClass& xls, const ColumnPicture& picture, std::string_view text,
                     std::int32_t row, std::int32_t column) {
    const std::string_view value = trimmedView(text);
    const auto number = picture.text ? std::nullopt : numeric(value);
    if (!number) {
        xls.WriteCell(kCellLabel, 0, 1, 1, value, row, column, 0);
        return;
    }
    xls.WriteCell(kCellLabel, 0, 3, 1, spreadsheetNumber(*number, picture), row, column, 0);
}

bool writeSpreadsheet() {
    const QU1Group& q = QU1();
    if (LIS().size() > kSpreadsheetRows) {
        vorrun::MSG_OSTRZEZENIE("Lista ma " + std::to_string(LIS().size()) +
                                " wierszy, a arkusz XLS mieści ich " +
                                std::to_string(kSpreadsheetRows) +
                                ".|Proszę wybrać eksport do pliku CSV lub tekstowego.");
        return false;
    }
    ExcelWriterClass xls;
    if (const std::int32_t error = xls.Create(q.NAZWAPLIKU)) {
        vorrun::MSG_OSTRZEZENIE(std::strerror(error));
        return false;
    }
    xls.SetPrintGridlines(0);
    for (std::uint16_t margin : {kTopMargin, kLeftMargin, kRightMargin, kBottomMargin}) {
        xls.SetMargin(margin, 1.5);
    }
    xls.AddPageBreak(10);
    xls.AddPageBreak(20);
    xls.SetDefaultRowHeight(14);
    xls.AddFont("MS Sans Serif", 10, 0);
    xls.AddFont("MS Sans Serif", 10, 1);
    xls.AddFont("MS Sans Serif", 10, 5);
    xls.AddFont("MS Sans Serif", 16, 3);
    xls.SetHeader("Arkusz eksportu");
    const std::vector<Q1Entry>& fields = Q1();
    const std::size_t columns = std::min(fields.size(), kListColumns);
    std::vector<ColumnPicture> pictures;
    for (std::size_t j = 0; j < columns; ++j) {
        pictures.push_back(columnPicture(fields[j]));
    }
    for (std::size_t i = 0; i < LIS().size(); ++i) {
        const auto row = static_cast<std::int32_t>(i + 1);
        if (q.EKSPORTUJNAGLOWKI == 1 && i == 0) {
            for (std::size_t j = 0; j < columns; ++j) {
                const std::string caption = clipped(fields[j].NAZWAPOLA);
                if (!caption.empty()) {
                    xls.WriteCell(kCellFormula, 0x40, 1, 1, caption, 1,
                                  static_cast<std::int32_t>(j + 1), 0);
                }
            }
        }
        for (std::size_t j = 0; j < columns; ++j) {
            spreadsheetCell(xls, pictures[j], LIS()[i].P[j], row + 1,
                            static_cast<std::int32_t>(j + 1));
        }
    }
    xls.SetFooter("Wykonano z programu Tovarix dla Windows.");
    xls.SetProtect(0);
    if (const std::int32_t error = xls.Close()) {
        vorrun::MSG_OSTRZEZENIE(std::strerror(error));
        return false;
    }
    return true;
}

// A value of the list as the text file writes it, without its quotation marks.
std::string textValue(const Q1Entry& field, const std::string& text) {
    std::string value = trimmed(text);
    if (clipped(field.MASKA).empty()) {
        return value;
    }
    const std::string picture = "@" + field.MASKA;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(field.MASKA[0])));
    if (kind == 'N' || kind == 'D') {
        if (const auto number = numeric(value)) {
            value = trimmed(formatted(*number, picture));
        }
    } else {
        try {
            value = trimmed(formatPicture(std::string_view(value), picture));
        } catch (const std::exception&) {
        }
    }
    if (kind == 'N') {
        std::erase(value, ' ');
    }
    return value;
}

std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// One line: CP1250, trailing blanks cut, at most 50000 characters, CR LF.
std::string fileLine(const std::string& line) {
    return spreadsheetText(clipped(temba::cutString(line, kLineLength))) + "\r\n";
}

// The whole text file is made first and then written under a temporary name beside the target
// and renamed over it, so that a failed write (a full disk) leaves the older file as it was and
// no part of the new one.
bool writeTextFile() {
    const QU1Group& q = QU1();
    const std::string configured = vorrun::POBIERZPARAMKONF("u", "ZnakDoExcela");
    const char separator = configured.empty() || configured[0] == ' ' ? ',' : configured[0];
    const std::filesystem::path target = clipped(q.NAZWAPLIKU);
    // A folder that does not exist is the file's error, not one to create.
    if (!target.parent_path().empty() && !std::filesystem::is_directory(target.parent_path())) {
        vorrun::MSG_OSTRZEZENIE(std::strerror(ENOENT));
        return false;
    }
    const std::vector<Q1Entry>& fields = Q1();
    const std::size_t columns = std::min(fields.size(), kListColumns);
    std::string bytes;
    for (std::size_t i = 0; i < LIS().size(); ++i) {
        std::string captions;
        std::string line;
        for (std::size_t j = 0; j < columns; ++j) {
            if (j > 0) {
                captions += separator;
                line += separator;
            }
            captions += quoted(clipped(fields[j].NAZWAPOLA));
            line += quoted(textValue(fields[j], LIS()[i].P[j]));
        }
        if (q.EKSPORTUJNAGLOWKI == 1 && i == 0) {
            bytes += fileLine(captions);
        }
        bytes += fileLine(line);
    }
    try {
        files::writeFileAtomically(target, bytes);
    } catch (const files::FileError& e) {
        vorrun::MSG_OSTRZEZENIE(e.what());
        return false;
    }
    return true;
}

}  // namespace

bool exportResultList(bool spreadsheet) {
    app::outputState().NazwaPlikuEksportu = QU1().NAZWAPLIKU;
    return spreadsheet ? writeSpreadsheet() : writeTextFile();
}

void EXPORTDOEXCELA(std::uint8_t spreadsheet) {
    exportResultList(spreadsheet == 1);
}

}  // namespace qv::wizard
