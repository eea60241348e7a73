// Running saved wizard reports.

#include "wizard/runner.h"
#include "platform/runtime/values/text.h"

#include <cmath>
#include <system_error>

#include "app/output_state.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/dispatch/report_registry.h"
#include "framework/window_shape.h"
#include "platform/db/result_channel.h"
#include "platform/os/os.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "wizard/export.h"
#include "wizard/generacja_raportu.h"
#include "wizard/model.h"
#include "wizard/result_list.h"
#include "wizard/server_functions.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

using temba::Level;
using win::Kind;

// The identifiers are doubles, and std::to_string on a double would put "57.000000" into the SQL
// text. Cutting to a whole number first gives "57".
std::string whole(double id) {
    return std::to_string(static_cast<long long>(std::trunc(id)));
}

// Asks for the contractor and price column a saved report lacks. The choices go straight into QU1,
// where the check on OK reads them, and nothing here takes them back if the window is then
// cancelled.
class DanePrzedRaportemWindow : public framework::WindowShape {
  public:
    DanePrzedRaportemWindow() : WindowShape("DanePrzedRaportem", "Wprowadź dane") {}

    Level TakeAccepted() override {
        const int field = event().field;
        if (field == contractorButton_) {
            pickContractor();
        } else if (field == priceButton_) {
            pickPrice();
        } else if (field == okButton_) {
            // The check runs with its messages on, so the user learns what is still missing. The
            // completed response is set only on 0.
            if (KONTROLAPRZEDGENERACJA() == 0) {
                SetResponse(temba::RequestCompleted);
            }
        }
        // Runs for each accepted control, after the buttons handled here, so that the base class
        // does its own part too, such as the Cancel item added in LoadWindow.
        return WindowShape::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        win::Window& w = form();
        w.add(Kind::String, "?RAP:NAZWA", temba::raport().NAZWA.str());
        const int contractorCaption = w.add(Kind::Prompt, "?NAZWA1:Prompt",
                                            "Kontrahent, dla nazw, indeksów i cen indywidualnych");
        contractorName_ = w.add(Kind::Entry, "?NAZWA1");
        contractorButton_ = w.add(Kind::Button, "?WybierzKontrahenta", "...");
        const int priceCaption =
            w.add(Kind::Prompt, "?NAZWA2:Prompt", "Rubryka cenowa dla cen sprzedaży");
        priceName_ = w.add(Kind::Entry, "?NAZWA2");
        priceButton_ = w.add(Kind::Button, "?WybierzCene", "...");
        w.add(Kind::String, "?OKKlawisz", "F10");
        w.add(Kind::String, "?CANCELKlawisz", "Esc");
        okButton_ = w.add(Kind::Button, "?OK", "Zatwierdź");
        w.control(okButton_).keyCode = win::key::F10;
        w.control(okButton_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Cancel", "Rezygnuj");
        w.control(cancelButton).keyCode = win::key::Esc;
        AddItem(cancelButton, temba::RequestCancelled);
        // The names are for display only; the pick methods fill them, so a typed name cannot drift
        // from the identifier in QU1.
        for (int c : {contractorName_, priceName_}) {
            w.disable(c);
        }
        // Silent probes, one per scope, decide which picker is usable. A report with "ind." fields
        // and no price fields, not failing otherwise, gets only the contractor button.
        const bool contractor = KONTROLAPRZEDGENERACJA(1, 1) != 0;
        const bool price = KONTROLAPRZEDGENERACJA(1, 2) != 0;
        for (int c : {contractorCaption, contractorButton_}) {
            contractor ? w.enable(c) : w.disable(c);
        }
        for (int c : {priceCaption, priceButton_}) {
            price ? w.enable(c) : w.disable(c);
        }
        return Level::Benign;
    }

  private:
    // The request must be set before the browse opens, and the response read right after it,
    // because both are globals shared by all windows. A cancelled browse leaves the earlier
    // contractor and name in place.
    void pickContractor() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            QU1().ID1 = temba::kontrahent().ID_KONTRAHENTA;
            form().setValue(contractorName_, temba::cutString(temba::kontrahent().NAZWA, 50));
            form().select(priceButton_);
        }
    }

    // Same exchange as pickContractor, with the price record as the source.
    void pickPrice() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::CENA_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            QU1().ID3 = siblings::cena().ID_CENY;
            form().setValue(priceName_, temba::cutString(siblings::cena().NAZWA, 50));
            form().select(okButton_);
        }
    }

    // Control numbers handed out by LoadWindow; TakeAccepted compares the event's field with them.
    int contractorName_ = 0, contractorButton_ = 0, priceName_ = 0, priceButton_ = 0;
    int okButton_ = 0;
};

