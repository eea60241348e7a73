// demo-db --db FILE [--scale N] [--seed S]: generates a demo database and reports the time.

#include <chrono>
#include <filesystem>
#include <system_error>

#include "host/commands.h"
#include "platform/db/demo/demo.h"

namespace qv::host {

int runDemoDb(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto file = arguments.option("db");
    if (!file) {
        throw UsageError("usage: quorvane demo-db --db FILE [--scale N] [--seed S]");
    }
    db::demo::Options options;
    options.scale = static_cast<int>(arguments.number("scale", 1, 1, 100000));
    options.seed = arguments.unsignedNumber("seed", options.seed);
    // Never fill someone's existing database: the demo goes into a new file only.
    if (std::filesystem::exists(*file)) {
        err << *file << " already exists; remove it or choose another file\n";
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        db::demo::Counts counts;
        {
            auto db = db::SqliteConnection::open(*file);
            counts = db::demo::generate(*db, options);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        out << "Generated " << *file << " (scale " << options.scale << ", seed " << options.seed
            << ") in " << took.count() << " s: " << counts.tradeDocuments << " trade documents, "
            << counts.warehouseDocuments << " warehouse documents, " << counts.positions
            << " positions, " << counts.settlements << " settlements\n";
        return 0;
    } catch (const db::Error& error) {
        // A half-made demo database is of no use; do not leave it behind.
        std::error_code ignored;
        std::filesystem::remove(*file, ignored);
        err << "generating the demo database failed: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace qv::host
