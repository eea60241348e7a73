// demo [--db FILE] [--out DIR]: the main job on the demo database. Creates the database when
// it is missing, shows what it holds, and runs the best-customers ranking to a PDF preview.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/commands.h"
#include "host/report_job.h"
#include "platform/db/demo/demo.h"

namespace qv::host {
namespace {

// The first column of the first row of a statement.
std::string single(db::Connection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

std::string amount(const std::string& text) {
    char formatted[64];
    std::snprintf(formatted, sizeof formatted, "%.2f", text.empty() ? 0.0 : std::stod(text));
    return formatted;
}

void printCompanies(db::Connection& db, std::ostream& out) {
    out << "Companies (net sales of invoices and receipts, by year):\n";
    auto cursor = db.run(
        "select f.ID_FIRMY, f.NAZWA, "
        "(select count(*) from KONTRAHENT k where k.ID_FIRMY = f.ID_FIRMY), "
        "(select sum(d.WARTOSC_NETTO) from DOKUMENT_HANDLOWY d where d.ID_FIRMY = f.ID_FIRMY "
        "and d.TYP_DOKUMENTU in ('s','ks') and d.DATA_SPRZEDAZY between 81819 and 82183), "
        "(select sum(d.WARTOSC_NETTO) from DOKUMENT_HANDLOWY d where d.ID_FIRMY = f.ID_FIRMY "
        "and d.TYP_DOKUMENTU in ('s','ks') and d.DATA_SPRZEDAZY between 82184 and 82548) "
        "from FIRMA f order by f.ID_FIRMY");
    while (cursor->next()) {
        out << "  " << cursor->text(0) << "  " << cursor->text(1) << ": " << cursor->text(2)
            << " contractors, sales 2025 " << amount(cursor->text(3)) << " zł, 2026 "
            << amount(cursor->text(4)) << " zł\n";
    }
}

void printSummary(db::Connection& db, std::ostream& out) {
    printCompanies(db, out);
    out << "Contractors: " << single(db, "select count(*) from KONTRAHENT") << "\n"
        << "Articles: " << single(db, "select count(*) from ARTYKUL") << "\n"
        << "Trade documents: " << single(db, "select count(*) from DOKUMENT_HANDLOWY")
        << " (sales invoices "
        << single(db,
                  "select count(*) from DOKUMENT_HANDLOWY d inner join TYP_DOKUMENTU_HANDLOWEGO "
                  "t on (t.ID_TYPU = d.ID_TYPU) where t.SYGNATURA = 'FV'")
        << ", corrections "
        << single(db, "select count(*) from DOKUMENT_HANDLOWY where TYP_DOKUMENTU = 'ks'")
        << ", purchase invoices "
        << single(db, "select count(*) from DOKUMENT_HANDLOWY where TYP_DOKUMENTU = 'z'") << ")\n"
        << "Warehouse documents: " << single(db, "select count(*) from DOKUMENT_MAGAZYNOWY") << "\n"
        << "Document positions: "
        << single(db, "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO") << "\n"
        << "Financial documents: " << single(db, "select count(*) from DOKUMENT_FINANSOWY") << "\n"
        << "Settlements: " << single(db, "select count(*) from ROZRACHUNEK")
        << ", open receivables "
        << amount(single(db,
                         "select sum(POZOSTALO) from ROZRACHUNEK where RODZAJ = 'N' and "
                         "POZOSTALO > 0"))
        << " zł, open liabilities "
        << amount(single(db,
                         "select sum(POZOSTALO) from ROZRACHUNEK where RODZAJ = 'Z' and "
                         "POZOSTALO > 0"))
        << " zł\n"
        << "Reports in the catalogue: " << single(db, "select count(*) from RAPORT") << "\n";
}

// Makes the demo database at the standard scale; a failed attempt leaves no file behind.
bool createDemo(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const auto start = std::chrono::steady_clock::now();
    try {
        auto db = db::SqliteConnection::open(file.string());
        db::demo::generate(*db, db::demo::Options{});
    } catch (const db::Error& error) {
        std::filesystem::remove(file, ignored);
        err << "creating the demo database failed: " << error.what() << "\n";
        return false;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    out << "Created the demo database " << file.string() << " in " << took.count() << " s\n";
    return true;
}

// The main job: the best customers of 2025 of the first company, run through the
// print-configuration window and previewed as a PDF.
int runBestCustomers(const std::filesystem::path& file, const std::filesystem::path& outFolder,
                     std::ostream& out, std::ostream& err) {
    ReportJob job;
    job.report = 11;
    job.database = file;
    job.mode = ReportMode::Preview;
    job.context.from = 81819;  // 1 January 2025
    job.context.to = 82183;    // 31 December 2025
    job.context.out = outFolder;
    out << "\nBest customers of 2025 (report 11), preview through the print window:\n";
    return runReportJob(job, out, err);
}

}  // namespace

std::filesystem::path defaultDemoDatabase() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "demo.db";
    }
    return self.parent_path().parent_path() / "demo.db";
}

int runDemo(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = arguments.option("db").value_or(defaultDemoDatabase());
    const std::filesystem::path outFolder =
        arguments.folder("out", std::filesystem::absolute(file).parent_path() / "demo-wydruki");
    if (!std::filesystem::exists(file) && !createDemo(file, out, err)) {
        return 1;
    }
    try {
        // The program directory of the run holds the report files the catalogue installed.
        db::demo::writeReportFiles(outFolder);
    } catch (const std::filesystem::filesystem_error& error) {
        err << error.what() << "\n";
        return 1;
    }
    try {
        auto db = db::SqliteConnection::open(file.string());
        out << "Demo database " << file.string() << "\n";
        printSummary(*db, out);
    } catch (const db::Error& error) {
        err << error.what() << "\n";
        return 1;
    }
    return runBestCustomers(file, outFolder, out, err);
}

}  // namespace qv::host
