#pragma once
// ReportProcedure: the one shape every printout of the library has. A report derives from it,
// says what is its own (layout, view, variant parameters, preparation, body, changes to the
// opened report) and calls run(). The shape does the rest, the same way for every report:
//
//   start    procedure name registered, kit texts loaded, copies reset, variant parameters
//            read, the date range copied into the report's working copies, preparation;
//   progress a progress window whose timer processes the view's rows, 25 per tick (1 once the
//            user asked to cancel), the percentage redrawn only when it changes; Esc or the
//            Cancel button asks whether to cancel and, when pages exist, whether to preview
//            what was made so far;
//   output   preview, direct print with the copies, or the unsent e-mail message by the
//            output state, or the kit's "Nothing to Preview." / "Nothing to Print." note;
//   end      GLOBALRESPONSE set (1 completed, 2 cancelled, nothing printed, previewed or
//            e-mailed), procedure name cleared, the instance directory made current again.
//
// A run that cannot be made as asked (the variant unreadable, a value out of its type's range,
// the user stopping after a failed statement) tells the user why, prints nothing and ends
// with 2.
//
// Some reports add parts of their own, switched on by overriding the hooks below: the document
// title and attachment name, the progress window hidden in group printing, text mode through
// the text-printing library, the Outlook-route tail of the output, and the copy captions of
// the document printouts (copy_captions.h).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/report/copy_captions.h"
#include "framework/report/display_strings.h"
#include "framework/variant_keys.h"
#include "platform/db/connection.h"
#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/report.h"

namespace qv::win {
class Window;
}
namespace qv::kit {
class PdfWriter;
}

namespace qv::framework {

// The two numbered warnings of the report procedures.
inline constexpr int kRecordRetrievalError = 35;  // reading the next row failed
inline constexpr int kViewOpenError = 36;         // the filtered view could not be opened

// Shows a standard warning; `table` names the table of a retrieval error, `detail` is the
// driver's text when there is one.
void StandardWarning(int number, std::string_view table = {}, std::string_view detail = {});

// The process view of a report: the rows of one table in the order of its key, limited by a
// filter (an SQL condition; empty for every row). A report whose table joins views that share
// column names names the columns it selects ("a.*, b.lokalizacja"); every column by default.
// Such a report also names the view its warnings speak of (the table itself by default).
struct ViewSpec {
    std::string table;
    std::string key;
    std::string filter;
    std::string columns = "*";
    std::string name = {};
    const std::string& warningName() const { return name.empty() ? table : name; }
};

// The working copies of the date range (the `_LOC` globals) as the application left them. The
// shape's start fills them from the run's range; a report that works on the copies as it found
// them keeps them before that (in readVariantParameters) and puts them back.
struct WorkingDateRange {
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;
    std::int32_t zakresPos = 0;
    std::string zakres;
    std::string zakresOpis;

