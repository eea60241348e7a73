#!/usr/bin/env python3
"""Builds the expected RAKS tables of the two test fixtures byte by byte.

The bytes come from the field tables of the two posting tables and from the postings the
fixtures must give, laid out by the FoxPro 2.x table format (no memo): header, one 32-byte
descriptor per field, 0x0D, records behind a blank deletion flag, 0x1A. Texts are encoded
with the Mazovia table below. Run: golden.py OUTPUT_DIR
"""
import datetime
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

MAZOVIA = {
    'ą': 0x86, 'ć': 0x8D, 'ę': 0x91, 'ł': 0x92, 'ń': 0xA4, 'ó': 0xA2, 'ś': 0x9E, 'ź': 0xA6,
    'ż': 0xA7, 'Ą': 0x8F, 'Ć': 0x95, 'Ę': 0x90, 'Ł': 0x9C, 'Ń': 0xA5, 'Ó': 0xA3, 'Ś': 0x98,
    'Ź': 0xA0, 'Ż': 0xA1,
}

RAKS = [
    ('KOD_DEKRET', 'C', 3, 0), ('NR_DOWODU', 'C', 16, 0), ('NR_DOKUM', 'C', 8, 0),
    ('KONTO_WN', 'C', 12, 0), ('KONTO_MA', 'C', 12, 0), ('DATA_WPROW', 'D', 8, 0),
    ('DATA_TRANS', 'D', 8, 0), ('OPIS_TRANS', 'C', 30, 0), ('KWOTA', 'N', 12, 2),
    ('DATA_DOW', 'D', 8, 0), ('KWOTA_WAL', 'N', 12, 2), ('KOD_WAL', 'C', 3, 0),
    ('DZIENNIK', 'C', 3, 0), ('DATA_PLATN', 'D', 8, 0), ('ROZL_WN', 'L', 1, 0),
    ('ROZL_MA', 'L', 1, 0), ('NR_PIERW', 'C', 16, 0), ('DATA_PODAT', 'D', 8, 0),
    ('NR_NIP', 'C', 20, 0), ('TYP_TRANS', 'C', 1, 0), ('RODZ_TRANS', 'C', 1, 0),
    ('OBROT_22', 'N', 12, 2), ('PODATEK_22', 'N', 12, 2), ('OBROT_7', 'N', 12, 2),
    ('PODATEK_7', 'N', 12, 2), ('OBROT0_EKS', 'N', 12, 2), ('OBROT0_KR', 'N', 12, 2),
    ('OBROT_ZW', 'N', 12, 2), ('OBROT_D1', 'N', 12, 2), ('STAWKA_D1', 'N', 4, 1),
    ('PODATEK_D1', 'N', 12, 2), ('OBROT_D2', 'N', 12, 2), ('STAWKA_D2', 'N', 4, 1),
    ('PODATEK_D2', 'N', 12, 2), ('NAZWA_SKR', 'C', 35, 0), ('NAZWA_FULL', 'C', 70, 0),
    ('KOD_MIASTO', 'C', 25, 0), ('ULICA_DOM', 'C', 35, 0), ('REGON', 'C', 40, 0),
    ('BANK', 'C', 40, 0), ('NR_RACH', 'C', 40, 0), ('TEL_FAX', 'C', 40, 0),
    ('REPREZENT', 'C', 40, 0), ('UWAGI', 'C', 50, 0),
]

HURT = [
    ('KOD_DEKRET', 'C', 3, 0), ('NR_DOWODU', 'C', 12, 0), ('NR_DOKUM', 'C', 6, 0),
    ('KONTO_WN', 'C', 12, 0), ('KONTO_MA', 'C', 12, 0), ('DATA_TRANS', 'D', 8, 0),
    ('OPIS_TRANS', 'C', 30, 0), ('KWOTA', 'N', 12, 2), ('DATA_DOW', 'D', 8, 0),
    ('DATA_PLATN', 'D', 8, 0), ('NR_PIERW', 'C', 12, 0), ('ROZL_WN', 'L', 1, 0),
    ('ROZL_MA', 'L', 1, 0), ('KWOTA_WAL', 'N', 12, 2), ('KOD_WAL', 'C', 3, 0),
    ('DATA_PODAT', 'D', 8, 0), ('STAWKA_POD', 'C', 1, 0), ('TYP_TRANS', 'C', 1, 0),
    ('RODZ_TRANS', 'C', 1, 0), ('PODATEK', 'N', 12, 2), ('NAZW_SKR', 'C', 35, 0),
    ('NAZWA_FULL', 'C', 70, 0), ('KOD_MIASTO', 'C', 25, 0), ('ULICA_DOM', 'C', 35, 0),
    ('REGON', 'C', 40, 0), ('BANK', 'C', 40, 0), ('NR_RACH', 'C', 40, 0),
    ('NR_NIP', 'C', 20, 0), ('TEL_FAX', 'C', 40, 0), ('REPREZENT', 'C', 40, 0),
    ('UWAGI', 'C', 50, 0),
]

