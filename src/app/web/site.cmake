# The game as a web page. Included by src/app/CMakeLists.txt for the Emscripten build;
# the page is made in RIICHI_WEB_SITE by the target riichi_site.
set(RIICHI_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is made")
set(_web ${CMAKE_CURRENT_SOURCE_DIR}/web)
# The assets packed into the page: scripts/web passes a copy with the fonts cut down.
set(RIICHI_WEB_ASSETS "${PROJECT_SOURCE_DIR}/assets" CACHE PATH "The assets the page packs")

set_target_properties(riichi PROPERTIES SUFFIX ".js")
target_link_options(riichi PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web,worker
  -sEXIT_RUNTIME=0
  -lidbfs.js
  "SHELL:--pre-js ${_web}/pre.js"
  "SHELL:--preload-file ${RIICHI_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file *.md" "SHELL:--exclude-file *LICENSES*"
  # What SDL's port would add: the audio context resumes on the first touch.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library_funcs.json"
  "-sEXPORTED_FUNCTIONS=@${_web}/exported_functions.json")
set_property(TARGET riichi APPEND PROPERTY LINK_DEPENDS
  ${_web}/pre.js ${_web}/library_funcs.json ${_web}/exported_functions.json)

file(GLOB _site_files CONFIGURE_DEPENDS ${_web}/page/*)
add_custom_target(riichi_site ALL
  COMMAND ${CMAKE_COMMAND} -DBUILD=$<TARGET_FILE_DIR:riichi> -DPAGE=${_web}/page
          -DSITE=${RIICHI_WEB_SITE} -P ${_web}/make_site.cmake
  DEPENDS riichi ${_site_files} ${_web}/make_site.cmake
  COMMENT "Making the page in ${RIICHI_WEB_SITE}")
