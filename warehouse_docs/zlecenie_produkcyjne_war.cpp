// ZlecenieProdukcyjne_War, the option window of the production order (report 26): the
// variant's name and, on its one tab, the order classifier columns to print, ticked with a
// click or Space.

#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/zlecenie_produkcyjne_rap.h"

namespace qv::warehouse_docs {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

constexpr std::string_view Sheet = "?Arkusz";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Checklist = "?LIST3";
constexpr std::string_view kClassifierKind = "Zlecenie_produkcyjne";

constexpr OptionControl Controls[] = {
    {.kind = Kind::Sheet, .use = Sheet},
    {.kind = Kind::Tab, .use = Tab1, .text = "Pola dodatkowe", .parent = Sheet},
    {.kind = Kind::List, .use = Checklist, .parent = Tab1},
};

class ZlecenieProdukcyjneWar final : public framework::VariantWindow {
  public:
    ZlecenieProdukcyjneWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("ZlecenieProdukcyjne_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        win::Control& list = form().control(Checklist);
        framework::setUpClassifierChecklist(list);
        list.extra["LINEHEIGHT"] = "11";
        // A click on a row or Space flips it.
        form().alert(list.feq, win::key::MouseLeft);
        form().alert(list.feq, win::key::Space);
    }

    Level TakeFieldEvent() override {
        win::Control& list = form().control(Checklist);
        const win::Event& e = event();
        if (e.code == win::event::AlertKey && e.field == list.feq &&
            (e.key == win::key::MouseLeft || e.key == win::key::Space)) {
            framework::toggleClassifierColumn(list, polaDodatkowe_);
        }
        return VariantWindow::TakeFieldEvent();
    }

  protected:
    Level LoadWindow() override {
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        form().setValue(Sheet, "1");
        framework::fillClassifierColumns(form().control(Checklist), kClassifierKind,
                                         polaDodatkowe_);
        return level;
    }

    // The stored text as it is: an unset key is empty, which chooses no column.
    void loadVariantParameters() override {
        polaDodatkowe_ = vorrun::WARTOSCPARAMETRU(framework::kPolaDodatkoweKey);
    }
    void saveVariantParameters() override {
        vorrun::ZAPISZWARTOSCPARAMETRU(framework::kPolaDodatkoweKey, polaDodatkowe_);
    }

  private:
    std::string polaDodatkowe_ = "0000000000";
};

}  // namespace

std::string ZlecenieProdukcyjne_War(double reportId, double& variantId,
                                    std::string_view previousName) {
    ZlecenieProdukcyjneWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
