# Writes OUTPUT, a C++ source holding each file of INPUTS as a byte array. A file "name.ext"
# becomes res_name_ext[] with its length in res_name_ext_size (see resource_data.h).
# Run as: cmake -DOUTPUT=file.cpp "-DINPUTS=a;b" -P embed.cmake
set(body "// Generated from the committed resource files; do not edit.\n")
string(APPEND body "#include \"res/resource_data.h\"\n\n")
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  string(MAKE_C_IDENTIFIER "res_${name}" symbol)
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes (32 hex digits) to a line, each as 0xNN.
  string(REGEX REPLACE "(................................)" "\\1\n    " bytes "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND body "extern const unsigned char ${symbol}[] = {\n    ${bytes}0};\n")
  string(APPEND body "extern const size_t ${symbol}_size = ${size};\n\n")
endforeach()
file(WRITE ${OUTPUT} "${body}")
