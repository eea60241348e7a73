#!/usr/bin/env python3
"""Recomputes the totals of the document registers over a date range from the document rows,
with Python's own sqlite3 and decimal, apart from the report's statements.

Usage: check_register_totals.py DATABASE REPORT FROM TO COMPANY WAREHOUSE

FROM and TO are day numbers. REPORT 12: the warehouse documents of the warehouse in the range
in register mode 0. REPORT 13: the trade documents (DOK_HANDLOWY 1) of the company in the range
whose contractor exists, in a register mode other than 1, 4 and 10. Every document keeps its
values (the user has the right to purchase prices). Prints

    dokumenty COUNT
    netto NET
    brutto GROSS

the amounts with two decimals.
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

PLACES = Decimal("0.01")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def main():
    database, report = sys.argv[1], sys.argv[2]
    start, end, company, warehouse = (int(a) for a in sys.argv[3:7])
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    connection.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
    if report == "12":
        rows = connection.execute(
            "select WARTOSC_NETTO, WARTOSC_BRUTTO, TRYBREJESTRACJI from DOKUMENT_MAGAZYNOWY "
            "where ID_MAGAZYNU = ? and DATA between ? and ?", (warehouse, start, end))
        kept = [(netto, brutto) for netto, brutto, mode in rows if mode == 0]
    else:
        contractors = {row[0] for row in connection.execute("select ID_KONTRAHENTA from KONTRAHENT")}
        rows = connection.execute(
            "select WARTOSC_NETTO, WARTOSC_BRUTTO, TRYBREJESTRACJI, DOK_HANDLOWY, ID_KONTRAHENTA "
            "from DOKUMENT_HANDLOWY where ID_FIRMY = ? and DATA_WYSTAWIENIA between ? and ?",
            (company, start, end))
        kept = [(netto, brutto) for netto, brutto, mode, trade, contractor in rows
                if trade == 1 and contractor in contractors and mode is not None
                and mode not in (1, 4, 10)]
    netto = sum((exact(n).quantize(PLACES, ROUND_HALF_UP) for n, _ in kept), Decimal(0))
    brutto = sum((exact(b).quantize(PLACES, ROUND_HALF_UP) for _, b in kept), Decimal(0))
    print(f"dokumenty {len(kept)}")
    print(f"netto {netto.quantize(PLACES)}")
    print(f"brutto {brutto.quantize(PLACES)}")


if __name__ == "__main__":
    main()
