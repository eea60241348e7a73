#!/usr/bin/env python3
"""The grand totals of the user ranking (152) and the staff turnover (153) recomputed from the
journal table and the documents themselves, not the journal's view: prints "ilosc", "netto"
and "brutto".

Usage: check_ranking_totals.py DB FROM TO MEASURE [WAREHOUSE]
  FROM, TO: yyyy-mm-dd; MEASURE: "d" records by their author, "a" by their last modifier (152),
  "t" the employees' documents (153, in WAREHOUSE).
"""
import datetime
import sqlite3
import sys

db, first, last, measure = sys.argv[1:5]
warehouse = int(sys.argv[5]) if len(sys.argv) > 5 else 1
con = sqlite3.connect(db)
con.create_collation("TSQL", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))


def day(text):
    d = datetime.date.fromisoformat(text)
    return (d - datetime.date(1800, 12, 28)).days


def one(sql, *args):
    row = con.execute(sql, args).fetchone()
    return row


# Per kind: how a record's net and gross values are read (creation, last update).
def values(kind, record, modified):
    def doc(table, key, net, gross):
        return one(f"select {net}, {gross} from {table} where {key} = ?", record)

    if kind == "Magazynowy":
        return doc("DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO", "WARTOSC_NETTO", "WARTOSC_BRUTTO")
    if kind == "Zamówienie":
        return doc("ZAMOWIENIE", "ID_ZAMOWIENIA", "WARTOSC_NETTO", "WARTOSC_BRUTTO")
    if kind == "Handlowy":
        f = "abs({})" if modified else "{}"
        return doc("DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO", f.format("WARTOSC_NETTO"),
                   f.format("WARTOSC_BRUTTO"))
    if kind == "Finansowy":
        return doc("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO", "0" if modified else "KWOTA",
                   "KWOTA")
    if kind == "Rozrachunek":
        return doc("DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO",
                   "0" if modified else "abs(WARTOSC_NETTO)", "abs(WARTOSC_BRUTTO)")
    if kind == "Zlecenie":
        return doc("ZLECENIE_PRODUKCYJNE", "ID_ZLECENIA", "0", "0")
    if kind == "Kontrahent":
        return doc("KONTRAHENT", "ID_KONTRAHENTA", "0", "0")
    if kind == "Artykuł":
        return doc("ARTYKUL", "ID_ARTYKULU", "0", "0")
    return None


count, net, gross = 0, 0.0, 0.0


def add(found):
    global count, net, gross
    if found is not None:
        count += 1
        net += found[0] or 0
        gross += found[1] or 0


if measure == "d":
    for kind, record, when in con.execute(
            "select DOKUMENT, ID_ZAPISU, DATAICZAS from AKTYWNOSC_UZYTKOWNIKA "
            "where ID_FIRMY = 1 and OPERACJA = 'dodanie'"):
        if first <= when[:10] <= last:
            add(values(kind, record, False))
elif measure == "a":
    latest = {}
    for company, kind, record, when, entry in con.execute(
            "select ID_FIRMY, DOKUMENT, ID_ZAPISU, DATAICZAS, ID_AKTYWNOSC "
            "from AKTYWNOSC_UZYTKOWNIKA where OPERACJA = 'modyfikacja'"):
        key = (kind, record)
        if key not in latest or when > latest[key][0]:
            latest[key] = (when, company)
    for (kind, record), (when, company) in latest.items():
        if company == 1 and first <= when[:10] <= last:
            add(values(kind, record, True))
else:
    od, do = day(first), day(last)
    employees = {r[0] for r in con.execute("select ID_PRACOWNIKA from PRACOWNIK where ID_FIRMY = 1")}
    sources = [
        ("select ID_PRACOWNIKA, WARTOSC_NETTO, WARTOSC_BRUTTO, DATA from DOKUMENT_MAGAZYNOWY "
         "where TRYBREJESTRACJI <> 2 and ID_MAGAZYNU = ?", (warehouse,)),
        ("select ID_PRACOWNIKA, WARTOSC_NETTO, WARTOSC_BRUTTO, DATA from ZAMOWIENIE "
         "where ID_MAGAZYNU = ?", (warehouse,)),
        ("select ID_PRACOWNIKA, WARTOSC_NETTO, WARTOSC_BRUTTO, DATA_WYSTAWIENIA "
         "from DOKUMENT_HANDLOWY where TRYBREJESTRACJI <> 2", ()),
        ("select ID_PRACOWNIKA, 0, KWOTA, DATA from DOKUMENT_FINANSOWY where TRYBREJESTRACJI = 0",
         ()),
        ("select ID_PRACOWNIKA, 0, abs(WARTOSC_BRUTTO), DATA_WYSTAWIENIA from ROZRACHUNEK "
         "where RODZAJ <> 'P'", ()),
    ]
    for sql, args in sources:
        for employee, n, g, when in con.execute(sql, args):
            if employee in employees and when is not None and od <= when <= do:
                add((n, g))

print(f"ilosc {count}")
print(f"netto {net:.2f}")
print(f"brutto {gross:.2f}")
