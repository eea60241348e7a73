#!/usr/bin/env python3
"""The register export to Vemor (report 25): its 500-column document line as a column table, and
the expected file of the test fixture laid out byte by byte from that table.

The fixture (rejestr_do_vemora_test.cpp) holds, for March 2026 and company 1, the six documents
of DOCS below, in the order the export reads them (issue day, then id), and documents that must
stay out (another company, an unregistered one, one that is no trade document, one outside the
range, one without VAT rows). Each DOCS entry gives the line's fields as the receiving program
reads them; vemor_plik.layout() turns them into the 517 bytes of the file's line.

Run:
  golden.py [OUTPUT_DIR]    writes rejestr.vmx there (by default beside this script)
  golden.py --check         exits 1 when rejestr.vmx beside this script differs from the layout
  golden.py --read FILE...  reads each file with vemor_plik.py and this column table and prints
                            every line's fields ("name<TAB>value", a line "--" after each line)
"""
import datetime
import os
import sys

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
         zakup='0', netto_22='240', vat_22='53.2', netto_12='10', vat_12='1.2', netto_7='20',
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


def values(doc):
    """The line's fields by name: the sale date in its three places, the ZW net in both of its
    columns."""
    return {**doc, 'data_sprzedazy': doc['sprzedazy'], 'data_sprzedazy_2': doc['sprzedazy'],
            'data_sprzedazy_3': doc['sprzedazy'], 'data_wystawienia': doc['wystawienia'],
            'netto_zw_2': doc.get('netto_zw')}


def main(args):
    built = vemor_plik.whole_file(vemor_plik.layout(COLUMNS, n, values(doc))
                                  for n, doc in enumerate(DOCS, 1))
    return vemor_plik.golden_main(args, HERE, 'rejestr.vmx', built, COLUMNS)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