// The export file chosen in the save dialog into QU1:NAZWAPLIKU; false when cancelled.
bool chooseFile(const char* filter) {
    const auto file = win::fileDialog(
        {.title = "Zapisz plik jako", .file = QU1().NAZWAPLIKU, .filter = filter, .save = true});
    // Cancelling keeps the previous NAZWAPLIKU, which the dialog offers again next time.
    if (!file) {
        return false;
    }
    QU1().NAZWAPLIKU = temba::cutString(*file, 260);
    return true;
}

// The export file in the desktop's program for it; an opener that cannot start is told.
void openExport() {
    // The export is already written at this point, so a failed start ends in a warning and does
    // not break off the run.
    try {
        os::osServices().openDocument(clipped(app::outputState().NazwaPlikuEksportu.str()));
    } catch (const std::system_error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
    }
}

// The list is loaded anew from the current definition, and the export starts only if that worked.
// On either failure neither the file is opened nor the closing message shown. An empty result is
// no failure: the export still runs.
void exportFile(bool spreadsheet, std::uint8_t preview) {
    if (!loadResultList() || !exportResultList(spreadsheet)) {
        return;
    }
    if (preview == 1) {
        openExport();
    } else {
        vorrun::MSG_INFORMACJA("Zakończono eksportowanie danych.");
    }
}

// Kind 0 goes to the printed report, 1 to XLS, 2 to CSV and 3 to text. Kinds 2 and 3 both pass
// false for the spreadsheet flag; any other kind produces nothing.
void produce(std::uint8_t preview) {
    switch (QU1().RODZAJRAPORTU) {
        case 0:
            GeneracjaRaportu(preview);
            break;
        case 1:
        case 2: {
            const bool spreadsheet = QU1().RODZAJRAPORTU == 1;
            if (chooseFile(spreadsheet ? "Pliki XLS|*.xls" : "Pliki CSV|*.csv")) {
                exportFile(spreadsheet, preview);
            }
            break;
        }
        case 3:
            if (chooseFile("Pliki tekstowe|*.txt")) {
                exportFile(false, preview);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Leaves at least one contractor marked for this user under uzycie 120. Marks that already exist
// are kept as they are; with none, the contractor picked in the browse is inserted as the only
// one.
bool chooseContractors() {
    temba::GLOBALREQUEST = temba::SelectRecord;
    framework::Kontrahent2_Brw();
    if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
        return false;
    }
    const std::string user = whole(temba::glo().ID_UZYTKOWNIKA);
    // One row is enough to prove a mark. A query that fails counts as no mark, so the insert is
    // then tried.
    const bool marked =
        vorrun::EXECSQL("select top 1 id from zaznaczone where uzycie=120 and id_sesji=" + user) &&
        vorrun::nextRow(db::VAX());
    // Closed on both outcomes before the insert is run.
    vorrun::CLOSESQL();
    if (!marked) {
        const bool ok =
            vorrun::EXECSQL("insert into zaznaczone (uzycie, id_sesji, id) values (120," + user +
                            "," + whole(temba::kontrahent().ID_KONTRAHENTA) + ")");
        vorrun::CLOSESQL();
        if (!ok) {
            win::message(vorrun::FILEERRORMSG(), "TOVARIX: Błąd", win::Icon::Hand);
            return false;
        }
    }
    // Set only once the marks are in place; a cancelled browse or failed insert returns earlier
    // and leaves it unchanged.
    QU1().KONTRWYBRANY1 = 1;
    return true;
}

// Returns nothing itself; the caller reads the outcome from GLOBALRESPONSE.
void DANEPRZEDRAPORTEM() {
    DanePrzedRaportemWindow window;
    window.Run();
}

// The definition has to be read before the check, which walks Q1 and QU1. Missing data is asked
// for first, then the contractors if the report wants them, and cancelling either step ends the
// run with no output.
void WYKONAJRAPORTKREATORA(std::int32_t reportId, std::uint8_t preview, win::Window* owner) {
    (void)owner;  // the desktop opener needs no owner window
    temba::fetchRaport(reportId);
    ODCZYTRAPORTU(reportId);
    // Silent, because a missing contractor or price is not an error yet: the window that follows
    // asks for it.
    if (KONTROLAPRZEDGENERACJA(1) != 0) {
        DANEPRZEDRAPORTEM();
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            return;
        }
    }
    if (QU1().WYBORKONTR1 == 1 && !chooseContractors()) {
        return;
    }
    produce(preview);
    // Cleared only after produce(), since the loading of the list still walks these fields.
    Q1().clear();
}

}  // namespace qv::wizard
