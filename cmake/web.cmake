# The web build (emscripten). The libraries come from scripts/web-libs, which builds Debian's
# source packages into SCUFFLETON_WEB_PREFIX; they are linked by path, because emcc answers
# -lSDL2 and friends with its own ports, which it would try to download.
set(SCUFFLETON_WEB_PREFIX "" CACHE PATH "Prefix with the web build's libraries (scripts/web-libs)")
if(NOT SCUFFLETON_WEB_PREFIX OR NOT EXISTS "${SCUFFLETON_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SCUFFLETON_WEB_PREFIX must name the prefix scripts/web-libs built")
endif()
set(prefix "${SCUFFLETON_WEB_PREFIX}")

function(scuffleton_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${prefix}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
scuffleton_web_library(SDL2::SDL2 libSDL2.a)
scuffleton_web_library(web_freetype libfreetype.a)
scuffleton_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a web_freetype SDL2::SDL2)
scuffleton_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
scuffleton_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
scuffleton_web_library(box2d::box2d libbox2d.a)
# Header-only libraries, copied from the machine's Debian packages by scripts/web-libs.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")

# The code catches exceptions, so they must work in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Link settings of the page's program (scuffleton.js and scuffleton.wasm). They go through a
# response file, as CMake's Makefile generator mangles the `$` in the library names.
set(SCUFFLETON_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
  "Font packed into the web build")
set(web_flags "${CMAKE_BINARY_DIR}/web-link-flags.rsp")
file(WRITE "${web_flags}" "\
-sALLOW_MEMORY_GROWTH=1
-sINITIAL_MEMORY=67108864
-sENVIRONMENT=web
-sASYNCIFY=1
-sASYNCIFY_STACK_SIZE=65536
-sEXIT_RUNTIME=0
-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']
-sEXPORTED_FUNCTIONS=['_main','_scuffleton_web_state','_scuffleton_web_free']
-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString']
-lidbfs.js
--preload-file
${SCUFFLETON_WEB_FONT}@/fonts/DejaVuSans-Bold.ttf
")
set(SCUFFLETON_WEB_LINK_FLAGS "@${web_flags}")
set(SCUFFLETON_WEB_LINK_DEPENDS "${web_flags};${SCUFFLETON_WEB_FONT}")
