#!/usr/bin/env python3
"""The goods ranking by sales value, recomputed from the warehouse positions and their delivery
links (not from the database's views): the first ten groups of receipts of one warehouse's
articles by article, supplier and purchase price, with the quantity issued from them and the
value of those issues over the last days, highest value first.

Arguments: the database, the warehouse id, the days. Prints one line per group:
"name|issued quantity|sales value".
"""

import datetime
import sqlite3
import sys
from collections import defaultdict
from decimal import ROUND_HALF_UP, Decimal

db = sqlite3.connect(sys.argv[1])
warehouse = int(sys.argv[2])
days = int(sys.argv[3])
today = (datetime.date.today() - datetime.date(1800, 12, 28)).days


def money(value):
    return Decimal(str(value or 0)).quantize(Decimal("0.01"), ROUND_HALF_UP)


# The positions of each article in its own warehouse, with their document.
positions = {}
for (pid, article, kind, quantity, factor, purchase, net_value, currency_price, day,
     contractor, name, unit) in db.execute(
        "select p.ID_POZ_DOK_MAG, p.ID_ARTYKULU, p.RODZAJ_POZYCJI, p.ILOSC, p.PRZELICZNIK, "
        "p.CENA_ZAKUPU, p.WARTOSC_NETTO, p.CENA_NETTO_WAL, d.DATA, d.ID_KONTRAHENTA, a.NAZWA, "
        "a.ID_JEDNOSTKI from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
        "join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU and a.ID_MAGAZYNU = p.ID_MAGAZYNU "
        "join DOKUMENT_MAGAZYNOWY d on d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO "
        "where a.ID_MAGAZYNU = ?", (warehouse,)):
    factor = factor or 1
    positions[pid] = {
        "article": article, "receipt": kind == "P", "day": day, "contractor": contractor,
        "name": name, "unit": unit,
        "price": money(Decimal(str(purchase or 0)) * Decimal(str(factor))),
        "currency_price": Decimal(str(currency_price or 0)), "value": money(net_value),
    }
units = {row[0] for row in db.execute("select ID_JEDNOSTKI from JEDNOSTKA")}

groups = defaultdict(lambda: {"issued": Decimal(0), "value": Decimal(0), "last": 0, "name": ""})
for issue, receipt, quantity in db.execute(
        "select ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC from TABELA_POWIAZAN_POZYCJI"):
    out, into = positions.get(issue), positions.get(receipt)
    if out is None or into is None or out["receipt"] or not into["receipt"]:
        continue
    if not out["day"] > today - days or into["unit"] not in units:
        continue
    key = (into["article"], into["contractor"], into["price"], into["currency_price"])
    group = groups[key]
    group["issued"] += Decimal(str(quantity))
    # Each link counts the whole value of its issue.
    group["value"] += out["value"]
    group["last"] = max(group["last"], into["day"])
    group["name"] = into["name"]

ranked = sorted(groups.values(),
                key=lambda g: (-g["value"], -g["issued"], g["last"], g["name"]))
for group in ranked[:10]:
    print("%s|%s|%s" % (group["name"], group["issued"].normalize(), group["value"]))
