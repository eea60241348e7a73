#pragma once
// The module's output state: how the current run is to be output, agreed between the
// print-configuration window, the family dispatchers and every report procedure. One copy per
// process, not locked (all of it runs on the calling thread of a run). It is not reset between
// runs: each writer sets what it owns before a run, and a value left by an earlier run is what
// the next reader sees when nothing touched it.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/temba/fixed_text.h"

namespace qv::app {

// A position of the document being printed, for the list of serial codes after the positions.
struct KolEntry {
    double ID_POZ_DOK_MAG = 0;         // warehouse position id, 0 for grouped rows
    temba::FixedCString<101> NAZWART;  // the printed article name
    temba::FixedCString<101> INDEKS;   // the printed index column
};

class OutputState {
  public:
    // 1 = print or preview, 0 = e-mail; nothing else is ever stored. The setter takes only a
    // truth value, so no other number can reach it.
    std::uint8_t TrybWyjscia() const { return trybWyjscia_; }
    void setTrybWyjscia(bool printOrPreview) { trybWyjscia_ = printOrPreview ? 1 : 0; }
    template <class T>
    void setTrybWyjscia(T) = delete;

    std::uint8_t WyslijEmailem = 0;               // the e-mail button started the run
    std::uint8_t KlientPocztyOutlook = 0;         // the default mail program is Outlook
    std::uint8_t ZnacznikPlikowTymczasowych = 0;  // 11..99, tags a run's temporary files
    std::uint8_t TrybWydrukuGrupowego = 0;        // 1 while marked documents print in a batch
    std::uint8_t GrafikaWWydrukuSzybkim = 0;      // a fast printout keeps its graphics
    std::uint8_t TrybRachunku = 0;                // 1 while report 23 prints a bill
    temba::FixedCString<255> TekstStopkiWydruku;  // footer text of the printouts
    temba::FixedString<50> NazwaPlikuRaportu = "Report";  // base name of the pages' RTF file
    temba::FixedCString<261> NazwaPlikuEksportu;          // the file an export writes
    double IdDokumentuWyboru = 0;  // document id handed to the report-choice window
    std::array<std::uint8_t, 20> DostepneOpcjeQZ{};  // order-printout options that apply
    std::vector<KolEntry> KOL;                       // positions of the document being printed

  private:
    std::uint8_t trybWyjscia_ = 0;
};

// The one output state of the process.
OutputState& outputState();

}  // namespace qv::app
