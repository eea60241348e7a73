#!/usr/bin/env python3
"""Recomputes the final summary of the detailed receipt and issue histories of a warehouse's
articles over a date range from the warehouse positions and the delivery links, with Python's own
sqlite3 and decimal, apart from the database's views.

Usage: check_historia_szczeg.py DATABASE WAREHOUSE FROM TO

Only articles with a category and a unit are listed. Receipts (positions "P" of the warehouse's
articles, at purchase prices, net): the quantity (a
correction of the price alone, stated without a quantity, counts the quantity of the position
it corrects), what is left of each position once the issues linked to it are counted, the
positions' net value and the value of what is left (the price to the grosz times what is left,
or the whole value when nothing was taken). Issues (positions other than "P" of the warehouse,
with a purchase value, quantity not 0): the quantity and the purchase value (0 for a
correction that leaves the quantity as it was). Prints

    przychody_ilosc Q
    przychody_pozostalo R
    przychody_bylo V
    przychody_wpozostalo W
    rozchody_ilosc Q
    rozchody_wartosc V
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

CENTS = Decimal("0.01")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def cents(value):
    return value.quantize(CENTS, rounding=ROUND_HALF_UP)


def main():
    database, warehouse, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    db = sqlite3.connect(database)
    positions = {}
    for row in db.execute(
            "select p.ID_POZ_DOK_MAG, p.RODZAJ_POZYCJI, p.ILOSC, p.POZ_KOREKTY, "
            "p.ID_POZ_KORYGOWANEJ, p.CENA_NETTO, p.CENA_BRUTTO, p.RABAT, p.PRZELICZNIK, "
            "p.WARTOSC_NETTO, p.ID_MAGAZYNU, p.ID_ARTYKULU, d.DATA "
            "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, DOKUMENT_MAGAZYNOWY d "
            "where d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO"):
        positions[row[0]] = row
    linked = {}
    for receipt, quantity in db.execute(
            "select ID_POZ_DOK_PRZYCH, ILOSC from TABELA_POWIAZAN_POZYCJI"):
        linked[receipt] = linked.get(receipt, Decimal(0)) + exact(quantity)
    purchase = {pos: exact(value) for pos, value in
                db.execute("select ID_POZ, WARTOSC_ZAKUPU from HIST_MAG_POM")}
    # The articles the histories list: those with a category and a unit.
    listed = {a: m for a, m in db.execute(
        "select a.ID_ARTYKULU, a.ID_MAGAZYNU from ARTYKUL a "
        "where exists (select 1 from KATEGORIA_ARTYKULU k where k.ID_KATEGORII = a.ID_KATEGORII) "
        "and exists (select 1 from JEDNOSTKA j where j.ID_JEDNOSTKI = a.ID_JEDNOSTKI)")}

    def quantity(p):
        """The storage units of a position: a correction stated without a quantity that changes
        the price reads the quantity of the position it corrects."""
        corrected = positions.get(p[4])
        if p[3] and not p[2] and corrected is not None and corrected[0] != p[0] and (
                (p[5] or 0) != (corrected[5] or 0) or (p[6] or 0) != (corrected[6] or 0)):
            return exact(corrected[2])
        return exact(p[2])

    def correction_kind(p):
        if not p[3]:
            return 0
        corrected = positions.get(p[4] or p[0])
        if corrected is not None and quantity(p) == quantity(corrected):
            return 2
        return 1

    r_qty = r_left = r_value = r_left_value = Decimal(0)
    i_qty = i_value = Decimal(0)
    for p in positions.values():
        if not first <= p[12] <= last:
            continue
        if p[1] == "P":
            if listed.get(p[11]) != warehouse:
                continue
            q = quantity(p)
            left = exact(p[2]) - linked.get(p[0], Decimal(0))
            value = cents(exact(p[9]))
            price = cents(cents(exact(p[5]) * (100 + exact(p[7])) / 100)
                          / (exact(p[8]) if p[8] else Decimal(1)))
            r_qty += q
            r_left += left
            r_value += value
            r_left_value += cents(price * left) if left != exact(p[2]) else value
        elif p[10] == warehouse and p[11] in listed and p[0] in purchase:
            q = quantity(p)
            if q == 0:
                continue
            i_qty += q
            if correction_kind(p) != 2:
                i_value += cents(purchase[p[0]])
    print("przychody_ilosc", r_qty.quantize(Decimal("0.0001")))
    print("przychody_pozostalo", r_left.quantize(Decimal("0.0001")))
    print("przychody_bylo", cents(r_value))
    print("przychody_wpozostalo", cents(r_left_value))
    print("rozchody_ilosc", i_qty.quantize(Decimal("0.0001")))
    print("rozchody_wartosc", cents(i_value))


if __name__ == "__main__":
    main()
