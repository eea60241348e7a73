"""Reads an e-mail draft with Python's own email package and prints what a mail program sees.

One line per item, tab-separated; texts are printed as hex of their UTF-8 bytes so that any
character survives the trip:
  subject <hex>
  to <display name hex> <address hex>          (one line per recipient)
  x-unsent <hex>
  date <ISO date and time>
  html <hex of the decoded body>  /  html-encoding <name>  /  html-charset <name>
  attachment <file name hex> <content type> <transfer encoding> <hex of the decoded bytes>
  inline <content id hex> <content type> <hex of the decoded bytes>  (parts shown by the body)
  body-parent <content type of the part holding the HTML body>
  defects <number of defects the parser found in the whole message>
"""
import email
import email.policy
import sys


def hexed(text):
    return (text or "").encode("utf-8").hex()


def main(path):
    with open(path, "rb") as f:
        msg = email.message_from_binary_file(f, policy=email.policy.default)
    print("subject", hexed(str(msg["subject"] or "")), sep="\t")
    if msg["to"] is not None:
        for address in msg["to"].addresses:
            print("to", hexed(address.display_name), hexed(address.addr_spec), sep="\t")
    print("x-unsent", hexed(str(msg["x-unsent"] or "")), sep="\t")
    if msg["date"] is not None and msg["date"].datetime is not None:
        print("date", msg["date"].datetime.isoformat(), sep="\t")
    body = msg.get_body(preferencelist=("html",))
    if body is not None:
        print("html", hexed(body.get_content()), sep="\t")
        print("html-encoding", body["content-transfer-encoding"], sep="\t")
        print("html-charset", body.get_content_charset(), sep="\t")
    for part in msg.iter_attachments():
        print("attachment", hexed(part.get_filename()), part.get_content_type(),
              part["content-transfer-encoding"], part.get_payload(decode=True).hex(), sep="\t")
    for part in msg.walk():
        if part["content-id"] is not None:
            print("inline", hexed(str(part["content-id"]).strip("<>")), part.get_content_type(),
                  part.get_payload(decode=True).hex(), sep="\t")
        if part.is_multipart() and body is not None and any(p is body for p in part.iter_parts()):
            print("body-parent", part.get_content_type(), sep="\t")
    defects = sum(len(part.defects) for part in msg.walk())
    print("defects", defects, sep="\t")


if __name__ == "__main__":
    main(sys.argv[1])
