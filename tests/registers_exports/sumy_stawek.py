#!/usr/bin/env python3
"""The rate slots of an accounting file summed by document, read by the independent readers:
the Vemor files by vemor_plik.py and their column tables, the RAKS table by dbfread (the raw
bytes of its fields, so that no number passes through a float).

  sumy_stawek.py raks FILE        the net postings' rate fields (OBROT_*, PODATEK_*)
  sumy_stawek.py dokumenty FILE   the document export's net and VAT slots
  sumy_stawek.py rejestr FILE     the register export's net and VAT slots

Prints one line: "number|net|VAT" for each document number, the amounts in grosze, sorted by
number and joined by ";". A RAKS net posting whose rate fields do not hold its amount, or a
Vemor line whose exempt net differs in its two columns, is a fault (exit 1); exit 77 when
dbfread is missing.
"""
import importlib.util
import os
import sys
from collections import defaultdict
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import vemor_plik  # noqa: E402


def module(path, name):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, path))
    loaded = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(loaded)
    return loaded


def grosze(text):
    return int(Decimal(text.strip() or '0') * 100)


# Each Vemor file's slots by the names of its column table (the exempt net counted once).
VEMOR = {
    'dokumenty': (lambda: module('vemor_dokumenty/kolumny.py', 'kolumny').KOLUMNY,
                  ['netto_22', 'netto_5', 'netto_7', 'netto_0', 'netto_3', 'netto_12', 'netto_zw',
                   'netto_np'],
                  ['vat_22', 'vat_5', 'vat_7', 'vat_12', 'vat_3']),
    'rejestr': (lambda: module('vemor_rejestr/golden.py', 'rejestr').COLUMNS,
                ['netto_22', 'netto_12', 'netto_7', 'netto_0', 'netto_3', 'netto_zw', 'netto_np'],
                ['vat_22', 'vat_12', 'vat_7', 'vat_3']),
}

RAKS_NET = ['OBROT_22', 'OBROT_7', 'OBROT0_EKS', 'OBROT0_KR', 'OBROT_ZW', 'OBROT_D1', 'OBROT_D2']
RAKS_VAT = ['PODATEK_22', 'PODATEK_7', 'PODATEK_D1', 'PODATEK_D2']


def vemor(kind, path):
    columns, net, vat = VEMOR[kind]
    sums = defaultdict(lambda: [0, 0])
    for number, row in enumerate(vemor_plik.read(path, columns()), 1):
        if row['netto_zw'] != row['netto_zw_2']:
            raise vemor_plik.VemorError('line %d: the exempt net differs' % number)
        entry = sums[row['numer']]
        entry[0] += sum(grosze(row[name]) for name in net)
        entry[1] += sum(grosze(row[name]) for name in vat)
    return sums


def raks(path):
    try:
        import dbfread
    except ImportError:
        print('dbfread missing')
        sys.exit(77)
    mazovia = {code: letter
               for letter, code in module('raks/golden.py', 'raks_golden').MAZOVIA.items()}
    sums = defaultdict(lambda: [0, 0])
    for record in dbfread.DBF(path, raw=True):
        if record['TYP_TRANS'].strip() not in (b's', b'l', b'z', b'k'):
            continue  # VAT, settlement and purchase-value postings
        net = sum(grosze(record[name].decode('ascii')) for name in RAKS_NET)
        if net != grosze(record['KWOTA'].decode('ascii')):
            raise ValueError('a net posting of %r holds %d grosze in its rate fields, not %s'
                             % (record['NR_DOWODU'], net, record['KWOTA']))
        number = ''.join(mazovia.get(b) or chr(b) for b in record['NR_DOWODU']).rstrip()
        entry = sums[number]
        entry[0] += net
        entry[1] += sum(grosze(record[name].decode('ascii')) for name in RAKS_VAT)
    return sums


def main(args):
    try:
        sums = raks(args[1]) if args[0] == 'raks' else vemor(args[0], args[1])
    except (vemor_plik.VemorError, ValueError) as fault:
        print('fault: %s' % fault)
        return 1
    print(';'.join('%s|%d|%d' % (number, net, vat)
                   for number, (net, vat) in sorted(sums.items())))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
