#pragma once
// The sibling libraries do not exist here: each entry of theirs that this library calls is a
// stand-in that records the call in one process-wide log, in order and with its arguments, so
// tests (and the host, when asked) can see what the library asked of its siblings.

#include <string>
#include <string_view>
#include <vector>

namespace qv::temba {
class ErrorClass;
class INIClass;
}  // namespace qv::temba

namespace qv::siblings {

struct SiblingCall {
    std::string library;  // "TEMBA", "VORRUN", "TEXPRIN", ...
    std::string entry;    // "INIT", "KILL", ...
    // The managers handed to INIT, as received (nullptr when the caller passed null).
    const temba::ErrorClass* errors = nullptr;
    const temba::INIClass* ini = nullptr;
    // Other arguments as text, in order.
    std::vector<std::string> arguments;

    // "TEMBA:INIT" — the library and the entry as the libraries export it.
    std::string name() const { return library + ":" + entry; }
    // "XPRINTFISCALINVOICE(0,12)" — the entry with its arguments, for a transcript.
    std::string text() const;
};

void recordSiblingCall(SiblingCall call);
// Every call recorded since the log was last cleared, oldest first.
std::vector<SiblingCall> siblingCalls();
void clearSiblingCalls();
// The calls of one library, each as its text(), oldest first.
std::vector<std::string> siblingCallTexts(std::string_view library);

}  // namespace qv::siblings
