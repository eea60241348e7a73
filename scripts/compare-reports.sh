#!/usr/bin/env bash
# Runs every report of the default demo database from two host binaries and compares what they
# printed and wrote:
#
#   bash scripts/compare-reports.sh OLD_HOST NEW_HOST [WORK_DIR]
#
# The old host makes the demo database once (`demo-db`, the default seed and scale; with
# QV_COMPARE_DB_HOST=new the new host makes it, for a change that adds to the schema); every case
# then runs on its own copy of it, once per host, each host in its own folder with its own
# output, temporary and configuration folders. A case is one report id of the database's RAPORT
# table run through `report` (with a demo document of its kind for a document printout, in text
# mode too where the report offers it), or one exported entry that writes files, run through
# `call`. For each case the script compares the host's standard output and error (the case's
# folder written as @CASE@), its exit code, every file written (a PDF as its `pdftotext -layout`
# text, any other file byte for byte) and the database afterwards (`sqlite3 .dump`).
#
# What truly varies from run to run and is therefore not compared:
#   - the PDFs' own metadata (creation date, document id): only their text is compared;
#   - the folder of the case, in the host's messages and in the files (replaced by @CASE@).
#
# One line per case, "same" or "DIFFERS" with an excerpt of the difference; the exit code is 0
# only when every case is the same. The work folder (a new temporary one by default) keeps both
# sides of every case: WORK_DIR/old/CASE and WORK_DIR/new/CASE, and the compared forms in
# WORK_DIR/{old,new}/CASE.seen. QV_COMPARE_JOBS sets how many cases run at once (default 4);
# QV_COMPARE_CASES, an extended regular expression, keeps only the cases whose name matches it
# (e.g. '^(11|47)(-|$)').
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 OLD_HOST NEW_HOST [WORK_DIR]" >&2
    exit 2
fi
for program in pdftotext sqlite3; do
    command -v "$program" >/dev/null || { echo "$0: $program is needed" >&2; exit 2; }
done
old_host=$(realpath "$1")
new_host=$(realpath "$2")
for host in "$old_host" "$new_host"; do
    [[ -x $host ]] || { echo "$0: $host is not an executable" >&2; exit 2; }
done
work=${3:-$(mktemp -d "${TMPDIR:-/tmp}/compare-reports.XXXXXX")}
mkdir -p "$work"
work=$(realpath "$work")
rm -rf "$work/old" "$work/new" "$work/scripts" "$work/results" "$work/demo.db"
mkdir -p "$work/old" "$work/new" "$work/scripts" "$work/results"
jobs=${QV_COMPARE_JOBS:-4}

db="$work/demo.db"
db_host=$old_host
[[ ${QV_COMPARE_DB_HOST:-old} == new ]] && db_host=$new_host
"$db_host" demo-db --db "$db" >/dev/null

# The first value a statement gives on the demo database (the schema's own collation is not
# known to the sqlite3 shell: text comparisons say `collate binary`).
first() { sqlite3 "$db" "$1" | head -n 1; }
trade() { # smallest and largest trade document of a signature in the first company
    first "select $1(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join
           TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and
           (t.SYGNATURA collate binary) = '$2'"
}
correction() { # smallest and largest correction of an invoice of a signature (past the invoice)
    first "select $1(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join DOKUMENT_HANDLOWY o
           on o.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOK_ORYGINALNEGO join TYP_DOKUMENTU_HANDLOWEGO t
           on t.ID_TYPU = o.ID_TYPU where d.ID_FIRMY = 1 and (t.SYGNATURA collate binary) = '$2'
           and d.ID_DOKUMENTU_HANDLOWEGO <> o.ID_DOKUMENTU_HANDLOWEGO"
}
warehouse() {
    first "select $1(d.ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY d join
           TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and
           (t.SYGNATURA collate binary) = '$2'"
}
financial() {
    first "select $1(d.ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY d join
           TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and
           (t.SYGNATURA collate binary) = '$2' and (d.SYM_WAL collate binary) in ('', 'PLN')"
}
order() { # an order of the demo by its number
    first "select min(ID_ZAMOWIENIA) from ZAMOWIENIE where (NUMER collate binary) = '$1'"
}
cash_report() {
    first "select ID_RAPORTU_KB from RAPORT_KAS_BANK where (NUMER collate binary) = '$1'"
}

