// The name prompt and the header and footer texts of a wizard statement.

#include "wizard/prompts.h"
#include "platform/runtime/values/text.h"

#include "framework/window_shape.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "wizard/model.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

using temba::Level;
using win::Kind;

// Returns the button's number, which TakeAccepted of both windows compares with the event's field
// to recognise a confirmation. F10 and the default flag give it keyboard access.
int addOkButton(win::Window& w) {
    const int ok = w.add(Kind::Button, "?OK", "Zatwierdź");
    w.control(ok).keyCode = win::key::F10;
    w.control(ok).isDefault = true;
    return ok;
}

class NazwaRaportuWindow : public framework::WindowShape {
  public:
    NazwaRaportuWindow() : WindowShape("NazwaRaportu", "Dane raportu") {}

    Level TakeAccepted() override {
        if (event().field == okButton_) {
            // The name is clipped before the test, so one made only of trailing blanks counts as
            // empty.
            const std::string name = clipped(form().value(name_));
            if (name.empty()) {
                vorrun::MSG_OSTRZEZENIE("Proszę wprowadzić nazwę raportu!");
                form().select(name_);
                // Leaves before SetResponse and the base handler, so an empty name is never taken
                // as a completed request; the cursor goes back to the entry.
                return Level::Benign;
            }
            // Only here is the RAPORT buffer written, so abandoning the window leaves the earlier
            // name in it. The cut to 50 matches the s50 picture of the entry.
            temba::raport().NAZWA = temba::cutString(name, 50);
            SetResponse(temba::RequestCompleted);
        }
        return WindowShape::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        win::Window& w = form();
        w.add(Kind::String, "?Naglowek", "Zachowanie raportu");
        w.add(Kind::Prompt, "?RAP:NAZWA:Prompt", "Nazwa raportu");
        name_ = w.add(Kind::Entry, "?RAP:NAZWA");
        w.setValue(name_, clipped(temba::raport().NAZWA.str()));
        w.control(name_).picture = "s50";
        okButton_ = addOkButton(w);
        cancelButton = w.add(Kind::Button, "?Cancel", "Rezygnuj");
        w.control(cancelButton).keyCode = win::key::Esc;
        // Binds the cancel button to the cancelled response, so TakeAccepted has no branch of its
        // own for it.
        AddItem(cancelButton, temba::RequestCancelled);
        return Level::Benign;
    }

  private:
    int name_ = 0, okButton_ = 0;
};

class NaglowekStopkaWindow : public framework::WindowShape {
  public:
    NaglowekStopkaWindow()
        : WindowShape("NaglowekStopkaRaportu", "Nagłówek i zakończenie raportu") {}

    Level TakeAccepted() override {
        if (event().field == okButton_) {
            // Both texts are copied into QU1 only on OK, each cut to 999 characters.
            QU1().OPISNAGLOWKARAPORTU = temba::cutString(form().value(header_), 999);
            QU1().OPISZAKONCZENIARAPORT = temba::cutString(form().value(footer_), 999);
            SetResponse(temba::RequestCompleted);
        }
        return WindowShape::TakeAccepted();
    }

  protected:
    // The entries are filled from QU1, so texts confirmed earlier can be edited again.
    Level LoadWindow() override {
        win::Window& w = form();
        w.add(Kind::String, "?Naglowek", "Nagłówek i zakończenie raportu");
        w.add(Kind::Prompt, "?QU1:OPISNAGLOWKARAPORTU:Prompt", "Nagłówek raportu");
        header_ = w.add(Kind::Text, "?QU1:OPISNAGLOWKARAPORTU");
        w.setValue(header_, QU1().OPISNAGLOWKARAPORTU);
        w.add(Kind::Prompt, "?QU1:OPISZAKONCZENIARAPORT:Prompt", "Zakończnie raportu");
        footer_ = w.add(Kind::Text, "?QU1:OPISZAKONCZENIARAPORT");
        w.setValue(footer_, QU1().OPISZAKONCZENIARAPORT);
        okButton_ = addOkButton(w);
        return Level::Benign;
    }

  private:
    int header_ = 0, footer_ = 0, okButton_ = 0;
};

}  // namespace

void NAZWARAPORTU() {
    NazwaRaportuWindow window;
    // Whatever ends the window other than a confirmation is reported as cancelled, so a caller has
    // to tell only two outcomes apart.
    if (window.Run() != temba::RequestCompleted) {
        temba::GLOBALRESPONSE = temba::RequestCancelled;
    }
}

void NAGLOWEKSTOPKARAPORTU() {
    NaglowekStopkaWindow window;
    window.Run();
}

}  // namespace qv::wizard
