#include "app/module.h"

#include <csignal>
#include <stdexcept>

#include "app/output_state.h"
#include "platform/runtime/files/config_paths.h"
#include "platform/siblings/start_stop.h"
#include "platform/temba/file_manager.h"
#include "platform/temba/globals.h"
#include "platform/temba/tooltip.h"

namespace qv::app {

namespace {

constexpr std::array<const char*, 76> kModuleTables = {
    "VOR_LISTA_OBIEKTOW",
    "DOKUMENT_HANDLOWY_RAP",
    "PRZECENA",
    "KOSZT_DOK_HANDL",
    "ANALIZA_PLYNNOSCI_POZ",
    "OPIS_DOK_POZ_FIN",
    "DRUKARKA",
    "CENA_ARTYKULU_V",
    "FORMA_PLATNOSCI",
    "FORMULA_RAPORTU",
    "DEFINICJA_POLA_KREATORA",
    "DOKUMENT_MAGAZYNOWY_RAP",
    "PARAMETRY_RAPORTU",
    "POLEKREATORA",
    "VAX2",
    "ROZRACHUNEK",
    "ZAMOWIENIA_ARTYKULU_V",
    "ZLECENIE_PRODUKCYJNE",
    "ECR",
    "REM_ARTYKUL",
    "PRACOWNIK",
    "NUMERACJA",
    "TABELA_ODSETEK",
    "RACHUNEK_PRACOWNIKA",
    "RACHUNEK_KONTRAHENTA",
    "VAX",
    "RACHUNEK_FIRMY",
    "KASY_FIRMY",
    "KLASYFIKACJA_KONTRAHENTA",
    "TYP_DOKUMENTU_HANDLOWEGO",
    "NAGLOWEKKONFIG",
    "INTER_RAPORT_UZYTKOWNIK",
    "RAPORT",
    "INTER_RAPORTMENU",
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO_V",
    "RAPORT_KAS_BANK",
    "ADRESY_FIRMY",
    "TYP_DOKUMENTU_MAGAZYNOWEGO",
    "INTERMAGAZYNGRUPA",
    "KONTAKT",
    "WOJEWODZTWO",
    "DOKUMENT_HANDLOWY",
    "FIRMA",
    "INTER_FIN_ROZRACH",
    "ARTYKUL",
    "KATEGORIA_ARTYKULU",
    "UZYTKOWNIK",
    "WALUTY",
    "MAGAZYN",
    "CENA",
    "POZYCJAKONFIG",
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
    "ZAMOWIENIE_V",
    "INTERFIRMAPOZYCJA",
    "GRUPA_KONTRAHENTA",
    "ADRESY_PRACOWNIKA",
    "WARIANT",
    "KONTRAHENT",
    "BANKI",
    "DOKUMENT_FINANSOWY",
    "TYP_DOKUMENTU_FINANSOWEGO",
    "DOKUMENT_MAGAZYNOWY",
    "URZEDY",
    "UZYTKOWNIKGRUPY",
    "RACHUNEK_URZEDU",
    "GRUPAUZYTKOWNIKOW",
    "KRAJE",
    "TOVARIX_DZIENNIK_KONTROLI",
    "POZYCJA_ZAMOWIENIA_V",
    "ZLECENIE_PRODUKCYJNE_RAP",
    "POZYCJA_KOREKTY",
    "VAX1",
    "KONTRAHENT3",
    "DOKUMENT_MAGAZYNOWY_RAP_OLD",
    "MAGAZYN1",
    "KONTRAHENT1",
};

// The sibling libraries in the order they are started and stopped.
struct Sibling {
    void (*init)(temba::ErrorClass*, temba::INIClass*);
    void (*kill)();
};
constexpr std::array<Sibling, 10> kSiblings = {{
    {siblings::TEMBA_INIT, siblings::TEMBA_KILL},
    {siblings::VORRUN_INIT, siblings::VORRUN_KILL},
    {siblings::VRFPRN_INIT, siblings::VRFPRN_KILL},
    {siblings::DIKTAR_INIT, siblings::DIKTAR_KILL},
    {siblings::VRSCAN_INIT, siblings::VRSCAN_KILL},
    {siblings::MERVANT_INIT, siblings::MERVANT_KILL},
    {siblings::TEXPRIN_INIT, siblings::TEXPRIN_KILL},
    {siblings::VRDCOLL_INIT, siblings::VRDCOLL_KILL},
    {siblings::VRECR_INIT, siblings::VRECR_KILL},
    {siblings::VORDEF_INIT, siblings::VORDEF_KILL},
}};

std::unique_ptr<Module>& loaded() {
    // A module still loaded when the process ends is unloaded at exit, and its unloading uses
    // the data library's shared objects: they are made first so that they are destroyed last.
    static std::unique_ptr<Module> instance = [] {
        temba::XTOOLTIP();
        temba::glo();
        temba::accessObject(kModuleTables.front());
        outputState();
        return std::unique_ptr<Module>();
    }();
    return instance;
}

// The INI manager's file: GLO:PATH_INI, or, when the host left it blank, a file in the user's
// configuration folder, so window positions are still kept.
std::filesystem::path iniFile() {
    const std::string& named = temba::glo().PATH_INI;
    if (named.find_first_not_of(' ') != std::string::npos)
        return named;
    return files::configDir() / "quorvane.ini";
}

}  // namespace

const std::array<const char*, 76>& moduleTables() {
    return kModuleTables;
}

Module::Module() {
    outputState() = OutputState{};
    InicjujDaneGlobalne();
}

Module::~Module() {
    ZwolnijDaneGlobalne();
    // The access objects belong to the data library and outlive this module: none may keep
    // pointing at the error manager that ends here.
    for (const char* table : kModuleTables) {
        temba::FileManager& access = temba::accessObject(table);
        if (access.errors() == &errors_)
            access.SETERRORS(nullptr);
    }
    errors_.Kill();
    outputState().KOL.clear();
    outputState().KOL.shrink_to_fit();
}

void Module::InicjujDaneGlobalne() {
    errors_.Init(&errorStatus_);
    ini_.Init(iniFile());
    iniRef_ = &ini_;
    if (errorsRef_ == nullptr)
        errorsRef_ = &errors_;
    temba::XTOOLTIP().Init(temba::glo().TOOLTIPTYPE, "Informacja", 1);
}

void Module::ZwolnijDaneGlobalne() {
    temba::XTOOLTIP().Kill();
    ini_.Kill();
    errorsRef_ = nullptr;
    iniRef_ = nullptr;
}

void Module::INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    if (startGuard_)
        return;
    startGuard_ = true;
    if (errors != nullptr)
        errorsRef_ = errors;
    if (ini != nullptr)
        iniRef_ = ini;
    for (const char* table : kModuleTables)
        temba::accessObject(table).SETERRORS(errorsRef_);
    for (const Sibling& sibling : kSiblings)
        sibling.init(errors, ini);
}

