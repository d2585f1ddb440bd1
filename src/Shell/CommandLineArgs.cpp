/*
 * Turns the program's arguments into stored option values. parse walks them once from index 1,
 * strips the prefix with optionWord and compares the rest, case-sensitively, with the known names.
 * Some options consume the next argument as their value, while createprofile and lcid carry theirs
 * in the same word. Unknown words are skipped without a trace. asksForHelp is a separate scan that
 * changes no state, so it can run before parse.
 */
#include "Shell/CommandLineArgs.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

// A text shorter than the prefix does not match, because compare clamps the length and then finds
// the lengths unequal. Only the beginning counts, so lcid=409 matches lcid.
bool startsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

// A directory counts too, as stat succeeds for it.
bool existsAsFile(const std::wstring& path) {
  struct stat st {};
  return ::stat(toCurrentCodePage(path).c_str(), &st) == 0;
}

void notEnoughArguments(const char* option) {
  VRQ_TRACE_ERROR("Not enough arguments when parsing " << option);
}

}  // namespace

// Both -lcid=409 and /lcid=409 give lcid=409, the second only while no file has that path.
// /home/ann is rejected by its second slash, and a lone dash or slash by the length test. Only one
// dash is stripped, so --help becomes -help, which parse does not know.
std::wstring CommandLineArgs::optionWord(const std::wstring& argument) {
  if (argument.size() < 2) return std::wstring();
  if (argument[0] == L'-') return argument.substr(1);
  if (argument[0] == L'/' && argument.find(L'/', 1) == std::wstring::npos && !existsAsFile(argument)) {
    return argument.substr(1);
  }
  return std::wstring();
}

// Looks at arguments that parse would consume as values too, so -profile -h also asks for help.
bool CommandLineArgs::asksForHelp(int argc, const wchar_t* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    const std::wstring argument = argv[i];
    if (argument == L"--help" || argument == L"-help" || argument == L"-h" || argument == L"-?" ||
        argument == L"/?") {
      return true;
    }
  }
  return false;
}

const char* CommandLineArgs::helpText() {
  return "usage: quenby [option...]\n"
         "\n"
         "Options (an option begins with \"-\"; \"/\" works too where it cannot be a path):\n"
         "  -createprofile:NAME,USER,DOMAIN,UDPPORT,PROXY[,SPEED[,TLSPORT[,TCPPORT]]]\n"
         "                      create the profile NAME (a full path puts it in that folder)\n"
         "                      for USER at DOMAIN through PROXY, and sign in with it\n"
         "  -profile NAME        start with the profile NAME (created when it does not exist)\n"
         "  -showProfileMgr      show the profile manager even when a profile is named\n"
         "  -lcid=HEX            use the language of this Windows locale id (-lcid=409: English)\n"
         "  -alreadyRunning      hand over to the running client and end\n"
         "  -Register            register the automation server and end\n"
         "  -noOlvaran           do not start the update launcher at start-up\n"
         "  -mutexHandle H -mutexProcessId PID\n"
         "                      end the client when process PID releases its mutex H\n"
         "  --help, -h           print this list and end\n"
         "\n"
         "Environment:\n"
         "  DISPLAY              the X11 screen the windows appear on\n"
         "  QUENBY_DISPLAY       x11, or headless for a run without a screen\n"
         "  QUENBY_HOME          the per-user folder (profiles, preferences, logs)\n"
         "  QUENBY_SCENARIO      the simulated service's scenario file (default: the demo)\n"
         "  QUENBY_CLIENT_INI    a client ini whose settings override the installation's\n"
         "                      Keswin.ini for this run (that file stays as it is)\n"
         "  VRQ_TRACE_CHANNELS   trace channels written to standard error\n"
         "  QUENBY_VIDEO_NO_CAMERA  1: no camera for the video settings (receive only)\n"
         "\n"
         "Without an X server, start it under a virtual one:  xvfb-run -a quenby\n";
}

void CommandLineArgs::parse(int argc, const wchar_t* const* argv) {
  VRQ_TRACE_FUNCTION();
  for (int i = 1; i < argc; ++i) {
    const std::wstring word = optionWord(argv[i] != nullptr ? argv[i] : L"");
    if (word.empty()) continue;
    // A null entry counts as a missing value, just like the end of the list.
    const bool hasNext = i + 1 < argc && argv[i + 1] != nullptr;
    if (word == L"showProfileMgr") {
      showProfileMgr_ = true;
    } else if (startsWith(word, L"mutexHandle")) {
      if (hasNext) {
        // Advancing i consumes the value, so the loop does not read it as an option even when it
        // begins with a dash.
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

// The word createprofile:Work,ann,example.com,5060,proxy has just the five required fields; speed
// and the other ports then keep what they had. Nothing is stored before the count is checked, so a
// shorter list leaves the members untouched.
void CommandLineArgs::parseCreateProfile(const std::wstring& word) {
  const std::size_t colon = word.find(L':');
  if (colon == std::wstring::npos) return;
  const std::vector<std::wstring> fields = tokenizeString(word.substr(colon + 1), L",");
  if (fields.size() < 5) {
    notEnoughArguments("createprofile");
    return;
  }
  createProfile_ = true;
  // Replaces a name given earlier with -profile; a later -profile is ignored in turn.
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
  // Base 16: lcid=409 gives 0x409, which is 1033.
  bool converted = stringToLong(toCurrentCodePage(word.substr(equals + 1)), &value, 16);
  // The locale id is 32 bits: a larger number is clamped and does not count.
  if (value > INT32_MAX || value < INT32_MIN) {
    // Reached only where long is wider than 32 bits: 80000000 reads as 2147483648, is stored as
    // 2147483647 and does not set lcidGiven_.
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
