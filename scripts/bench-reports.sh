#!/usr/bin/env bash
# The large reports and exports timed as users run them: each one a whole `quorvane report ID`
# (or `call NAME`) process (the demo's saved variant a user picks, the output written: the PDF
# preview, or the export's file), against
# the sqlite3 shell running the same data statements in the form the T-SQL bridge gives them to
# SQLite (the run's per-row lookups as the one statement that gives the same rows; each bench
# program prints its report's statements with --sqlite-form), the rows written to a file.
#
# Every report with large data registers itself in the table REPORTS below: its id, the demo
# database it runs on, the host's arguments, where its statements come from, and its limit
# (the report's time over the shell's). The runs are interleaved (report, shell, report, ...),
# medians of RUNS; each line gives the pages (or the rows written) and the rows the shell
# wrote beside the ratio, once on every core and once pinned to two (`taskset -c 0,1`).
# The exit code is 1 when a ratio on every core is over its limit.
#
# Usage: scripts/bench-reports.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR: a Release build (default build); DATA_DIR holds the demo databases, made when
#   missing and kept for the next run (default BUILD_DIR/bench-data): demo-310.db (scale 310)
#   and demo-1m.db (scale 1650, about 1,000,000 trade documents, ten minutes to make).
#   RUNS=N runs per figure (default 5, at least 3); ONLY="10 11" limits the table to those ids;
#   CORES="all 2" picks the lines (all cores, two pinned).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
data="${2:-$build/bench-data}"
host="$build/host/quorvane"
collation="$build/bench/najlepsi_odbiorcy/tsqlcollation.so"
for program in "$host" "$collation"; do
    if [ ! -e "$program" ]; then
        echo "missing $program: build the Release tree first (cmake --build $build)" >&2
        exit 2
    fi
done
for tool in sqlite3 pdfinfo taskset; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
done
mkdir -p "$data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$build" "$data" "$work" <<'PY'
import os, sqlite3, statistics, subprocess, sys, time

build, data, work = sys.argv[1:4]
host = os.path.join(build, "host/quorvane")
collation = os.path.join(build, "bench/najlepsi_odbiorcy/tsqlcollation.so")
runs = max(3, int(os.environ.get("RUNS", "5")))
only = os.environ.get("ONLY", "").split()
cores = os.environ.get("CORES", "all 2").split()
DATES = ["--from", "2025-01-01", "--to", "2025-12-31"]
SCALES = {"demo-310.db": 310, "demo-1m.db": 1650}


def bench(name):
    return os.path.join(build, "bench", name)


# The table: every report with large data registers itself here.
#   id, what: the report and what it runs over;
#   db: the demo database (SCALES);
#   args: the host's arguments after the database ({out} the output folder, {script} a file
#         holding the text of "script", {document} the document the form program names,
#         and the columns of "find" by name);
#   find: a SQLite statement whose one row names what the report runs on (its columns' names
#         fill args, e.g. the order to print);
#   prepare: SQLite statements run once before (user 1's marks of the documents it prints);
#   file: for an export, the file it writes in the output folder;
#   form: the bench program printing the statements' SQLite form, its arguments ({file} the
#         file, {dir} a folder) and the file read, with the statements taken (a slice);
#   document: for a document printout, the file in which the form program names its document
#         per report id ("ID DOCUMENT" lines; {dir} its folder);
#   limit: the most the report may take over the shell.
VARIANT = 'choose ?NAZWA_WARIANTU "{}"\nkey F9\npress ?CLOSE\n'
# The longest order (2,000 positions at scale 310), named as the application names it to an
# order printout: the current warehouse, the number and the order's id.
LONGEST_ORDER = ("select z.ID_ZAMOWIENIA as document, z.NUMER as number, z.ID_MAGAZYNU as "
                 "warehouse from ZAMOWIENIE z where z.ID_ZAMOWIENIA = (select ID_ZAMOWIENIA from "
                 "POZYCJA_ZAMOWIENIA group by ID_ZAMOWIENIA order by count(*) desc, "
                 "ID_ZAMOWIENIA limit 1)")


# The article with the most order positions in the first warehouse (the order reports' busy
# article), as the host names it to the order history.
BUSIEST_ARTICLE = ("select p.ID_ARTYKULU as article from POZYCJA_ZAMOWIENIA p join ZAMOWIENIE z on "
                   "z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA where z.ID_MAGAZYNU = 1 group by "
                   "p.ID_ARTYKULU order by count(*) desc, p.ID_ARTYKULU limit 1")


