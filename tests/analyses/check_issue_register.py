#!/usr/bin/env python3
"""Recomputes the totals of the register of issue documents from the document positions and
their delivery links, with Python's own sqlite3 and decimal, apart from the database's views.

Usage: check_issue_register.py DATABASE WAREHOUSE FROM TO ZERUJ_ZYSK_USLUG

FROM and TO are day numbers. The documents are the warehouse's issue documents (ROZCHOD 1) of
the range that have issue positions ("R"). Per position, in its own unit (quantity / converter):
the sale value before any discount, after the position's discount (RABAT) and after the
invoice's as well (RABAT2), net and gross, each price rounded to the grosz before it is
multiplied and the value rounded again; the purchase value is the sum of its delivery links
(quantity times the delivery's purchase price, each to the grosz), 0 for a service and none
without a link; the profit is the value after every discount less the purchase value (none
without a purchase value). With ZERUJ_ZYSK_USLUG 1 a document of type "SU" has its net value
before discounts as its profit. Prints

    dokumenty COUNT
    zakup / netto_r0 / brutto_r0 / netto_r1 / brutto_r1 / netto_r2 / brutto_r2 / zysk TOTAL
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

GROSZ = Decimal("0.01")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def grosz(value):
    return value.quantize(GROSZ, rounding=ROUND_HALF_UP)


def main():
    database, warehouse, first, last, zeruj = sys.argv[1:6]
    db = sqlite3.connect(database)
    # The schema's text collation; the statements here compare no texts by it.
    db.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
    links = {}
    for position, quantity, price in db.execute(
            "select ID_POZ_ROZCH, ILOSC, CENA_ZAKUPU from HIST_MAG_POM_POZ"):
        links[position] = links.get(position, Decimal(0)) + grosz(exact(quantity) * exact(price))
    totals = dict.fromkeys(
        ["zakup", "netto_r0", "brutto_r0", "netto_r1", "brutto_r1", "netto_r2", "brutto_r2",
         "zysk"], Decimal(0))
    documents = set()
    rows = db.execute(
        "select d.ID_DOK_MAGAZYNOWEGO, t.SYGNATURA, p.ID_POZ_DOK_MAG, p.ILOSC, p.PRZELICZNIK, "
        "p.CENA_NETTO, p.CENA_BRUTTO, p.RABAT, p.RABAT2, "
        "coalesce(p.RODZAJ_ARTYKULU, a.RODZAJ_ARTYKULU) "
        "from DOKUMENT_MAGAZYNOWY d "
        "join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO "
        "left join TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU "
        "left join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
        "where d.ROZCHOD = 1 and d.ID_MAGAZYNU = ? and d.DATA between ? and ? "
        "and p.RODZAJ_POZYCJI = 'R'", (int(warehouse), int(first), int(last)))
    service_profit = {}
    for (document, signature, position, quantity, converter, net, gross, rabat, rabat2,
         kind) in rows:
        documents.add(document)
        converter = exact(converter) or Decimal(1)
        units = exact(quantity) / converter
        first_discount = (100 + exact(rabat)) / 100
        second_discount = first_discount * (100 + exact(rabat2)) / 100
        values = {
            "netto_r0": grosz(units * exact(net)),
            "brutto_r0": grosz(units * exact(gross)),
            "netto_r1": grosz(units * grosz(exact(net) * first_discount)),
            "brutto_r1": grosz(units * grosz(exact(gross) * first_discount)),
            "netto_r2": grosz(units * grosz(exact(net) * second_discount)),
            "brutto_r2": grosz(units * grosz(exact(gross) * second_discount)),
        }
        purchase = Decimal(0) if kind == "U" else links.get(position)
        for key, value in values.items():
            totals[key] += value
        if purchase is not None:
            totals["zakup"] += purchase
        if zeruj == "1" and (signature or "").rstrip() == "SU":
            service_profit[document] = service_profit.get(document, Decimal(0)) + values["netto_r0"]
        elif purchase is not None:
            totals["zysk"] += values["netto_r2"] - purchase
    for value in service_profit.values():
        totals["zysk"] += value
    print("dokumenty", len(documents))
    for key, value in totals.items():
        print(key, value)


if __name__ == "__main__":
    main()
