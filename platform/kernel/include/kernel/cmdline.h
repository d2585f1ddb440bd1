#pragma once
// One command line to an argument vector and back, by the argument rules
// that programs of the original platform apply to their command line:
// blanks and tabs separate arguments, double quotes group, a backslash
// escapes a quote only, and the first argument (the program) knows no
// escapes. joinCommandLine quotes so that splitCommandLine gives back
// exactly the vector it was given (quotes cannot appear in the program).

#include <string>
#include <vector>

namespace win {

std::vector<std::wstring> splitCommandLine(const std::wstring& commandLine);
std::wstring joinCommandLine(const std::vector<std::wstring>& args);
// The arguments after the program, as in the parameters of a shell execute.
std::vector<std::wstring> splitArguments(const std::wstring& parameters);
std::wstring quoteArgument(const std::wstring& arg);

}  // namespace win
