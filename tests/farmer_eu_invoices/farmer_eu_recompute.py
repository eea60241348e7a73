#!/usr/bin/env python3
"""The farmer (VAT-RR) and intra-EU acquisition (WNT) invoices recomputed from their positions.

    farmer_eu_recompute.py DB                      check every VAT-RR and WNT invoice's rows
    farmer_eu_recompute.py DB --printout DOCID TXT check one printout's text against them
    farmer_eu_recompute.py --quorvane QUORVANE     the first, on a new demo database
    farmer_eu_recompute.py --quorvane QUORVANE --printouts
                                                   and every correction's printout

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
Corrections (DOK_KOREKTY 1) of VAT-RR invoices (report 46) and of WNT invoices and receipts
(report 49), each holding its chain's positions as they stand after it: the chain's VAT rows up
to the corrected document and up to the correction against the positions of each, the
correction's own VAT rows and values against the change between them, for VAT-RR the chain's
deductions up to each against the positions' and the correction's own rows against their
change, and what is left to pay (the change of the gross less the change of the deductions,
from 1 July 2009); at least 10 of each kind. With --printouts the host previews each correction
with its report and the text is held against the same figures.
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
    sums, packaging = {}, Decimal(0)
    for row in positions(db, doc_id):
        code, qty, factor, net, gross, d1, d2, kind, value, taken, given, pkwiu = row[:12]
        if kind == "O":
            packaging += cents((dec(taken) - dec(given)) / dec(factor) * dec(net))
            continue
        amount = line_value(dec(qty) / dec(factor), net if net_priced else gross, d1, d2)
        sums[code] = sums.get(code, Decimal(0)) + amount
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
    funds = fund_deductions(db, doc_id)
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


def fund_deductions(db, doc_id):
    """(fund, deduction, reference value) per fund that the document's produce counts for."""
    bases = {}
    for row in positions(db, doc_id):
        if row[7] != "O":
            for fund in FUNDS_BY_PKWIU.get(row[11][:5], ()):
                bases[fund] = bases.get(fund, Decimal(0)) + dec(row[8])
    fund_rates = {
        name: dec(rate)
        for name, rate in db.execute("select NAZWA, STAWKA from FUNDUSZ_PROMOCJI_ART_ROLNYCH")
    }
    return sorted(
        (name, cents(base * fund_rates[name] / 100), base) for name, base in bases.items()
    )


def stored_deductions(db, doc_id):
    """The document's own rows of the deductions view: (fund, deduction, reference value)."""
    return sorted(
        (name, dec(amount), dec(base))
        for name, amount, base in db.execute(
            "select NAZWA, WARTOSC_POTRACENIA, WARTOSC_ODNIESIENIA from "
            "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where ID_DOKUMENTU_HANDLOWEGO = ?",
            (doc_id,),
        )
    )


def rr_problems(db, doc_id):
    expected = rr_expected(db, doc_id)
    problems = []
    stored_funds = stored_deductions(db, doc_id)
    if stored_funds != expected["funds"]:
        problems.append(f"deductions {stored_funds} stored, {expected['funds']} recomputed")
    problems += demo_vat_problems(db, doc_id)
    _, _, _, _, paid, advances, form, *_ = header(db, doc_id)
    if (form or "").strip() in ("gotówka", "przedpłata") and dec(paid) != expected["due"]:
        problems.append(f"paid {dec(paid)}, amount due {expected['due']}")
    return problems


def position_rows(db, doc_id, costs=None):
    """Per code the positions' (and costs') złoty net sum and the VAT of that sum."""
    rate_of = rates(db)
    nets = {}
    for row in positions(db, doc_id):
        nets[row[0]] = nets.get(row[0], Decimal(0)) + dec(row[8])
    for code, value in (costs or {}).items():
        nets[code] = nets.get(code, Decimal(0)) + value
    return {code: (net, cents(net * rate_of[code] / 100)) for code, net in nets.items()}


def demo_vat_problems(db, doc_id, costs=None):
    """The stored VAT rows and totals: per code the positions' (and costs') złoty net sum and
    the VAT of that sum."""
    mine = position_rows(db, doc_id, costs)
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
    return problems + missing(flat, wanted)


def missing(flat, wanted):
    """Each (what, pattern) not found in the printout's text."""
    return [f"{what}: /{pattern}/ not in the printout" for what, pattern in wanted
            if not re.search(pattern, flat)]


