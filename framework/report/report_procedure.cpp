#include "framework/report/report_procedure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/report/email_prepared.h"
#include "framework/report/outlook_route.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/kit/mail/mail_draft.h"
#include "platform/kit/mail/mail_tag.h"
#include "platform/kit/mail/open_message.h"
#include "platform/kit/page_source.h"
#include "platform/kit/pdf_writer.h"
#include "platform/kit/png_renderer.h"
#include "platform/kit/rtf_writer.h"
#include "platform/os/os.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/window.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {
namespace fs = std::filesystem;
using temba::glo;

namespace {

constexpr const char* kPageOfPagesControl = "CPCSPGOFPGSTR";
constexpr const char* kErrorTitle = "TOVARIX: Błąd";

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

kit::Printer& devicePrinter() {
    kit::Printer* printer = reportDevices().printer;
    if (printer == nullptr) {
        throw std::logic_error("no printer is set up for reports");
    }
    return *printer;
}

// The message could not be written: nothing is opened, and whoever asked for it is told.
void mailFailed(const std::string& why) {
    markEmailFailed(why);
    win::message("Nie można zapisać wiadomości e-mail.|" + why, "E-mail", win::Icon::Exclamation);
}

// What an e-mail run writes beside its message and what the message stands on until it is
// written: removed however the run ends.
class RunFiles {
  public:
    RunFiles() = default;
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    ~RunFiles() {
        std::error_code ignored;
        for (const fs::path& file : files_) {
            // A folder in the way of a file was never written by the run: it stays.
            if (!fs::is_directory(fs::symlink_status(file, ignored))) {
                fs::remove(file, ignored);
            }
        }
    }
    void add(const fs::path& file) { files_.push_back(file); }
    void keep(const fs::path& file) { std::erase(files_, file); }

  private:
    std::vector<fs::path> files_;
};

// The pages as the outputs read them. The page-of-pages text, and the copy caption of a
// document printout, are written into each page as it is read, rather than into the page file,
// so that a report of thousands of pages is not written again for each of them.
class OutputPages final : public kit::PageSource {
  public:
    struct Caption {
        std::string control;  // empty: the pages carry no copy caption
        std::string text;
    };

    OutputPages(const report::PageQueue& pages, std::size_t count, bool pageOfPages,
                Caption caption = {})
        : pages_(pages),
          count_(std::to_string(count)),
          pageOfPages_(pageOfPages),
          captionControl_(upper(std::move(caption.control))),
          caption_(std::move(caption.text)) {}
    std::size_t size() const override { return pages_.size(); }
    report::Page at(std::size_t index) const override {
        report::Page page = pages_.at(index);
        if (!pageOfPages_ && captionControl_.empty()) {
            return page;
        }
        for (auto& item : page.items) {
            auto* text = std::get_if<report::TextItem>(&item);
            if (text == nullptr) {
                continue;
            }
            const std::string control = upper(text->control);
            if (pageOfPages_ && control == kPageOfPagesControl) {
                text->text = count_;
            } else if (!captionControl_.empty() && control == captionControl_) {
                text->text = caption_;
            }
        }
        return page;
    }

  private:
    const report::PageQueue& pages_;
    std::string count_;
    bool pageOfPages_;
    std::string captionControl_;
    std::string caption_;
};

// Sets the printer's copies back to what they were, however the prints end.
class CopiesSetBack {
  public:
    explicit CopiesSetBack(int& copies) : copies_(copies), former_(copies) {}
    ~CopiesSetBack() { copies_ = former_; }
    CopiesSetBack(const CopiesSetBack&) = delete;
    CopiesSetBack& operator=(const CopiesSetBack&) = delete;
    int former() const { return former_; }

  private:
    int& copies_;
    int former_;
};

// The caption the pages carry for a slot: none when the report prints no copy captions.
OutputPages::Caption pageCaption(const std::optional<CopyCaptionPrinting>& captions,
                                 std::size_t slot) {
    if (!captions) {
        return {};
    }
    return {captions->control, captions->captions.slots.at(slot)};
}

bool blankCaption(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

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
        failed_ = true;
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
    if (const std::optional<long long> total = progressTotal()) {
        recordsToProcess_ = *total;
    } else {
        try {
            auto cursor = db::currentConnection()->run("select count(*) from " + view_.table);
            recordsToProcess_ = cursor->next() ? std::stoll("0" + cursor->text(0)) : 0;
        } catch (const db::Error&) {
            recordsToProcess_ = 0;
        }
    }
    recordsPerCycle_ = std::max(recordsPerTick(), 1);
}

namespace {

// The rows done (of the rows to do, when known) on the progress bar, for a screen that shows
// them beside it; set once a tick.
void showCount(win::Window& window, long long processed, long long total) {
    std::string& count = window.control("?PROGRESS:THERMOMETER").extra["count"];
    count = std::to_string(processed);
    if (total > 0) {
        count.append("/").append(std::to_string(total));
    }
}

}  // namespace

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
            showCount(window, recordsProcessed_, recordsToProcess_);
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
            afterLastRecord();
            localResponse_ = temba::RequestCompleted;
            break;
        }
        localResponse_ = temba::RequestCancelled;
    }
    showCount(window, recordsProcessed_, recordsToProcess_);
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
            if (closesAfterCancel()) {
                afterLastRecord();
            }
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
        std::string sql = "select " + (view_.columns.empty() ? std::string("*") : view_.columns) +
                          " from " + view_.table;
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
            localResponse_ = temba::RequestCancelled;  // nothing went out
            note(texts_.NothingToPrvwTitle, texts_.NothingToPrvwText);
            return;
        }
        textReady_ = textPrinter_ != nullptr;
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
        writeEmailMessage(unsentMessageRecipient(), {});
    }
    localResponse_ = temba::GLOBALRESPONSE;
}

