#include "platform/siblings/text_printout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/runtime/files/text_codec.h"

namespace qv::siblings {
namespace {

constexpr double kLinePitch = 1000.0 / 6;  // thousandths of an inch

// One line of a text, where the band shows it.
struct Piece {
    std::int32_t y = 0;
    std::int32_t x = 0;
    std::int32_t width = 0;
    report::Align align = report::Align::Left;
    std::vector<std::string> characters;  // one UTF-8 character each
};

std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> out;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !out.empty()) {
            out.back() += c;
        } else {
            out.emplace_back(1, c);
        }
    }
    return out;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Every line of every text that is not blank, top to bottom, left to right.
std::vector<Piece> piecesOf(const report::BandTexts& band) {
    std::vector<Piece> pieces;
    for (const report::TextItem& text : band.texts) {
        if (text.rotation != 0) {
            continue;  // a text reading upwards has no place on a printer's line
        }
        const std::int32_t step = report::lineHeight(text.font);
        std::size_t start = 0;
        for (std::int32_t k = 0; start <= text.text.size(); ++k) {
            const std::size_t end = std::min(text.text.find('\n', start), text.text.size());
            const std::string_view line = std::string_view(text.text).substr(start, end - start);
            if (!blank(line)) {
                pieces.push_back(Piece{text.at.y + k * step, text.at.x, text.at.width, text.align,
                                       charactersOf(line)});
            }
            start = end + 1;
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return pieces;
}

int linesOf(std::int32_t height) {
    return static_cast<int>(std::lround(height / kLinePitch));
}

// The line of each piece within the band.
std::vector<int> linesOf(const std::vector<Piece>& pieces) {
    std::vector<int> lines;
    int line = 0;
    std::int32_t top = 0;
    for (const Piece& piece : pieces) {
        if (lines.empty()) {
            line = linesOf(piece.y);
            top = piece.y;
        } else if (piece.y - top >= kLinePitch / 2) {
            line += std::max(1, linesOf(piece.y - top));
            top = piece.y;
        }
        lines.push_back(line);
    }
    return lines;
}

class Line {
  public:
    explicit Line(int columns) : cells_(static_cast<std::size_t>(columns), " ") {}

    // Places a piece in its columns, behind the text before it when they would meet.
    void place(const Piece& piece, int start) {
        start = std::max({start, free_, 0});
        const int length = static_cast<int>(piece.characters.size());
        for (int k = 0; k < length && start + k < static_cast<int>(cells_.size()); ++k) {
            cells_[static_cast<std::size_t>(start + k)] =
                piece.characters[static_cast<std::size_t>(k)];
        }
        free_ = start + length + 1;
    }

    std::string text() const {
        std::string out;
        for (const std::string& cell : cells_) {
            out += cell;
        }
        out.erase(out.find_last_not_of(' ') + 1);
        return out;
    }

  private:
    std::vector<std::string> cells_;
    int free_ = 0;
};

}  // namespace

void TextPrintout::addBand(const report::BandTexts& band, int columns) {
    columns_ = std::max(columns, 1);
    const double column = band.width > 0 ? static_cast<double>(band.width) / columns_ : 1.0;
    const auto columnOf = [column](std::int32_t x) {
        return static_cast<int>(std::lround(x / column));
    };

    const std::vector<Piece> pieces = piecesOf(band);
    const std::vector<int> lineOf = linesOf(pieces);
    const int count = std::max(linesOf(band.height), lineOf.empty() ? 0 : lineOf.back() + 1);
    std::vector<std::vector<std::pair<int, const Piece*>>> placed(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        const int left = columnOf(piece.x);
        const int right = columnOf(piece.x + piece.width);
        const int length = static_cast<int>(piece.characters.size());
        int start = left;
        if (piece.align == report::Align::Right) {
            start = right - length;
        } else if (piece.align == report::Align::Center) {
            start = left + (right - left - length) / 2;
        }
        placed[static_cast<std::size_t>(lineOf[k])].emplace_back(start, &piece);
    }
    for (auto& texts : placed) {
        std::stable_sort(texts.begin(), texts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Line line(columns_);
        for (const auto& [start, piece] : texts) {
            line.place(*piece, start);
        }
        lines_.push_back(line.text());
    }
}

void TextPrintout::addRule() {
    lines_.push_back(std::string(static_cast<std::size_t>(columns_), '-'));
}

std::string TextPrintout::fileBytes() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += files::utf8ToCp1250Lossy(line);
        text += "\r\n";
    }
    return text;
}

}  // namespace qv::siblings
