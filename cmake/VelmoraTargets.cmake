# SPDX-License-Identifier: MIT
# Build helpers for every project target: warnings, include root, sanitizers, subfolders.
add_library(velmora_defaults INTERFACE)
target_compile_options(velmora_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(VELMORA_SANITIZE)
  target_compile_options(velmora_defaults INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(velmora_defaults INTERFACE -fsanitize=address,undefined)
endif()

function(velmora_target_defaults target)
  target_link_libraries(${target} PRIVATE velmora_defaults)
  target_include_directories(${target} PUBLIC "${VELMORA_SOURCE_ROOT}")
endfunction()

# velmora_add_subfolders(): adds every direct subfolder that has a CMakeLists.txt, so each area
# registers its own targets and a new folder needs no edit here.
function(velmora_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(dir ${entries})
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
