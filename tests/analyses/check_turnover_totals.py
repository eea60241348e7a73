#!/usr/bin/env python3
"""Recomputes the trade-document totals of the turnover summary with Python's own sqlite3 and
decimal, from the documents themselves.

Usage: check_turnover_totals.py DATABASE COMPANY FROM TO

FROM and TO are day numbers. Sales are the company's trade documents ("s", "ks") in register
modes 0 and 3, purchases ("z", "kz") in modes 0 and 10, by their sale date, each kind summed per
document type (of the type table) and rounded to the grosz before the types are added. Prints

    sprzedaz_netto NET   sprzedaz_brutto GROSS
    zakup_netto NET      zakup_brutto GROSS

each with two decimals.
"""

import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

GROSZ = Decimal("0.01")


def exact(value):
    """A stored REAL as the decimal it was written as (its shortest repr), None as 0."""
    return Decimal(repr(value)) if value is not None else Decimal(0)


def totals(connection, company, start, end, kinds, modes):
    net = gross = Decimal(0)
    per_type = {}
    rows = connection.execute(
        "select d.ID_TYPU, d.WARTOSC_NETTO, d.WARTOSC_BRUTTO from DOKUMENT_HANDLOWY d "
        "where d.ID_FIRMY = ? and d.DATA_SPRZEDAZY between ? and ? and d.DOK_HANDLOWY = 1 "
        f"and d.TRYBREJESTRACJI in ({','.join('?' * len(modes))}) "
        f"and d.TYP_DOKUMENTU in ({','.join('?' * len(kinds))}) "
        "and d.ID_TYPU in (select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO)",
        (company, start, end, *modes, *kinds))
    for type_id, document_net, document_gross in rows:
        sums = per_type.setdefault(type_id, [Decimal(0), Decimal(0)])
        sums[0] += exact(document_net)
        sums[1] += exact(document_gross)
    for type_net, type_gross in per_type.values():
        net += type_net.quantize(GROSZ, ROUND_HALF_UP)
        gross += type_gross.quantize(GROSZ, ROUND_HALF_UP)
    return net, gross


def main():
    database, company, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(
        sys.argv[4])
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    connection.create_collation("TSQL", lambda a, b: (a > b) - (a < b))
    sales = totals(connection, company, start, end, ("s", "ks"), (0, 3))
    purchases = totals(connection, company, start, end, ("z", "kz"), (0, 10))
    print(f"sprzedaz_netto {sales[0]:.2f}")
    print(f"sprzedaz_brutto {sales[1]:.2f}")
    print(f"zakup_netto {purchases[0]:.2f}")
    print(f"zakup_brutto {purchases[1]:.2f}")


if __name__ == "__main__":
    main()
