# The reader for Windows x86-64 (scripts/windows.sh): vesk.exe, vesk-pack.exe and
# the test suites that need no Linux terminal or X, run under wine. The build's
# own tools (screenc, modgen, make_icon) come from the native build in
# VESK_NATIVE_BUILD; vesk-pack.exe packs the issue, as vesk-pack does natively.
set(VESK_NATIVE_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH "The native build whose tools this build runs")
foreach(tool screenc/screenc modgen/modgen icons/make_icon)
  get_filename_component(name ${tool} NAME)
  add_executable(${name} IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${VESK_NATIVE_BUILD}/tools/${tool})
endforeach()

set(ZLIB_USE_STATIC_LIBS ON)

# 64-bit file offsets (off_t is 32 bits otherwise); windows.h without min/max
# macros; everything linked in, so only Windows' own DLLs are needed.
add_compile_definitions(_FILE_OFFSET_BITS=64 NOMINMAX WIN32_LEAN_AND_MEAN)
add_link_options(-static)
# mingw's GCC 12 at -O3 takes a string joined with literals for an overlapping
# copy (GCC bug 105329); the native build keeps the warning.
add_compile_options(-Wno-restrict)

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()
# A fresh wine prefix is slow to start: discovery gets more than its 5 s.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
set(GTEST_DISCOVER_TESTS_TIMEOUT 60)

enable_language(RC)
foreach(dir platform coloured_text format frontends assets screen content ui music sound magazine host tools/vesk-pack tools/modgen
    tests packaging/windows)
  add_subdirectory(${dir})
endforeach()