def order_report(id, what, args, find=None):
    entry = dict(id=id, what=what, db="demo-310.db",
                 args=["report", id, "--glo", "ID_MAGAZYNU=1", *args, "--mode", "preview",
                       "--out", "{out}"],
                 form=(bench("orders/qv_zamowienia_bench"), ["--sqlite-form", "{dir}"],
                       "{dir}/" + id + ".sql", None), limit=1.3)
    if find:
        entry["find"] = find
    return entry


def order_printout(id, what):
    return dict(id=id, what=what + ", the longest order", db="demo-310.db", find=LONGEST_ORDER,
                args=["report", id, "--glo", "ID_MAGAZYNU={warehouse}", "--id-string",
                      "{number}", "--document", "{document}", "--mode", "preview", "--out",
                      "{out}"],
                form=(bench("orders/qv_zamowienia_bench"), ["--sqlite-form", "{dir}"],
                      "{dir}/" + id + ".sql", None), limit=1.3)


# The quantity-value statement from the stock catalogue of warehouse 1 over 2025-2026, and the
# stocktaking printouts of the stocktaking of every article of warehouse 1 ("INW 3/12/2026").
# The variants of the benchmark's own, saved afresh before the runs: the quantity-value
# statement's full detail and its summary alone, the priced stocktaking sheet and the counting
# sheet without prices.
def own_variant(report, name, key, value):
    of = f"where ID_RAPORTU = {report} and NAZWA = '{name}'"
    return (f"delete from WARIANT_PARAMETR where ID_WARIANTU in (select ID_WARIANTU from "
            f"WARIANT {of}); delete from WARIANT {of}; insert into WARIANT (ID_WARIANTU, "
            f"ID_RAPORTU, NAZWA) select max(ID_WARIANTU) + 1, {report}, '{name}' from WARIANT; "
            f"insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select ID_WARIANTU, "
            f"'{key}', '{value}' from WARIANT {of};")


QUANTITY_VALUE_VARIANTS = (own_variant(8, "Pełne zestawienie", "Szczegoly", "0")
                           + own_variant(8, "Tylko podsumowanie", "Szczegoly", "3"))
STOCKTAKING_VARIANTS = (own_variant(123, "Spis z natury", "Ceny", "netto")
                        + own_variant(123, "Arkusz spisowy bez cen", "Ceny", "bezcen"))


def quantity_value(what, variant):
    return dict(id="8", what=what, db="demo-310.db", prepare=QUANTITY_VALUE_VARIANTS,
                args=["report", "8", "--from", "2025-01-01", "--to", "2026-12-31", "--context",
                      "STAN_MAG", "--glo", "ID_MAGAZYNU=1", "--mode", "preview", "--script",
                      "{script}", "--out", "{out}"],
                script=VARIANT.format(variant),
                form=(bench("analyses/qv_zestawienie_bench"), ["--sqlite-form", "{dir}"],
                      "{dir}/8.sql", None), limit=1.3)


REGISTER_VARIANTS = own_variant(12, "Wszystkie magazyny", "Magazyny", "1")


def register(id, what, variant=None):
    """A document register from the catalogue of registers over the demo's whole range."""
    entry = dict(id=id, what=what, db="demo-310.db",
                 args=["report", id, "--from", "2025-01-01", "--to", "2026-12-31", "--context",
                       "REJ_DOK", "--glo", "ID_MAGAZYNU=1", "--mode", "preview", "--out",
                       "{out}"],
                 form=(bench("analyses/qv_wykaz_dok_bench"), ["--sqlite-form", "{dir}"],
                       "{dir}/" + id + ".sql", None), limit=1.3)
    if variant:
        entry["prepare"] = REGISTER_VARIANTS
        entry["args"][-2:-2] = ["--script", "{script}"]
        entry["script"] = VARIANT.format(variant)
    return entry


def stocktaking(id, what, form, variant=None):
    entry = dict(id=id, what=what + ", every article of warehouse 1 (\"INW 3/12/2026\")",
                 db="demo-310.db", document="{dir}/documents.txt", prepare=STOCKTAKING_VARIANTS,
                 args=["report", id, "--glo", "ID_MAGAZYNU=1", "--document", "{document}",
                       "--mode", "preview", "--out", "{out}"],
                 form=(bench("stocktaking/qv_remanent_bench"), ["--sqlite-form", "{dir}"],
                       "{dir}/" + form + ".sql", None), limit=1.3)
    if variant:
        entry["args"][-2:-2] = ["--script", "{script}"]
        entry["script"] = VARIANT.format(variant)
    return entry


