#!/usr/bin/env python3
"""Summed step time of a build tree's last build, from its .ninja_log.

    tools/build_steps.py build              # by area, by kind, the heaviest targets
    tools/build_steps.py build --files 30   # ... and the 30 heaviest steps
    tools/build_steps.py build --compare other-build
    tools/build_steps.py --cpu cpu.log [--compare-cpu other.log]

A step's time is its wall time as ninja saw it, so a loaded machine inflates
every step; compare trees built on the same machine at the same load. With
--cpu the steps are those tools/step_cpu.sh noted (the compiler's processor
time, which the load hardly moves).
Only the last run of each output counts (a rebuilt output replaces its entry).
"""
import argparse
import collections
import os
import re
import sys


def read_cpu_log(path):
    steps = {}
    with open(path) as log:
        for line in log:
            parts = line.split(None, 2)
            if len(parts) < 3:
                continue
            try:
                seconds = float(parts[0]) + float(parts[1])
            except ValueError:
                continue
            match = re.search(r" -o (\S+)", parts[2])
            if match:
                steps[match.group(1)] = seconds
    return steps


def read_log(tree):
    steps = {}
    with open(os.path.join(tree, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 5:
                continue
            start, end, output, command = int(parts[0]), int(parts[1]), parts[3], parts[4]
            steps[output] = (start, end, command)
    # A step with several outputs is logged once for each: count it once.
    seen = set()
    unique = {}
    for output, step in steps.items():
        if step not in seen:
            seen.add(step)
            unique[output] = (step[1] - step[0]) / 1000.0
    return unique


_TARGET = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/")


def target_of(output):
    match = _TARGET.search(output)
    if match:
        return match.group(1)
    return os.path.basename(output)


def kind_of(output):
    if output.endswith((".gch", ".pch")):
        return "precompiled headers"
    if output.endswith(".o"):
        return "compile"
    if output.endswith((".a",)):
        return "archive"
    if output.endswith((".so", ".dll")) or "/" not in output or output.startswith(("bin/", "tests/", "bench/", "plugins/")):
        return "link"
    return "other"


def area_of(output):
    if "CMakeFiles/" in output:
        return output.split("/", 1)[0]
    if output.startswith("tests/"):
        return "tests"
    if output.startswith("bench/"):
        return "bench"
    return "(top)"


def summarise(steps, top, files):
    total = sum(steps.values())
    print(f"{len(steps)} steps, {total:.0f} s summed")
    for title, key in (("by area", area_of), ("by kind", kind_of)):
        sums = collections.Counter()
        for output, seconds in steps.items():
            sums[key(output)] += seconds
        print(f"\n{title}:")
        for name, seconds in sums.most_common():
            print(f"  {seconds:8.0f} s {100 * seconds / total:5.1f}%  {name}")
    by_target = collections.Counter()
    for output, seconds in steps.items():
        by_target[target_of(output)] += seconds
    print(f"\nthe {top} heaviest targets (compile and link):")
    for name, seconds in by_target.most_common(top):
        print(f"  {seconds:8.0f} s  {name}")
    if files:
        print(f"\nthe {files} heaviest steps:")
        for output, seconds in sorted(steps.items(), key=lambda s: -s[1])[:files]:
            print(f"  {seconds:8.1f} s  {output}")


def compare(before, after, top):
    keys = (area_of, kind_of)
    tb, ta = sum(before.values()), sum(after.values())
    print(f"summed step time: {tb:.0f} s -> {ta:.0f} s ({ta - tb:+.0f} s, {100 * (ta - tb) / tb:+.1f}%)")
    print(f"steps: {len(before)} -> {len(after)}")
    for key in keys:
        sb, sa = collections.Counter(), collections.Counter()
        for output, seconds in before.items():
            sb[key(output)] += seconds
        for output, seconds in after.items():
            sa[key(output)] += seconds
        print()
        for name in sorted(set(sb) | set(sa), key=lambda n: -sb[n]):
            print(f"  {sb[name]:8.0f} s -> {sa[name]:8.0f} s  {name}")
    sb, sa = collections.Counter(), collections.Counter()
    for output, seconds in before.items():
        sb[target_of(output)] += seconds
    for output, seconds in after.items():
        sa[target_of(output)] += seconds
    print(f"\nthe {top} heaviest targets before:")
    for name, seconds in sb.most_common(top):
        print(f"  {seconds:8.0f} s -> {sa[name]:8.0f} s  {name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tree", nargs="?")
    parser.add_argument("--cpu", metavar="LOG", help="a log of tools/step_cpu.sh instead of a tree")
    parser.add_argument("--compare-cpu", metavar="OTHER_LOG")
    parser.add_argument("--top", type=int, default=25)
    parser.add_argument("--files", type=int, default=0)
    parser.add_argument("--compare", metavar="OTHER_TREE")
    args = parser.parse_args()
    steps = read_cpu_log(args.cpu) if args.cpu else read_log(args.tree)
    if args.compare_cpu:
        compare(steps, read_cpu_log(args.compare_cpu), args.top)
    elif args.compare:
        compare(steps, read_log(args.compare), args.top)
    else:
        summarise(steps, args.top, args.files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