void ReportProcedure::outlookRouteTail() {
    auto& g = glo();
    auto& state = app::outputState();
    g.EMAILADRESS = outlookRecipient();
    g.SUBJECT = outlookSubject();
    if (state.TrybWyjscia() == 1 || (state.WyslijEmailem == 0 && !previewsOnlyWhenPrinting())) {
        if (textPrinter_ != nullptr) {
            // Text mode ends here: the text is shown, or printed or e-mailed as the run closes.
            // The response is the run's own (1 when it completed), or the text window's answer
            // for a report that takes it.
            if (textOutputMode_ == 0) {
                const int answer = textPrinter_->VIEWRAPORTTXT(textOutputMode_);
                if (takesTextViewResponse()) {
                    localResponse_ = answer;
                }
            }
            endRun(localResponse_);
        }
        showPreview(-1);
    }
    if (state.KlientPocztyOutlook == 1) {
        if (state.WyslijEmailem == 1) {
            temba::GLOBALRESPONSE = temba::RequestCompleted;
        }
        // The mail program's new message gets the pages as they print.
        WyslijRaportOutlook(OutputPages(report_->pages(), report_->pages().size(),
                                        pageOfPages_ == 1, pageCaption(captions_, 0)));
    } else if (state.TrybWyjscia() != 1) {
        temba::GLOBALRESPONSE = temba::RequestCompleted;
        writeEmailMessage(g.EMAILADRESS, g.SUBJECT);
        temba::GLOBALRESPONSE = temba::RequestCancelled;
    }
    localResponse_ = temba::GLOBALRESPONSE;
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        const CopiesSetBack setBack(printerCopies_);
        printerCopies_ = report_->printer().copies;
        printWithCaptions(report_->printer().copies, true);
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
    if (streamed_) {
        const std::string count =
            pageOfPages_ == 1 ? std::to_string(report_->pages().size()) : std::string();
        previewer->showStream(*streamed_, count, settings);
        return;  // shown as a document, printed from the viewer if at all
    }
    const bool print = previewer->show(OutputPages(report_->pages(), report_->pages().size(),
                                                   pageOfPages_ == 1, pageCaption(captions_, 0)),
                                       settings);
    if (!print) {
        return;
    }
    if (!captions_) {
        printPages(report_->printer().copies);
        return;
    }
    // A document printed from the preview: the pages once, with slot 0 (and the further
    // prints when the report asks for them); the run ends there as a completed print.
    printWithCaptions(report_->printer().copies, captions_->fromPreview);
    endRun(temba::RequestCompleted);
}

// The pages to the printer with the copies: a printer that makes copies itself gets the
// count, for any other the pages are repeated.
void ReportProcedure::printPages(int copies, std::size_t slot) {
    kit::Printer& printer = devicePrinter();
    kit::PrintJob job{reportDevices().printerName, std::max(copies, 1), report_->title()};
    const std::size_t count = report_->pages().size();
    const OutputPages::Caption caption = pageCaption(captions_, slot);
    if (printer.makesCopies() || job.copies == 1) {
        printer.print(OutputPages(report_->pages(), count, pageOfPages_ == 1, caption), job);
        return;
    }
    report::PageQueue repeated = report_->pages();
    repeated.repeat(job.copies);
    job.copies = 1;
    printer.print(OutputPages(repeated, count, pageOfPages_ == 1, caption), job);
}

// The pages with slot 0, then, when asked for, one caption print for each further slot that
// is not blank, in slot order.
void ReportProcedure::printWithCaptions(int copies, bool furtherPrints) {
    printPages(copies);
    if (!captions_ || !furtherPrints) {
        return;
    }
    for (std::size_t slot = 1; slot < kCopyCaptionSlots; ++slot) {
        if (!blankCaption(captions_->captions.slots.at(slot))) {
            assignCopyPages(slot, copies);
        }
    }
}

