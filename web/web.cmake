# The browser build's libraries (scripts/web builds them into ZG_WEB_SYSROOT from Debian's
# source packages) as the same targets the desktop build gets from find_package, and the
# compile options every file of the browser build shares.
set(ZG_WEB_SYSROOT "$ENV{HOME}/.cache/zoble-gixo-web/sysroot" CACHE PATH
    "The browser build's libraries (scripts/web)")
set(S "${ZG_WEB_SYSROOT}")
if(NOT EXISTS "${S}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build's libraries are missing in ${S}: run scripts/web --deps-only")
endif()

# Exceptions on (a JSON parse error is an exception the game catches), one thread. The
# coroutines go through libc++ 13's experimental header (base/coroutine.h), which clang 14 warns
# about at every coroutine; that header is the only one this library has.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(zg_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM A_LIBS PREPEND "${S}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${A_LIBS};${A_LINK}" INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
endfunction()

zg_web_library(SDL2::SDL2 INCLUDES "${S}/include/SDL2" LIBS libSDL2.a)
zg_web_library(SDL2_ttf::SDL2_ttf INCLUDES "${S}/include/SDL2" LIBS libSDL2_ttf.a libfreetype.a)
zg_web_library(SDL2_image::SDL2_image INCLUDES "${S}/include/SDL2" LIBS libSDL2_image.a)
zg_web_library(OpenAL::OpenAL INCLUDES "${CMAKE_SOURCE_DIR}/web/include" LINK -lopenal)
zg_web_library(glm::glm INCLUDES "${S}/include")
zg_web_library(nlohmann_json::nlohmann_json INCLUDES "${S}/include")
zg_web_library(spdlog::spdlog INCLUDES "${S}/include"
  DEFINES SPDLOG_FMT_EXTERNAL SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
zg_web_library(ICU::uc INCLUDES "${S}/include" LIBS libicuuc.a)
zg_web_library(ICU::i18n INCLUDES "${S}/include" LIBS libicui18n.a libicuuc.a)
zg_web_library(CLI11::CLI11 INCLUDES "${S}/include")
zg_web_library(PkgConfig::IMGUI INCLUDES "${S}/include/imgui" LIBS libimgui.a)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(BULLET_INCLUDE_DIRS "${S}/include/bullet")
set(BULLET_LIBRARIES "${S}/lib/libBulletDynamics.a" "${S}/lib/libBulletCollision.a"
    "${S}/lib/libLinearMath.a")
# The assets, the fonts and ICU's data are packed into the page's data file at these paths.
set(ZG_ASSET_DIR "/assets")

# The page: the game, its data file (assets, DejaVu Sans, ICU's data) and the page around it.
# The fonts are cut to the characters the game can show (web/subset-fonts), again whenever a
# source or asset changes.
function(zg_web_executable target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(cut ${CMAKE_BINARY_DIR}/fonts)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
       ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.txt)
  add_custom_command(OUTPUT ${cut}/DejaVuSans.ttf ${cut}/DejaVuSans-Bold.ttf
    COMMAND ${CMAKE_SOURCE_DIR}/web/subset-fonts ${CMAKE_SOURCE_DIR} ${cut}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts ${texts} VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${cut}/DejaVuSans.ttf ${cut}/DejaVuSans-Bold.ttf)
  add_dependencies(${target} ${target}_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${cut}/DejaVuSans.ttf
               ${cut}/DejaVuSans-Bold.ttf ${S}/share/icudt72l.dat)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ENV']" -sINVOKE_RUN=0
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" "--pre-js=${CMAKE_SOURCE_DIR}/web/phone.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${cut}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "--preload-file=${cut}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "--preload-file=${S}/share/icudt72l.dat@/icu/icudt72l.dat")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/phone.js")
endfunction()

# The game library is linked whole (its components register themselves); wasm-ld knows the flag.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>"
    "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
