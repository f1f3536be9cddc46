# The browser build: the game as a page (harvok.html) with its script, its WebAssembly and its
# data (the assets, packed into harvok.data), for any static web server.
target_compile_definitions(harvok_lib PUBLIC HARVOK_DATA_FROM_BIN="assets")
set(HARVOK_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set_target_properties(harvok PROPERTIES SUFFIX ".html")
target_link_options(harvok PRIVATE
  --shell-file ${HARVOK_WEB_DIR}/shell.html
  --pre-js ${HARVOK_WEB_DIR}/pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
  --exclude-file *.md
  -lidbfs.js
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=['ccall']
  # The audio layer calls the mixer back through dynCall (named in a file: a '$' would not
  # survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HARVOK_WEB_DIR}/library-functions.json
  -sEXIT_RUNTIME=0)
set_property(TARGET harvok APPEND PROPERTY LINK_DEPENDS ${HARVOK_WEB_DIR}/shell.html ${HARVOK_WEB_DIR}/pre.js)
