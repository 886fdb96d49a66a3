// Schoolbook long division of decimal digit strings.
//
// How numbers are held
//
// A number is a digit string: the characters '0' to '9', most significant
// digit first, ended by '\0'. A digit's value is its character minus '0'.
// Normalised strings have no '0' in front, and zero is the one string "0".
// The caller's two buffers hold the operands on entry and the results on
// return: the dividend's buffer receives the quotient, the divisor's buffer
// the remainder. Work buffers are local arrays of the same capacity, so
// nothing is allocated.
//
// The digit loop
//
// Write the dividend as digits u[0..n-1] and the divisor as v, a number of
// d digits. The quotient has n-d+1 digit positions. Step j brings down one
// more dividend digit into the remainder window, a counted buffer holding
// the running partial remainder r:
//
//     r' = 10*r + u[j+d-1]
//
// and then finds the quotient digit q[j], the largest m with m*v <= r',
// by trying m = 1, 2, ... in turn on a fresh copy of the window and
// stopping at the first m whose difference r' - m*v is smaller than v.
// That difference becomes the new window.
//
// Why each quotient digit is 0 to 9: the window starts as the first d-1
// dividend digits, a number with fewer digits than v and so below it.
// Every step ends with a window below v, either because no subtraction was
// needed (r' < v) or because the trials stop at the first difference below
// v. So at the start of a step r <= v-1, and after bringing a digit down
// r' <= 10*(v-1) + 9 < 10*v. Hence the trials stop at m = 9 at the latest,
// every multiplier tried before the last leaves r' - m*v >= v >= 0 (no
// trial ever goes negative), and r' has at most d+1 digits: the window is
// either as long as the divisor or one digit longer. The trial subtraction
// `sub` lines the two up by lending the divisor one leading zero for the
// duration of the call when the window is the longer.
//
// Quotient digits are written over the dividend from the front. Step j
// reads dividend position j+d-1 before it writes quotient position j, and
// j <= j+d-1 because d >= 1, so no dividend digit is overwritten before it
// has been brought down.
#include "division.h"

#include <cassert>
#include <cstring>

namespace bigdiv {
namespace {

constexpr int radix = 10;
constexpr int max_multiplier = radix - 1;

int digit_value(char c) { return c - '0'; }
char digit_char(int v) { return static_cast<char>('0' + v); }
bool is_zero(const char* s) { return s[0] == '0' && s[1] == '\0'; }

// Number of '0' characters at the front of s[0..len-1] that can go without
// leaving the string empty: at most len - 1.
int leading_zeros(const char* s, int len) {
  int lead = 0;
  while (lead < len - 1 && s[lead] == '0') ++lead;
  return lead;
}

// Strips the leading zeros of the terminated string s in place, keeping at
// least one digit; returns the new length. s must hold at least one digit.
int normalise(char* s) {
  const int len = static_cast<int>(std::strlen(s));
  assert(len >= 1 && len <= max_digits);
  const int lead = leading_zeros(s, len);
  if (lead > 0) std::memmove(s, s + lead, static_cast<size_t>(len - lead) + 1);
  return len - lead;
}

// Strips the leading zeros of the counted window w[0..len-1] in place and
// returns its new length; a window worth zero becomes empty (length 0).
int normalise_window(char* w, int len) {
  const int lead = leading_zeros(w, len);
  if (lead > 0) std::memmove(w, w + lead, static_cast<size_t>(len - lead));
  len -= lead;
  if (len == 1 && w[0] == '0') len = 0;
  return len;
}

// Writes the single digit string "0" into s.
void set_zero(char* s) {
  s[0] = '0';
  s[1] = '\0';
}

// Finds the quotient digit of the window w[0..len-1] (len >= 1) over the
// divisor v of d digits, and replaces the window by the remainder of that
// step, normalised. Returns the digit's value.
// Precondition: the window is below 10*v and has at most d+1 digits.
int divide_window(char* w, int& len, char* v, int d, char* trial) {
  int m = 0;
  if (len >= d && compare(w, 0, len - 1, v, 0, d - 1) >= 0) {
    // The window holds v at least once. Try m = 1, 2, ... on fresh copies
    // of it until the difference drops below v; every earlier trial left a
    // difference >= v, so no trial goes negative. The window being below
    // 10*v, m = 9 always stops; the bound only keeps a broken step finite.
    for (m = 1;; ++m) {
      std::memcpy(trial, w, static_cast<size_t>(len));
      sub(trial, len, v, m, d);
      const int t = static_cast<int>(std::strlen(trial));
      const bool below = compare(trial, 0, t - 1, v, 0, d - 1) < 0;
      assert(below || m < max_multiplier);
      if (below || m == max_multiplier) break;
    }
    std::memcpy(w, trial, static_cast<size_t>(len) + 1);
    len = static_cast<int>(std::strlen(w));
  }
  len = normalise_window(w, len);
  return m;
}

// The digit loop: dividend holds u, a normalised string of n digits;
// divisor holds v, normalised, d digits, v != 0, u >= v (so n >= d).
// Leaves the quotient in dividend and the remainder in divisor, normalised.
void long_division(char* dividend, int n, char* divisor, int d) {
  char window[capacity];
  char trial[capacity];

  // Pre-fill: the first d-1 dividend digits, fewer digits than v, so the
  // window starts below v and has no '0' in front.
  int len = d - 1;
  std::memcpy(window, dividend, static_cast<size_t>(len));

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: window normalised (empty for zero) and below v.
    window[len++] = dividend[j + d - 1];
    const int m = divide_window(window, len, divisor, d, trial);
    dividend[j] = digit_char(m);
  }

