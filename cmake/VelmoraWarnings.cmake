# SPDX-License-Identifier: MIT
# velmora_target_defaults(target): warnings, include root and sanitizers for every project target.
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
