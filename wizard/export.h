#pragma once
// The export of the result list LIS with the columns of Q1 to the file named in QU1:NAZWAPLIKU:
// a spreadsheet (BIFF) file or a delimited text file (the CSV and the text choice).

#include <cstdint>

namespace qv::wizard {

// spreadsheet 1: the spreadsheet file; 0: the delimited text file. The file's name goes into
// the module's NazwaPlikuEksportu.
void EXPORTDOEXCELA(std::uint8_t spreadsheet = 0);
// The same; false when no file, or no complete file, was written (the user has been told).
bool exportResultList(bool spreadsheet);

// The most data rows a spreadsheet file holds below its caption row.
inline constexpr std::size_t kSpreadsheetRows = 65535;

}  // namespace qv::wizard
