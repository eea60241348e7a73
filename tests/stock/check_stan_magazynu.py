#!/usr/bin/env python3
"""Recomputes the stock level report's purchase value at record prices with Python's sqlite3.

Usage: check_stan_magazynu.py DATABASE WAREHOUSE

Over the goods of the warehouse (services left out), each article's value is its current stock
(rounded to four places) times its net purchase price (rounded to the grosz); the values are
added up in a sum kept to the grosz, rounded half away from zero after each addition as the
report's sum field keeps it. Prints the sum ("wartosc TOTAL", two decimals) and the number of
articles ("artykuly N").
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
    database, warehouse = sys.argv[1], int(sys.argv[2])
    db = sqlite3.connect(database)
    # The database's text collation ignores case and trailing blanks; bytes are enough here.
    db.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
    total = Decimal(0)
    count = 0
    for stan, cena in db.execute(
        "select STAN, CENA_ZAKUPU_NETTO from ARTYKUL "
        "where ID_MAGAZYNU = ? and RODZAJ <> 'Usługa'",
        (warehouse,),
    ):
        stock = exact(stan).quantize(QUANTITY, ROUND_HALF_UP)
        price = exact(cena).quantize(GROSZ, ROUND_HALF_UP)
        total = (total + stock * price).quantize(GROSZ, ROUND_HALF_UP)
        count += 1
    print(f"wartosc {total:.2f}")
    print(f"artykuly {count}")


if __name__ == "__main__":
    main()
