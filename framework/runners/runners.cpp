#include "framework/runners/runners.h"

#include <cmath>
#include <exception>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/choice/context_tables.h"
#include "framework/execrap/sibling_entries.h"
#include "framework/runners/runner_texts.h"
#include "platform/db/result_channel.h"
#include "platform/os/os.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/siblings/vordef.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"

namespace qv::framework {

namespace {

using runners::padded;
using runners::plainNumber;

constexpr std::string_view kNoAccess = "Nie masz odpowiednich uprawnień aby wykonać ten raport!";
constexpr std::string_view kNoReport = "Brak podanego raportu!";
constexpr std::string_view kCrystalSection = "Crystal";
constexpr std::string_view kFilterKey = "Filtr";
constexpr std::string_view kCrystalProgram = "Lumrex.exe";
constexpr std::string_view kServerProgram = "Brelvox.exe";
constexpr std::string_view kServerIni = "TovarixRS.ini";
constexpr std::int32_t kOpenEnd = 99999;
constexpr std::size_t kConnectionWidth = 255;
constexpr std::size_t kPathWidth = 260;
constexpr std::size_t kRangeDescriptionWidth = 100;
constexpr std::string_view kHiddenPassword = "****";

using IniEntries = std::vector<std::pair<std::string, std::string>>;

bool mayRun(double reportId) {
    const auto id = static_cast<std::int32_t>(std::trunc(reportId));
    if (vorrun::DOSTEPDORAPORTUOK(id) == 0) {
        vorrun::MSG_OSTRZEZENIE(kNoAccess);
        return false;
    }
    return true;
}

// Writes the keys of one section in one replacement of the file. A file that cannot be written
// is told with the system's reason; the program must not start on the previous run's values.
bool writeIni(const std::filesystem::path& path, std::string_view section,
              const IniEntries& entries) {
    std::vector<std::pair<std::string_view, std::string_view>> views;
    views.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        views.emplace_back(key, value);
    }
    try {
        files::IniFile(path, files::TextEncoding::Cp1250).write(section, views);
        return true;
    } catch (const std::exception& error) {
        vorrun::MSG_OSTRZEZENIE("Nie udało się zapisać pliku " + path.string() + ".|" +
                                withoutPassword(error.what()));
        return false;
    }
}

// The end of the date range as the outside programs read it: an open end is 99999.
std::string rangeEnd() {
    const std::int32_t end = temba::glo().DATA_DO;
    return std::to_string(end == 0 ? kOpenEnd : end);
}

std::string rangeDescription() {
    return padded(temba::glo().ZAKRESOPIS, kRangeDescriptionWidth);
}

IniEntries crystalEntries(std::string_view context) {
    const temba::GLO& g = temba::glo();
    IniEntries entries;
    if (temba::raport().PAR_FILTR == 1) {
        entries.emplace_back(kFilterKey, FILTRBROWSERA(context));
    }
    entries.emplace_back("Zakres_Od", std::to_string(g.DATA_OD));
    entries.emplace_back("Zakres_Do", rangeEnd());
    entries.emplace_back("Opis_zakresu", rangeDescription());
    entries.emplace_back("Path", clipped(g.PATH.str()));
    return entries;
}

// The single argument of the Crystal runner: eight values separated by commas, the connection
// text and the program directory in quotes at their full widths.
std::string crystalArgument(double documentId, std::int32_t objectCode) {
    const temba::GLO& g = temba::glo();
    return "\"" + padded(g.OWNERNAME.str(), kConnectionWidth) + "\"," +
           plainNumber(temba::raport().ID_RAPORTU) + "," + plainNumber(documentId) + "," +
           std::to_string(g.ID_FIRMY) + "," + std::to_string(g.ID_MAGAZYNU) + ",\"" +
           padded(g.PATH.str(), kPathWidth) + "\"," + std::to_string(g.ID_UZYTKOWNIKA) + "," +
           std::to_string(objectCode);
}

// The user slot around the run; false when it refuses to go on.
bool runSlot(std::string_view slot, std::int32_t objectCode, double documentId) {
    siblings::SLOTY_USTAWZMIENNA(slot, kSlotVariable, kSlotType, std::to_string(objectCode));
    const std::uint8_t goOn = siblings::SLOTY_RUN(slot, temba::raport().ID_RAPORTU, 0, documentId);
    siblings::SLOTY_KASUJZMIENNEGNIAZDA(slot);
    return goOn != 0;
}

// Starts the program without waiting; a program that cannot start is told by its name and the
// system's reason (never with its arguments, which may hold the connection's password).
void startProgram(std::vector<std::string> arguments, std::string_view name) {
    try {
        os::ProgramStart start;
        start.arguments = std::move(arguments);
        start.wait = false;
        os::osServices().startProgram(start);
    } catch (const std::system_error& error) {
        vorrun::MSG_OSTRZEZENIE("Nie udało się uruchomić programu " + std::string(name) + ".|" +
                                error.code().message());
    }
}

// The report-server parameter string, each part only with its flag; the range start comes
// before its end.
std::string serverParameters(double objectId) {
    const temba::RAPORT& r = temba::raport();
    const temba::GLO& g = temba::glo();
    std::string out;
    if (r.PAR_FIRMA == 1) {
        out += "&id_firmy=" + std::to_string(g.ID_FIRMY);
    }
    if (r.PAR_MAGAZYN == 1) {
        out += "&id_magazynu=" + std::to_string(g.ID_MAGAZYNU);
    }
    if (r.PAR_OBIEKT == 1) {
        out += "&id_obiektu=" + plainNumber(objectId);
    }
    if (r.PAR_ZAKRES_OD == 1) {
        out += "&zakres_od=" + std::to_string(g.DATA_OD);
    }
    if (r.PAR_ZAKRES_DO == 1) {
        out += "&zakres_do=" + rangeEnd();
    }
    if (r.PAR_OPIS_ZAKRESU == 1) {
        out += "&opis_zakresu=" + clipped(rangeDescription());
    }
    if (r.PAR_FILTR == 1) {
        out += "&Filtr=";
    }
    return out;
}

// The report's row read again; a row that is gone (or cannot be read) runs nothing.
bool refetchReport() {
    if (temba::fetchRaport(temba::raport().ID_RAPORTU)) {
        return true;
    }
    const std::string& error = temba::lastFetchError();
    vorrun::MSG_OSTRZEZENIE(error.empty() ? std::string(kNoReport) : error);
    return false;
}

// The connection text's password: what follows its third comma.
std::string connectionPassword() {
    const std::string connection = clipped(temba::glo().OWNERNAME.str());
    std::size_t at = 0;
    for (int comma = 0; comma < 3; ++comma) {
        at = connection.find(',', at);
        if (at == std::string::npos) {
            return {};
        }
        ++at;
    }
    return connection.substr(at);
}

}  // namespace

