#!/usr/bin/env python3
"""The farmer (VAT-RR) and intra-EU acquisition (WNT) invoices recomputed from their positions.

    farmer_eu_recompute.py DB                      check every VAT-RR and WNT invoice's rows
    farmer_eu_recompute.py DB --printout DOCID TXT check one printout's text against them
    farmer_eu_recompute.py --quorvane QUORVANE     the first, on a new demo database

VAT-RR invoices (type "FR"), as their printout reckons them from the positions, returnable
packaging (RODZAJ_ARTYKULU 'O') apart:
  - refund per rate: priced "Netto", the rate's net sum of round(quantity x round(net price x
    (1 + RABAT/100) x (1 + RABAT2/100), 2), 2) and the refund round(net sum x rate / 100, 2);
    priced otherwise, the same gross sum, refund round(gross x rate / (rate + 100), 2) and net
    the gross less the refund; the gross total is the sum of net and refund;
  - deductions, from 1 July 2009: each fund's row of INTER_DOKH_FUNDUSZ_RR, recomputed: its
    reference value is the net value (WARTOSC_NETTO) of the positions whose produce counts for
    the fund (by the produce's PKWiU: cereals, milk, pigs for the agricultural protection fund
    and their own promotion fund, fruit for the fruit and vegetables fund), the deduction
    round(reference x the fund's STAWKA / 100, 2);
  - amount due: gross total less the deductions plus (taken - given back) x price of the
    packaging.
The stored VAT rows are the positions' net sums per code (packaging under its own code) with
the VAT of that sum, as every demo document states them, and the document's values their sums;
a cash invoice paid at issue or in advance has paid exactly the amount due.
WNT invoices (type "FZUE"): per VAT code the złoty net sum of the positions (WARTOSC_NETTO) and
of the costs that enter the tax base (KOSZT_DOK_HANDL with BEZ_WPLYWU_NA_VAT 0: at the
document's rate, unless the document states its costs in złoty), the VAT round(net x rate /
100, 2), against INTER_DOKH_VAT; the amount due their gross sum, against WARTOSC_BRUTTO; each
position's currency value is its price after the discount times its quantity.
Every check prints what differs and exits 1; at least 20 VAT-RR and 10 WNT invoices must be
there. printout_problems(text, expected) is the entry point for a printout's pdftotext text.
"""

import argparse
import re
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

CENT = Decimal("0.01")
DEDUCTIONS_FROM = 76156  # 1 July 2009 as a day number
FOR = "Fundusz Ochrony Rolnictwa"
FUNDS_BY_PKWIU = {
    "01.11": (FOR, "Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych"),
    "01.41": (FOR, "Fundusz Promocji Mleka"),
    "01.46": (FOR, "Fundusz Promocji Mięsa Wieprzowego"),
    "01.24": ("Fundusz Promocji Owoców i Warzyw",),
}


def tsql_collation(a, b):
    x = a.rstrip(" ").casefold()
    y = b.rstrip(" ").casefold()
    return (x > y) - (x < y)


def connect(path):
    import sqlite3

    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    db.create_collation("TSQL", tsql_collation)
    return db


def dec(value):
    return Decimal(repr(float(value or 0)))


def cents(value):
    return value.quantize(CENT, rounding=ROUND_HALF_UP)


def documents(db, signature):
    return db.execute(
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.NUMER from DOKUMENT_HANDLOWY d join "
        "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = ? and "
        "ifnull(d.DOK_KOREKTY, 0) = 0 and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
        "p where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO) order by 1",
        (signature,),
    ).fetchall()


def header(db, doc_id):
    return db.execute(
        "select BRUTTO_NETTO, DATA_WYSTAWIENIA, WARTOSC_NETTO, WARTOSC_BRUTTO, ZAPLACONO, "
        "ZALICZKI, FORMA_PLATNOSCI, ifnull(DOK_WAL, 0), ifnull(KURS_WAL, 1), "
        "ifnull(KOSZTY_W_PLN, 0) from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = ?",
        (doc_id,),
    ).fetchone()


