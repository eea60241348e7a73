#!/usr/bin/env python3
"""The advance chains' invoices from the host on the demo database.

Usage: zaliczki_host_check.py QUORVANE

Makes the demo database and previews report 1 on every document of its advance chains (the
net and gross chains in złoty, the chain in euro): a first advance invoice prints sections B
and C, a further one A, B and C, a final invoice A and C. For each final invoice it recomputes
from DOKUMENT_HANDLOWY alone what it still takes (its total less what its chain's advance
invoices received) and what remains of it (its total less what was paid), and compares them
and their amounts in words (Polish words made here) with the printed PDF read by pdftotext.
Then it prints a final invoice with 3 copies, ORYGINAŁ and KOPIA ticked in the print window:
four prints of one copy each, captioned ORYGINAŁ, KOPIA, KOPIA, KOPIA. Last, with
"BlokDokHanPoDruk" = "Tak", a refused printout leaves the invoice unlocked and a print locks
it, read back with `quorvane sql`. Exits 1 on the first difference.
"""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

AMOUNT = r"-?\d{1,3}(?: \d{3})*,\d\d"

HEADING_A = "Zestawienie otrzymanych wcześniej części należności"
HEADING_B = "Pobrana część należności"
HEADING_C_ADVANCE = "Wartość pobranej części należności"
HEADING_C_OTHER = "Wartość po uwzględnieniu wcześniej otrzymanych części należności"

UNITS = ["zero", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem",
         "dziewięć", "dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście",
         "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"]
TENS = ["", "", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt",
        "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"]
HUNDREDS = ["", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset",
            "osiemset", "dziewięćset"]


def form(n, one, few, many):
    """The noun after the number n: 1 one, 2-4 (not 12-14) few, otherwise many."""
    if n == 1:
        return one
    if n % 10 in (2, 3, 4) and n % 100 not in (12, 13, 14):
        return few
    return many


