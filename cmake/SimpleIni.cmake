# SPDX-License-Identifier: GPL-3.0-or-later
# Provides the target SimpleIni::SimpleIni: from SimpleIni's own CMake package,
# else from pkg-config, else from its single header (with Debian's library of
# the same code when that is installed).
include_guard(GLOBAL)

find_package(SimpleIni CONFIG QUIET)
if(TARGET SimpleIni::SimpleIni)
  return()
endif()

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SIMPLEINI QUIET IMPORTED_TARGET GLOBAL simpleini)
  if(TARGET PkgConfig::SIMPLEINI)
    add_library(SimpleIni::SimpleIni ALIAS PkgConfig::SIMPLEINI)
    return()
  endif()
endif()

find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h)
if(NOT SIMPLEINI_INCLUDE_DIR)
  message(FATAL_ERROR "SimpleIni not found: install libsimpleini-dev, or set SimpleIni_DIR "
                      "or SIMPLEINI_INCLUDE_DIR")
endif()
# Debian's header only declares the class; its code is in libsimpleini.
find_library(SIMPLEINI_LIBRARY simpleini)
add_library(SimpleIni::SimpleIni INTERFACE IMPORTED GLOBAL)
target_include_directories(SimpleIni::SimpleIni SYSTEM INTERFACE ${SIMPLEINI_INCLUDE_DIR})
if(SIMPLEINI_LIBRARY)
  target_link_libraries(SimpleIni::SimpleIni INTERFACE ${SIMPLEINI_LIBRARY})
endif()
