#!/usr/bin/env python3
"""Recomputes the figures of the order reports with Python's own sqlite3 and decimal.

Usage:
    check_order_reports.py DATABASE list WAREHOUSE FROM TO
        the order list of the document registers: the orders of the warehouse issued from FROM
        to TO (YYYY-MM-DD); prints "orders N" and "netto TOTAL" (the orders' net values summed,
        two decimals) and checks each order's net value against its positions' sum.
    check_order_reports.py DATABASE article ARTICLE
        the orders and reservations of one article: prints "dostawcy X" and "odbiorcy Y", what
        suppliers will still deliver and customers still collect on the positions of orders in
        the normal registration mode, as plain decimals with a comma and no trailing zeros
        ("12,5", "3").

Prints one "PROBLEM:" line per difference found and exits 1 when there is one.
"""

import datetime
import sqlite3
import sys
from decimal import Decimal

GROSZ = Decimal("0.01")
# Day numbers count from 28 December 1800 (1 January 1900 is 36163).
DAY_ZERO = datetime.date(1800, 12, 28)


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def day(text):
    return (datetime.date.fromisoformat(text) - DAY_ZERO).days


def plain(value):
    """A decimal as the report writes a figure: no trailing zero decimals, a comma."""
    text = format(value.normalize(), "f")
    return text.replace(".", ",", 1)


def byte_order(a, b):
    a, b = a.encode(), b.encode()
    return (a > b) - (a < b)


def order_list(db, warehouse, first, last):
    rows = db.execute(
        "select ID_ZAMOWIENIA, WARTOSC_NETTO from ZAMOWIENIE where ID_MAGAZYNU = ? and DATA "
        "between ? and ?", (warehouse, day(first), day(last))).fetchall()
    problems = []
    total = Decimal(0)
    for order, netto in rows:
        total += exact(netto)
        positions = sum((exact(value) for (value,) in db.execute(
            "select WARTOSC_NETTO from POZYCJA_ZAMOWIENIA where ID_ZAMOWIENIA = ?", (order,))),
            Decimal(0))
        if positions and positions.quantize(GROSZ) != exact(netto).quantize(GROSZ):
            problems.append(f"order {order}: WARTOSC_NETTO {netto}, positions sum to {positions}")
    if not rows:
        problems.append("no order in the range")
    print(f"orders {len(rows)}")
    print(f"netto {total.quantize(GROSZ)}")
    return problems


def article(db, article_id):
    sums = {1: Decimal(0), 2: Decimal(0)}
    for kind, ordered, done in db.execute(
            "select TYP, ZAMOWIONO, ZREALIZOWANO from POZYCJA_ZAMOWIENIA where ID_ARTYKULU = ? "
            "and TRYBREJESTRACJI = 0", (article_id,)):
        if kind in sums and ordered is not None and done is not None:
            sums[kind] += exact(ordered) - exact(done)
    print(f"dostawcy {plain(sums[2])}")
    print(f"odbiorcy {plain(sums[1])}")
    return []


def main(arguments):
    if len(arguments) < 3:
        print(__doc__)
        return 2
    db = sqlite3.connect(f"file:{arguments[0]}?mode=ro", uri=True)
    db.create_collation("TSQL", byte_order)
    if arguments[1] == "list" and len(arguments) == 5:
        problems = order_list(db, int(arguments[2]), arguments[3], arguments[4])
    elif arguments[1] == "article" and len(arguments) == 3:
        problems = article(db, int(arguments[2]))
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
