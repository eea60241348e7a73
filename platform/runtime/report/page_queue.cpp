#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/values/text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace qv::report {

namespace {

// A byte buffer grown without clearing: the room made is always written before it is read,
// so a page costs no zeroing of memory about to be overwritten.
class Bytes {
  public:
    char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {data_.get(), size_}; }
    // Makes room for `total` bytes in all, keeping those held.
    void reserve(std::size_t total) {
        if (total <= capacity_) {
            return;
        }
        const std::size_t grown = std::max(total, capacity_ * 2);
        auto fresh = std::make_unique_for_overwrite<char[]>(grown);
        if (size_ > 0) {
            std::memcpy(fresh.get(), data_.get(), size_);
        }
        data_ = std::move(fresh);
        capacity_ = grown;
    }
    // The bytes held up to `size` (at most the capacity).
    void resize(std::size_t size) { size_ = size; }
    void clear() { size_ = 0; }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace

// An unlinked temporary file, written at its end and read anywhere. Pages are gathered in a
// buffer and written in large pieces, rather than one write for every page; a page still in
// the buffer is read from there.
class PageFile {
  public:
    PageFile() {
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/qv-pages-XXXXXX";
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0) {
            throw std::system_error(errno, std::generic_category(), "cannot create page file");
        }
        ::unlink(name.c_str());
    }
    ~PageFile() { ::close(fd_); }
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Adds what `write` appends to the buffer given it; returns where it starts and its length.
    template <typename Write>
    std::pair<std::uint64_t, std::uint64_t> append(Write&& write) {
        const std::uint64_t at = size();
        pending_.reserve(kBufferSize + kPageRoom);  // once: the buffer is kept
        write(pending_);
        const std::uint64_t length = size() - at;
        if (pending_.size() >= kBufferSize) {
            flush();
        }
        return {at, length};
    }

    std::string read(std::uint64_t offset, std::uint32_t length) const {
        if (offset >= written_) {
            return std::string(pending_.view().substr(offset - written_, length));
        }
        std::string bytes(length, '\0');
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n =
                ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                throw std::system_error(n < 0 ? errno : EIO, std::generic_category(),
                                        "cannot read page file");
            }
            done += static_cast<std::size_t>(n);
        }
        return bytes;
    }

    std::uint64_t size() const { return written_ + pending_.size(); }

  private:
    static constexpr std::size_t kBufferSize = 1 << 20;
    static constexpr std::size_t kPageRoom = 256 * 1024;  // most pages fit after a full buffer

    void flush() {
        std::size_t done = 0;
        while (done < pending_.size()) {
            const ssize_t n = ::pwrite(fd_, pending_.data() + done, pending_.size() - done,
                                       static_cast<off_t>(written_ + done));
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw std::system_error(errno, std::generic_category(), "cannot write page file");
            }
            done += static_cast<std::size_t>(n);
        }
        written_ += pending_.size();
        pending_.clear();
    }

    int fd_ = -1;
    std::uint64_t written_ = 0;  // bytes in the file
    Bytes pending_;              // bytes after them, not written yet
};

namespace {

// ---- binary form: little-endian varints, zigzag for signed numbers ----

// Appends to a buffer it is given, written through a pointer, since a page is thousands of
// small numbers and texts and a call to append each of them costs more than the copying
// itself. The buffer's whole capacity is used before it grows; the bytes written are counted
// in at the end.
class Writer {
  public:
    explicit Writer(Bytes& out)
        : out_(out), at_(out.data() + out.size()), end_(out.data() + out.capacity()) {}
    ~Writer() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void u(std::uint64_t v) {
        room(10);
        while (v >= 0x80) {
            *at_++ = static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        *at_++ = static_cast<char>(v);
    }
    void i(std::int64_t v) {
        u((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void d(double v) {
        room(sizeof v);
        std::memcpy(at_, &v, sizeof v);
        at_ += sizeof v;
    }
    void s(const std::string& v) {
        u(v.size());
        room(v.size());
        std::memcpy(at_, v.data(), v.size());
        at_ += v.size();
    }
    void rect(const Rect& r) {
        i(r.x);
        i(r.y);
        i(r.width);
        i(r.height);
    }
    void font(const Font& f) {
        s(f.face);
        d(f.points);
        u((f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) |
          (f.strikeout ? 8u : 0u));
        i(f.colour);
    }

  private:
    static constexpr std::size_t kStep = 64 * 1024;

    void room(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - at_) < bytes) {
            grow(bytes);
        }
    }
    // Seldom called: kept out of the small writers so that they are inlined.
    [[gnu::noinline]] void grow(std::size_t bytes) {
        const auto used = static_cast<std::size_t>(at_ - out_.data());
        out_.resize(used);
        out_.reserve(used + bytes + kStep);
        at_ = out_.data() + used;
        end_ = out_.data() + out_.capacity();
    }

    Bytes& out_;
    char* at_;   // where the next byte goes
    char* end_;  // end of the room made so far
};

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    std::uint64_t u() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(next());
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                return v;
            }
        }
        throw std::runtime_error("damaged page file: number too long");
    }
    std::int64_t i() {
        const std::uint64_t v = u();
        return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1));
    }
    std::int32_t i32() { return static_cast<std::int32_t>(i()); }
    double d() {
        need(sizeof(double));
        double v = 0;
        std::memcpy(&v, in_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }
    std::string s() {
        const std::uint64_t n = u();
        need(n);
        std::string v(in_.substr(pos_, n));
        pos_ += n;
        return v;
    }
    Rect rect() {
        Rect r;
        r.x = i32();
        r.y = i32();
        r.width = i32();
        r.height = i32();
        return r;
    }
    Font font() {
        Font f;
        f.face = s();
        f.points = d();
        const std::uint64_t flags = u();
        f.bold = flags & 1u;
        f.italic = flags & 2u;
        f.underline = flags & 4u;
        f.strikeout = flags & 8u;
        f.colour = i32();
        return f;
    }

  private:
    char next() {
        need(1);
        return in_[pos_++];
    }
    void need(std::uint64_t n) const {
        if (n > in_.size() - pos_) {
            throw std::runtime_error("damaged page file: page cut short");
        }
    }
    std::string_view in_;
    std::size_t pos_ = 0;
};

