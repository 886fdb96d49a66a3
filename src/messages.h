// SPDX-License-Identifier: MIT
// Messages about the program's own input and output failing, in one form
// wherever they arise: "bigdiv: read error: REASON" and "bigdiv: write
// error: REASON", the reason being the system's text for the error number.
#ifndef BIGDIV_MESSAGES_H
#define BIGDIV_MESSAGES_H

#include <cstdio>

namespace bigdiv {

// Writes on err that reading the input failed with error_number (an errno).
void report_read_error(std::FILE* err, int error_number);

// Writes on err that writing the output failed with error_number (an errno).
void report_write_error(std::FILE* err, int error_number);

}  // namespace bigdiv

#endif  // BIGDIV_MESSAGES_H
