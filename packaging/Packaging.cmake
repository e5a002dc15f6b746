# Installing Varnhold like any desktop program: `cmake --install` lays out the program, its
# sounds, a menu entry, the icon and the package documents, and CPack makes a Debian package of
# the same files (scripts/package.sh). Included from the top-level CMakeLists.txt.

# An installed program finds its sounds in ../share/varnhold from its own folder, so these two
# destinations move together.
set(VARNHOLD_BIN_DESTINATION bin)
set(VARNHOLD_SHARE_DESTINATION share/varnhold)

install(TARGETS varnhold RUNTIME DESTINATION ${VARNHOLD_BIN_DESTINATION})
# Every sound in assets/, not only today's chime.
file(GLOB VARNHOLD_SOUNDS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.mp3)
install(FILES ${VARNHOLD_SOUNDS} DESTINATION ${VARNHOLD_SHARE_DESTINATION})

# Menu entry and icon. The PNG sizes are drawn from the one hand-made SVG at build time.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnhold.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnhold.svg
        DESTINATION share/icons/hicolor/scalable/apps)
find_package(Qt6 REQUIRED COMPONENTS Svg)
add_executable(varnhold_render_icon ${CMAKE_CURRENT_LIST_DIR}/RenderIcon.cpp)
target_link_libraries(varnhold_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(VARNHOLD_PACKAGE_FILES)
foreach(size 48 128 256)
  set(folder ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${folder}/varnhold.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    # A sanitized build's tool must not fail the build over Qt's memory kept till exit.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:varnhold_render_icon> ${CMAKE_CURRENT_LIST_DIR}/varnhold.svg ${size}
            ${folder}/varnhold.png
    DEPENDS varnhold_render_icon ${CMAKE_CURRENT_LIST_DIR}/varnhold.svg
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND VARNHOLD_PACKAGE_FILES ${folder}/varnhold.png)
  install(FILES ${folder}/varnhold.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The package documents Debian asks for. The newest changelog entry must name this version.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog VARNHOLD_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VARNHOLD_CHANGELOG_TOP MATCHES "^varnhold \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} on top")
endif()
set(VARNHOLD_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VARNHOLD_CHANGELOG_GZ}
  # -n: no name or time stamp inside, so the same changelog always gives the same bytes.
  COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_LIST_DIR}/changelog
          ${VARNHOLD_CHANGELOG_GZ}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
list(APPEND VARNHOLD_PACKAGE_FILES ${VARNHOLD_CHANGELOG_GZ})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${VARNHOLD_CHANGELOG_GZ}
        DESTINATION share/doc/varnhold)
add_custom_target(varnhold_package_files ALL DEPENDS ${VARNHOLD_PACKAGE_FILES})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnhold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "Varnhold maintainers <maintainers@users.noreply.c-seed-5b3e8a13.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "till, stock and reports for a small shop")
# Lines as they stand in the control file, each under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Varnhold runs a small community shop or mini-supermarket: counter sales by"
  "barcode, deliveries into stock, the goods catalogue and suppliers, prices,"
  "stock with margins, documents, reports, charts and a memo board. Its texts"
  "are Chinese. Each user's shop lives in ~/.local/share/varnhold.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The libraries the program links are found by dpkg-shlibdeps; these are what it loads or
# shows at run time without linking them: a Chinese font, Qt's Chinese texts for its dialogs,
# and the GStreamer plugins that play the MP3 chime.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
include(CPack)

if(VARNHOLD_TESTS)
  find_program(VARNHOLD_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  add_test(NAME desktop_entry_is_valid
    COMMAND ${VARNHOLD_DESKTOP_FILE_VALIDATE} ${CMAKE_CURRENT_LIST_DIR}/varnhold.desktop)
  # Warnings and hints fail too: the menu entry should be spotless.
  set_tests_properties(desktop_entry_is_valid PROPERTIES
    FAIL_REGULAR_EXPRESSION ": (error|warning|hint):")

  # tests/packaging installs this build tree into a temporary prefix and runs what it installed.
  if(TARGET packaging_tests)
    target_compile_definitions(packaging_tests PRIVATE
      VARNHOLD_BUILD_DIR="${PROJECT_BINARY_DIR}"
      VARNHOLD_CMAKE_COMMAND="${CMAKE_COMMAND}"
      VARNHOLD_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
      VARNHOLD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VARNHOLD_PROGRAM="$<TARGET_FILE:varnhold>")
    add_dependencies(packaging_tests varnhold varnhold_package_files)
  endif()

  # The package is built as scripts/package.sh builds it (its own optimised build) and
  # checked there; alone, so the build does not slow the timed widget tests.
  add_test(NAME debian_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/package.sh ${PROJECT_BINARY_DIR}/package)
  set_tests_properties(debian_package PROPERTIES RUN_SERIAL TRUE TIMEOUT 900)
endif()
