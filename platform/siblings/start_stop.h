#pragma once
// The start and stop entries of the sibling libraries (their exported LIBRARY:INIT and
// LIBRARY:KILL, spelled with an underscore). The host starts each sibling with its error and INI
// managers; here each entry records its call in the sibling call log (call_log.h).

#include "platform/temba/error_class.h"
#include "platform/temba/ini_class.h"

namespace qv::siblings {

void TEMBA_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void TEMBA_KILL();
void VORRUN_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void VORRUN_KILL();
void VRFPRN_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void VRFPRN_KILL();
void DIKTAR_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void DIKTAR_KILL();
void VRSCAN_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void VRSCAN_KILL();
void MERVANT_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void MERVANT_KILL();
void TEXPRIN_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void TEXPRIN_KILL();
void VRDCOLL_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void VRDCOLL_KILL();
void VRECR_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void VRECR_KILL();
void VORDEF_INIT(temba::ErrorClass* errors, temba::INIClass* ini);
void VORDEF_KILL();

}  // namespace qv::siblings
