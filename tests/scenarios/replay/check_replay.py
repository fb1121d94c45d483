#!/usr/bin/env python3
"""Plays one golden replay with simrun and compares everything it printed
with the replay's golden file.

  check_replay.py SIMRUN ASSETS SCENARIO GOLDEN

The golden file holds simrun's whole output, one block per printed line:
a "# output N" header, then the JSON: a short line as it is, a long object
laid out one field per line (and one element per line for lists of objects) so that a divergence shows up as a
short diff of the fields that moved. Numbers keep simrun's own text, so the
comparison is exact to the last digit. Standard error and the exit status
close the file.

With WRAITHLY_BLESS=1 in the environment the golden file is written instead
of compared: do that only after a change of behaviour that is meant, and
review the diff of the golden file like any other change.
"""
import difflib
import json
import os
import subprocess
import sys


class Raw(str):
    """A number as simrun wrote it."""


def compact(value):
    if isinstance(value, Raw):
        return str(value)
    if isinstance(value, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + compact(v) for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(compact(v) for v in value) + "]"
    return json.dumps(value)


def layout(text):
    """The readable form of one output line."""
    try:
        value = json.loads(text, parse_float=Raw, parse_int=Raw)
    except json.JSONDecodeError:
        return [text]
    short = compact(value)
    if not isinstance(value, dict) or len(short) <= 100:
        return [short]
    lines = ["{"]
    for key, field in value.items():
        if isinstance(field, list) and field and all(isinstance(e, dict) for e in field):
            lines.append(f"  {json.dumps(key)}: [")
            lines.extend("    " + compact(e) for e in field)
            lines.append("  ]")
        else:
            lines.append(f"  {json.dumps(key)}: {compact(field)}")
    lines.append("}")
    return lines


def transcript(run):
    lines = []
    for number, text in enumerate(run.stdout.splitlines(), 1):
        lines.append(f"# output {number}")
        lines.extend(layout(text))
    lines.append("# stderr")
    lines.extend(run.stderr.splitlines())
    lines.append(f"# exit {run.returncode}")
    return [l + "\n" for l in lines]


def main():
    if len(sys.argv) != 5:
        print("usage: check_replay.py SIMRUN ASSETS SCENARIO GOLDEN", file=sys.stderr)
        return 2
    simrun, assets, scenario, golden = sys.argv[1:]
    env = {"WRAITHLY_PROBLEMS": "stderr", "PATH": "/usr/bin:/bin"}
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    run = subprocess.run([simrun, "--assets", assets, scenario], capture_output=True, text=True, timeout=600, env=env)
    actual = transcript(run)
    if os.environ.get("WRAITHLY_BLESS") == "1":
        with open(golden, "w", encoding="utf-8") as f:
            f.writelines(actual)
        print(f"blessed {golden} ({len(actual)} lines)")
        return 0
    try:
        with open(golden, encoding="utf-8") as f:
            expected = f.readlines()
    except OSError as e:
        print(f"cannot read the golden file: {e}; bless it with WRAITHLY_BLESS=1")
        return 1
    if actual == expected:
        return 0
    diff = list(difflib.unified_diff(expected, actual, fromfile=golden, tofile="this run", n=4))
    shown = diff[:400]
    sys.stdout.writelines(shown)
    if len(diff) > len(shown):
        print(f"... {len(diff) - len(shown)} more diff lines")
    print(f"\nThe replay diverged from {os.path.basename(golden)}. If the change is meant, re-bless with\n"
          f"  cmake --build <build> --target bless_replays   (or WRAITHLY_BLESS=1 on this checker)\n"
          f"and review the golden file's diff.")
    return 1


if __name__ == "__main__":
    sys.exit(main())
