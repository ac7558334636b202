# `cpack` in the build folder packs the installed tree (`cmake --install`): on Windows an NSIS
# installer and a zip of parvendo.exe, its libraries, Qt's runtime and "格式範本" beside them, with a
# Start-menu shortcut "Parvendo"; elsewhere a tarball. The program writes nothing where it is
# installed: its files go under the install root C:/tessivar/Parvendo/, which the window makes at
# its first start, and which uninstalling leaves alone.
if(MSVC AND TARGET GUI)
  # Qt's plugins (the Windows platform, the .ico reader, styles) are loaded at run time, so no
  # list of linked libraries names them; windeployqt knows what the window's library needs. It
  # also merges Qt's Traditional Chinese texts (vcpkg's qttranslations) into
  # translations/qt_zh_TW.qm beside the program, where the window loads them.
  if(TARGET Qt6::windeployqt)
    set(windeployqt $<TARGET_FILE:Qt6::windeployqt>)
  else()
    find_program(windeployqt windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
  endif()
  if(windeployqt)
    install(CODE "
      execute_process(
        COMMAND \"${windeployqt}\" --translations zh_TW --no-compiler-runtime --no-system-d3d-compiler --no-opengl-sw
                --dir \"\${CMAKE_INSTALL_PREFIX}/${PARVENDO_INSTALL_DIR}\"
                \"\${CMAKE_INSTALL_PREFIX}/${PARVENDO_INSTALL_DIR}/$<TARGET_FILE_NAME:GUI>\"
        COMMAND_ERROR_IS_FATAL ANY)")
  else()
    install(CODE "message(FATAL_ERROR \"windeployqt, which puts Qt's runtime beside the program, is not in \"
                                      \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} nor on the PATH\")")
  endif()
elseif(WIN32 AND CMAKE_CROSSCOMPILING AND TARGET GUI)
  # The cross build knows the window's Qt runtime itself (window/CMakeLists.txt), as no
  # windeployqt runs here.
  gui_install_qt_runtime(${PARVENDO_INSTALL_DIR} ${GUI_QT_RUNTIME})
endif()
if(MSVC)
  # The compiler's runtime (vcruntime, msvcp) beside the program, as no Windows is sure to have it.
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${PARVENDO_INSTALL_DIR})
  include(InstallRequiredSystemLibraries)
endif()

set(CPACK_PACKAGE_NAME Parvendo)
set(CPACK_PACKAGE_VENDOR tessivar)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Patent search reports from a spreadsheet of publication numbers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Parvendo)
set(CPACK_PACKAGE_EXECUTABLES parvendo Parvendo)
if(WIN32)
  set(CPACK_GENERATOR NSIS ZIP)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_PACKAGE_NAME Parvendo)
  set(CPACK_NSIS_DISPLAY_NAME Parvendo)
  set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/launcher/windows/parvendo.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/launcher/windows/parvendo.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME parvendo.exe)
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
  # A Unicode installer, as "格式範本" and the files in it have Chinese names.
  set(CPACK_NSIS_DEFINES "Unicode true")
else()
  set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