def rates(db):
    rows = db.execute("select KOD_VAT, STAWKA from STAWKA_VAT")
    return {code.strip(): dec(rate) for code, rate in rows}


def positions(db, doc_id):
    return db.execute(
        "select trim(p.KOD_VAT), p.ILOSC, ifnull(nullif(p.PRZELICZNIK, 0), 1), p.CENA_NETTO, "
        "p.CENA_BRUTTO, ifnull(p.RABAT, 0), ifnull(p.RABAT2, 0), ifnull(p.RODZAJ_ARTYKULU, ''), "
        "p.WARTOSC_NETTO, p.OPAKOWANIA_PRZYJETO, p.OPAKOWANIA_WYDANO, ifnull(a.PKWIU, ''), "
        "p.CENA_NETTO_WAL, p.WARTOSC_NETTO_WAL from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join "
        "ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU where p.ID_DOK_HANDLOWEGO = ? "
        "order by p.ID_POZ_DOK_MAG",
        (doc_id,),
    ).fetchall()


def line_value(qty, price, d1, d2):
    after = cents(dec(price) * (1 + dec(d1) / 100) * (1 + dec(d2) / 100))
    return cents(dec(qty).quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP) * after)


def stored_vat(db, doc_id):
    return {
        code.strip(): (dec(net), dec(vat))
        for code, net, vat in db.execute(
            "select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT where ID_DOKUMENTU_HANDLOWEGO = ?",
            (doc_id,),
        )
    }


def rr_expected(db, doc_id):
    """What the VAT-RR printout of the document must show, recomputed from its positions."""
    basis, day, *_ = header(db, doc_id)
    net_priced = (basis or "").strip().casefold() == "netto"
    rate_of = rates(db)
    sums, packaging, bases = {}, Decimal(0), {}
    for row in positions(db, doc_id):
        code, qty, factor, net, gross, d1, d2, kind, value, taken, given, pkwiu = row[:12]
        if kind == "O":
            packaging += cents((dec(taken) - dec(given)) / dec(factor) * dec(net))
            continue
        amount = line_value(dec(qty) / dec(factor), net if net_priced else gross, d1, d2)
        sums[code] = sums.get(code, Decimal(0)) + amount
        for fund in FUNDS_BY_PKWIU.get(pkwiu[:5], ()):
            bases[fund] = bases.get(fund, Decimal(0)) + dec(value)
    refunds = []
    for code, amount in sorted(sums.items()):
        rate = rate_of[code]
        if net_priced:
            net, refund = amount, cents(amount * rate / 100)
        else:
            refund = cents(amount * rate / (rate + 100))
            net = amount - refund
        refunds.append((code, net, refund, net + refund))
    gross_total = sum((r[3] for r in refunds), Decimal(0))
    fund_rates = {
        name: dec(rate)
        for name, rate in db.execute("select NAZWA, STAWKA from FUNDUSZ_PROMOCJI_ART_ROLNYCH")
    }
    funds = sorted(
        (name, cents(base * fund_rates[name] / 100), base) for name, base in bases.items()
    )
    deductions = funds if day >= DEDUCTIONS_FROM else []
    deducted = sum((d[1] for d in deductions), Decimal(0))
    return {
        "refunds": refunds,
        "gross_total": gross_total,
        "funds": funds,
        "deductions": deductions,
        "after_deductions": gross_total - deducted,
        "packaging": packaging,
        "due": gross_total - deducted + packaging,
    }


def rr_problems(db, doc_id):
    expected = rr_expected(db, doc_id)
    problems = []
    stored_funds = sorted(
        (name, dec(amount), dec(base))
        for name, amount, base in db.execute(
            "select NAZWA, WARTOSC_POTRACENIA, WARTOSC_ODNIESIENIA from "
            "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where ID_DOKUMENTU_HANDLOWEGO = ?",
            (doc_id,),
        )
    )
    if stored_funds != expected["funds"]:
        problems.append(f"deductions {stored_funds} stored, {expected['funds']} recomputed")
    problems += demo_vat_problems(db, doc_id)
    _, _, _, _, paid, advances, form, *_ = header(db, doc_id)
    if (form or "").strip() in ("gotówka", "przedpłata") and dec(paid) != expected["due"]:
        problems.append(f"paid {dec(paid)}, amount due {expected['due']}")
    return problems


