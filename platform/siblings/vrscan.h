#pragma once
// VRSCAN, the barcode library: a scanner reads a code and the library sends a user event
// (kBarcodeEvent) to the thread last named by SETTHREADBARCODE; the window on top of that
// thread then fetches the code with GETBARCODE. No scanner exists here: scanBarcode stands in
// for a scan (the host's script or a test makes one), and every entry records its call in the
// sibling call log (call_log.h).

#include <cstdint>
#include <string>

#include "platform/runtime/windows/events.h"

namespace qv::siblings {

// The user event the library sends when a code was scanned.
inline constexpr int kBarcodeEvent = win::event::User + 0x60;

// Names the thread that receives the scans from now on (0: none).
void SETTHREADBARCODE(std::int32_t thread);
// The scanned code into code (at most 29 characters); non-zero when one was delivered, 0 when
// the read gave nothing (code stays as it was).
std::int32_t GETBARCODE(std::string& code);

// The stand-in's side. The thread last named by SETTHREADBARCODE (0 before any).
std::int32_t barcodeThread();
// A scan: the next reads give nothing emptyReads times, then the code; the event goes to the
// named thread's top window. False when that thread has no window open (the reads are dropped).
bool scanBarcode(std::string code, int emptyReads = 0);
// No thread named and nothing left to read.
void clearScanner();

}  // namespace qv::siblings
