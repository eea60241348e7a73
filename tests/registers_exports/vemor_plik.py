"""Reader and writer of Vemor exchange files, written from the file's description and
independent of the library: the framing (CR LF first, one 517-byte line per document each
followed by CR LF, the byte 0xFF last with no line end) and the field formats (amounts
right-aligned in 12 columns with a point and two decimals, dates YYYYMMDD or blank, sequence
numbers right-aligned in 8, texts in CP1250 cut or padded).

A column table is a list of (name, first column, last column, kind) with 1-based columns and
kind one of "seq", "date", "amount", "text", "blank" or a literal string the field must hold.
Each export's tests keep their own table; the golden files are laid out here from it.
"""

import os
import re
import sys
from decimal import Decimal, ROUND_HALF_UP

LINE = 517
AMOUNT = re.compile(r"^ *-?\d+\.\d\d$")
DATE = re.compile(r"^(\d{4})(\d\d)(\d\d)$")


class VemorError(Exception):
    pass


def lines(data):
    """The document lines (bytes) of a whole file; raises VemorError for a broken frame."""
    if not data.startswith(b"\r\n"):
        raise VemorError("the file does not begin with CR LF")
    if not data.endswith(b"\xff"):
        raise VemorError("the file does not end with 0xFF")
    body = data[2:-1]
    if len(body) % (LINE + 2):
        raise VemorError("the body is %d bytes, not whole lines of %d + CR LF" % (len(body), LINE))
    out = []
    for at in range(0, len(body), LINE + 2):
        line = body[at:at + LINE]
        if body[at + LINE:at + LINE + 2] != b"\r\n":
            raise VemorError("line %d does not end with CR LF" % (len(out) + 1))
        if b"\r" in line or b"\n" in line or b"\xff" in line:
            raise VemorError("line %d holds a line break or 0xFF" % (len(out) + 1))
        out.append(line)
    return out


def amount(field):
    text = field.decode("ascii")
    if len(field) != 12 or not AMOUNT.match(text):
        raise VemorError("not an amount: %r" % text)
    return text.strip()


def date(field):
    text = field.decode("ascii")
    if text == " " * 8:
        return ""
    m = DATE.match(text)
    if not m or not (1 <= int(m.group(2)) <= 12 and 1 <= int(m.group(3)) <= 31):
        raise VemorError("not a date: %r" % text)
    return text


def seq(field):
    text = field.decode("ascii")
    if len(text) != 8 or not text.strip().isdigit() or text != text.strip().rjust(8):
        raise VemorError("not a sequence number: %r" % text)
    return int(text)


def fields(line, columns):
    """The line's fields by the column table: a dict of name to value (text decoded from
    CP1250 and right-stripped, amounts as their text, sequence numbers as ints); raises
    VemorError for a field out of its form."""
    out = {}
    covered = 0
    for name, first, last, kind in columns:
        if first != covered + 1:
            raise VemorError("the table leaves a gap before column %d" % first)
        covered = last
        raw = line[first - 1:last]
        if kind == "seq":
            value = seq(raw)
        elif kind == "date":
            value = date(raw)
        elif kind == "amount":
            value = amount(raw)
        elif kind == "blank":
            if raw.strip(b" "):
                raise VemorError("%s (%d-%d) is not blank: %r" % (name, first, last, raw))
            value = ""
        elif kind == "text":
            value = raw.decode("cp1250").rstrip(" ")
        else:
            if raw.decode("cp1250") != kind:
                raise VemorError("%s (%d-%d) is %r, not %r" % (name, first, last, raw, kind))
            value = kind
        out[name] = value
    if covered != LINE:
        raise VemorError("the table ends at column %d, not %d" % (covered, LINE))
    return out


def read(path, columns):
    """Every line of the file as its fields; the sequence numbers must run 1, 2, …"""
    with open(path, "rb") as f:
        rows = [fields(line, columns) for line in lines(f.read())]
    for number, row in enumerate(rows, 1):
        for name, _, _, kind in columns:
            if kind == "seq" and row[name] != number:
                raise VemorError("line %d is numbered %d" % (number, row[name]))
    return rows


def field(kind, width, value, right=False):
    """A value laid out in the form of its kind: a missing amount is 0.00, a missing date or
    text blank; a text has its control characters as blanks and is cut to the width, from the
    left when it is right-aligned."""
    if kind == "blank":
        return b" " * width
    if kind == "seq":
        return str(value).rjust(width).encode("ascii")
    if kind == "date":
        return value.strftime("%Y%m%d").encode("ascii") if value else b" " * width
    if kind == "amount":
        text = "%.2f" % Decimal(str(value or 0)).quantize(Decimal("0.01"), ROUND_HALF_UP)
        if len(text) > width:
            raise VemorError("the amount %s is wider than %d" % (text, width))
        return text.rjust(width).encode("ascii")
    if kind == "text":
        raw = re.sub(r"[\r\n\t]", " ", value or "").encode("cp1250")
        return raw[-width:].rjust(width) if right else raw[:width].ljust(width)
    return kind.encode("cp1250")  # a literal


def layout(columns, number, values, right=()):
    """The 517 bytes of the line numbered `number` from its values by name; the names in
    `right` are right-aligned texts."""
    out = b"".join(field(kind, last - first + 1, number if kind == "seq" else values.get(name),
                         name in right)
                   for name, first, last, kind in columns)
    if len(out) != LINE:
        raise VemorError("the line is %d bytes, not %d" % (len(out), LINE))
    return out


def whole_file(lines):
    """The file of the lines: CR LF, each line followed by CR LF, 0xFF."""
    return b"\r\n" + b"".join(line + b"\r\n" for line in lines) + b"\xff"


def print_fields(paths, columns):
    """Every line of the files as "name<TAB>value" a field and "--" after the line, in UTF-8."""
    out = sys.stdout.buffer
    for path in paths:
        for row in read(path, columns):
            for name, _, _, _ in columns:
                out.write(("%s\t%s\n" % (name, row[name])).encode("utf-8"))
            out.write(b"--\n")


def golden_main(args, folder, name, built, columns):
    """A golden script's command line: `--check` exits 1 unless the committed file `name` in
    `folder` is `built`; `--read FILE...` prints the files' fields by `columns`; otherwise the
    file is written into the folder given (by default `folder`)."""
    if args[:1] == ["--check"]:
        with open(os.path.join(folder, name), "rb") as f:
            if f.read() != built:
                print("%s is not what golden.py builds; run golden.py" % name)
                return 1
        return 0
    if args[:1] == ["--read"]:
        print_fields(args[1:], columns)
        return 0
    with open(os.path.join(args[0] if args else folder, name), "wb") as f:
        f.write(built)
    return 0


if __name__ == "__main__":
    for name in sys.argv[1:]:
        with open(name, "rb") as f:
            print("%s: %d lines" % (name, len(lines(f.read()))))
