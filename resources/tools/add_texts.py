#!/usr/bin/env python3
"""Adds or replaces texts in the language tables, keeping one entry per line in id order.

Usage:
  add_texts.py ID EN ZH-TW ZH-CN [ID EN ZH-TW ZH-CN ...]
      while only the English and Chinese tables are present;
  add_texts.py ID TEXTS.json [ID TEXTS.json ...]
      TEXTS.json holds {"code": "text", ...} for the one id;
  add_texts.py --json TEXTS.json
      TEXTS.json holds {"ID": {"code": "text", ...}, ...}.

Every table present in resources/Language must get a text for every id given, none of them
empty, each keeping the placeholders ({0}, {1}, ...) of the English text; a code without a
table is refused too. Nothing is written unless every text passes.
"""
import json
import pathlib
import re
import sys

FOLDER = pathlib.Path(__file__).resolve().parent.parent / "Language"
CHINESE_ARGS = ["en", "zh-tw", "zh-cn"]
PLACEHOLDER = re.compile(r"\{\d+\}")


def present_codes(folder):
    return sorted(p.stem[len("Lang_"):] for p in folder.glob("Lang_*.json"))


def read_json(name):
    try:
        return json.loads(pathlib.Path(name).read_text(encoding="utf-8"))
    except (OSError, ValueError) as err:
        sys.exit(f"{name}: {err}")


def parse_args(args):
    """The texts asked for, as {id: {code: text}}."""
    if len(args) == 2 and args[0] == "--json":
        texts = read_json(args[1])
        if not isinstance(texts, dict) or not all(isinstance(v, dict) for v in texts.values()):
            sys.exit(f"{args[1]}: expected {{\"ID\": {{\"code\": \"text\"}}}}")
        return texts
    if len(args) >= 2 and len(args) % 2 == 0 and all(a.endswith(".json") for a in args[1::2]):
        texts = {}
        for i in range(0, len(args), 2):
            by_code = read_json(args[i + 1])
            if not isinstance(by_code, dict):
                sys.exit(f"{args[i + 1]}: expected {{\"code\": \"text\"}}")
            texts[args[i]] = by_code
        return texts
    if args and len(args) % 4 == 0:
        return {args[i]: dict(zip(CHINESE_ARGS, args[i + 1:i + 4])) for i in range(0, len(args), 4)}
    sys.exit(__doc__)


def problems_of(texts, codes):
    problems = []
    for text_id, by_code in texts.items():
        if not re.fullmatch(r"\d{5}", text_id):
            problems.append(f"{text_id}: an id is five digits")
        english = by_code.get("en")
        for code in codes:
            text = by_code.get(code)
            if not isinstance(text, str) or not text.strip():
                problems.append(f"{text_id}: no text for {code}")
            elif isinstance(english, str) and sorted(PLACEHOLDER.findall(text)) != sorted(
                    PLACEHOLDER.findall(english)):
                problems.append(f"{text_id}: {code} does not keep the placeholders of en")
        for code in sorted(set(by_code) - set(codes)):
            problems.append(f"{text_id}: there is no table for {code}")
    return problems


def main(args, folder=FOLDER):
    texts = parse_args(args)
    codes = present_codes(folder)
    problems = problems_of(texts, codes)
    if problems:
        sys.exit("\n".join(problems + ["nothing written"]))
    for code in codes:
        path = folder / f"Lang_{code}.json"
        entries = {e["id"]: e["text"] for e in json.loads(path.read_text(encoding="utf-8"))["lang"]}
        for text_id, by_code in texts.items():
            entries[text_id] = by_code[code]
        lines = [json.dumps({"id": i, "text": t}, ensure_ascii=False, separators=(",", ":"))
                 for i, t in sorted(entries.items())]
        path.write_text('{"lang":[\n' + ",\n".join(lines) + "\n]}\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
