#pragma once
// The previewer: shows a printout's pages to the user, who may print them from there, and the
// text of a text-mode printout. The headless previewer (tests, scripted runs) records what it
// was shown and answers as scripted; the host previewer writes the pages as a PDF, and a text
// as a text file, into a folder and prints the file's path. A previewer that only writes a
// document can take the pages as the report makes them (startStream).

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/page_source.h"
#include "platform/kit/pdf_writer.h"

namespace qv::kit {

// How the preview opens: the zoom the report sets and the four values it shows the
// preview with (initial zoom, first page, pages across, pages down).
struct PreviewSettings {
    int zoomPercent = 120;
    int initialZoom = 100;
    int firstPage = 1;
    int pagesAcross = 1;
    int pagesDown = 1;
    std::string title;
};

enum class PreviewChoice { Close, Print };

class Previewer {
  public:
    virtual ~Previewer() = default;
    // Shows the pages; returns true when the user chose to print them from the preview.
    virtual bool show(const PageSource& pages, const PreviewSettings& settings) = 0;
    // Shows a text-mode printout: the bytes of its plain-text file (text_printout.h).
    virtual void showText(const std::string& file) = 0;

    // A previewer that shows a written document, and never prints from it, can take the pages
    // while they are made: the document it will show, the texts of `lateControl` left to
    // showStream. Null for a previewer that needs the pages themselves.
    virtual std::unique_ptr<PdfWriter> startStream(std::string lateControl) {
        (void)lateControl;
        return nullptr;
    }
    // Shows the document of startStream once its pages are in, the late control printing
    // `lateText`.
    virtual void showStream(PdfWriter& document, std::string_view lateText,
                            const PreviewSettings& settings) {
        (void)document, (void)lateText, (void)settings;
        throw std::logic_error("this previewer takes no pages as they are made");
    }
};

// One text of a shown page with the band and control that printed it.
struct ShownText {
    std::string band;
    std::string control;
    std::string text;
};

// Records every showing and answers each with the next scripted choice (Close when none is
// left, or the default given).
class HeadlessPreviewer final : public Previewer {
  public:
    struct Showing {
        PreviewSettings settings;
        std::size_t pageCount = 0;
        std::vector<std::vector<ShownText>> pages;  // the texts of each page, in print order
        std::vector<std::string> logs;              // each page's log (report/page_log.h)
        PreviewChoice choice = PreviewChoice::Close;
    };

    explicit HeadlessPreviewer(PreviewChoice otherwise = PreviewChoice::Close)
        : otherwise_(otherwise) {}

    // The answer to the next showing that has none yet.
    void script(PreviewChoice choice) { script_.push_back(choice); }

    bool show(const PageSource& pages, const PreviewSettings& settings) override;
    void showText(const std::string& file) override { texts_.push_back(file); }

    const std::vector<Showing>& showings() const { return showings_; }
    // The text files shown, in order.
    const std::vector<std::string>& texts() const { return texts_; }

  private:
    PreviewChoice otherwise_;
    std::deque<PreviewChoice> script_;
    std::vector<Showing> showings_;
    std::vector<std::string> texts_;
};

// Writes each showing as "podglad-NNNN.pdf" (a text as "podglad-NNNN.txt") into its folder
// (the first number not in use), prints the file's path as one line, and answers Close: the
// user looks at the file and can print it from the viewer.
class HostPreviewer final : public Previewer {
  public:
    // The folder is created when missing.
    HostPreviewer(std::filesystem::path folder, std::ostream& out);

    bool show(const PageSource& pages, const PreviewSettings& settings) override;
    // Throws std::runtime_error when the file cannot be written.
    void showText(const std::string& file) override;
    // The document is named when it is shown; a document dropped before leaves no file.
    std::unique_ptr<PdfWriter> startStream(std::string lateControl) override;
    void showStream(PdfWriter& document, std::string_view lateText,
                    const PreviewSettings& settings) override;

    const std::vector<std::filesystem::path>& files() const { return files_; }

  private:
    void shown(const std::filesystem::path& file);

    std::filesystem::path folder_;
    std::ostream& out_;
    std::vector<std::filesystem::path> files_;
};

}  // namespace qv::kit
