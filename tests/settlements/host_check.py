#!/usr/bin/env python3
"""The settlement printouts run from the host on a new demo database.

Reports 101 to 106, 154 and 155 give non-empty PDFs; report 104's "Razem:" totals equal the sums
SQLite itself gives over ROZRACHUNEK_RAP_V. And the interest the host prints is recomputed:

For several settlements, report 102 (the demand letter, a variant with interest, the statutory
table and late payments charged) is run and every row's interest and the letter's total are
compared with the interest worked out here from the statutory rates written here by hand (the
stored periods of TABELA_ODSETEK_STOPA must be the same) and the payments (INTER_FIN_ROZRACH,
DOKUMENT_FINANSOWY). For every interest note, report 101 is run and
each line's interest is compared with the late payment's interest and the note's stored total
with the sum of its links; the total prints as the bare amount after "sumy:" and "Suma
odsetek:".

    host_check.py HOST_BINARY WORK_DIR
"""

import datetime
import os
import re
import shutil
import sqlite3
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal

FIRST_DAY = datetime.date(1800, 12, 28)  # day number 0
STATUTORY_RATES = [(datetime.date(2023, 10, 5), "11.25"), (datetime.date(2025, 7, 3), "10.75"),
                   (datetime.date(2025, 10, 9), "10.25")]
AMOUNT = re.compile(r"-?\d{1,3}(?: \d{3})*,\d{2}")
BARE_TOTAL = re.compile(r"\s*Suma odsetek:\s+" + AMOUNT.pattern + r"\s*$")
BARE_SENTENCE = re.compile(
    r"\s*sumy:\s+" + AMOUNT.pattern + r"\s+według podanego niżej zestawienia\.\s*$")


def day_number(date):
    return (date - FIRST_DAY).days


def tsql(a, b):
    a, b = a.rstrip(" ").lower(), b.rstrip(" ").lower()
    return (a > b) - (a < b)


def money(text):
    return Decimal(text.replace(" ", "").replace(",", "."))


def sum_of_rates(periods, after, up_to):
    total = Decimal(0)
    for i, (start, rate) in enumerate(periods):
        first = max(start, after + 1)
        last = min(periods[i + 1][0] - 1, up_to) if i + 1 < len(periods) else up_to
        if last >= first:
            total += rate * (last - first + 1)
    return total


