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
      VARNHOLD_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
    add_dependencies(packaging_tests varnhold varnhold_package_files)
  endif()

endif()
