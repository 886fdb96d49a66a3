// The portable trial kernel: eight digits a word in plain C++, on every
// processor and compiler. The method is described in digit_word.h.
#include <cassert>

#include "digit_word.h"
#include "trial_kernel.h"

namespace bigdiv {
namespace {

void subtract_words(char* trial, const char* window, const char* divisor, int len, int m) {
  digit_word::multiply_subtract step(m);
  digit_word::subtract_front(trial, window, divisor, len, step);
  assert(step.exact());
}

bool always() { return true; }

}  // namespace

const trial_kernel portable_kernel = {"portable", subtract_words, always};

}  // namespace bigdiv
