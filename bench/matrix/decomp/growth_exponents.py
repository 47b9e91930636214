#!/usr/bin/env python3
"""Growth exponents from a Google Benchmark JSON file: for each benchmark family, the least-squares
slope of log(time) on log(n) over its sizes (the median of repetitions where there are several).

    matrix_decomp_bench --benchmark_filter=Growth --benchmark_repetitions=5 \
        --benchmark_out=growth.json --benchmark_out_format=json
    growth_exponents.py growth.json [smallest n largest n of the fit]
"""
import json
import math
import sys
from collections import defaultdict
from statistics import median


def main(path, smallest=None, largest=None):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    times = defaultdict(lambda: defaultdict(list))
    for r in runs:
        if r.get("run_type") == "aggregate":
            continue
        # BM_Name/size or BM_Name/kernel/size, with /iterations:1 and the like after the size.
        parts = [p for p in r["run_name"].split("/") if ":" not in p]
        times["/".join(parts[:-1])][int(parts[-1])].append(r["real_time"])
    for family, by_size in times.items():
        sizes = sorted(by_size)
        fitted = [n for n in sizes if (smallest is None or n >= smallest) and (largest is None or n <= largest)]
        if len(fitted) < 2:
            continue
        xs = [math.log(n) for n in fitted]
        ys = [math.log(median(by_size[n])) for n in fitted]
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
        cells = "  ".join(f"n={n}: {median(by_size[n]):.4g}" for n in sizes)
        print(f"{family:40s} exponent {slope:5.2f}   {cells}")


if __name__ == "__main__":
    main(sys.argv[1], *(int(a) for a in sys.argv[2:4]))
