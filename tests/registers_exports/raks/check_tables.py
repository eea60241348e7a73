#!/usr/bin/env python3
"""Reads RAKS tables with two independent readers (dbfread and dbf, Debian's python3-dbfread
and python3-dbf) and checks them against the field tables and postings of golden.py.

Run: check_tables.py raks.dbf raks_hurt.dbf   (exit 0 when every check holds; 77 when a
reader is missing)
"""
import codecs
import datetime
import os
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import golden  # noqa: E402

try:
    import dbf
    import dbfread
except ImportError as missing:
    print(f'reader missing: {missing}')
    sys.exit(77)

# Mazovia from the public code-page table: ASCII as it is, the 18 Polish letters at their
# places; the rest of the upper half as code page 437 has it.
_DECODE = {code: letter for letter, code in golden.MAZOVIA.items()}


def _decode(data, errors='strict'):
    data = bytes(data)
    text = ''.join(_DECODE.get(b) or bytes([b]).decode('cp437') for b in data)
    return text, len(data)


def _encode(text, errors='strict'):
    return golden.mazovia(text), len(text)


def _search(name):
    if name in ('mazovia', 'cp620'):
        return codecs.CodecInfo(_encode, _decode, name='mazovia')
    return None


codecs.register(_search)
# dbf knows the mark 0x69 as Mazovia but has no codec for it: it gets the one above.
dbf.code_pages[0x69] = ('mazovia', dbf.code_pages[0x69][1])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def expected_value(field, posting):
    name, kind, width, decimals = field
    value = posting.get(name)
    if kind == 'C':
        return (value or '')[:width].rstrip()
    if kind == 'D':
        return value or None
    if kind == 'L':
        return bool(value)
    return Decimal(str(value or 0)).quantize(Decimal(1).scaleb(-decimals))


def check_table(path, fields, postings):
    raw = open(path, 'rb').read()
    check(raw[29] == 0x69, f'{path}: code-page mark {raw[29]:#x}')
    table = dbfread.DBF(path, encoding='mazovia', char_decode_errors='strict')
    check([(f.name, f.type, f.length, f.decimal_count) for f in table.fields] ==
          [(n, t, w, d) for n, t, w, d in fields], f'{path}: fields')
    check(table.header.recordlen == 1 + sum(f[2] for f in fields), f'{path}: record length')
    records = list(table)
    check(len(records) == len(postings), f'{path}: {len(records)} records')
    for i, (record, posting) in enumerate(zip(records, postings)):
        for field in fields:
            got = record[field[0]]
            if field[1] == 'N':
                got = Decimal(str(got)).quantize(Decimal(1).scaleb(-field[3]))
            elif field[1] == 'C':
                got = got.rstrip()
            want = expected_value(field, posting)
            check(got == want, f'{path} record {i + 1} {field[0]}: {got!r} != {want!r}')
    other = dbf.Table(path)
    other.open(dbf.READ_ONLY)
    check('Mazovia' in str(other.codepage), f'{path}: dbf code page {other.codepage}')
    check([n.upper() for n in other.field_names] == [f[0] for f in fields], f'{path}: dbf names')
    check(len(other) == len(postings), f'{path}: dbf count')
    check(other.record_length == 1 + sum(f[2] for f in fields), f'{path}: dbf record length')
    for i, (record, posting) in enumerate(zip(other, postings)):
        for field in fields:
            if field[1] != 'C':
                continue
            got = str(record[field[0].lower()]).rstrip()
            check(got == expected_value(field, posting),
                  f'{path} dbf record {i + 1} {field[0]}: {got!r}')
    other.close()


def main():
    letters = 'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ'
    check(golden.mazovia(letters).decode('mazovia') == letters, 'Mazovia codec')
    check_table(sys.argv[1], golden.RAKS, golden.RAKS_POSTINGS)
    if len(sys.argv) > 2:
        check_table(sys.argv[2], golden.HURT, golden.HURT_POSTINGS)
    for failure in failures:
        print(failure)
    print(f'{len(failures)} failed checks')
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
