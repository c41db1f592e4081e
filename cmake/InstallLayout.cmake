# SPDX-License-Identifier: GPL-3.0-or-later
# Where an install puts the program's files, and the id that names them.
# Included by the project and by the storage library, which also builds in the
# fuzz tree on its own.
include_guard(GLOBAL)
include(GNUInstallDirs)

# The desktop entry, the metainfo and the icons are named after this id, and
# the game tells the desktop which entry is its own with it.
set(KVARNIS_APP_ID org.kvarnis.Kvarnis)

# Debian keeps games apart from other programs: /usr/games for the prefix /usr.
set(KVARNIS_INSTALL_GAMESDIR games CACHE PATH "Folder of the game's executable, relative to the prefix")
set(KVARNIS_INSTALL_METAINFODIR ${CMAKE_INSTALL_DATADIR}/metainfo)

# An installed game recognises itself by its metainfo at this path from its
# own folder; a build tree or a folder it was copied into has none there.
function(_kvarnis_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
_kvarnis_under_prefix(_kvarnis_games "${KVARNIS_INSTALL_GAMESDIR}")
_kvarnis_under_prefix(_kvarnis_metainfo "${KVARNIS_INSTALL_METAINFODIR}")
file(RELATIVE_PATH KVARNIS_METAINFO_FROM_GAME "${_kvarnis_games}"
     "${_kvarnis_metainfo}/${KVARNIS_APP_ID}.metainfo.xml")

set(_kvarnis_layout_dir ${CMAKE_BINARY_DIR}/generated/install_layout)
configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.h.in
               ${_kvarnis_layout_dir}/kvarnis/InstallLayout.h @ONLY)
add_library(kvarnis_install_layout INTERFACE)
target_include_directories(kvarnis_install_layout INTERFACE ${_kvarnis_layout_dir})