def corrections(db):
    """The corrections of the VAT-RR invoices (report 46) and of the WNT invoices and receipts
    (report 49): (id, number, corrected id, invoice id, report)."""
    return [
        (doc_id, number, corrected, invoice, "46" if signature == "FR" else "49")
        for doc_id, number, corrected, invoice, signature in db.execute(
            "select c.ID_DOKUMENTU_HANDLOWEGO, c.NUMER, c.ID_DOK_KORYGOWANEGO, "
            "c.ID_DOK_ORYGINALNEGO, trim(t.SYGNATURA) from DOKUMENT_HANDLOWY c join "
            "DOKUMENT_HANDLOWY i on i.ID_DOKUMENTU_HANDLOWEGO = c.ID_DOK_ORYGINALNEGO join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = i.ID_TYPU where c.DOK_KOREKTY = 1 and "
            "c.ID_DOK_ORYGINALNEGO <> c.ID_DOKUMENTU_HANDLOWEGO and t.SYGNATURA in ('FR', "
            "'FZUE', 'PR') order by 1"
        )
    ]


def row_totals(rows):
    net = sum((r[0] for r in rows.values()), Decimal(0))
    vat = sum((r[1] for r in rows.values()), Decimal(0))
    return (net, vat, net + vat)


def correction_expected(db, correction):
    """What a correction's printout must show, recomputed from the positions (and costs) of
    the corrected document and of the correction, each holding the chain's state after it:
    the block totals before and after, the correction's VAT rows (after less before, per
    code), for VAT-RR the deductions before and after and their change, and the amount to
    pay (the VAT rows' gross less the change of the deductions, from 1 July 2009)."""
    doc_id, _, corrected, _, report = correction
    costs = (lambda d: wnt_costs(db, d)) if report == "49" else (lambda d: None)
    before = position_rows(db, corrected, costs(corrected))
    after = position_rows(db, doc_id, costs(doc_id))
    change = {}
    for code in sorted(set(before) | set(after)):
        b = before.get(code, (Decimal(0), Decimal(0)))
        a = after.get(code, (Decimal(0), Decimal(0)))
        if a != b:
            change[code] = (a[0] - b[0], a[1] - b[1])
    expected = {
        "report": report,
        "before": row_totals(before),
        "after": row_totals(after),
        "summary": [(code, net, vat, net + vat) for code, (net, vat) in change.items()],
        "summary_total": row_totals(change),
    }
    due = expected["summary_total"][2]
    if report == "46":
        day = header(db, doc_id)[1]
        funds_before = fund_deductions(db, corrected)
        funds_after = fund_deductions(db, doc_id)
        was = {name: (amount, base) for name, amount, base in funds_before}
        saldo = []
        for name, amount, base in funds_after:
            old = was.get(name, (Decimal(0), Decimal(0)))
            if (amount, base) != old:
                saldo.append((name, amount - old[0], base - old[1]))
        on = day >= DEDUCTIONS_FROM
        expected["funds_before"] = funds_before
        expected["funds_after"] = funds_after
        expected["saldo"] = saldo
        expected["deductions_on"] = on
        if on:
            due -= sum((s[1] for s in saldo), Decimal(0))
    expected["due"] = due
    return expected


def chain_total(db, invoice, last):
    net, vat = db.execute(
        "select ifnull(sum(i.NETTO), 0), ifnull(sum(i.VAT), 0) from INTER_DOKH_VAT i join "
        "DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = i.ID_DOKUMENTU_HANDLOWEGO where "
        "d.ID_DOK_ORYGINALNEGO = ? and d.ID_DOKUMENTU_HANDLOWEGO <= ?",
        (invoice, last),
    ).fetchone()
    return (cents(dec(net)), cents(dec(vat)), cents(dec(net) + dec(vat)))


def chain_funds(db, invoice, last):
    return sorted(
        (name, cents(dec(amount)), cents(dec(base)))
        for name, amount, base in db.execute(
            "select f.NAZWA, sum(i.WARTOSC_POTRACENIA), sum(i.WARTOSC_ODNIESIENIA) from "
            "INTER_DOKH_FUNDUSZ_RR i join FUNDUSZ_PROMOCJI_ART_ROLNYCH f on f.ID_FPROM = "
            "i.ID_FPROM join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = "
            "i.ID_DOKUMENTU_HANDLOWEGO where d.ID_DOK_ORYGINALNEGO = ? and "
            "d.ID_DOKUMENTU_HANDLOWEGO <= ? group by f.NAZWA",
            (invoice, last),
        )
    )


