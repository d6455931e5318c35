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

# Keeps a layer from reaching another: once every target is defined, fails the configuration when a
# library of FOLDER (a source folder, its subfolders included) links any of FORBIDDEN, directly or
# through the libraries it links.
#   velmora_forbid_links(FOLDER app/orders FORBIDDEN velmora_engine_scene velmora_engine_display)
function(velmora_forbid_links)
  cmake_parse_arguments(F "" "FOLDER" "FORBIDDEN" ${ARGN})
  if(NOT F_FOLDER OR NOT F_FORBIDDEN OR F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velmora_forbid_links: FOLDER and FORBIDDEN, nothing else")
  endif()
  # A deferred call reads its variables when it runs: the values go in as text now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL
    _velmora_check_forbidden_links [[${PROJECT_SOURCE_DIR}/${F_FOLDER}]] [[${F_FORBIDDEN}]])")
endfunction()

function(_velmora_libraries_of dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _velmora_libraries_of("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_velmora_check_forbidden_links folder forbidden)
  _velmora_libraries_of("${folder}" roots)
  foreach(root ${roots})
    set(seen "")
    set(pending ${root})
    while(pending)
      list(POP_FRONT pending target)
      if(target IN_LIST seen OR NOT TARGET ${target})
        continue()
      endif()
      list(APPEND seen ${target})
      get_target_property(aliased ${target} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
        continue()
      endif()
      if(target IN_LIST forbidden)
        file(RELATIVE_PATH where "${PROJECT_SOURCE_DIR}" "${folder}")
        message(FATAL_ERROR "${root} (in ${where}) must not link ${target}: that layer is beyond its reach")
      endif()
      get_target_property(type ${target} TYPE)
      set(links "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
          list(APPEND links ${direct})
        endif()
      endif()
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
      foreach(link ${links})
        # "$<LINK_ONLY:lib>" is how a private link of a static library shows in its interface.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        list(APPEND pending ${link})
      endforeach()
    endwhile()
  endforeach()
endfunction()