enum Tag : std::uint8_t { kText = 1, kLine = 2, kBox = 3, kImage = 4 };

void writeItem(Writer& w, const TextItem& t) {
    w.u(kText);
    w.rect(t.at);
    w.s(t.text);
    w.font(t.font);
    w.u(static_cast<std::uint64_t>(t.align));
    w.i(t.background);
    w.u((t.wrap ? 1 : 0) | (t.rotation == 90 ? 2 : 0));
    w.s(t.band);
    w.s(t.control);
}
void writeItem(Writer& w, const LineItem& l) {
    w.u(kLine);
    w.i(l.x1);
    w.i(l.y1);
    w.i(l.x2);
    w.i(l.y2);
    w.i(l.width);
    w.i(l.colour);
    w.s(l.band);
    w.s(l.control);
}
void writeItem(Writer& w, const BoxItem& b) {
    w.u(kBox);
    w.rect(b.at);
    w.i(b.lineWidth);
    w.i(b.colour);
    w.i(b.fill);
    w.u((b.rounded ? 1 : 0) | (b.ellipse ? 2 : 0));
    w.s(b.band);
    w.s(b.control);
}
void writeItem(Writer& w, const ImageItem& m) {
    w.u(kImage);
    w.rect(m.at);
    w.s(m.file);
    w.s(m.band);
    w.s(m.control);
}

PageItem readItem(Reader& r) {
    switch (r.u()) {
        case kText: {
            TextItem t;
            t.at = r.rect();
            t.text = r.s();
            t.font = r.font();
            t.align = static_cast<Align>(r.u());
            t.background = r.i32();
            const std::uint64_t flags = r.u();
            t.wrap = (flags & 1) != 0;
            t.rotation = (flags & 2) != 0 ? 90 : 0;
            t.band = r.s();
            t.control = r.s();
            return t;
        }
        case kLine: {
            LineItem l;
            l.x1 = r.i32();
            l.y1 = r.i32();
            l.x2 = r.i32();
            l.y2 = r.i32();
            l.width = r.i32();
            l.colour = r.i32();
            l.band = r.s();
            l.control = r.s();
            return l;
        }
        case kBox: {
            BoxItem b;
            b.at = r.rect();
            b.lineWidth = r.i32();
            b.colour = r.i32();
            b.fill = r.i32();
            const std::uint64_t flags = r.u();
            b.rounded = (flags & 1) != 0;
            b.ellipse = (flags & 2) != 0;
            b.band = r.s();
            b.control = r.s();
            return b;
        }
        case kImage: {
            ImageItem m;
            m.at = r.rect();
            m.file = r.s();
            m.band = r.s();
            m.control = r.s();
            return m;
        }
        default:
            throw std::runtime_error("damaged page file: unknown item");
    }
}

bool sameName(std::string_view a, std::string_view b) {
    if (!a.empty() && a.front() == '?') {
        a.remove_prefix(1);
    }
    if (!b.empty() && b.front() == '?') {
        b.remove_prefix(1);
    }
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (up(a[k]) != up(b[k])) {
            return false;
        }
    }
    return true;
}

void appendPage(const Page& page, Bytes& out) {
    Writer w(out);
    w.i(page.width);
    w.i(page.height);
    w.u(page.items.size());
    for (const PageItem& item : page.items) {
        std::visit([&](const auto& it) { writeItem(w, it); }, item);
    }
}

}  // namespace

std::string serializePage(const Page& page) {
    Bytes bytes;
    appendPage(page, bytes);
    return std::string(bytes.view());
}

