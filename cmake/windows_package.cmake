# The Windows installer (CPack's NSIS generator with the script resources/windows/NSIS.template.in)
# and the portable zip, both in build-windows/package/; scripts/package-windows makes them.
# What `cmake --install` puts in place is what the installer copies: the program and its
# copyright text. The installer adds the marker `installed` itself, so the portable copy,
# made from the same files, keeps its settings beside itself.
install(TARGETS tavilune RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright DESTINATION . RENAME copyright.txt)

# The installer closes running bars by their window class, the one the program registers.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/os/win32/windows_instance_guard.h bar_window_class_line REGEX "bar_window_class = L\"")
string(REGEX REPLACE ".*L\"([^\"]+)\".*" "\\1" CPACK_TAVILUNE_BAR_WINDOW_CLASS "${bar_window_class_line}")
if(NOT CPACK_TAVILUNE_BAR_WINDOW_CLASS OR CPACK_TAVILUNE_BAR_WINDOW_CLASS STREQUAL bar_window_class_line)
  message(FATAL_ERROR "No bar window class found in src/os/win32/windows_instance_guard.h")
endif()

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Tavilune)
set(CPACK_PACKAGE_VENDOR Tavilune)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tavilune)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tavilune)
set(installer_name Tavilune-${PROJECT_VERSION}-setup)
set(CPACK_PACKAGE_FILE_NAME ${installer_name})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/resources/windows)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/windows/tavilune.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_TAVILUNE_PROGRAM tavilune.exe)
include(CPack)
# Set after CPack's own, which ends holding the source package's name.
set(TAVILUNE_INSTALLER ${CPACK_PACKAGE_DIRECTORY}/${installer_name}.exe)

set(TAVILUNE_PORTABLE_ZIP ${CPACK_PACKAGE_DIRECTORY}/Tavilune-${PROJECT_VERSION}-portable.zip)
set(portable_folder ${PROJECT_BINARY_DIR}/portable/Tavilune)
add_custom_command(OUTPUT ${TAVILUNE_PORTABLE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${portable_folder} ${CPACK_PACKAGE_DIRECTORY}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavilune> ${portable_folder}/tavilune.exe
  COMMAND ${CMAKE_STRIP} ${portable_folder}/tavilune.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/copyright ${portable_folder}/copyright.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TAVILUNE_PORTABLE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${portable_folder}/.. ${CMAKE_COMMAND} -E tar cf ${TAVILUNE_PORTABLE_ZIP} --format=zip Tavilune
  DEPENDS tavilune ${PROJECT_SOURCE_DIR}/resources/copyright
  VERBATIM)
add_custom_target(portable_zip DEPENDS ${TAVILUNE_PORTABLE_ZIP})