void Module::KILL() {
    if (stopGuard_)
        return;
    stopGuard_ = true;
    for (const Sibling& sibling : kSiblings)
        sibling.kill();
}

void loadModule() {
    if (loaded())
        throw std::logic_error("the quorvane module is already loaded");
    // A file grown past the process's size limit is a failed write the library reports
    // (EFBIG) and cleans up after, not a signal that ends the caller's process.
    std::signal(SIGXFSZ, SIG_IGN);
    loaded() = std::make_unique<Module>();
}

void unloadModule() {
    loaded().reset();
}

bool moduleLoaded() {
    return loaded() != nullptr;
}

Module& module() {
    if (!loaded())
        throw std::logic_error("the quorvane module is not loaded");
    return *loaded();
}

temba::ErrorClass& errorManager() {
    temba::ErrorClass* errors = module().errorManager();
    if (errors == nullptr)
        throw std::logic_error("the quorvane module has no error manager");
    return *errors;
}

temba::INIClass& iniManager() {
    temba::INIClass* ini = module().iniManager();
    if (ini == nullptr)
        throw std::logic_error("the quorvane module has no INI manager");
    return *ini;
}

void QUORVANE_INIT(temba::ErrorClass* errors, temba::INIClass* ini) {
    module().INIT(errors, ini);
}

void QUORVANE_KILL() {
    module().KILL();
}

}  // namespace qv::app
