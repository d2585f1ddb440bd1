/*
 * Splits Windows-style command lines into arguments, and quotes and joins arguments so that they
 * split back the same. The program name follows simpler rules than the rest: quotes only switch
 * quoting on and off, and backslashes are plain. takeArgument and quoteArgument mirror each other,
 * so a change to one needs the matching change in the other.
 */
#include <kernel/cmdline.h>

namespace win {

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::size_t skipBlanks(const std::wstring& s, std::size_t i) {
  while (i < s.size() && isBlank(s[i])) ++i;
  return i;
}

// One argument after the program, from `i`; leaves `i` after it.
std::wstring takeArgument(const std::wstring& s, std::size_t& i) {
  std::wstring arg;
  bool quoted = false;
  while (i < s.size()) {
    const wchar_t c = s[i];
    if (c == L'\\') {
      std::size_t count = 0;
      while (i < s.size() && s[i] == L'\\') {
        ++count;
        ++i;
      }
      // Before a quote, each pair of backslashes gives one. An odd one left over makes the quote
      // literal, so three and a quote give \"; after an even count the quote is left for the next
      // turn, where it switches quoting.
      if (i < s.size() && s[i] == L'"') {
        arg.append(count / 2, L'\\');
        if (count % 2 == 1) {
          arg += L'"';
          ++i;
        }
      } else {
        arg.append(count, L'\\');
      }
    } else if (c == L'"') {
      // A doubled quote inside quotes is one literal quote, and quoting goes on: "a""b" gives a"b.
      if (quoted && i + 1 < s.size() && s[i + 1] == L'"') {
        arg += L'"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else if (isBlank(c) && !quoted) {
      break;
    } else {
      arg += c;
      ++i;
    }
  }
  return arg;
}

void appendArguments(const std::wstring& s, std::size_t i, std::vector<std::wstring>& out) {
  // Each call starts on a non-blank character and so moves forward, which ends the loop. A bare ""
  // yields an empty argument.
  for (i = skipBlanks(s, i); i < s.size(); i = skipBlanks(s, i)) out.push_back(takeArgument(s, i));
}

}  // namespace

std::vector<std::wstring> splitCommandLine(const std::wstring& commandLine) {
  std::vector<std::wstring> out;
  std::size_t i = skipBlanks(commandLine, 0);
  if (i == commandLine.size()) return out;
  std::wstring program;
  bool quoted = false;
  for (; i < commandLine.size(); ++i) {
    const wchar_t c = commandLine[i];
    if (c == L'"') {
      quoted = !quoted;
    } else if (isBlank(c) && !quoted) {
      break;
    } else {
      program += c;
    }
  }
  out.push_back(program);
  appendArguments(commandLine, i, out);
  return out;
}

std::vector<std::wstring> splitArguments(const std::wstring& parameters) {
  std::vector<std::wstring> out;
  appendArguments(parameters, 0, out);
  return out;
}

std::wstring quoteArgument(const std::wstring& arg) {
  // An empty argument needs quotes, or it would vanish when split.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only before a quote.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

std::wstring joinCommandLine(const std::vector<std::wstring>& args) {
  std::wstring out;
  if (args.empty()) return out;
  std::wstring program;
  // Quotes are dropped because the program name has no way to escape them.
  for (wchar_t c : args[0])
    if (c != L'"') program += c;
  if (program.empty() || program.find_first_of(L" \t") != std::wstring::npos)
    out = L"\"" + program + L"\"";
  else
    out = program;
  for (std::size_t i = 1; i < args.size(); ++i) out += L" " + quoteArgument(args[i]);
  return out;
}

}  // namespace win