# Every case: a name, then the host's arguments, tab-separated. The host adds --db and --out.
cases="$work/cases.tsv"
: >"$cases"
add() {
    local IFS=$'\t'
    echo "$*" >>"$cases"
}
script_file() { # script_file NAME TEXT: a script of the scripted user
    printf '%b' "$2" >"$work/scripts/$1"
    echo "$work/scripts/$1"
}

# The demo documents of each document printout: the first and last of their kind, where the
# kind has its own cases at the end of the demo data.
declare -A documents=(
    [1]="$(trade min FV) $(trade max FV) $(trade min FW) $(trade min FUE) $(trade min FN)"
    [2]="$(warehouse min WZk) $(warehouse max WZk) $(warehouse min PZk)"
    [3]="$(warehouse min WZ) $(warehouse max WZ) $(warehouse min MW)"
    [4]="$(warehouse min PZ) $(warehouse max PZ) $(warehouse min MP)"
    [5]="$(trade min PR) $(trade max PR)"
    [14]="$(trade min FVk) $(trade max FVk) $(trade min PRk)"
    [15]="$(warehouse min MW) $(warehouse max MW)"
    [16]="$(warehouse min MP) $(warehouse max MP)"
    [23]="$(trade min RZ)"
    [26]="$(first 'select min(ID_ZLECENIA) from ZLECENIE_PRODUKCYJNE')"
    [45]="$(trade min FR)"
    [46]="$(correction min FR) $(correction max FR)"
    [48]="$(trade min FZUE)"
    [49]="$(correction min FZUE) $(correction max FZUE)"
    [53]="$(warehouse min PZk) $(warehouse max PZk)"
    [54]="$(warehouse min RO) $(warehouse max RO)"
    [56]="$(warehouse min WZ) $(warehouse max WZ)"
    [57]="$(warehouse min PZ) $(warehouse max PZ)"
    [58]="$(trade min FZ) $(trade max FZ)"
    [101]="$(first 'select min(ID_NOTY) from INTER_FIN_ROZRACH where ID_NOTY > 0')
           $(first "select min(ID_ROZRACHUNKU) from ROZRACHUNEK where (TYP_DOK collate binary) = 'n'")
           $(first "select max(ID_ROZRACHUNKU) from ROZRACHUNEK where (TYP_DOK collate binary) = 'n'")"
    [102]="$(first "select min(ID_ROZRACHUNKU) from ROZRACHUNEK where ID_FIRMY = 1 and
                    (RODZAJ collate binary) = 'N' and POZOSTALO > 0")"
    [111]="$(financial min KP) $(financial min KW)"
    [113]="$(financial min K)"
    [115]="$(cash_report 'RKW 03/2025')"
    [116]="$(cash_report 'WBK 03/2025')"
    [201]="$(order 'ZO/W/1/2026')"
    [202]="$(order 'ZD/W/1/2026')"
    [203]="$(order 'ZO/W/1/2026')"
    [204]="$(order 'ZO/W/2/2026')"
    [207]="$(order 'ZO/W/3/2026')"
    [205]="$(order 'ZO/W/1/2026')"
    [210]="1 2"
    [121]="$(first "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where NUMER like 'INW %'")"
    [122]="$(first "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where NUMER like 'INW %'")"
    [123]="$(first "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where NUMER like 'INW %'")"
    [131]="$(first 'select min(ID_ARTYKULU) from ARTYKUL where ID_MAGAZYNU = 1')"
    [190]="$(first 'select min(ID_PRZECENY) from PRZECENA') $(first 'select max(ID_PRZECENY) from PRZECENA')"
)
# The launch context a document printout is run from, where the document's list gives one.
declare -A contexts=([2]=QD_WZk [3]=QD_WZ [47]=QD_FV_S [54]=QD_WZ [58]=QD_FV_Z [103]=ZEST_FIN
    [104]=ZEST_FIN [105]=ZEST_FIN [106]=ZEST_FIN [114]=REJ_DOK [154]=QF_KontrahentRR
    [155]=QF_CrmZest [206]=REJ_DOK [8]=STAN_MAG [20]=STAN_MAG [21]=STAN_MAG)
