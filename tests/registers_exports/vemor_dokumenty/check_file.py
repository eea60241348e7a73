#!/usr/bin/env python3
"""Reads Vemor files of the document export with the independent reader (../vemor_plik.py) and
the column table (kolumny.py): the frame, every field in its form, the flags within their
values, the sale date the same in its three places.

  check_file.py FILE...              prints "FILE: N lines" for each; exit 1 on the first fault
  check_file.py --suma FILE          prints the number of lines and the sum of the net values
  check_file.py --pole NAME FILE     prints the field of every line, one a line
"""
import os
import sys
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import vemor_plik  # noqa: E402
from kolumny import FLAGI, KOLUMNY  # noqa: E402


def read(path):
    rows = vemor_plik.read(path, KOLUMNY)
    for number, row in enumerate(rows, 1):
        for name, allowed in FLAGI.items():
            if row[name] not in allowed:
                raise vemor_plik.VemorError('line %d: %s is %r' % (number, name, row[name]))
        if not row['data_sprzedazy'] == row['data_sprzedazy_2'] == row['data_sprzedazy_3']:
            raise vemor_plik.VemorError('line %d: the sale dates differ' % number)
        if row['kraj'] != row['kraj'].strip().rjust(3) or not row['kraj'].strip():
            raise vemor_plik.VemorError('line %d: country %r' % (number, row['kraj']))
    return rows


def main(args):
    try:
        if args[:1] == ['--suma']:
            rows = read(args[1])
            total = sum((Decimal(r['netto']) for r in rows), Decimal('0.00'))
            print('%d %s' % (len(rows), total))
        elif args[:1] == ['--pole']:
            for row in read(args[2]):
                print(row[args[1]])
        else:
            for path in args:
                print('%s: %d lines' % (path, len(read(path))))
    except vemor_plik.VemorError as fault:
        print('fault: %s' % fault)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