def correction_problems(db, correction):
    """The stored rows of a correction chain against the recomputation: the cumulative VAT
    rows of the chain up to each block's document, the correction's own VAT rows and values,
    the chain's deductions and the correction's own deduction rows, what is left to pay."""
    doc_id, _, corrected, invoice, report = correction
    expected = correction_expected(db, correction)
    problems = []
    for block, last in (("before", corrected), ("after", doc_id)):
        if chain_total(db, invoice, last) != expected[block]:
            problems.append(f"{block}: chain {chain_total(db, invoice, last)}, "
                            f"positions {expected[block]}")
    stored = {code: row for code, row in stored_vat(db, doc_id).items()}
    mine = {code: (net, vat) for code, net, vat, _ in expected["summary"]}
    if stored != mine:
        problems.append(f"VAT rows {stored} stored, {mine} recomputed")
    _, _, net, gross, *_ = header(db, doc_id)
    if (dec(net), dec(gross)) != (expected["summary_total"][0], expected["summary_total"][2]):
        problems.append(f"document values {dec(net)} {dec(gross)}")
    if report == "46":
        for funds, last in (("funds_before", corrected), ("funds_after", doc_id)):
            if chain_funds(db, invoice, last) != expected[funds]:
                problems.append(f"{funds}: chain {chain_funds(db, invoice, last)}, "
                                f"positions {expected[funds]}")
        saldo = stored_deductions(db, doc_id)
        if saldo != expected["saldo"]:
            problems.append(f"deduction rows {saldo} stored, {expected['saldo']} recomputed")
        left = dec(db.execute("select POZOSTALO from DOKUMENT_HANDLOWY where "
                              "ID_DOKUMENTU_HANDLOWEGO = ?", (doc_id,)).fetchone()[0])
        if left != expected["due"]:
            problems.append(f"left to pay {left}, amount to pay {expected['due']}")
    return problems


def correction_printout_problems(text, expected):
    """What a correction printout's pdftotext text lacks of the recomputed values: both block
    totals (net, VAT, gross on the total's line), each VAT row and their sum, for VAT-RR the
    deduction lines of both blocks (and no other) with those after the correction, each
    change of a deduction and their sum, and the amount to pay."""
    flat = re.sub(r"[ \t]+", " ", text)
    labels = {
        "46": ("RAZEM WARTOŚĆ PIERWOTNA FAKTURY", "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT"),
        "49": ("RAZEM WARTOŚĆ PIERWOTNA FAKTURY (PLN)", "RAZEM WARTOŚĆ PO KOREKCIE (PLN)"),
    }[expected["report"]]
    wanted = []
    for label, block in zip(labels, ("before", "after")):
        net, vat, gross = expected[block]
        wanted.append((f"{block} total", re.escape(label) + r"[^\n]*?\s" + amount_pattern(net)
                       + r"\s[^\n]*?" + amount_pattern(vat) + r"\s+" + amount_pattern(gross)))
    for code, net, vat, gross in expected["summary"]:
        wanted.append((f"VAT row {code}", re.escape(code) + r"\s+" + amount_pattern(net) + r"\s+"
                       + amount_pattern(vat) + r"\s+" + amount_pattern(gross)))
    net, vat, gross = expected["summary_total"]
    wanted.append(("VAT sum", "OGÓŁEM\\s+" + amount_pattern(net) + r"\s+" + amount_pattern(vat)
                   + r"\s+" + amount_pattern(gross)))
    problems = []
    if expected["report"] == "46":
        lines = 0
        if expected["deductions_on"]:
            lines = sum(1 for f in expected["funds_before"] if f[1] > 0)
            lines += len(expected["funds_after"])
            for name, amount, _ in expected["funds_after"]:
                wanted.append((f"deduction {name}", re.escape(f"Kwota potrącenia na {name}:")
                               + r"\s+" + amount_pattern(amount)))
            for name, amount, _ in expected["saldo"]:
                wanted.append((f"change {name}", re.escape(f"Saldo potrąceń na {name}: ")
                               + amount_pattern(amount) + " zł"))
            total = sum((s[1] for s in expected["saldo"]), Decimal(0))
            if total != 0:
                wanted.append(("changes", "Łączna korekta kwot potrąceń: "
                               + amount_pattern(total) + " zł"))
        printed = len(re.findall("Kwota potrącenia na ", flat))
        if printed != lines:
            problems.append(f"{printed} deduction lines printed, {lines} due")
        if not expected["deductions_on"] and "Saldo potrąceń" in flat:
            problems.append("deduction changes printed before 1 July 2009")
    wanted.append(("amount to pay", "DO ZAPŁATY: " + amount_pattern(expected["due"])))
    return problems + missing(flat, wanted)


