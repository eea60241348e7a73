#pragma once
// The outside report runners. Two kinds of catalogue report are printed by outside programs:
// Crystal Reports files (RAPORT.CRYSTAL 1, by "Lumrex.exe") and report-server reports (4, by
// "Brelvox.exe"). A runner checks the user's access, leaves the run's parameters in INI files
// where the program reads them, starts the program with an argument vector (never through a
// shell) and returns at once. The report is the one in the calling thread's RAPORT buffer
// (platform/temba/record_buffers.h), filled by the caller.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv::framework {

// Runs the Crystal report of the RAPORT buffer for a document (0 for none) of the calling list's
// launch context: access test, section "Crystal" of the product INI file (GLO:PATH/tovarix.ini),
// the user slot "XGWW1" (a refusal starts nothing), "Lumrex.exe" started without waiting, the
// user slot "XGWW2".
void WYKONAJRAPORTCRYSTALA(double idDokumentu, std::string_view kontekst);

// Runs the report-server report of the RAPORT buffer for an object (0 for none): access test, the
// row fetched again, "TovarixRS.ini" in the temporary directory, GLO:LOCALPATH/Brelvox.exe
// started without waiting with the condition, the report file and the parameter string.
void WYKONAJRAPORTRS(double idObiektu, std::string_view kontekst);

// The SQL text with the report's saved filter (key "Filtr" of section "Crystal" of the product
// INI file, when the report's filter flag is 1) and its condition (WARUNEK) merged into its
// WHERE part. "WHERE" and "ORDER BY" are looked for only outside quotes and parentheses. The
// second argument is accepted and not read.
std::string FILTRRAPORTU(std::string_view sql, std::string_view unused = {});

// The window "Parametry raportu" of the report in the RAPORT buffer; its "Podgląd" and "Drukuj"
// run nothing. Neither argument is read.
void WYKONAJRAPORTCRYSTALACN(double unusedId, std::string_view unusedContext);

// The product INI file: GLO:PATH without trailing blanks, then "tovarix.ini".
std::filesystem::path productIniPath();

// A text with the password of the connection text GLO:OWNERNAME (what follows its third comma)
// replaced by "****" wherever the connection text appears in it: for what the host prints and
// what goes to logs and messages.
std::string withoutPassword(std::string_view text);

}  // namespace qv::framework
