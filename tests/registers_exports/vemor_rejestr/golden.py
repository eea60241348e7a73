#!/usr/bin/env python3
"""The register export to Vemor (report 25): its 500-column document line as a column table, and
the expected file of the test fixture laid out byte by byte from that table.

The fixture (rejestr_do_vemora_test.cpp) holds, for March 2026 and company 1, the six documents
of DOCS below, in the order the export reads them (issue day, then id), and documents that must
stay out (another company, an unregistered one, one that is no trade document, one outside the
range, one without VAT rows). Each DOCS entry gives the line's fields as the receiving program
reads them; layout() turns them into the 517 bytes of the file's line.

Run:
  golden.py OUTPUT_DIR      writes rejestr.vmx there
  golden.py --check         exits 1 when rejestr.vmx beside this script differs from the layout
  golden.py --read FILE...  reads each file with vemor_plik.py and this column table and prints
                            every line's fields ("name<TAB>value", a line "--" after each line)
"""
import datetime
import os
import sys
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import vemor_plik  # noqa: E402

ZERO = '        0.00'

# (name, first column, last column, kind) as vemor_plik.py reads them.
COLUMNS = [
    ('lp', 1, 8, 'seq'),
    ('zero', 9, 9, '0'),
    ('data_sprzedazy', 10, 17, 'date'),
    ('data_sprzedazy_2', 18, 25, 'date'),
    ('data_wystawienia', 26, 33, 'date'),
    ('numer', 34, 53, 'text'),
    ('nazwa', 54, 123, 'text'),
    ('adres', 124, 173, 'text'),
    ('opis', 174, 213, 'text'),
    ('rodzaj', 214, 215, 'text'),
    ('puste_1', 216, 224, 'blank'),
    ('netto', 225, 236, 'amount'),
    ('puste_2', 237, 256, 'blank'),
    ('korekta', 257, 257, 'text'),
    ('nip', 258, 270, 'text'),
    ('zakup', 271, 271, 'text'),
    ('puste_3', 272, 272, 'blank'),
    ('netto_22', 273, 284, 'amount'),
    ('netto_12', 285, 296, 'amount'),
    ('netto_7', 297, 308, 'amount'),
    ('netto_0', 309, 320, 'amount'),
    ('netto_3', 321, 332, 'amount'),
    ('zero_1', 333, 344, ZERO),
    ('netto_zw', 345, 356, 'amount'),
    ('vat_22', 357, 368, 'amount'),
    ('vat_12', 369, 380, 'amount'),
    ('vat_7', 381, 392, 'amount'),
    ('zero_2', 393, 404, ZERO),
    ('vat_3', 405, 416, 'amount'),
    ('zero_3', 417, 428, ZERO),
    ('zero_4', 429, 440, ZERO),
    ('netto_zw_2', 441, 452, 'amount'),
    ('zero_5', 453, 464, ZERO),
    ('zero_6', 465, 476, ZERO),
    ('netto_np', 477, 488, 'amount'),
    ('data_sprzedazy_3', 489, 496, 'date'),
    ('mp', 497, 497, 'text'),
    ('kraj', 498, 500, 'text'),
    ('koniec', 501, 517, 'blank'),
]

MARCH = datetime.date(2026, 3, 1)


def day(offset):
    return MARCH + datetime.timedelta(days=offset)


