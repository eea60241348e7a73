#!/usr/bin/env python3
"""Reads an invoice's e-mail message with Python's own e-mail parser and checks it.

Usage: check_invoice_mail.py MESSAGE RECIPIENT SUBJECT PAGES

The message must be addressed to RECIPIENT with the subject SUBJECT, show PAGES pictures
inline (one per page, each referred to from the HTML body by its Content-ID) and carry one RTF
attachment named after the subject with every "/" turned into "_". Prints what it found and
exits 1 on the first difference.
"""

import sys
from email import policy
from email.parser import BytesParser


def main(path, recipient, subject, pages):
    with open(path, "rb") as handle:
        message = BytesParser(policy=policy.default).parse(handle)
    problems = []
    if str(message["To"]) != recipient:
        problems.append(f"To is {message['To']!r}, not {recipient!r}")
    if str(message["Subject"]) != subject:
        problems.append(f"Subject is {message['Subject']!r}, not {subject!r}")
    html = ""
    pictures = []
    attachments = []
    for part in message.walk():
        kind = part.get_content_type()
        if kind == "text/html":
            html = part.get_content()
        elif kind == "image/png" and part.get_content_disposition() == "inline":
            pictures.append(part.get("Content-ID", "").strip("<>"))
        elif part.get_content_disposition() == "attachment":
            attachments.append((part.get_filename(), kind, len(part.get_payload(decode=True))))
    if len(pictures) != pages:
        problems.append(f"{len(pictures)} inline pictures for {pages} pages")
    for cid in pictures:
        if f"cid:{cid}" not in html:
            problems.append(f"the body does not show picture {cid}")
    expected = subject.replace("/", "_") + ".rtf"
    rtf = [a for a in attachments if a[1] == "application/rtf"]
    if len(rtf) != 1 or rtf[0][0] != expected or rtf[0][2] == 0:
        problems.append(f"attachments {attachments}, expected one non-empty {expected!r}")
    print(f"To: {message['To']}; Subject: {message['Subject']}; pictures: {len(pictures)}; "
          f"attachments: {attachments}")
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])))
