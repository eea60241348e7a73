#!/usr/bin/env python3
"""Recomputes the returns from customers of a warehouse's articles over a date range from the
warehouse documents and their positions, with Python's own sqlite3 and decimal, apart from the
database's views.

Usage: check_zwroty_totals.py DATABASE WAREHOUSE [FROM TO]

A return is a receipt position ("P") of a document whose type is a correction of an issue
("Korekta rozchodu") in the ordinary register mode (0 or none), of an article of the warehouse;
FROM and TO (day numbers) limit the documents' days. Its sale value is the position's net value
as a size (a correction states it below 0), its purchase value the quantity at the
position's purchase price, each to 0.01. Prints

    linie LINES
    sprzedaz SALE_VALUE
    zakup PURCHASE_VALUE
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

CENTS = Decimal("0.01")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def main():
    database, warehouse = sys.argv[1], int(sys.argv[2])
    first, last = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (0, 99999)
    con = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    con.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
    rows = con.execute(
        "select p.WARTOSC_NETTO, p.ILOSC, p.CENA_ZAKUPU from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
        "join DOKUMENT_MAGAZYNOWY d on d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO "
        "join TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU "
        "join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
        "where t.RODZAJ = 'Korekta rozchodu' and p.RODZAJ_POZYCJI = 'P' "
        "and coalesce(d.TRYBREJESTRACJI, 0) = 0 and a.ID_MAGAZYNU = ? "
        "and d.DATA between ? and ?", (warehouse, first, last)).fetchall()
    sale = Decimal(0)
    purchase = Decimal(0)
    for value, quantity, price in rows:
        sale += abs(exact(value)).quantize(CENTS, ROUND_HALF_UP)
        purchase += (exact(quantity) * exact(price)).quantize(CENTS, ROUND_HALF_UP)
    print("linie", len(rows))
    print("sprzedaz", sale.quantize(CENTS))
    print("zakup", purchase.quantize(CENTS))


main()
