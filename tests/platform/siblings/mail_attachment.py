#!/usr/bin/env python3
"""Reads an unsent e-mail message with Python's own e-mail parser.

Usage: mail_attachment.py MESSAGE OUT

Prints the recipient, the subject, and the single attachment's file name and content type, one
a line, and writes the attachment's bytes to OUT. Exits 1 when the message has not exactly one
attachment.
"""

import sys
from email import policy
from email.parser import BytesParser


def main(path, out):
    with open(path, "rb") as handle:
        message = BytesParser(policy=policy.default).parse(handle)
    attachments = [p for p in message.walk() if p.get_content_disposition() == "attachment"]
    if len(attachments) != 1:
        print(f"{len(attachments)} attachments")
        return 1
    part = attachments[0]
    print(message["To"] or "")
    print(message["Subject"] or "")
    print(part.get_filename())
    print(part.get_content_type(), part.get_content_charset())
    with open(out, "wb") as handle:
        handle.write(part.get_payload(decode=True))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