std::filesystem::path productIniPath() {
    return runners::inDirectory(temba::glo().PATH.str(), "tovarix.ini");
}

std::string withoutPassword(std::string_view text) {
    const std::string connection = clipped(temba::glo().OWNERNAME.str());
    const std::string password = connectionPassword();
    std::string out(text);
    if (password.empty()) {
        return out;
    }
    const std::string masked =
        connection.substr(0, connection.size() - password.size()) + std::string(kHiddenPassword);
    for (auto at = out.find(connection); at != std::string::npos;
         at = out.find(connection, at + masked.size())) {
        out.replace(at, connection.size(), masked);
    }
    return out;
}

void WYKONAJRAPORTCRYSTALA(double idDokumentu, std::string_view kontekst) {
    if (!mayRun(temba::raport().ID_RAPORTU)) {
        return;
    }
    if (!writeIni(productIniPath(), kCrystalSection, crystalEntries(kontekst))) {
        return;
    }
    const std::int32_t objectCode = KodKontekstuRaportu(kontekst);
    if (!runSlot(kSlotBefore, objectCode, idDokumentu)) {
        return;
    }
    startProgram({std::string(kCrystalProgram), crystalArgument(idDokumentu, objectCode)},
                 kCrystalProgram);
    runSlot(kSlotAfter, objectCode, idDokumentu);
}

void WYKONAJRAPORTRS(double idObiektu, std::string_view kontekst) {
    if (!mayRun(temba::raport().ID_RAPORTU) || !refetchReport()) {
        return;
    }
    const temba::RAPORT& r = temba::raport();
    const std::string filter = r.PAR_FILTR == 1 ? FILTRBROWSERA(kontekst) : std::string();
    const std::filesystem::path ini =
        runners::inDirectory(os::osServices().temporaryDirectory(), kServerIni);
    if (!writeIni(ini, clipped(r.PLIK), {{std::string(kFilterKey), filter}})) {
        return;
    }
    startProgram({runners::inDirectory(temba::glo().LOCALPATH, kServerProgram), clipped(r.WARUNEK),
                  clipped(r.PLIK), serverParameters(idObiektu)},
                 kServerProgram);
}

}  // namespace qv::framework
