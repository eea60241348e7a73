#!/usr/bin/env python3
"""The report benchmark's table in ReportLab: 10,000 rows of 6 columns on A4 with the heading
repeated on every page and a "Strona N / M" footer, in Liberation Sans (as our pages print
Arial), written to a PDF. Prints the number of pages. scripts/bench-pages.sh times the run.

Usage: reportlab_table.py FILE
"""
import subprocess
import sys

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.units import inch
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas
from reportlab.platypus import SimpleDocTemplate, Table, TableStyle

ROWS = 10000
COLUMNS = 6


def font_file(pattern):
    return subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True,
                          capture_output=True, text=True).stdout


pdfmetrics.registerFont(TTFont("Sans", font_file("Liberation Sans")))
pdfmetrics.registerFont(TTFont("Sans-Bold", font_file("Liberation Sans:bold")))


class NumberedCanvas(canvas.Canvas):
    """Keeps each page until the end, then writes "Strona N / M" on every one."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self._pages = []

    def showPage(self):
        self._pages.append(dict(self.__dict__))
        self._startPage()

    def save(self):
        count = len(self._pages)
        for state in self._pages:
            self.__dict__.update(state)
            self.setFont("Sans", 7)
            self.drawString(0.5 * inch, A4[1] - 10.65 * inch, f"Strona {self._pageNumber} / {count}")
            super().showPage()
        super().save()


def amount(value):
    whole, cents = f"{value:.2f}".split(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return " ".join(groups) + "," + cents


def main():
    data = [[f"Kolumna {c}" for c in range(COLUMNS)]]
    for row in range(ROWS):
        data.append([f"Artykuł ąęł {row}", f"Magazyn {row % 7}"] +
                    [amount(row * 12.5 + c) for c in range(2, COLUMNS)])
    width = 7.268 * inch / COLUMNS
    table = Table(data, colWidths=[width] * COLUMNS, rowHeights=0.2 * inch, repeatRows=1)
    table.setStyle(TableStyle([
        ("FONT", (0, 0), (-1, -1), "Sans", 7),
        ("FONT", (0, 0), (-1, 0), "Sans-Bold", 7),
        ("ALIGN", (2, 1), (-1, -1), "RIGHT"),
        ("LINEBEFORE", (0, 0), (-1, -1), 0.5, colors.black),
        ("LINEBELOW", (0, 0), (-1, 0), 0.5, colors.black),
    ]))
    document = SimpleDocTemplate(sys.argv[1], pagesize=A4, leftMargin=0.5 * inch,
                                 rightMargin=0.5 * inch, topMargin=0.9 * inch,
                                 bottomMargin=1.3 * inch)
    document.build([table], canvasmaker=NumberedCanvas)
    print(document.page)


if __name__ == "__main__":
    main()
