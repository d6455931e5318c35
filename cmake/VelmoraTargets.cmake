# SPDX-License-Identifier: MIT
# Build helpers for every project target: warnings, include root, sanitizers, subfolders.
add_library(velmora_defaults INTERFACE)
target_compile_options(velmora_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough -Wno-missing-field-initializers)
# CI turns warnings into errors in the plain build, so that a new one cannot land.
if(VELMORA_WERROR)
  target_compile_options(velmora_defaults INTERFACE -Werror)
endif()
if(VELMORA_SANITIZE)
  target_compile_options(velmora_defaults INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(velmora_defaults INTERFACE -fsanitize=address,undefined)
endif()

# The fuzzing build instruments every target for coverage and checks it with both sanitizers; only the
# fuzz targets themselves link libFuzzer's main.
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (CXX=clang++)")
  endif()
  target_compile_options(velmora_defaults INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velmora_defaults INTERFACE -fsanitize=address,undefined)
endif()

function(velmora_target_defaults target)
  target_link_libraries(${target} PRIVATE velmora_defaults)
  target_include_directories(${target} PUBLIC "${VELMORA_SOURCE_ROOT}")
endfunction()

# velmora_add_subfolders([EXCEPT name ...]): adds every direct subfolder that has a CMakeLists.txt, in
# name order, so each area registers its own targets and a new folder needs no edit here. The order does
# not matter: links and dependencies may name targets of folders added later. Nothing is added on a
# condition, so a renamed target breaks the build instead of vanishing from it.
function(velmora_add_subfolders)
  cmake_parse_arguments(F "" "" "EXCEPT" ${ARGN})
  if(F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velmora_add_subfolders: unexpected arguments ${F_UNPARSED_ARGUMENTS}")
  endif()
  foreach(name ${F_EXCEPT})
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/CMakeLists.txt")
      message(FATAL_ERROR "velmora_add_subfolders: no folder ${name} to leave out here")
    endif()
  endforeach()
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(dir ${entries})
    get_filename_component(name "${dir}" NAME)
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt" AND NOT name IN_LIST F_EXCEPT)
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()
