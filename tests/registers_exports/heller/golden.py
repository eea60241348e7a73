#!/usr/bin/env python3
"""Builds the expected delivery files of the factoring export's test fixture byte by byte.

The bytes come from the position tables of the two record kinds (the document record, "REC"
for a positive document and "GUT" for a negative one, and the trailer "END") and from the
fixture's documents as heller_test.cpp inserts them: client 49, proposals 7 (positive) and 3
(negative), the PLN documents first, then EUR. Texts are CP1250 after the Polish letters are
replaced by their bases; CR LF pairs in a text become one blank, other control characters a
blank each.

Run: golden.py OUTPUT_DIR    writes the four files
     golden.py --check       compares them with the files kept beside this script
"""
import datetime
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
RECORD = 274

POLISH = str.maketrans('ąćęłńóśźżĄĆĘŁŃÓŚŹŻ', 'acelnoszzACELNOSZZ')

# Positions are 1-based and inclusive: (first, last, what).
DOCUMENT = [
    (1, 3, 'kind'), (4, 4, ' '), (5, 7, '001'), (8, 8, ' '), (9, 11, 'client'),
    (12, 12, 'K'), (13, 13, ' '), (14, 22, 'payer'), (23, 32, 'number'), (33, 33, ' '),
    (34, 39, 'issued'), (40, 54, 'amount'), (55, 55, ' '), (56, 58, '000'), (59, 59, ' '),
    (60, 62, 'term'), (63, 63, ' '), (64, 66, 'currency'), (67, 106, 'name'),
    (107, 146, 'street'), (147, 186, 'town'), (187, 187, ' '), (188, 192, '00000'),
    (193, 193, ' '), (194, 199, '000000'), (200, 272, ' '), (273, 274, '\r\n'),
]
TRAILER = [
    (1, 3, 'END'), (4, 4, ' '), (5, 7, '001'), (8, 8, ' '), (9, 11, 'client'),
    (12, 39, ' '), (40, 54, 'total'), (55, 187, ' '), (188, 192, 'count'), (193, 272, ' '),
    (273, 274, '\r\n'),
]
CURRENCY = {'PLN': 0, 'USD': 1, 'SEK': 2, 'CZK': 5, 'GBP': 9, 'HUF': 11, 'DKK': 17, 'NOK': 20,
            'EUR': 36}


def digits(value, n):
    text = str(value)
    assert value >= 0 and len(text) <= n, (value, n)
    return text.zfill(n)


def amount(value):
    value = Decimal(value).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)
    body = f'{abs(value):.2f}'.replace('.', ',')
    if value < 0:
        return '-' + body.zfill(14)
    return body.zfill(15)


def text(value, polish=True):
    value = value.replace('\r\n', ' ')
    value = ''.join(' ' if ord(c) < 32 or ord(c) == 127 else c for c in value)
    if polish:
        value = value.translate(POLISH)
    return value.encode('cp1250', errors='replace')


def record(layout, values):
    out = bytearray(b' ' * RECORD)
    end = 0
    for first, last, what in layout:
        assert first == end + 1, (first, end)
        end = last
        width = last - first + 1
        field = values[what] if what in values else what.encode('ascii')
        if isinstance(field, str):
            field = field.encode('ascii')
        assert len(field) == width or what in ('number', 'name', 'street', 'town', ' '), what
        field = (field + b' ' * width)[:width]
        out[first - 1:last] = field
    assert end == RECORD
    return bytes(out)


MARCH = datetime.date(2026, 3, 1)


def day(offset):
    return MARCH + datetime.timedelta(days=offset)


def ddmmyy(date):
    return date.strftime('%d%m%y')


# The fixture's payers: full name, street, postal code, town.
PAYERS = {
    201: ('Zakład Ślusarski', 'ul. Żółta 5', '90-001 ', 'Łódź'),
    202: ('Müller\tGmbH\r\nHandel mit Äpfeln und Birnen aus Brandenburg', 'Hauptstraße 1',
          '10115', 'Berlin'),
    203: ('Hurtownia „Pod Dębem”', '', '', 'Kępno'),
}

# The documents of each file in their order: payer, number, issued, due, amount as written.
FILES = [
    ('049f007.txt', True, 'PLN', [
        (201, 'FV 1/2026', day(1), day(15), '1234.56'),
        (202, 'FZk 2/2026/KOREKTA', day(2), day(32), '100.00'),
    ]),
    ('049k003.txt', False, 'PLN', [
        (203, 'FVk 3/2026', day(3), day(3), '-200.50'),
    ]),
    ('049f008.txt', True, 'EUR', [
        (202, 'FV 4/2026', day(4), day(11), '500.00'),
        (201, 'FV 6/2026', day(6), day(6), '0.01'),
    ]),
    ('049k004.txt', False, 'EUR', [
        (201, 'FZ 5/2026', day(5), day(35), '-300.00'),
    ]),
]


def delivery(positive, currency, documents):
    out = b''
    total = Decimal('0')
    for payer, number, issued, due, value in documents:
        name, street, code, town = PAYERS[payer]
        total += Decimal(value)
        out += record(DOCUMENT, {
            'kind': 'REC' if positive else 'GUT', 'client': digits(49, 3),
            'payer': digits(payer, 9), 'number': text(number, polish=False),
            'issued': ddmmyy(issued), 'amount': amount(value),
            'term': digits((due - issued).days, 3) if positive else '506',
            'currency': digits(CURRENCY[currency], 3), 'name': text(name),
            'street': text(street), 'town': text(code.rstrip(' ') + ' ' + town),
        })
    out += record(TRAILER, {'client': digits(49, 3), 'total': amount(total),
                            'count': digits(len(documents), 5)})
    return out


def files():
    return {name: delivery(positive, currency, documents)
            for name, positive, currency, documents in FILES}


def main():
    if sys.argv[1:] == ['--check']:
        wrong = [name for name, data in files().items()
                 if not os.path.exists(os.path.join(HERE, name))
                 or open(os.path.join(HERE, name), 'rb').read() != data]
        if wrong:
            print('not as golden.py builds them:', ', '.join(wrong))
            sys.exit(1)
        return
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    for name, data in files().items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
