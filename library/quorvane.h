#pragma once
// libquorvane: the library's public header. It names every entry the application calls, in
// namespace qv under the entry's own name (QUORVANE:INIT is spelled QUORVANE_INIT), and
// registerAll(), which the host calls once at module start.
//
// A host loads the module (app::LoadedModule), calls QUORVANE_INIT with its managers, then
// registerAll(); then any entry below; QUORVANE_KILL last.

#include "analyses/historia_choosers.h"
#include "analyses/wyniki.h"
#include "app/module.h"
#include "finance/polecenie_przelewu.h"
#include "framework/choice/choice.h"
#include "framework/choice/context_tables.h"
#include "framework/contractors/fk.h"
#include "framework/dispatch/dispatch.h"
#include "framework/email/email.h"
#include "framework/execrap/execrap.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/printout/printout_lookups.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "framework/routers/variant_routers.h"
#include "framework/runners/runners.h"
#include "framework/wydruk_grupowy/wydruk_grupowy.h"
#include "framework/zestawienia/zestawienia.h"
#include "invoices/faktura_vat_kor_rap.h"
#include "invoices/faktura_vat_rap.h"
#include "invoices/paragon_rap.h"
#include "registers_exports/eksport_do_hellera.h"
#include "registers_exports/eksport_do_vemora.h"
#include "registers_exports/export_file.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "registers_exports/rejestr_vat.h"
#include "warehouse_docs/analiza_produkcji_rap.h"
#include "wizard/kreator.h"
#include "wizard/runner.h"
#include "wizard/workbench.h"

namespace qv {

// Module start and stop.
using app::QUORVANE_INIT;
using app::QUORVANE_KILL;

// Running reports: the choice for a launch context, one report id through its print window,
// the four family dispatchers, the variant editor, the catalogues and group printing.
using framework::DRUKARKADOMYSLNA;
using framework::EDYCJAWARIANTU;
using framework::EXECQDRAP;
using framework::EXECQFRAP;
using framework::EXECQZRAP;
using framework::EXECRAP;
using framework::EXECVRRAP;
using framework::WYBIERZ_RAPORT;
using framework::WYBORRAPORTU;
using framework::WYDRUKGRUPOWY;
using framework::ZESTAWIENIA2;
using framework::ZESTAWIENIA2_OLD;

// The outside runners and the lists' filters.
using framework::FILTRBROWSERA;
using framework::FILTRRAPORTU;
using framework::KodKontekstuRaportu;
using framework::MIEJSCEWYWOLANIA;
using framework::WYKONAJRAPORTCRYSTALACN;

// Shared lookups, the contractor filter and the mail window.
using framework::EMAIL;
using framework::POBIERZEMAILKONTRAHENTA;
using framework::POBIERZFK;
using framework::PODAJADRESFIRMY;
using framework::PODAJNAGLOWEKMAGAZYNU;
using framework::USTAWFK;

// The report wizard.
using wizard::ANALIZATOR;
using wizard::KREATORZESTAWIEN;
using wizard::WYKONAJRAPORTKREATORA;

// The report procedures the application calls by name.
using analyses::PRZYCHODYSUMARYCZNE_PRE;
using analyses::ROZCHODYSUMARYCZNE_PRE;
using analyses::WYNIKI_RAP;
using framework::NAJLEPSIODBIORCY_RAP;
using framework::RaportKontroliSystemu_Rap;
using invoices::FakturaKorygujacaVAT_Rap;
using invoices::FakturaVAT_Rap;
using invoices::Paragon_Rap;
using registers::RejestrSprzedazy_Rap;
using registers::REJESTRZAKUPU_RAP;
using warehouse_docs::ANALIZAPRODUKCJI_RAP;

// The payment order and the accounting exports.
using finance::POLECENIEPRZELEWU;
using registers::EKSPORTDOHELLERA;
using registers::EKSPORTDOVEMORA;
using registers::ELIMINACJAPOLSKICHLITER;
using registers::REJESTRDORAKSA_PRE;
using registers::REJESTRDORAKSA_WAR;

// Registers every report procedure, option window, wizard runner and server routine of the
// library with the dispatchers and routers. The host calls it once after QUORVANE_INIT; a
// second call changes nothing.
void registerAll();

}  // namespace qv