# Extra arguments of a report that needs more than a document to print something.
declare -A extras=(
    [112]="--document	$(financial min PW)	--id-string	PW"
    [117]="--document	$(financial min PO)	--id-string	PO"
    [104]="--from	2025-01-01	--to	2026-12-31"
    [201]="--id-string	ZO/W/1/2026	--glo	ID_MAGAZYNU=1"
    [202]="--id-string	ZD/W/1/2026	--glo	ID_MAGAZYNU=1"
    [203]="--id-string	ZO/W/1/2026	--glo	ID_MAGAZYNU=1"
    [205]="--id-string	ZO/W/1/2026	--glo	ID_MAGAZYNU=1"
    [204]="--id-string	ZO/W/2/2026	--glo	ID_MAGAZYNU=1"
    [207]="--id-string	ZO/W/3/2026	--glo	ID_MAGAZYNU=1"
)
desk=$(first "select ID_RACHUNKU_KASY from RAPORT_KAS_BANK where (NUMER collate binary) = 'RKW 03/2025'")
extras+=(
    [118]="--id-string	k	--id-long	$desk	--filter	RAPKB:ID_RACHUNKU_KASY=$desk"
    [47]="--mark	4=$(trade min FV)"
)
# The order reports: the order list of the first warehouse's 2026, the orders and reservations of
# its articles, and the history of its article with the most order positions.
busy_article=$(first "select p.ID_ARTYKULU from POZYCJA_ZAMOWIENIA p join ZAMOWIENIE z on
                      z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA where z.ID_MAGAZYNU = 1
                      group by p.ID_ARTYKULU order by count(*) desc, p.ID_ARTYKULU limit 1")
extras+=(
    [206]="--from	2026-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"
    [208]="--glo	ID_MAGAZYNU=1"
    [209]="--id-long	${busy_article:-0}	--glo	ID_MAGAZYNU=1"
)
# The stock reports of the first warehouse: its stock, its stocktaking, the quantity-value
# statements over the demo's two years.
extras+=(
    [8]="--from	2025-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"
    [20]="--from	2025-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"
    [21]="--glo	ID_MAGAZYNU=1"
    [121]="--glo	ID_MAGAZYNU=1"
    [122]="--glo	ID_MAGAZYNU=1"
    [123]="--glo	ID_MAGAZYNU=1"
    [131]="--glo	ID_MAGAZYNU=1"
)
# The delivery liquidity analysis of both stored analyses, and the returns to customers of the
# first warehouse's articles from the stock catalogue, over the whole range.
documents+=(
    [50]="$(first 'select min(ID_ANALIZY) from ANALIZA_PLYNNOSCI') $(first 'select max(ID_ANALIZY) from ANALIZA_PLYNNOSCI')"
)
contexts+=([50]=STAN_MAG [22]=STAN_MAG)
extras+=(
    [50]="--glo	ID_MAGAZYNU=1"
    [22]="--glo	ID_MAGAZYNU=1"
)
# The state of deliveries of the first warehouse, from its stock catalogue.
extras+=([59]="--glo	ID_MAGAZYNU=1")
raks=$(script_file raks.txt 'key F9\nwindow "Eksport dokumentów do programu RAKS"\ntype ?NazwaPliku raks.dbf\npress ?Zatwierdz\nwindow "Zakres dat"\ndefault\nwindow Kasy\ndefault\nwindow "Rachunki firmy"\ndefault\nanswer\npress ?CLOSE\n')
hurt=$(script_file hurt.txt 'key F9\ntype ?NazwaPliku hurt.dbf\npress ?Zatwierdz\nanswer\npress ?CLOSE\n')
rejestr=$(script_file rejestr.txt 'press ?Drukuj\nfile eksp2vem.vmx\nwindow "Zakres dat"\ndefault\nanswer\n')
extras[34]="--from	2026-03-01	--to	2026-03-31	--script	$raks"
extras[36]="--filter	DOKH:DATA_WYSTAWIENIA >= 82243	--script	$hurt"
extras[25]="--from	2025-03-04	--to	2025-03-31	--script	$rejestr"
# The turnover summary of the first warehouse over the demo's two years.
extras[17]="--from	2025-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"
# The issue-document register of the first warehouse's 2026 from the report catalogue.
contexts[24]=ANAL_SPRZ
extras[24]="--from	2026-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"
# The user ranking and the staff turnover over the demo's two years; the activity register from
# the report catalogue.
extras[152]="--from	2025-01-01	--to	2026-12-31"
extras[153]="--from	2025-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"
contexts[151]=QF_AktywnoscRR
extras[151]="--from	2026-12-01	--to	2026-12-31"
# The document registers print over the current warehouse's row.
extras[12]="--from	2025-01-01	--to	2025-12-31	--glo	ID_MAGAZYNU=1"
extras[13]="--from	2025-01-01	--to	2025-12-31	--glo	ID_MAGAZYNU=1"
# The cash-register sales buffers of the first and the last read-out (a database without
# read-outs runs them on none).
documents+=(
    [302]="$(first 'select min(ID_DRSPAR) from DRSPAR' 2>/dev/null || true) $(first 'select max(ID_DRSPAR) from DRSPAR' 2>/dev/null || true)"
    [303]="$(first 'select min(ID_DRSPAR) from DRSPAR' 2>/dev/null || true) $(first 'select max(ID_DRSPAR) from DRSPAR' 2>/dev/null || true)"
)
# The list of VAT-RR invoices of 2026 from the catalogue of registers, over the current
# warehouse's row.
contexts[60]=REJ_DOK
extras[60]="--from	2026-01-01	--to	2026-12-31	--glo	ID_MAGAZYNU=1"

range=(--from 2025-01-01 --to 2025-12-31)
text_modes=" $(sqlite3 "$db" 'select ID_RAPORTU from RAPORT where TRYBY_TEKSTOWE = 1' | tr '\n' ' ') "
while read -r id; do
    base=(report "$id")
    [[ -n ${contexts[$id]:-} ]] && base+=(--context "${contexts[$id]}")
    if [[ -n ${extras[$id]:-} ]]; then
        IFS=$'\t' read -r -a more <<<"${extras[$id]}"
        base+=("${more[@]}")
    elif [[ -z ${documents[$id]:-} ]]; then
        base+=("${range[@]}")
    fi
    if [[ -n ${documents[$id]:-} ]]; then
        for document in ${documents[$id]}; do
            add "$id-doc$document" "${base[@]}" --document "$document"
            [[ $text_modes == *" $id "* ]] &&
                add "$id-doc$document-text" "${base[@]}" --document "$document" --text-mode
        done
    else
        add "$id" "${base[@]}"
        [[ $text_modes == *" $id "* ]] && add "$id-text" "${base[@]}" --text-mode
    fi
done < <(sqlite3 "$db" 'select ID_RAPORTU from RAPORT order by ID_RAPORTU')

# The exported entries that write files and have no report id.
vemor=$(script_file vemor.txt 'window "Eksport dokumentów do programu Vemor"\npress ?Zatwierdz\nanswer Yes\nanswer\n')
add call-EKSPORTDOVEMORA call EKSPORTDOVEMORA --from 2025-03-01 --to 2025-03-31 --script "$vemor"
heller_ids=$(first "select group_concat(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where
                    ID_FIRMY = 1 and DATA_WYSTAWIENIA between 81878 and 81908")
heller=$(script_file heller.txt 'window "Eksport do Handlowego-Hellera SA"\ntype ?KATALOG @CASE@/out\npress ?Generuj\nanswer\n')
add call-EKSPORTDOHELLERA call EKSPORTDOHELLERA --mark "4=$heller_ids" --script "$heller"
payment=$(first "select min(ID_ROZRACHUNKU) from ROZRACHUNEK where ID_FIRMY = 1 and
                 (RODZAJ collate binary) = 'Z' and POZOSTALO > 0 and
                 (SYM_WAL collate binary) in ('', 'PLN')")
add call-POLECENIEPRZELEWU call POLECENIEPRZELEWU "$payment" --glo ID_KONTA_BANKOWEGO=1
add call-REJESTRDORAKSA_PRE call REJESTRDORAKSA_PRE x.dbf --script \
    "$(script_file pre.txt 'type ?NazwaPliku inny.dbf\npress ?Zatwierdz\n')"
add call-REJESTRDORAKSA_WAR call REJESTRDORAKSA_WAR 34 0 --script \
    "$(script_file war.txt 'type ?NAZWAWARIANTU Nowy\npress ?OK\n')"
# The document registers from their lists: the list's filter and order, the access filter.
add 12-list report 12 --context QD_ZEST_DM --filter "DOKMAG:DATA between 81819 and 81849" \
    --order DOKMAG:KONTRAHENT --glo ID_MAGAZYNU=1
add 13-list report 13 --context QD_ZEST_DH --filter "DOKH:FORMA_PLATNOSCI = 'gotówka'" \
    --access-filter "HANDLOWE=a.TYP_DOKUMENTU='z'" --glo ID_MAGAZYNU=1
# The sales buffers' shortages over the read-outs of one register, from the read-out list.
add 301-list report 301 --filter "DRS:ECR_NAZWA = 'KASA1'"
# The returns to suppliers of the first warehouse's articles: the demo's variant of 22.
dostawcy=$(script_file dostawcy.txt 'choose ?NAZWA_WARIANTU "Zwroty do dostawców"\nkey F9\npress ?CLOSE\n')
add 22-dostawcy report 22 --context STAN_MAG --glo ID_MAGAZYNU=1 --script "$dostawcy"
add demo demo
if [[ -n ${QV_COMPARE_CASES:-} ]]; then
    grep -E -- "^(${QV_COMPARE_CASES})"$'\t' "$cases" >"$cases.kept" || true
    mv "$cases.kept" "$cases"
fi

# run_side SIDE HOST CASE ARGS...: one host's run of a case in WORK/SIDE/CASE.
run_side() {
    local side=$1 host=$2 name=$3
    shift 3
    local dir="$work/$side/$name"
    mkdir -p "$dir/out" "$dir/tmp" "$dir/home/.config"
    cp "$db" "$dir/demo.db"
    local arguments=()
    for argument in "$@"; do
        arguments+=("${argument//@CASE@/$dir}")
    done
    # The script files name the case's folder as @CASE@: each side gets its own copy.
    for i in "${!arguments[@]}"; do
        if [[ ${arguments[$i]} == "$work/scripts/"* ]]; then
            sed "s|@CASE@|$dir|g" "${arguments[$i]}" >"$dir/script.txt"
            arguments[$i]="$dir/script.txt"
        fi
    done
    local status=0
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dir/home" \
        XDG_CONFIG_HOME="$dir/home/.config" TMPDIR="$dir/tmp" \
        timeout 600 "$host" "${arguments[@]}" --db "$dir/demo.db" --out "$dir/out" \
        >"$dir/stdout" 2>"$dir/stderr" </dev/null) || status=$?
    echo "$status" >"$dir/exit-code"
}

# seen SIDE CASE: the compared form of a side's run in WORK/SIDE/CASE.seen.
seen() {
    local dir="$work/$1/$2" to="$work/$1/$2.seen"
    rm -rf "$to"
    mkdir -p "$to/files"
    for part in stdout stderr exit-code; do
        sed "s|$dir|@CASE@|g" "$dir/$part" >"$to/$part"
    done
    sqlite3 "$dir/demo.db" .dump | sed "s|$dir|@CASE@|g" >"$to/database.sql"
    (cd "$dir" && find out tmp home -type f | sort) | while read -r file; do
        mkdir -p "$to/files/$(dirname "$file")"
        if [[ $file == *.pdf ]]; then
            pdftotext -layout "$dir/$file" "$to/files/$file.txt" 2>/dev/null ||
                echo "pdftotext failed" >"$to/files/$file.txt"
        else
            sed "s|$dir|@CASE@|g" "$dir/$file" >"$to/files/$file"
        fi
    done
}

compare_case() {
    local line=$1 name
    local -a fields
    IFS=$'\t' read -r -a fields <<<"$line"
    name=${fields[0]}
    run_side old "$old_host" "$name" "${fields[@]:1}"
    run_side new "$new_host" "$name" "${fields[@]:1}"
    seen old "$name"
    seen new "$name"
    local result="$work/results/$name"
    if diff -r "$work/old/$name.seen" "$work/new/$name.seen" >"$result.diff" 2>&1; then
        echo "same" >"$result"
    else
        { echo "DIFFERS"; sed "s|$work/||g" "$result.diff" | head -n 12 | sed 's/^/    /'; } \
            >"$result"
    fi
}
export -f run_side seen compare_case
export work db old_host new_host

tr '\n' '\0' <"$cases" | xargs -0 -P "$jobs" -I {} bash -c 'compare_case "$1"' _ {}

total=0 different=0
while IFS=$'\t' read -r name _; do
    verdict=$(head -n 1 "$work/results/$name" 2>/dev/null || echo "DIFFERS (not run)")
    printf '%-28s %s\n' "$name" "$verdict"
    total=$((total + 1))
    if [[ $verdict != same ]]; then
        tail -n +2 "$work/results/$name" 2>/dev/null || true
        different=$((different + 1))
    fi
done <"$cases"
echo "$total cases, $different differ; both sides in $work"
[[ $different -eq 0 ]]
