#include "platform/vorrun/classifiers.h"
#include "platform/runtime/values/text.h"

#include <cmath>

#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/windows/window.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

// Height of one printed classifier line, in thousandths of an inch.
constexpr std::int32_t kLineHeight = 190;

struct KindKey {
    std::string_view kind;
    std::string_view column;
};

// The id column of each kind's records, under the alias of the list queries.
constexpr KindKey kKindKeys[] = {
    {"Kontrahent", "A.ID_KONTRAHENTA"},
    {"Dokument_handlowy", "A.ID_DOKUMENTU_HANDLOWEGO"},
    {"Dokument_magazynowy", "A.ID_DOK_MAGAZYNOWEGO"},
    {"Dokument_finansowy", "A.ID_DOKUMENTU_FINANSOWEGO"},
    {"Zamowienie", "A.ID_ZAMOWIENIA"},
    {"Zlecenie_produkcyjne", "A.ID_ZLECENIA"},
    {"Artykul", "A.ID_ARTYKULU"},
};

std::string_view keyColumnOf(std::string_view kind) {
    for (const KindKey& key : kKindKeys) {
        if (qv::db::compareText(key.kind, kind) == 0) {
            return key.column;
        }
    }
    return {};
}

bool anySet(const ClassifierValues& values) {
    for (const std::string& value : values) {
        if (!qv::clippedView(value).empty()) {
            return true;
        }
    }
    return false;
}

std::vector<ClassifierColumn> columnsOrNone(std::string_view kind) {
    try {
        std::vector<ClassifierColumn> columns = classifierColumns(kind);
        detail::clearError();
        return columns;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return {};
    }
}

}  // namespace

std::vector<ClassifierColumn> classifierColumns(std::string_view kind) {
    auto cursor = qv::db::currentConnection()->run(
        "select NR, NAZWA, isnull(UZYWANY,1) from KLASYFIKATOR_KOLUMNA where RODZAJ=" +
        sqlText(kind) + " order by NR");
    std::vector<ClassifierColumn> columns;
    while (cursor->next()) {
        std::int64_t number = detail::wholeNumber(cursor->text(0)).value_or(0);
        if (number < 1 || number > static_cast<std::int64_t>(kClassifierCount)) {
            continue;
        }
        columns.push_back({static_cast<std::int32_t>(number), cursor->text(1),
                           detail::wholeNumber(cursor->text(2)).value_or(1) != 0});
    }
    return columns;
}

bool loadClassifierQueue() {
    std::vector<temba::ClassifierColumn> rows;
    try {
        auto cursor = qv::db::currentConnection()->run(
            "select RODZAJ, NR, NAZWA, isnull(UZYWANY,1) from KLASYFIKATOR_KOLUMNA order by "
            "RODZAJ, NR");
        while (cursor->next()) {
            temba::ClassifierColumn column;
            column.RODZAJ = cursor->text(0);
            column.NUMER =
                static_cast<std::int32_t>(detail::wholeNumber(cursor->text(1)).value_or(0));
            column.NAZWA = cursor->text(2);
            column.UZYWANA = detail::wholeNumber(cursor->text(3)).value_or(1) != 0 ? 1 : 0;
            rows.push_back(std::move(column));
        }
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return false;
    }
    temba::ClassifierColumns& queue = temba::glo().KOL_KLASYFIKATOROW;
    queue.clear();
    for (temba::ClassifierColumn& column : rows) {
        queue.add(std::move(column));
    }
    detail::clearError();
    return true;
}

ClassifierValues classifierValues(std::string_view packed) {
    ClassifierValues values;
    std::size_t index = 0;
    std::size_t characters = 0;
    std::size_t start = 0;
    // Cut by characters, not bytes: a value may hold Polish letters.
    for (std::size_t pos = 0; pos < packed.size(); ++pos) {
        if ((static_cast<unsigned char>(packed[pos]) & 0xC0) == 0x80) {
            continue;
        }
        if (characters == kClassifierWidth) {
            values[index++] = std::string(qv::clippedView(packed.substr(start, pos - start)));
            if (index == kClassifierCount) {
                return values;
            }
            start = pos;
            characters = 0;
        }
        ++characters;
    }
    values[index] = std::string(qv::clippedView(packed.substr(start)));
    return values;
}

std::string packClassifierValues(const ClassifierValues& values) {
    std::string packed;
    for (const std::string& value : values) {
        std::string cut = detail::cutTo(value, kClassifierWidth);
        std::size_t characters = 0;
        for (char c : cut) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        packed += cut;
        packed.append(kClassifierWidth - characters, ' ');
    }
    return packed;
}

