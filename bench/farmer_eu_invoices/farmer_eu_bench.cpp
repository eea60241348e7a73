// The statements the VAT-RR invoice (report 45) and the WNT invoice (report 48) send for one
// invoice of 2,000 positions, in the forms a never-saved variant gives them: positions, refund
// or VAT summary, fund deductions, packaging, costs, the positions' descriptions, the
// settlement. The invoices are the demo's "FR 1/10/2026" and "FZUE 1/10/2026" (made at scale 310
// and above) of the database QV_BENCH_DB; each benchmark reads every row of its report's
// statements through the free-SQL channel.
//
// With "--sqlite-form DIR" the program writes the statements as the T-SQL bridge gives them to
// SQLite (45.sql, 48.sql), in the form the sqlite3 shell runs them (with bench/
// najlepsi_odbiorcy's tsqlcollation loaded), and the two invoices' ids (documents.txt: "45 ID",
// "48 ID"), and ends. compare.sh times the whole report processes against the shell.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "platform/db/result_channel.h"

namespace {

using namespace qv;

constexpr const char* kVatRrNumber = "FR 1/10/2026";
constexpr const char* kWntNumber = "FZUE 1/10/2026";

std::string documentId(const std::string& number) {
    auto cursor = bench::database()->run(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY where NUMER = " +
        db::sqlText(number));
    if (!cursor->next()) {
        std::cerr << "no invoice " << number << " in QV_BENCH_DB: make it at scale 310\n";
        std::exit(2);
    }
    return cursor->text(0);
}

// Report 45's statements (plain names, positions not merged, no order saved, priced net).
std::vector<std::string> vatRrStatements(const std::string& id) {
    return {
        "select a.NAZWA, a.PKWIU, p.ILOSC/p.PRZELICZNIK, p.JEDNOSTKA, p.cena_netto, "
        "p.cena_brutto, p.RABAT, p.KOD_VAT, a.INDEKS_KATALOGOWY, a.NAZWA2, p.OPIS, p.RABAT2, "
        "p.ID_POZ_DOK_MAG, p.nr_paczki from  POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a where "
        "p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" +
            id + " order by id_poz_dok_mag",
        "select OPIS from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO=" + id +
            " and isnull(OPIS,'')<>'' order by ID_POZ_DOK_MAG",
        " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select KOD_VAT, "
        "sum (round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_netto * (1 + RABAT / 100) * (1 + "
        "RABAT2 / 100),2),2)) s_netto  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where "
        "ID_DOK_HANDLOWEGO = " +
            id +
            " and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = "
            "v.KOD_VAT",
        "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
        "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=" +
            id + " order by nazwa asc",
        "select a.NAZWA, a.INDEKS_KATALOGOWY, p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, "
        "p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, p.cena_netto from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, "
        "ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and "
        "p.ID_DOK_HANDLOWEGO=" +
            id,
    };
}

// Report 48's statements (plain names, positions not merged, no order saved, in euro).
std::vector<std::string> wntStatements(const std::string& id) {
    return {
        "select a.NAZWA, a.PKWIU, round(pf.ILOSC,4), p.JEDNOSTKA,pf.cena_netto_wal,"
        "pf.cena_brutto_wal, pf.RABAT, p.KOD_VAT, a.INDEKS_KATALOGOWY, a.NAZWA2, p.OPIS, "
        "0,p.ID_POZ_DOK_MAG , p.data_waznosci, p.nr_serii, p.rodzaj_pozycji, "
        "pf.wartosc_netto_wal,pf.wartosc_brutto_wal,pf.wartosc_netto,pf.wartosc_brutto from  "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, pozycja_faktury_v pf, ARTYKUL a where  "
        "p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
        "p.ID_DOK_HANDLOWEGO=" +
            id,
        "select count(*)  from koszt_dok_handl where id_dokumentu_handlowego=" + id +
            " and bez_wplywu_na_vat=0",
        "select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto  from "
        "koszt_dok_handl where id_dokumentu_handlowego=" +
            id + " and bez_wplywu_na_vat=0 order by id_kosztu",
        " select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p inner join stawka_vat s on "
        "(p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " +
            id + " order by s.stawka desc,s.kod_vat asc",
        "select id_rozrachunku from rozrachunek_mag_v where id_firmy=1 and id_nag_dok_m=" + id +
            " and typ_dok='h'",
    };
}

void BM_FakturaVatRrStatements(benchmark::State& state) {
    db::setCurrentConnection(bench::database());
    bench::readStatements(state, vatRrStatements(documentId(kVatRrNumber)));
}

void BM_FakturaWntStatements(benchmark::State& state) {
    db::setCurrentConnection(bench::database());
    bench::readStatements(state, wntStatements(documentId(kWntNumber)));
}

BENCHMARK(BM_FakturaVatRrStatements)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_FakturaWntStatements)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& folder) {
    const std::filesystem::path dir(folder);
    const std::string vatRr = documentId(kVatRrNumber);
    const std::string wnt = documentId(kWntNumber);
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
    ids << "45 " << vatRr << "\n48 " << wnt << "\n";
    return ids ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