# Every amount field not named is 0.00; the ZW net goes to both of its columns.
DOCS = [
    dict(numer='FV 1/2026', sprzedazy=day(0), wystawienia=day(1),
         nazwa='Łódź Hurt Spółka z o.o.', adres='ul.Żółta 5, 90-001 Łódź',
         opis='Sprzedaż towarów', rodzaj=' 7', netto='343', korekta='1', nip='PL 725-001-12',
         zakup='0', netto_22='100', vat_22='22', netto_12='10', vat_12='1.2', netto_7='20',
         vat_7='1.4', netto_3='10', vat_3='0.3', netto_0='5', netto_zw='8', netto_np='50',
         mp='1', kraj=''),
    dict(numer='FZ 2/2026', sprzedazy=day(1), wystawienia=day(2),
         nazwa='Zakład Ślusarski  Jan Kowalski spółka jawna', adres='00-950 Warszawa',
         opis='Zakup towarów', rodzaj='10', netto='200', korekta='1', nip='5250001009',
         zakup='1', netto_22='200', vat_22='44', mp='0', kraj='DE '),
    dict(numer='FVk 3/2026', sprzedazy=day(3), wystawienia=day(3),
         nazwa='Gospodarstwo Rolne Anna i Piotr Wiśniewscy – hodowla bydła mlecznego i',
         adres='ul.Polna 3, 00-950 Warszawa', opis='Zwrot od odbiorcy', rodzaj=' 7',
         netto='-55', korekta='2', nip='', zakup='0', netto_22='-50', vat_22='-11',
         netto_zw='-5', mp='0', kraj='PL '),
    dict(numer='FZk 4/2026', sprzedazy=None, wystawienia=day(3),
         nazwa='Łódź Hurt Spółka z o.o.', adres='ul.Żółta 5, 90-001 Łódź',
         opis='Zwrot do dostawcy', rodzaj='10', netto='-20', korekta='2', nip='PL 725-001-12',
         zakup='1', netto_7='-20', vat_7='-1.4', mp='0', kraj=''),
    dict(numer='KS 5/2026', sprzedazy=day(4), wystawienia=day(4),
         nazwa='Łódź Hurt Spółka z o.o.', adres='ul.Żółta 5, 90-001 Łódź', opis='',
         rodzaj='10', netto='10', korekta='1', nip='PL 725-001-12', zakup='1', netto_22='10',
         vat_22='2.2', mp='0', kraj=''),
    dict(numer='FV 6/2026', sprzedazy=day(5), wystawienia=day(5),
         nazwa='Gospodarstwo Rolne Anna i Piotr Wiśniewscy – hodowla bydła mlecznego i',
         adres='ul.Polna 3, 00-950 Warszawa', opis='Sprzedaż towarów', rodzaj=' 7',
         netto='30', korekta='1', nip='', zakup='0', netto_12='30', vat_12='3.6', mp='0',
         kraj='PL '),
]


def text(value):
    for control in '\r\n\t':
        value = value.replace(control, ' ')
    return value.encode('cp1250')


def amount(value):
    return ('%.2f' % Decimal(value)).rjust(12).encode('ascii')


def date(value):
    return value.strftime('%Y%m%d').encode('ascii') if value else b' ' * 8


def layout(number, doc):
    """The 517 bytes of a document's line."""
    line = bytearray(b' ' * vemor_plik.LINE)

    def put(name, data, right=False):
        first, last = next((f, l) for n, f, l, _ in COLUMNS if n == name)
        width = last - first + 1
        data = data[:width]
        data = data.rjust(width) if right else data.ljust(width)
        line[first - 1:last] = data

    put('lp', str(number).encode('ascii'), right=True)
    put('zero', b'0')
    put('data_sprzedazy', date(doc['sprzedazy']))
    put('data_sprzedazy_2', date(doc['sprzedazy']))
    put('data_wystawienia', date(doc['wystawienia']))
    for name in ('numer', 'nazwa', 'adres', 'opis', 'rodzaj', 'korekta', 'nip', 'zakup', 'mp',
                 'kraj'):
        put(name, text(doc[name]))
    put('netto', amount(doc['netto']))
    for name, _, _, kind in COLUMNS:
        if name.startswith(('netto_', 'vat_')):
            put(name, amount(doc.get(name, '0')))
        elif kind == ZERO:
            put(name, ZERO.encode('ascii'))
    put('netto_zw_2', amount(doc.get('netto_zw', '0')))
    put('data_sprzedazy_3', date(doc['sprzedazy']))
    return bytes(line)


def golden():
    body = b''.join(layout(n, doc) + b'\r\n' for n, doc in enumerate(DOCS, 1))
    return b'\r\n' + body + b'\xff'


def main(args):
    if args[:1] == ['--check']:
        with open(os.path.join(HERE, 'rejestr.vmx'), 'rb') as f:
            if f.read() != golden():
                print('rejestr.vmx differs from the layout of golden.py')
                return 1
        return 0
    if args[:1] == ['--read']:
        out = sys.stdout.buffer
        for path in args[1:]:
            for row in vemor_plik.read(path, COLUMNS):
                for name, _, _, _ in COLUMNS:
                    out.write(('%s\t%s\n' % (name, row[name])).encode('utf-8'))
                out.write(b'--\n')
        return 0
    folder = args[0] if args else '.'
    with open(os.path.join(folder, 'rejestr.vmx'), 'wb') as f:
        f.write(golden())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
