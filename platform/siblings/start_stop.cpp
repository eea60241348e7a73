#include "platform/siblings/start_stop.h"

#include "platform/siblings/call_log.h"

namespace qv::siblings {

namespace {
void started(const char* library, temba::ErrorClass* errors, temba::INIClass* ini) {
    recordSiblingCall({library, "INIT", errors, ini, {}});
}
void stopped(const char* library) {
    recordSiblingCall({library, "KILL", nullptr, nullptr, {}});
}
}  // namespace

void TEMBA_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("TEMBA", errors, ini);
}
void TEMBA_KILL() {
    stopped("TEMBA");
}
void VORRUN_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("VORRUN", errors, ini);
}
void VORRUN_KILL() {
    stopped("VORRUN");
}
void VRFPRN_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("VRFPRN", errors, ini);
}
void VRFPRN_KILL() {
    stopped("VRFPRN");
}
void DIKTAR_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("DIKTAR", errors, ini);
}
void DIKTAR_KILL() {
    stopped("DIKTAR");
}
void VRSCAN_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("VRSCAN", errors, ini);
}
void VRSCAN_KILL() {
    stopped("VRSCAN");
}
void MERVANT_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("MERVANT", errors, ini);
}
void MERVANT_KILL() {
    stopped("MERVANT");
}
void TEXPRIN_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("TEXPRIN", errors, ini);
}
void TEXPRIN_KILL() {
    stopped("TEXPRIN");
}
void VRDCOLL_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("VRDCOLL", errors, ini);
}
void VRDCOLL_KILL() {
    stopped("VRDCOLL");
}
void VRECR_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("VRECR", errors, ini);
}
void VRECR_KILL() {
    stopped("VRECR");
}
void VORDEF_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    started("VORDEF", errors, ini);
}
void VORDEF_KILL() {
    stopped("VORDEF");
}

}  // namespace qv::siblings
