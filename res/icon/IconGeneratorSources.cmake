# The icon generator's sources: res/icon builds it with this build's
# compiler, res/windows with the build machine's (a cross build runs it on
# the build machine), so both read them here.
set(TINTARAMA_ICON_GENERATOR_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/IconGenerator.cpp" "${CMAKE_CURRENT_LIST_DIR}/ArchDrawing.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/IcoFile.cpp")
set(TINTARAMA_ICON_GENERATOR_HEADERS
  "${CMAKE_CURRENT_LIST_DIR}/ArchDrawing.h" "${CMAKE_CURRENT_LIST_DIR}/IcoFile.h"
  "${CMAKE_CURRENT_LIST_DIR}/IconPicture.h")
