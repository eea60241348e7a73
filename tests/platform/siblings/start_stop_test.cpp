// The sibling libraries' start and stop stand-ins record each call with its arguments.

#include <gtest/gtest.h>

#include "platform/siblings/call_log.h"
#include "platform/siblings/start_stop.h"

using namespace qv::siblings;
using qv::temba::ErrorClass;
using qv::temba::INIClass;

namespace {
struct Library {
    const char* name;
    void (*init)(ErrorClass*, INIClass*);
    void (*kill)();
};
const Library kLibraries[] = {
    {"TEMBA", TEMBA_INIT, TEMBA_KILL},       {"VORRUN", VORRUN_INIT, VORRUN_KILL},
    {"VRFPRN", VRFPRN_INIT, VRFPRN_KILL},    {"DIKTAR", DIKTAR_INIT, DIKTAR_KILL},
    {"VRSCAN", VRSCAN_INIT, VRSCAN_KILL},    {"MERVANT", MERVANT_INIT, MERVANT_KILL},
    {"TEXPRIN", TEXPRIN_INIT, TEXPRIN_KILL}, {"VRDCOLL", VRDCOLL_INIT, VRDCOLL_KILL},
    {"VRECR", VRECR_INIT, VRECR_KILL},       {"VORDEF", VORDEF_INIT, VORDEF_KILL},
};
}  // namespace

TEST(SiblingStartStop, EachEntryRecordsItsLibraryEntryAndArguments) {
    ErrorClass errors;
    INIClass ini;
    for (const Library& library : kLibraries) {
        clearSiblingCalls();
        library.init(&errors, nullptr);
        library.init(nullptr, &ini);
        library.kill();
        auto calls = siblingCalls();
        ASSERT_EQ(calls.size(), 3u) << library.name;
        EXPECT_EQ(calls[0].name(), std::string(library.name) + ":INIT");
        EXPECT_EQ(calls[0].errors, &errors);
        EXPECT_EQ(calls[0].ini, nullptr);
        EXPECT_EQ(calls[1].errors, nullptr);
        EXPECT_EQ(calls[1].ini, &ini);
        EXPECT_EQ(calls[2].name(), std::string(library.name) + ":KILL");
        EXPECT_EQ(calls[2].errors, nullptr);
        EXPECT_EQ(calls[2].ini, nullptr);
    }
    clearSiblingCalls();
    EXPECT_TRUE(siblingCalls().empty());
}
