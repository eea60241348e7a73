#!/usr/bin/env python3
"""Builds the expected Vemor file of the document export's test fixture, byte by byte, from the
column table (kolumny.py) and the values each document of the fixture must give. It does not
use the library: the fields and the frame are laid out by ../vemor_plik.py from the file's
description, the country right-aligned.

  golden.py [DIR]        writes DIR/dokumenty.vmx (DIR: this folder by default)
  golden.py --check      exit 1 unless the committed dokumenty.vmx is what this script builds
  golden.py --read FILE  prints every line's fields ("name<TAB>value", "--" after each line)
"""
import datetime
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
import vemor_plik  # noqa: E402
from kolumny import KOLUMNY  # noqa: E402

MARCH = datetime.date(2026, 3, 1)


def day(offset):
    return MARCH + datetime.timedelta(days=offset)


# The fixture's contractors (the full names; control characters as blanks), cut by the fields.
LODZ = {'nazwa': 'Łódź Hurt Spółka z ograniczoną odpowiedzialnością Oddział Śródmieście Północ',
        'adres': 'ul. Żółta 5, 90-001 Łódź', 'nip': '725-001-12-22', 'kraj': ' PL'}
BERLIN = {'nazwa': 'Lieferant Handels GmbH', 'adres': 'Hauptstraße 1, 10115 Berlin',
          'nip': 'DE1234567890123', 'kraj': ' DE'}
ZAKLAD = {'nazwa': 'Zakład Ślusarski  Jan Nowak S.C.', 'adres': '00-950 Warszawa', 'nip': '',
          'kraj': ' PL'}

SPRZEDAZ = {'rejestr': ' 7', 'zakup': '0'}
ZAKUP = {'rejestr': '10', 'zakup': '1'}
FVATS = 'Sprzedaż towarów i usług'
FVATZ = 'Zakup towarów i usług'


def doc(numer, sold, issued, due, party, side, opis, rodzaj, netto, korekta='1', mp='0',
        trojstronny='0', **amounts):
    values = {'numer': numer, 'data_sprzedazy': day(sold), 'data_sprzedazy_2': day(sold),
              'data_sprzedazy_3': day(sold), 'data_wystawienia': day(issued),
              'termin': day(due) if due is not None else None, 'opis': opis,
              'rodzaj': str(rodzaj), 'netto': netto, 'korekta': korekta, 'mp': mp,
              'trojstronny': trojstronny, **party, **side}
    values.update(amounts)
    values['netto_zw_2'] = values.get('netto_zw')
    return values


DOKUMENTY = [
    # Both 5% and 6% in one slot, added; the rate "12" in 333-344 / 393-404; "23" added to
    # the slot of "22"; MP 1 kept for a contractor without a country.
    doc('FV 1/2026', 1, 2, 16, LODZ, SPRZEDAZ, FVATS, 3, '195', mp='1', netto_22='105',
        vat_22='23.15', netto_5='30', vat_5='1.70', netto_np='50', netto_12='10', vat_12='1.20'),
    doc('FZ 2/2026', 3, 3, None, BERLIN, ZAKUP, FVATZ, 1, '155', netto_zw='40', netto_7='10',
        vat_7='0.70', netto_0='5', netto_3='100', vat_3='3'),
    doc('FVk 3/2026', 3, 3, 10, LODZ, SPRZEDAZ, 'Korekta sprzedaży', 3, '-50', korekta='2',
        netto_22='-50', vat_22='-11'),
    doc('FZk 4/2026', 4, 4, 4, BERLIN, ZAKUP, 'Korekta zakupu', 1, '-10', korekta='2',
        netto_22='-10', vat_22='-2.20'),
    doc('PR 5/2026', 5, 5, 5, ZAKLAD, SPRZEDAZ, 'Sprzedaż detaliczna', 3, '10', netto_22='10',
        vat_22='2.20'),
    doc('PRk 6/2026', 6, 6, 6, ZAKLAD, SPRZEDAZ, 'Sprzedaż detaliczna', 3, '-1', korekta='2',
        netto_22='-1', vat_22='-0.22'),
    doc('RZ 7/2026', 7, 7, 7, LODZ, SPRZEDAZ, FVATS, 3, '30', netto_zw='30'),
    doc('FUE 8/2026', 8, 8, 22, BERLIN, SPRZEDAZ, FVATS, 3, '100', trojstronny='1',
        netto_0='100'),
    doc('FUE 9/2026', 9, 9, 9, BERLIN, SPRZEDAZ, FVATS, 4, '200', trojstronny='1',
        netto_0='200'),
    doc('FUE 10/2026', 10, 10, 10, BERLIN, SPRZEDAZ, FVATS, 4, '300', netto_0='300'),
    doc('FZUE 11/2026', 11, 11, 11, BERLIN, ZAKUP, FVATZ, 2, '70', netto_np='70'),
    doc('FW 12/2026', 12, 12, 12, LODZ, SPRZEDAZ, FVATS, 5, '1', netto_22='1', vat_22='0.22'),
    doc('FR 13/2026', 13, 13, 13, ZAKLAD, ZAKUP, FVATZ, 1, '20', mp='1', netto_7='20',
        vat_7='1.40'),
    doc('XX 14/2026', 14, 14, 14, LODZ, SPRZEDAZ, '', 0, '2', netto_22='2', vat_22='0.44'),
    doc('FZAL 15/2026', 15, 15, 15, LODZ, SPRZEDAZ, FVATS, 3, '100', netto_22='100',
        vat_22='22'),
]


def main(args):
    built = vemor_plik.whole_file(vemor_plik.layout(KOLUMNY, n, d, right={'kraj'})
                                  for n, d in enumerate(DOKUMENTY, 1))
    return vemor_plik.golden_main(args, HERE, 'dokumenty.vmx', built, KOLUMNY)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
