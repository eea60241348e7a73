#pragma once
// The pages an output works on: counted and read one at a time, in order, so that the
// renderers, the previewer and the printers never need all pages in memory at once.

#include <cstddef>
#include <vector>

#include "platform/runtime/report/page.h"

namespace qv::kit {

class PageSource {
  public:
    virtual ~PageSource() = default;
    virtual std::size_t size() const = 0;
    // The page at a 0-based index.
    virtual report::Page at(std::size_t index) const = 0;
};

// A page source over any container with size() and at(index) returning a page: the report
// engine's page queue or a std::vector of pages. The container must outlive the view.
template <class Pages>
class PagesView final : public PageSource {
  public:
    explicit PagesView(const Pages& pages) : pages_(pages) {}
    std::size_t size() const override { return pages_.size(); }
    report::Page at(std::size_t index) const override { return pages_.at(index); }

  private:
    const Pages& pages_;
};

template <class Pages>
PagesView<Pages> pagesOf(const Pages& pages) {
    return PagesView<Pages>(pages);
}

}  // namespace qv::kit
