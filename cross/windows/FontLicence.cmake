# Writes the IPA Font License Agreement, which has to travel with the font, as a plain text
# file for Windows (CRLF line ends) from Debian's copyright file of fonts-ipafont-gothic,
# where it is the stanza "License: IPA-1" with its lines indented by one space and its
# empty lines written as " .".
# cmake -DIN=/usr/share/doc/fonts-ipafont-gothic/copyright -DOUT=licence.txt -P FontLicence.cmake
file(READ "${IN}" copyright)
# The stanza that holds the text: "License: IPA-1" alone on a line after an empty one.
string(FIND "${copyright}" "\n\nLicense: IPA-1\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "no IPA-1 licence text in ${IN}")
endif()
math(EXPR start "${start} + 17")
string(SUBSTRING "${copyright}" ${start} -1 text)
# It ends where a line no longer starts with a space.
string(REGEX MATCH "^( [^\n]*\n)*" text "${text}")
# (CMake's "^" would match again after every replacement: a leading newline stands in.)
set(text "\n${text}")
string(REPLACE "\n .\n" "\n\n" text "${text}")
string(REPLACE "\n .\n" "\n\n" text "${text}")  # a second pass for blank lines in a row
string(REPLACE "\n " "\n" text "${text}")
string(SUBSTRING "${text}" 1 -1 text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