// One caption print: the finished pages with the caption control showing the slot's text,
// a print of its own. The control is found by its name, so a blank caption before it (slot
// 4 after a blank slot 3) makes no difference.
void ReportProcedure::assignCopyPages(std::size_t slot, int copies) {
    printPages(copies, slot);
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
        localResponse_ = temba::RequestCancelled;  // nothing went out
        note(texts_.NothingToPrntTitle, texts_.NothingToPrntText);
        return;
    }
    const CopiesSetBack setBack(printerCopies_);
    printerCopies_ = report_->printer().copies;
    printWithCaptions(
        report_->printer().copiesByDriver ? setBack.former() : report_->printer().copies, true);
}

// The unsent e-mail message: page copies and the RTF of the pages in the instance's VH
// folder, the message "vh<tag>.eml" beside them, opened with the desktop's mail program. Only
// the message stays; however the writing ends, the copies, the RTF and a message not written
// are removed, and a failure is told.
void ReportProcedure::writeEmailMessage(const std::string& recipient, const std::string& subject) {
    win::BusyCursor busy;
    try {
        writeMessageFiles(recipient, subject);
    } catch (const std::exception& error) {
        mailFailed(error.what());
    }
    temba::GLOBALRESPONSE = temba::RequestCancelled;
}

void ReportProcedure::writeMessageFiles(const std::string& recipient, const std::string& subject) {
    const fs::path folder = fs::path(glo().CUINSTANCE) / "VH";
    fs::create_directories(folder);
    const std::optional<int> tag = mail::reserveMessage(folder, {"vh%.html", "%1.png", "%.RTF"});
    if (!tag) {
        throw files::FileError("Wszystkie nazwy wiadomości w " + folder.string() +
                               " są zajęte przez niewysłane wiadomości.");
    }
    app::outputState().ZnacznikPlikowTymczasowych = static_cast<std::uint8_t>(*tag);
    const std::string prefix = std::to_string(*tag);
    const fs::path message = folder / ("vh" + prefix + ".eml");
    RunFiles written;
    written.add(message);

    const OutputPages pages(report_->pages(), report_->pages().size(), pageOfPages_ == 1);
    if (pages.size() == 0) {
        return;
    }
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const fs::path copy = folder / (prefix + std::to_string(index + 1) + ".png");
        written.add(copy);
        kit::writePng(pages.at(index), copy);
    }
    const fs::path rtf = folder / (prefix + ".RTF");
    written.add(rtf);
    kit::writeRtf(pages, rtf);
    auto bytes = files::readWholeFile(rtf);
    if (!bytes) {
        throw files::FileError("the pages' RTF file " + rtf.string() + " is missing");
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
    written.keep(message);
    markEmailPrepared();
    mail::openMessage(message);
}

void ReportProcedure::note(const std::string& title, const std::string& text) {
    win::message(boxText(text), title, win::Icon::Exclamation, texts_.ButtonOk);
}

void ReportProcedure::useCopyCaptions(CopyCaptionPrinting printing) {
    captions_ = std::move(printing);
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
        const report::BandRef handed = report_->band(band);
        textPrinter_->ANALIZUJRAPORTTXT(handed, text.width,
                                        text.pageAreaWidth.value_or(handed.height()), text.first,
                                        text.second, text.third, text.fourth);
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
        win::message(std::string(driverText) + "||Przerwać raport?", kErrorTitle, win::Icon::Hand,
                     win::button::Yes | win::button::No, win::button::No);
    if (answer == win::button::Yes) {
        cancelled_ = true;
        endRun(temba::RequestCancelled);
    }
}

void ReportProcedure::stopRun(std::string_view text) {
    win::message(std::string(text), kErrorTitle, win::Icon::Hand, win::button::Ok);
    cancelled_ = true;
    endRun(temba::RequestCancelled);
}

void ReportProcedure::endRun(int response) {
    localResponse_ = response;
    throw EndOfRun{};
}

void ReportProcedure::refuseRun(const std::string& text) {
    win::message(text, kErrorTitle, win::Icon::Exclamation, win::button::Ok);
    cancelled_ = true;
    endRun(temba::RequestCancelled);
}

std::string ReportProcedure::variantText(std::string_view key) {
    if (const auto failure = vorrun::variantReadFailure()) {
        refuseRun("Nie można odczytać parametrów wariantu raportu.|" + *failure +
                  "||Raport nie zostanie wykonany.");
    }
    return vorrun::WARTOSCPARAMETRU(key);
}

