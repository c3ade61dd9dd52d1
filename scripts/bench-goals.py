#!/usr/bin/env python3
"""The table of goals at the end of `make bench`: every benchmark named Goal<item>_...
that reported a goal (bench/GoalReport.h), its value against its anchor measured in the
same run, the ratio and whether it meets the goal.

Usage: bench-goals.py RESULT.json...   (Google Benchmark's JSON output)
"""
import json
import re
import sys


def goals(path):
    try:
        with open(path, encoding="utf-8") as f:
            results = json.load(f)
    except (OSError, ValueError):
        return  # a benchmark run with a filter that matched nothing writes no results
    for bench in results.get("benchmarks", []):
        match = re.match(r"BM_Goal(\d+)_(\w+?)(/[^ ]*)?$", bench.get("name", ""))
        if not match:
            continue
        item, title = int(match.group(1)), match.group(2)
        args = re.sub(r"/(iterations|repeats|min_time):[^/]*", "", match.group(3) or "")
        for key, ratio in bench.items():
            if not key.endswith("_ratio"):
                continue
            what = key[: -len("_ratio")]
            anchor_key = next((k for k in bench if k.startswith(what + "_") and k.endswith("_anchor")), None)
            if anchor_key is None:
                continue
            unit = anchor_key[len(what) + 1 : -len("_anchor")]
            yield {
                "item": item,
                "goal": title + args,
                "what": what,
                "value": bench.get(what + "_" + unit),
                "anchor": bench[anchor_key],
                "unit": unit,
                "ratio": ratio,
                "bound": bench.get(what + "_goal"),
            }


def number(value):
    if value is None:
        return "-"
    if abs(value) >= 100:
        return f"{value:.0f}"
    if abs(value) >= 1:
        return f"{value:.2f}"
    return f"{value:.3g}"


def main(paths):
    rows = sorted((row for path in paths for row in goals(path)), key=lambda r: (r["item"], r["goal"], r["what"]))
    if not rows:
        print("no goal benchmarks reported")
        return 0
    header = ("item", "goal", "measure", "value", "anchor", "ratio", "goal ratio", "met")
    table = [header]
    for r in rows:
        met = r["bound"] is not None and r["ratio"] <= r["bound"]
        table.append((str(r["item"]), r["goal"], r["what"], number(r["value"]) + " " + r["unit"],
                      number(r["anchor"]) + " " + r["unit"], number(r["ratio"]),
                      "<= " + number(r["bound"]), "met" if met else "not met"))
    widths = [max(len(row[i]) for row in table) for i in range(len(header))]
    print("== goals of the round, each against its anchor in this run")
    for row in table:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
