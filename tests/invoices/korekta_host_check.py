#!/usr/bin/env python3
"""The correcting invoice printout from the host on the demo database.

Usage: korekta_host_check.py QUORVANE

Makes the demo database, previews report 14 on every kind of demo correction (the currency
ones answering the currency question both ways), once under the launch context QD_WZk on a
warehouse correction, and once by e-mail through Outlook, whose message is read with Python's
e-mail parser (To the payer's address, Subject the title). For a first and a second correction
it recomputes, from the positions alone, the value of the correction by rate (after minus
before) and the before total (the corrected document's positions), and compares them with the
printed PDF read by pdftotext. Exits 1 on the first difference.
"""

import os
import re
import sqlite3
import subprocess
import sys
import tempfile
from email import policy
from email.parser import BytesParser

AMOUNT = r"-?\d{1,3}(?: \d{3})*,\d\d"


def connect(path):
    db = sqlite3.connect(path)
    db.create_collation("TSQL", lambda a, b: (a.rstrip().lower() > b.rstrip().lower()) -
                        (a.rstrip().lower() < b.rstrip().lower()))
    return db


def one(db, sql):
    row = db.execute(sql).fetchone()
    return row[0] if row else None


def money(text):
    return round(float(text.replace(" ", "").replace(",", ".")), 2)


def run(host, work, name, document, steps="", extra=()):
    out = os.path.join(work, name)
    args = [host, "report", "14", "--db", os.path.join(work, "demo.db"), "--document",
            str(document), "--out", out, *extra]
    if steps:
        script = os.path.join(work, name + ".txt")
        with open(script, "w", encoding="utf-8") as handle:
            handle.write(steps)
        args += ["--script", script]
    result = subprocess.run(args, capture_output=True, text=True, cwd=work)
    if result.returncode != 0 or "Response: 1" not in result.stdout:
        raise AssertionError(f"{name}: {result.stdout}{result.stderr}")
    return out


def pdf_text(folder):
    pdf = os.path.join(folder, "podglad-0001.pdf")
    if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
        raise AssertionError(f"no PDF in {folder}")
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          text=True).stdout


def correction_value(text):
    """The printed rows of "Wartość korekty": rate -> (net, VAT, gross)."""
    rows = {}
    section = text.split("Wartość korekty", 1)[1].split("OGÓŁEM", 1)[0]
    pattern = re.compile(rf"({AMOUNT})\s+(\S+)\s+({AMOUNT})\s+({AMOUNT})\s*$")
    for line in section.splitlines():
        match = pattern.search(line)
        if match:
            rows[match.group(2)] = tuple(money(match.group(i)) for i in (1, 3, 4))
    return rows


def recomputed_value(db, correction, corrected):
    def sums(document):
        out = {}
        for code, net, gross in db.execute(
                "select KOD_VAT, sum(WARTOSC_NETTO), sum(WARTOSC_BRUTTO) from "
                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO=? group by KOD_VAT",
                (document,)):
            out[code.strip()] = (net, gross)
        return out
    after, before = sums(correction), sums(corrected)
    rows = {}
    for code in set(after) | set(before):
        net = round(after.get(code, (0, 0))[0] - before.get(code, (0, 0))[0], 2)
        gross = round(after.get(code, (0, 0))[1] - before.get(code, (0, 0))[1], 2)
        if net != 0 or gross != 0:
            rows[code] = (net, round(gross - net, 2), gross)
    return rows


def before_total(text):
    line = next(l for l in text.splitlines() if "RAZEM WARTOŚĆ PIERWOTNA FAKTURY" in l)
    return [money(a) for a in re.findall(AMOUNT, line)]


