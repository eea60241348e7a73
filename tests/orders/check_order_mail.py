#!/usr/bin/env python3
"""Reads an order printout's e-mail message with Python's own e-mail parser and checks it.

Usage: check_order_mail.py MESSAGE RECIPIENT SUBJECT

The message must be addressed to RECIPIENT with the subject SUBJECT (an empty one: the header is
absent or empty) and carry the pages as one
non-empty RTF attachment. Prints what it found and exits 1 on a difference.
"""

import sys
from email import policy
from email.parser import BytesParser


def main(path, recipient, subject):
    with open(path, "rb") as handle:
        message = BytesParser(policy=policy.default).parse(handle)
    problems = []
    # An absent header reads as an empty text.
    to = str(message["To"] or "")
    topic = str(message["Subject"] or "")
    if to != recipient:
        problems.append(f"To is {message['To']!r}, not {recipient!r}")
    if topic != subject:
        problems.append(f"Subject is {message['Subject']!r}, not {subject!r}")
    rtf = [(part.get_filename(), len(part.get_payload(decode=True) or b""))
           for part in message.walk()
           if part.get_content_disposition() == "attachment"
           and part.get_content_type() == "application/rtf"]
    if len(rtf) != 1 or rtf[0][1] == 0:
        problems.append(f"RTF attachments {rtf}, expected one that is not empty")
    print(f"To: {message['To']}; Subject: {message['Subject']}; RTF: {rtf}")
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:4]))
