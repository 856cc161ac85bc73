#!/usr/bin/python3
"""Writes an Excel 97-2003 workbook for the import tests.

Reads JSON from stdin: {"path": FILE, "sheets": [{"name": NAME, "rows": [[CELL, ...], ...]}]}
where a cell is null (left empty), a string, a number, or {"date": "yyyy-mm-dd"}.
"""
import datetime
import json
import sys

import xlwt

spec = json.load(sys.stdin)
book = xlwt.Workbook(encoding="utf-8")
date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
for sheet in spec["sheets"]:
    ws = book.add_sheet(sheet["name"])
    for r, row in enumerate(sheet["rows"]):
        for c, cell in enumerate(row):
            if cell is None:
                continue
            if isinstance(cell, dict):
                ws.write(r, c, datetime.datetime.strptime(cell["date"], "%Y-%m-%d"), date_style)
            else:
                ws.write(r, c, cell)
book.save(spec["path"])
