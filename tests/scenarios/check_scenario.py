#!/usr/bin/env python3
"""Runs one simrun scenario and checks what it printed.

Expectations live in the scenario itself, as comments simrun ignores:

  #expect JSON        the next output line, as JSON, contains these fields
                      (objects match by the keys given, lists element by
                      element and in full length, numbers to 1e-6)
  #expect-exit N      simrun's exit status (default 0)
  #expect-error TEXT  standard error contains TEXT

Every output line must be expected: a scenario that prints more or less
than it announces fails.
"""
import json
import subprocess
import sys


def matches(expected, actual, where):
    if isinstance(expected, dict):
        if not isinstance(actual, dict):
            return f"{where}: expected an object, got {actual!r}"
        for key, value in expected.items():
            if key not in actual:
                return f"{where}: no field {key!r}"
            problem = matches(value, actual[key], f"{where}.{key}")
            if problem:
                return problem
        return None
    if isinstance(expected, list):
        if not isinstance(actual, list) or len(actual) != len(expected):
            return f"{where}: expected {expected!r}, got {actual!r}"
        for i, (e, a) in enumerate(zip(expected, actual)):
            problem = matches(e, a, f"{where}[{i}]")
            if problem:
                return problem
        return None
    if isinstance(expected, bool) or expected is None or isinstance(expected, str):
        return None if expected == actual else f"{where}: expected {expected!r}, got {actual!r}"
    if isinstance(expected, (int, float)):
        if isinstance(actual, bool) or not isinstance(actual, (int, float)):
            return f"{where}: expected {expected!r}, got {actual!r}"
        return None if abs(expected - actual) <= 1e-6 else f"{where}: expected {expected!r}, got {actual!r}"
    return f"{where}: cannot compare {expected!r}"


def main():
    if len(sys.argv) != 4:
        print("usage: check_scenario.py SIMRUN ASSETS SCENARIO", file=sys.stderr)
        return 2
    simrun, assets, scenario = sys.argv[1:]
    expected_lines, exit_status, error_texts = [], 0, []
    with open(scenario, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if text.startswith("#expect-exit "):
                exit_status = int(text.split()[1])
            elif text.startswith("#expect-error "):
                error_texts.append(text[len("#expect-error "):])
            elif text.startswith("#expect "):
                expected_lines.append((number, json.loads(text[len("#expect "):])))

    # A whole game played in the sanitizer build takes minutes; CTest's own
    # limit for the test (300 s for the balance games) stays the outer one.
    run = subprocess.run([simrun, "--assets", assets, scenario], capture_output=True, text=True, timeout=290,
                         env={"WRAITHLY_PROBLEMS": "stderr", "PATH": "/usr/bin:/bin"})
    failures = []
    if run.returncode != exit_status:
        failures.append(f"exit status {run.returncode}, expected {exit_status}")
    for text in error_texts:
        if text not in run.stderr:
            failures.append(f"standard error lacks {text!r}")
    output = [l for l in run.stdout.splitlines() if l.strip()]
    if len(output) != len(expected_lines):
        failures.append(f"{len(output)} output lines, {len(expected_lines)} expected")
    for (number, expected), actual_text in zip(expected_lines, output):
        try:
            actual = json.loads(actual_text)
        except json.JSONDecodeError:
            failures.append(f"line {number}: output is not JSON: {actual_text!r}")
            continue
        problem = matches(expected, actual, f"#expect of line {number}")
        if problem:
            failures.append(problem)
    if failures:
        print("\n".join(failures))
        print("--- stdout ---\n" + run.stdout + "--- stderr ---\n" + run.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