def demo_vat_problems(db, doc_id, costs=None):
    """The stored VAT rows and totals: per code the positions' (and costs') złoty net sum and
    the VAT of that sum."""
    rate_of = rates(db)
    nets = {}
    for row in positions(db, doc_id):
        nets[row[0]] = nets.get(row[0], Decimal(0)) + dec(row[8])
    for code, value in (costs or {}).items():
        nets[code] = nets.get(code, Decimal(0)) + value
    mine = {code: (net, cents(net * rate_of[code] / 100)) for code, net in nets.items()}
    theirs = stored_vat(db, doc_id)
    problems = []
    if mine != theirs:
        problems.append(f"VAT rows {theirs} stored, {mine} recomputed")
    _, _, net, gross, *_ = header(db, doc_id)
    total_net = sum((v[0] for v in mine.values()), Decimal(0))
    total_gross = sum((v[0] + v[1] for v in mine.values()), Decimal(0))
    if (dec(net), dec(gross)) != (total_net, total_gross):
        problems.append(f"document values {dec(net)} {dec(gross)}, rows {total_net} {total_gross}")
    return problems


def wnt_costs(db, doc_id):
    _, _, _, _, _, _, _, currency, rate, in_pln = header(db, doc_id)
    costs = {}
    for code, value in db.execute(
        "select trim(KOD_VAT), WARTOSC_NETTO from KOSZT_DOK_HANDL where ID_DOKUMENTU_HANDLOWEGO "
        "= ? and BEZ_WPLYWU_NA_VAT = 0",
        (doc_id,),
    ):
        pln = dec(value) if currency == 0 or in_pln == 1 else cents(dec(value) * dec(rate))
        costs[code] = costs.get(code, Decimal(0)) + pln
    return costs


def wnt_expected(db, doc_id):
    """The WNT printout's VAT summary (code, net, VAT, gross) and amount due, recomputed."""
    rate_of = rates(db)
    nets = {}
    for row in positions(db, doc_id):
        nets[row[0]] = nets.get(row[0], Decimal(0)) + dec(row[8])
    for code, value in wnt_costs(db, doc_id).items():
        nets[code] = nets.get(code, Decimal(0)) + value
    summary = []
    for code in sorted(nets, key=lambda c: (-rate_of[c], c)):
        vat = cents(nets[code] * rate_of[code] / 100)
        summary.append((code, nets[code], vat, nets[code] + vat))
    return {"summary": summary, "due": sum((r[3] for r in summary), Decimal(0))}


def wnt_problems(db, doc_id):
    problems = demo_vat_problems(db, doc_id, wnt_costs(db, doc_id))
    for row in positions(db, doc_id):
        qty, factor, d1, d2, price_wal, value_wal = row[1], row[2], row[5], row[6], row[12], row[13]
        if line_value(dec(qty) / dec(factor), price_wal, d1, d2) != dec(value_wal):
            problems.append(f"position value {dec(value_wal)} in the currency, price {price_wal}")
    if wnt_expected(db, doc_id)["due"] != dec(header(db, doc_id)[3]):
        problems.append("amount due differs from the document's gross value")
    return problems


def amount_text(value):
    """An amount as the printouts write it: blanks between thousands, a decimal comma."""
    sign = "-" if value < 0 else ""
    whole, frac = f"{abs(value):.2f}".split(".")
    groups = []
    while whole:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    return sign + " ".join(groups) + "," + frac


def amount_pattern(value):
    return r"\s?".join(re.escape(part) for part in amount_text(value).split(" "))


