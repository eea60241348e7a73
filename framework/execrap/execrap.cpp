#include "framework/execrap/execrap.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/dispatch/dispatch.h"
#include "framework/dispatch/report_registry.h"
#include "framework/execrap/sibling_entries.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/option_windows.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout_texts.h"
#include "framework/report/report_devices.h"
#include "framework/routers/variant_routers.h"
#include "framework/variant_window.h"
#include "framework/window_shape.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/files/registry.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/error_class.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {

namespace {

using temba::Level;
using win::Kind;

constexpr std::string_view kDefaultIcon = "~32redchk.ico";
constexpr double kVemorExport = 25;
// The copies the copies field (picture "n3") holds.
constexpr WholeRange kCopies{1, 999};

// The invoices whose printouts carry the ORYGINAŁ, KOPIA and DUPLIKAT captions.
bool printsCopyCaptions(double reportId) {
    constexpr std::array<double, 5> ids = {1, 14, 23, 45, 46};
    return std::find(ids.begin(), ids.end(), reportId) != ids.end();
}

// The report definition's fields the window uses.
struct ReportDefinition {
    std::string NAZWA;
    std::string OPIS;
    std::int32_t CRYSTAL = 0;
    std::uint8_t WARIANTY = 0;        // the report allows variants
    std::uint8_t TRYBY_TEKSTOWE = 0;  // 1: fast and text modes, 2: text mode only
    std::uint8_t GRAFIKA_W_SZYBKIM = 0;
};

// The user's print settings of the report (INTER_RAPORT_UZYTKOWNIK).
struct UserSettings {
    std::int32_t IL_KOPII = 1;
    temba::FixedCString<221> DRUKARKA;
    std::uint8_t ZAPYTAJOWARIANT = 0;
    std::uint8_t NIEPYTAJODRUKARKE = 0;
    std::int32_t ID_WARIANTU = 0;
};

// A whole number read from the database, kept within what a LONG holds.
std::int32_t wholeNumber(const std::string& text) {
    return static_cast<std::int32_t>(
        std::clamp(parameterValue(text), kLongRange.low, kLongRange.high));
}

// The columns of the first row of a query; nothing when there is none.
std::optional<std::vector<std::string>> firstRow(const std::string& sql) {
    auto cursor = db::currentConnection()->run(sql);
    if (!cursor->next()) {
        return std::nullopt;
    }
    std::vector<std::string> row;
    for (int k = 0; k < cursor->columnCount(); ++k) {
        row.push_back(cursor->text(k));
    }
    return row;
}

class ExecRapWindow : public WindowShape {
  public:
    ExecRapWindow(double reportId, double documentId, std::uint8_t configureOnly,
                  std::uint8_t keepLaunchContext)
        : WindowShape("ExecRap", "Drukuj"),
          reportId_(reportId),
          documentId_(documentId),
          configureOnly_(configureOnly == 1),
          keepLaunchContext_(keepLaunchContext == 1),
          caller_(win::topWindow()) {}

    Level Init() override;
    Level Kill() override;
    void Open() override;
    Level TakeAccepted() override;
    Level TakeNewSelection() override;
    Level TakeSelected() override;
    Level TakeWindowEvent() override;

  protected:
    Level LoadWindow() override;
    std::string HelpTopic() const override {
        return reportId_ == kVemorExport ? "inne_eksport_vemor.htm" : "obs_dru.htm";
    }

  private:
    // Loading.
    bool runSlotBefore();
    void setFooterText();
    bool loadDefinition();
    void loadSettings();
    double firstVariant() const;
    void buildControls();
    void refreshVariants();
    void arrangeCaptionBoxes();
    void configureWindow();

    // Routines.
    void loadTextModeFromVariant();
    void setOriginalCopyDuplicate();
    bool prepareRun();
    // Runs the report; `rearm` is the window the user is back in afterwards.
    std::uint8_t runReport(std::uint8_t preview, win::Window* rearm);
    void saveSettings();
    bool mayChangeVariants() const;
    bool silentRun() const;

    // Fields.
    void takeFields();
    std::optional<std::int32_t> typedCopies() const;
    void copiesTyped();
    void display();
    void closeWindow() { form().post(win::event::CloseWindow); }
    std::uint8_t checked(int feq) const { return form().value(feq) == "1" ? 1 : 0; }
    void setChecked(int feq, std::uint8_t on) { form().setValue(feq, on ? "1" : "0"); }
    void variantChosen();
    int rowOfVariant(double variantId) const;

