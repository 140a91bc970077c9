# The browser version: the core and the SDL front end built with emscripten, with the page's
# own entry point, into one folder of static files (site/) that any static host can serve.
# zlib, SDL2 and its companions come from TB_WEB_PREFIX (found from CMakeLists.txt), where
# scripts/web.sh builds them.
# SDL2_image reads PNGs with its own stb_image, but its package still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)

file(GLOB TB_WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER TB_WEB_APP_SOURCES EXCLUDE REGEX "/(main|options|data_dirs|front_end_loader|front_end_module)\\.cpp$")
set(TB_WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(tinybakery_web ${TB_WEB_APP_SOURCES} src/web/web_main.cpp src/web/browser.cpp
  src/web/stored_settings.cpp src/web/page_audio.cpp)
target_link_libraries(tinybakery_web PRIVATE tb_core SDL2::SDL2-static SDL2_image::SDL2_image-static
  SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static)
target_compile_options(tinybakery_web PRIVATE ${TB_WARNINGS})
target_compile_definitions(tinybakery_web PRIVATE TB_HOMEPAGE="${TB_HOMEPAGE}")
set(TB_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/web/page)
target_link_options(tinybakery_web PRIVATE
  -sUSE_SDL=0                 # else emcc puts its own SDL headers and ports first
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2
  -sMINIFY_HTML=0             # its htmlmin call fails in this emscripten
  -sEXPORTED_FUNCTIONS=_main,_tb_state,_tb_trace,_tb_autoplay,_tb_where,_tb_decode,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  --js-library ${TB_WEB_PAGE}/library.js
  --shell-file ${TB_WEB_PAGE}/index.html
  -sFORCE_FILESYSTEM=1        # the data comes in two packages of its own (pack_data.py)
  )
set_target_properties(tinybakery_web PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${TB_WEB_SITE}
  LINK_DEPENDS "${TB_WEB_PAGE}/index.html;${TB_WEB_PAGE}/library.js")

# The page's own files, the icons, and last the offline worker that lists them all.
set(TB_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/art/app_icon.svg)
set(TB_WEB_ICON_TOOL "" CACHE FILEPATH "A host build of tools/install/make_icon.cpp, for the PNG icons")
set(TB_WEB_COPY COMMAND ${CMAKE_COMMAND} -E copy ${TB_WEB_PAGE}/page.js ${TB_WEB_PAGE}/page.css
  ${TB_WEB_PAGE}/manifest.webmanifest ${TB_WEB_SITE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${TB_ICON_SVG} ${TB_WEB_SITE}/icon.svg)
if(TB_WEB_ICON_TOOL)
  foreach(size 180 192 512)
    list(APPEND TB_WEB_COPY COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy ${TB_WEB_ICON_TOOL}
      ${TB_ICON_SVG} ${size} ${TB_WEB_SITE}/icon-${size}.png)
  endforeach()
endif()
# The data: the main menu's first, the rest behind it.
file(GLOB_RECURSE TB_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${TB_WEB_SITE}/first.data ${TB_WEB_SITE}/first.js ${TB_WEB_SITE}/rest.data ${TB_WEB_SITE}/rest.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TB_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TB_WEB_SITE}/index.data  # of builds that packed it whole
  COMMAND python3 ${CMAKE_SOURCE_DIR}/src/web/pack_data.py ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
    ${CMAKE_SOURCE_DIR} ${TB_WEB_SITE}
  DEPENDS ${TB_WEB_DATA} ${CMAKE_SOURCE_DIR}/src/web/pack_data.py ${TB_WEB_APP_SOURCES}
  VERBATIM)
add_custom_target(tinybakery_web_data DEPENDS ${TB_WEB_SITE}/first.data)
add_dependencies(tinybakery_web tinybakery_web_data)
add_custom_command(TARGET tinybakery_web POST_BUILD ${TB_WEB_COPY}
  COMMAND ${CMAKE_COMMAND} -DSITE=${TB_WEB_SITE} -DIN=${TB_WEB_PAGE}/sw.js.in -P ${TB_WEB_PAGE}/make_worker.cmake
  VERBATIM)
