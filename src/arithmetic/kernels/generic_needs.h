// SPDX-License-Identifier: MIT
// What the code in arithmetic/generic/ needs. That code includes nothing
// itself, since each file that builds it does so inside a namespace of
// its own (a vector kernel's, inside its instruction-set region); such a
// file includes this before it, outside every namespace.
#ifndef BIGDIV_ARITHMETIC_KERNELS_GENERIC_NEEDS_H
#define BIGDIV_ARITHMETIC_KERNELS_GENERIC_NEEDS_H

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/binary_capacity.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/working_form.h"

#endif  // BIGDIV_ARITHMETIC_KERNELS_GENERIC_NEEDS_H
