// The collective goods-issue list (report 47) over the first 5,000 issue notes of a large
// demo database, marked by user 1 on the warehouse-document list: the whole run (the marks
// checked, the receipt and correction check, the numbers, the grouped lines statement through
// the T-SQL bridge, every line printed into pages, the preview handed the pages), and the lines
// statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB; the program marks the documents itself. With
// "--sqlite-form FILE" it writes the run's statements as the bridge gives them to SQLite, for
// the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/support/report_bench.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace {

using namespace qv;

constexpr int kMarked = 5000;
const std::string kMarks = "(select id from zaznaczone where uzycie=1 and id_sesji=1)";

// The first issue notes of company 1 that the list accepts, marked by user 1.
void markIssues() {
    bench::database()->executeNative("delete from ZAZNACZONE where ID_SESJI = 1 and UZYCIE = 1");
    bench::database()->executeNative(
        "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select 1, 1, d.ID_DOK_MAGAZYNOWEGO from "
        "DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where "
        "t.SYGNATURA = 'WZ' and d.ID_FIRMY = 1 and coalesce(d.DOK_KOREKTY, 0) = 0 and not "
        "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_MAGAZYNOWEGO = "
        "d.ID_DOK_MAGAZYNOWEGO and (p.RODZAJ_POZYCJI = 'P' and p.RODZAJ_ARTYKULU <> 'O' or "
        "p.POZ_KOREKTY is not null)) order by d.ID_DOK_MAGAZYNOWEGO limit " +
        std::to_string(kMarked));
}

void setContext() {
    bench::setReportContext();
    temba::glo().ID_MAGAZYNU = 1;
    temba::parametryRaportu().KONTEKST = "QD_WZ";
}

std::string linesStatement() {
    return warehouse_docs::zbiorczeLinesSql(warehouse_docs::zbiorczeFragments(0, false, 0), false,
                                            0, "a.nazwa", "p.ID_DOK_MAGAZYNOWEGO in " + kMarks);
}

void BM_Report47(benchmark::State& state) {
    setContext();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(47, 0);
        warehouse_docs::WZ_ZbiorczeRap(1, 0);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_LinesStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, linesStatement());
}

BENCHMARK(BM_Report47)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_LinesStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The statements of a run with a new variant, in the order the run gives them.
int writeSqliteForm(const std::string& file) {
    setContext();
    const std::string count = "A.ID_DOK_MAGAZYNOWEGO in " + kMarks;
    const std::string statements[] = {
        "select 1 from zaznaczone where uzycie=1 and id_sesji=1",
        "select numer from dokument_magazynowy where id_dok_magazynowego in " + kMarks,
        "select count(*) from pozycja_dokumentu_magazynowego A,dokument_magazynowy d where "
        "a.id_dok_magazynowego=d.id_dok_magazynowego and " +
            count +
            " and (A.RODZAJ_POZYCJI='P' and A.RODZAJ_ARTYKULU<>'O' or A.POZ_KOREKTY is not null "
            "or d.dok_korekty=1)",
        "select count(*) from pozycja_dokumentu_magazynowego A where " + count,
        linesStatement(),
    };
    std::ofstream out(file);
    for (const std::string& sql : statements) {
        out << bench::database()->rewrite(sql) << ";\n";
    }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        return writeSqliteForm(argv[2]);
    }
    markIssues();
    return bench::runBenchmarks(argc, argv);
}
