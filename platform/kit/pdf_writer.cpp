#include "platform/kit/pdf_writer.h"

#include <fcntl.h>
#include <hb-subset.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit/pdf_content.h"

namespace qv::kit {
namespace {

using detail::appendNumber;
using detail::FontProgram;
using detail::PdfImage;
using detail::PdfPageContent;
using detail::UsedGlyph;

// PDF pages may be at most 200 inches on a side.
constexpr std::int32_t kMaxSide = 200000;
// Pages drawn ahead of the file per worker: enough to keep every worker busy, few enough that
// memory does not grow with the document.
constexpr std::size_t kPagesAheadPerWorker = 4;
constexpr int kCatalogObject = 1;
constexpr int kPagesObject = 2;
constexpr int kInfoObject = 3;

// Workers for drawing pages: as many as the processors this process may run on, at most 8.
unsigned workerCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return static_cast<unsigned>(std::clamp(count, 1, 8));
}

// A small pool of threads running jobs in the order given.
class Workers {
  public:
    explicit Workers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this] { run(); });
        }
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) {
            thread.join();
        }
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    std::size_t size() const { return threads_.size(); }

  private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A new file beside `file` ("." + its name + a number), where the document is written until it
// is finished, so that nothing stands at the document's name before then.
std::unique_ptr<std::FILE, FileCloser> openBeside(const std::filesystem::path& file,
                                                  std::filesystem::path& temporary) {
    static std::atomic<unsigned> next{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name += file.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(next++);
        name += ".tmp";
        temporary = file.parent_path() / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::unique_ptr<std::FILE, FileCloser> out(::fdopen(fd, "wb"));
            if (!out) {
                ::close(fd);
                ::unlink(temporary.c_str());
            }
            return out;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return nullptr;
}

// A font of the document: its object, and every glyph any page printed with it.
struct DocumentFont {
    int object = 0;
    const FontProgram* program = nullptr;
    std::map<unsigned, UsedGlyph> glyphs;
};

struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};

// The font file cut down to the glyphs used, each keeping its index, so that the page
// content's glyph numbers stay valid.
std::string subsetFont(const DocumentFont& font) {
    std::unique_ptr<hb_blob_t, BlobDeleter> blob(
        hb_blob_create_from_file_or_fail(font.program->file.c_str()));
    if (!blob) {
        throw std::runtime_error("cannot read font " + font.program->file);
    }
    std::unique_ptr<hb_face_t, FaceDeleter> face(
        hb_face_create(blob.get(), static_cast<unsigned>(font.program->index)));
    std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
    if (!input) {
        throw std::runtime_error("out of memory subsetting " + font.program->file);
    }
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    hb_set_add(glyphs, 0);
    for (const auto& used : font.glyphs) {
        hb_set_add(glyphs, used.first);
    }
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS |
                                               HB_SUBSET_FLAGS_NO_HINTING |
                                               HB_SUBSET_FLAGS_NAME_LEGACY);
    std::unique_ptr<hb_face_t, FaceDeleter> subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) {
        throw std::runtime_error("cannot subset font " + font.program->file);
    }
    std::unique_ptr<hb_blob_t, BlobDeleter> bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    return std::string(data, length);
}

