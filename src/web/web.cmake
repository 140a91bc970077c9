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
  src/web/stored_settings.cpp)
target_link_libraries(tinybakery_web PRIVATE tb_core SDL2::SDL2-static SDL2_image::SDL2_image-static
  SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static)
target_compile_options(tinybakery_web PRIVATE ${TB_WARNINGS})
target_compile_definitions(tinybakery_web PRIVATE TB_HOMEPAGE="${TB_HOMEPAGE}")
set(TB_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/web/page)
target_link_options(tinybakery_web PRIVATE
  -sUSE_SDL=0                 # else emcc puts its own SDL headers and ports first
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0             # its htmlmin call fails in this emscripten
  -sEXPORTED_FUNCTIONS=_main,_tb_state,_tb_trace,_tb_autoplay,_tb_where,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  --js-library ${TB_WEB_PAGE}/library.js
  --shell-file ${TB_WEB_PAGE}/index.html
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/data/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/data/assets"
  "SHELL:--exclude-file *.md")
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
add_custom_command(TARGET tinybakery_web POST_BUILD ${TB_WEB_COPY}
  COMMAND ${CMAKE_COMMAND} -DSITE=${TB_WEB_SITE} -DIN=${TB_WEB_PAGE}/sw.js.in -P ${TB_WEB_PAGE}/make_worker.cmake
  VERBATIM)
