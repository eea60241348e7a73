#pragma once
// The finished pages of a printout. Each page is written to a temporary file as soon as it
// is finished and only its place in that file stays in memory, so a report of thousands of
// pages needs no more memory than one of a few pages. The file disappears when the last
// queue using it is gone.
//
// Copying a queue is cheap: the copy shares the file and has its own list of pages. A page
// changed in one queue (a text replaced) is written anew and changes nothing in the other,
// so copies of a printout can each carry their own caption.
//
// An output that takes the pages as they are made (a previewed PDF) can have them handed on
// instead (streamTo); the queue then keeps no page, so only the pages that some output must
// read again go through the file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/page.h"

namespace qv::report {

class PageFile;

class PageQueue {
  public:
    PageQueue();

    void push(const Page& page);
    // The same for a page the caller no longer needs: a streamed page is handed on, not copied.
    void push(Page&& page);
    // Pages held, and pages handed on (streamTo).
    std::size_t size() const { return entries_.size() + handedOn_; }
    bool empty() const { return size() == 0; }
    // The page at a 0-based index, read back from the file. Throws std::out_of_range, and
    // std::logic_error for a page that was handed on.
    Page at(std::size_t index) const;

    // From now on every page pushed goes straight to `sink` (an output written as the pages
    // are made). Unless it is also to be kept, the queue only counts it. The pages held
    // already stay.
    // The sink may take the page it is given.
    void streamTo(std::function<void(Page&& page)> sink, bool keep = false);
    bool streaming() const { return static_cast<bool>(sink_); }
    // Replaces the page at an index.
    void put(std::size_t index, const Page& page);
    // Calls `visit` with every page, first to last.
    void forEach(const std::function<void(std::size_t index, const Page& page)>& visit) const;
    void clear() {
        entries_.clear();
        handedOn_ = 0;
    }

    // Replaces the text of every text item that reads `oldText` (trailing blanks ignored on
    // both sides) by `newText`, on every page or on the page at `index`. Returns the number
    // of texts replaced.
    std::size_t replaceText(std::string_view oldText, std::string_view newText);
    std::size_t replaceText(std::size_t index, std::string_view oldText, std::string_view newText);
    // Sets the text of every text item printed by a control (use name, case ignored) on
    // every page to what `text` gives for that page (1-based number and the page count).
    std::size_t setControlText(
        std::string_view control,
        const std::function<std::string(std::size_t number, std::size_t count)>& text);
    // Sets the text of a control's items on the page at `index`.
    std::size_t setControlText(std::size_t index, std::string_view control, std::string_view text);

    // Adds the pages of another queue after the last page.
    void append(const PageQueue& other);
    // Repeats the whole set of pages so that it is there `copies` times (1 2 3 1 2 3 …).
    // Fewer than 2 copies leaves the queue as it is.
    void repeat(int copies);

    // Bytes the page file holds (for tests and benchmarks).
    std::uint64_t fileSize() const;

  private:
    struct Entry {
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
    };
    // Writes a page at the end of the file.
    Entry store(const Page& page);
    std::size_t changeTexts(
        std::size_t index,
        const std::function<bool(std::string& text, const std::string& control)>& change);

    std::shared_ptr<PageFile> file_;
    std::vector<Entry> entries_;
    std::function<void(Page&& page)> sink_;
    bool keepStreamed_ = false;
    std::size_t handedOn_ = 0;
};

// The binary form of one page in the page file.
std::string serializePage(const Page& page);
Page deserializePage(std::string_view bytes);

}  // namespace qv::report
