#!/usr/bin/env python3
"""The VAT summary of an invoice recomputed from its positions alone.

    vat_recompute.py DB DOCID [--with-packaging] [--comma]

Reads the positions of the trade document DOCID (POZYCJA_DOKUMENTU_MAGAZYNOWEGO) and the VAT
rates (STAWKA_VAT) from the SQLite database DB; the document's own VAT rows are not read. Per
rate, highest rate first (codes of one rate in code order):
  - priced "Netto": net = the sum of the positions' net values, VAT = net x rate / 100;
  - priced otherwise: gross = the sum of the gross values, VAT = gross x rate / (100 + rate),
    net = gross - VAT;
each rounded half away from zero to the grosz. A currency document (DOK_WAL 1) sums its
values in the currency (the _WAL columns); when one of its positions is taxed (VAT code other
than "0") a fifth column gives the VAT of the same recomputation over the base-currency values.
Prints "code net vat gross [base-vat]" per rate and a last line "OGÓŁEM net vat gross
[base-vat]", two decimals (a decimal comma with --comma). Returnable packaging (RODZAJ_ARTYKULU
'O') is left out, as the printout leaves it out of the summary it recomputes; --with-packaging
takes it in, as the stored VAT rows do.
"""

import argparse
import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

CENT = Decimal("0.01")


def tsql_collation(a, b):
    """Texts compare as the server's default: case ignored, trailing blanks ignored."""
    x = a.rstrip(" ").casefold()
    y = b.rstrip(" ").casefold()
    return (x > y) - (x < y)


def connect(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    db.create_collation("TSQL", tsql_collation)
    return db


def money(value):
    return Decimal(repr(float(value or 0)))


def cents(value):
    return value.quantize(CENT, rounding=ROUND_HALF_UP)


def document(db, doc_id):
    row = db.execute(
        "select BRUTTO_NETTO, ifnull(DOK_WAL, 0) from DOKUMENT_HANDLOWY "
        "where ID_DOKUMENTU_HANDLOWEGO = ?",
        (doc_id,),
    ).fetchone()
    if row is None:
        raise SystemExit(f"no trade document {doc_id}")
    return (row[0] or "").strip().casefold() == "netto", row[1] == 1


def positions(db, doc_id, with_packaging):
    sql = (
        "select trim(p.KOD_VAT), ifnull(s.STAWKA, 0), p.WARTOSC_NETTO, p.WARTOSC_BRUTTO, "
        "p.WARTOSC_NETTO_WAL, p.WARTOSC_BRUTTO_WAL from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
        "left outer join STAWKA_VAT s on (s.KOD_VAT = p.KOD_VAT) where p.ID_DOK_HANDLOWEGO = ?"
    )
    if not with_packaging:
        sql += " and ifnull(p.RODZAJ_ARTYKULU, '') <> 'O'"
    return db.execute(sql, (doc_id,)).fetchall()


def split(amount, rate, net_priced):
    """(net, VAT) of a rate's summed amount: net when priced net, else gross."""
    if net_priced:
        return amount, cents(amount * rate / 100)
    vat = cents(amount * rate / (rate + 100))
    return amount - vat, vat


def recompute(db, doc_id, with_packaging=False):
    """Rows (code, net, vat, gross, base VAT or None) highest rate first."""
    net_priced, currency = document(db, doc_id)
    rows = positions(db, doc_id, with_packaging)
    taxed = currency and any(code != "0" for code, *_ in rows)
    sums = {}
    for code, rate, net, gross, net_wal, gross_wal in rows:
        entry = sums.setdefault(code, [Decimal(rate), Decimal(0), Decimal(0)])
        if currency:
            entry[1] += money(net_wal if net_priced else gross_wal)
        else:
            entry[1] += money(net if net_priced else gross)
        entry[2] += money(net if net_priced else gross)
    out = []
    for code, (rate, amount, base) in sorted(sums.items(), key=lambda kv: (-kv[1][0], kv[0])):
        net, vat = split(amount, rate, net_priced)
        base_vat = split(base, rate, net_priced)[1] if taxed else None
        out.append((code, net, vat, net + vat, base_vat))
    return out


def text(value, comma):
    shown = f"{value:.2f}"
    return shown.replace(".", ",") if comma else shown


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("db")
    parser.add_argument("document", type=int)
    parser.add_argument("--with-packaging", action="store_true")
    parser.add_argument("--comma", action="store_true")
    args = parser.parse_args(argv)
    with connect(args.db) as db:
        rows = recompute(db, args.document, args.with_packaging)
    totals = [Decimal(0)] * 4
    for code, net, vat, gross, base_vat in rows:
        cells = [net, vat, gross] + ([base_vat] if base_vat is not None else [])
        print(" ".join([code] + [text(c, args.comma) for c in cells]))
        for k, c in enumerate(cells):
            totals[k] += c
    with_base = any(r[4] is not None for r in rows)
    print(" ".join(["OGÓŁEM"] + [text(c, args.comma) for c in totals[: 4 if with_base else 3]]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
