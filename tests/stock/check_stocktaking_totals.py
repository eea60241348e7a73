#!/usr/bin/env python3
"""Recomputes the totals of the inventory report after stocktaking from REM_ARTYKUL with
Python's own sqlite3 and decimal.

Usage: check_stocktaking_totals.py DATABASE DOCUMENT_ID

Net purchase prices: each row's stocks before and after divided by its factor (0 or none
counts as 1) to four places, its net purchase price to two, each value the stock times the
price to the grosz, all rounding half away from zero. Prints

    rows N
    przed TOTAL
    po TOTAL
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

GROSZ = Decimal("0.01")
QUANTITY = Decimal("0.0001")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def main():
    path, document = sys.argv[1], int(sys.argv[2])
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    rows = db.execute(
        "select STAN, STAN_PO, PRZELICZNIK, CENA_ZAKUPU_NETTO from REM_ARTYKUL "
        "where ID_DOK_MAGAZYNOWEGO = ?", (document,)).fetchall()
    before = after = Decimal(0)
    for stan, stan_po, factor, price in rows:
        factor = exact(factor) or Decimal(1)
        price = exact(price).quantize(GROSZ, ROUND_HALF_UP)
        stan = (exact(stan) / factor).quantize(QUANTITY, ROUND_HALF_UP)
        stan_po = (exact(stan_po) / factor).quantize(QUANTITY, ROUND_HALF_UP)
        before += (stan * price).quantize(GROSZ, ROUND_HALF_UP)
        after += (stan_po * price).quantize(GROSZ, ROUND_HALF_UP)
    print(f"rows {len(rows)}")
    print(f"przed {before}")
    print(f"po {after}")


if __name__ == "__main__":
    main()
