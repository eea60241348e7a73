#!/usr/bin/env python3
"""The quantity delivered that the state of deliveries sums at its end, over the whole date
range, recomputed from the warehouse positions with Python's own sqlite3.

Usage: check_stan_dostaw.py DB warehouse N     (started from the stock catalogue of warehouse N)
       check_stan_dostaw.py DB documents ID,…  (started from the list of warehouse documents with
                                               these documents marked)

Prints "bylo <quantity>". Every receipt position of a registered document counts (a position
or document not registered holds goods without receiving them); a plain position its quantity,
a correction the change it makes against the position it corrects, where a correction that
holds no quantity and changes the price changes nothing. Articles count only with a category
and a unit, as the report joins them.
"""
import sqlite3
import sys
from decimal import Decimal


def tsql(a, b):
    a = a.rstrip(" ").lower()
    b = b.rstrip(" ").lower()
    return (a > b) - (a < b)


def main():
    db = sqlite3.connect(sys.argv[1])
    db.create_collation("TSQL", tsql)
    kind, what = sys.argv[2], sys.argv[3]
    positions = {}
    for row in db.execute(
            "select p.ID_POZ_DOK_MAG, p.ID_DOK_MAGAZYNOWEGO, p.ID_ARTYKULU, p.RODZAJ_POZYCJI, "
            "p.ILOSC, p.POZ_KOREKTY, p.ID_POZ_KORYGOWANEJ, p.CENA_NETTO, p.CENA_BRUTTO, "
            "coalesce(p.TRYBREJESTRACJI, d.TRYBREJESTRACJI, 0) "
            "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d "
            "on d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO"):
        positions[row[0]] = row
    articles = {row[0]: row[1] for row in db.execute(
        "select a.ID_ARTYKULU, a.ID_MAGAZYNU from ARTYKUL a "
        "join KATEGORIA_ARTYKULU k on k.ID_KATEGORII = a.ID_KATEGORII "
        "join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI")}
    marked = {int(i) for i in what.split(",")} if kind == "documents" else set()

    def number(value):
        return Decimal(repr(value)) if value is not None else Decimal(0)

    def corrected(p):
        pair = p[6] or 0
        return positions.get(pair) if pair != p[0] else None

    def quantity(p):
        """The position's quantity as it stands; a correction without one that changes the
        price keeps its pair's."""
        if (p[5] or 0) != 0 and number(p[4]) == 0:
            pair = corrected(p)
            if pair is not None and (number(p[7]) != number(pair[7])
                                     or number(p[8]) != number(pair[8])):
                return number(pair[4])
        return number(p[4])

    total = Decimal(0)
    for p in positions.values():
        if p[3] != "P" or p[9] != 0 or p[2] not in articles:
            continue
        if kind == "warehouse" and articles[p[2]] != int(what):
            continue
        if kind == "documents" and p[1] not in marked:
            continue
        delivered = quantity(p)
        if (p[5] or 0) != 0:
            pair = corrected(p)
            delivered -= quantity(pair) if pair is not None else delivered
        total += delivered
    print("bylo", total)


if __name__ == "__main__":
    main()
