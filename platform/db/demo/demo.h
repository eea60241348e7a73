#pragma once
// The demo database: a realistic Polish trading company (and a second, smaller company)
// with warehouses, contractors, articles, sales and purchase documents, corrections,
// receipts, warehouse transfers, orders, payments and settlements, and the report
// catalogue. The content follows from the seed alone, so two runs with the same options
// give the same database.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/db/sqlite_connection.h"

namespace qv::db::demo {

struct Options {
    // Size of the company: 1 is a small company of a few thousand document positions; the
    // number of contractors, articles and documents grows in proportion.
    int scale = 1;
    std::uint64_t seed = 20250101;
};

// The version the demo database gives itself (the configuration value kVersionKey of
// schema.h); footers print its last four digits as "8.61.0".
inline constexpr std::string_view kDemoVersion = "3.1.8610";

// The files of the catalogue's two Crystal reports, as RAPORT.PLIK names them: under the
// local program directory (GLO:LOCALPATH). writeReportFiles puts the first one there; the
// second one is never installed, so the report choice shows its row as missing.
inline constexpr std::string_view kCrystalReportFile = "Raporty\\SprzedazRegiony.rpt";
inline constexpr std::string_view kMissingCrystalReportFile = "Raporty\\MarzaGrupy.rpt";

// Writes the demo's installed report files into a program directory (folders made as needed).
// Throws std::filesystem::filesystem_error when they cannot be written.
void writeReportFiles(const std::filesystem::path& programDirectory);

// What was generated, row counts of the main tables.
struct Counts {
    long long companies = 0;
    long long warehouses = 0;
    long long contractors = 0;
    long long articles = 0;
    long long tradeDocuments = 0;
    long long warehouseDocuments = 0;
    long long positions = 0;
    long long financialDocuments = 0;
    long long settlements = 0;
    long long orders = 0;
};

// Creates the schema when missing and fills an empty database. Throws Error when the
// database already holds companies, when the scale is not positive, or when a statement
// fails (the database is then to be thrown away: it is filled without a journal).
Counts generate(SqliteConnection& connection, const Options& options);

}  // namespace qv::db::demo
