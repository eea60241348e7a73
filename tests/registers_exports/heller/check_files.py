#!/usr/bin/env python3
"""Reads delivery files of the factoring export on its own and checks their structure.

Every file must be whole 274-byte records, each ending in CR LF, with document records of one
kind only ("REC" in an "f" file, "GUT" in a "k" file) and one "END" trailer last whose client
number, total and record count match the records above it. Amounts are 15 characters with a
comma before two decimals; a GUT amount is negative and its term field "506".

Run: check_files.py FILE...   prints "NAME TOTAL COUNT SYMBOL-CODE" per file; exit 1 on the
first fault, naming the file and the record.
"""
import os
import re
import sys
from decimal import Decimal

RECORD = 274
NAME = re.compile(r'^(\d{3})([fk])(\d{3})\.txt$')
AMOUNT = re.compile(r'^(-\d{11}|\d{12}),\d{2}$')


def field(rec, first, last):
    return rec[first - 1:last].decode('cp1250')


def amount(text, where):
    if not AMOUNT.match(text):
        raise ValueError(f'{where}: amount {text!r} is not in the file form')
    return Decimal(text.replace(',', '.'))


def check(path):
    name = os.path.basename(path)
    match = NAME.match(name)
    if not match:
        raise ValueError(f'{name}: not a delivery file name')
    client, sign = match.group(1), match.group(2)
    data = open(path, 'rb').read()
    if not data or len(data) % RECORD:
        raise ValueError(f'{name}: {len(data)} bytes is no whole number of records')
    records = [data[i:i + RECORD] for i in range(0, len(data), RECORD)]
    total = Decimal('0')
    codes = set()
    for number, rec in enumerate(records[:-1], 1):
        where = f'{name} record {number}'
        if rec[-2:] != b'\r\n' or b'\r' in rec[:-2] or b'\n' in rec[:-2]:
            raise ValueError(f'{where}: a record must end, and only end, in CR LF')
        kind = field(rec, 1, 3)
        if kind != ('REC' if sign == 'f' else 'GUT'):
            raise ValueError(f'{where}: {kind} record in an "{sign}" file')
        fixed = {(4, 8): ' 001 ', (9, 13): client + 'K ', (33, 33): ' ', (55, 59): ' 000 ',
                 (63, 63): ' ', (187, 199): ' 00000 000000', (200, 272): ' ' * 73}
        for (first, last), expected in fixed.items():
            if field(rec, first, last) != expected:
                raise ValueError(f'{where}: positions {first}-{last} hold '
                                 f'{field(rec, first, last)!r}')
        if not field(rec, 14, 22).isdigit() or not field(rec, 34, 39).isdigit():
            raise ValueError(f'{where}: payer or date not in digits')
        value = amount(field(rec, 40, 54), where)
        term = field(rec, 60, 62)
        if sign == 'f' and (value < 0 or not term.isdigit()):
            raise ValueError(f'{where}: REC needs a positive amount and a term in digits')
        if sign == 'k' and (value >= 0 or term != '506'):
            raise ValueError(f'{where}: GUT needs a negative amount and 506')
        codes.add(field(rec, 64, 66))
        total += value
    end = records[-1]
    where = f'{name} trailer'
    if field(end, 1, 11) != f'END 001 {client}' or end[-2:] != b'\r\n':
        raise ValueError(f'{where}: not an END record of client {client}')
    if field(end, 12, 39).strip() or field(end, 55, 187).strip() or field(end, 193, 272).strip():
        raise ValueError(f'{where}: blank positions hold text')
    if amount(field(end, 40, 54), where) != total:
        raise ValueError(f'{where}: total {field(end, 40, 54)} against the records\' {total}')
    if field(end, 188, 192) != f'{len(records) - 1:05d}':
        raise ValueError(f'{where}: count {field(end, 188, 192)} against {len(records) - 1}')
    if len(codes) != 1:
        raise ValueError(f'{name}: currency codes {sorted(codes)} in one file')
    return f'{name} {total} {len(records) - 1} {codes.pop()}'


def main():
    try:
        for path in sys.argv[1:]:
            print(check(path))
    except ValueError as fault:
        print(fault)
        sys.exit(1)


if __name__ == '__main__':
    main()