def below_thousand(n):
    words = []
    if n >= 100:
        words.append(HUNDREDS[n // 100])
        n %= 100
    if n >= 20:
        words.append(TENS[n // 10])
        n %= 10
    if n > 0:
        words.append(UNITS[n])
    return words


def number_words(n):
    if n == 0:
        return "zero"
    words = []
    for scale, forms in ((1000000, ("milion", "miliony", "milionów")),
                         (1000, ("tysiąc", "tysiące", "tysięcy"))):
        count, n = divmod(n, scale)
        if count:
            if count > 1:
                words.append(number_words(count))
            words.append(form(count, *forms))
    if n:
        words += below_thousand(n)
    return " ".join(words)


def in_words(amount, currency):
    """The amount in words as an invoice writes it: złoty and grosze, or a currency's
    symbol and hundredths."""
    cents = round(abs(amount) * 100)
    whole, rest = divmod(cents, 100)
    text = ("minus " if amount < 0 and cents else "") + number_words(whole)
    if currency:
        return f"{text} {currency} {rest:02d}/100"
    return (f"{text} {form(whole, 'złoty', 'złote', 'złotych')} {number_words(rest)} "
            f"{form(rest, 'grosz', 'grosze', 'groszy')}")


def money(text):
    return round(float(text.replace(" ", "").replace(",", ".")), 2)


def connect(path):
    db = sqlite3.connect(path)
    db.create_collation("TSQL", lambda a, b: (a.rstrip().lower() > b.rstrip().lower()) -
                        (a.rstrip().lower() < b.rstrip().lower()))
    return db


def one(db, sql):
    row = db.execute(sql).fetchone()
    return row[0] if row else None


def run(host, args, work):
    result = subprocess.run([host, *args], capture_output=True, text=True, cwd=work)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(args)}: {result.stdout}{result.stderr}")
    return result.stdout


def script(work, name, steps):
    path = os.path.join(work, name + ".txt")
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(steps)
    return path


def pdf_text(pdf):
    if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
        raise AssertionError(f"no PDF {pdf}")
    pages = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    if not re.search(r"Pages:\s+[1-9]", pages):
        raise AssertionError(f"{pdf} has no pages")
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          text=True).stdout


def preview(host, work, database, name, document):
    out = os.path.join(work, name)
    said = run(host, ["report", "1", "--db", database, "--document", str(document), "--out",
                      out], work)
    if "Response: 1" not in said:
        raise AssertionError(f"{name}: {said}")
    return pdf_text(os.path.join(out, "podglad-0001.pdf"))


def chain_documents(db):
    """Every document of the demo's chains whose link names a first advance invoice, but the
    corrections: (id, link, registration kind, currency flag, name)."""
    rows = db.execute(
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.ID_FZAL_ORG, d.TRYBREJESTRACJI, "
        "ifnull(d.DOK_WAL, 0), d.NUMER from DOKUMENT_HANDLOWY d join "
        "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and "
        "t.SYGNATURA in ('FV', 'FW') and ifnull(d.DOK_KOREKTY, 0) = 0 and exists (select 1 from "
        "DOKUMENT_HANDLOWY f where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG and "
        "f.ID_FZAL_ORG = f.ID_DOKUMENTU_HANDLOWEGO and f.TRYBREJESTRACJI = 3) "
        "order by d.ID_FZAL_ORG, d.ID_DOKUMENTU_HANDLOWEGO").fetchall()
    return rows


def check_sections(text, name, first, advance):
    expected = {HEADING_A: not first, HEADING_B: advance,
                HEADING_C_ADVANCE if advance else HEADING_C_OTHER: True}
    for heading, shown in expected.items():
        if (heading in text) != shown:
            raise AssertionError(f"{name}: \"{heading}\" {'missing' if shown else 'printed'}"
                                 f"\n{text}")
    trailer = "ZAPŁACONO: " if advance else "DO ZAPŁATY: "
    if trailer not in text:
        raise AssertionError(f"{name}: no \"{trailer}\"\n{text}")


def section_c_gross(text):
    """The gross total of section C: its "OGÓŁEM" row's last amount."""
    section = text.split(HEADING_C_OTHER, 1)[1]
    match = re.search(rf"OGÓŁEM\s+{AMOUNT}\s+{AMOUNT}\s+({AMOUNT})", section)
    if not match:
        raise AssertionError(f"no section C total\n{section}")
    return money(match.group(1))


def words_after(text, label):
    """The amount after a label and the words ("Słownie:") that follow it."""
    match = re.search(rf"{label}\s*({AMOUNT})", text)
    if not match:
        raise AssertionError(f"no \"{label}\"\n{text}")
    words = re.search(r"Słownie:(.*)", text[match.end():])
    return money(match.group(1)), words.group(1).strip() if words else None


def check_final(db, text, name, document, link, currency):
    """A final invoice against its document rows: the chain's advance invoices received what
    the final invoice no longer takes."""
    paid = "ZAPLACONO_WAL" if currency else "ZAPLACONO"
    total = one(db, f"select {'WARTOSC_BRUTTO_WAL' if currency else 'WARTOSC_BRUTTO'} from "
                    f"DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = {document}")
    advances = one(db, f"select sum({paid}) from DOKUMENT_HANDLOWY where ID_FZAL_ORG = {link} "
                       f"and TRYBREJESTRACJI = 3 and ID_DOKUMENTU_HANDLOWEGO < {document}")
    paid_here = one(db, f"select {paid} from DOKUMENT_HANDLOWY where "
                        f"ID_DOKUMENTU_HANDLOWEGO = {document}")
    symbol = one(db, f"select SYM_WAL from DOKUMENT_HANDLOWY where "
                     f"ID_DOKUMENTU_HANDLOWEGO = {document}") if currency else ""
    takes = round(total - advances, 2)
    if abs(section_c_gross(text) - takes) > 0.005:
        raise AssertionError(f"{name}: section C {section_c_gross(text)}, recomputed {takes}")
    amount, words = words_after(text, "DO ZAPŁATY:")
    if abs(amount - takes) > 0.005 or words != in_words(takes, symbol):
        raise AssertionError(f"{name}: to pay {amount} \"{words}\", recomputed {takes} "
                             f"\"{in_words(takes, symbol)}\"")
    remains = round(total - paid_here, 2)
    amount, words = words_after(text, "POZOSTAŁO DO ZAPŁATY")
    if abs(amount - remains) > 0.005 or words != in_words(remains, symbol):
        raise AssertionError(f"{name}: remaining {amount} \"{words}\", recomputed {remains} "
                             f"\"{in_words(remains, symbol)}\"")


def check_chains(host, work, database):
    db = connect(database)
    documents = chain_documents(db)
    kinds = set()
    for document, link, kind, currency, number in documents:
        name = f"chain-{document}"
        text = preview(host, work, database, name, document)
        first = document == link
        advance = kind == 3
        check_sections(text, f"{name} {number}", first, advance)
        kinds.add((first, advance, currency))
        if not advance:
            check_final(db, text, f"{name} {number}", document, link, currency)
    # Every kind of chain document was seen, in złoty and in euro.
    for needed in [(True, True, 0), (False, True, 0), (False, False, 0), (True, True, 1),
                   (False, False, 1)]:
        if needed not in kinds:
            raise AssertionError(f"the demo has no chain document {needed}: {documents}")
    db.close()
    return [d for d, _, kind, currency, _ in documents if kind == 0 and not currency][0]


def check_copies(host, work, database, document):
    """ORYGINAŁ and KOPIA ticked with 3 copies: four prints of one copy each."""
    copy = os.path.join(work, "copies.db")
    shutil.copy(database, copy)
    out = os.path.join(work, "copies")
    steps = ("type ?INTRAPUZY:IL_KOPII 3\npress ?GLO:DRUKUJORYGINAL\npress ?GLO:DRUKUJKOPIE\n"
             "key F10\n")
    said = run(host, ["report", "1", "--db", copy, "--document", str(document), "--mode",
                      "print", "--copies", "3", "--out", out, "--script",
                      script(work, "copies", steps)], work)
    if "Response: 1" not in said:
        raise AssertionError(f"copies: {said}")
    printer = os.path.join(out, "drukarka")
    with open(os.path.join(printer, "wydruki.txt"), encoding="utf-8") as handle:
        jobs = [line.rstrip("\n").split("\t") for line in handle if line.strip()]
    captions = []
    for job in jobs:
        if job[2] != "1":
            raise AssertionError(f"copies: a print of {job[2]} copies: {jobs}")
        text = pdf_text(os.path.join(printer, job[0]))
        found = sorted(set(re.findall(r"\b(ORYGINAŁ|KOPIA|DUPLIKAT)\b", text)))
        captions.append(" ".join(found))
    if captions != ["ORYGINAŁ", "KOPIA", "KOPIA", "KOPIA"]:
        raise AssertionError(f"copies: captions {captions}")


def check_lock(host, work, database, document):
    """With "BlokDokHanPoDruk" on, a refusal leaves the invoice unlocked and a print locks it."""
    copy = os.path.join(work, "lock.db")
    shutil.copy(database, copy)

    def locked():
        said = run(host, ["sql", "--db", copy, "select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY "
                          f"where ID_DOKUMENTU_HANDLOWEGO = {document}"], work)
        return said.strip()

    def sql(statement):
        run(host, ["sql", "--db", copy, statement], work)

    def print_it(name, steps):
        return run(host, ["report", "1", "--db", copy, "--document", str(document), "--mode",
                          "print", "--out", os.path.join(work, name), "--script",
                          script(work, name, steps)], work)

    sql("insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
        "('s', 0, 'BlokDokHanPoDruk', 'Tak')")
    place = one(connect(copy), "select MIEJSCE from DOKUMENT_HANDLOWY where "
                               f"ID_DOKUMENTU_HANDLOWEGO = {document}")
    sql(f"update DOKUMENT_HANDLOWY set MIEJSCE = '' where ID_DOKUMENTU_HANDLOWEGO = {document}")
    said = print_it("refused", "key F10\nanswer\n")
    if "Brak miejsca wystawienia faktury!" not in said or "Printed" in said:
        raise AssertionError(f"refusal: {said}")
    if locked() != "0":
        raise AssertionError(f"a refused printout locked the invoice: {locked()}")
    sql(f"update DOKUMENT_HANDLOWY set MIEJSCE = '{place}' where "
        f"ID_DOKUMENTU_HANDLOWEGO = {document}")
    said = print_it("printed", "key F10\n")
    if "Printed" not in said:
        raise AssertionError(f"print: {said}")
    if locked() != "1":
        raise AssertionError(f"a printed invoice is not locked: {locked()}")


def main():
    host = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="qv_zaliczki_")
    try:
        database = os.path.join(work, "demo.db")
        run(host, ["demo-db", "--db", database], work)
        final = check_chains(host, work, database)
        check_copies(host, work, database, final)
        check_lock(host, work, database, final)
    except AssertionError as error:
        print(error)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("advance chains, copies and lock: as recomputed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