    static WorkingDateRange asFound();
    void putBack() const;
};

// The text-printing library a report in text mode hands its bands to.
class TextModePrinter {
  public:
    virtual ~TextModePrinter() = default;
    // Starts a text copy; 1 refuses (the report ends at once).
    virtual int INICJUJRAPORTTXT() = 0;
    // A band about to be printed (its texts as they stand), text width (100 or 140 columns),
    // the band's height (or the page-area width where a report passes that instead) and the up
    // to four flags some reports pass (each may be left out).
    virtual void ANALIZUJRAPORTTXT(const report::BandRef& band, int width, std::int32_t height,
                                   std::optional<std::uint8_t> first,
                                   std::optional<std::uint8_t> second,
                                   std::optional<std::uint8_t> third,
                                   std::optional<std::uint8_t> fourth) = 0;
    virtual void LINIARAPORTUTXT() = 0;
    // Shows the text; the mode may be changed by the window. Returns its answer.
    virtual int VIEWRAPORTTXT(int& mode) = 0;
    // Prints (mode 1) or e-mails (mode 3) the text.
    virtual void DRUKUJRAPORTTXT(std::string_view subject, int mode, std::string_view address) = 0;
};

// How a band is handed to the text-printing library before it prints in text mode.
struct TextBand {
    int width = 100;
    std::optional<std::uint8_t> first = std::nullopt;  // left out unless given
    std::optional<std::uint8_t> second = std::nullopt;
    // The third value handed over: the band's height unless the report passes its page-area
    // width (the order printouts do).
    std::optional<std::int32_t> pageAreaWidth = std::nullopt;
    // Two more flags, after the first two (the correction printouts pass them).
    std::optional<std::uint8_t> third = std::nullopt;
    std::optional<std::uint8_t> fourth = std::nullopt;
};

// What a failed statement of a report's body does to the run.
enum class OnFailure {
    EndRun,     // the driver's text in a warning, then the run ends with nothing printed (2)
    WarnEmpty,  // the driver's text in a warning, and the statement gives no rows
};

// The three lines of an address block: the name, postcode and town, street.
using AddressLines = std::array<std::string, 3>;

// The company account a letter asks to pay into.
struct BankLines {
    std::string nazwaBanku;
    std::string kontoBanku;  // check digits, a blank, the number
    std::string lk;          // the account's check digits
    std::string numer;       // and number
    std::string prefiks;     // printed before the account where a printout asks for it
    bool found = false;
};

class ReportProcedure {
  public:
    using OnFailure = framework::OnFailure;
    using AddressLines = framework::AddressLines;
    using BankLines = framework::BankLines;

    // preview: 1 when the preview was asked for.
    explicit ReportProcedure(std::uint8_t preview);
    virtual ~ReportProcedure();
    ReportProcedure(const ReportProcedure&) = delete;
    ReportProcedure& operator=(const ReportProcedure&) = delete;

    // Runs the report to its end; returns the response it left in GLOBALRESPONSE.
    int run();

    // Services for the opened report, also for the layout steps outside a procedure
    // (report_services.cpp).
    // The logo file in the picture control at its natural size × 5208 ÷ 6667, and the header
    // text control, when named, right-aligned beside it; a blank file name hides the picture.
    static void showLogo(report::Report& report, std::string_view logoFile,
                         std::string_view image = "IMAGE1", std::string_view header = {});
    // The boxes print without their shade unless the user's "DrukujTlo" is "Tak"; a box the
    // layout lacks is skipped.
    static void shadeBoxes(report::Report& report, std::initializer_list<std::string_view> boxes);
    static void shadeBoxes(report::Report& report, std::span<const std::string_view> boxes);

    // The printer's copies as the run left them (the copies asked for once the report opened).
    int printerCopies() const { return printerCopies_; }

  protected:
    // What every report gives.
    virtual std::string procedureName() const = 0;
    virtual const report::Layout& layout() const = 0;
    virtual ViewSpec viewSpec() const = 0;
    // Start step 5: the variant parameters, read with readVariant (or, for a report whose
    // keys are not declared in a table yet, with variantText, variantLong and variantByte).
    virtual void readVariantParameters() {}
    // Start step 7: the report's own preparation (SQL texts, notes, names).
    virtual void prepare() {}
    // Changes to the controls once the report is opened (titles, fills, hidden columns).
    virtual void customizeReport(report::Report& report) { (void)report; }
    // The body: processes the current row of the view.
    virtual void processRecord() = 0;
    // After the view's last row was processed: the bands that close the report (totals, lists,
    // signatures). After a cancel only for a report that closes also then (below).
    virtual void afterLastRecord() {}
    // The report closes however its record loop ends: when the user cancels and previews what
    // was made, afterLastRecord() prints first, with the rows processed so far.
    virtual bool closesAfterCancel() const { return false; }
    // The report prints the page-of-pages text (and so always builds its pages first).
    virtual bool printsPageOfPages() const { return true; }
    // Rows of the view processed per timer tick: 25, or 1 for a report that prints a whole
    // document per row.
    virtual int recordsPerTick() const { return 25; }
    // The total the progress percentage is counted against; the view's row count unless the
    // report counts something else (a document printout counts its positions).
    virtual std::optional<long long> progressTotal() { return std::nullopt; }