# The goods ranking from the stock catalogue of warehouse 1, the first hundred, highest first:
# by storage period and by sales value over the last year, each a variant of the benchmark's
# own saved afresh before the runs.
def goods_ranking(what, name, kind, sort, form):
    of = f"where ID_RAPORTU = 310 and NAZWA = '{name}'"
    keys = {"WariantRaportu": kind, "LiczbaDni": "365", "MaxPozycji": "4", "Sortowanie": sort}
    prepare = own_variant(310, name, "Magazyny", "0") + "".join(
        f"insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select ID_WARIANTU, "
        f"'{key}', '{value}' from WARIANT {of};" for key, value in keys.items())
    return dict(id="310", what=what, db="demo-310.db", prepare=prepare,
                args=["report", "310", "--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1",
                      "--mode", "preview", "--script", "{script}", "--out", "{out}"],
                script=VARIANT.format(name),
                form=(bench("analyses/qv_ranking_bench"), ["--sqlite-form", "{dir}"],
                      "{dir}/" + form + ".sql", None), limit=1.3)


# The stock level report's variants in the demo, and the price change of every article.
STOCK_FORM = bench("stock/qv_stock_bench")
STOCK_CHANGE = "select ID_PRZECENY as document from PRZECENA where NUMER = 'PRZ 3/12/2026'"


def stock_level(variant, what, form_file):
    return dict(id="21", what=what, db="demo-310.db",
                args=["report", "21", "--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1",
                      "--mode", "preview", "--script", "{script}", "--out", "{out}"],
                script=VARIANT.format(variant),
                form=(STOCK_FORM, ["--sqlite-form", "{dir}"], "{dir}/" + form_file, None),
                limit=1.3)


