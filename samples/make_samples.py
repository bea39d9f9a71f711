#!/usr/bin/env python3
"""Writes the demo files the tester names at start: FDF_demo.pdf and FDF_demo.fdf.

FDF_demo.pdf is a one-page form with a labelled text field per entry of FIELDS;
FDF_demo.fdf holds a value for each of those fields and points at FDF_demo.pdf.
The output is byte-for-byte the same on every run, so the committed files can be
compared with a fresh run.

Usage: make_samples.py [OUTPUT_FOLDER]   (default: the folder of this script)
"""

import hashlib
import pathlib
import sys

PDF_NAME = "FDF_demo.pdf"
FDF_NAME = "FDF_demo.fdf"
TITLE = "Pellomar demo form"

# (field name, label on the page, value in the FDF)
FIELDS = [
    ("Name", "Name:", "Ada Lovelace"),
    ("Address", "Address:", "12 Marsh Lane"),
    ("City", "City:", "Harrowgate"),
    ("Date", "Date:", "2024-05-17"),
]

PAGE_WIDTH, PAGE_HEIGHT = 595, 842  # A4 in points
LABEL_X = 72
FIELD_X, FIELD_WIDTH, FIELD_HEIGHT = 160, 300, 22
FIRST_ROW_Y, ROW_STEP = 680, 44
FONT_SIZE = 12

# A comment of bytes above 127 right after the header tells transfer tools the file is binary.
BINARY_MARK = b"%\xe2\xe3\xcf\xd3\n"


def pdf_string(text):
    """A PDF literal string, with the three characters that need it escaped."""
    escaped = text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    return "(" + escaped + ")"


def stream(dictionary, data):
    """A stream object's body: dictionary with /Length, then the data."""
    return (b"<< " + dictionary.encode("ascii") + b" /Length %d >>\nstream\n" % len(data)
            + data + b"\nendstream")


def page_content():
    """The title and one label per field, in Helvetica."""
    lines = ["BT", "/Helv 18 Tf", f"{LABEL_X} 760 Td", pdf_string(TITLE) + " Tj", "ET"]
    for row, (_, label, _) in enumerate(FIELDS):
        baseline = FIRST_ROW_Y - row * ROW_STEP + 7
        lines += ["BT", f"/Helv {FONT_SIZE} Tf", f"{LABEL_X} {baseline} Td",
                  pdf_string(label) + " Tj", "ET"]
    return ("\n".join(lines) + "\n").encode("ascii")


def field_appearance():
    """An empty field: white box with a grey border, the same for every field."""
    return (f"1 g 0 0 {FIELD_WIDTH} {FIELD_HEIGHT} re f\n"
            f"0.5 G 1 w 0.5 0.5 {FIELD_WIDTH - 1} {FIELD_HEIGHT - 1} re S\n").encode("ascii")


def pdf_objects():
    """The objects of the form, in order; object n is at index n - 1."""
    font, page, appearance = 3, 4, 6
    first_field = 7
    field_numbers = list(range(first_field, first_field + len(FIELDS)))
    info = first_field + len(FIELDS)
    field_refs = " ".join(f"{n} 0 R" for n in field_numbers)

    objects = [
        # 1: catalog with the interactive form
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + field_refs + "]"
        f" /DA (/Helv {FONT_SIZE} Tf 0 g) /DR << /Font << /Helv {font} 0 R >> >>"
        " /NeedAppearances true >> >>",
        # 2: page tree
        f"<< /Type /Pages /Kids [{page} 0 R] /Count 1 >>",
        # 3: the one font, a standard one, so nothing is embedded
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        # 4: the page
        f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {PAGE_WIDTH} {PAGE_HEIGHT}]"
        f" /Resources << /Font << /Helv {font} 0 R >> >> /Contents 5 0 R"
        f" /Annots [{field_refs}] >>",
        # 5: page content
        stream("", page_content()),
        # 6: appearance of an empty field
        stream(f"/Type /XObject /Subtype /Form /BBox [0 0 {FIELD_WIDTH} {FIELD_HEIGHT}]"
               f" /Resources << /Font << /Helv {font} 0 R >> >>", field_appearance()),
    ]
    # 7...: one text field a row, each its own widget
    for row, (name, _, _) in enumerate(FIELDS):
        bottom = FIRST_ROW_Y - row * ROW_STEP
        objects.append(
            f"<< /Type /Annot /Subtype /Widget /FT /Tx /T {pdf_string(name)}"
            f" /Rect [{FIELD_X} {bottom} {FIELD_X + FIELD_WIDTH} {bottom + FIELD_HEIGHT}]"
            f" /F 4 /P {page} 0 R /DA (/Helv {FONT_SIZE} Tf 0 g)"
            f" /BS << /W 1 /S /S >> /MK << /BC [0.5 0.5 0.5] /BG [1 1 1] >> /AP << /N {appearance} 0 R >> >>")
    # last: document information, without dates so every run gives the same bytes
    objects.append(f"<< /Title {pdf_string(TITLE)} /Producer (PellomarTester make_samples.py) >>")
    assert len(objects) == info
    return [o if isinstance(o, bytes) else o.encode("ascii") for o in objects], info


def make_pdf():
    objects, info = pdf_objects()
    out = bytearray(b"%PDF-1.4\n" + BINARY_MARK)
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"

    xref_offset = len(out)
    # Each cross-reference entry is exactly 20 bytes: 10 digits, space, 5 digits, space, type, EOL.
    out += b"xref\n0 %d\n" % (len(objects) + 1)
    out += b"0000000000 65535 f \n"
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset

    file_id = hashlib.md5(bytes(out)).hexdigest().upper().encode("ascii")
    out += (b"trailer\n<< /Size %d /Root 1 0 R /Info %d 0 R /ID [<%s> <%s>] >>\n"
            % (len(objects) + 1, info, file_id, file_id))
    out += b"startxref\n%d\n%%%%EOF\n" % xref_offset
    return bytes(out)


def make_fdf():
    fields = "\n".join(f"<< /T {pdf_string(name)} /V {pdf_string(value)} >>"
                       for name, _, value in FIELDS)
    body = f"<< /FDF << /F {pdf_string(PDF_NAME)} /Fields [\n{fields}\n] >> >>"
    return (b"%FDF-1.2\n" + BINARY_MARK
            + b"1 0 obj\n" + body.encode("ascii") + b"\nendobj\n"
            + b"trailer\n<< /Root 1 0 R >>\n%%EOF\n")


def main(argv):
    folder = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent
    folder.mkdir(parents=True, exist_ok=True)
    (folder / PDF_NAME).write_bytes(make_pdf())
    (folder / FDF_NAME).write_bytes(make_fdf())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
