#pragma once
// Settings and services of the host's lists: each user's column formats and widths per list
// (kept with the window settings, PARAMETR_OKNA), the column configuration window, the splitter
// offset, the export of a list's rows, and the record state shown in the status display.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::win {
class Window;
}

namespace qv::vorrun {

// The columns of a list whose layout the user has kept: from the first to the last column with a
// saved setting. With none, first and last stay as the caller set them (its own range), so that
// the first closing of a list keeps its columns.
void POBIERZZAKRESKOLUMNBROWSERA(std::string_view list, std::int32_t& first, std::int32_t& last);
// The kept format text of a column; empty when none is kept.
std::string POBIERZKOLUMNEFORMAT(std::string_view list, std::int32_t column);
// The kept width of a column; 0 when none is kept.
std::int32_t POBIERZKOLUMNEROZMIAR(std::string_view list, std::int32_t column);
// Keeps a column's format text and width. False when it failed (the error state says why).
bool USTAWKOLUMNE(std::string_view list, std::int32_t column, std::string_view format,
                  std::int32_t width);
// A window in which the user sets the widths of the kept columns of a list ("Zatwierdź" keeps
// them, "Anuluj" not). 1 when a width changed, else 0.
std::int32_t KONFIGURACJA_KOLUMN(std::string_view list);

// Moves a splitter by an offset: the control on its left grows by it, the one on its right
// moves by it and shrinks by it (never below width 0).
void USTAWSPLIT(qv::win::Window& window, std::int32_t left, std::int32_t splitter,
                std::int32_t right, std::int32_t offset);

// Writes the rows of a list control to a CSV file (CP1250, ";" between cells, as a Polish
// spreadsheet reads it) in the temporary directory and opens it with the desktop's program. With
// the flag 1 the first line holds the column headers of the list's format. The file's path, or
// empty when it could not be written (the user is told why).
std::string EXPORTBROWSERTOEXCEL(qv::win::Window& window, std::int32_t list,
                                 std::uint8_t withHeaders = 1);

// The state of the record under the cursor of a list, shown in the host's status display.
struct DocumentStatus {
    std::string kind;        // object kind ("Kontrahent", "Dokument_handlowy" ...)
    double semaphore = 0;    // id of the user editing the record; 0 or less = free
    std::uint8_t state = 0;  // the record's state flag
    std::uint8_t option1 = 0;
    std::uint8_t option2 = 0;
};
void POKAZSTATUSDOK(std::string_view kind, double semaphore, std::uint8_t state,
                    std::uint8_t option1 = 0, std::uint8_t option2 = 0);
// What the status display shows now (the calling thread's last POKAZSTATUSDOK).
DocumentStatus shownDocumentStatus();

}  // namespace qv::vorrun
