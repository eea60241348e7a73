#include "platform/vorrun/list_columns.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <optional>

#include "platform/os/os.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/windows/window.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

constexpr std::string_view kFormatKey = "Format";
constexpr std::string_view kWidthKey = "Szerokosc";

std::string columnKey(std::int32_t column, std::string_view what) {
    return "Kolumna" + std::to_string(column) + std::string(what);
}

// The column numbers with a kept width, in order.
std::vector<std::int32_t> keptColumns(std::string_view list) {
    std::vector<std::int32_t> columns;
    try {
        std::vector<std::string> keys = detail::firstColumn(
            "select KLUCZ from PARAMETR_OKNA where ID_UZYTKOWNIKA=" +
            detail::number(context().ID_UZYTKOWNIKA) + " and OKNO=" + sqlText(list) +
            " and KLUCZ like 'Kolumna%" + std::string(kWidthKey) + "'");
        detail::clearError();
        for (const std::string& key : keys) {
            std::string_view digits = std::string_view(key).substr(7);
            digits = digits.substr(0, digits.size() - kWidthKey.size());
            if (std::optional<std::int64_t> n = detail::wholeNumber(digits); n && *n > 0) {
                columns.push_back(static_cast<std::int32_t>(*n));
            }
        }
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

// The headers of a list format: the texts between tildes, in order ("80L(2)|M~Nazwa~@s50@").
std::vector<std::string> formatHeaders(std::string_view format) {
    std::vector<std::string> headers;
    std::size_t pos = 0;
    while ((pos = format.find('~', pos)) != std::string_view::npos) {
        std::size_t end = format.find('~', pos + 1);
        if (end == std::string_view::npos) {
            break;
        }
        headers.emplace_back(format.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return headers;
}

// One CSV cell: quoted when it holds the separator, a quote or a line break.
std::string csvCell(std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// Text for a CP1250 file; a character the code page lacks becomes '?'.
std::string toCp1250(const std::string& text) {
    try {
        return files::utf8ToCp1250(text);
    } catch (const std::exception&) {
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t start = pos;
            qv::db::decodeUtf8(text, pos);
            try {
                out += files::utf8ToCp1250(std::string_view(text).substr(start, pos - start));
            } catch (const std::exception&) {
                out += '?';
            }
        }
        return out;
    }
}

// A file name part made of letters and digits only.
std::string safeName(std::string_view text) {
    std::string out;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_') {
            out += c;
        }
    }
    return out.empty() ? "Lista" : out;
}

std::string exportPath(const win::Window& window) {
    static std::atomic<int> counter{0};
    return os::osServices().temporaryDirectory() + "Eksport_" +
           safeName(window.name().empty() ? window.title() : window.name()) + "_" +
           std::to_string(getpid()) + "_" + std::to_string(++counter) + ".csv";
}

DocumentStatus& shownStatus() {
    thread_local DocumentStatus status;
    return status;
}

}  // namespace

void POBIERZZAKRESKOLUMNBROWSERA(std::string_view list, std::int32_t& first, std::int32_t& last) {
    std::vector<std::int32_t> columns = keptColumns(list);
    if (!columns.empty()) {
        first = columns.front();
        last = columns.back();
    }
}

std::string POBIERZKOLUMNEFORMAT(std::string_view list, std::int32_t column) {
    return POBIERZPARAMETROKNA(list, columnKey(column, kFormatKey));
}

std::int32_t POBIERZKOLUMNEROZMIAR(std::string_view list, std::int32_t column) {
    std::optional<std::int64_t> width =
        detail::wholeNumber(POBIERZPARAMETROKNA(list, columnKey(column, kWidthKey)));
    return width && *width > 0 ? static_cast<std::int32_t>(*width) : 0;
}

bool USTAWKOLUMNE(std::string_view list, std::int32_t column, std::string_view format,
                  std::int32_t width) {
    return ZAPISZPARAMETROKNA(list, columnKey(column, kFormatKey), format) &&
           ZAPISZPARAMETROKNA(list, columnKey(column, kWidthKey),
                              std::to_string(std::max(width, 0)));
}

std::int32_t KONFIGURACJA_KOLUMN(std::string_view list) {
    std::vector<std::int32_t> columns = keptColumns(list);
    if (columns.empty()) {
        MSG_INFORMACJA("Brak zapamiętanych kolumn do konfiguracji.");
        return 0;
    }
    win::Window window("Konfiguracja kolumn", "KONFIGURACJA_KOLUMN");
    std::map<std::int32_t, int> entries;  // column -> its width entry
    for (std::int32_t column : columns) {
        std::vector<std::string> headers = formatHeaders(POBIERZKOLUMNEFORMAT(list, column));
        std::string caption = headers.empty() ? "Kolumna " + std::to_string(column) : headers[0];
        window.add(win::Kind::Prompt, "?PROMPT" + std::to_string(column), caption);
        int entry = window.add(win::Kind::Entry, "?SZEROKOSC" + std::to_string(column));
        window.control(entry).picture = "n4";
        window.setValue(entry, std::to_string(POBIERZKOLUMNEROZMIAR(list, column)));
        entries[column] = entry;
    }
    int ok = window.add(win::Kind::Button, "?OK", "Zatwierdź");
    window.control(ok).isDefault = true;
    int cancel = window.add(win::Kind::Button, "?Cancel", "Anuluj");
    std::int32_t changed = 0;
    window.open();
    while (window.accept()) {
        const win::Event& event = window.event();
        if (event.code != win::event::Accepted || (event.field != ok && event.field != cancel)) {
            continue;
        }
        if (event.field == ok) {
            for (const auto& [column, entry] : entries) {
                std::int32_t width = static_cast<std::int32_t>(std::max<std::int64_t>(
                    detail::wholeNumber(window.value(entry)).value_or(0), 0));
                if (width != POBIERZKOLUMNEROZMIAR(list, column)) {
                    USTAWKOLUMNE(list, column, POBIERZKOLUMNEFORMAT(list, column), width);
                    changed = 1;
                }
            }
        }
        window.close();
    }
    return changed;
}

void USTAWSPLIT(win::Window& window, std::int32_t left, std::int32_t splitter, std::int32_t right,
                std::int32_t offset) {
    win::Control& leftControl = window.control(left);
    win::Control& splitControl = window.control(splitter);
    win::Control& rightControl = window.control(right);
    // The splitter cannot pass either neighbour's far edge.
    offset = std::max(offset, -leftControl.width);
    offset = std::min(offset, rightControl.width);
    leftControl.width += offset;
    splitControl.x += offset;
    rightControl.x += offset;
    rightControl.width -= offset;
}

std::string EXPORTBROWSERTOEXCEL(win::Window& window, std::int32_t list, std::uint8_t withHeaders) {
    const win::Control& control = window.control(list);
    std::string text;
    if (withHeaders == 1) {
        std::vector<std::string> headers = formatHeaders(control.format);
        for (std::size_t k = 0; k < headers.size(); ++k) {
            text += (k ? ";" : "") + csvCell(headers[k]);
        }
        if (!headers.empty()) {
            text += "\r\n";
        }
    }
    for (const win::Row& row : control.rows) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            text += (k ? ";" : "") + csvCell(row[k].text);
        }
        text += "\r\n";
    }
    std::string path = exportPath(window);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << toCp1250(text);
        out.close();
        if (!out) {
            MSG_OSTRZEZENIE("Nie udało się zapisać pliku eksportu:|" + path);
            return {};
        }
    }
    try {
        os::osServices().openDocument(path);
    } catch (const std::exception& error) {
        MSG_OSTRZEZENIE("Nie udało się otworzyć pliku eksportu:|" + path + "|" + error.what());
    }
    return path;
}

void POKAZSTATUSDOK(std::string_view kind, double semaphore, std::uint8_t state,
                    std::uint8_t option1, std::uint8_t option2) {
    shownStatus() = DocumentStatus{std::string(kind), semaphore, state, option1, option2};
}

DocumentStatus shownDocumentStatus() {
    return shownStatus();
}

}  // namespace qv::vorrun
