#!/usr/bin/env python3
"""Reference importer: runs a version 5 model file over source files and
writes the records as CSV, by the same rules as `ambrel-model import`.

Usage: reference_import.py MODEL [SOURCE...] [--output FILE]

Fixed models are read with `re` and slicing, delimited ones with the `csv`
module. It exists to be compared with: the benchmarks time it and check that
both outputs are identical, and a test runs both on random reports. It
leaves out what those comparisons do not reach: warnings, unmatched lines,
wildcards, line limits, the footer bound, and delimited lines that the csv
module reads differently from ConvertDelimited (irregular qualifiers).
"""

import csv
import os
import re
import sys

LINE_END = re.compile(r"\r\n|\n\r|\r|\n")

# Windows-1252 bytes 0x80..0x9F; the five it leaves undefined stay C1 controls.
HIGH = [0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178]
CP1252 = {0x80 + i: cp for i, cp in enumerate(HIGH)}

TOKENS = {"{TAB}": "\t", "{SPACE}": " ", "{NULL}": "\0", "{COMMA}": ",", "{NONE}": "",
          "{DBLQUOTE}": '"', "{DQUOTE}": '"', "{SGLQUOTE}": "'", "{SQUOTE}": "'",
          "{COLON}": ":", "{SEMICOLON}": ";"}


def token_to_char(token):
    upper = token.strip(" ").upper()
    if upper in TOKENS:
        return TOKENS[upper]
    if len(upper) >= 2 and upper[0] == "{" and upper[-1] == "}":
        try:
            code = round(float(upper[1:-1]))
        except ValueError:
            return ""
        return chr(code) if 0 <= code <= 255 else ""
    return token if token else ","


# ---- the model file ------------------------------------------------------------

