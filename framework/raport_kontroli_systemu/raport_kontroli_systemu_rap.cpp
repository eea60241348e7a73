// The check journal on the report-procedure shape: the view yields the journal's one row,
// whose body prints the header and then walks the findings (VAX2), printing the category
// path (VAX) at each change of category, the function's name at each change of function and
// one numbered line per finding.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/output_state.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/window.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"

namespace qv::framework {
namespace {

using temba::glo;

constexpr const char* kProcedure = "RaportKontroliSystemu_Rap";
constexpr const char* kNoValue = "<brak zapisu>";
constexpr std::size_t kTextWidth = 100;
constexpr std::size_t kNoteWidth = 200;
constexpr std::size_t kFindingWidth = 2000;
constexpr int kRootCategory = 1;

// The findings' columns in VAX2.
enum Column : std::size_t {
    // The values are zero-based positions in the select list of raportKontroliSql's zapisy
    // statement, so a column added or moved there must be matched here. Position 3, the procedure
    // name, is skipped.
    Kategoria = 0,
    Funkcja = 1,
    NazwaFunkcji = 2,
    Opis = 4,
    NrIdentyf = 5,
    OpisIdentyf = 6,
    Tablica = 7,
    Firma = 8,
};

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string joins(const std::string& id) {
    // The count and the findings share these joins, so the progress total covers the same rows as
    // the print. The journal id sits in the join condition, which leaves the where clause free for
    // the caller's filter or for none at all. The text ends with a blank because more SQL is
    // appended directly.
    return " from TOVARIX_DOKUMENTY_DO_KONTROLI ZDDK inner join TOVARIX_ZAPIS_DZIENNIKA_KONTROLI "
           "ZZDK on (ZDDK.ID_ZAPISU_DZIENNIKA=ZZDK.ID_ZAPISU_DZIENNIKA) inner join "
           "TOVARIX_FUNKCJA_KONTROLI ZFK on (ZZDK.ID_FUNKCJI_KONTROLI=ZFK.ID_FUNKCJI_KONTROLI and "
           "ZZDK.ID_DZIENNIKA=" +
           id + ") " +
           "inner join TOVARIX_KATEGORIA_KONTROLI ZKK on (ZFK.ID_KATEGORII=ZKK.ID_KATEGORII) ";
}

// A category id read from the findings as a number for the path statement; nothing when the
// column holds no whole number.
std::optional<long long> categoryNumber(const std::string& text) {
    const std::string plain = clipped(text);
    // strtoll would turn an empty text into 0, so it is refused before the conversion.
    if (plain.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long long value = std::strtoll(plain.c_str(), &end, 10);
    // The whole text must be consumed: "12" gives 12, while "12a" stops at the "a" and gives
    // nothing. printCategory writes only this number into its statement, not the column's text.
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// A blank identifier part of a finding shows that nothing was recorded.
std::string orNoValue(const std::string& text) {
    const std::string value = clipped(text);
    return value.empty() ? std::string(kNoValue) : value;
}

// The finding's text: the description, with the table, the identifier and the company when
// the technical details are asked for and the finding names its table.
std::string findingText(const db::ResultChannel& row, bool technical) {
    std::string text = clipped(row.value(Opis));
    // With description "Brak pozycji", table "DOK", identifier "ID", number "15" and company "3",
    // the text becomes "Brak pozycji Tabela DOK (ID=15) [Firma: 3]". The details come last, so
    // they are the first to be lost when a long description reaches the limit.
    if (technical && !isBlank(row.value(Tablica))) {
        text += " Tabela " + clipped(row.value(Tablica)) + " (" +
                orNoValue(row.value(OpisIdentyf)) + "=" + orNoValue(row.value(NrIdentyf)) +
                ") [Firma: " + orNoValue(row.value(Firma)) + "]";
    }
    return temba::cutString(text, kFindingWidth);
}

// The overridden steps pass their results on through the fields. readVariantParameters sets the
// two switches, prepare fills the filter text, the statements and the total, and processRecord
// needs all of these. One object serves one run, because nothing resets the fields.
class RaportKontroliSystemuRap final : public ReportProcedure {
  public:
    RaportKontroliSystemuRap(std::uint8_t preview, double journalId, TextModePrinter* text)
        : ReportProcedure(preview), journalId_(journalId), text_(text) {}

  protected:
    std::string procedureName() const override { return kProcedure; }
    const report::Layout& layout() const override { return raportKontroliSystemuLayout(); }
    ViewSpec viewSpec() const override {
        return {"TOVARIX_DZIENNIK_KONTROLI", "ID_DZIENNIKA", "ID_DZIENNIKA = " + id()};
    }
    bool hasOutlookRoute() const override { return true; }
    TextModePrinter* textModePrinter() override {
        return text_ != nullptr ? text_ : &texprinPrinter();
    }
    // The findings are counted against their number; the journal row read before them is the
    // first row processed, so it counts as well.
    std::optional<long long> progressTotal() override { return total_ + 1; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    // The title is set by fillHeader, so before the journal row has been processed the subject is
    // empty.
    std::string outlookSubject() override { return tematRaportuKontroli(tytul_); }

    void readVariantParameters() override {
        // Both switches start at 0, which means categories printed and no technical details.
        RaportKontroliVariant v;
        readVariant(RaportKontroliFields, v);
        infotech_ = v.Infotech;
        drukujKat_ = v.DrukujKat;
    }

    void prepare() override {
        const temba::PARAMETRYRPORTUG& parameters = temba::parametryRaportu();
        // FILTR is the readable description for the header and FILTRSQL the condition for the
        // statements; they are handled separately, so a blank description does not switch the
        // condition off.
        if (!isBlank(parameters.FILTR.str())) {
            filtry_ = temba::cutString("Ustawiono filtry: " + clipped(parameters.FILTR.str()),
                                       kNoteWidth);
        }
        sql_ = raportKontroliSql(journalId_, journalCondition(parameters.FILTRSQL.str()));
        const std::string total = vorrun::FUNCSQL(sql_.ilosc);
        // An empty or non-numeric answer converts to 0, so the progress total is then 1 and
        // printing goes on.
        total_ = std::strtoll(total.c_str(), nullptr, 10);
    }

    void customizeReport(report::Report& r) override {
        // The progress window of this report says "Anuluj".
        if (win::Window* progress = win::topWindow();
            progress != nullptr && progress->find("?PROGRESS:CANCEL") != 0) {
            progress->control("?PROGRESS:CANCEL").text = "Anuluj";
        }
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("FILTRY", filtry_);
        // The dash line stays empty except while printSeparator prints it.
        r.set("LINIATXT", std::string());
        r.set("CPCSPGOFPGSTR", std::string());
    }

    void processRecord() override {
        fillHeader();
        printBand("NAGLOWEKRAPORTUP");
        printFindings();
    }

  private:
    std::string id() const { return db::sqlNumber(journalId_); }

    // The header once the journal row has been read: who did what, the title without the
    // seconds of its date and time, the footer.
    void fillHeader() {
        report::Report& r = report();
        const std::string wykonal =
            temba::cutString(clipped(vorrun::FUNCSQL(sql_.wykonal)), kTextWidth);
        std::string tytul = clipped(temba::cutString(vorrun::FUNCSQL(sql_.tytul), kTextWidth));
        // The title ends in a time such as "14:07:33", and dropping three characters leaves
        // "14:07". A title shorter than three characters becomes empty, which keeps the unsigned
        // subtraction from wrapping. The shortened title is kept in a field because the e-mail
        // subject is made from it.
        tytul_ = temba::cutToCharacters(tytul,
                                        characterCount(tytul) < 3 ? 0 : characterCount(tytul) - 3);
        r.set("WYKONAL", wykonal);
        r.set("TYTUL", tytul_);
        r.set("TEKSTSTOPKI", std::string(app::outputState().TekstStopkiWydruku.str()));
    }

    // Counts UTF-8 characters by passing over continuation bytes, to match the unit in which
    // cutToCharacters cuts.
    static std::size_t characterCount(std::string_view text) {
        std::size_t count = 0;
        for (char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++count;
            }
        }
        return count;
    }

    // The free-SQL statements are ended however the body ends.
    struct CloseChannelsAtEnd {
        CloseChannelsAtEnd() = default;
        CloseChannelsAtEnd(const CloseChannelsAtEnd&) = delete;
        CloseChannelsAtEnd& operator=(const CloseChannelsAtEnd&) = delete;
        // The destructor also runs when the findings statement fails or when printing throws,
        // including in the middle of a category path. Copying is disabled so that a second object
        // cannot close the channels early.
        ~CloseChannelsAtEnd() {
            vorrun::CLOSESQL();
            vorrun::CLOSESQL2();
        }
    };

    void printFindings() {
        CloseChannelsAtEnd closeChannels;
        // The findings use the second SQL channel because printCategory runs its own statement on
        // the first one while this result is still being read.
        if (!vorrun::ESQL2(sql_.zapisy, 1)) {
            return;  // a failed statement prints no findings; the header stands
        }
        db::ResultChannel& row = db::VAX2();
        // The headings depend on comparing each row with the one before, so they rely on the
        // statement's order by keeping the rows of a category and of a function together. The
        // starting "0" differs from any other id, so the first row prints its headings.
        std::string lastCategory = "0";
        std::string lastFunction = "0";
        std::int32_t counter = 0;
        report::Report& r = report();
        while (vorrun::nextRow(row)) {
            // Called once per finding, in step with the count behind progressTotal.
            showProgress();
            if (drukujKat_ == 0 && clipped(row.value(Kategoria)) != lastCategory) {
                printCategory(row.value(Kategoria));
                lastCategory = clipped(row.value(Kategoria));
            }
            if (clipped(row.value(Funkcja)) != lastFunction) {
                // Numbering starts again for each function, so its first finding prints as "1.".
                counter = 0;
                r.set("FUNKCJA", temba::cutString(clipped(row.value(NazwaFunkcji)), kTextWidth));
                printBand("FUNKCJE", {100, 1, std::nullopt});
                lastFunction = clipped(row.value(Funkcja));
            }
            ++counter;
            r.set("LP", std::to_string(counter) + ".");
            r.set("ZAPIS", findingText(row, infotech_ != 0));
            printBand("ZAPISY");
        }
    }

    // A separator (except before the root category) and the category's path below the root.
    void printCategory(const std::string& category) {
        const std::optional<long long> number = categoryNumber(category);
        // An empty optional also differs from the root's number, so a category id that cannot be
        // read still gets its separator, but no lines.
        if (number != kRootCategory) {
            printSeparator();
        }
        if (!number) {
            return;
        }
        if (!vorrun::EXECSQL(sciezkaKategoriiSql(std::to_string(*number)))) {
            return;  // no category lines, without a message
        }
        report::Report& r = report();
        db::ResultChannel& path = db::VAX();
        while (vorrun::nextRow(path)) {
            // Columns 1 and 2 of the path statement are the category's number and name: "1.2." and
            // "Magazyn" print as "1.2. Magazyn". Each ancestor gets a line of its own.
            r.set("KATEGORIA",
                  temba::cutString(clipped(path.value(1)) + " " + clipped(path.value(2)),
                                   kTextWidth));
            printBand("KATEGORIE");
        }
        // Ends only the path statement, leaving the channel free for the next change of category;
        // the findings on the other channel stay open.
        vorrun::CLOSESQL();
    }

    void printSeparator() {
        if (textMode()) {
            // The text copy prints a row of 100 dashes and the graphic one a drawn rule. The
            // dashes are cleared straight after the band, so the variable is empty again outside
            // this method.
            report().set("LINIATXT", std::string(kTextWidth, '-'));
            printBand("LINIATXT", {100, std::nullopt, 1});
            report().set("LINIATXT", std::string());
        } else {
            printBand("LINIA");
        }
    }

    double journalId_;
    // Not owned: the caller's printer must outlive the run. Null selects the library's own
    // printer.
    TextModePrinter* text_;
    std::uint8_t infotech_ = 0;
    std::uint8_t drukujKat_ = 0;
    std::string filtry_;
    std::string tytul_;
    RaportKontroliSql sql_;
    long long total_ = 0;
};

}  // namespace

std::string journalCondition(std::string_view filtrSql) {
    // Only a "+" in the very first position is dropped. "+A.tablica='DOK'" becomes
    // "ZDDK.tablica='DOK'", which fits the table aliases that joins sets up.
    if (!filtrSql.empty() && filtrSql.front() == '+') {
        filtrSql.remove_prefix(1);
    }
    return renameAliases(filtrSql, {{"A.", "ZDDK."}, {"C.", "ZZDK."}});
}

RaportKontroliSql raportKontroliSql(double journalId, std::string_view condition) {
    const std::string id = db::sqlNumber(journalId);
    // The blanks at the end matter, because the findings statement appends "order by" directly
    // after the condition. A blank condition leaves out the word "where" as well.
    const std::string where =
        isBlank(condition) ? std::string() : " where " + std::string(condition) + "  ";
    RaportKontroliSql sql;
    sql.ilosc = "select count(*)" + joins(id) + where;
    // Only the kind 'K' reads as a check; every other value reads as a repair, here and in the
    // title.
    sql.wykonal =
        "select case when ZDK.RODZAJ='K' then 'Kontrola' else 'Naprawa' end+' wykonana przez "
        "'+rtrim(u.nazwa) from UZYTKOWNIK u inner join TOVARIX_DZIENNIK_KONTROLI ZDK on "
        "(ZDK.ID_UZYTKOWNIKA=U.ID_UZYTKOWNIKA)  where ZDK.ID_DZIENNIKA=" +
        id;
    // Style 120 writes date and time with the seconds last, and fillHeader relies on that when it
    // drops the final three characters.
    sql.tytul =
        "select case when RODZAJ='K' then 'Raport kontroli' else 'Raport naprawy' end+' danych "
        "Tovarix dla Windows z dnia '+rtrim(convert(varchar(50),DATAICZAS,120)) from "
        "TOVARIX_DZIENNIK_KONTROLI where ID_DZIENNIKA = " +
        id;
    // printFindings needs this order: by category, then by function name, then by record. The
    // selected columns must keep the positions given in Column.
    sql.zapisy =
        "select ZFK.ID_KATEGORII,ZFK.ID_FUNKCJI_KONTROLI,ZFK.NAZWA,ZFK.NAZWA_PROCEDURY,ZDDK.opis,"
        "ZDDK.nr_identyf,ZDDK.opis_identyf,ZDDK.tablica,ZDDK.firma,ZDDK.status" +
        joins(id) + where + "order by ZKK.kolejnosc,ZFK.NAZWA,ZDDK.ID_ZAPISU";
    return sql;
}

std::string sciezkaKategoriiSql(std::string_view categoryId) {
    // A row belongs to the path when its kod_tree is a prefix of the requested category's code, so
    // the category matches itself too. For code "001002", the rows "001" and "001002" match and
    // "001003" does not. The poziom condition leaves out level 0. The printed number is kolejnosc
    // without its first six characters and without blanks.
    return "select id_kategorii,rtrim(replace(right(kolejnosc,len(kolejnosc)-6),' ','')) as "
           "numer,nazwa from tovarix_kategoria_kontroli where  (select kod_tree from "
           "tovarix_kategoria_kontroli where id_kategorii=" +
           std::string(categoryId) + ") like kod_tree+'%' " +
           " and prgkod=3 and poziom >0 order by kolejnosc";
}

std::string tematRaportuKontroli(std::string_view title) {
    constexpr std::string_view kWord = "Windows";
    const std::size_t at = title.find(kWord);
    // The cut after "Windows" drops the date and time that follow it. For a check run the subject
    // is then 42 characters long, within the limit of 49. Without that word, "Raport naprawy"
    // would give "Raport ".
    const std::string subject = at == std::string_view::npos
                                    ? temba::cutToCharacters(title, 7)
                                    : std::string(title.substr(0, at + kWord.size()));
    return temba::cutToCharacters(subject, 49);
}

void RaportKontroliSystemu_Rap(std::uint8_t preview, double journalId, TextModePrinter* text) {
    // The report object lives only for this call, so no state passes from one run to the next.
    RaportKontroliSystemuRap(preview, journalId, text).run();
}

void RaportKontroliSystemu_Rap(std::uint8_t preview, double journalId) {
    RaportKontroliSystemu_Rap(preview, journalId, nullptr);
}

}  // namespace qv::framework