UPDATED = datetime.date(2026, 4, 2)  # the tests' fixed clock
MARCH = datetime.date(2026, 3, 1)


def day(offset):
    return MARCH + datetime.timedelta(days=offset)


def mazovia(text):
    return bytes(MAZOVIA.get(c, ord(c)) for c in text)


def cell(field, value):
    name, kind, width, decimals = field
    if kind == 'C':
        raw = value if isinstance(value, bytes) else mazovia(value or '')
        return raw[:width].ljust(width, b' ')
    if kind == 'D':
        return value.strftime('%Y%m%d').encode() if value else b' ' * 8
    if kind == 'L':
        return b'T' if value else b'F'
    amount = Decimal(str(value or 0)).quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_UP)
    text = f'{amount:.{decimals}f}'.encode()
    assert len(text) <= width, (name, value)
    return text.rjust(width, b' ')


def table(fields, postings):
    count = len(postings)
    header_length = 32 + 32 * len(fields) + 1
    record_length = 1 + sum(f[2] for f in fields)
    out = bytearray(struct.pack('<BBBBIHH', 0x03, UPDATED.year - 1900, UPDATED.month,
                                UPDATED.day, count, header_length, record_length))
    out += bytes(17) + bytes([0x69]) + bytes(2)
    offset = 1
    for name, kind, width, decimals in fields:
        out += name.encode().ljust(11, b'\0') + kind.encode() + struct.pack('<I', offset)
        out += bytes([width, decimals]) + bytes(14)
        offset += width
    out += b'\r'
    names = {f[0] for f in fields}
    for posting in postings:
        assert set(posting) <= names, set(posting) - names
        out += b' ' + b''.join(cell(f, posting.get(f[0])) for f in fields)
    out += b'\x1a'
    assert len(out) == header_length + count * record_length + 1
    return bytes(out)


# The fixture of REJESTRDORAKSA: see raks_test.cpp.
LODZ = {'NAZWA_SKR': 'Łódź Hurt', 'NAZWA_FULL': 'Łódź Hurt Sp. z o.o.',
        'KOD_MIASTO': '90-001 Łódź', 'ULICA_DOM': 'ul. Żółta 5', 'NR_NIP': '7250011222',
        'REGON': '123456785'}
DOSTAWCA = {'NAZWA_SKR': 'Dostawca', 'NAZWA_FULL': 'Dostawca pełna',
            'KOD_MIASTO': '10-001 Olsztyn', 'ULICA_DOM': 'Polna 1', 'NR_NIP': '5250001009',
            'REGON': ''}
SALE = {'KOD_DEKRET': 'TVX', 'NR_DOWODU': 'FV 1/2026', 'DATA_WPROW': day(1), 'DATA_DOW': day(1),
        'DATA_TRANS': day(0)}
PURCHASE = {'KOD_DEKRET': 'TVX', 'NR_DOWODU': 'FZ 2/2026', 'DATA_WPROW': day(2),
            'DATA_DOW': day(2), 'DATA_TRANS': day(2)}
SPRZEDAZ = 'Sprzedaż towarów'
ZAKUP = 'Zakup towarów'


def cash(number, date, **fields):
    posting = {'KOD_DEKRET': 'TVX', 'NR_DOWODU': number, 'DATA_WPROW': date,
               'DATA_TRANS': date, 'DATA_DOW': date, 'DATA_PLATN': date}
    posting.update(fields)
    return posting


