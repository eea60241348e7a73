// The texts every printout shares.

#include <gtest/gtest.h>

#include "framework/printout_texts.h"

namespace qv::framework {
namespace {

TEST(PrintoutTexts, FooterVersionIsTheLastFourDigitsLaidOutAsOneTwoOne) {
    struct Case {
        const char* databaseVersion;
        const char* printed;
    };
    const Case cases[] = {
        {"8610", "8.61.0"},   {"3.1.8610", "8.61.0"},   {"3.1.2105", "2.10.5"},
        {"9999", "9.99.9"},   {"0000", "0.00.0"},       {"61", "0.06.1"},  // short: leading zeros
        {"7", "0.00.7"},      {"", "0.00.0"},                              // never set
        {"    ", "0.00.0"},   {"3.1.2105  ", "2.10.5"},                    // a padded field
        {"3.1.5", "0.00.0"},  // ".1.5" is not four digits
        {"wersja", "0.00.0"}, {"-123", "0.00.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wersjaStopki(c.databaseVersion), c.printed) << '"' << c.databaseVersion << '"';
    }
}

}  // namespace
}  // namespace qv::framework
