# Writes the bytes of the language file SOURCE into the C++ source OUTPUT as
# krt::BUILTIN_LANGUAGE_FILE, the texts the programs carry
# (FILES/builtin_messages.cpp). Run by the build: cmake -DSOURCE=... -DOUTPUT=... -P
file(READ "${SOURCE}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# 24 bytes to a line.
set(lines "")
set(at 0)
while(at LESS digits)
  string(SUBSTRING "${hex}" ${at} 48 part)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," part "${part}")
  string(APPEND lines "${part}\n")
  math(EXPR at "${at} + 48")
endwhile()
set(hex "${lines}")
set(text "// Written by the build from data/language.lng (FILES/embed_language_file.cmake).\n")
string(APPEND text "#include <cstddef>\n\nnamespace krt {\n\n")
string(APPEND text "extern const unsigned char BUILTIN_LANGUAGE_FILE[];\n")
string(APPEND text "extern const std::size_t BUILTIN_LANGUAGE_FILE_SIZE;\n\n")
string(APPEND text "const unsigned char BUILTIN_LANGUAGE_FILE[] = {\n${hex}0x00};\n")
string(APPEND text "const std::size_t BUILTIN_LANGUAGE_FILE_SIZE = ${size};\n\n}  // namespace krt\n")
# Rewritten only when it changes, so that nothing is compiled again needlessly.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