def grosze(value):
    return (value / Decimal(36500)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def run(host, work, *words):
    result = subprocess.run([host, *words], cwd=work, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{' '.join(words)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def pdf_text(folder):
    pdf = os.path.join(folder, "podglad-0001.pdf")
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout


def every_report(host, work, db_path):
    """Every report prints pages with text; 104's totals are SQLite's own sums."""
    runs = {
        "101": ["--document", "0"], "102": ["--document", "0"], "103": ["--context", "ZEST_FIN"],
        "104": ["--context", "ZEST_FIN", "--from", "2025-01-01", "--to", "2026-12-31"],
        "105": ["--context", "ZEST_FIN"], "106": ["--context", "ZEST_FIN"],
        "154": ["--context", "QF_KontrahentRR"], "155": ["--context", "QF_CrmZest"],
    }
    db = sqlite3.connect(db_path)
    db.create_collation("TSQL", tsql)
    runs["101"][1] = str(db.execute(
        "select min(ID_NOTY) from INTER_FIN_ROZRACH where ID_NOTY > 0").fetchone()[0])
    runs["102"][1] = str(db.execute(
        "select min(ID_ROZRACHUNKU) from ROZRACHUNEK where POZOSTALO > 0").fetchone()[0])
    texts = {}
    for report, words in runs.items():
        out = os.path.join(work, f"report-{report}")
        run(host, work, "report", report, "--db", db_path, "--out", out, *words)
        texts[report] = pdf_text(out)
        if len(texts[report].split()) < 20:
            sys.exit(f"report {report} printed almost nothing:\n{texts[report]}")
    razem = [line for line in texts["104"].splitlines() if line.strip().startswith("Razem:")][-1]
    printed = [money(a) for a in AMOUNT.findall(razem)]
    first, last = day_number(datetime.date(2025, 1, 1)), day_number(datetime.date(2026, 12, 31))
    sums = db.execute(
        "select total(case when TYP_DOK='h' and TYP_DOKUM_HANDL='zakup' then -WARTOSC_BRUTTO "
        "end), total(case when TYP_DOK='h' and TYP_DOKUM_HANDL='sprzedaz' then WARTOSC_BRUTTO "
        "end), total(case when TYP_DOK='f' and TYP_DOKUM_HANDL='zakup' then "
        "ZNAK_SUM*-WARTOSC_BRUTTO end), total(case when TYP_DOK='f' and "
        "TYP_DOKUM_HANDL='sprzedaz' then ZNAK_SUM*WARTOSC_BRUTTO end) from ROZRACHUNEK_RAP_V "
        "where ID_FIRMY=1 and TYP_PLATNIKA='k' and DATA_WYSTAWIENIA between ? and ?",
        (first, last)).fetchone()
    d_zakup, d_sprzedaz, r_zakup, r_sprzedaz = (
        Decimal(str(v)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP) for v in sums)
    expected = [Decimal("0.00"), Decimal("0.00"), d_zakup, d_sprzedaz, r_zakup, r_sprzedaz,
                d_zakup - r_zakup, d_sprzedaz - r_sprzedaz,
                (d_sprzedaz - r_sprzedaz) - (d_zakup - r_zakup)]
    if printed != expected:
        sys.exit(f"report 104 Razem: {printed}, SQLite: {expected}")


def main():
    host, work = sys.argv[1], sys.argv[2]
    # A fresh folder: the printouts of an earlier run would be read in place of this run's.
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    db_path = os.path.join(work, "demo.db")
    run(host, work, "demo-db", "--db", db_path)
    every_report(host, work, db_path)
    script = os.path.join(work, "odsetki.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write('type ?NAZWAWARIANTU "Odsetki"\npress ?PAR:DRUKUJODSETKI\n'
                "press ?PAR:NALICZAJZAZAPLATY\npress ?BUTTONO\nwindow \"Tabele odsetek\"\n"
                'choose ?Browse "Odsetki ustawowe za opóźnienie"\npress ?Select\npress ?OK\n')
    run(host, work, "options", "102", "--db", db_path, "--script", script)

    db = sqlite3.connect(db_path)
    db.create_collation("TSQL", tsql)
    # The statutory table's rates as they changed, written here by hand: the letters' and notes'
    # interest is recomputed from these dates, and the database must hold the same periods.
    periods = [(day_number(start), Decimal(rate)) for start, rate in STATUTORY_RATES]
    stored = [(d, Decimal(str(r))) for d, r in db.execute(
        "select DATA_OD, STOPA from TABELA_ODSETEK_STOPA where ID_TABELI=1 order by DATA_OD")]
    if stored != periods:
        shown = [(str(FIRST_DAY + datetime.timedelta(days=d)), str(r)) for d, r in stored]
        sys.exit(f"stored rate periods {shown} are not {STATUTORY_RATES}")
    today = day_number(datetime.date.today())
    checked = 0

    settlements = db.execute(
        "select ID_ROZRACHUNKU, NUMER, TERMIN_PLATNOSCI, POZOSTALO from ROZRACHUNEK where "
        "NUMER like 'FV R/%' and POZOSTALO > 0 and TERMIN_PLATNOSCI < ? order by "
        "ID_ROZRACHUNKU limit 8", (today,)).fetchall()
    for sid, numer, due, remaining in settlements:
        total = Decimal(str(remaining)) * sum_of_rates(periods, due, today)
        for day, amount in db.execute(
                "select f.DATA, i.KWOTA from INTER_FIN_ROZRACH i join DOKUMENT_FINANSOWY f on "
                "f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO where "
                "i.ID_ROZRACHUNKU = ? and f.DATA > ?", (sid, due)):
            total += Decimal(str(amount)) * sum_of_rates(periods, due, day)
        expected = grosze(total)
        out = os.path.join(work, f"wezwanie-{sid}")
        run(host, work, "report", "102", "--db", db_path, "--document", str(sid), "--out", out)
        text = pdf_text(out)
        row = next(line for line in text.splitlines() if line.strip().startswith(numer + " "))
        printed = money(AMOUNT.findall(row)[-1])
        razem = next(line for line in text.splitlines() if line.strip().startswith("Razem:"))
        interest_total = money(AMOUNT.findall(razem)[-1])
        if printed != expected or interest_total != expected:
            sys.exit(f"{numer}: printed {printed} (total {interest_total}), expected {expected}")
        checked += 1

    prefixes = {True: 0, False: 0}
    for note, numer, stored in db.execute(
            "select ID_ROZRACHUNKU, NUMER, WARTOSC_BRUTTO from ROZRACHUNEK where TYP_DOK = 'n' "
            "and NUMER like 'NO R/%'").fetchall():
        links = db.execute(
            "select f.NUMER, i.KWOTA, i.SUMA_ODSETEK, h.TERMIN_PLATNOSCI, f.DATA from "
            "INTER_FIN_ROZRACH i join DOKUMENT_FINANSOWY f on f.ID_DOKUMENTU_FINANSOWEGO = "
            "i.ID_DOKUMENTU_FINANSOWEGO join ROZRACHUNEK h on h.ID_ROZRACHUNKU = i.ID_ROZRACHUNKU "
            "where i.ID_NOTY = ? and f.DATA > h.TERMIN_PLATNOSCI", (note,)).fetchall()
        out = os.path.join(work, f"nota-{note}")
        run(host, work, "report", "101", "--db", db_path, "--document", str(note), "--out", out)
        lines = pdf_text(out).splitlines()
        shown = [money(AMOUNT.findall(line)[-1]) for line in lines if "na kwotę" in line]
        expected = sorted(grosze(Decimal(str(k)) * sum_of_rates(periods, due, day))
                          for _, k, _, due, day in links)
        stored_links = sorted(Decimal(str(s)).quantize(Decimal("0.01")) for _, _, s, _, _ in links)
        if sorted(shown) != expected or stored_links != expected:
            sys.exit(f"{numer}: lines {shown}, stored {stored_links}, expected {expected}")
        # The company's default account, with its prefix when the note's switch is on (the
        # account prints above the first line, so a note without lines shows none).
        switch, prefix, lk, number = db.execute(
            "select n.CZY_PREFIKS, r.PREFIKS, r.LK, r.NUMER_RACHUNKU from ROZRACHUNEK n join "
            "RACHUNEK_FIRMY r on r.ID_FIRMY = n.ID_FIRMY and r.DOMYSLNY = 1 "
            "where n.ID_ROZRACHUNKU = ?", (note,)).fetchone()
        digits = (lk + number).replace(" ", "")
        account = digits[:2] + "".join(" " + digits[i:i + 4] for i in range(2, len(digits), 4))
        shown_account = (prefix or "") + account if switch == 1 else account
        if links:
            if shown_account not in [line.strip() for line in lines]:
                sys.exit(f"{numer}: the account line {shown_account!r} is not printed")
            prefixes[switch == 1] += 1
        suma = next(line for line in lines if "Suma odsetek:" in line)
        # The note's amount prints bare, with no currency after it.
        bare = [BARE_TOTAL] + ([BARE_SENTENCE] if links else [])
        for pattern in bare:
            if not any(pattern.match(line) for line in lines):
                sys.exit(f"{numer}: no line {pattern.pattern!r}:\n" + "\n".join(lines))
        if money(AMOUNT.findall(suma)[-1]) != Decimal(str(stored)).quantize(Decimal("0.01")):
            sys.exit(f"{numer}: total {suma.strip()} is not the stored {stored}")
        if links and sum(expected) != Decimal(str(stored)).quantize(Decimal("0.01")):
            sys.exit(f"{numer}: stored {stored} is not the sum of its lines {sum(expected)}")
        checked += 1
    if not all(prefixes.values()):
        sys.exit(f"notes with and without the account prefix: {prefixes}")
    print(f"interest checked on {checked} printouts")


if __name__ == "__main__":
    main()