RAKS_POSTINGS = [
    # FV 1/2026, first row (22): VAT, purchase value, settlement, net.
    {**SALE, 'KWOTA': '22', 'ROZL_WN': True, 'ROZL_MA': True, 'RODZ_TRANS': '7',
     'KONTO_MA': '221-2', 'OPIS_TRANS': SPRZEDAZ},
    {**SALE, **LODZ, 'KONTO_WN': '731', 'KONTO_MA': '330', 'OPIS_TRANS': 'Wartość w cenach zakupu',
     'KWOTA': '80', 'ROZL_WN': True, 'ROZL_MA': True, 'DATA_PODAT': day(0), 'RODZ_TRANS': '7'},
    {**SALE, **LODZ, 'KONTO_WN': '201-K17', 'ROZL_WN': False, 'ROZL_MA': True,
     'OPIS_TRANS': SPRZEDAZ, 'KWOTA': '183.20', 'DATA_PLATN': day(15), 'RODZ_TRANS': '7'},
    {**SALE, **LODZ, 'ROZL_WN': True, 'ROZL_MA': True, 'KWOTA': '100', 'DATA_PODAT': day(0),
     'OBROT_22': '100', 'PODATEK_22': '22', 'KONTO_MA': '730', 'TYP_TRANS': 's',
     'RODZ_TRANS': '1', 'OPIS_TRANS': SPRZEDAZ},
    # Second row (NP, no VAT): net only.
    {**SALE, **LODZ, 'ROZL_WN': True, 'ROZL_MA': True, 'KWOTA': '50', 'DATA_PODAT': day(0),
     'OBROT0_KR': '50', 'KONTO_MA': '730', 'TYP_TRANS': 's', 'RODZ_TRANS': '7',
     'OPIS_TRANS': SPRZEDAZ},
    # Third row (12): VAT and net with the first additional rate.
    {**SALE, 'KWOTA': '1.20', 'ROZL_WN': True, 'ROZL_MA': True, 'RODZ_TRANS': '7',
     'KONTO_MA': '221-2', 'OPIS_TRANS': SPRZEDAZ},
    {**SALE, **LODZ, 'ROZL_WN': True, 'ROZL_MA': True, 'KWOTA': '10', 'DATA_PODAT': day(0),
     'OBROT_D1': '10', 'PODATEK_D1': '1.20', 'STAWKA_D1': '12', 'KONTO_MA': '730',
     'TYP_TRANS': 's', 'RODZ_TRANS': '7', 'OPIS_TRANS': SPRZEDAZ},
    # Fourth row (8): in the fields of 7. Fifth row (5): in the second additional rate, the
    # field of 3, at its own 5 percent.
    {**SALE, 'KWOTA': '2.40', 'ROZL_WN': True, 'ROZL_MA': True, 'RODZ_TRANS': '7',
     'KONTO_MA': '221-2', 'OPIS_TRANS': SPRZEDAZ},
    {**SALE, **LODZ, 'ROZL_WN': True, 'ROZL_MA': True, 'KWOTA': '30', 'DATA_PODAT': day(0),
     'OBROT_7': '30', 'PODATEK_7': '2.40', 'KONTO_MA': '730', 'TYP_TRANS': 's',
     'RODZ_TRANS': '2', 'OPIS_TRANS': SPRZEDAZ},
    {**SALE, 'KWOTA': '1', 'ROZL_WN': True, 'ROZL_MA': True, 'RODZ_TRANS': '7',
     'KONTO_MA': '221-2', 'OPIS_TRANS': SPRZEDAZ},
    {**SALE, **LODZ, 'ROZL_WN': True, 'ROZL_MA': True, 'KWOTA': '20', 'DATA_PODAT': day(0),
     'OBROT_D2': '20', 'PODATEK_D2': '1', 'STAWKA_D2': '5', 'KONTO_MA': '730',
     'TYP_TRANS': 's', 'RODZ_TRANS': '7', 'OPIS_TRANS': SPRZEDAZ},
    # FZ 2/2026 (zw, the same code as ZW): settlement with the long code cut to 12, net.
    {**PURCHASE, **DOSTAWCA, 'KONTO_MA': '202-ABCDEFGH', 'ROZL_WN': True, 'ROZL_MA': False,
     'OPIS_TRANS': ZAKUP, 'KWOTA': '40', 'DATA_PLATN': day(30), 'RODZ_TRANS': '7'},
    {**PURCHASE, **DOSTAWCA, 'ROZL_WN': True, 'ROZL_MA': True, 'KWOTA': '40',
     'DATA_PODAT': day(2), 'OBROT_ZW': '40', 'KONTO_WN': '330', 'TYP_TRANS': 'z',
     'RODZ_TRANS': '5', 'OPIS_TRANS': ZAKUP},
    # KP 1: one cash document settling two invoices.
    cash('KP 1/2026', day(5), **LODZ, KONTO_MA='201-K17', ROZL_MA=False, KONTO_WN='100-K1',
         ROZL_WN=True, OPIS_TRANS='Zapłata za faktury', KWOTA='100', NR_PIERW='FV 1/2026'),
    cash('KP 1/2026', day(5), **LODZ, KONTO_MA='201-K17', ROZL_MA=False, KONTO_WN='100-K1',
         ROZL_WN=True, OPIS_TRANS='Zapłata za faktury', KWOTA='82.70', NR_PIERW='FV 9/2026'),
    # KW 2: an employee's, the account his register number.
    cash('KW 2/2026', day(6), KONTO_WN='E-007', ROZL_WN=False, KONTO_MA='100-K1', ROZL_MA=True,
         OPIS_TRANS='Zaliczka', KWOTA='50'),
    # BP 1: the bank account as it is.
    cash('BP 1/2026', day(7), **DOSTAWCA, KONTO_MA='201-ABCDEFGH', ROZL_MA=False,
         KONTO_WN='131', ROZL_WN=True, OPIS_TRANS='Wpłata', KWOTA='10', NR_PIERW='FV 9/2026'),
]

