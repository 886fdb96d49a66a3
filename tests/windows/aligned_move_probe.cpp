// SPDX-License-Identifier: MIT
// Aligned vector moves to and from the stack, as GCC may emit for spilled
// AVX2 and AVX-512 vectors; compiled with a vector kernel's own command
// line, each must come out of the assembler as an unaligned move.
void aligned_move_probe() {
  __asm__ volatile(
      "vmovdqa %%ymm0, 32(%%rsp)\n\t"
      "vmovaps 32(%%rsp), %%ymm1\n\t"
      "vmovdqa64 %%zmm2, 64(%%rsp)\n\t"
      "vmovapd 64(%%rsp), %%zmm3" ::
          : "memory");
}