std::int64_t ReportProcedure::variantWhole(std::string_view key, std::int64_t lowest,
                                           std::int64_t highest) {
    const std::string text = variantText(key);
    const std::optional<std::int64_t> value = vorrun::parameterWhole(key, lowest, highest);
    if (!value) {
        refuseRun("Wartość parametru wariantu \"" + std::string(key) + "\" (" + clipped(text) +
                  ") jest poza zakresem od " + std::to_string(lowest) + " do " +
                  std::to_string(highest) + ".||Raport nie zostanie wykonany.");
    }
    return *value;
}

std::int32_t ReportProcedure::variantLong(std::string_view key) {
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(variantWhole(key, Limits::min(), Limits::max()));
}

std::uint8_t ReportProcedure::variantByte(std::string_view key) {
    using Limits = std::numeric_limits<std::uint8_t>;
    return static_cast<std::uint8_t>(variantWhole(key, Limits::min(), Limits::max()));
}

VariantValue ReportProcedure::variantValue(const VariantKey& key) {
    switch (key.type) {
        case KeyType::Byte:
            return variantByte(key.name);
        case KeyType::Long:
            return variantLong(key.name);
        case KeyType::Whole:
            variantText(key.name);
            return std::trunc(vorrun::parameterNumber(key.name));
        case KeyType::Text:
            break;
    }
    std::string text = variantText(key.name);
    if (key.clip == Clip::BeforeCut) {
        text = clipped(text);
    }
    if (key.cut > 0) {
        text = temba::cutString(text, key.cut);
    }
    return key.clip == Clip::AfterCut ? clipped(text) : text;
}

// The eight routines.

void ReportProcedure::closeReportAndReturn() {
    handTextOver();
    win::setCursor(win::Cursor::Arrow);
    cursor_.reset();
    temba::GLOBALRESPONSE = localResponse_ == 0 ? temba::RequestCancelled : localResponse_;
    setProcedureName({});
    report_.reset();
    streamed_.reset();  // a preview not shown is dropped
    if (!savedPath_.empty()) {
        os::Os& os = os::osServices();
        if (upper(clipped(os.currentDirectory())) != upper(clipped(savedPath_))) {
            os.setCurrentDirectory(savedPath_);
        }
    }
}

// Text mode: the text of a run that came to its output is printed (mode 1) or e-mailed
// (mode 3). An e-mailed text is a prepared message, as the graphic e-mail is. A cancelled or
// failed run, or one with nothing to output, hands nothing.
void ReportProcedure::handTextOver() {
    if (!textReady_ || textOutputMode_ == 0 || failed_) {
        return;
    }
    if (textOutputMode_ != 3) {
        textPrinter_->DRUKUJRAPORTTXT(glo().SUBJECT, textOutputMode_, glo().EMAILADRESS);
        return;
    }
    try {
        textPrinter_->DRUKUJRAPORTTXT(glo().SUBJECT, textOutputMode_, glo().EMAILADRESS);
        markEmailPrepared();
    } catch (const std::exception& error) {
        mailFailed(error.what());
    }
}

void ReportProcedure::openReportForPrinting() {
    report::Report& r = *report_;
    printerCopies_ = std::max(captions_ ? captions_->captions.copies : glo().ILOSCKOPII, 1);
    // A document printout with copy captions always writes the page count into its pages.
    if (printsPageOfPages() || captions_) {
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
    startStreamedPreview();
}

// A preview run on a previewer that writes a document sends each page there as it is
// finished; the page count is printed into the document when it is shown. Printing, e-mail,
// text mode and copy captions read the pages again: those runs keep their pages in the page
// queue only. The Outlook-route tail may still print the previewed pages (when the body left
// the response at 1), so its pages are kept as well.
void ReportProcedure::startStreamedPreview() {
    kit::Previewer* previewer = reportDevices().previewer;
    if (previewer == nullptr || previewRequested_ != 1 || app::outputState().TrybWyjscia() != 1 ||
        textPrinter_ != nullptr || captions_) {
        return;
    }
    streamed_ = previewer->startStream(pageOfPages_ == 1 ? kPageOfPagesControl : "");
    if (streamed_) {
        report_->pages().streamTo([document = streamed_.get()](
                                      report::Page&& page) { document->addPage(std::move(page)); },
                                  hasOutlookRoute());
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
        StandardWarning(kRecordRetrievalError, view_.warningName(), error.what());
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

WorkingDateRange WorkingDateRange::asFound() {
    const auto& g = temba::glo();
    return {g.DATA_OD_LOC, g.DATA_DO_LOC, g.ZAKRESPOS_LOC, g.ZAKRES_LOC, g.ZAKRESOPIS_LOC};
}

void WorkingDateRange::putBack() const {
    auto& g = temba::glo();
    g.DATA_OD_LOC = dataOd;
    g.DATA_DO_LOC = dataDo;
    g.ZAKRESPOS_LOC = zakresPos;
    g.ZAKRES_LOC = zakres;
    g.ZAKRESOPIS_LOC = zakresOpis;
}

}  // namespace qv::framework
