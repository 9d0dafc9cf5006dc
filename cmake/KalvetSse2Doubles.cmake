# SPDX-License-Identifier: MIT
# kalvet_sse2_doubles(target): the target's double arithmetic in SSE2
# registers on 32-bit x86, as on x86-64, so that it rounds each operation to
# double there too and gives the 64-bit build's bytes (x87 registers keep 64
# bits of mantissa between operations). The 32-bit programs then need a
# Pentium 4 / Athlon 64 or later. Only for the spectrum fit: the window's
# Extended (long double) arithmetic is x87 on every platform, and its code
# keeps the compiler's default.
function(kalvet_sse2_doubles target)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86|i[3-6]86)$")
    # 32-bit Windows keeps the stack 4-byte aligned (a thread's start, a
    # callback), where SSE2 code may assume 16: each function that needs
    # more aligns it itself.
    target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse -mstackrealign)
  endif()
endfunction()