def printout_problems(text, expected):
    """What a printout's pdftotext text lacks of the recomputed values: for VAT-RR the refund
    under its rate, the gross total, each deduction with its fund (and no other), what is left
    after them and the amount due; for WNT the VAT summary's rows and the amount due."""
    problems = []
    flat = re.sub(r"[ \t]+", " ", text)
    wanted = []
    for code, net, refund, gross in expected.get("refunds", []):
        # The rate's line, then its refund's.
        pattern = (
            r"zwrotu podatku \[%\]:\s+" + re.escape(code) + r"\s+Kwota zryczałtowanego zwrotu "
            r"podatku:\s+" + amount_pattern(refund)
        )
        wanted.append((f"refund at {code}", pattern))
    if "refunds" in expected:
        total = amount_pattern(expected["gross_total"])
        wanted.append(("gross total", r"Kwota należności ogółem:\s+" + total))
        printed = len(re.findall(r"Potrącono na ", flat))
        if printed != len(expected["deductions"]):
            problems.append(f"{printed} deductions printed, {len(expected['deductions'])} due")
    for name, amount, _ in expected.get("deductions", []):
        label = re.escape("Potrącono na " + name.strip() + ":")
        wanted.append((f"deduction {name}", label + r"\s+" + amount_pattern(amount)))
    if expected.get("deductions"):
        left = amount_pattern(expected["after_deductions"])
        wanted.append(("after deductions", r"pozostała po potrąceni(?:u|ach):\s+" + left))
    for code, net, vat, gross in expected.get("summary", []):
        # The rate's code may stand between the net value and the VAT (the WNT invoice's columns).
        between = r"\s+(?:" + re.escape(code) + r"\s+)?"
        wanted.append((f"VAT row {code}", amount_pattern(net) + between + amount_pattern(vat)))
    wanted.append(("amount due", "DO ZAPŁATY: " + amount_pattern(expected["due"])))
    for what, pattern in wanted:
        if not re.search(pattern, flat):
            problems.append(f"{what}: /{pattern}/ not in the printout")
    return problems


def check_database(path):
    db = connect(path)
    failures = []
    farmer = documents(db, "FR")
    wnt = documents(db, "FZUE")
    for doc_id, number in farmer:
        failures += [f"{number} ({doc_id}): {p}" for p in rr_problems(db, doc_id)]
    for doc_id, number in wnt:
        failures += [f"{number} ({doc_id}): {p}" for p in wnt_problems(db, doc_id)]
    deducted = sum(1 for doc_id, _ in farmer if rr_expected(db, doc_id)["deductions"])
    if len(farmer) < 20 or len(wnt) < 10 or deducted < 10:
        failures.append(
            f"{len(farmer)} VAT-RR ({deducted} with deductions) and {len(wnt)} WNT invoices"
        )
    for line in failures:
        print(line)
    print(f"{len(farmer)} VAT-RR and {len(wnt)} WNT invoices checked, {len(failures)} problems")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("db", nargs="?")
    parser.add_argument("--quorvane")
    parser.add_argument("--printout", nargs=2, metavar=("DOCID", "TEXT"))
    args = parser.parse_args()
    if args.quorvane:
        with tempfile.TemporaryDirectory() as work:
            path = str(Path(work) / "demo.db")
            subprocess.run(
                [args.quorvane, "demo-db", "--db", path], check=True, stdout=subprocess.DEVNULL
            )
            return check_database(path)
    if args.printout:
        db = connect(args.db)
        doc_id = int(args.printout[0])
        signature = db.execute(
            "select t.SYGNATURA from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on "
            "t.ID_TYPU = d.ID_TYPU where d.ID_DOKUMENTU_HANDLOWEGO = ?",
            (doc_id,),
        ).fetchone()[0]
        farmer = signature.strip() == "FR"
        expected = rr_expected(db, doc_id) if farmer else wnt_expected(db, doc_id)
        problems = printout_problems(Path(args.printout[1]).read_text(encoding="utf-8"), expected)
        for line in problems:
            print(line)
        return 1 if problems else 0
    return check_database(args.db)


if __name__ == "__main__":
    sys.exit(main())
