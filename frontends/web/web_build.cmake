# The reader for a web browser, built with emscripten: the program's libraries
# as the native build has them, the web frontend and its page. The build's own
# tool (screenc) comes from the native build in VESK_NATIVE_BUILD.
set(VESK_NATIVE_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH "The native build whose tools this build runs")
# SDL2 and libopenmpt built for emscripten (scripts/web.sh), never the system's.
set(VESK_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where the emscripten builds of SDL2 and libopenmpt are")
set(ENV{PKG_CONFIG_LIBDIR} "${VESK_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
add_executable(screenc IMPORTED)
set_target_properties(screenc PROPERTIES IMPORTED_LOCATION ${VESK_NATIVE_BUILD}/tools/screenc/screenc)

# The program's link for the page: blocking waits through Asyncify (its stack
# deep enough for the program's nested waits), the issue's folder preloaded as
# /issue, the file system open to the page (downloads, another issue), and the
# JavaScript helpers SDL's audio and events call (sdl_js_functions.json).
# Built light: libopenmpt is never instrumented for Asyncify (it runs inside
# the program's calls or SDL's audio callback and never waits: a third of the
# instrumentation), the glue has only the browser's code, and the issue travels
# LZ4-packed (half its bytes), unpacked into plain files at load
# (unpack_issue.js). The link optimises for size: -Oz makes the wasm 3.5%
# smaller than -O3, and measured in turns with it no slower to the first
# picture or a frame.
set(VESK_WEB_ISSUE "${VESK_NATIVE_BUILD}/issue" CACHE PATH "The issue folder the page preloads")
set(vesk_web_dir ${CMAKE_CURRENT_LIST_DIR})
function(vesk_web_program target)
  target_link_options(${target} PRIVATE
    -Oz -sENVIRONMENT=web
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
    "-sASYNCIFY_REMOVE=['OpenMPT::*','openmpt::*','mpt::*']"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${vesk_web_dir}/sdl_js_functions.json
    "-sEXPORTED_RUNTIME_METHODS=['FS']"
    -sLZ4=1 --preload-file "${VESK_WEB_ISSUE}@/issue" --post-js ${vesk_web_dir}/unpack_issue.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${vesk_web_dir}/unpack_issue.js)
endfunction()

add_compile_options(-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/ranges_shim.h)
add_link_options(-fexceptions)
foreach(dir platform coloured_text format assets screen content ui music sound magazine frontends/render frontends/pacing frontends/sdl frontends/web host)
  add_subdirectory(${dir})
endforeach()