REPORTS = [
    dict(id="10", what="sales register 2025 (REJ_DOK)", db="demo-310.db",
         args=["report", "10", *DATES, "--context", "REJ_DOK", "--mode", "preview", "--out", "{out}"],
         form=(bench("registers_exports/qv_rejestr_vat_bench"), ["--sqlite-form", "{file}"],
               "{file}", None), limit=2.0),
    dict(id="11", what="best customers, whole range (\"Wszyscy\")", db="demo-1m.db",
         args=["report", "11", "--mode", "preview", "--script", "{script}", "--out", "{out}"],
         script=VARIANT.format("Wszyscy"),
         form=(bench("najlepsi_odbiorcy/qv_najlepsi_odbiorcy_bench"), ["--sqlite-form", "{file}"],
               "{file}", slice(0, 2)), limit=1.5),
    dict(id="11", what="best customers, top 10 (\"Pierwsza dziesiątka\")", db="demo-1m.db",
         args=["report", "11", "--mode", "preview", "--script", "{script}", "--out", "{out}"],
         script=VARIANT.format("Pierwsza dziesiątka"),
         form=(bench("najlepsi_odbiorcy/qv_najlepsi_odbiorcy_bench"), ["--sqlite-form", "{file}"],
               "{file}", slice(2, 4)), limit=1.0),
    dict(id="27", what="open production, warehouse 2", db="demo-310.db",
         args=["report", "27", "--glo", "ID_MAGAZYNU=2", "--mode", "preview", "--out", "{out}"],
         form=(bench("production/qv_analiza_produkcji_bench"), ["--sqlite-form", "{file}"],
               "{file}", None), limit=2.0),
    dict(id="47", what="collective goods issue, 5,000 marked issue notes", db="demo-310.db",
         prepare="delete from ZAZNACZONE where ID_SESJI = 1 and UZYCIE = 1; insert into "
                 "ZAZNACZONE (UZYCIE, ID_SESJI, ID) select 1, 1, d.ID_DOK_MAGAZYNOWEGO from "
                 "DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU "
                 "where t.SYGNATURA = 'WZ' and d.ID_FIRMY = 1 and coalesce(d.DOK_KOREKTY, 0) = 0 "
                 "and not exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
                 "p.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO and (p.RODZAJ_POZYCJI = 'P' and "
                 "p.RODZAJ_ARTYKULU <> 'O' or p.POZ_KOREKTY is not null)) order by "
                 "d.ID_DOK_MAGAZYNOWEGO limit 5000;",
         args=["report", "47", "--context", "QD_WZ", "--glo", "ID_MAGAZYNU=1", "--mode",
               "preview", "--out", "{out}"],
         form=(bench("warehouse_docs/qv_wz_zbiorcze_bench"), ["--sqlite-form", "{file}"],
               "{file}", None), limit=1.5),
    dict(id="104", what="settlement balances 2025-2026 (ZEST_FIN)", db="demo-310.db",
         args=["report", "104", "--from", "2025-01-01", "--to", "2026-12-31", "--context",
               "ZEST_FIN", "--mode", "preview", "--out", "{out}"],
         form=(bench("settlements/qv_saldo_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/104.sql", None), limit=2.0),
    dict(id="106", what="balance-sheet settlements (ZEST_FIN)", db="demo-310.db",
         args=["report", "106", "--from", "2025-01-01", "--to", "2026-12-31", "--context",
               "ZEST_FIN", "--mode", "preview", "--out", "{out}"],
         form=(bench("settlements/qv_saldo_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/106.sql", None), limit=2.0),
    order_printout("201", "customer order"),
    order_printout("202", "supplier order"),
    order_printout("203", "pro-forma invoice"),
    order_printout("204", "named offer"),
    order_printout("207", "fulfilment specification"),
    order_report("206", "order register 2025-2026, every order of warehouse 1 (REJ_DOK)",
                 ["--from", "2025-01-01", "--to", "2026-12-31", "--context", "REJ_DOK"]),
    order_report("208", "orders and reservations of every article of warehouse 1", []),
    order_report("209", "order history of the busiest article of warehouse 1",
                 ["--id-long", "{article}"], find=BUSIEST_ARTICLE),
    dict(id="114", what="cash and bank register 2025 (REJ_DOK)", db="demo-310.db",
         args=["report", "114", *DATES, "--context", "REJ_DOK", "--mode", "preview", "--out", "{out}"],
         form=(bench("finance/qv_rej_oper_fin_bench"), ["--sqlite-form", "{file}"],
               "{file}", None), limit=2.0),
    dict(id="Vemor", what="document export 2025 (call EKSPORTDOVEMORA)", db="demo-310.db",
         args=["call", "EKSPORTDOVEMORA", *DATES, "--script", "{script}", "--out", "{out}"],
         script='window "Eksport dokumentów do programu Vemor"\npress ?POMINZAKSIEGOWANEDOKUMENTY\n'
                'press ?BLOKADADOKUMENTOW\npress ?Zatwierdz\nanswer Yes\nanswer\n',
         file="eksp2vem.vmx",
         form=(bench("registers_exports/qv_eksport_do_vemora_bench"), ["--sqlite-form", "{file}"],
               "{file}", None), limit=1.3),
    dict(id="45", what="VAT-RR invoice of 2,000 positions (\"FR 1/10/2026\")", db="demo-310.db",
         args=["report", "45", "--document", "{document}", "--mode", "preview", "--out", "{out}"],
         document="{dir}/documents.txt",
         form=(bench("farmer_eu_invoices/qv_farmer_eu_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/45.sql", None), limit=1.3),
    dict(id="48", what="WNT invoice of 2,000 positions (\"FZUE 1/10/2026\")", db="demo-310.db",
         args=["report", "48", "--document", "{document}", "--mode", "preview", "--out", "{out}"],
         document="{dir}/documents.txt",
         form=(bench("farmer_eu_invoices/qv_farmer_eu_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/48.sql", None), limit=1.3),
    dict(id="46", what="VAT-RR correction of 2,000 positions (of \"FR 1/10/2026\")", db="demo-310.db",
         args=["report", "46", "--document", "{document}", "--mode", "preview", "--out", "{out}"],
         document="{dir}/documents.txt",
         form=(bench("farmer_eu_invoices/qv_farmer_eu_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/46.sql", None), limit=1.3),
    dict(id="49", what="WNT correction of 2,000 positions (of \"FZUE 1/10/2026\")", db="demo-310.db",
         args=["report", "49", "--document", "{document}", "--mode", "preview", "--out", "{out}"],
         document="{dir}/documents.txt",
         form=(bench("farmer_eu_invoices/qv_farmer_eu_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/49.sql", None), limit=1.3),
    quantity_value("quantity-value statement, full detail, warehouse 1, 2025-2026 (STAN_MAG)",
                   "Pełne zestawienie"),
    quantity_value("quantity-value statement, turnover summary alone", "Tylko podsumowanie"),
    dict(id="17", what="turnover summary, every table, warehouse 1, 2025-2026", db="demo-310.db",
         args=["report", "17", "--from", "2025-01-01", "--to", "2026-12-31", "--glo",
               "ID_MAGAZYNU=1", "--mode", "preview", "--out", "{out}"],
         form=(bench("analyses/qv_wyniki_bench"), ["--sqlite-form", "{dir}"], "{dir}/17.sql",
               None), limit=1.3),
    dict(id="17", what="turnover summary, every table, issues at purchase prices", db="demo-310.db",
         prepare=own_variant(17, "Rozchody w cenach zakupu", "WJakichCenach", "z"),
         args=["report", "17", "--from", "2025-01-01", "--to", "2026-12-31", "--glo",
               "ID_MAGAZYNU=1", "--mode", "preview", "--script", "{script}", "--out", "{out}"],
         script=VARIANT.format("Rozchody w cenach zakupu"),
         form=(bench("analyses/qv_wyniki_bench"), ["--sqlite-form", "{dir}"], "{dir}/17z.sql",
               None), limit=1.3),
    dict(id="24", what="issue-document register 2025, warehouse 1, by date (ANAL_SPRZ)",
         db="demo-310.db",
         args=["report", "24", *DATES, "--context", "ANAL_SPRZ", "--glo", "ID_MAGAZYNU=1",
               "--mode", "preview", "--script", "{script}", "--out", "{out}"],
         script=VARIANT.format("Wg daty dokumentu"),
         form=(bench("analyses/qv_zestaw_dok_mag_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/24.sql", None), limit=1.3),
    dict(id="6", what="detailed receipt history, March 2025, warehouse 1 (STAN_MAG)",
         db="demo-310.db",
         args=["report", "6", "--from", "2025-03-01", "--to", "2025-03-31", "--context",
               "STAN_MAG", "--glo", "ID_MAGAZYNU=1", "--mode", "preview", "--script", "{script}",
               "--out", "{out}"],
         script=VARIANT.format("Pozycje dokumentów"),
         form=(bench("analyses/qv_historia_szczegolowa_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/6.sql", None), limit=1.3),
    *[dict(id=rid, what=what, db="demo-310.db",
           args=["report", rid, *DATES, "--glo", "ID_MAGAZYNU=1", "--mode", "preview",
                 "--script", "{script}", "--out", "{out}"],
           script=VARIANT.format(variant),
           form=(bench("analyses/qv_user_ranking_bench"), ["--sqlite-form", "{dir}"],
                 "{dir}/" + sql, None), limit=1.3)
      for rid, what, variant, sql in [
          ("152", "user ranking 2025, every kind, by creation", "Wszystkie rodzaje", "152d.sql"),
          ("152", "user ranking 2025, every kind, by last update",
           "Wszystkie rodzaje wg aktualizacji", "152a.sql"),
          ("153", "staff turnover 2025, every kind, warehouse 1", "Wszystkie dokumenty",
           "153.sql")]],
    stocktaking("121", "inventory report", "121"),
    stocktaking("122", "inventory report after stocktaking", "122"),
    stocktaking("123", "stocktaking sheet", "123", "Spis z natury"),
    stocktaking("123", "counting sheet (\"Arkusz spisowy bez cen\")", "123-bezcen",
                "Arkusz spisowy bez cen"),
    stock_level("Stan na dzień z wartościami zakupu",
                "stock level on 30 June 2026, both purchase values, by category, every article "
                "of warehouse 1", "21a.sql"),
    stock_level("Stan aktualny z dostawami",
                "current stock level with the delivery lines, every article of warehouse 1",
                "21b.sql"),
    register("12", "warehouse document register 2025-2026, every warehouse (REJ_DOK)",
             "Wszystkie magazyny"),
    register("13", "trade document register 2025-2026 (REJ_DOK)"),
    dict(id="190", what="price-change protocol of every article (\"PRZ 3/12/2026\")",
         db="demo-310.db", find=STOCK_CHANGE,
         args=["report", "190", "--document", "{document}", "--mode", "preview", "--out", "{out}"],
         form=(STOCK_FORM, ["--sqlite-form", "{dir}"], "{dir}/190.sql", None), limit=1.3),
    dict(id="50", what="delivery liquidity, the larger stored analysis with its delivery rows",
         db="demo-310.db", prepare=own_variant(50, "Z pozycjami dostaw", "PozycjeDostaw", "1"),
         find="select ID_ANALIZY as document from ANALIZA_PLYNNOSCI_POZ group by ID_ANALIZY "
              "order by count(*) desc, ID_ANALIZY limit 1",
         args=["report", "50", "--glo", "ID_MAGAZYNU=1", "--document", "{document}", "--mode",
               "preview", "--script", "{script}", "--out", "{out}"],
         script=VARIANT.format("Z pozycjami dostaw"),
         form=(bench("stock/qv_analiza_plynnosci_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/50.sql", None), limit=1.3),
    dict(id="22", what="returns to customers, warehouse 1 (STAN_MAG)", db="demo-310.db",
         args=["report", "22", "--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1", "--mode",
               "preview", "--out", "{out}"],
         form=(bench("analyses/qv_zwroty_bench"), ["--sqlite-form", "{dir}"], "{dir}/22.sql",
               None), limit=1.3),
    dict(id="22", what="returns to suppliers over every warehouse, whole range (the article list, "
         "the demo's variant \"Zwroty do dostawców\")", db="demo-310.db",
         args=["report", "22", "--context", "ListaArt", "--filter", "ART:ID_MAGAZYNU>0", "--glo",
               "ID_MAGAZYNU=1", "--mode", "preview", "--script", "{script}", "--out", "{out}"],
         script=VARIANT.format("Zwroty do dostawców"),
         form=(bench("analyses/qv_zwroty_dostawcow_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/22d.sql", None), limit=1.3),
    dict(id="59", what="state of deliveries from the stock catalogue of warehouse 1, whole range, "
         "by category at purchase prices", db="demo-310.db",
         args=["report", "59", "--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1", "--mode",
               "preview", "--out", "{out}"],
         form=(bench("stock/qv_stan_dostaw_bench"), ["--sqlite-form", "{dir}"], "{dir}/59.sql",
               None), limit=1.3),
    goods_ranking("goods ranking by storage period, the first 100, warehouse 1 (STAN_MAG)",
                  "Ranking - okres magazynowania", "0", "100", "310a"),
    goods_ranking("goods ranking by sales value over 365 days, the first 100, warehouse 1",
                  "Ranking - wartość sprzedaży", "1", "106", "310b"),
    # The cash-register sales buffers: the shortages over every read-out (301, no list filter)
    # and over the read-out with the most lines (302).
    dict(id="301", what="sales-buffer shortages over every read-out", db="demo-310.db",
         args=["report", "301", "--mode", "preview", "--out", "{out}"],
         form=(bench("analyses/qv_vr_drs_bench"), ["--sqlite-form", "{dir}"], "{dir}/301.sql",
               None), limit=1.3),
    dict(id="302", what="sales-buffer shortages of the largest read-out", db="demo-310.db",
         find=("select ID_DRSPAR as document from POZYCJA_DRSPAR group by ID_DRSPAR order by "
               "count(*) desc, ID_DRSPAR limit 1"),
         args=["report", "302", "--document", "{document}", "--mode", "preview", "--out",
               "{out}"],
         form=(bench("analyses/qv_vr_drs_bench"), ["--sqlite-form", "{dir}"], "{dir}/302.sql",
               None), limit=1.3),
    dict(id="60", what="VAT-RR invoices with their fund deductions, 2026 (REJ_DOK)",
         db="demo-310.db",
         args=["report", "60", "--from", "2026-01-01", "--to", "2026-12-31", "--context",
               "REJ_DOK", "--glo", "ID_MAGAZYNU=1", "--mode", "preview", "--out", "{out}"],
         form=(bench("farmer_eu_invoices/qv_wykaz_fak_rr_bench"), ["--sqlite-form", "{dir}"],
               "{dir}/60.sql", None), limit=1.3),
]


def database(name):
    path = os.path.join(data, name)
    if not os.path.exists(path):
        print(f"generating {path} (scale {SCALES[name]})", flush=True)
        subprocess.run([host, "demo-db", "--db", path, "--scale", str(SCALES[name])],
                       check=True, stdout=subprocess.DEVNULL)
    return path


def fill(items, **names):
    return [item.format(**names) for item in items]


def form_names(n):
    return dict(file=os.path.join(work, f"form-{n}.sql"), dir=os.path.join(work, f"form-{n}"))


def document(entry, n):
    """The document the form program named for the report (its "document" file)."""
    for line in open(entry["document"].format(**form_names(n))):
        report, number = line.split()
        if report == entry["id"]:
            return number
    sys.exit(f"the form program named no document for report {entry['id']}")


def found(entry, db):
    """The columns of the entry's "find" row by name (none without one)."""
    if "find" not in entry:
        return {}
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    con.create_collation("TSQL", lambda a, b: (a.encode() > b.encode()) - (a.encode() < b.encode()))
    cursor = con.execute(entry["find"])
    row = cursor.fetchone()
    names = [column[0] for column in cursor.description]
    con.close()
    if row is None:
        sys.exit(f"report {entry['id']}: {entry['db']} has nothing to run on")
    return {name: str(value) for name, value in zip(names, row)}


def statements(entry, db, n):
    program, args, read, taken = entry["form"]
    names = form_names(n)
    os.makedirs(names["dir"], exist_ok=True)
    subprocess.run([program, *fill(args, **names)], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, QV_BENCH_DB=db))
    lines = [line for line in open(read.format(**names)) if line.strip()]
    script = os.path.join(work, f"shell-{n}.sql")
    with open(script, "w") as out:
        out.writelines(lines[taken] if taken else lines)
    return script


def timed(args, pin):
    if pin:
        args = ["taskset", "-c", "0,1", *args]
    start = time.perf_counter()
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode()}")
    return seconds


def clear(folder, written):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("podglad-") or name == written:
            os.remove(os.path.join(folder, name))


def output(folder, written):
    """The pages of the preview, or the lines of the file an export wrote."""
    if written:
        path = os.path.join(folder, written)
        if not os.path.exists(path):
            sys.exit(f"the export wrote no {path}: see its host output")
        return f"{lines_of(path)} lines written"
    return f"{pages(folder)} pages"


def pages(folder):
    for name in sorted(os.listdir(folder)):
        if name.startswith("podglad-") and name.endswith(".pdf"):
            info = subprocess.run(["pdfinfo", os.path.join(folder, name)], capture_output=True,
                                  text=True).stdout
            return next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:"))
    sys.exit(f"the run wrote no preview in {folder}: see its host output")


def lines_of(path):
    with open(path, "rb") as f:
        return sum(1 for _ in f)


load = os.getloadavg()[0]
print(f"{os.cpu_count()} cores, load {load:.1f}; medians of {runs} interleaved runs; "
      f"databases in {data}")
failed = []
for n, entry in enumerate(REPORTS):
    if only and entry["id"] not in only:
        continue
    db = database(entry["db"])
    out = os.path.join(work, f"out-{n}")
    script = os.path.join(work, f"script-{n}.txt")
    with open(script, "w") as f:
        f.write(entry.get("script", ""))
    if "prepare" in entry:
        subprocess.run(["sqlite3", "-bail", db, ".load " + collation, entry["prepare"]],
                       check=True, stdout=subprocess.DEVNULL)
    sql = statements(entry, db, n)
    names = dict(out=out, script=script, **found(entry, db))
    if "document" in entry:
        names["document"] = document(entry, n)
    report = [host, *fill(entry["args"], **names), "--db", db]
    rows_file = os.path.join(work, f"rows-{n}.txt")
    shell = ["sqlite3", "-bail", db, ".load " + collation, ".output " + rows_file,
             ".read " + sql]
    for where in cores:
        pin = where == "2"
        ours, theirs = [], []
        for _ in range(runs):
            clear(out, entry.get("file"))
            ours.append(timed(report, pin))
            theirs.append(timed(shell, pin))
        r, s = statistics.median(ours), statistics.median(theirs)
        ratio = r / s
        label = "2 cores (taskset -c 0,1)" if pin else f"{os.cpu_count()} cores"
        print(f"report {entry['id']:>4} {entry['what']} on {entry['db']}, {label}: "
              f"{r:.2f} s, {output(out, entry.get('file'))}; sqlite3 shell {s:.2f} s, "
              f"{lines_of(rows_file)} rows; ratio {ratio:.2f} (limit {entry['limit']:.1f})",
              flush=True)
        if not pin and ratio > entry["limit"]:
            failed.append(f"report {entry['id']} {entry['what']}")
if failed:
    print("over the limit: " + "; ".join(failed))
sys.exit(1 if failed else 0)
PY
