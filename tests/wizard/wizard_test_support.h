#pragma once
// What the wizard's tests share: a fresh embedded database with the schema and the small
// company of fixture.sql, the working context, and fields as the catalogue of the demo gives
// them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "wizard/model.h"
#include "wizard/server_functions.h"

namespace qv::wizard::testing {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh database with the fixture, current for free SQL; the wizard's state cleared.
inline std::shared_ptr<db::SqliteConnection> openFixture() {
    registerWizardServerFunctions();
    std::shared_ptr<db::SqliteConnection> db = db::SqliteConnection::open(":memory:");
    db::applySchema(*db);
    db->executeNative(readFile(std::string(QV_SOURCE_DIR) + "/tests/wizard/fixture.sql"));
    db::setCurrentConnection(db);
    temba::glo() = temba::GLO{};
    temba::glo().ID_FIRMY = 1;
    temba::glo().ID_MAGAZYNU = 1;
    temba::glo().ID_UZYTKOWNIKA = 1;
    temba::parametryRaportu() = temba::PARAMETRYRPORTUG{};
    temba::raport() = temba::RAPORT{};
    app::outputState() = app::OutputState{};
    Q1().clear();
    QU1() = QU1Group{};
    QU1().ZRODLO = "Artykuł";
    QU1().FILTR5 = QU1().FILTR6 = QU1().FILTR7 = QU1().FILTR8 = QU1().FILTR9 = 1;
    LIS().clear();
    return db;
}

// A field as the catalogue has it: group, code, expression, type, picture, width.
inline Q1Entry field(std::string group, std::string code, std::string type = "char",
                     std::string picture = "s50", std::int32_t width = 50) {
    Q1Entry f;
    f.NAZWAPOLA = code;
    f.TABELA = std::move(group);
    f.KOD = code;
    f.NAZWAPOLA_VIEW = code;
    f.TYPDANYCH = std::move(type);
    f.MASKA = std::move(picture);
    f.SZEROKOSCKOLUMNY = width;
    f.PODLEGA_WARUNKOM = 1;
    f.WYROWNANIE = f.TYPDANYCH == "char" ? 0 : 2;
    return f;
}

inline Q1Entry summed(Q1Entry f, std::uint8_t total = 1) {
    f.TOTAL = total;
    return f;
}

inline Q1Entry money(std::string code) {
    return field("Pozycja dokumentu", std::move(code), "dec", "n-14_`2", 50);
}

// The first column of every row of a statement on the current connection.
inline std::vector<std::vector<std::string>> rows(const std::string& sql) {
    auto cursor = db::currentConnection()->run(sql);
    std::vector<std::vector<std::string>> out;
    while (cursor->next()) {
        std::vector<std::string> row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->text(i));
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace qv::wizard::testing