    // Additions, off unless a report switches them on.
    virtual bool hasOutlookRoute() const { return false; }
    virtual TextModePrinter* textModePrinter() { return nullptr; }
    virtual bool hidesProgressInGroupPrinting() const { return false; }
    // Text mode: the answer of the text window (VIEWRAPORTTXT) becomes the run's response when
    // the text was shown; otherwise a completed run answers 1.
    virtual bool takesTextViewResponse() const { return false; }
    // The Outlook-route tail previews the pages of an e-mail run the e-mail button did not
    // start, unless the report previews only print and preview runs (TrybWyjscia 1).
    virtual bool previewsOnlyWhenPrinting() const { return false; }
    // Recipient of the unsent e-mail message of the plain tail (none unless a report names one).
    virtual std::string unsentMessageRecipient() { return {}; }
    // Recipient and subject of the Outlook-route tail (the report's title by default).
    virtual std::string outlookRecipient() { return {}; }
    virtual std::string outlookSubject();
    // Document printouts: the report's title and the attachment's base name (a "/" in it
    // becomes "_", so a document number never makes a folder).
    void setDocumentTitle(const std::string& title, const std::string& attachmentName);
    // Document printouts: prints with copy captions. Called before the report opens (in
    // readVariantParameters or prepare); the copy count takes the place of GLO:ILOSCKOPII.
    // A print from the preview then sends the pages once, with slot 0 (and the further prints
    // when `fromPreview` is set), and ends the run with response 1.
    void useCopyCaptions(CopyCaptionPrinting printing);
    const std::optional<CopyCaptionPrinting>& copyCaptions() const { return captions_; }

    // The current variant's values, for readVariantParameters. A variant whose parameters could
    // not be read, or a number outside its type (LONG, BYTE), ends the run with a message
    // naming the driver's text or the parameter and its value; nothing is printed.
    std::string variantText(std::string_view key);
    std::int32_t variantLong(std::string_view key);
    std::uint8_t variantByte(std::string_view key);
    // Fills the fields of a variant from their keys, in the table's order, each read as its key
    // declares.
    template <class V>
    void readVariant(std::span<const VariantField<V>> fields, V& values) {
        for (const VariantField<V>& field : fields) {
            field.assign(values, variantValue(field.key()));
        }
    }
    template <class V, std::size_t N>
    void readVariant(const VariantField<V> (&fields)[N], V& values) {
        readVariant(std::span<const VariantField<V>>(fields), values);
    }
    VariantValue variantValue(const VariantKey& key);

    // For the body.
    report::Report& report();
    bool reportOpened() const { return reportOpened_; }
    // Prints a detail band (in text mode the band goes to the text copy first).
    void printBand(std::string_view band, const TextBand& text = {});
    // A column of the view's current row; empty for an unknown column.
    std::string field(std::string_view column) const;
    // A failed statement of the body: the driver's text in the stop dialog. Returns when the
    // user goes on; ends the run (cancelled) when the user stops.
    void stopOnFailure(std::string_view driverText);
    // A failure the run cannot go on from: the text in the stop dialog (OK alone), then the run
    // ends cancelled.
    [[noreturn]] void stopRun(std::string_view text);
    // Ends the run at once with a response, as closeReportAndReturn does.
    [[noreturn]] void endRun(int response);
    bool textMode() const { return textPrinter_ != nullptr; }
    int textOutputMode() const { return textOutputMode_; }

    // The eight routines of the shape.
    void closeReportAndReturn();
    void openReportForPrinting();
    void checkRecordInRange();
    void showProgress();
    void fetchNextRecord();
    void bindFilterFields();
    void loadPreviewTexts();
    void initViewThreadInstance();

