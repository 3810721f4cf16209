#!/usr/bin/env python3
"""Writes the sample section texts of this folder.

Section text is a run of line records: a level byte (0, or a tab level),
the text in the DOS code page, CR LF; an attribute line (0x40 + tab level,
then '*' bold, '_' underline, '%' both) may follow a text line. The samples
are kept as generated files so that they can be opened directly; run this
script again after changing it.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def signature_line(tab_columns, french=False):
    """A signature line with a font part (Courier New, 10 points)."""
    b = bytearray(62)
    b[0:6] = bytes([0, 3, ord('!'), ord('!'), ord('6'), ord(' ')])
    line_length = 72 + 32
    cols = [min(c + 32, line_length) for c in tab_columns]
    b[6:19] = bytes(cols)
    b[19] = b[20] = b[18]
    b[21] = line_length
    b[22:30] = b'!! ! ! #'
    b[30:43] = bytes([0x21] + [0x20] * 12)
    b[43] = b[44] = 0x20
    b[45] = ord('!') if french else ord(' ')
    b[46:59] = bytes([0x21] + [0x20] * 12)
    b[59] = b[60] = 0x20
    b[61] = 10 + 32
    return bytes(b) + b'Courier New\x00\r\n'


def record(level, text):
    # The text holds DOS bytes as code points 0..255.
    return bytes([level]) + text.encode('latin-1') + b'\r\n'


def attr(level, text):
    return bytes([0x40 + level]) + text.encode('ascii') + b'\r\n'


# Identifier line and a three-line header in the default column layout:
# project name in columns 1-25, section title in 27-55, section number, page
# and date stacked in 57-72.
HEADER = [
    ('A-KVT09910++', '_' * 12),
    ('Riverside Community'.ljust(26) + 'Painting'.ljust(30) + 'Section 09910', ''),
    ('Centre, Phase 2'.ljust(26) + ''.ljust(30) + 'Page 1', ''),
    ('Renovation'.ljust(56) + '2026-12-15', '_' * 72),
]


def margin(title, right, col=22):
    """A two-column line: title text in the margin, the rest from `col`."""
    return title.ljust(col - 1) + right


def kvt_sample():
    L = []  # (level, text, attribute level or None, attribute text)
    def add(level, text, alevel=None, atext=''):
        L.append((level, text, alevel, atext))
    for i, (text, atext) in enumerate(HEADER):
        add(0, text, 0 if atext else None, atext)
    add(0, '')
    add(0, 'PART 1 - GENERAL', 0, '*' * 16)
    add(0, '')
    add(0, margin('1.1  RELATED', '.1   Section 01330 - Submittal Procedures.'), 0, '_' * 12)
    add(0, margin('     REQUIREMENTS', '.2   Section 09220 - Portland Cement Plaster.'), 0, '     ' + '_' * 12)
    add(0, '')
    add(0, margin('1.2  SUBMITTALS', '.1   Submit product data in accordance with Section'), 0, '_' * 15)
    add(2, '01330 - Submittal Procedures.')
    add(1, '.2   Submit two 300 x 300 mm samples of each colour and')
    add(2, 'sheen on the substrate specified.')
    add(2, '.1   Label each sample with the project name, the')
    add(3, 'product name and the colour number.')
    add(0, '')
    add(1, 'SPEC NOTE: Delete the following article when no mock-up', 1, '_' * 9)
    add(1, 'is required by the Contract.')
    add(0, '')
    add(0, margin('1.3  QUALITY', '.1   Applicator: a company specializing in the work of'), 0, '_' * 12)
    add(0, margin('     ASSURANCE', '     this Section with [______] years documented'), 0, '     ' + '_' * 9)
    add(2, 'experience.')
    add(0, '')
    add(0, 'PART 2 - PRODUCTS', 0, '*' * 17)
    add(0, '')
    add(0, margin('2.1  MATERIALS', '.1   Paint materials: to MPI Approved Products List,'), 0, '_' * 14)
    add(2, 'latest edition, low odour, VOC \u2264 50 g/L.'.replace('\u2264', '<='))
    add(0, '')
    add(0, ' ' * 21 + 'Surface             Primer        Finish coats')
    add(0, ' ' * 21 + '__________________  ____________  ____________')
    add(0, ' ' * 21 + 'Gypsum board        Latex primer  2 x eggshell')
    add(0, ' ' * 21 + 'Steel doors         Alkyd primer  2 x semi-gloss')
    add(0, '')
    add(0, 'PART 3 - EXECUTION', 0, '*' * 18)
    add(0, '')
    add(0, margin('3.1  PREPARATION', '.1   Clean surfaces free of dust, grease and loose'), 0, '_' * 16)
    add(2, 'material; fill cracks to 2 mm depth.')
    add(1, '.2   Keep the temperature at or above 10\u00b0C during'.replace('\u00b0', chr(0xF8)))
    add(2, 'application and for 48 h after.')
    add(0, '')
    add(0, margin('3.2  CLEANING', '.1   Remove paint spatter from adjacent surfaces.'), 0, '_' * 13)
    add(0, '')
    add(0, '$PAGE')
    add(0, ' ' * 27 + 'END OF SECTION', 0, ' ' * 27 + '*' * 14)
    return L


def zir_sample():
    L = []
    def add(level, text, alevel=None, atext=''):
        L.append((level, text, alevel, atext))
    for i, (text, atext) in enumerate(HEADER):
        add(0, text, 0 if atext else None, atext)
    add(0, '')
    add(0, 'PART 1 - GENERAL', 0, '*' * 16)
    add(0, '')
    add(0, '1.1 RELATED REQUIREMENTS', 0, '_' * 24)
    add(1, '.1   Section 01330 - Submittal Procedures.')
    add(1, '.2   Section 09220 - Portland Cement Plaster.')
    add(0, '')
    add(0, '1.2 SUBMITTALS', 0, '_' * 14)
    add(1, '.1   Submit product data in accordance with Section 01330 -')
    add(2, 'Submittal Procedures.')
    add(1, '.2   Submit two 300 x 300 mm samples of each colour and sheen.')
    add(2, '.1   Label each sample with the project name, the product')
    add(3, 'name and the colour number.')
    add(0, '')
    add(1, 'SPEC NOTE: Delete the following article when no mock-up is', 1, '_' * 9)
    add(1, 'required by the Contract.')
    add(0, '')
    add(0, '1.3 QUALITY ASSURANCE', 0, '_' * 21)
    add(1, '.1   Applicator: a company specializing in the work of this')
    add(2, 'Section with [______] years documented experience.')
    add(0, '')
    add(0, 'PART 2 - PRODUCTS', 0, '*' * 17)
    add(0, '')
    add(0, '2.1 MATERIALS', 0, '_' * 13)
    add(1, '.1   Paint materials: to MPI Approved Products List, latest')
    add(2, 'edition, low odour.')
    add(0, '')
    add(0, '    Surface             Primer        Finish coats')
    add(0, '    __________________  ____________  ____________')
    add(0, '    Gypsum board        Latex primer  2 x eggshell')
    add(0, '')
    add(0, 'PART 3 - EXECUTION', 0, '*' * 18)
    add(0, '')
    add(0, '3.1 CLEANING', 0, '_' * 12)
    add(1, '.1   Remove paint spatter from adjacent surfaces.')
    add(0, '')
    add(0, ' ' * 27 + 'END OF SECTION', 0, ' ' * 27 + '*' * 14)
    return L


def write(name, tab_columns, lines):
    data = bytearray(signature_line(tab_columns))
    for level, text, alevel, atext in lines:
        data += record(level, text)
        if alevel is not None:
            data += attr(alevel, atext)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    write('09910_painting.kvt', [22 + 5 * k for k in range(13)], kvt_sample())
    write('09910_painting.zir', [5 + 5 * k for k in range(13)], zir_sample())
