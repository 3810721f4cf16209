#!/usr/bin/env python3
"""Builds the division titles database from its SQL text.

  make_titles_db.py SOURCE.sql OUT.db

The database is written under a temporary name beside OUT.db and renamed
into place, so that a failed build never leaves half a database.
"""
import os
import sqlite3
import sys


def main(source, target):
    with open(source, encoding="utf-8") as f:
        script = f.read()
    temporary = target + ".tmp"
    if os.path.exists(temporary):
        os.remove(temporary)
    db = sqlite3.connect(temporary)
    try:
        db.executescript(script)
        db.commit()
    finally:
        db.close()
    os.replace(temporary, target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
