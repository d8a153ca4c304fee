#!/usr/bin/env python3
"""Checks the packaged language tables, the currency table and the flags.

Every language table must parse, hold the same ids in ascending order with no
duplicates and no empty text; every currency entry must be complete and name
a flag file that exists and is a small, self-contained SVG. Exits non-zero
and lists the problems when anything is wrong.
"""

import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Every table present, English first.
LANGUAGES = ["en"] + sorted(p.stem[len("Lang_"):] for p in (ROOT / "Language").glob("Lang_*.json")
                       if p.stem != "Lang_en")
CURRENCY_KEYS = ["code", "symbol", "name", "symbol_native", "decimal_digits", "image", "rate"]
SVG_ALLOWED = {"svg", "rect", "circle", "ellipse", "polygon", "path", "g"}


def check_language(code, problems):
    path = ROOT / "Language" / f"Lang_{code}.json"
    try:
        doc = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as err:
        problems.append(f"{path.name}: {err}")
        return None
    entries = next(iter(doc.values())) if isinstance(doc, dict) and doc else None
    if not isinstance(entries, list):
        problems.append(f"{path.name}: first member is not an array")
        return None
    ids = []
    for entry in entries:
        if not isinstance(entry, dict) or set(entry) != {"id", "text"}:
            problems.append(f"{path.name}: malformed entry {entry!r}")
            continue
        ident, text = entry["id"], entry["text"]
        if not re.fullmatch(r"\d{5}", str(ident)):
            problems.append(f"{path.name}: bad id {ident!r}")
        if not isinstance(text, str) or not text.strip():
            problems.append(f"{path.name}: empty text for {ident}")
        ids.append(ident)
    if ids != sorted(ids):
        problems.append(f"{path.name}: ids are not in ascending order")
    if len(set(ids)) != len(ids):
        problems.append(f"{path.name}: duplicate ids")
    return set(ids)


def check_flag(path, problems):
    data = path.read_bytes()
    if len(data) > 16000:
        problems.append(f"{path.name}: {len(data)} bytes, too large")
    try:
        root = ET.fromstring(data)
    except ET.ParseError as err:
        problems.append(f"{path.name}: {err}")
        return
    if root.get("viewBox") != "0 0 30 20":
        problems.append(f"{path.name}: viewBox is {root.get('viewBox')!r}")
    for node in root.iter():
        tag = node.tag.split("}")[-1]
        if tag not in SVG_ALLOWED:
            problems.append(f"{path.name}: element <{tag}> not allowed")
        for name, value in node.attrib.items():
            if "href" in name or "url(" in value:
                problems.append(f"{path.name}: reference in {name}")


def check_currency(problems):
    path = ROOT / "Language" / "Currency.json"
    try:
        doc = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as err:
        problems.append(f"Currency.json: {err}")
        return 0
    if list(doc) != sorted(doc):
        problems.append("Currency.json: codes are not in alphabetical order")
    for code, entry in doc.items():
        if not re.fullmatch(r"[A-Z]{3}", code):
            problems.append(f"Currency.json: bad code {code!r}")
        if list(entry) != CURRENCY_KEYS:
            problems.append(f"Currency.json: {code} has keys {list(entry)}")
            continue
        if entry["code"] != code:
            problems.append(f"Currency.json: {code} carries code {entry['code']!r}")
        if entry["decimal_digits"] not in (0, 2, 3):
            problems.append(f"Currency.json: {code} has {entry['decimal_digits']!r} digits")
        for key in ("symbol", "name", "symbol_native", "image", "rate"):
            if not isinstance(entry[key], str) or not entry[key].strip():
                problems.append(f"Currency.json: {code} has an empty {key}")
        if not (ROOT / "Countryimages" / entry["image"]).is_file():
            problems.append(f"Currency.json: {code} names missing flag {entry['image']}")
    return len(doc)


def main():
    problems = []
    id_sets = {code: check_language(code, problems) for code in LANGUAGES}
    reference = id_sets["en"]
    for code, ids in id_sets.items():
        if ids is not None and reference is not None and ids != reference:
            problems.append(f"Lang_{code}.json: ids differ from English: {sorted(ids ^ reference)}")
    count = check_currency(problems)
    flags = sorted((ROOT / "Countryimages").glob("*.svg"))
    for flag in flags:
        check_flag(flag, problems)
    for line in problems:
        print(line)
    print(f"{len(reference or ())} texts, {count} currencies, {len(flags)} flags, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
