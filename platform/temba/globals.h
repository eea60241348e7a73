#pragma once
// The data library's shared globals: the GLO: fields the host sets and the library reads, the
// report-parameter group PARAMETRYRPORTUG, the user's data-access filters FILTRYDOSTEPU and the
// queue of classifier columns. One copy of each per process, reached through glo(),
// parametryRaportu() and filtryDostepu(); like the originals they are not locked: the host sets
// them from its main thread before it calls the library.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/temba/fixed_text.h"

namespace qv::temba {

// One classifier column of an object kind ("Dokument_handlowy", "Dokument_magazynowy",
// "Dokument_finansowy", "Zamowienie", "Zlecenie_produkcyjne").
struct ClassifierColumn {
    FixedCString<31> RODZAJ;   // object kind
    std::int32_t NUMER = 0;    // column number, from 1
    std::string NAZWA;         // caption
    std::uint8_t UZYWANA = 0;  // 1 = the column is in use
};

// The queue GLO:KOL_KLASYFIKATOROW, looked up by kind and column number.
class ClassifierColumns {
  public:
    void add(ClassifierColumn column) { columns_.push_back(std::move(column)); }
    void clear() { columns_.clear(); }
    std::size_t size() const { return columns_.size(); }
    const std::vector<ClassifierColumn>& rows() const { return columns_; }
    // The column of that kind and number (kinds compare exactly), or nullptr.
    const ClassifierColumn* find(std::string_view kind, std::int32_t number) const;

  private:
    std::vector<ClassifierColumn> columns_;
};

struct GLO {
    // Working context.
    std::int32_t ID_FIRMY = 0;              // current company; every query is limited to it
    std::int32_t ID_MAGAZYNU = 0;           // current warehouse
    std::int32_t ID_UZYTKOWNIKA = 0;        // logged-in user (also id_sesji of the marks)
    std::int32_t ID_KONTA_BANKOWEGO = 0;    // default company bank account
    std::int32_t ID_KONTA_MAGAZYNU = 0;     // bank account of the warehouse
    std::string WAL_BAZOWA;                 // base currency
    std::string WERSJABAZY;                 // database version printed in footers
    std::uint8_t MP = 0;                    // 1 = VAT settled by the cash method
    std::uint8_t WSPOLPRACAZRAKSEM = 0;     // 1 = the company works with RAKS
    FixedString<255> OWNERNAME;             // database connection text
    std::string KONTEKST;                   // context word ("ListaDH", "Sprzedaż", "Kontr", ...)
    FixedCString<100> KONTRAHENT_RESPONSE;  // the contractor picker's condition on its marks

    // Directories.
    std::string LOCALPATH;    // local program directory
    FixedString<260> PATH;    // program directory with the product INI file
    std::string PATH_INI;     // file of the INI manager
    std::string CUINSTANCE;   // instance work directory (its VH folder holds e-mail files)
    std::string CUDOCUMENTS;  // default folder of export files
    std::string CUTEMP;       // temporary directory of the Outlook route

    // Date range (day numbers; an end of 0 is open) and a report's working copies of it.
    std::int32_t DATA_OD = 0;
    std::int32_t DATA_DO = 0;
    std::string ZAKRES;          // period name
    std::string ZAKRESOPIS;      // period description printed in headers
    std::int32_t ZAKRESPOS = 0;  // 1 or less = no date limit
    std::int32_t DATA_OD_LOC = 0;
    std::int32_t DATA_DO_LOC = 0;
    std::string ZAKRES_LOC;
    std::string ZAKRESOPIS_LOC;
    std::int32_t ZAKRESPOS_LOC = 0;

    // Printing.
    std::uint8_t DRUKUJTEKSTOWO = 0;                // 0 graphic, 1 fast, 2 text-mode printout
    std::uint8_t DRUKUJORYGINAL = 0;                // caption "ORYGINAŁ"
    std::uint8_t DRUKUJKOPIE = 0;                   // caption "KOPIA"
    std::uint8_t DRUKUJDUPLIKAT = 0;                // caption "DUPLIKAT"
    std::int32_t ILOSCKOPII = 1;                    // copies, at least 1
    std::string DRUKARKA;                           // printer used for "<Drukarka domyślna>"
    std::uint8_t EMAILRAPORT = 0;                   // 1 only while a report runs for e-mail
    std::string EMAILADRESS;                        // recipient
    std::string SUBJECT;                            // subject: the printout's title
    std::string NUMERSTOPKI;                        // number of the printed document, or "raport"
    std::string WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY;  // the default footer line
    std::string WYDRUKOWANOZPROGRAMU;               // the footer line a printout shows

    // Tooltips: the type the shared tooltip object starts with, and the user's settings that
    // the tooltip notification re-applies.
    std::uint8_t TOOLTIPTYPE = 0;
    std::uint8_t TipType = 0;
    std::uint8_t TipLink = 0;

    // Lists.
    std::uint8_t BRWOPENING = 0;            // a list window is opening
    std::string CONTR_LIST_FONT;            // the contractor list's font name,
    std::int32_t CONTR_LIST_FONT_SIZE = 0;  // font size
    std::int32_t CONTR_LIST_HEIGHT = 0;     // and row height

    ClassifierColumns KOL_KLASYFIKATOROW;
};

// The report-parameter group: 6381 bytes in the data library, filled by the host, cleared by the
// catalogue windows, copied by the print-configuration window when it opens and restored from
// that copy before every run.
struct PARAMETRYRPORTUG {
    static constexpr std::size_t ParamSize = 50;

    FixedCString<1001> FILTR;     // the calling list's filter in dictionary field names
    FixedCString<5001> FILTRSQL;  // a ready SQL condition; its first character is a marker
    FixedCString<200> ORDER;      // the list's sort order
    double ID_LONG = 0;           // an id handed to a report
    FixedString<100> ID_STRING;   // a text key handed to a report
    // Free area of STRING(50). The order printouts lay their 31-byte options block over its
    // first bytes, so it is kept as the bytes it holds (CP1250 when it holds text).
    std::array<char, ParamSize> PARAM = blankParam();
    FixedCString<21> KONTEKST;  // launch context

    // PARAM read as text: its bytes from CP1250, without trailing blanks.
    std::string paramText() const;
    // PARAM := a text, cut to 50 characters and blank-padded. Throws qv::files::EncodingError
    // for a character CP1250 does not have.
    void setParamText(std::string_view text);
    // Empty texts, zero id, blank PARAM.
    void clear() { *this = PARAMETRYRPORTUG{}; }

    static std::array<char, ParamSize> blankParam() {
        std::array<char, ParamSize> bytes;
        bytes.fill(' ');
        return bytes;
    }
};

// The logged-in user's data-access filters: one SQL condition on alias "a." per document class,
// blank when the user sees everything of that class.
struct FILTRYDOSTEPU {
    std::string MAGAZYNOWE;   // warehouse documents
    std::string HANDLOWE;     // trade documents
    std::string FINANSOWE;    // financial documents
    std::string ZAMOWIENIA;   // orders
    std::string ROZRACHUNKI;  // settlements
};

GLO& glo();
PARAMETRYRPORTUG& parametryRaportu();
FILTRYDOSTEPU& filtryDostepu();

}  // namespace qv::temba
