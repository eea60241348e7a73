#pragma once
// The report catalogue "Zestawienia i analizy": every report attached to the seven catalogue
// launch contexts, by category, with the user's own list "Moje zestawienia" (table
// raport_uzytkownika). A report started here has no calling list: the report parameters are
// cleared and only the row's launch context is set. Two forms of one window: the task-panel
// form and the older explorer-panel form.

namespace qv::framework {

// The catalogue with its task panel and splitter (exported; procedure name "Zestawienia2").
// GLOBALRESPONSE afterwards: 2 when it was opened with the select request 4, else 1.
void ZESTAWIENIA2();

// The older form with an explorer panel (exported; procedure name "Zestawienia2_old").
void ZESTAWIENIA2_OLD();

}  // namespace qv::framework