    // Buttons.
    void editVariant();
    void makeDefaultVariant();
    void choosePrinter();
    void modeChosen();
    void emailButton();
    void previewButton();
    void printButton();

    const double reportId_;
    const double documentId_;
    const bool configureOnly_;
    const bool keepLaunchContext_;

    double variantId_ = 0;
    std::string variantName_;
    bool settingsChanged_ = false;
    bool rowExisted_ = false;
    bool variantInitialised_ = false;
    std::string mailClient_;
    bool stoppedBySlot_ = false;
    // The window EXECRAP was called from (none from the host): the user is back in it after a
    // run that closes this window.
    win::Window* const caller_;
    temba::PARAMETRYRPORTUG keptParameters_;
    ReportDefinition definition_;
    UserSettings settings_;
    std::vector<double> variantIds_;
    int rearms_ = 0;

    // Controls.
    int picture_ = 0, reportName_ = 0, description_ = 0, variantGroup_ = 0, variantList_ = 0;
    int editButton_ = 0, defaultButton_ = 0, askVariant_ = 0, printerGroup_ = 0, modes_ = 0;
    int fastMode_ = 0, printer_ = 0, printerButton_ = 0, copiesPrompt_ = 0, copies_ = 0;
    int original_ = 0, copy_ = 0, duplicate_ = 0, emailButton_ = 0, emailLabel_ = 0;
    int previewButton_ = 0, previewLabel_ = 0, printButton_ = 0, closeButton_ = 0;
    int dontShow_ = 0;
};

// Start steps 2 to 9: everything before the window opens.
Level ExecRapWindow::LoadWindow() {
    try {
        mailClient_ = temba::cutCString(files::defaultMailClient(files::Registry()), 50);
    } catch (const std::exception&) {
        mailClient_.clear();  // an unreadable registry names no mail program
    }
    temba::glo().EMAILRAPORT = 0;
    if (!runSlotBefore()) {
        return Level::Notify;
    }
    setFooterText();
    temba::glo().EMAILRAPORT = 0;
    temba::glo().DRUKUJTEKSTOWO = 0;
    if (!keepLaunchContext_) {
        temba::parametryRaportu().KONTEKST = "";
    }
    if (!loadDefinition()) {
        vorrun::MSG_OSTRZEZENIE("Brak podanego raportu!");
        return Level::Notify;
    }
    app::outputState().GrafikaWWydrukuSzybkim = definition_.GRAFIKA_W_SZYBKIM;
    loadSettings();
    buildControls();
    refreshVariants();
    // A silent run and group printing never show the window.
    form().setHidden(silentRun());
    return Level::Benign;
}

bool ExecRapWindow::runSlotBefore() {
    SLOTY_USTAWZMIENNA(kSlotBefore, kSlotVariable, kSlotType,
                       temba::parametryRaportu().KONTEKST.str());
    const std::uint8_t goOn = SLOTY_RUN(kSlotBefore, reportId_, 0, documentId_);
    SLOTY_KASUJZMIENNEGNIAZDA(kSlotBefore);
    if (goOn == 0) {
        stoppedBySlot_ = true;
        return false;
    }
    return true;
}

void ExecRapWindow::setFooterText() {
    const std::string text = printout::programFooterText();
    temba::glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = text;
    app::outputState().TekstStopkiWydruku = text;
}

bool ExecRapWindow::loadDefinition() {
    auto row = firstRow(
        "select NAZWA, OPIS, isnull(CRYSTAL,0), isnull(WARIANTY,0), isnull(TRYBY_TEKSTOWE,0), "
        "isnull(GRAFIKA_W_SZYBKIM,0) from RAPORT where ID_RAPORTU=" +
        db::sqlNumber(reportId_));
    if (!row) {
        return false;
    }
    const auto& r = *row;
    definition_ = {r[0],
                   r[1],
                   wholeNumber(r[2]),
                   static_cast<std::uint8_t>(wholeNumber(r[3])),
                   static_cast<std::uint8_t>(wholeNumber(r[4])),
                   static_cast<std::uint8_t>(wholeNumber(r[5]))};
    return true;
}

double ExecRapWindow::firstVariant() const {
    return parameterValue(vorrun::FUNCSQL(
        "select top 1 id_wariantu from wariant where id_raportu=" + db::sqlNumber(reportId_) +
        " order by id_raportu,nazwa"));
}

void ExecRapWindow::loadSettings() {
    auto row = firstRow(
        "select isnull(IL_KOPII,0), isnull(DRUKARKA,''), isnull(ZAPYTAJOWARIANT,0), "
        "isnull(NIEPYTAJODRUKARKE,0), isnull(ID_WARIANTU,0) from INTER_RAPORT_UZYTKOWNIK where "
        "ID_UZYTKOWNIKA=" +
        std::to_string(temba::glo().ID_UZYTKOWNIKA) +
        " and ID_RAPORTU=" + db::sqlNumber(reportId_));
    if (!row) {
        settings_ = UserSettings{};
        settings_.DRUKARKA = DRUKARKADOMYSLNA();
        settings_.IL_KOPII = 1;
        rowExisted_ = false;
        variantId_ = firstVariant();
        return;
    }
    const auto& r = *row;
    // More copies than the field holds were never meant (a value below 1 prints 1).
    settings_.IL_KOPII = std::min(wholeNumber(r[0]), static_cast<std::int32_t>(kCopies.high));
    settings_.DRUKARKA = r[1];
    settings_.ZAPYTAJOWARIANT = static_cast<std::uint8_t>(wholeNumber(r[2]));
    settings_.NIEPYTAJODRUKARKE = static_cast<std::uint8_t>(wholeNumber(r[3]));
    settings_.ID_WARIANTU = wholeNumber(r[4]);
    if (clipped(settings_.DRUKARKA).empty()) {
        settings_.DRUKARKA = DRUKARKADOMYSLNA();
    }
    rowExisted_ = true;
    if (settings_.ID_WARIANTU == 0) {
        settings_.ID_WARIANTU = static_cast<std::int32_t>(firstVariant());
    }
    variantId_ = settings_.ID_WARIANTU;
}

void ExecRapWindow::buildControls() {
    win::Window& w = form();
    picture_ = w.add(Kind::Image, "?Image1", "Drukowanie.jpg");
    reportName_ = w.add(Kind::String, "?RAP:NAZWA");
    description_ = w.add(Kind::String, "?RAP:OPIS");
    w.add(Kind::String, "?Naglowek", "Drukowanie raportu");

    variantGroup_ = w.add(Kind::Group, "?GrupaWariant", "Wariant");
    w.add(Kind::Prompt, "?NAZWA_WARIANTU:Prompt", "Nazwa wariantu", variantGroup_);
    variantList_ = w.add(Kind::List, "?NAZWA_WARIANTU", {}, variantGroup_);
    w.control(variantList_).format = "200L(2)|MI";
    editButton_ = w.add(Kind::Button, "?EdycjaWariantu", {}, variantGroup_);
    w.control(editButton_).extra["icon"] = "folder.ico";
    defaultButton_ =
        w.add(Kind::Button, "?WariantDomyslny", "Ustaw jako wariant domyślny", variantGroup_);
    w.control(defaultButton_).extra["icon"] = "32redchk.ico";
    askVariant_ = w.add(Kind::Check, "?INTRAPUZY:ZAPYTAJOWARIANT",
                        "Zapytaj o wariant przed drukowaniem", variantGroup_);

    printerGroup_ = w.add(Kind::Group, "?GrupaDrukarka", "Ustawienia drukarki");
    modes_ = w.add(Kind::Option, "?GLO:DRUKUJTEKSTOWO", {}, printerGroup_);
    const std::array<const char*, 3> modeCaptions = {"Wydruk graficzny", "Wydruk szybki",
                                                     "Wydruk tekstowy"};
    for (std::size_t mode = 0; mode < modeCaptions.size(); ++mode) {
        int radio = w.add(Kind::Radio, "?GLO:DRUKUJTEKSTOWO:Radio" + std::to_string(mode + 1),
                          modeCaptions[mode], modes_);
        w.control(radio).radioValue = std::to_string(mode);
        if (mode == 1) {
            fastMode_ = radio;
        }
    }
    w.add(Kind::Prompt, "?INTRAPUZY:DRUKARKA:Prompt", "Drukarka", printerGroup_);
    printer_ = w.add(Kind::Entry, "?INTRAPUZY:DRUKARKA", {}, printerGroup_);
    printerButton_ = w.add(Kind::Button, "?WybierzDrukarke", {}, printerGroup_);
    w.control(printerButton_).extra["icon"] = "folder.ico";
    copiesPrompt_ = w.add(Kind::Prompt, "?INTRAPUZY:IL_KOPII:Prompt", "Ilość kopii", printerGroup_);
    copies_ = w.add(Kind::Spin, "?INTRAPUZY:IL_KOPII", {}, printerGroup_);
    w.control(copies_).picture = "n3";
    w.control(copies_).low = static_cast<long>(kCopies.low);
    w.control(copies_).high = static_cast<long>(kCopies.high);
    original_ = w.add(Kind::Check, "?GLO:DRUKUJORYGINAL", "Oryginał", printerGroup_);
    copy_ = w.add(Kind::Check, "?GLO:DRUKUJKOPIE", "Kopia", printerGroup_);
    duplicate_ = w.add(Kind::Check, "?GLO:DRUKUJDUPLIKAT", "Duplikat", printerGroup_);
    w.control(copiesPrompt_).x = 10;
    w.control(copies_).x = 60;
    w.control(original_).x = 130;
    w.control(copy_).x = 180;
    w.control(duplicate_).x = 230;

    emailButton_ = w.add(Kind::Button, "?Email", "Wyślij raport jako e-mail");
    w.control(emailButton_).keyCode = win::key::Ctrl + win::key::letter('E');
    emailLabel_ = w.add(Kind::String, "?EmailKlawisz", "Ctrl+E");
    previewButton_ = w.add(Kind::Button, "?Podglad", "Podgląd");
    w.control(previewButton_).keyCode = win::key::F9;
    previewLabel_ = w.add(Kind::String, "?PodgladKlawisz", "F9");
    printButton_ = w.add(Kind::Button, "?Drukuj", "Drukuj");
    w.control(printButton_).keyCode = win::key::F10;
    w.control(printButton_).isDefault = true;
    w.add(Kind::String, "?DrukujKlawisz", "F10");
    closeButton_ = w.add(Kind::Button, "?CLOSE", "Anuluj");
    w.add(Kind::String, "?CloseKlawisz", "Esc");
    dontShow_ =
        w.add(Kind::Check, "?INTRAPUZY:NIEPYTAJODRUKARKE", "Nie pokazuj okna przed drukowaniem");

    for (int box : {original_, copy_, duplicate_}) {
        w.hide(box);
    }
    w.hide(modes_);
    display();
}

// The variants of the report by name; the user's default carries the icon.
void ExecRapWindow::refreshVariants() {
    win::Control& list = form().control(variantList_);
    list.rows.clear();
    variantIds_.clear();
    auto cursor = db::currentConnection()->run(
        "select ID_WARIANTU, NAZWA from WARIANT where ID_RAPORTU=" + db::sqlNumber(reportId_) +
        " order by ID_RAPORTU, NAZWA");
    while (cursor->next()) {
        const double id = parameterValue(cursor->text(0));
        variantIds_.push_back(id);
        list.rows.push_back(
            {win::Cell(cursor->text(1),
                       id == settings_.ID_WARIANTU ? std::string(kDefaultIcon) : std::string())});
    }
    list.current = rowOfVariant(variantId_);
    if (list.current == 0 && !list.rows.empty()) {
        list.current = 1;
    }
}

int ExecRapWindow::rowOfVariant(double variantId) const {
    auto found = std::find(variantIds_.begin(), variantIds_.end(), variantId);
    return found == variantIds_.end() ? 0 : static_cast<int>(found - variantIds_.begin()) + 1;
}

// Start steps 11 to 21, once the window is open.
Level ExecRapWindow::Init() {
    Level level = WindowShape::Init();
    if (level != Level::Benign) {
        return level;
    }
    if (vorrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") {
        form().hide(picture_);
    }
    keptParameters_ = temba::parametryRaportu();
    form().select(printButton_);
    configureWindow();
    if (silentRun()) {
        temba::glo().EMAILRAPORT = 0;
        app::outputState().setTrybWyjscia(true);
        app::outputState().WyslijEmailem = 0;
        const bool stop = prepareRun();
        if (!stop) {
            runReport(0, caller_);
        }
        Response = stop ? temba::RequestCancelled : temba::RequestCompleted;
        return Level::Notify;
    }
    return Level::Benign;
}

void ExecRapWindow::configureWindow() {
    win::Window& w = form();
    if (configureOnly_) {
        for (int control : {previewButton_, previewLabel_, emailButton_, emailLabel_}) {
            w.hide(control);
        }
        w.control(printButton_).text = "Zatwierdź";
        w.setTitle("Konfiguracja wydruku");
    }
    if (definition_.WARIANTY == 0 || !mayChangeVariants()) {
        w.disable(variantGroup_);
    }
    if (reportId_ == kVemorExport) {
        w.control(printButton_).text = "Generuj";
        w.disable(printerGroup_);
        w.hide(previewButton_);
        w.hide(previewLabel_);
    }
    w.setValue(reportName_, definition_.NAZWA);
    w.setValue(description_, definition_.OPIS);
    if (clipped(definition_.OPIS).empty()) {
        w.hide(description_);
    }
    if (printsCopyCaptions(reportId_)) {
        arrangeCaptionBoxes();
        if (variantId_ == 0) {
            variantId_ = 1;
        }
        setOriginalCopyDuplicate();
    }
    if (definition_.TRYBY_TEKSTOWE > 0) {
        w.unhide(modes_);
        if (definition_.TRYBY_TEKSTOWE == 1) {
            w.enable(fastMode_);
        } else {
            w.disable(fastMode_);
        }
        loadTextModeFromVariant();
    } else {
        temba::glo().DRUKUJTEKSTOWO = 0;
    }
    display();
}

// The ORYGINAŁ and KOPIA boxes take the places of the copies prompt and field, which move to
// the left of where the boxes were.
void ExecRapWindow::arrangeCaptionBoxes() {
    win::Window& w = form();
    const int originalX = w.control(original_).x;
    const int copyX = w.control(copy_).x;
    w.control(original_).x = w.control(copiesPrompt_).x;
    w.control(copy_).x = w.control(copies_).x;
    w.control(copiesPrompt_).x = originalX - 10;
    w.control(copies_).x = copyX - 20;
}

Level ExecRapWindow::Kill() {
    vorrun::CLOSESQL();
    if (!stoppedBySlot_) {
        SLOTY_USTAWZMIENNA(kSlotAfter, kSlotVariable, kSlotType,
                           temba::parametryRaportu().KONTEKST.str());
        SLOTY_RUN(kSlotAfter, reportId_, 0, documentId_);
        SLOTY_KASUJZMIENNEGNIAZDA(kSlotAfter);
    }
    return WindowShape::Kill();
}

bool ExecRapWindow::silentRun() const {
    return (settings_.NIEPYTAJODRUKARKE == 1 && !configureOnly_) ||
           app::outputState().TrybWydrukuGrupowego == 1;
}

// Variants are changed only with full access to the report; "run only" (2) may print with
// them but not change or save them.
bool ExecRapWindow::mayChangeVariants() const {
    return framework::mayChangeVariants(reportId_);
}

void ExecRapWindow::Open() {
    WindowShape::Open();
    if (rowExisted_ && settings_.ID_WARIANTU > 0) {
        if (int row = rowOfVariant(settings_.ID_WARIANTU); row > 0) {
            variantId_ = settings_.ID_WARIANTU;
            form().control(variantList_).current = row;
        }
    }
}

Level ExecRapWindow::TakeWindowEvent() {
    if (event().code == kRearmEvent) {
        // Back from a run: this window is the active one again.
        form().extra()["rearmed"] = std::to_string(++rearms_);
        return Level::Benign;
    }
    return WindowShape::TakeWindowEvent();
}

void ExecRapWindow::loadTextModeFromVariant() {
    if (definition_.TRYBY_TEKSTOWE == 0) {
        return;
    }
    vorrun::INICJUJWARIANT(reportId_, variantId_);
    temba::glo().DRUKUJTEKSTOWO =
        static_cast<std::uint8_t>(vorrun::parameterNumber("DrukujTekstowo"));
    display();
}

void ExecRapWindow::setOriginalCopyDuplicate() {
    if (!printsCopyCaptions(reportId_)) {
        return;
    }
    win::Window& w = form();
    auto& g = temba::glo();
    for (int box : {original_, copy_, duplicate_}) {
        w.unhide(box);
    }
    vorrun::INICJUJWARIANT(reportId_, variantId_);
    if (vorrun::parameterNumber("NapisKopiaOrg") == 1) {
        // The variant prints one combined caption of its own.
        for (int box : {original_, copy_, duplicate_}) {
            w.disable(box);
        }
        g.DRUKUJORYGINAL = 0;
        g.DRUKUJKOPIE = 0;
        g.DRUKUJDUPLIKAT = 0;
        display();
        return;
    }
    for (int box : {original_, copy_, duplicate_}) {
        w.enable(box);
    }
    const std::string locked =
        vorrun::FUNCSQL("select 1 from dokument_handlowy where id_dokumentu_handlowego=" +
                        db::sqlNumber(documentId_) + " and dok_zablokowany=1");
    if (parameterValue(locked) == 1) {
        // A locked document prints only as a duplicate.
        w.disable(original_);
        w.disable(copy_);
        g.DRUKUJORYGINAL = 0;
        g.DRUKUJKOPIE = 0;
        g.DRUKUJDUPLIKAT = 1;
    } else {
        g.DRUKUJORYGINAL = vorrun::POBIERZPARAMKONF("u", "WydrDomFvatOryg") == "Tak" ? 1 : 0;
        g.DRUKUJKOPIE = vorrun::POBIERZPARAMKONF("u", "WydrDomFvatKopia") == "Tak" ? 1 : 0;
        g.DRUKUJDUPLIKAT = 0;
    }
    display();
}

// Returns true when the run must stop.
bool ExecRapWindow::prepareRun() {
    temba::glo().ILOSCKOPII = std::max(settings_.IL_KOPII, 1);
    runtimePrinter().device = clipped(settings_.DRUKARKA) == kDrukarkaDomyslna
                                  ? temba::glo().DRUKARKA
                                  : settings_.DRUKARKA.str();
    if (settingsChanged_) {
        saveSettings();
    }
    if (!configureOnly_) {
        // The option window saves the variant it edits, which a user who may only run the
        // report must not do: such a user prints with the variant as it is.
        if (settings_.ZAPYTAJOWARIANT == 1 && definition_.WARIANTY != 0 && mayChangeVariants()) {
            variantName_ = EDYCJAWARIANTU(reportId_, variantId_);
            if (variantName_.empty()) {
                return true;
            }
            variantInitialised_ = true;
        }
        if (!variantInitialised_ && definition_.WARIANTY != 0) {
            vorrun::INICJUJWARIANT(reportId_, variantId_);
            variantInitialised_ = true;
        }
    }
    settingsChanged_ = false;
    return false;
}

std::uint8_t ExecRapWindow::runReport(std::uint8_t preview, win::Window* rearm) {
    RunRequest request;
    request.reportId = reportId_;
    request.documentId = documentId_;
    request.kind = definition_.CRYSTAL;
    request.printer = settings_.DRUKARKA.str();
    request.keptParameters = keptParameters_;
    request.rearm = rearm;
    request.owner = &form();
    request.aroundReport = [](const std::function<void()>& run) {
        // The report prints to the printer the run time has selected now.
        ReportDevices devices = reportDevices();
        if (!runtimePrinter().device.empty()) {
            devices.printerName = runtimePrinter().device;
        }
        ScopedReportDevices scope(std::move(devices));
        run();
    };
    return runSelectedReport(request, preview);
}

void ExecRapWindow::saveSettings() {
    const std::string user = std::to_string(temba::glo().ID_UZYTKOWNIKA);
    const std::string report = db::sqlNumber(reportId_);
    const std::string copies = std::to_string(settings_.IL_KOPII);
    const std::string printer = vorrun::sqlText(settings_.DRUKARKA.str());
    const std::string ask = std::to_string(settings_.ZAPYTAJOWARIANT);
    const std::string dontShow = std::to_string(settings_.NIEPYTAJODRUKARKE);
    const std::string variant = std::to_string(settings_.ID_WARIANTU);
    std::string sql;
    if (rowExisted_) {
        sql = "update INTER_RAPORT_UZYTKOWNIK set IL_KOPII=" + copies + ", DRUKARKA=" + printer +
              ", ZAPYTAJOWARIANT=" + ask + ", NIEPYTAJODRUKARKE=" + dontShow +
              ", ID_WARIANTU=" + variant + " where ID_UZYTKOWNIKA=" + user +
              " and ID_RAPORTU=" + report;
    } else {
        sql =
            "insert into INTER_RAPORT_UZYTKOWNIK (ID_UZYTKOWNIKA, ID_RAPORTU, IL_KOPII, "
            "DRUKARKA, ZAPYTAJOWARIANT, NIEPYTAJODRUKARKE, ID_WARIANTU) values (" +
            user + ", " + report + ", " + copies + ", " + printer + ", " + ask + ", " + dontShow +
            ", " + variant + ")";
    }
    const bool saved = vorrun::EXECSQL(sql);
    vorrun::CLOSESQL();
    if (!saved) {
        app::errorManager().ThrowFile(vorrun::kFileSystemError, "INTER_RAPORT_UZYTKOWNIK",
                                      vorrun::FILEERRORMSG());
        return;
    }
    rowExisted_ = true;
}

// The count in the copies field, when the field holds one it can show.
std::optional<std::int32_t> ExecRapWindow::typedCopies() const {
    const win::Control& field = form().control(copies_);
    const auto copies = typedNumber(field.value, field.picture, kCopies);
    return copies ? std::optional<std::int32_t>(static_cast<std::int32_t>(*copies)) : std::nullopt;
}

// A count the field cannot hold is refused: the field shows the copies taken before.
void ExecRapWindow::copiesTyped() {
    if (!typedCopies()) {
        form().setValue(copies_, std::to_string(settings_.IL_KOPII));
        vorrun::MSG_OSTRZEZENIE(refusedEntryMessage(kCopies));
        form().select(copies_);
        return;
    }
    takeFields();
    runtimePrinter().copies = 1;  // the report makes the copies itself
    settingsChanged_ = true;
}

// The controls' contents into the settings and the print globals.
void ExecRapWindow::takeFields() {
    const win::Window& w = form();
    settings_.DRUKARKA = w.value(printer_);
    settings_.IL_KOPII = typedCopies().value_or(settings_.IL_KOPII);
    settings_.ZAPYTAJOWARIANT = checked(askVariant_);
    settings_.NIEPYTAJODRUKARKE = checked(dontShow_);
    auto& g = temba::glo();
    if (definition_.TRYBY_TEKSTOWE > 0) {
        g.DRUKUJTEKSTOWO = static_cast<std::uint8_t>(wholeNumber(w.value(modes_)));
    }
    if (printsCopyCaptions(reportId_)) {
        g.DRUKUJORYGINAL = checked(original_);
        g.DRUKUJKOPIE = checked(copy_);
        g.DRUKUJDUPLIKAT = checked(duplicate_);
    }
}

void ExecRapWindow::display() {
    win::Window& w = form();
    const auto& g = temba::glo();
    w.setValue(printer_, settings_.DRUKARKA.str());
    w.setValue(copies_, std::to_string(settings_.IL_KOPII));
    setChecked(askVariant_, settings_.ZAPYTAJOWARIANT);
    setChecked(dontShow_, settings_.NIEPYTAJODRUKARKE);
    w.setValue(modes_, std::to_string(g.DRUKUJTEKSTOWO));
    setChecked(original_, g.DRUKUJORYGINAL);
    setChecked(copy_, g.DRUKUJKOPIE);
    setChecked(duplicate_, g.DRUKUJDUPLIKAT);
}

Level ExecRapWindow::TakeSelected() {
    if (event().field == variantList_) {
        const win::Control& list = form().control(variantList_);
        if (list.current > 0 && list.current <= static_cast<int>(variantIds_.size())) {
            variantId_ = variantIds_[list.current - 1];
        }
    }
    return WindowShape::TakeSelected();
}

Level ExecRapWindow::TakeNewSelection() {
    if (event().field == variantList_) {
        variantChosen();
    }
    return WindowShape::TakeNewSelection();
}

void ExecRapWindow::variantChosen() {
    const win::Control& list = form().control(variantList_);
    if (list.current <= 0 || list.current > static_cast<int>(variantIds_.size())) {
        return;
    }
    takeFields();
    variantInitialised_ = false;
    variantId_ = variantIds_[list.current - 1];
    loadTextModeFromVariant();
}

Level ExecRapWindow::TakeAccepted() {
    const int field = event().field;
    if (field == variantList_) {
        variantChosen();
    } else if (field == editButton_) {
        editVariant();
    } else if (field == defaultButton_) {
        makeDefaultVariant();
    } else if (field == askVariant_ || field == dontShow_) {
        takeFields();
        settingsChanged_ = true;
    } else if (field == modes_) {
        modeChosen();
    } else if (field == printer_) {
        takeFields();
        if (clipped(settings_.DRUKARKA).empty()) {
            settings_.DRUKARKA = kDrukarkaDomyslna;
        }
        // A printer typed in is kept like one picked from the list.
        settingsChanged_ = true;
        display();
    } else if (field == printerButton_) {
        choosePrinter();
    } else if (field == copies_) {
        copiesTyped();
    } else if (field == original_) {
        takeFields();
        vorrun::USTAWPARAMKONF("u", "WydrDomFvatOryg", checked(original_) ? "Tak" : "Nie");
    } else if (field == copy_) {
        takeFields();
        vorrun::USTAWPARAMKONF("u", "WydrDomFvatKopia", checked(copy_) ? "Tak" : "Nie");
    } else if (field == duplicate_) {
        takeFields();
    } else if (field == emailButton_) {
        emailButton();
    } else if (field == previewButton_) {
        previewButton();
    } else if (field == printButton_) {
        printButton();
    } else if (field == closeButton_) {
        closeWindow();
    }
    return WindowShape::TakeAccepted();
}

void ExecRapWindow::editVariant() {
    takeFields();
    if (!checkVariantRight(reportId_)) {
        return;
    }
    const double remembered = variantId_;
    double edited = variantId_;
    variantName_ = EDYCJAWARIANTU(reportId_, edited);
    double current = remembered;
    if (!variantName_.empty()) {
        refreshVariants();
        auto row = firstRow(
            "select ID_WARIANTU from WARIANT where ID_RAPORTU=" + db::sqlNumber(reportId_) +
            " and NAZWA=" + vorrun::sqlText(variantName_));
        if (row) {
            current = parameterValue((*row)[0]);
            form().control(variantList_).current = rowOfVariant(current);
        }
        variantInitialised_ = false;
    }
    settingsChanged_ = true;
    variantId_ = current;
    setOriginalCopyDuplicate();
    loadTextModeFromVariant();
    display();
}

void ExecRapWindow::makeDefaultVariant() {
    takeFields();
    if (!checkVariantRight(reportId_)) {
        return;
    }
    settings_.ID_WARIANTU = static_cast<std::int32_t>(variantId_);
    runtimePrinter().device = clipped(settings_.DRUKARKA) == kDrukarkaDomyslna
                                  ? temba::glo().DRUKARKA
                                  : settings_.DRUKARKA.str();
    saveSettings();
    refreshVariants();
}

void ExecRapWindow::choosePrinter() {
    takeFields();
    settingsChanged_ = true;
    temba::GLOBALREQUEST = temba::SelectRecord;
    std::string chosen = DRUKARKA_BRW();
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        settings_.DRUKARKA = chosen;
    }
    display();
}

