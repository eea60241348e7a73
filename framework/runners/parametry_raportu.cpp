// WYKONAJRAPORTCRYSTALACN: the window "Parametry raportu" of a Crystal report. Its run step is
// prepared (destination, report file, copies, the SQL flag) but starts nothing, so the window
// stays open after "Podgląd" and "Drukuj".

#include <cstdint>
#include <optional>
#include <string>

#include "framework/runners/runner_texts.h"
#include "framework/runners/runners.h"
#include "framework/variant_window.h"
#include "framework/window_shape.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {

namespace {

using temba::Level;
using win::Kind;

constexpr WholeRange kCopies{1, 999};

class ParametryRaportuWindow : public WindowShape {
  public:
    ParametryRaportuWindow() : WindowShape("WykonajRaportCrystalaCN", "Parametry raportu") {}

    Level TakeAccepted() override;

  protected:
    Level LoadWindow() override;

  private:
    bool fetchReport();
    void buildControls();
    bool takeCopies();
    void runStep(char destination);

    std::string reportFile_;
    bool showSql_ = false;
    char destination_ = ' ';
    int showSqlBox_ = 0, copies_ = 0, previewButton_ = 0, printButton_ = 0;
};

bool ParametryRaportuWindow::fetchReport() {
    if (temba::fetchRaport(temba::raport().ID_RAPORTU)) {
        return true;
    }
    const std::string& error = temba::lastFetchError();
    vorrun::MSG_OSTRZEZENIE(error.empty() ? std::string("Brak podanego raportu!") : error);
    return false;
}

Level ParametryRaportuWindow::LoadWindow() {
    if (!fetchReport()) {
        return Level::Notify;
    }
    temba::glo().ILOSCKOPII = 1;
    reportFile_ = clipped(temba::raport().PLIK);
    buildControls();
    // The buttons are made here, after the frame registered its cancel button: register it now.
    AddItem(cancelButton, temba::RequestCancelled);
    return Level::Benign;
}

void ParametryRaportuWindow::buildControls() {
    const temba::RAPORT& report = temba::raport();
    win::Window& w = form();
    w.add(Kind::String, "?Naglowek", "Parametry raportu");
    w.add(Kind::Prompt, "?RAP:NAZWA", report.NAZWA.str());
    showSqlBox_ = w.add(Kind::Check, "?PokazSQL", "Pokaż zapytanie SQL");
    w.setValue(showSqlBox_, "0");
    const int description = w.add(Kind::String, "?RAP:OPIS", report.OPIS);
    if (clipped(report.OPIS).empty()) {
        w.hide(description);
    }
    w.add(Kind::Prompt, "?GLO:ILOSCKOPII:Prompt", "Ilość kopii");
    copies_ = w.add(Kind::Spin, "?GLO:ILOSCKOPII");
    w.control(copies_).picture = "n3";
    w.control(copies_).low = static_cast<long>(kCopies.low);
    w.control(copies_).high = static_cast<long>(kCopies.high);
    w.setValue(copies_, std::to_string(temba::glo().ILOSCKOPII));
    previewButton_ = w.add(Kind::Button, "?Podglad", "Podgląd");
    w.control(previewButton_).keyCode = win::key::F9;
    printButton_ = w.add(Kind::Button, "?Drukuj", "Drukuj");
    w.control(printButton_).keyCode = win::key::F10;
    cancelButton = w.add(Kind::Button, "?Rezygnuj", "Rezygnuj");
    w.control(cancelButton).keyCode = win::key::Esc;
}

// The copies typed into GLOBAL ILOSCKOPII; a count the field cannot hold is refused and the
// field shows the copies taken before.
bool ParametryRaportuWindow::takeCopies() {
    const win::Control& field = form().control(copies_);
    const std::optional<double> copies = typedNumber(field.value, field.picture, kCopies);
    if (!copies) {
        form().setValue(copies_, std::to_string(temba::glo().ILOSCKOPII));
        vorrun::MSG_OSTRZEZENIE(refusedEntryMessage(kCopies));
        form().select(copies_);
        return false;
    }
    temba::glo().ILOSCKOPII = static_cast<std::int32_t>(*copies);
    return true;
}

// The run step: its destination ("C" preview, "P" print) is taken; what it would run is not
// settled, so it runs nothing and the window stays.
void ParametryRaportuWindow::runStep(char destination) {
    if (!takeCopies()) {
        return;
    }
    showSql_ = form().value(showSqlBox_) == "1";
    destination_ = destination;
}

Level ParametryRaportuWindow::TakeAccepted() {
    const int field = event().field;
    if (field == copies_) {
        takeCopies();
    } else if (field == previewButton_) {
        runStep('C');
    } else if (field == printButton_) {
        runStep('P');
    }
    return WindowShape::TakeAccepted();
}

}  // namespace

void WYKONAJRAPORTCRYSTALACN(double, std::string_view) {
    ParametryRaportuWindow window;
    window.Run();
}

}  // namespace qv::framework
