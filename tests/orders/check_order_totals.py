#!/usr/bin/env python3
"""Recomputes an order's values from its positions with Python's own sqlite3 and decimal.

Usage: check_order_totals.py DATABASE ORDER_ID

For each position of the order: the price after the discount is the net price before it times
(1 + NARZUT / 100), rounded to four decimal places half away from zero, and the net value is
that price times the ordered quantity, rounded to the grosz half away from zero. The recomputed values must equal the stored
ones (the position's WARTOSC_NETTO and the view's CENA_Z_RABATEM), and their sum the order's
WARTOSC_NETTO; the same holds for the amounts in the order's currency. Prints

    positions N
    netto TOTAL
    netto_wal TOTAL

(the recomputed sums, two decimals) and one "PROBLEM:" line per difference; exits 1 when there
is one.
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

GROSZ = Decimal("0.01")
PRICE = Decimal("0.0001")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def rounded(value, places=GROSZ):
    return value.quantize(places, rounding=ROUND_HALF_UP)


def byte_order(a, b):
    a, b = a.encode(), b.encode()
    return (a > b) - (a < b)


def main(path, order):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    db.create_collation("TSQL", byte_order)
    header = db.execute(
        "select WARTOSC_NETTO, WARTOSC_NETTO_WAL from ZAMOWIENIE where ID_ZAMOWIENIA = ?",
        (order,)).fetchone()
    if header is None:
        print(f"PROBLEM: no order {order}")
        return 1
    rows = db.execute(
        "select p.ID_POZYCJI_ZAMOWIENIA, p.ZAMOWIONO, p.NARZUT, p.CENA_NETTO, p.WARTOSC_NETTO, "
        "p.CENA_NETTO_WAL, p.WARTOSC_NETTO_WAL, v.CENA_Z_RABATEM, v.CENA_Z_RABATEM_WAL "
        "from POZYCJA_ZAMOWIENIA p join POZYCJA_ZAMOWIENIA_V v "
        "on v.ID_POZYCJI_ZAMOWIENIA = p.ID_POZYCJI_ZAMOWIENIA "
        "where p.ID_ZAMOWIENIA = ? order by p.ID_POZYCJI_ZAMOWIENIA", (order,)).fetchall()
    problems = []
    sums = {"": Decimal(0), "_wal": Decimal(0)}
    for (position, quantity, narzut, price, value, price_wal, value_wal, view_price,
         view_price_wal) in rows:
        factor = 1 + exact(narzut) / 100
        for suffix, before, stored, shown in (("", price, value, view_price),
                                              ("_wal", price_wal, value_wal, view_price_wal)):
            after = rounded(exact(before) * factor, PRICE)
            computed = rounded(after * exact(quantity))
            sums[suffix] += computed
            if exact(shown) != after:
                problems.append(f"position {position}: CENA_Z_RABATEM{suffix.upper()} "
                                f"{shown}, recomputed {after}")
            if exact(stored) != computed:
                problems.append(f"position {position}: WARTOSC_NETTO{suffix.upper()} {stored}, "
                                f"recomputed {computed}")
    for suffix, stored in (("", header[0]), ("_wal", header[1])):
        if rounded(exact(stored)) != sums[suffix]:
            problems.append(f"order {order}: WARTOSC_NETTO{suffix.upper()} {stored}, "
                            f"positions sum to {sums[suffix]}")
    if not rows:
        problems.append(f"order {order} has no positions")
    print(f"positions {len(rows)}")
    print(f"netto {sums['']}")
    print(f"netto_wal {sums['_wal']}")
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
