# The browser build: the game as a page (harvok.html) with its script, its WebAssembly and its
# data (the assets, packed into harvok.data), for any static web server. A second link of the same
# objects, harvok_test_page, adds the hooks the browser test reads (the state dump, where a UI
# element is shown) and writes the same files into test-page/; the release page has none of them.
target_compile_definitions(harvok_lib PUBLIC HARVOK_DATA_FROM_BIN="assets")
set(HARVOK_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(HARVOK_WEB_LINK_OPTIONS
  --shell-file ${HARVOK_WEB_DIR}/shell.html
  "SHELL:--pre-js ${HARVOK_WEB_DIR}/pre.js"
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
set(HARVOK_WEB_LINK_DEPENDS ${HARVOK_WEB_DIR}/shell.html ${HARVOK_WEB_DIR}/pre.js)

set_target_properties(harvok PROPERTIES SUFFIX ".html")
target_link_options(harvok PRIVATE ${HARVOK_WEB_LINK_OPTIONS})
set_property(TARGET harvok APPEND PROPERTY LINK_DEPENDS ${HARVOK_WEB_LINK_DEPENDS})

add_executable(harvok_test_page src/main.cpp ${HARVOK_WEB_DIR}/TestHooks.cpp)
target_compile_options(harvok_test_page PRIVATE ${HARVOK_WARNINGS})
target_link_libraries(harvok_test_page PRIVATE harvok_lib)
set_target_properties(harvok_test_page PROPERTIES SUFFIX ".html" OUTPUT_NAME harvok
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-page)
target_link_options(harvok_test_page PRIVATE ${HARVOK_WEB_LINK_OPTIONS}
  "SHELL:--pre-js ${HARVOK_WEB_DIR}/test-hooks.js")
set_property(TARGET harvok_test_page APPEND PROPERTY LINK_DEPENDS ${HARVOK_WEB_LINK_DEPENDS}
  ${HARVOK_WEB_DIR}/test-hooks.js)