    // Services of the body (report_services.cpp).
    using Row = std::vector<std::string>;
    // The rows of a statement, every column as text; a failure as the policy says.
    std::vector<Row> statementRows(const std::string& sql, OnFailure onFailure);
    // The first column of the first row; empty without a row. Fails as statementRows does.
    std::string firstValue(const std::string& sql, OnFailure onFailure);
    // The company's record read into FIR: (temba::firma()) by its id; false without it. A failed
    // read shows the driver's text and then fails as statementRows does.
    bool fetchCompany(std::int64_t id, OnFailure onFailure);
    // The company's name, read as fetchCompany reads it; empty without the record. The full name
    // gives the full name, the short one when that is blank.
    std::string companyName(std::int64_t id, OnFailure onFailure);
    std::string companyFullName(std::int64_t id, OnFailure onFailure);
    // A contractor's address lines: its full name (the short one when that is blank), postcode
    // and town, street; a tax office's: name, postcode and town, street. Nothing when the record
    // does not exist.
    std::optional<AddressLines> contractorLines(std::int64_t id, OnFailure onFailure);
    std::optional<AddressLines> taxOfficeLines(std::int64_t id, OnFailure onFailure);
    // An employee's postcode and town, and street with the house and flat number ("7/12"), of
    // the address valid on `day`; without one the user is warned and there is nothing.
    std::optional<std::array<std::string, 2>> employeeAddressLines(std::int64_t id,
                                                                   std::int64_t day,
                                                                   OnFailure onFailure);
    // The payer's address block of a letter, three clipped lines joined by CR LF: "k" the
    // contractor, "u" the tax office, "p" the employee's names and the address valid on `day`
    // (without one the user is warned and the block is the names alone). A payer that does not
    // exist, or another kind, gives an empty block. Failed reads warn and count as missing.
    std::string payerBlock(std::string_view kind, std::int64_t id, std::int64_t day);
    // The company account a letter asks to pay into: the company's default one, or `account`
    // when above 0; not found when the company or the account does not exist. Failed reads warn
    // and count as missing.
    BankLines companyBankLines(std::int64_t company, std::int64_t account);
    // The lines clipped and joined by CR LF.
    static std::string joinedLines(const AddressLines& lines);

    const DisplayStrings& displayStrings() const { return texts_; }
    std::uint8_t previewFlag() const { return preview_; }

  private:
    struct EndOfRun {};

    void start();
    void openView();
    void progressLoop();
    void takeTimer(win::Window& window);
    bool takeCancel();
    void updateProgress(win::Window& window);
    void output();
    void outputPreviewed();
    void outputPrinted();
    void standardPreviewTail();
    void outlookRouteTail();
    void showPreview(int initialZoom);
    void printPages(int copies, std::size_t slot = 0);
    void printWithCaptions(int copies, bool furtherPrints);
    void assignCopyPages(std::size_t slot, int copies);
    void writeEmailMessage(const std::string& recipient, const std::string& subject);
    void writeMessageFiles(const std::string& recipient, const std::string& subject);
    void note(const std::string& title, const std::string& text);
    void assignPageOfPages();
    void startStreamedPreview();
    void handTextOver();
    std::int64_t variantWhole(std::string_view key, std::int64_t lowest, std::int64_t highest);
    [[noreturn]] void refuseRun(const std::string& text);

    std::uint8_t preview_;
    DisplayStrings texts_;
    std::unique_ptr<report::Report> report_;
    // A preview that takes the pages as they are made (the previewer's document), or none.
    std::unique_ptr<kit::PdfWriter> streamed_;

    // Working state of one run.
    int localResponse_ = 0;
    long long recordsToProcess_ = 0;
    long long recordsProcessed_ = 0;
    int recordsPerCycle_ = 25;
    int percentProgress_ = 0;
    int shownPercent_ = -1;
    std::uint8_t recordStatus_ = 0;
    std::uint8_t previewRequested_ = 0;
    std::uint8_t pageOfPages_ = 0;
    std::uint8_t previewOnly_ = 0;
    bool reportOpened_ = false;
    bool cancelled_ = false;
    bool failed_ = false;     // the run ended on an exception
    bool textReady_ = false;  // text mode: the run came to its output
    std::string savedPath_;
    int printerCopies_ = 1;
    int savedCopies_ = 1;
    ViewSpec view_;
    std::string viewFilter_;
    std::unique_ptr<db::Cursor> cursor_;
    std::vector<std::string> columns_;
    std::vector<std::string> row_;
    TextModePrinter* textPrinter_ = nullptr;
    int textOutputMode_ = 0;
    win::Window* progress_ = nullptr;
    std::optional<CopyCaptionPrinting> captions_;
};

}  // namespace qv::framework
