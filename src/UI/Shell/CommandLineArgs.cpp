#include "UI/Shell/CommandLineArgs.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

bool startsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

bool existsAsFile(const std::wstring& path) {
  struct stat st {};
  return ::stat(toCurrentCodePage(path).c_str(), &st) == 0;
}

void notEnoughArguments(const char* option) {
  VRQ_TRACE_ERROR("Not enough arguments when parsing " << option);
}

}  // namespace

std::wstring CommandLineArgs::optionWord(const std::wstring& argument) {
  if (argument.size() < 2) return std::wstring();
  if (argument[0] == L'-') return argument.substr(1);
  if (argument[0] == L'/' && argument.find(L'/', 1) == std::wstring::npos && !existsAsFile(argument)) {
    return argument.substr(1);
  }
  return std::wstring();
}

void CommandLineArgs::parse(int argc, const wchar_t* const* argv) {
  VRQ_TRACE_FUNCTION();
  for (int i = 1; i < argc; ++i) {
    const std::wstring word = optionWord(argv[i] != nullptr ? argv[i] : L"");
    if (word.empty()) continue;
    const bool hasNext = i + 1 < argc && argv[i + 1] != nullptr;
    if (word == L"showProfileMgr") {
      showProfileMgr_ = true;
    } else if (startsWith(word, L"mutexHandle")) {
      if (hasNext) {
        mutexHandle_ = argv[++i];
      } else {
        notEnoughArguments("mutexHandle");
      }
    } else if (startsWith(word, L"mutexProcessId")) {
      if (hasNext) {
        mutexProcessId_ = argv[++i];
      } else {
        notEnoughArguments("mutexProcessId");
      }
    } else if (word == L"Register") {
      register_ = true;
    } else if (word == L"alreadyRunning") {
      alreadyRunning_ = true;
    } else if (startsWith(word, L"createprofile")) {
      parseCreateProfile(word);
    } else if (startsWith(word, L"profile")) {
      // A complete createprofile has named the profile already; the next
      // argument then stays an argument of its own.
      if (createProfile_) continue;
      if (hasNext) {
        profileName_ = argv[++i];
      } else {
        notEnoughArguments("profile");
      }
    } else if (startsWith(word, L"lcid")) {
      parseLcid(word);
    } else if (startsWith(word, L"noOlvaran")) {
      noOlvaran_ = true;
    }
  }
}

void CommandLineArgs::parseCreateProfile(const std::wstring& word) {
  const std::size_t colon = word.find(L':');
  if (colon == std::wstring::npos) return;
  const std::vector<std::wstring> fields = tokenizeString(word.substr(colon + 1), L",");
  if (fields.size() < 5) {
    notEnoughArguments("createprofile");
    return;
  }
  createProfile_ = true;
  profileName_ = fields[0];
  userName_ = fields[1];
  domain_ = fields[2];
  udpPort_ = fields[3];
  proxyAddress_ = fields[4];
  if (fields.size() > 5) connectionSpeed_ = fields[5];
  if (fields.size() > 6) tlsPort_ = fields[6];
  if (fields.size() > 7) tcpPort_ = fields[7];
}

void CommandLineArgs::parseLcid(const std::wstring& word) {
  const std::size_t equals = word.find(L'=');
  if (equals == std::wstring::npos) {
    notEnoughArguments("lcid");
    return;
  }
  long value = 0;
  bool converted = stringToLong(toCurrentCodePage(word.substr(equals + 1)), &value, 16);
  // The locale id is 32 bits: a larger number is clamped and does not count.
  if (value > INT32_MAX || value < INT32_MIN) {
    value = value > INT32_MAX ? INT32_MAX : INT32_MIN;
    converted = false;
  }
  lcid_ = static_cast<int32_t>(value);
  if (converted) {
    lcidGiven_ = true;
  } else {
    VRQ_TRACE_ERROR("Problem converting " << "lcid" << " parameter");
  }
}

}  // namespace VRQ