def main(host):
    problems = []
    with tempfile.TemporaryDirectory(prefix="qv_korekta_") as work:
        subprocess.run([host, "demo", "--db", os.path.join(work, "demo.db"), "--out",
                        os.path.join(work, "demo")], capture_output=True, check=True, cwd=work)
        db = connect(os.path.join(work, "demo.db"))
        base = ("select min(k.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY k join "
                "DOKUMENT_HANDLOWY o on o.ID_DOKUMENTU_HANDLOWEGO=k.ID_DOK_ORYGINALNEGO join "
                "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU=o.ID_TYPU join "
                "TYP_DOKUMENTU_HANDLOWEGO tk on tk.ID_TYPU=k.ID_TYPU where k.DOK_KOREKTY=1 and "
                "k.ID_FIRMY=1 and ")
        second = one(db, base + "k.ID_DOK_KORYGOWANEGO<>k.ID_DOK_ORYGINALNEGO and "
                     "o.ID_DOK_KORYGOWANEGO=o.ID_DOKUMENTU_HANDLOWEGO")
        first = one(db, f"select ID_DOK_KORYGOWANEGO from DOKUMENT_HANDLOWY where "
                    f"ID_DOKUMENTU_HANDLOWEGO={second}")
        kinds = {
            "first": (first, "Faktura VAT korygująca nr", ""),
            "second": (second, "Faktura VAT korygująca nr", ""),
            "return": (one(db, base + "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
                           "where p.ID_DOK_HANDLOWEGO=k.ID_DOKUMENTU_HANDLOWEGO and "
                           "p.RODZAJ_POZYCJI='P') and tk.SYGNATURA='FVk'"),
                       "(Bank i rachunek nabywcy)", ""),
            "prk": (one(db, base + "tk.SYGNATURA='PRk'"), "Zwrot do paragonu nr", ""),
            "fw-euro": (one(db, base + "t.SYGNATURA='FW'"), "Faktura walutowa korygująca nr",
                        "window Drukuj\nkey F9\nanswer EUR\npress ?CLOSE\n"),
            "fw-zloty": (one(db, base + "t.SYGNATURA='FW'"), "DO ZAPŁATY:",
                         "window Drukuj\nkey F9\nanswer PLN\npress ?CLOSE\n"),
            "fue-euro": (one(db, base + "t.SYGNATURA='FUE'"), "Faktura VAT WE korygująca nr",
                         "window Drukuj\nkey F9\nanswer EUR\npress ?CLOSE\n"),
            "fue-zloty": (one(db, base + "t.SYGNATURA='FUE'"), "zł",
                          "window Drukuj\nkey F9\nanswer PLN\npress ?CLOSE\n"),
            "final": (one(db, base + "o.ID_FZAL_ORG>0 and k.ID_FZAL_ORG=0 and "
                          "o.ID_DOKUMENTU_HANDLOWEGO=k.ID_DOK_KORYGOWANEGO"),
                      "PO UWZGLĘDNIENIU FAKTUR DO ZALICZEK", ""),
            "advance": (one(db, base.replace("min(", "max(") + "k.ID_FZAL_ORG>0 and exists (select 1 from "
                            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
                            "p.ID_DOK_HANDLOWEGO=k.ID_DOKUMENTU_HANDLOWEGO)"),
                        "Zwrot części należności", ""),
            "grouped": (one(db, base + "k.GRUPOWANIE=1"), "Po korekcie", ""),
        }
        texts = {}
        for name, (document, says, steps) in kinds.items():
            if document is None:
                problems.append(f"{name}: no such correction in the demo database")
                continue
            try:
                texts[name] = pdf_text(run(host, work, name, document, steps))
            except AssertionError as error:
                problems.append(str(error))
                continue
            if says not in texts[name]:
                problems.append(f"{name} ({document}): {says!r} not printed")
            print(f"{name}: document {document}, {len(texts[name])} characters")
        if "fue-zloty" in texts and "EUR" in texts["fue-zloty"].split("DO ZAPŁATY:")[1][:40]:
            problems.append("fue-zloty: the amount to pay is not in złoty")

        # The warehouse correction leads to its trade correction.
        wzk = one(db, f"select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
                  f"ID_DOKUMENTU_HANDLOWEGO={second}")
        number = one(db, f"select NUMER from DOKUMENT_HANDLOWY where "
                     f"ID_DOKUMENTU_HANDLOWEGO={second}")
        try:
            text = pdf_text(run(host, work, "wzk", wzk, "", ("--context", "QD_WZk")))
            if number not in text:
                problems.append(f"QD_WZk {wzk}: {number} not printed")
        except AssertionError as error:
            problems.append(str(error))

        # The value of the correction and the before total, recomputed.
        for name in ("first", "second"):
            document, _, _ = kinds[name]
            corrected = one(db, f"select ID_DOK_KORYGOWANEGO from DOKUMENT_HANDLOWY where "
                            f"ID_DOKUMENTU_HANDLOWEGO={document}")
            printed = correction_value(texts.get(name, "Wartość korekty OGÓŁEM"))
            expected = recomputed_value(db, document, corrected)
            if printed != expected:
                problems.append(f"{name}: Wartość korekty {printed}, recomputed {expected}")
            net, gross = db.execute(
                "select round(sum(WARTOSC_NETTO),2), round(sum(WARTOSC_BRUTTO),2) from "
                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO=?",
                (corrected,)).fetchone()
            total = before_total(texts.get(name, "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"))
            if total != [net, round(gross - net, 2), gross]:
                problems.append(f"{name}: before total {total}, recomputed {[net, gross]}")
            print(f"{name}: value {printed}, before total {total}")

        # The Outlook route.
        folder = os.path.join(work, "mail")
        subprocess.run([host, "report", "14", "--db", os.path.join(work, "demo.db"),
                        "--document", str(second), "--mode", "email", "--mail-client",
                        "Microsoft Outlook", "--out", folder], capture_output=True, cwd=work)
        payer = one(db, f"select k.ADRES_EMAIL from KONTRAHENT k join DOKUMENT_HANDLOWY d on "
                    f"d.ID_PLATNIKA=k.ID_KONTRAHENTA where d.ID_DOKUMENTU_HANDLOWEGO={second}")
        messages = [os.path.join(root, f) for root, _, files in os.walk(folder) for f in files
                    if f.endswith(".eml")]
        if len(messages) != 1:
            problems.append(f"e-mail: {len(messages)} messages")
        else:
            with open(messages[0], "rb") as handle:
                message = BytesParser(policy=policy.default).parse(handle)
            title = f"Faktura VAT korygująca nr {number}"
            if str(message["To"]) != (payer or "").strip() or str(message["Subject"]) != title:
                problems.append(f"e-mail: To {message['To']!r}, Subject {message['Subject']!r}")
            print(f"e-mail: To {message['To']}, Subject {message['Subject']}")
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(os.path.abspath(sys.argv[1])))
