# SPDX-License-Identifier: MIT
# What the benchmark scripts share: the median and the quartiles of a column
# of numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.4f", v[int((NR + 1) / 2)] }'; }
quartiles() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f-%.3f", v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)] }'; }
