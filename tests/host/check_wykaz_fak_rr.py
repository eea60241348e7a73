#!/usr/bin/env python3
"""The list of VAT-RR invoices (report 60) recomputed from the tables.

Usage: check_wykaz_fak_rr.py DATABASE FROM TO [CONDITION]
FROM and TO are day numbers; CONDITION is more SQL on the document "a" (" and ..."). Company 1,
trade documents outside registration modes 1, 4 and 10. Prints "rows N", "funds N" and, per fund
in the order of its id, "fundK REFERENCE DEDUCTION": the values rounded to the grosz, then summed.
"""
import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

database, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
condition = sys.argv[4] if len(sys.argv) > 4 else ""
con = sqlite3.connect(database)
con.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
rows = con.execute(
    "select i.ID_FPROM, i.WARTOSC_ODNIESIENIA, i.WARTOSC_POTRACENIA from INTER_DOKH_FUNDUSZ_RR i "
    "join FUNDUSZ_PROMOCJI_ART_ROLNYCH f on f.ID_FPROM = i.ID_FPROM "
    "join DOKUMENT_HANDLOWY a on a.ID_DOKUMENTU_HANDLOWEGO = i.ID_DOKUMENTU_HANDLOWEGO "
    "join KONTRAHENT k on k.ID_KONTRAHENTA = a.ID_KONTRAHENTA "
    "where a.ID_FIRMY = 1 and a.DATA_WYSTAWIENIA between ? and ? and a.DOK_HANDLOWY = 1 "
    "and a.TRYBREJESTRACJI not in (1, 4, 10)" + condition,
    (first, last)).fetchall()

cent = Decimal("0.01")


def money(value):
    return Decimal(repr(float(value or 0))).quantize(cent, ROUND_HALF_UP)


funds = {}
for fund, reference, deduction in rows:
    totals = funds.setdefault(fund, [Decimal(0), Decimal(0)])
    totals[0] += money(reference)
    totals[1] += money(deduction)
print("rows", len(rows))
print("funds", len(funds))
for k, fund in enumerate(sorted(funds), 1):
    print(f"fund{k}", funds[fund][0], funds[fund][1])
