#pragma once
// The installer's command-line properties and its conditions.

#include <map>
#include <string>

namespace msi {

// The properties of an installer command line: NAME=VALUE pairs, values in
// double quotes ("" inside them for one). False when it does not parse.
bool parseCommandLine(const std::wstring& text, std::map<std::wstring, std::wstring>& properties);

// Whether a component or action condition holds for the properties; one
// that does not parse holds nowhere.
bool evaluateCondition(const std::wstring& condition, const std::map<std::wstring, std::wstring>& properties);

}  // namespace msi
