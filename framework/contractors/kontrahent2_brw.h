#pragma once
// The contractor list window "Kontrahenci" (Kontrahent2_Brw): the current company's contractors
// in eleven orders, with the tree of contractor kinds, classifications and price groups beside
// it and the contractor filter over it. Option windows and reports open it to choose a
// contractor: they set GLOBALREQUEST to 4 (select a record) and call it; on GLOBALRESPONSE 1 the
// chosen contractor is in the KON: buffer (temba::kontrahent()). Opened with another request it
// is a plain list.
//
// The user's order, direction, splitter offset, tree tab and column layout are kept with the
// window settings under "Kontrahent_Brw"; the window's place under "Kontrahent2_Brw".

namespace qv::framework {

void Kontrahent2_Brw();

}  // namespace qv::framework
