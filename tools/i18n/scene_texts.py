#!/usr/bin/env python3
"""Writes the texts the scenes show as a gettext template on stdout: every sprite "text" with a
letter in it, but those of the QA panel, whose labels are for testers."""
import json
import pathlib
import sys

QA_ONLY = {"adstest.json"}


def texts(node, found):
    if isinstance(node, dict):
        sprite = node.get("sprite")
        if isinstance(sprite, dict) and isinstance(sprite.get("text"), str):
            t = sprite["text"]
            if any(c.isalpha() for c in t):
                found.setdefault(t, node.get("name", "?"))
        for v in node.values():
            texts(v, found)
    elif isinstance(node, list):
        for v in node:
            texts(v, found)


def main(scenes):
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for path in sorted(pathlib.Path(scenes).glob("*.json")):
        if path.name in QA_ONLY:
            continue
        found = {}
        texts(json.loads(path.read_text(encoding="utf-8")), found)
        for t, obj in found.items():
            escaped = t.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
            out += [f"#: scenes/{path.name} ({obj})", f'msgid "{escaped}"', 'msgstr ""', ""]
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