Page deserializePage(std::string_view bytes) {
    Reader r(bytes);
    Page page;
    page.width = r.i32();
    page.height = r.i32();
    const std::uint64_t count = r.u();
    if (count > bytes.size()) {
        throw std::runtime_error("damaged page file: item count");
    }
    page.items.reserve(count);
    for (std::uint64_t k = 0; k < count; ++k) {
        page.items.push_back(readItem(r));
    }
    return page;
}

PageQueue::PageQueue() : file_(std::make_shared<PageFile>()) {}

void PageQueue::push(const Page& page) {
    if (sink_) {
        push(Page(page));
        return;
    }
    entries_.push_back(store(page));
}

void PageQueue::push(Page&& page) {
    if (!sink_) {
        entries_.push_back(store(page));
        return;
    }
    // A page kept as well is written before the sink takes it; it counts only once the sink
    // has taken it, as a page the sink refuses is not in the queue.
    const Entry kept = keepStreamed_ ? store(page) : Entry{};
    sink_(std::move(page));
    if (keepStreamed_) {
        entries_.push_back(kept);
    } else {
        ++handedOn_;
    }
}

void PageQueue::streamTo(std::function<void(Page&& page)> sink, bool keep) {
    sink_ = std::move(sink);
    keepStreamed_ = keep;
}

PageQueue::Entry PageQueue::store(const Page& page) {
    const auto [offset, length] = file_->append([&](Bytes& out) { appendPage(page, out); });
    if (length > UINT32_MAX) {
        throw std::length_error("a page too large for the page file");
    }
    return Entry{offset, static_cast<std::uint32_t>(length)};
}

Page PageQueue::at(std::size_t index) const {
    if (index >= size()) {
        throw std::out_of_range("page " + std::to_string(index + 1) + " of " +
                                std::to_string(size()));
    }
    if (index >= entries_.size()) {
        throw std::logic_error("page " + std::to_string(index + 1) +
                               " went straight to its output and is not kept");
    }
    const Entry& e = entries_[index];
    return deserializePage(file_->read(e.offset, e.length));
}

void PageQueue::put(std::size_t index, const Page& page) {
    if (index >= entries_.size()) {
        throw std::out_of_range("page " + std::to_string(index + 1) + " of " +
                                std::to_string(entries_.size()));
    }
    entries_[index] = store(page);
}

void PageQueue::forEach(
    const std::function<void(std::size_t index, const Page& page)>& visit) const {
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        visit(k, at(k));
    }
}

std::size_t PageQueue::changeTexts(
    std::size_t index,
    const std::function<bool(std::string& text, const std::string& control)>& change) {
    Page page = at(index);
    std::size_t changed = 0;
    for (PageItem& item : page.items) {
        if (auto* t = std::get_if<TextItem>(&item); t && change(t->text, t->control)) {
            ++changed;
        }
    }
    if (changed > 0) {
        put(index, page);
    }
    return changed;
}

std::size_t PageQueue::replaceText(std::size_t index, std::string_view oldText,
                                   std::string_view newText) {
    const std::string_view wanted = clippedView(oldText);
    return changeTexts(index, [&](std::string& text, const std::string&) {
        if (clippedView(text) != wanted) {
            return false;
        }
        text = newText;
        return true;
    });
}

std::size_t PageQueue::replaceText(std::string_view oldText, std::string_view newText) {
    std::size_t changed = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        changed += replaceText(k, oldText, newText);
    }
    return changed;
}

std::size_t PageQueue::setControlText(std::size_t index, std::string_view control,
                                      std::string_view text) {
    return changeTexts(index, [&](std::string& itemText, const std::string& itemControl) {
        if (!sameName(itemControl, control)) {
            return false;
        }
        itemText = text;
        return true;
    });
}

std::size_t PageQueue::setControlText(
    std::string_view control,
    const std::function<std::string(std::size_t number, std::size_t count)>& text) {
    std::size_t changed = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        changed += setControlText(k, control, text(k + 1, entries_.size()));
    }
    return changed;
}

void PageQueue::append(const PageQueue& other) {
    if (other.file_ == file_) {
        const std::vector<Entry> theirs = other.entries_;  // `other` may be this queue
        entries_.insert(entries_.end(), theirs.begin(), theirs.end());
        return;
    }
    for (std::size_t k = 0; k < other.size(); ++k) {
        push(other.at(k));
    }
}

void PageQueue::repeat(int copies) {
    if (copies < 2) {
        return;
    }
    const std::vector<Entry> set = entries_;
    entries_.reserve(set.size() * static_cast<std::size_t>(copies));
    for (int k = 1; k < copies; ++k) {
        entries_.insert(entries_.end(), set.begin(), set.end());
    }
}

std::uint64_t PageQueue::fileSize() const {
    return file_->size();
}

}  // namespace qv::report
