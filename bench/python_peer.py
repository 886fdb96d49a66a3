# SPDX-License-Identifier: MIT
"""The comparison's Python peer: reads whitespace-separated pairs from
standard input and writes the same two-line records as bigdiv, computed with
int divmod. Only for valid input (digit strings, non-zero divisors)."""
import sys

QUOTIENT = b"  \xc9\xcc:"
REMAINDER = b"\xd3\xe0\xca\xfd:"


def main():
    tokens = sys.stdin.buffer.read().split()
    out = []
    for i in range(0, len(tokens) - 1, 2):
        q, r = divmod(int(tokens[i]), int(tokens[i + 1]))
        out.append(b"%s%d\n%s%d\n" % (QUOTIENT, q, REMAINDER, r))
    sys.stdout.buffer.write(b"".join(out))


if __name__ == "__main__":
    main()
