# Installing the game like a desktop program: the binary, its data, a menu entry with icons,
# AppStream metainfo and a manual page. The Debian package (debian/) installs the same, with the
# binary in games/.
include(GNUInstallDirs)

set(HARVOK_APP_ID com.harvok.Harvok2020)
# The data folder relative to the binary's, so that an installed copy finds it wherever it lands
# (bin/ or games/ beside share/).
file(RELATIVE_PATH HARVOK_DATA_FROM_BIN
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/harvok)
target_compile_definitions(harvok_lib PUBLIC HARVOK_DATA_FROM_BIN="${HARVOK_DATA_FROM_BIN}")

install(TARGETS harvok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/harvok
  PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${HARVOK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${HARVOK_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${HARVOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${HARVOK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/harvok.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icons are drawn at build time from the menu's portrait tile.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(HARVOK_ICON_STAMP ${CMAKE_BINARY_DIR}/icons/hicolor/scalable/apps/${HARVOK_APP_ID}.svg)
add_custom_command(OUTPUT ${HARVOK_ICON_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${CMAKE_BINARY_DIR}/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${CMAKE_SOURCE_DIR}/assets/sprites/front.json
  COMMENT "Drawing the desktop icons")
add_custom_target(harvok_icons ALL DEPENDS ${HARVOK_ICON_STAMP})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