def read_items(text):
    """(id, value) pairs of a version 5 model file; quoted values may span lines."""
    lines = text.split("\r\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if "," not in line:
            continue
        ident, value = line.split(",", 1)
        if value.startswith('"'):
            value = value[1:]
            while value.count('"') % 2 == 0 and i < len(lines):
                value += "\r\n" + lines[i]
                i += 1
            value = value[:-1].replace('""', '"')
        try:
            yield int(ident), value
        except ValueError:
            continue


def to_int(value):
    return int(value)


def to_bool(value):
    return value.upper() == "#TRUE#"


def read_model(path):
    with open(path, encoding="latin-1", newline="") as f:
        text = f.read()
    model = {"ImportType": "F", "Delimiter_FR": "", "DelimTextQual_FR": "",
             "YY1900Cutoff": 30, "SourceFile": "", "markers": [], "fields": []}
    block = None
    for ident, value in read_items(text):
        if ident == -2:
            block = model
        elif ident == -3:
            block = {"Section": 1, "Str": "", "Typ": "R"}
            model["markers"].append(block)
        elif ident == -4:
            block = {"Name": "", "Typ": "T", "Format": "", "Repeat": False, "Section": 1,
                     "Line": 0, "Start": 1, "Length": 1, "DelimFieldNo": 0,
                     "Delimiter_FR": "", "DelimTextQual_FR": "", "FileDelimFieldNo": 0}
            model["fields"].append(block)
        elif ident < 0 or block is None:
            continue
        elif block is model:
            names = {2: "SourceFile", 9: "YY1900Cutoff", 10: "ImportType",
                     11: "Delimiter_FR", 12: "DelimTextQual_FR"}
            if ident in names:
                model[names[ident]] = to_int(value) if ident == 9 else value
        elif "Str" in block:
            names = {0: ("Section", to_int), 1: ("Str", str), 2: ("Typ", str)}
            if ident in names:
                key, convert = names[ident]
                block[key] = convert(value)
        else:
            names = {0: ("Name", str), 1: ("Typ", str), 2: ("Format", str),
                     3: ("Repeat", to_bool), 4: ("Section", to_int), 5: ("Line", to_int),
                     6: ("Start", to_int), 7: ("Length", to_int),
                     8: ("DelimFieldNo", to_int), 9: ("Delimiter_FR", str),
                     10: ("DelimTextQual_FR", str), 11: ("FileDelimFieldNo", to_int)}
            if ident in names:
                key, convert = names[ident]
                block[key] = convert(value)
    return model


# ---- values --------------------------------------------------------------------

def to_utf8_text(text):
    return text.translate(CP1252)


NUMBER = {".": re.compile(r"(\d*)(?:\.(\d*))?"), ",": re.compile(r"(\d*)(?:,(\d*))?")}


PLAIN_NUMBER = {".": re.compile(r"[1-9]\d*(?:\.\d+)?"), ",": re.compile(r"[1-9]\d*(?:,\d+)?")}


def convert_number(raw, sep):
    if PLAIN_NUMBER[sep].fullmatch(raw):
        return raw.replace(",", ".")
    t = raw.strip(" ")
    if not t:
        return ""
    neg = False
    if len(t) >= 2 and t[0] == "(" and t[-1] == ")":
        neg = True
        t = t[1:-1].strip(" ")
    if t and t[0] in "-+":
        neg = neg != (t[0] == "-")
        t = t[1:].strip(" ")
    elif t and t[-1] == "-":
        neg = not neg
        t = t[:-1].strip(" ")
    t = t.replace(" ", "").replace("," if sep == "." else ".", "")
    m = NUMBER[sep].fullmatch(t)
    if not m or not (m.group(1) or m.group(2)):
        return ""
    out = (m.group(1).lstrip("0") or "0") + ("." + m.group(2) if m.group(2) else "")
    if neg and any(c in "123456789" for c in out):
        out = "-" + out
    return out


DIGIT_RUNS = re.compile(r"\d+")
ISO = re.compile(r"\d{4}-\d\d-\d\d(?: \d\d:\d\d:\d\d)?")


def check_iso(t):
    """An ISO 8601 date (and time) as it is, once its parts are checked."""
    y, m, d = int(t[0:4]), int(t[5:7]), int(t[8:10])
    leap = (y % 4 == 0 and y % 100 != 0) or y % 400 == 0
    if y < 1 or not 1 <= m <= 12 or d < 1 or d > (29 if m == 2 and leap else DAYS[m - 1]):
        return ""
    if len(t) > 10 and (int(t[11:13]) > 23 or int(t[14:16]) > 59 or int(t[17:19]) > 59):
        return ""
    return t
DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def spread(runs, part, parts, year_part, values, widths):
    if not runs:
        return part == parts
    d = runs[0]
    covered = 1
    while part + covered <= parts:
        covers_year = part <= year_part < part + covered
        expected = 2 * covered
        fits = len(d) == expected or (covers_year and len(d) == expected + 2)
        if covered == 1 and not covers_year and len(d) == 1:
            fits = True
        if fits:
            at = 0
            for p in range(part, part + covered):
                width = len(d) if covered == 1 else (
                    4 if p == year_part and len(d) == expected + 2 else 2)
                values[p] = int(d[at:at + width])
                widths[p] = width
                at += width
            if spread(runs[1:], part + covered, parts, year_part, values, widths):
                return True
        covered += 1
    return False


def convert_date(raw, order, with_time, cutoff):
    t = raw.strip(" ")
    if not t:
        return ""
    if order == "YMD" and ISO.fullmatch(t) and (with_time == (len(t) == 19)):
        return check_iso(t)
    runs = DIGIT_RUNS.findall(t)
    if len(runs) > 6:
        return ""
    parts = 6 if with_time else 3
    values = [0] * 6
    widths = [0] * 6
    if not spread(runs, 0, parts, order.index("Y"), values, widths):
        return ""
    y = m = d = 0
    for p in range(3):
        if order[p] == "Y":
            y = values[p]
            if widths[p] == 2:
                y += 2000 if y < cutoff else 1900
            elif widths[p] != 4:
                return ""
        elif order[p] == "M":
            m = values[p]
        else:
            d = values[p]
    leap = (y % 4 == 0 and y % 100 != 0) or y % 400 == 0
    if y < 1 or not 1 <= m <= 12 or d < 1 or d > (29 if m == 2 and leap else DAYS[m - 1]):
        return ""
    out = "%04d-%02d-%02d" % (y, m, d)
    if with_time:
        h, n, s = values[3:6]
        if h > 23 or n > 59 or s > 59:
            return ""
        out += " %02d:%02d:%02d" % (h, n, s)
    return out


def cut_delimited(line, d, q):
    """ConvertDelimited's values of a line (one-character delimiter)."""
    values = []
    s, n = 0, len(line)
    while True:
        if len(q) == 1 and s < n and line[s] == q:
            s += 1
            p, value = s, ""
            while True:
                p = line.find(q, p)
                if p < 0:
                    values.append(value + line[s:])
                    return values
                if p + 1 < n and line[p + 1] == q:
                    value += line[s:p + 1]
                    s = p = p + 2
                    continue
                dd = line.find(d, p)
                if dd < 0:
                    values.append(value + (line[s:n - 1] if line[-1] == q else line[s:]))
                    return values
                values.append(value + (line[s:dd - 1] if line[dd - 1] == q else line[s:dd]))
                s = dd + 1
                break
        else:
            dd = line.find(d, s)
            if dd < 0:
                values.append(line[s:])
                return values
            values.append(line[s:dd])
            s = dd + 1


class Field:
    def __init__(self, definition, cutoff):
        self.name = definition["Name"]
        self.repeat = definition["Repeat"]
        self.offset, self.start, self.length = definition["Line"], definition["Start"], definition["Length"]
        self.position = definition["FileDelimFieldNo"]
        self.sub = definition["DelimFieldNo"]
        self.sub_delimiter = token_to_char(definition["Delimiter_FR"])
        self.sub_qualifier = token_to_char(definition["DelimTextQual_FR"]) if definition[
            "DelimTextQual_FR"] else ""
        kind = definition["Typ"][:1].upper()
        fmt = definition["Format"].strip(" ").upper()
        self.kind = kind if kind in "NDV" else "T"
        self.variable = None
        if self.kind == "N":
            self.convert = lambda t, sep=(fmt or "."): convert_number(t, sep)
        elif self.kind == "D":
            fmt = fmt or "MDY"
            self.convert = lambda t: convert_date(t, fmt[:3], len(fmt) == 6, cutoff)
        elif self.kind == "V":
            self.variable = fmt or "FILENAME"
        elif fmt == "RAW":
            self.convert = to_utf8_text
        else:
            self.convert = lambda t: to_utf8_text(t.strip(" "))

    def value(self, taken):
        if self.sub:
            pieces = cut_delimited(taken, self.sub_delimiter, self.sub_qualifier)
            i = self.sub - 1 if self.sub > 0 else len(pieces) + self.sub
            taken = pieces[i] if 0 <= i < len(pieces) else ""
        return self.convert(taken)

    def take(self, line):
        first, count = self.start - 1, self.length
        if first < 0:
            count += first
            first = 0
        return line[first:first + count] if count > 0 else ""


class FileInfo:
    def __init__(self, path):
        full = os.path.abspath(path)
        self.values = {"FILENAME": os.path.basename(full), "FILEFULL": full,
                       "FILEPATH": os.path.dirname(full).rstrip("/") + "/"}


def column_names(fields):
    names, taken = [], set()
    for i, f in enumerate(fields):
        base = to_utf8_text(f.name.strip(" ")) or "Field%d" % (i + 1)
        name, n = base, 2
        while name.lower() in taken:
            name = "%s_%d" % (base, n)
            n += 1
        taken.add(name.lower())
        names.append(name)
    return names


# ---- runs ----------------------------------------------------------------------

def compile_marker(text):
    special = text.strip(" ").upper()
    if special == "<NEW LINE>":
        return lambda line: line.strip(" ") == ""
    if special == "<NEW PAGE>":
        return lambda line: line.strip(" ")[:1] == "\f"
    pattern = text.rstrip(" ")
    entries = [(j, c) for j, c in enumerate(pattern) if c not in " \xa0"]
    if not entries:
        return lambda line: True
    minimum = max([j + 1 for j, c in entries if c != "_"], default=0)
    width = entries[-1][0] + 1
    classes = {"?": "[^ ]", "#": "[0-9]", "@": "[A-Za-z]", "_": " "}
    regex = ["."] * width
    for j, c in entries:
        regex[j] = classes.get(c, re.escape(c))
    compiled = re.compile("".join(regex), re.DOTALL)
    match = compiled.match
    return lambda line: len(line) >= minimum and match(line.ljust(width)) is not None


class Output:
    def __init__(self, out, names, fields):
        self.writer = csv.writer(out, lineterminator="\r\n")
        self.writer.writerow(names)
        self.record_no = 0
        self.fields = fields

    def write(self, values, record_no_columns):
        self.record_no += 1
        for c in record_no_columns:
            values[c] = str(self.record_no)
        self.writer.writerow(values)


def run_fixed(model, fields, sources, output):
    markers = []
    for definition in model["markers"]:
        role = definition["Typ"][:1].upper()
        markers.append((compile_marker(definition["Str"]), role if role in "HF" else "R",
                        definition["Section"]))
    owner = []
    for definition in model["fields"]:
        owner.append(next((m for m, mk in enumerate(markers) if mk[2] == definition["Section"]), -1))
    section_fields = [[f for f in range(len(fields)) if owner[f] == m] for m in range(len(markers))]
    record_no_columns = []
    for m in range(len(markers)):
        record_no_columns.append([
            f for f in range(len(fields))
            if fields[f].variable == "RECORDNO" and not (
                owner[f] >= 0 and owner[f] != m and markers[owner[f]][1] == "R")])
    headers = [m for m, mk in enumerate(markers) if mk[1] == "H"]
    footers = [m for m, mk in enumerate(markers) if mk[1] == "F"]
    tests = [(mk[0], mk[1], m) for m, mk in enumerate(markers)]

    for path in sources:
        info = FileInfo(path)
        with open(path, encoding="latin-1", newline="") as f:
            data = f.read()
        lines = LINE_END.split(data)
        if lines and lines[-1] == "" and data:
            lines.pop()
        count = len(lines)

        def section(m, n, into):
            for fi in section_fields[m]:
                field = fields[fi]
                if field.variable:
                    into[fi] = str(n + 1) if field.variable == "LINENO" else info.values.get(
                        field.variable, "")
                    continue
                k = n + field.offset
                into[fi] = field.value(field.take(lines[k]) if 0 <= k < count else "")

        held = [""] * len(fields)
        pending = []  # [values, marker, filled footers]
        last = [""] * len(fields)
        repeat = [i for i, f in enumerate(fields) if f.repeat]

        def release(values, m):
            for i in repeat:
                if values[i] == "":
                    values[i] = last[i]
                else:
                    last[i] = values[i]
            output.write(values, record_no_columns[m])

        for n in range(count):
            line = lines[n]
            for test, role, m in tests:
                if not test(line):
                    continue
                if role == "R":
                    values = [""] * len(fields)
                    for h in headers:
                        for fi in section_fields[h]:
                            values[fi] = held[fi]
                    section(m, n, values)
                    if footers:
                        pending.append([values, m, set()])
                    else:
                        release(values, m)
                elif role == "H":
                    section(m, n, held)
                else:
                    values = [""] * len(fields)
                    section(m, n, values)
                    for record in pending:
                        if m not in record[2]:
                            record[2].add(m)
                            for fi in section_fields[m]:
                                record[0][fi] = values[fi]
                    while pending and len(pending[0][2]) == len(footers):
                        record = pending.pop(0)
                        release(record[0], record[1])
                break
        for record in pending:
            release(record[0], record[1])


def run_delimited(model, fields, sources, output):
    delimiter = token_to_char(model["Delimiter_FR"])
    qualifier = token_to_char(model["DelimTextQual_FR"]) if model["DelimTextQual_FR"] else ""
    record_no = [i for i, f in enumerate(fields) if f.variable == "RECORDNO"]
    plain = [(i, f) for i, f in enumerate(fields) if not f.variable]
    variables = [(i, f) for i, f in enumerate(fields) if f.variable]
    for path in sources:
        info = FileInfo(path)
        last = [""] * len(fields)
        first = True
        with open(path, encoding="latin-1", newline="") as f:
            options = {"quotechar": qualifier, "quoting": csv.QUOTE_MINIMAL} if qualifier else {
                "quoting": csv.QUOTE_NONE}
            reader = csv.reader(f, delimiter=delimiter, **options)
            for row in reader:
                if not row:
                    continue
                if first:
                    first = False
                    compared = [(f.name.strip(" ").lower(), row[f.position - 1].strip(" ").lower())
                                for _, f in plain if 1 <= f.position <= len(row)]
                    if compared and all(a == b for a, b in compared):
                        continue
                values = [""] * len(fields)
                for i, field in plain:
                    values[i] = field.value(row[field.position - 1] if 1 <= field.position <= len(
                        row) else "")
                for i, field in variables:
                    values[i] = str(reader.line_num) if field.variable == "LINENO" else \
                        info.values.get(field.variable, "")
                for i, field in enumerate(fields):
                    if field.repeat:
                        if values[i] == "":
                            values[i] = last[i]
                        else:
                            last[i] = values[i]
                output.write(values, record_no)


def main(argv):
    args = list(argv)
    target = None
    if "--output" in args:
        at = args.index("--output")
        target = args[at + 1]
        del args[at:at + 2]
    model = read_model(args[0])
    sources = args[1:] or [os.path.join(os.path.dirname(args[0]), model["SourceFile"])]
    fields = [Field(definition, model["YY1900Cutoff"]) for definition in model["fields"]]
    out = open(target, "w", encoding="utf-8", newline="") if target else open(
        sys.stdout.fileno(), "w", encoding="utf-8", newline="", closefd=False)
    with out:
        output = Output(out, column_names(fields), fields)
        if model["ImportType"][:1].upper() == "D":
            run_delimited(model, fields, sources, output)
        else:
            run_fixed(model, fields, sources, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
