# SPDX-License-Identifier: MIT
"""The comparison's gmpy2 peer: Python with GMP behind its integers (Debian's
python3-gmpy2), as a Python user who finds int slow reaches for it. Reads
whitespace-separated pairs from standard input and writes the same two-line
records as bigdiv, computed with gmpy2's f_divmod. Only for valid input
(digit strings, non-zero divisors)."""
import sys

import gmpy2

QUOTIENT = b"  \xc9\xcc:"
REMAINDER = b"\xd3\xe0\xca\xfd:"


def main():
    tokens = sys.stdin.buffer.read().split()
    mpz = gmpy2.mpz
    out = []
    for i in range(0, len(tokens) - 1, 2):
        q, r = gmpy2.f_divmod(mpz(tokens[i]), mpz(tokens[i + 1]))
        out.append(b"%s%s\n%s%s\n" % (QUOTIENT, q.digits().encode(), REMAINDER,
                                      r.digits().encode()))
    sys.stdout.buffer.write(b"".join(out))


if __name__ == "__main__":
    main()
