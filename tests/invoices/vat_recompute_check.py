#!/usr/bin/env python3
"""The demo generator's VAT rows against an independent recomputation from the positions.

    vat_recompute_check.py QUORVANE

Makes a demo database with the host (quorvane demo-db) in a temporary folder and, for every
sales invoice (trade documents of kind "s" that correct nothing, receipts apart), compares the
stored INTER_DOKH_VAT rows with vat_recompute.py's recomputation from the positions, returnable
packaging included as the stored rows include it: the same rates, and per rate the same net and
VAT (in the currency for a currency document, with the base-currency VAT beside it when taxed).
Exits 1 and names every invoice that differs. Receipts ("PR") are compared too and their
differences listed, without failing: the generator's gross-priced receipts keep the VAT of
their net sum, which the recomputation from the gross sum may miss by a grosz.
"""

import subprocess
import sys
import tempfile
from decimal import Decimal
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import vat_recompute  # noqa: E402


def stored(db, doc_id, currency):
    rows = db.execute(
        "select trim(v.KOD_VAT), v.NETTO, v.VAT, v.NETTO_WAL, v.VAT_WAL from INTER_DOKH_VAT v "
        "where v.ID_DOKUMENTU_HANDLOWEGO = ?",
        (doc_id,),
    ).fetchall()
    out = {}
    for code, net, vat, net_wal, vat_wal in rows:
        if currency:
            out[code] = (vat_recompute.money(net_wal), vat_recompute.money(vat_wal),
                         vat_recompute.money(vat))
        else:
            out[code] = (vat_recompute.money(net), vat_recompute.money(vat), None)
    return out


def differences(db):
    invoices = []
    receipts = []
    documents = db.execute(
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.NUMER, ifnull(d.DOK_WAL, 0), "
        "trim(ifnull(t.SYGNATURA, '')) = 'PR' from DOKUMENT_HANDLOWY d left outer join "
        "TYP_DOKUMENTU_HANDLOWEGO t on (t.ID_TYPU = d.ID_TYPU) where d.TYP_DOKUMENTU = 's' and "
        "ifnull(d.DOK_KOREKTY, 0) = 0 order by 1"
    ).fetchall()
    for doc_id, number, currency, receipt in documents:
        found = receipts if receipt else invoices
        mine = {r[0]: r for r in vat_recompute.recompute(db, doc_id, with_packaging=True)}
        theirs = stored(db, doc_id, currency == 1)
        if set(mine) != set(theirs):
            found.append(f"{doc_id} {number}: rates {sorted(mine)} recomputed, "
                         f"{sorted(theirs)} stored")
            continue
        for code, (net, vat, base_vat) in theirs.items():
            _, my_net, my_vat, _, my_base = mine[code]
            expected = (my_net, my_vat) + ((my_base,) if my_base is not None else ())
            actual = (net, vat) + ((base_vat,) if my_base is not None else ())
            if any(abs(a - b) > Decimal("0.001") for a, b in zip(expected, actual)):
                found.append(f"{doc_id} {number} rate {code}: recomputed "
                             f"{[str(x) for x in expected]}, stored {[str(x) for x in actual]}")
    return invoices, receipts, len(documents)


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "demo.db"
        subprocess.run([argv[0], "demo-db", "--db", str(path)], check=True,
                       stdout=subprocess.DEVNULL)
        with vat_recompute.connect(path) as db:
            invoices, receipts, checked = differences(db)
    for line in invoices:
        print(line)
    for line in receipts:
        print("receipt", line)
    print(f"{checked} documents checked: {len(invoices)} invoices and {len(receipts)} receipts "
          "differ")
    return 1 if invoices else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