// Six capital letters naming a subset, from the glyphs it holds.
std::string subsetTag(const DocumentFont& font) {
    std::uint64_t hash = 1469598103934665603ull + static_cast<unsigned>(font.program->id);
    for (const auto& used : font.glyphs) {
        hash = (hash ^ used.first) * 1099511628211ull;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

void appendUtf16Hex(std::string& out, char32_t character) {
    char buffer[12];
    if (character >= 0x10000) {
        const char32_t value = character - 0x10000;
        std::snprintf(buffer, sizeof buffer, "%04X%04X", 0xD800u + (value >> 10),
                      0xDC00u + (value & 0x3FF));
    } else {
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(character));
    }
    out += buffer;
}

// The map from glyphs back to characters, so that text can be copied and searched.
std::string toUnicodeMap(const DocumentFont& font) {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<unsigned, char32_t>> pairs;
    for (const auto& [glyph, used] : font.glyphs) {
        pairs.emplace_back(glyph, used.character);
    }
    for (std::size_t start = 0; start < pairs.size(); start += 100) {
        const std::size_t end = std::min(pairs.size(), start + 100);
        map += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            char glyph[8];
            std::snprintf(glyph, sizeof glyph, "%04X", pairs[i].first);
            map += '<';
            map += glyph;
            map += "> <";
            appendUtf16Hex(map, pairs[i].second);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// The advances of the glyphs used, as the W array of a CID font.
std::string widthsArray(const DocumentFont& font) {
    std::string out = "[";
    for (const auto& [glyph, used] : font.glyphs) {
        out += std::to_string(glyph) + " [";
        // Whole thousandths of an em, cut as cairo cuts them, so that text reads back with
        // the same positions as in the documents written before.
        appendNumber(out, std::trunc(used.advance));
        out += "] ";
    }
    out += "]";
    return out;
}

}  // namespace

struct PdfWriter::State {
    std::filesystem::path file;
    std::filesystem::path temporary;  // the document until it is finished
    std::unique_ptr<std::FILE, FileCloser> out;
    std::uint64_t offset = 0;
    std::vector<std::uint64_t> offsets{0, 0, 0, 0};  // by object number; 0 is the free head
    std::vector<int> pages;
    std::map<int, DocumentFont> fonts;
    std::map<const PdfImage*, int> images;
    detail::PdfPictures pictures;
    std::unique_ptr<detail::PdfLateTexts> late;  // none without a late control
    std::map<int, int> forms;                    // late-text form number to its object
    std::unique_ptr<Workers> workers;
    std::deque<std::future<PdfPageContent>> drawing;
    int count = 0;
    bool finished = false;
    bool failed = false;

    void write(std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
            failed = true;
        }
        offset += bytes.size();
    }

    int reserve() {
        offsets.push_back(0);
        return static_cast<int>(offsets.size() - 1);
    }

    void begin(int object) {
        offsets[static_cast<std::size_t>(object)] = offset;
        write(std::to_string(object) + " 0 obj\n");
    }

    void object(int object, std::string_view body) {
        begin(object);
        write(body);
        write("\nendobj\n");
    }

    void stream(int object, std::string dictionary, std::string_view data) {
        begin(object);
        dictionary += " /Length " + std::to_string(data.size()) + " >>\nstream\n";
        write(dictionary);
        write(data);
        write("\nendstream\nendobj\n");
    }

    int imageObject(const PdfImage* image) {
        auto found = images.find(image);
        if (found != images.end()) {
            return found->second;
        }
        const int number = reserve();
        images.emplace(image, number);
        std::string size =
            " /Width " + std::to_string(image->width) + " /Height " + std::to_string(image->height);
        std::string dictionary = "<< /Type /XObject /Subtype /Image" + size +
                                 " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true"
                                 " /Filter /FlateDecode";
        if (!image->alpha.empty()) {
            const int mask = reserve();
            stream(mask,
                   "<< /Type /XObject /Subtype /Image" + size +
                       " /ColorSpace /DeviceGray /BitsPerComponent 8 /Interpolate true"
                       " /Filter /FlateDecode",
                   image->alpha);
            dictionary += " /SMask " + std::to_string(mask) + " 0 R";
        }
        stream(number, dictionary, image->samples);
        return number;
    }

    // The resources of drawn content: its fonts (whose glyphs the document's fonts take on),
    // pictures and late-text forms.
    std::string resourcesOf(PdfPageContent& content) {
        std::string resources = "/Resources << /Font <<";
        for (const auto& [id, program] : content.fonts) {
            DocumentFont& font = fonts[id];
            if (font.object == 0) {
                font.object = reserve();
                font.program = program;
            }
            resources += " /F" + std::to_string(id) + " " + std::to_string(font.object) + " 0 R";
            auto& glyphs = content.glyphs[id];
            font.glyphs.merge(glyphs);
        }
        resources += " >> /XObject <<";
        for (const PdfImage* image : content.images) {
            resources += " /Im" + std::to_string(image->id) + " " +
                         std::to_string(imageObject(image)) + " 0 R";
        }
        for (const int form : content.forms) {
            auto [at, added] = forms.try_emplace(form, 0);
            if (added) {
                at->second = reserve();
            }
            resources += " /Fm" + std::to_string(form) + " " + std::to_string(at->second) + " 0 R";
        }
        resources += " >> >>";
        return resources;
    }

    // Writes the next drawn page into the file.
    void writeNext() {
        PdfPageContent content = drawing.front().get();
        drawing.pop_front();
        const std::string resources = resourcesOf(content);
        const int contents = reserve();
        stream(contents, "<< /Filter /FlateDecode", content.stream);
        const int page = reserve();
        std::string box;
        appendNumber(box, content.width);
        box += ' ';
        appendNumber(box, content.height);
        object(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + box + "] /Contents " +
                         std::to_string(contents) + " 0 R " + resources + " >>");
        pages.push_back(page);
    }

    // The late-text forms the pages drew, each printing `text`.
    void writeForms(std::string_view text) {
        if (!late) {
            return;
        }
        const std::vector<detail::PdfLateTexts::Form> made = late->forms();
        for (std::size_t k = 0; k < made.size(); ++k) {
            const auto object = forms.find(static_cast<int>(k) + 1);
            if (object == forms.end()) {
                continue;
            }
            PdfPageContent content = detail::pdfFormContent(made[k], text, pictures);
            std::string box;
            appendNumber(box, content.width);
            box += ' ';
            appendNumber(box, content.height);
            stream(object->second,
                   "<< /Type /XObject /Subtype /Form /BBox [0 0 " + box + "] " +
                       resourcesOf(content) + " /Filter /FlateDecode",
                   content.stream);
        }
    }

    // Drops a document that was not finished: nothing is left at its name or beside it.
    void drop() {
        out.reset();
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
            temporary.clear();
        }
    }

    void writeFont(const DocumentFont& font) {
        const FontProgram& program = *font.program;
        const std::string name = subsetTag(font) + "+" + program.postscriptName;
        const int file = reserve();
        std::string data = subsetFont(font);
        stream(file, "<< /Length1 " + std::to_string(data.size()) + " /Filter /FlateDecode",
               detail::deflate(data));
        const int descriptor = reserve();
        std::string box;
        for (double edge : program.bbox) {
            appendNumber(box, std::round(edge));
            box += ' ';
        }
        int flags = program.fixedPitch ? 1 : 0;
        flags |= program.serif ? 2 : 0;
        flags |= 32;  // non-symbolic
        flags |= program.italicAngle != 0 || program.slanted ? 64 : 0;
        std::string numbers;
        appendNumber(numbers, std::round(program.ascent));
        numbers += " /Descent ";
        appendNumber(numbers, std::round(program.descent));
        numbers += " /CapHeight ";
        appendNumber(numbers, std::round(program.capHeight));
        numbers += " /ItalicAngle ";
        appendNumber(numbers, program.italicAngle);
        object(descriptor, "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                               std::to_string(flags) + " /FontBBox [" + box + "] /Ascent " +
                               numbers + " /StemV 80 /FontFile2 " + std::to_string(file) +
                               " 0 R >>");
        const int cidFont = reserve();
        object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                            "/Supplement 0 >> /FontDescriptor " +
                            std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " +
                            widthsArray(font) + " >>");
        const int unicode = reserve();
        stream(unicode, "<< /Filter /FlateDecode", detail::deflate(toUnicodeMap(font)));
        object(font.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                " /Encoding /Identity-H /DescendantFonts [" +
                                std::to_string(cidFont) + " 0 R] /ToUnicode " +
                                std::to_string(unicode) + " 0 R >>");
    }

    void writeEnd() {
        for (const auto& [id, font] : fonts) {
            writeFont(font);
        }
        std::string kids;
        for (int page : pages) {
            kids += std::to_string(page) + " 0 R ";
        }
        object(kPagesObject, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                 std::to_string(pages.size()) + " >>");
        object(kCatalogObject, "<< /Type /Catalog /Pages 2 0 R >>");
        object(kInfoObject, "<< /Creator (quorvane) /Producer (quorvane) >>");
        const std::uint64_t xref = offset;
        std::string table = "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                          static_cast<unsigned long long>(offsets[i]));
            table += entry;
        }
        table += "trailer\n<< /Size " + std::to_string(offsets.size()) +
                 " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        write(table);
    }
};

