// The statements the VAT-RR invoice (report 45) and the WNT invoice (report 48) send for one
// invoice of 2,000 positions, built by the printouts' own statement builders from what a run
// reads (the document, its contractor, the "DrukujIndKontr" setting) with a never-saved variant:
// positions, refund or VAT summary, fund deductions, packaging (45); settlement, positions, the
// costs' count and rows, VAT summary (48). The invoices are the demo's "FR 1/10/2026" and
// "FZUE 1/10/2026" (made at scale 310 and above) of the database QV_BENCH_DB; each benchmark
// reads every row of its report's statements through the free-SQL channel. The same for the
// correction printouts (46 of the VAT-RR invoice, 49 of the WNT invoice) on the last correction
// of each invoice's chain (its 2,000 positions before and after).
//
// With "--sqlite-form DIR" the program writes the statements as the T-SQL bridge gives them to
// SQLite (45.sql, 48.sql, 46.sql, 49.sql), in the form the sqlite3 shell runs them (with bench/
// najlepsi_odbiorcy's tsqlcollation loaded), and the documents' ids (documents.txt: "45 ID",
// "48 ID", "46 ID", "49 ID"), and ends. compare.sh times the whole report processes against the
// shell.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "farmer_eu_invoices/faktura_kor_wnt_rap.h"
#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "farmer_eu_invoices/farmer_correction.h"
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
    // A correction's chain, its account and the amount whose sign chooses the account.
    double corrected = 0;
    double initialInvoice = 0;
    double account = 0;
    double signedAmount = 0;
};