  // The quotient digits are dividend[0..steps-1]; u >= v makes the quotient
  // at least 1, so dropping its leading zeros leaves at least one digit.
  const int lead = leading_zeros(dividend, steps);
  std::memmove(dividend, dividend + lead, static_cast<size_t>(steps - lead));
  dividend[steps - lead] = '\0';

  // The remainder is the last window, below v and so never longer than it.
  if (len == 0) {
    set_zero(divisor);
  } else {
    std::memcpy(divisor, window, static_cast<size_t>(len));
    divisor[len] = '\0';
  }
}

}  // namespace

int compare(const char* a, int a_first, int a_last,
            const char* b, int b_first, int b_last) {
  assert(a_first <= a_last && b_first <= b_last);
  // Skip leading zeros, keeping the last character of each range.
  while (a_first < a_last && a[a_first] == '0') ++a_first;
  while (b_first < b_last && b[b_first] == '0') ++b_first;

  // A longer significant part is a greater number whatever its digits.
  const int a_len = a_last - a_first + 1;
  const int b_len = b_last - b_first + 1;
  if (a_len != b_len) return a_len > b_len ? 1 : -1;

  // Equal lengths: the first differing digit decides. Bytes are ordered as
  // unsigned values, which for '0' to '9' is their numeric order.
  for (int i = 0; i < a_len; ++i) {
    const auto x = static_cast<unsigned char>(a[a_first + i]);
    const auto y = static_cast<unsigned char>(b[b_first + i]);
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

void sub(char* trial, int window_len, char* divisor, int m, int divisor_len) {
  assert(window_len == divisor_len || window_len == divisor_len + 1);
  assert(m >= 1 && m <= max_multiplier);
  char product[capacity];
  int d = divisor_len;

  // Pad: a window one digit longer than the divisor gets a divisor with one
  // '0' in front, moved over the terminator, so both have window_len digits.
  const bool padded = window_len > d;
  if (padded) {
    std::memmove(divisor + 1, divisor, static_cast<size_t>(d));
    divisor[0] = '0';
    ++d;
  }

  // product = m * divisor, least significant digit first. The carry out of
  // the top digit is always 0: with the pad, the top divisor digit is '0'
  // and takes the whole carry; without it, m * divisor <= window < 10^d.
  int carry = 0;
  for (int i = d - 1; i >= 0; --i) {
    const int t = m * digit_value(divisor[i]) + carry;
    product[i] = digit_char(t % radix);
    carry = t / radix;
  }
  assert(carry == 0);

  // product = window - product, least significant digit first. With digits
  // and a borrow of 0 or 1 the deficit is 1 to 10, so the borrow stays 0 or
  // 1; the window being at least the product leaves no borrow at the top.
  int borrow = 0;
  for (int i = d - 1; i >= 0; --i) {
    int r = digit_value(trial[i]) - digit_value(product[i]) - borrow;
    borrow = 0;
    if (r < 0) {
      const int deficit = -r;
      borrow = (deficit + radix - 1) / radix;
      r += radix * borrow;
    }
    product[i] = digit_char(r);
  }
  assert(borrow == 0);

  // Restore the divisor exactly: digits back in place, terminator at d.
  if (padded) {
    std::memmove(divisor, divisor + 1, static_cast<size_t>(d - 1));
    --d;
    divisor[d] = '\0';
  }

  product[window_len] = '\0';
  std::memcpy(trial, product, static_cast<size_t>(window_len) + 1);
}

void high_precise_division(char* dividend, char* divisor) {
  const int n = normalise(dividend);
  const int d = normalise(divisor);

  // Zero divisor first, so 0 divided by 0 lands here too: the dividend
  // stays as the quotient and the divisor, now "0", is the remainder.
  if (is_zero(divisor)) return;

  if (is_zero(dividend)) {
    set_zero(divisor);
    return;
  }

  // A shorter dividend is smaller without looking at a digit.
  if (n < d || (n == d && compare(dividend, 0, n - 1, divisor, 0, d - 1) < 0)) {
    std::memcpy(divisor, dividend, static_cast<size_t>(n) + 1);
    set_zero(dividend);
    return;
  }

  long_division(dividend, n, divisor, d);
}

}  // namespace bigdiv
