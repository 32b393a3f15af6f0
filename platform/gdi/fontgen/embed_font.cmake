# Writes OUTPUT, a C++ source holding the font file INPUT as the byte array declared in
# platform/gdi/embedded_font.h.
# Run as: cmake -DINPUT=font.ttf -DOUTPUT=file.cpp -P embed_font.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  message(FATAL_ERROR "the font file ${INPUT} is empty")
endif()
# Sixteen bytes (32 hex digits) to a line, each as 0xNN.
string(REGEX REPLACE "(................................)" "\\1\n    " bytes "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}
  "// Generated from ${name} at build time; do not edit.\n"
  "#include \"platform/gdi/fontgen/embedded_font.h\"\n\n"
  "extern const unsigned char kEmbeddedFont[] = {\n    ${bytes}};\n"
  "extern const size_t kEmbeddedFontSize = ${size};\n")