Invoice read(const std::string& condition, const std::string& what) {
    auto cursor = bench::database()->run(
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.BRUTTO_NETTO, d.GRUPOWANIE, d.DOK_WAL, "
        "d.ID_KONTRAHENTA, k.ID_GRUPY, d.ID_DOK_KORYGOWANEGO, d.ID_DOK_ORYGINALNEGO, "
        "d.ID_RACHUNKU, d.WARTOSC_BRUTTO from DOKUMENT_HANDLOWY d left join KONTRAHENT k on "
        "k.ID_KONTRAHENTA = d.ID_KONTRAHENTA where " +
        condition);
    if (!cursor->next()) {
        std::cerr << "no " << what << " in QV_BENCH_DB: make it at scale 310\n";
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
    out.corrected = numberAt(6);
    out.initialInvoice = numberAt(7);
    out.account = numberAt(8);
    out.signedAmount = numberAt(9);
    return out;
}

Invoice invoice(const std::string& number) {
    return read("d.NUMER = " + db::sqlText(number), "invoice " + number);
}

// The last correction of the invoice's chain (the demo corrects each benchmark invoice twice).
Invoice lastCorrection(const std::string& number) {
    return read(
        "d.ID_DOKUMENTU_HANDLOWEGO = (select max(c.ID_DOKUMENTU_HANDLOWEGO) from "
        "DOKUMENT_HANDLOWY c join DOKUMENT_HANDLOWY i on i.ID_DOKUMENTU_HANDLOWEGO = "
        "c.ID_DOK_ORYGINALNEGO where c.DOK_KOREKTY = 1 and i.NUMER = " +
            db::sqlText(number) + ")",
        "correction of " + number);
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

// A correction report's statements with a never-saved variant, in the order it sends them: the
// chain, the concerned documents, the deductions (with them), the bank account, each block's
// positions, other tax-base components (with them) and cumulative total, the correction's VAT
// rows.
std::vector<std::string> correctionStatements(const CorrectionKind& kind, const Invoice& d) {
    std::vector<std::string> out = {correctionChainSql(d.id),
                                    concernedDocumentsSql(d.initialInvoice, d.id)};
    if (kind.deductions) {
        out.push_back(deductionsAfterSql(d.initialInvoice, d.corrected, true));
        out.push_back(deductionsAfterSql(d.initialInvoice, d.id, false));
        out.push_back(deductionBalancesSql(d.id));
    }
    out.push_back(d.signedAmount < 0 ? companyAccountSql(d.account)
                                     : contractorAccountSql(d.account, d.contractor));
    CorrectionLinesQuery lines;
    lines.correction = d.id;
    lines.corrected = d.corrected;
    lines.merged = d.merged;
    lines.contractorNames = contractorNames();
    lines.priceGroup = d.priceGroup;
    lines.contractor = d.contractor;
    lines.currencySuffix = d.foreignCurrency ? "_WAL" : "";
    for (const bool after : {false, true}) {
        lines.after = after;
        out.push_back(correctionLinesSql(kind, lines));
        if (kind.otherComponents) {
            out.push_back(wntCostsSql(after ? d.id : d.corrected));
        }
        out.push_back(chainTotalSql(kind, d.initialInvoice, after ? d.id : d.corrected));
    }
    out.push_back(correctionVatSql(d.id));
    return out;
}

std::vector<std::string> vatRrCorrectionStatements(const Invoice& d) {
    return correctionStatements(kFakturaVatRrKorekta, d);
}

std::vector<std::string> wntCorrectionStatements(const Invoice& d) {
    return correctionStatements(kFakturaKorygujacaWnt, d);
}

void BM_FakturaVatRrKorektaStatements(benchmark::State& state) {
    db::setCurrentConnection(bench::database());
    bench::readStatements(state, vatRrCorrectionStatements(lastCorrection(kVatRrNumber)));
}

void BM_FakturaKorygujacaWntStatements(benchmark::State& state) {
    db::setCurrentConnection(bench::database());
    bench::readStatements(state, wntCorrectionStatements(lastCorrection(kWntNumber)));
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
BENCHMARK(BM_FakturaVatRrKorektaStatements)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_FakturaKorygujacaWntStatements)->Apply(bench::oneRunEach)->Repetitions(3);

// The shell has no dbo.QZ_Func_PotraceniaPoKorekcieRR: the same rows as a derived table (the
// chain's deduction rows up to the document, summed per fund).
std::string withDeductionsQuery(const std::string& sql) {
    static const std::regex call(R"(dbo\.QZ_Func_PotraceniaPoKorekcieRR\((\d+),(\d+)\))");
    return std::regex_replace(
        sql, call,
        "(select f.NAZWA, sum(i.WARTOSC_POTRACENIA) WARTOSC_POTRACENIA, "
        "sum(i.WARTOSC_ODNIESIENIA) WARTOSC_ODNIESIENIA from INTER_DOKH_FUNDUSZ_RR i inner join "
        "DOKUMENT_HANDLOWY d on (d.ID_DOKUMENTU_HANDLOWEGO = i.ID_DOKUMENTU_HANDLOWEGO) inner "
        "join FUNDUSZ_PROMOCJI_ART_ROLNYCH f on (f.ID_FPROM = i.ID_FPROM) where "
        "(d.ID_DOK_ORYGINALNEGO = $1 or d.ID_DOKUMENTU_HANDLOWEGO = $1) and "
        "d.ID_DOKUMENTU_HANDLOWEGO <= $2 group by i.ID_FPROM, f.NAZWA) x");
}

int writeSqliteForm(const std::string& folder) {
    const std::filesystem::path dir(folder);
    const Invoice vatRr = invoice(kVatRrNumber);
    const Invoice wnt = invoice(kWntNumber);
    const Invoice vatRrCorrection = lastCorrection(kVatRrNumber);
    const Invoice wntCorrection = lastCorrection(kWntNumber);
    for (const auto& [file, statements] :
         {std::pair{"45.sql", vatRrStatements(vatRr)}, std::pair{"48.sql", wntStatements(wnt)},
          std::pair{"46.sql", vatRrCorrectionStatements(vatRrCorrection)},
          std::pair{"49.sql", wntCorrectionStatements(wntCorrection)}}) {
        std::ofstream out(dir / file);
        for (const std::string& sql : statements) {
            // The bridge's "+" of numbers (tsql_add) is the shell's "+".
            out << bench::callsAsOperator(bench::database()->rewrite(withDeductionsQuery(sql)),
                                          "tsql_add(", " + ")
                << ";\n";
        }
        if (!out) {
            return 1;
        }
    }
    std::ofstream ids(dir / "documents.txt");
    ids << "45 " << db::sqlNumber(vatRr.id) << "\n48 " << db::sqlNumber(wnt.id) << "\n46 "
        << db::sqlNumber(vatRrCorrection.id) << "\n49 " << db::sqlNumber(wntCorrection.id) << "\n";
    return ids ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
