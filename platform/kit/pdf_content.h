#pragma once
// A page's PDF content stream, drawn through the canvas interface: what the PDF writer's
// workers make of each page. Texts are glyph runs of the page's fonts (their glyphs recorded
// for the embedded subsets), pictures are shared image objects of the document.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/canvas.h"
#include "platform/kit/font_faces.h"

namespace qv::kit::detail {

// Appends a number as PDF writes it: at most `decimals` decimals, no exponent, no locale.
void appendNumber(std::string& out, double value, int decimals = 3);

// The deflated form of bytes at the level the PDF writer uses.
std::string deflate(const std::string& bytes);

// A picture as a PDF image: its samples (and the alpha of a picture with transparency)
// deflated, ready to be written once however many pages show it.
struct PdfImage {
    int id = 0;
    int width = 0;
    int height = 0;
    std::string samples;  // deflated RGB
    std::string alpha;    // deflated grey, empty when the picture is opaque
};

// The pictures of one document, read once by whichever worker first needs them.
class PdfPictures {
  public:
    // The picture of a file, nullptr when it cannot be read.
    const PdfImage* get(const std::string& file);

  private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<PdfImage>> images_;
    int next_ = 0;
};

// A glyph a page printed: the character it stands for and its advance (thousandths of an em).
struct UsedGlyph {
    char32_t character = 0;
    double advance = 0;
};

// The texts of one control that the document prints only once it is finished (the page count
// of "Strona N / M"): each page draws a shared form in their place, and the forms are written
// last, with the text known then. A form is made for each different way the control prints
// (place, size, font, alignment); a report's footer needs one.
class PdfLateTexts {
  public:
    struct Form {
        report::TextItem item;  // as it prints, without its text
        std::int32_t pageWidth = 0;
        std::int32_t pageHeight = 0;
    };

    // `control` is a use name, case ignored; empty for none.
    explicit PdfLateTexts(std::string control);

    // True for an item of the control.
    bool holds(const report::TextItem& item) const;
    // The number of the form that prints an item of the control on a page.
    int formOf(const report::TextItem& item, const report::Page& page);
    // Every form, numbered from 1 in this order.
    std::vector<Form> forms() const;

  private:
    std::string control_;
    mutable std::mutex mutex_;
    std::map<std::string, int> numbers_;
    std::vector<Form> forms_;
};

// One page's content stream and the fonts, glyphs and pictures it uses.
struct PdfPageContent {
    std::string stream;  // deflated
    double width = 0;    // points
    double height = 0;
    // Per font program id: the glyphs used and the characters they print.
    std::map<int, std::map<unsigned, UsedGlyph>> glyphs;
    std::map<int, const FontProgram*> fonts;
    std::set<const PdfImage*> images;
    std::set<int> forms;  // late-text forms drawn, by number
};

// Draws a page into its content stream; throws std::runtime_error when a font is missing. The
// texts `late` holds are drawn as its forms (their backgrounds stay on the page).
PdfPageContent pdfPageContent(const report::Page& page, PdfPictures& pictures,
                              PdfLateTexts* late = nullptr);

// The content of a late-text form: the form's item printing `text`, drawn in the space of the
// page that calls the form.
PdfPageContent pdfFormContent(const PdfLateTexts::Form& form, std::string_view text,
                              PdfPictures& pictures);

}  // namespace qv::kit::detail
