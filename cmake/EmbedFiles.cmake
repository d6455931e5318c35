# SPDX-License-Identifier: MIT
# Writes a C++ file holding the bytes of some files, so that a tool serves them without reading any
# file at run time. Run as a script:
#   cmake -DOUTPUT=out.cpp -DHEADER=dir/Files.h -DNAMESPACE=velmora::x -DARRAY=files -DFILES="a;b" -P EmbedFiles.cmake
# The header declares `struct EmbeddedFile { const char* name; const unsigned char* bytes; std::size_t size; }`
# and `extern const EmbeddedFile ARRAY[]; extern const std::size_t ARRAYCount;`.
set(content "// Generated from ${FILES} by cmake/EmbedFiles.cmake; do not edit.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n\nnamespace {\n")
set(table "")
set(index 0)
foreach(file ${FILES})
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND content "const unsigned char file${index}[] = {${bytes}0x00};\n")
  get_filename_component(name "${file}" NAME)
  string(APPEND table "    {\"${name}\", file${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND content "} // namespace\n\nconst EmbeddedFile ${ARRAY}[] = {\n${table}};\nconst std::size_t ${ARRAY}Count = ${index};\n\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