std::uint8_t KLASYFIKATORY_INITUSE(std::string_view kind, std::string_view, double id,
                                   ClassifierValues& values, std::uint8_t) {
    std::int64_t record = std::isfinite(id) ? std::llround(id) : 0;
    if (record > 0) {
        values = ClassifierValues{};
        try {
            auto cursor = qv::db::currentConnection()->run(
                "select NR, WARTOSC from KLASYFIKATOR_WARTOSC where RODZAJ=" + sqlText(kind) +
                " and ID=" + detail::number(record));
            while (cursor->next()) {
                std::int64_t number = detail::wholeNumber(cursor->text(0)).value_or(0);
                if (number >= 1 && number <= static_cast<std::int64_t>(kClassifierCount)) {
                    values[static_cast<std::size_t>(number - 1)] =
                        detail::cutTo(cursor->text(1), kClassifierWidth);
                }
            }
            detail::clearError();
        } catch (const qv::db::Error& error) {
            detail::recordFailure(error);
        }
    }
    return anySet(values) ? 1 : 0;
}

std::int32_t KLASYFIKATORY_RAPORT(std::string_view kind, const ClassifierValues& values,
                                  qv::report::Report& report, std::string_view band,
                                  std::string_view mask) {
    std::vector<std::string> lines;
    for (const ClassifierColumn& column : columnsOrNone(kind)) {
        std::size_t k = static_cast<std::size_t>(column.number);
        bool chosen = k <= mask.size() && mask[k - 1] == '1';
        std::string_view value = qv::clippedView(values[k - 1]);
        if (chosen && column.inUse && !value.empty()) {
            lines.push_back(std::string(qv::clippedView(column.caption)) + ": " +
                            std::string(value));
        }
    }
    qv::report::BandRef target = report.band(band);
    std::int32_t width = report.body().width;
    for (std::size_t k = 0; k < kClassifierCount; ++k) {
        std::string use = std::string(band) + "_KLASYFIKATOR" + std::to_string(k + 1);
        if (!report.hasControl(use)) {
            report.create(band, qv::report::Caption{use, {0, 0, width, kLineHeight}, {}});
        }
        qv::report::ControlRef control = report.control(use);
        if (k < lines.size()) {
            control.setPosition(0, static_cast<std::int32_t>(k) * kLineHeight, width, kLineHeight);
            control.setText(lines[k]);
            control.unhide();
        } else {
            control.setText({});
            control.hide();
        }
    }
    if (lines.empty()) {
        return 1;
    }
    target.setHeight(static_cast<std::int32_t>(lines.size()) * kLineHeight);
    return 0;
}

std::uint8_t KLASYFIKATORY_OKNO(std::string_view kind, std::string_view, double,
                                ClassifierValues& values) {
    std::vector<ClassifierColumn> columns = columnsOrNone(kind);
    win::Window window("Pola dodatkowe", "KLASYFIKATORY_OKNO");
    std::vector<std::pair<std::size_t, int>> entries;  // value index, entry field
    for (const ClassifierColumn& column : columns) {
        if (!column.inUse) {
            continue;
        }
        std::size_t k = static_cast<std::size_t>(column.number);
        window.add(win::Kind::Prompt, "?PROMPT" + std::to_string(k), column.caption);
        int entry = window.add(win::Kind::Entry, "?USE" + std::to_string(k));
        window.control(entry).picture = "s100";
        window.setValue(entry, values[k - 1]);
        entries.emplace_back(k - 1, entry);
    }
    if (entries.empty()) {
        MSG_INFORMACJA("Brak zdefiniowanych pól dodatkowych.");
        return anySet(values) ? 1 : 0;
    }
    int ok = window.add(win::Kind::Button, "?OK", "Zatwierdź");
    window.control(ok).isDefault = true;
    window.control(ok).keyCode = win::key::F10;
    int cancel = window.add(win::Kind::Button, "?Cancel", "Anuluj");
    window.open();
    while (window.accept()) {
        const win::Event& event = window.event();
        if (event.code != win::event::Accepted) {
            continue;
        }
        if (event.field == ok) {
            for (const auto& [index, entry] : entries) {
                values[index] =
                    detail::cutTo(qv::clippedView(window.value(entry)), kClassifierWidth);
            }
            window.close();
        } else if (event.field == cancel) {
            window.close();
        }
    }
    return anySet(values) ? 1 : 0;
}

std::string KLASYFIKATORY_UTWORZSQL(std::string_view kind, const ClassifierValues& values) {
    std::string condition;
    std::string_view column = keyColumnOf(kind);
    for (std::size_t k = 0; k < kClassifierCount; ++k) {
        std::string_view value = qv::clippedView(values[k]);
        if (value.empty()) {
            continue;
        }
        if (column.empty()) {
            return "1=0";  // a kind without records known here selects nothing
        }
        if (!condition.empty()) {
            condition += " and ";
        }
        condition += std::string(column) +
                     " in (select ID from KLASYFIKATOR_WARTOSC where RODZAJ=" + sqlText(kind) +
                     " and NR=" + std::to_string(k + 1) + " and WARTOSC=" + sqlText(value) + ")";
    }
    return condition;
}

}  // namespace qv::vorrun
