#!/usr/bin/env python3
"""Writes the comparison fixtures of this folder.

master.kvt is a small section in the KVT tab format; edited.kvt is the same
section after a writer's edits: a paragraph added in PART 2, one removed
from PART 3, one reworded, one moved within its PART, one renumbered, and a
spec note removed. expected.html is the page `kvt compare master.kvt
edited.kvt` writes; it is checked by hand and kept as the golden file.
Section text is a run of records: a level byte, the text in the DOS code
page, CR LF; an attribute line (0x40 + tab level, then '*' bold, '_'
underline) may follow a text line.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def signature_line():
    b = bytearray(46)
    b[0:6] = bytes([0, 3, ord('!'), ord('!'), ord('6'), ord(' ')])
    cols = [min(c + 32, 72 + 32) for c in range(22, 22 + 5 * 13, 5)]
    b[6:19] = bytes(cols)
    b[19] = b[20] = b[18]
    b[21] = 72 + 32
    b[22:31] = b'!! ! ! #!'
    b[31:46] = b' ' * 15
    return bytes(b) + b'\r\n'


def rec(level, text):
    return bytes([level]) + text.encode('latin-1') + b'\r\n'


def attr(level, text):
    return bytes([0x40 + level]) + text.encode('ascii') + b'\r\n'


def margin(left, right, column=22):
    return left.ljust(column - 1) + right


HEADER = [
    rec(0, 'A-KVT05500++'), attr(0, '_' * 12),
    rec(0, 'Harbour Library'.ljust(26) + 'Metal Fabrications'.ljust(30) + 'Section 05500'),
    rec(0, 'Phase 1'.ljust(56) + 'Page 1'),
    rec(0, 'Renovation'.ljust(56) + '2026-12-15'), attr(0, '_' * 72),
    rec(0, ''),
]


def section(edited):
    out = [signature_line()] + HEADER
    out += [rec(0, 'PART 1 - GENERAL'), attr(0, '*' * 16), rec(0, '')]
    out += [rec(0, margin('1.1  SUMMARY', '.1   Section includes steel stairs, railings and')), attr(0, '___  _______'),
            rec(2, 'miscellaneous metal items.')]
    out += [rec(1, '.2   Related work: Section 09910 - Painting.'), rec(0, '')]
    out += [rec(0, margin('1.2  SUBMITTALS', '.1   Submit shop drawings in accordance with')), attr(0, '___  __________'),
            rec(2, 'Section 01330 - Submittal Procedures.')]
    if edited:
        out += [rec(1, '.2   Submit welder qualifications [______] days before work.')]
    else:
        out += [rec(1, '.2   Submit mill test reports for structural steel.'),
                rec(1, '.3   Submit welder qualifications [______] days before work.')]
    out += [rec(0, '')]
    if not edited:
        out += [rec(1, 'SPEC NOTE: Delete the following article for projects'), attr(1, '_' * 9),
                rec(1, 'without seismic requirements.'), rec(0, '')]
    out += [rec(0, 'PART 2 - PRODUCTS'), attr(0, '*' * 17), rec(0, '')]
    out += [rec(0, margin('2.1  MATERIALS', '.1   Steel sections: to CSA G40.21, grade 350W.')), attr(0, '___  _________')]
    if edited:
        out += [rec(1, '.2   Stainless steel: type 316, No. 4 finish.'),
                rec(1, '.3   Welding materials: to CSA W59.'),
                rec(1, '.4   Bolts: to ASTM A325, hot-dip galvanized.')]
    else:
        out += [rec(1, '.2   Welding materials: to CSA W59.'),
                rec(1, '.3   Bolts: to ASTM A307, hot-dip galvanized.')]
    out += [rec(0, '')]
    out += [rec(0, 'PART 3 - EXECUTION'), attr(0, '*' * 18), rec(0, '')]
    if edited:
        out += [rec(0, margin('3.1  ERECTION', '.1   Touch up damaged primer after erection.')), attr(0, '___  ________'),
                rec(1, '.2   Erect metalwork square, plumb and level.')]
    else:
        out += [rec(0, margin('3.1  ERECTION', '.1   Erect metalwork square, plumb and level.')), attr(0, '___  ________'),
                rec(1, '.2   Provide temporary bracing until work is secure.'),
                rec(1, '.3   Touch up damaged primer after erection.')]
    out += [rec(0, '')]
    out += [rec(0, margin('3.2  CLEANING', '.1   Remove slag and spatter from exposed surfaces.')), attr(0, '___  ________'),
            rec(0, '')]
    out += [rec(0, ' ' * 27 + 'END OF SECTION')]
    return b''.join(out)


with open(os.path.join(HERE, 'master.kvt'), 'wb') as f:
    f.write(section(False))
with open(os.path.join(HERE, 'edited.kvt'), 'wb') as f:
    f.write(section(True))
