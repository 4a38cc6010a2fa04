/*
 * Reads story scripts line by line and converts their arguments to numbers. ReadCommand gathers
 * the bytes of a line and ParseLine cuts them into a command word and two arguments. SkipToLabel
 * drives ReadCommand in a loop, so it moves the position of the caller's file, and the `valid`
 * flag is what ends that loop. The number readers work on text alone and never touch the file.
 */
#include "game/story/ScriptParser.h"

#include <climits>
#include <cmath>
#include <cstdint>

ScriptCommand ScriptParser::ReadCommand(std::FILE* file) {
  // Starts out not valid, so the early returns for a null file and for the end of the file both
  // report that no line was read.
  ScriptCommand result;
  if (file == nullptr) return result;
  std::string line;
  for (;;) {
    // Kept as an int, because as a char the byte 0xFF could not be told from EOF.
    const int c = std::getc(file);
    if (c == EOF) return result;  // no LF before the end: not a line
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  return ParseLine(line);
}

// For "<A>x;y;" the '>' at index 2 yields "A", the ';' at 4 yields "x" and the ';' at 6 yields
// "y". Text after the last ';' is dropped, so "<A>x" has an empty first argument.
ScriptCommand ScriptParser::ParseLine(std::string_view line) {
  enum class State { kBeforeCommand, kFirstArg, kSecondArg, kDone };
  ScriptCommand result;
  State state = State::kBeforeCommand;
  size_t fieldStart = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    switch (line[i]) {
      case '<':
        // Restarts the field in any state: "<A>x<y;" gives "y" as the first argument.
        fieldStart = i + 1;
        break;
      case '>':
        // A second '>' replaces the word; the arguments that follow it are read afresh.
        result.command.assign(line.substr(fieldStart, i - fieldStart));
        result.firstArg.clear();
        result.secondArg.clear();
        fieldStart = i + 1;
        state = State::kFirstArg;
        break;
      case ';':
        // A ';' before any '>' or after the second argument stores nothing.
        if (state == State::kFirstArg) {
          result.firstArg.assign(line.substr(fieldStart, i - fieldStart));
          state = State::kSecondArg;
        } else if (state == State::kSecondArg) {
          result.secondArg.assign(line.substr(fieldStart, i - fieldStart));
          state = State::kDone;
        }
        fieldStart = i + 1;
        break;
      default:
        break;
    }
  }
  result.valid = true;
  return result;
}

bool SkipToLabel(std::FILE* file, const std::string& label) {
  for (;;) {
    ScriptCommand command = ScriptParser::ReadCommand(file);
    if (!command.valid) return false;
    // The match is exact, byte for byte; an empty label matches the first line that has no command
    // word.
    if (command.command == label) return true;
  }
}

namespace {

// Own tests instead of the <cctype> ones, which depend on the locale and are undefined for
// negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips blanks and reads an optional sign; returns true for '-'.
bool ReadSign(std::string_view text, size_t& i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

// Exact powers of ten up to 1e22; beyond that a rounding step does not matter for a script.
double PowerOfTen(int exponent) {
  double result = 1.0;
  double base = 10.0;
  // Squares the base once per bit: for 5 (binary 101) the result takes in 10 and then 10^4.
  for (int e = exponent; e > 0; e >>= 1) {
    if (e & 1) result *= base;
    base *= base;
  }
  return result;
}

}  // namespace

int ReadScriptInteger(std::string_view text) {
  size_t i = 0;
  const bool negative = ReadSign(text, i);
  int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap is one above INT_MAX so that "-2147483648" still comes out as INT_MIN.
    if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;  // saturate, never overflow
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double ReadScriptDecimal(std::string_view text) {
  size_t i = 0;
  const bool negative = ReadSign(text, i);

  // Mantissa: keep up to 19 significant digits; the rest only move the decimal point.
  uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  bool anyDigit = false;
  auto takeDigit = [&](char c, bool afterPoint) {
    anyDigit = true;
    // Nineteen digits always fit in 64 bits. Leading zeros do not count: "0.005" ends with
    // mantissa 5 and exponent -3.
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (mantissa != 0) ++significant;
      if (afterPoint) --exponent;
    } else if (!afterPoint) {
      ++exponent;
    }
  };
  for (; i < text.size() && IsDigit(text[i]); ++i) takeDigit(text[i], false);
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) takeDigit(text[i], true);
  }
  if (!anyDigit) return 0.0;

  // Exponent, only when digits follow the 'e' (with an optional sign).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // A separate index, so that "2e" or "2e+" simply reads as 2.
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      int written = 0;
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        // Stops growing at six digits, which keeps `written` from overflowing.
        if (written < 100000) written = written * 10 + (text[j] - '0');
      }
      exponent += negativeExponent ? -written : written;
    }
  }

  double value = static_cast<double>(mantissa);
  // Zero is left out because a huge exponent makes the power infinite, and zero times infinity is
  // not a number.
  if (mantissa != 0) {
    if (exponent > 400) value = HUGE_VAL;
    else if (exponent < -400) value = 0.0;
    else if (exponent >= 0) value *= PowerOfTen(exponent);
    else value /= PowerOfTen(-exponent);
  }
  return negative ? -value : value;
}
