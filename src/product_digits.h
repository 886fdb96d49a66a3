// SPDX-License-Identifier: MIT
// The digits of the products m * k for a trial multiplier m and a divisor
// digit k, as 16-entry tables that a byte shuffle looks up by the divisor's
// digit characters: '0' to '9' are 0x30 to 0x39, whose low four bits are
// the digit and whose high bit is clear, just what the shuffle takes as an
// index. Entries 10 to 15 are never looked up.
#ifndef BIGDIV_PRODUCT_DIGITS_H
#define BIGDIV_PRODUCT_DIGITS_H

#include "division.h"

namespace bigdiv {

constexpr int product_table_size = 16;

struct product_digits {
  // units[m][k]: '0' + (m * k) mod 10, a digit character, so that a window
  // character minus it is already a signed digit difference.
  alignas(product_table_size) unsigned char units[radix][product_table_size];
  // tens[m][k]: (m * k) div 10, 0 to 8.
  alignas(product_table_size) unsigned char tens[radix][product_table_size];
};

constexpr product_digits make_product_digits() {
  product_digits t{};
  for (int m = 0; m < radix; ++m)
    for (int k = 0; k < radix; ++k) {
      t.units[m][k] = static_cast<unsigned char>('0' + m * k % radix);
      t.tens[m][k] = static_cast<unsigned char>(m * k / radix);
    }
  return t;
}

inline constexpr product_digits products = make_product_digits();

}  // namespace bigdiv

#endif  // BIGDIV_PRODUCT_DIGITS_H