void ExecRapWindow::modeChosen() {
    takeFields();
    // The mode is kept in the variant, which only a user with full access may change; with
    // "run only" it applies to this window's runs alone.
    if (mayChangeVariants()) {
        vorrun::ZAPISZWARTOSCPARAMETRUDOBAZY("DrukujTekstowo",
                                             static_cast<double>(temba::glo().DRUKUJTEKSTOWO));
    }
}

void ExecRapWindow::emailButton() {
    takeFields();
    auto& g = temba::glo();
    auto& state = app::outputState();
    g.EMAILRAPORT = 1;
    state.setTrybWyjscia(false);
    state.WyslijEmailem = 1;
    const std::string client = mailClient_.empty() ? "Outlook Express" : clipped(mailClient_);
    state.KlientPocztyOutlook = client == "Microsoft Outlook" ? 1 : 0;
    if (g.DRUKUJTEKSTOWO == 2) {
        // The text printing library e-mails a text-mode printout itself.
        state.setTrybWyjscia(true);
        state.WyslijEmailem = 0;
    }
    if (!prepareRun() && !configureOnly_) {
        runReport(0, &form());
    }
    g.EMAILRAPORT = 0;
}

void ExecRapWindow::previewButton() {
    takeFields();
    temba::glo().EMAILRAPORT = 0;
    app::outputState().setTrybWyjscia(true);
    app::outputState().WyslijEmailem = 0;
    if (!prepareRun()) {
        runReport(1, &form());
    }
}

void ExecRapWindow::printButton() {
    takeFields();
    temba::glo().EMAILRAPORT = 0;
    app::outputState().setTrybWyjscia(true);
    app::outputState().WyslijEmailem = 0;
    bool refused = false;
    if (!prepareRun() && !configureOnly_) {
        // The window closes after the run: the user is back in the caller's window.
        refused = runReport(0, caller_) == 1;
    }
    if (!refused) {
        closeWindow();
    }
}

}  // namespace

void EXECRAP(double reportId, double documentId, std::uint8_t configureOnly,
             std::uint8_t keepLaunchContext) {
    ExecRapWindow window(reportId, documentId, configureOnly, keepLaunchContext);
    window.Run();
}

std::string DRUKARKADOMYSLNA() {
    return runtimePrinter().device;
}

namespace {
// The model report is there from the library's start, for the print window's own runs.
[[maybe_unused]] const bool frameworkReportsRegistered = (registerNajlepsiOdbiorcy(), true);
}  // namespace

}  // namespace qv::framework
