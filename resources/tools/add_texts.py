#!/usr/bin/env python3
"""Adds or replaces texts in the three language tables, keeping one entry per line in id order.

Usage: add_texts.py ID EN ZH-TW ZH-CN [ID EN ZH-TW ZH-CN ...]
"""
import json
import pathlib
import sys

FOLDER = pathlib.Path(__file__).resolve().parent.parent / "Language"
CODES = ["en", "zh-tw", "zh-cn"]


def main(args):
    if not args or len(args) % 4:
        sys.exit(__doc__)
    texts = {args[i]: dict(zip(CODES, args[i + 1:i + 4])) for i in range(0, len(args), 4)}
    for code in CODES:
        path = FOLDER / f"Lang_{code}.json"
        entries = {e["id"]: e["text"] for e in json.loads(path.read_text(encoding="utf-8"))["lang"]}
        for text_id, text in texts.items():
            entries[text_id] = text[code]
        lines = [json.dumps({"id": i, "text": t}, ensure_ascii=False, separators=(",", ":"))
                 for i, t in sorted(entries.items())]
        path.write_text('{"lang":[\n' + ",\n".join(lines) + "\n]}\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
