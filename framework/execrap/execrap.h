#pragma once
// The print-configuration window: the one door through which a built-in report (kind 0) or a
// report-wizard report (kind 3) is run. The user sees the report's name and description, picks
// a variant, the printer, the copies, the ORYGINAŁ / KOPIA / DUPLIKAT captions of invoices and
// the print mode, and starts the report to the printer (F10), the preview (F9) or as an e-mail
// (Ctrl+E). The choices are kept per user and report in INTER_RAPORT_UZYTKOWNIK; with "Nie
// pokazuj okna przed drukowaniem" the next call prints at once without showing the window.

#include <cstdint>
#include <string>

namespace qv::framework {

// Runs the window for a report (exported; procedure name "ExecRap"). documentId is handed to
// the report unchanged; configureOnly 1 only edits the settings ("Konfiguracja wydruku",
// "Zatwierdź"); keepLaunchContext 0 clears KONTEKST of the report parameters first.
// GLOBALRESPONSE holds the window's response afterwards.
void EXECRAP(double reportId, double documentId = 0, std::uint8_t configureOnly = 0,
             std::uint8_t keepLaunchContext = 0);

// The printer currently selected in the run time's printer settings (exported).
std::string DRUKARKADOMYSLNA();

// The printer setting that stands for the printer in GLO:DRUKARKA.
inline constexpr const char* kDrukarkaDomyslna = "<Drukarka domyślna>";

}  // namespace qv::framework
