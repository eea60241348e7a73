#pragma once
// The report wizard's statement: the chosen fields (Q1), the statement's options (QU1) and the
// result rows (LIS). They are module globals, one copy per process: every wizard procedure reads
// and writes them directly, and the wizard's windows are modal, so one statement is in hand at a
// time. A statement is saved as a catalogue report of kind 3 (ZAPISZRAPORT) and loaded again by
// its id (ODCZYTRAPORTU).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::wizard {

// One chosen field: a column of the statement.
struct Q1Entry {
    std::string NAZWAPOLA;   // caption (100)
    std::int32_t IKONA = 0;  // workbench icon; not stored
    std::string TABELA;      // catalogue group (50)
    std::int32_t SZEROKOSCKOLUMNY = 0;
    std::uint8_t SORTOWANIE = 0;  // 0 none, 1 ascending, 2 descending
    std::uint8_t TOTAL = 0;       // 0 none, 1 summed, 10 computed total
    std::string NAZWAPOLA_VIEW;   // SQL expression over the views (200)
    std::string KOD;              // catalogue code (50)
    std::string TYPDANYCH;        // "dec", "int", "data" or a text type (20)
    std::int32_t KOLEJNOSC = 0;   // position 1..n
    std::string MASKA;            // picture without its "@" (20)
    std::string FILTR;            // condition (100)
    std::string OR1;              // first alternative (100)
    std::string OR2;              // second alternative (100)
    std::uint8_t PODLEGA_WARUNKOM = 0;
    std::uint8_t WYROWNANIE = 0;  // 0 left, 1 centred, 2 right
};

// The statement's options.
struct QU1Group {
    std::string ZRODLO;  // 20
    std::uint8_t USUWAJPUSTENAGLOWKI = 0;
    std::uint8_t WYBORKONTR1 = 0;
    std::uint8_t WYBORKONTR2 = 0;
    std::uint8_t WYBORKONTR3 = 0;
    std::uint8_t KONTRWYBRANY1 = 0;
    std::uint8_t KONTRWYBRANY2 = 0;
    std::uint8_t KONTRWYBRANY3 = 0;
    std::uint8_t FILTR0 = 0;
    std::uint8_t FILTR1 = 0;
    std::uint8_t FILTR3 = 0;
    std::uint8_t FILTR4 = 0;
    std::uint8_t FILTR5 = 0;
    std::uint8_t FILTR6 = 0;
    std::uint8_t FILTR7 = 0;
    std::uint8_t FILTR8 = 0;
    std::uint8_t FILTR9 = 0;
    std::uint8_t GRUPUJ1 = 0;
    std::uint8_t GRUPUJ2 = 0;
    std::uint8_t GRUPUJ3 = 0;
    std::uint8_t POMINPOZYCJE3 = 0;
    std::uint8_t LP1 = 0;
    std::uint8_t LP2 = 0;
    std::uint8_t LP3 = 0;
    std::uint8_t LP4 = 0;
    std::uint8_t ZERUJLP2 = 0;
    std::uint8_t ZERUJLP3 = 0;
    std::uint8_t ZERUJLP4 = 0;
    std::int32_t SZEROKOSCLP = 0;
    std::int32_t TOP = 0;
    std::uint8_t RODZAJRAPORTU = 0;  // 0 printout, 1 XLS, 2 CSV, 3 text file
    std::string NAGLOWEKRAPORTU;     // 200
    std::uint8_t ROZMIARNAGLOWKA = 0;
    std::string OPISNAGLOWKARAPORTU;    // 1000
    std::string OPISZAKONCZENIARAPORT;  // 1000
    std::string NAZWAPLIKU;             // 261
    std::uint8_t EKSPORTUJNAGLOWKI = 0;
    std::uint8_t STYLRAPORTU = 0;
    std::uint8_t PAGEGR1 = 0;
    std::uint8_t PAGEGR2 = 0;
    std::uint8_t PAGEGR3 = 0;
    std::uint8_t FLAGA1 = 0;
    double ID1 = 0;  // contractor
    double ID2 = 0;  // its group
    double ID3 = 0;  // price column
    std::uint8_t ZAPYTAJID1 = 0;
    std::uint8_t ZAPYTAJID2 = 0;
    std::uint8_t ZAPYTAJID3 = 0;
    std::uint8_t DRUKUJNAGLOWEK = 0;
    std::uint8_t OTWORZPROGRAM = 0;
};

// Room of the result list: 50 columns.
inline constexpr std::size_t kListColumns = 50;

// One row of the result list: the counter (0 on a total row) and the texts of the columns.
struct LisRow {
    std::int32_t LP = 0;
    std::array<std::string, kListColumns> P;  // P[0] is LIS:P1
};

// The module's three globals.
std::vector<Q1Entry>& Q1();
QU1Group& QU1();
std::vector<LisRow>& LIS();

// A list column's text as the list keeps it: 49 characters, column 26 29.
std::string listColumnText(std::string_view text, std::size_t column);

// Saves QU1 and Q1 under the report in the RAPORT buffer: mode 1 creates the report (the buffer
// holds its name), any other mode replaces the options and fields of the report in the buffer.
// 1 saved; 0 refused (empty or used name) or failed (the driver's text shown, nothing kept).
std::uint8_t ZAPISZRAPORT(std::uint8_t mode);

// Loads the saved statement of the report into QU1 and Q1; the ids to be asked for again are
// cleared.
void ODCZYTRAPORTU(std::int32_t reportId);

// The launch context saved statements are attached to.
inline constexpr std::string_view kWizardMenu = "QD_AnalArtykulu";

}  // namespace qv::wizard
