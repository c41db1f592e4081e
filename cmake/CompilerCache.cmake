# SPDX-License-Identifier: GPL-3.0-or-later
# A compiler cache where the machine has one (tools/kvarnis.sh installs
# ccache): a tree built again, and every other tree of the same sources and
# flags, compiles only what changed. Paths count from the sources' root, so
# that a clone in another folder finds what an earlier one compiled.
#   include(CompilerCache.cmake) with KVARNIS_SOURCE_ROOT set to that root;
#   -DKVARNIS_COMPILER_CACHE=OFF, or a launcher of one's own, leaves it out.
option(KVARNIS_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(KVARNIS_COMPILER_CACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KVARNIS_CCACHE ccache)
  if(KVARNIS_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${KVARNIS_SOURCE_ROOT} CCACHE_NOHASHDIR=1
        ${KVARNIS_CCACHE})
  endif()
endif()
