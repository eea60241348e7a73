#!/usr/bin/env python3
"""The shortages of one cash-register read-out worked out from the tables themselves.

Usage: check_buffer_shortages.py DATABASE READ_OUT

A line is short when it is linked to an article that exists, has something to settle, and the
article's free stock (stock less the quantities held by edited documents and reserved) is below
what it has to settle. The lines are grouped by the article's name, the name read and the PLU;
each group's value is rounded to the grosz. Prints "rows N", "total T" (two places) and
"label L" (the read-out's label as the reports print it).
"""
import datetime
import sqlite3
import sys
from decimal import ROUND_HALF_UP, Decimal

database, read_out = sys.argv[1], int(sys.argv[2])
con = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
con.create_collation("TSQL", lambda a, b: (a > b) - (a < b))

groups = {}
for plu, name, read_name, settle, price, stock, edited, reserved in con.execute(
        "select a.PLU, a.NAZWA, p.NAZWA_ARTYKULU, p.DO_ROZLICZENIA, p.CENA_BRUTTO, a.STAN, "
        "a.ILOSC_EDYTOWANA, a.ZAREZERWOWANO from POZYCJA_DRSPAR p join ARTYKUL a on "
        "a.ID_ARTYKULU = p.ID_ARTYKULU where p.ID_ARTYKULU > 0 and p.ID_DRSPAR = ?",
        (read_out,)):
    if None in (settle, stock, edited, reserved):
        continue
    free = Decimal(str(stock)) - Decimal(str(edited)) - Decimal(str(reserved))
    settle = Decimal(str(settle))
    if settle == 0 or not free < settle:
        continue
    key = (name, read_name, plu)
    groups[key] = groups.get(key, Decimal(0)) + (settle - free) * Decimal(str(price or 0))

total = sum((v.quantize(Decimal("0.01"), ROUND_HALF_UP) for v in groups.values()), Decimal(0))
print(f"rows {len(groups)}")
print(f"total {total.quantize(Decimal('0.01'))}")

register, day, time = con.execute(
    "select ECR_NAZWA, DATA, GODZINA from DRSPAR where ID_DRSPAR = ?", (read_out,)).fetchone()
date = datetime.date(1900, 1, 1) + datetime.timedelta(days=int(day) - 36163)
hundredths = int(time) - 1
print(f"label {register[:15].rstrip()}/{date.isoformat()} "
      f"{hundredths // 360000:02d}:{hundredths // 6000 % 60:02d}")
