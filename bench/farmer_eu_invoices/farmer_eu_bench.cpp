// The statements the VAT-RR invoice (report 45) and the WNT invoice (report 48) send for one
// invoice of 2,000 positions, built by the printouts' own statement builders from what a run
// reads (the document, its contractor, the "DrukujIndKontr" setting) with a never-saved variant:
// positions, refund or VAT summary, fund deductions, packaging (45); settlement, positions, the
// costs' count and rows, VAT summary (48). The invoices are the demo's "FR 1/10/2026" and
// "FZUE 1/10/2026" (made at scale 310 and above) of the database QV_BENCH_DB; each benchmark
// reads every row of its report's statements through the free-SQL channel.
//
// With "--sqlite-form DIR" the program writes the statements as the T-SQL bridge gives them to
// SQLite (45.sql, 48.sql), in the form the sqlite3 shell runs them (with bench/
// najlepsi_odbiorcy's tsqlcollation loaded), and the two invoices' ids (documents.txt: "45 ID",
// "48 ID"), and ends. compare.sh times the whole report processes against the shell.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/settings.h"

namespace {

using namespace qv;
using namespace qv::farmer_eu_invoices;

constexpr const char* kVatRrNumber = "FR 1/10/2026";
constexpr const char* kWntNumber = "FZUE 1/10/2026";

// What the printouts' statements are built from.
struct Invoice {
    double id = 0;
    bool netBasis = true;  // BRUTTO_NETTO
    bool merged = false;   // GRUPOWANIE
    bool foreignCurrency = false;
    double contractor = 0;
    double priceGroup = 0;  // the contractor's
};

Invoice invoice(const std::string& number) {
    auto cursor = bench::database()->run(
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.BRUTTO_NETTO, d.GRUPOWANIE, d.DOK_WAL, "
        "d.ID_KONTRAHENTA, k.ID_GRUPY from DOKUMENT_HANDLOWY d left join KONTRAHENT k on "
        "k.ID_KONTRAHENTA = d.ID_KONTRAHENTA where d.NUMER = " +
        db::sqlText(number));
    if (!cursor->next()) {
        std::cerr << "no invoice " << number << " in QV_BENCH_DB: make it at scale 310\n";
        std::exit(2);
    }
    const auto numberAt = [&](int column) {
        return std::strtod(cursor->text(column).c_str(), nullptr);
    };
    Invoice out;
    out.id = numberAt(0);
    out.netBasis = clipped(cursor->text(1)) != "Brutto";
    out.merged = numberAt(2) == 1;
    out.foreignCurrency = numberAt(3) == 1;
    out.contractor = numberAt(4);
    out.priceGroup = numberAt(5);
    return out;
}

bool contractorNames() {
    bench::setReportContext();
    return vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
}

// Report 45's statements, in the order it sends them (the deductions are read first).
std::vector<std::string> vatRrStatements(const Invoice& d) {
    const bool names = contractorNames();
    RrLinesQuery lines;
    lines.document = d.id;
    lines.priceGroup = d.priceGroup;
    lines.farmer = d.contractor;
    lines.contractorNames = names;
    lines.merged = d.merged;
    return {
        rrDeductionsSql(d.id),
        rrLinesSql(lines),
        rrVatSummarySql(d.id, d.netBasis),
        rrPackagingSql(d.id, names, d.priceGroup),
    };
}

// Report 48's statements, in the order it sends them.
std::vector<std::string> wntStatements(const Invoice& d) {
    WntLinesQuery lines;
    lines.document = d.id;
    lines.priceGroup = d.priceGroup;
    lines.supplier = d.contractor;
    lines.contractorNames = contractorNames();
    lines.merged = d.merged;
    lines.foreignCurrency = d.foreignCurrency;
    return {
        wntSettlementSql(1, d.id), wntLinesSql(lines),     wntCostCountSql(d.id),
        wntCostsSql(d.id),         wntVatSummarySql(d.id),
    };
}

void BM_FakturaVatRrStatements(benchmark::State& state) {
    db::setCurrentConnection(bench::database());
    bench::readStatements(state, vatRrStatements(invoice(kVatRrNumber)));
}

void BM_FakturaWntStatements(benchmark::State& state) {
    db::setCurrentConnection(bench::database());
    bench::readStatements(state, wntStatements(invoice(kWntNumber)));
}

BENCHMARK(BM_FakturaVatRrStatements)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_FakturaWntStatements)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& folder) {
    const std::filesystem::path dir(folder);
    const Invoice vatRr = invoice(kVatRrNumber);
    const Invoice wnt = invoice(kWntNumber);
    for (const auto& [file, statements] :
         {std::pair{"45.sql", vatRrStatements(vatRr)}, std::pair{"48.sql", wntStatements(wnt)}}) {
        std::ofstream out(dir / file);
        for (const std::string& sql : statements) {
            // The bridge's "+" of numbers (tsql_add) is the shell's "+".
            out << bench::callsAsOperator(bench::database()->rewrite(sql), "tsql_add(", " + ")
                << ";\n";
        }
        if (!out) {
            return 1;
        }
    }
    std::ofstream ids(dir / "documents.txt");
    ids << "45 " << db::sqlNumber(vatRr.id) << "\n48 " << db::sqlNumber(wnt.id) << "\n";
    return ids ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
