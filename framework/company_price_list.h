#pragma once
// The company's price lists (CENA of GLO:ID_FIRMY, by company and price id) in a drop list of an
// option window: the names shown, the chosen price's id kept by the window.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/windows/window.h"

namespace qv::framework {

class CompanyPriceList {
  public:
    explicit CompanyPriceList(std::string_view use) : use_(use) {}

    void read(win::Window& form);
    // Selects the price `idCeny`; none for 0 or a price the company does not have.
    void show(win::Window& form, double idCeny) const;
    // After `field` is accepted: the price the list's current line names when `field` is the
    // list; `idCeny` otherwise or when no line is chosen.
    double picked(const win::Window& form, int field, double idCeny) const;
    std::string_view use() const { return use_; }

  private:
    std::string_view use_;
    std::vector<std::pair<double, std::string>> prices_;
};

}  // namespace qv::framework