def check_corrections(db):
    found = corrections(db)
    failures = []
    for correction in found:
        failures += [f"{correction[1]} ({correction[0]}): {p}"
                     for p in correction_problems(db, correction)]
    counts = {r: sum(1 for c in found if c[4] == r) for r in ("46", "49")}
    if counts["46"] < 10 or counts["49"] < 10:
        failures.append(f"{counts['46']} VAT-RR and {counts['49']} WNT corrections")
    return found, failures


def print_corrections(quorvane, path, found, work):
    """Each correction previewed with its report, its PDF read by pdftotext and held against
    the recomputation."""
    db = connect(path)
    failures = []
    for correction in found:
        doc_id, number, *_, report = correction
        out = Path(work) / f"{report}-{doc_id}"
        run = subprocess.run(
            [quorvane, "report", report, "--db", path, "--document", str(doc_id), "--mode",
             "preview", "--out", str(out)], capture_output=True, text=True)
        pdf = out / "podglad-0001.pdf"
        if run.returncode != 0 or not pdf.exists():
            failures.append(f"{number} ({doc_id}): report {report} {run.stdout} {run.stderr}")
            continue
        text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True,
                              text=True, check=True).stdout
        failures += [f"{number} ({doc_id}), report {report}: {p}" for p in
                     correction_printout_problems(text, correction_expected(db, correction))]
    return failures


def check_database(path, quorvane=None):
    db = connect(path)
    failures = []
    farmer = documents(db, "FR")
    wnt = documents(db, "FZUE")
    for doc_id, number in farmer:
        failures += [f"{number} ({doc_id}): {p}" for p in rr_problems(db, doc_id)]
    for doc_id, number in wnt:
        failures += [f"{number} ({doc_id}): {p}" for p in wnt_problems(db, doc_id)]
    found, corrected = check_corrections(db)
    failures += corrected
    if quorvane:
        with tempfile.TemporaryDirectory() as work:
            failures += print_corrections(quorvane, path, found, work)
    deducted = sum(1 for doc_id, _ in farmer if rr_expected(db, doc_id)["deductions"])
    if len(farmer) < 20 or len(wnt) < 10 or deducted < 10:
        failures.append(
            f"{len(farmer)} VAT-RR ({deducted} with deductions) and {len(wnt)} WNT invoices"
        )
    for line in failures:
        print(line)
    print(f"{len(farmer)} VAT-RR and {len(wnt)} WNT invoices and {len(found)} corrections "
          f"checked, {len(failures)} problems")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("db", nargs="?")
    parser.add_argument("--quorvane")
    parser.add_argument("--printout", nargs=2, metavar=("DOCID", "TEXT"))
    parser.add_argument("--printouts", action="store_true",
                        help="with --quorvane: also preview every correction with its report")
    args = parser.parse_args()
    if args.quorvane:
        with tempfile.TemporaryDirectory() as work:
            path = str(Path(work) / "demo.db")
            subprocess.run(
                [args.quorvane, "demo-db", "--db", path], check=True, stdout=subprocess.DEVNULL
            )
            return check_database(path, args.quorvane if args.printouts else None)
    if args.printout:
        db = connect(args.db)
        doc_id = int(args.printout[0])
        signature = db.execute(
            "select t.SYGNATURA from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on "
            "t.ID_TYPU = d.ID_TYPU where d.ID_DOKUMENTU_HANDLOWEGO = ?",
            (doc_id,),
        ).fetchone()[0]
        text = Path(args.printout[1]).read_text(encoding="utf-8")
        correction = [c for c in corrections(db) if c[0] == doc_id]
        if correction:
            problems = correction_printout_problems(text, correction_expected(db, correction[0]))
        else:
            farmer = signature.strip() == "FR"
            expected = rr_expected(db, doc_id) if farmer else wnt_expected(db, doc_id)
            problems = printout_problems(text, expected)
        for line in problems:
            print(line)
        return 1 if problems else 0
    return check_database(args.db)


if __name__ == "__main__":
    sys.exit(main())
