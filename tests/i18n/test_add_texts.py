#!/usr/bin/env python3
"""The text tool against real table files in a scratch folder."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "resources" / "tools"))
import add_texts  # noqa: E402


def write_table(folder, code, entries):
    lines = [json.dumps({"id": i, "text": t}, ensure_ascii=False) for i, t in entries.items()]
    (folder / f"Lang_{code}.json").write_text('{"lang":[\n' + ",\n".join(lines) + "\n]}\n",
                                             encoding="utf-8")


def read_table(folder, code):
    doc = json.loads((folder / f"Lang_{code}.json").read_text(encoding="utf-8"))
    return {e["id"]: e["text"] for e in doc["lang"]}


class AddTextsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = pathlib.Path(self.scratch.name)
        for code, text in {"en": "Quit", "zh-tw": "離開", "zh-cn": "离开", "ja": "終了"}.items():
            write_table(self.folder, code, {"00066": text})

    def tearDown(self):
        self.scratch.cleanup()

    def run_tool(self, *args):
        add_texts.main(list(args), self.folder)

    def json_file(self, content):
        path = self.folder / "new.json"
        path.write_text(json.dumps(content, ensure_ascii=False), encoding="utf-8")
        return str(path)

    def test_one_file_gives_every_table_its_text_in_id_order(self):
        texts = {"en": "Copies of {0}", "zh-tw": "{0} 的副本", "zh-cn": "{0} 的副本",
                 "ja": "{0} のコピー"}
        self.run_tool("00001", self.json_file(texts))
        for code, text in texts.items():
            table = read_table(self.folder, code)
            self.assertEqual(table["00001"], text)
            self.assertEqual(list(table), ["00001", "00066"])

    def test_refusals_write_nothing(self):
        cases = {
            "a present table without its text": {"00002": {"en": "A", "zh-tw": "甲", "zh-cn": "甲"}},
            "an empty text": {"00002": {"en": "A", "zh-tw": "甲", "zh-cn": "甲", "ja": " "}},
            "a lost placeholder": {"00002": {"en": "A {0}", "zh-tw": "甲{0}", "zh-cn": "甲{0}",
                                             "ja": "エー"}},
            "a code without a table": {"00002": {"en": "A", "zh-tw": "甲", "zh-cn": "甲", "ja": "エ",
                                                 "xx": "?"}},
        }
        before = {code: read_table(self.folder, code) for code in ("en", "zh-tw", "zh-cn", "ja")}
        for name, texts in cases.items():
            with self.subTest(name), self.assertRaises(SystemExit):
                self.run_tool("--json", self.json_file(texts))
            for code, table in before.items():
                self.assertEqual(read_table(self.folder, code), table, name)
        # Three texts on the command line miss the Japanese table.
        with self.assertRaises(SystemExit):
            self.run_tool("00002", "A", "甲", "甲")
        self.assertNotIn("00002", read_table(self.folder, "en"))


if __name__ == "__main__":
    unittest.main()