PdfWriter::PdfWriter(const std::filesystem::path& file, std::string lateControl)
    : state_(std::make_unique<State>()) {
    state_->file = file;
    state_->out = openBeside(file, state_->temporary);
    if (!state_->out) {
        throw std::runtime_error("cannot write PDF " + file.string());
    }
    if (!lateControl.empty()) {
        state_->late = std::make_unique<detail::PdfLateTexts>(std::move(lateControl));
    }
    // Binary characters in the comment tell transfer programs the file is not text.
    state_->write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
}

PdfWriter::~PdfWriter() {
    state_->workers.reset();  // no worker still drawing into the state
    state_->drop();
}

void PdfWriter::addPage(const report::Page& page) {
    addPage(report::Page(page));
}

void PdfWriter::addPage(report::Page&& page) {
    if (state_->finished) {
        throw std::logic_error("PDF already finished: " + state_->file.string());
    }
    // A page without a size would give a document no reader can show.
    if (page.width <= 0 || page.height <= 0 || page.width > kMaxSide || page.height > kMaxSide) {
        throw std::invalid_argument("page size out of range: " + std::to_string(page.width) +
                                    " x " + std::to_string(page.height));
    }
    if (!state_->workers) {
        state_->workers = std::make_unique<Workers>(workerCount());
    }
    auto job = std::make_shared<std::packaged_task<PdfPageContent()>>(
        [page = std::move(page), pictures = &state_->pictures, late = state_->late.get()] {
            return detail::pdfPageContent(page, *pictures, late);
        });
    state_->drawing.push_back(job->get_future());
    state_->workers->post([job] { (*job)(); });
    ++state_->count;
    while (state_->drawing.size() > state_->workers->size() * kPagesAheadPerWorker) {
        state_->writeNext();
    }
}

void PdfWriter::setFile(const std::filesystem::path& file) {
    state_->file = file;
}

void PdfWriter::finish(std::string_view lateText) {
    if (state_->finished) {
        return;
    }
    if (state_->count == 0) {
        addPage(report::Page{});
    }
    state_->finished = true;
    while (!state_->drawing.empty()) {
        state_->writeNext();
    }
    state_->workers.reset();
    state_->writeForms(lateText);
    state_->writeEnd();
    const bool written = std::fflush(state_->out.get()) == 0 && !state_->failed &&
                         std::fclose(state_->out.release()) == 0;
    if (!written || std::rename(state_->temporary.c_str(), state_->file.c_str()) != 0) {
        state_->drop();
        throw std::runtime_error("cannot write PDF " + state_->file.string());
    }
    state_->temporary.clear();
}

int PdfWriter::pageCount() const {
    return state_->count;
}

const std::filesystem::path& PdfWriter::file() const {
    return state_->file;
}

void writePdf(const PageSource& pages, const std::filesystem::path& file) {
    PdfWriter writer(file);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        writer.addPage(pages.at(i));
    }
    writer.finish();
}

}  // namespace qv::kit