KLIENT = {'NAZW_SKR': 'Klient HE', 'NAZWA_FULL': 'Klient HE pełna', 'KOD_MIASTO': '00-950 Warszawa',
          'ULICA_DOM': 'Długa 2', 'REGON': '', 'NR_NIP': '1111111111'}
BEZKODU = {'NAZW_SKR': 'Bez kodu', 'NAZWA_FULL': 'Bez kodu pełna', 'KOD_MIASTO': '00-950 Warszawa',
           'ULICA_DOM': 'Długa 3', 'REGON': '', 'NR_NIP': '2222222222'}


def doc(number, nr, sold, issued, party):
    return {'KOD_DEKRET': 'TVX', 'NR_DOWODU': number, 'NR_DOKUM': nr, 'DATA_TRANS': sold,
            'DATA_DOW': issued, **party}


def hurt(base, wn, ma, opis, kwota, platn=None, podat=None, rozl=(True, True), stawka='',
         typ='', rodz='', podatek='0'):
    return {**base, 'KONTO_WN': wn, 'KONTO_MA': ma, 'OPIS_TRANS': opis, 'KWOTA': kwota,
            'DATA_PLATN': platn, 'DATA_PODAT': podat, 'ROZL_WN': rozl[0], 'ROZL_MA': rozl[1],
            'STAWKA_POD': stawka, 'TYP_TRANS': typ, 'RODZ_TRANS': rodz, 'PODATEK': podatek}


D1 = doc('FH 1/2026', '#0001', day(1), day(1), KLIENT)
D2 = doc('KH 2/2026', '#0002', day(2), day(2), BEZKODU)
D3 = doc('FH 3/2026', '#0003', day(3), day(3), KLIENT)
T = 'Sprzedaz towarow/uslug'
K = 'Korekta sprzedazy'
HURT_POSTINGS = [
    hurt(D1, '210-0042-', '', T, '1230', platn=day(31), rozl=(False, True)),
    hurt(D1, '244-0001-', '244-0002-', 'Faktoring', '1230', platn=day(31)),
    hurt(D1, '732-0001-101', '330-0001-101', 'Koszt wlasny sprzedazy', '1000'),
    hurt(D1, '', '730-0001-101', T, '1000', podat=day(1), stawka='2', typ='s', rodz='1',
         podatek='230'),
    hurt(D1, '', '221-0002-', 'Sprzedaz - VAT', '230'),
    hurt(D2, '210-0000-', '', K, '-123', platn=day(2), rozl=(False, True), typ='l'),
    hurt(D2, '', '730-0001-101', K, '-100', podat=day(2), stawka='2', typ='l', rodz='1',
         podatek='-23'),
    hurt(D2, '', '221-0002-', 'Sprzedaz - VAT', '-23'),
    hurt(D3, '210-0042-', '', T, '615', platn=day(33), rozl=(False, True)),
    hurt(D3, '732-0001-101', '330-0001-101', 'Koszt wlasny sprzedazy', '0'),
    hurt(D3, '', '730-0001-101', T, '300', podat=day(3), stawka='2', typ='s', rodz='1',
         podatek='69'),
    hurt(D3, '', '221-0002-', 'Sprzedaz - VAT', '69'),
    hurt(D3, '', '701-0001-101', T, '200', podat=day(3), stawka='2', typ='s', rodz='1',
         podatek='46'),
    hurt(D3, '', '221-0002-', 'Sprzedaz - VAT', '46'),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    with open(f'{out}/raks.dbf', 'wb') as f:
        f.write(table(RAKS, RAKS_POSTINGS))
    with open(f'{out}/raks_hurt.dbf', 'wb') as f:
        f.write(table(HURT, HURT_POSTINGS))


if __name__ == '__main__':
    main()
