#pragma once
#include <cstdio>
#include <string>
#include <string_view>

// One line of a story script, taken apart: "<COMMAND>first;second;". The strings are CP932
// bytes and never hold the delimiters '<', '>' or ';'. `valid` is false only when no line
// could be read (the end of the script); an empty or unknown line is a valid command.
struct ScriptCommand {
  std::string command;
  std::string firstArg;
  std::string secondArg;
  bool valid = false;
};

// Reads scripts one line at a time; it keeps no state of its own.
class ScriptParser {
 public:
  // Reads up to and including the next LF and parses the line. A last line without LF is
  // not a line: the result is then not valid, and so is every further read. Lines may be of
  // any length; nothing is read beyond the LF.
  static ScriptCommand ReadCommand(std::FILE* file);

  // Parses one line (without its LF). Every delimiter byte is below 0x40, so it can never
  // be the second byte of a double-byte CP932 character: a byte-wise scan is safe.
  static ScriptCommand ParseLine(std::string_view line);
};

// Reads commands until one whose word equals `label` has been read (that line is used up),
// or to the end of the script. True when the label was found. Jumps only go forward.
bool SkipToLabel(std::FILE* file, const std::string& label);

// Lenient numbers in arguments: leading blanks, an optional sign, then digits; the number
// ends at the first byte that cannot continue it, and no number at all reads as 0. The
// integer saturates at the limits of int; the decimal also takes a fraction and an exponent.
int ReadScriptInteger(std::string_view text);
double ReadScriptDecimal(std::string_view text);
