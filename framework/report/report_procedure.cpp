#include "framework/report/report_procedure.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/report/email_prepared.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/kit/mail/mail_draft.h"
#include "platform/kit/page_source.h"
#include "platform/kit/png_renderer.h"
#include "platform/kit/rtf_writer.h"
#include "platform/os/os.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/window.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"

namespace qv::framework {
namespace fs = std::filesystem;
using temba::glo;

namespace {

constexpr int kRowsPerTick = 25;
constexpr const char* kPageOfPagesControl = "CPCSPGOFPGSTR";

std::string clipped(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void setProcedureName(std::string_view name) {
    if (app::moduleLoaded() && app::module().errorManager() != nullptr) {
        app::module().errorManager()->SETPROCEDURENAME(name);
    }
}

int randomTag() {
    static thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(11, 99)(generator);
}

kit::Printer& devicePrinter() {
    kit::Printer* printer = reportDevices().printer;
    if (printer == nullptr) {
        throw std::logic_error("no printer is set up for reports");
    }
    return *printer;
}

// The message could not be written: nothing is opened and the page copies stay.
void mailFailed(std::string_view why) {
    win::message("The e-mail message could not be written.|" + std::string(why), "E-mail",
                 win::Icon::Exclamation);
}

// Opens the written message with the desktop's mail program. Without one the message stays
// where it was written, and the user is told where.
void openMessage(const fs::path& message) {
    try {
        os::osServices().openDocument(message.string());
    } catch (const std::system_error& error) {
        win::message("The e-mail message " + message.string() +
                         " was written but could not be opened.|" + error.what(),
                     "E-mail", win::Icon::Exclamation);
    }
}

// The pages as the outputs read them. The page-of-pages text is written into each page as it
// is read, rather than into the page file, so that a report of thousands of pages is not
// written twice for it.
class OutputPages final : public kit::PageSource {
  public:
    OutputPages(const report::PageQueue& pages, std::size_t count, bool pageOfPages)
        : pages_(pages), count_(std::to_string(count)), pageOfPages_(pageOfPages) {}
    std::size_t size() const override { return pages_.size(); }
    report::Page at(std::size_t index) const override {
        report::Page page = pages_.at(index);
        if (pageOfPages_) {
            for (auto& item : page.items) {
                if (auto* text = std::get_if<report::TextItem>(&item);
                    text != nullptr && upper(text->control) == kPageOfPagesControl) {
                    text->text = count_;
                }
            }
        }
        return page;
    }

  private:
    const report::PageQueue& pages_;
    std::string count_;
    bool pageOfPages_;
};

}  // namespace

void StandardWarning(int number, std::string_view table, std::string_view detail) {
    std::string title;
    std::string text;
    if (number == kRecordRetrievalError) {
        title = "Record Retrieval Error";
        text = "Error reading the table " + std::string(table) + ".";
    } else {
        title = "View Open Error";
        text = "The report's view could not be opened.";
    }
    if (!detail.empty()) {
        text += "|" + std::string(detail);
    }
    win::message(text, title, win::Icon::Exclamation);
}

ReportProcedure::ReportProcedure(std::uint8_t preview) : preview_(preview) {}

ReportProcedure::~ReportProcedure() = default;

int ReportProcedure::run() {
    try {
        start();
        progressLoop();
        output();
    } catch (const EndOfRun&) {
        // endRun(): the response is set, the end follows.
    } catch (...) {
        try {
            closeReportAndReturn();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    closeReportAndReturn();
    return temba::GLOBALRESPONSE;
}

// Start of a run.
void ReportProcedure::start() {
    initViewThreadInstance();
    report_ = std::make_unique<report::Report>(layout());
    setProcedureName(procedureName());
    loadPreviewTexts();
    savedPath_ = glo().CUINSTANCE;
    printerCopies_ = 1;

    readVariantParameters();
    TextModePrinter* text = glo().DRUKUJTEKSTOWO == 2 ? textModePrinter() : nullptr;
    if (text != nullptr) {
        textPrinter_ = text;
        if (text->INICJUJRAPORTTXT() == 1) {
            textPrinter_ = nullptr;
            endRun(temba::RequestCancelled);
        }
        textOutputMode_ = glo().EMAILRAPORT == 1 ? 3 : (preview_ == 1 ? 0 : 1);
    }

    auto& g = glo();
    g.DATA_OD_LOC = g.DATA_OD;
    g.DATA_DO_LOC = g.DATA_DO;
    g.ZAKRES_LOC = g.ZAKRES;
    g.ZAKRESOPIS_LOC = g.ZAKRESOPIS;
    g.ZAKRESPOS_LOC = g.ZAKRESPOS;

    prepare();

    previewRequested_ = app::outputState().TrybWyjscia() != 1 ? 1 : preview_;
    if (textPrinter_ != nullptr) {
        previewRequested_ = 1;  // the graphic pages are still made
    }

    localResponse_ = temba::RequestCancelled;
    temba::GLOBALREQUEST = 0;
    temba::GLOBALRESPONSE = 0;
    view_ = viewSpec();
    bindFilterFields();
    try {
        auto cursor = db::currentConnection()->run("select count(*) from " + view_.table);
        recordsToProcess_ = cursor->next() ? std::stoll("0" + cursor->text(0)) : 0;
    } catch (const db::Error&) {
        recordsToProcess_ = 0;
    }
    recordsPerCycle_ = kRowsPerTick;
}

// The progress window and its event loop.
void ReportProcedure::progressLoop() {
    const std::string title =
        previewRequested_ == 1 ? texts_.ProgWinTitlePrvw : texts_.ProgWinTitlePrnt;
    win::Window window(title, "Progress");
    progress_ = &window;
    struct Forget {
        win::Window*& window;
        ~Forget() { window = nullptr; }
    } forget{progress_};

    const int thermometer = window.add(win::Kind::Progress, "?PROGRESS:THERMOMETER");
    window.add(win::Kind::String, "?PROGRESS:USERSTRING", texts_.ProgWinUsrText);
    const int pctText = window.add(win::Kind::String, "?PROGRESS:PCTTEXT");
    const int cancel = window.add(win::Kind::Button, "?PROGRESS:CANCEL", "Cancel");
    window.control(thermometer).value = "0";
    window.control(pctText).value = "0" + texts_.ProgWinPctText;
    window.alert(win::key::Esc);
    window.setTimer(1);
    if (hidesProgressInGroupPrinting() && app::outputState().TrybWydrukuGrupowego == 1) {
        window.setHidden(true);
    }

    window.open();
    while (window.accept()) {
        const win::Event& event = window.event();
        if (event.code == win::event::AlertKey && event.key == win::key::Esc) {
            window.post(win::event::Accepted, cancel);
        } else if (event.code == win::event::CloseWindow) {
            // The close box cancels as the Cancel button does.
            window.cycle();
            window.post(win::event::Accepted, cancel);
        } else if (event.code == win::event::OpenWindow) {
            openView();
            localResponse_ = temba::RequestCancelled;
            fetchNextRecord();
            checkRecordInRange();
            if (recordStatus_ == 1) {
                window.setTimer(0);
                window.close();
            } else {
                openReportForPrinting();
            }
        } else if (event.code == win::event::Timer) {
            takeTimer(window);
        } else if (event.code == win::event::Accepted && event.field == cancel) {
            if (takeCancel()) {
                window.setTimer(0);
                window.close();
            }
        }
    }
    if (cursor_ != nullptr) {
        cursor_.reset();  // the view's scan ends with the window
    }
}

void ReportProcedure::takeTimer(win::Window& window) {
    for (int i = 0; i < recordsPerCycle_; ++i) {
        processRecord();
        fetchNextRecord();
        checkRecordInRange();
        if (recordStatus_ == 1) {
            localResponse_ = temba::RequestCompleted;
            break;
        }
        localResponse_ = temba::RequestCancelled;
    }
    if (localResponse_ == temba::RequestCompleted) {
        window.setTimer(0);
        window.close();
    }
}

// The Cancel button (or Esc). True when the window is to close.
bool ReportProcedure::takeCancel() {
    const int yesNo =
        win::message(boxText(texts_.CancelAreYouSureText), texts_.CancelAreYouSureTitle,
                     win::Icon::Question, texts_.ButtonYesNo, 2);
    if (yesNo != 1) {
        return false;
    }
    recordsPerCycle_ = 1;
    const bool pagesExist = report_ != nullptr && !report_->pages().empty();
    if (previewRequested_ == 1 && pagesExist) {
        const int answer =
            win::message(boxText(texts_.CancelPrvwPartialText), texts_.CancelPrvwPartialTitle,
                         win::Icon::Question, texts_.ButtonYesNoCancel, 2);
        if (answer == 1) {
            localResponse_ = temba::RequestCompleted;
            previewOnly_ = 1;
            return true;
        }
        if (answer == 3) {
            return false;  // the report goes on
        }
    }
    localResponse_ = temba::RequestCancelled;
    cancelled_ = true;
    return true;
}

void ReportProcedure::updateProgress(win::Window& window) {
    if (percentProgress_ == shownPercent_) {
        return;  // redrawn only when the percentage changed
    }
    shownPercent_ = percentProgress_;
    window.setValue("?PROGRESS:THERMOMETER", std::to_string(percentProgress_));
    window.setValue(
        "?PROGRESS:PCTTEXT",
        formatPicture(static_cast<std::int64_t>(percentProgress_), "N3") + texts_.ProgWinPctText);
}

void ReportProcedure::openView() {
    try {
        std::string sql = "select * from " + view_.table;
        if (!viewFilter_.empty()) {
            sql += " where " + viewFilter_;
        }
        if (!view_.key.empty()) {
            sql += " order by " + view_.key;
        }
        cursor_ = db::currentConnection()->run(sql);
        columns_.clear();
        for (int i = 0; i < cursor_->columnCount(); ++i) {
            columns_.push_back(upper(cursor_->columnName(i)));
        }
    } catch (const db::Error& error) {
        cursor_.reset();
        StandardWarning(kViewOpenError, view_.table, error.what());
    }
}

// Output after the progress window closed.
void ReportProcedure::output() {
    if (previewRequested_ == 1) {
        outputPreviewed();
    } else {
        outputPrinted();
    }
}

void ReportProcedure::outputPreviewed() {
    if ((localResponse_ == temba::RequestCompleted && !cancelled_) || previewOnly_ == 1) {
        report_->finish();
        if (report_->pages().empty()) {
            note(texts_.NothingToPrvwTitle, texts_.NothingToPrvwText);
            return;
        }
        report_->printer().copies = savedCopies_;
        if (hasOutlookRoute()) {
            outlookRouteTail();
        } else {
            standardPreviewTail();
        }
    } else if (!reportOpened_) {
        note(texts_.NothingToPrvwTitle, texts_.NothingToPrvwText);
    }
}

void ReportProcedure::standardPreviewTail() {
    if (app::outputState().TrybWyjscia() == 1) {
        showPreview(100);
    } else {
        writeEmailMessage({}, {});
    }
    localResponse_ = temba::GLOBALRESPONSE;
}

void ReportProcedure::outlookRouteTail() {
    auto& g = glo();
    auto& state = app::outputState();
    g.EMAILADRESS = outlookRecipient();
    g.SUBJECT = outlookSubject();
    if (state.TrybWyjscia() == 1 || state.WyslijEmailem == 0) {
        if (textPrinter_ != nullptr) {
            if (textOutputMode_ == 0) {
                textPrinter_->VIEWRAPORTTXT(textOutputMode_);
            }
            localResponse_ = temba::GLOBALRESPONSE;
            endRun(localResponse_);
        }
        showPreview(-1);
    }
    if (state.KlientPocztyOutlook == 1) {
        if (state.WyslijEmailem == 1) {
            temba::GLOBALRESPONSE = temba::RequestCompleted;
            if (reportDevices().outlook) {
                if (pageOfPages_ == 1) {
                    assignPageOfPages();  // the mail program gets the pages themselves
                }
                reportDevices().outlook(report_->pages());
                markEmailPrepared();
            } else {
                // Without a mail program to hand the pages to, the message is written as a
                // file, so that nothing the user asked for is lost.
                writeEmailMessage(g.EMAILADRESS, g.SUBJECT);
            }
            temba::GLOBALRESPONSE = temba::RequestCancelled;
        }
    } else if (state.TrybWyjscia() != 1) {
        temba::GLOBALRESPONSE = temba::RequestCompleted;
        writeEmailMessage(g.EMAILADRESS, g.SUBJECT);
        temba::GLOBALRESPONSE = temba::RequestCancelled;
    }
    localResponse_ = temba::GLOBALRESPONSE;
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        printPages(report_->printer().copies);
    }
}

void ReportProcedure::showPreview(int initialZoom) {
    kit::Previewer* previewer = reportDevices().previewer;
    if (previewer == nullptr) {
        throw std::logic_error("no previewer is set up for reports");
    }
    kit::PreviewSettings settings;
    settings.zoomPercent = 120;
    settings.initialZoom = initialZoom;
    settings.title = report_->title();
    if (previewer->show(OutputPages(report_->pages(), report_->pages().size(), pageOfPages_ == 1),
                        settings)) {
        printPages(report_->printer().copies);
    }
}

// The pages to the printer with the copies: a printer that makes copies itself gets the
// count, for any other the pages are repeated.
void ReportProcedure::printPages(int copies) {
    kit::Printer& printer = devicePrinter();
    kit::PrintJob job{reportDevices().printerName, std::max(copies, 1), report_->title()};
    const std::size_t count = report_->pages().size();
    if (printer.makesCopies() || job.copies == 1) {
        printer.print(OutputPages(report_->pages(), count, pageOfPages_ == 1), job);
        return;
    }
    report::PageQueue repeated = report_->pages();
    repeated.repeat(job.copies);
    job.copies = 1;
    printer.print(OutputPages(repeated, count, pageOfPages_ == 1), job);
}

void ReportProcedure::outputPrinted() {
    if (cancelled_) {
        return;  // the user cancelled the print: the pages made so far are dropped
    }
    if (!reportOpened_) {
        note(texts_.NothingToPrntTitle, texts_.NothingToPrntText);
        return;
    }
    report_->finish();
    if (report_->pages().empty()) {
        note(texts_.NothingToPrntTitle, texts_.NothingToPrntText);
        return;
    }
    const int formerCopies = printerCopies_;
    printerCopies_ = report_->printer().copies;
    printPages(report_->printer().copiesByDriver ? formerCopies : report_->printer().copies);
}

// The unsent e-mail message: page copies and the RTF of the pages in the instance's VH
// folder, the message "vh<tag>.eml" beside them, opened with the desktop's mail program.
void ReportProcedure::writeEmailMessage(const std::string& recipient, const std::string& subject) {
    win::BusyCursor busy;
    const int tag = randomTag();
    app::outputState().ZnacznikPlikowTymczasowych = static_cast<std::uint8_t>(tag);
    const fs::path folder = fs::path(glo().CUINSTANCE) / "VH";
    fs::create_directories(folder);

    const std::string prefix = std::to_string(tag);
    std::vector<fs::path> copies;
    const OutputPages pages(report_->pages(), report_->pages().size(), pageOfPages_ == 1);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        copies.push_back(folder / (prefix + std::to_string(index + 1) + ".png"));
        kit::writePng(pages.at(index), copies.back());
    }
    const fs::path message = folder / ("vh" + prefix + ".eml");
    const fs::path rtf = folder / (prefix + ".RTF");
    if (!copies.empty()) {
        try {
            kit::writeRtf(pages, rtf);
            auto bytes = files::readWholeFile(rtf);
            if (!bytes) {
                throw mail::MailError("the pages' RTF file " + rtf.string() + " is missing");
            }
            mail::MailDraft draft;
            draft.to = recipient;
            draft.subject = subject;
            draft.htmlBody = "<html><body></body></html>";
            mail::MailAttachment attachment;
            attachment.fileName = clipped(app::outputState().NazwaPlikuRaportu.str()) + ".rtf";
            attachment.contentType = "application/rtf";
            attachment.bytes = std::move(*bytes);
            draft.attachments.push_back(std::move(attachment));
            mail::writeDraft(draft, message);
            markEmailPrepared();
            openMessage(message);
            std::error_code ignored;
            for (const auto& copy : copies) {
                fs::remove(copy, ignored);
            }
            fs::remove(rtf, ignored);
        } catch (const mail::MailError& error) {
            mailFailed(error.what());
        } catch (const files::FileError& error) {
            mailFailed(error.what());
        }
    }
    temba::GLOBALRESPONSE = temba::RequestCancelled;
}

void ReportProcedure::note(const std::string& title, const std::string& text) {
    win::message(boxText(text), title, win::Icon::Exclamation, texts_.ButtonOk);
}

void ReportProcedure::assignPageOfPages() {
    report_->pages().setControlText(
        kPageOfPagesControl, [](std::size_t, std::size_t count) { return std::to_string(count); });
}

std::string ReportProcedure::outlookSubject() {
    return report_ ? report_->title() : std::string();
}

void ReportProcedure::setDocumentTitle(const std::string& title,
                                       const std::string& attachmentName) {
    if (report_ != nullptr) {
        report_->setTitle(title);
    }
    std::string name = attachmentName;
    std::replace(name.begin(), name.end(), '/', '_');
    app::outputState().NazwaPlikuRaportu = name;
}

report::Report& ReportProcedure::report() {
    if (report_ == nullptr) {
        throw std::logic_error("the report is not open");
    }
    return *report_;
}

void ReportProcedure::printBand(std::string_view band, const TextBand& text) {
    if (textPrinter_ != nullptr) {
        textPrinter_->ANALIZUJRAPORTTXT(band, text.width, report_->band(band).height(), text.first,
                                        text.second);
    }
    report_->print(band);
}

std::string ReportProcedure::field(std::string_view column) const {
    const std::string wanted = upper(std::string(column));
    for (std::size_t i = 0; i < columns_.size() && i < row_.size(); ++i) {
        if (columns_[i] == wanted) {
            return row_[i];
        }
    }
    return {};
}

void ReportProcedure::stopOnFailure(std::string_view driverText) {
    const int answer =
        win::message(std::string(driverText) + "||Stop the report?", "Stop", win::Icon::Hand,
                     win::button::Yes | win::button::No, win::button::No);
    if (answer == win::button::Yes) {
        cancelled_ = true;
        endRun(temba::RequestCancelled);
    }
}

void ReportProcedure::endRun(int response) {
    localResponse_ = response;
    throw EndOfRun{};
}

// The eight routines.

void ReportProcedure::closeReportAndReturn() {
    if (textPrinter_ != nullptr && textOutputMode_ > 0) {
        textPrinter_->DRUKUJRAPORTTXT(glo().SUBJECT, textOutputMode_, glo().EMAILADRESS);
    }
    win::setCursor(win::Cursor::Arrow);
    cursor_.reset();
    temba::GLOBALRESPONSE = localResponse_ == 0 ? temba::RequestCancelled : localResponse_;
    setProcedureName({});
    report_.reset();
    if (!savedPath_.empty()) {
        os::Os& os = os::osServices();
        if (upper(clipped(os.currentDirectory())) != upper(clipped(savedPath_))) {
            os.setCurrentDirectory(savedPath_);
        }
    }
}

void ReportProcedure::openReportForPrinting() {
    report::Report& r = *report_;
    printerCopies_ = std::max(glo().ILOSCKOPII, 1);
    if (printsPageOfPages()) {
        pageOfPages_ = 1;
        r.printer().draftMode = true;
    }
    reportOpened_ = true;
    if (printerCopies_ != r.printer().copies) {
        r.printer().copies = printerCopies_;
    }
    savedCopies_ = r.printer().copies;
    if (r.printer().copiesByDriver) {
        r.printer().copies = 1;
    }
    kit::Printer* printer = reportDevices().printer;
    r.printer().makesCopies = printer != nullptr && printer->makesCopies();
    // The engine always builds the pages first; a report that would print straight to the
    // printer sends them at the end like the others.

    customizeReport(r);
    if (clipped(r.title()).empty()) {
        r.setTitle(procedureName());
    }
}

void ReportProcedure::checkRecordInRange() {
    recordStatus_ = localResponse_ == temba::RequestCancelled ? 1 : 0;
}

void ReportProcedure::showProgress() {
    ++recordsProcessed_;
    if (percentProgress_ < 100 && recordsToProcess_ > 0) {
        const long long percent = recordsProcessed_ * 100 / recordsToProcess_;
        percentProgress_ = static_cast<int>(std::min<long long>(percent, 100));
    }
    if (progress_ != nullptr) {
        updateProgress(*progress_);
    }
}

void ReportProcedure::fetchNextRecord() {
    if (cursor_ == nullptr) {
        localResponse_ = temba::RequestCancelled;
        return;
    }
    try {
        if (!cursor_->next()) {
            localResponse_ = temba::RequestCancelled;
            return;
        }
    } catch (const db::Error& error) {
        StandardWarning(kRecordRetrievalError, view_.table, error.what());
        localResponse_ = temba::RequestCancelled;
        return;
    }
    row_.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        cursor_->textInto(static_cast<int>(i), row_[i]);
    }
    localResponse_ = temba::RequestCompleted;
    showProgress();
}

// The view's filter names the report's values; here they are written into the condition
// when the view opens.
void ReportProcedure::bindFilterFields() {
    viewFilter_ = view_.filter;
}

void ReportProcedure::loadPreviewTexts() {
    texts_ = loadDisplayStrings(fs::path(glo().LOCALPATH) / kDisplayStringsFile);
    texts_.PreviewQuestion = "Do you wish to PREVIEW this Report?";
    texts_.PreviewTitle = "Preview";
}

void ReportProcedure::initViewThreadInstance() {
    // Each thread reads the view through its own connection cursor; nothing is shared
    // between threads, so binding is only remembered.
    static thread_local std::set<std::string> bound;
    bound.insert(procedureName());
}

}  // namespace qv::framework
