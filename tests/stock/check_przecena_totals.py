#!/usr/bin/env python3
"""Recomputes the totals of a price-change protocol with Python's own sqlite3 and decimal.

Usage: check_przecena_totals.py DATABASE PRICE_CHANGE_ID [netto|brutto] [PRICE_LIST_ID]

Every line of the change in PRZECENA_POZ_V (of one price list when PRICE_LIST_ID is given and
not 0) counts: its old and new price (net or gross) rounded to the grosz, each times the line's
stock rounded to four places, rounded to the grosz half away from zero; the difference is the
new value less the old. Prints

    lines N
    przed TOTAL
    po TOTAL
    roznica TOTAL

with two decimals.
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def rounded(value, places):
    return value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)


def main():
    database, change = sys.argv[1], int(sys.argv[2])
    gross = len(sys.argv) > 3 and sys.argv[3] != "netto"
    price_list = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    db = sqlite3.connect(database)
    db.create_collation("TSQL", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
    old_column, new_column = ("S_CB", "N_CB") if gross else ("S_CN", "N_CN")
    sql = f"select STAN, {old_column}, {new_column} from PRZECENA_POZ_V where ID_PRZECENY = ?"
    arguments = [change]
    if price_list:
        sql += " and ID_CENY = ?"
        arguments.append(price_list)
    lines = 0
    before = after = Decimal(0)
    for stan, old, new in db.execute(sql, arguments):
        lines += 1
        stock = rounded(exact(stan), 4)
        before += rounded(rounded(exact(old), 2) * stock, 2)
        after += rounded(rounded(exact(new), 2) * stock, 2)
    print(f"lines {lines}")
    print(f"przed {before:.2f}")
    print(f"po {after:.2f}")
    print(f"roznica {after - before:.2f}")


if __name__ == "__main__":
    main()
