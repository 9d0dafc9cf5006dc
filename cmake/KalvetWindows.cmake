# SPDX-License-Identifier: MIT
# The Windows build (MinGW-w64, see cmake/toolchains/): the Unicode Win32 API,
# each program one self-contained .exe, and the tests run under Wine when the
# build is a cross build.
#
# The oldest Windows each build starts on: the 32-bit one on XP SP3 (5.1),
# for the instrument PCs that keep it; the 64-bit one on 7 (6.1). The same
# version goes into the headers' API level and the programs' PE headers
# (subsystem and OS version), which the loader compares with its own.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(KALVET_WINDOWS_MAJOR 5)
  set(KALVET_WINDOWS_MINOR 1)
else()
  set(KALVET_WINDOWS_MAJOR 6)
  set(KALVET_WINDOWS_MINOR 1)
endif()
set(KALVET_WINDOWS_VERSION "${KALVET_WINDOWS_MAJOR}.${KALVET_WINDOWS_MINOR}")
set(KALVET_WIN32_WINNT 0x0${KALVET_WINDOWS_MAJOR}0${KALVET_WINDOWS_MINOR})
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=${KALVET_WIN32_WINNT} WINVER=${KALVET_WIN32_WINNT})
add_link_options(
  -Wl,--major-subsystem-version,${KALVET_WINDOWS_MAJOR} -Wl,--minor-subsystem-version,${KALVET_WINDOWS_MINOR}
  -Wl,--major-os-version,${KALVET_WINDOWS_MAJOR} -Wl,--minor-os-version,${KALVET_WINDOWS_MINOR})
# No DLL beside the .exe: the C and C++ run times and winpthread linked in.
add_link_options(-static $<$<CONFIG:Release,MinSizeRel>:-s>)

if(CMAKE_CROSSCOMPILING)
  find_program(KALVET_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(KALVET_WINE64 wine64)
  if(NOT KALVET_WINE64)
    set(KALVET_WINE64 /usr/lib/wine/wine64)  # the emulator says what is missing
  endif()
  set(KALVET_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    bash ${PROJECT_SOURCE_DIR}/tests/wine/run_under_wine.sh ${KALVET_WINE64} ${KALVET_WINE_PREFIX})
endif()
