#!/usr/bin/env python3
"""Recomputes a warehouse's stock quantities over a date range from the document positions,
with Python's own sqlite3 and decimal, apart from the database's views.

Usage: check_stock_quantities.py DATABASE WAREHOUSE FROM TO

FROM and TO are day numbers. The articles are those the quantity-value statement covers from
the stock catalogue: the warehouse's own articles with a unit, services left out; a position
counts in the article's own warehouse. A receipt ("P") adds its quantity in base units, any
other position takes it away. Prints

    poczatkowy OPENING   (every position before FROM)
    przychody RECEIPTS   (receipts from FROM to TO)
    rozchody ISSUES      (the rest from FROM to TO)
    koncowy CLOSING      (opening + receipts - issues)

each with four decimals.
"""

import sqlite3
import sys
from decimal import Decimal

PLACES = Decimal("0.0001")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def main():
    database, warehouse, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(
        sys.argv[4])
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    connection.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
    rows = connection.execute(
        "select p.RODZAJ_POZYCJI, p.ILOSC, d.DATA from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
        "join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU and a.ID_MAGAZYNU = p.ID_MAGAZYNU "
        "join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI "
        "join DOKUMENT_MAGAZYNOWY d on d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO "
        "where a.ID_MAGAZYNU = ? and a.RODZAJ <> 'Usługa'", (warehouse,))
    opening = receipts = issues = Decimal(0)
    for kind, quantity, day in rows:
        amount = exact(quantity)
        if day < start:
            opening += amount if kind == "P" else -amount
        elif day <= end:
            if kind == "P":
                receipts += amount
            else:
                issues += amount
    closing = opening + receipts - issues
    for name, value in (("poczatkowy", opening), ("przychody", receipts), ("rozchody", issues),
                        ("koncowy", closing)):
        print(name, value.quantize(PLACES))


if __name__ == "__main__":
    main()
