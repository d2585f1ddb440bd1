#pragma once
// The client's command-line options, parsed once at the start of start-up. A
// wrong option never stops the program: it is logged and otherwise ignored.

#include <cstdint>
#include <string>

namespace VRQ {

class CommandLineArgs {
 public:
  // argv[0], the program itself, is never an option. An argument is an option
  // when it begins with "-", or with "/" where it cannot be a path (see
  // optionWord).
  void parse(int argc, const wchar_t* const* argv);

  bool showProfileMgr() const { return showProfileMgr_; }
  bool registerServer() const { return register_; }
  bool alreadyRunning() const { return alreadyRunning_; }
  bool createProfile() const { return createProfile_; }
  const std::wstring& userName() const { return userName_; }
  const std::wstring& domain() const { return domain_; }
  const std::wstring& tlsPort() const { return tlsPort_; }
  const std::wstring& tcpPort() const { return tcpPort_; }
  const std::wstring& udpPort() const { return udpPort_; }
  const std::wstring& proxyAddress() const { return proxyAddress_; }
  const std::wstring& connectionSpeed() const { return connectionSpeed_; }
  const std::wstring& profileName() const { return profileName_; }
  int32_t lcid() const { return lcid_; }
  bool lcidGiven() const { return lcidGiven_; }
  const std::wstring& mutexHandle() const { return mutexHandle_; }
  const std::wstring& mutexProcessId() const { return mutexProcessId_; }
  bool noOlvaran() const { return noOlvaran_; }

  // The option word of an argument (without its prefix), or empty when the
  // argument is no option. "/" introduces an option only when the argument
  // holds no further "/" and names no existing file, so a path given as a
  // value is never taken for an option.
  static std::wstring optionWord(const std::wstring& argument);

  // True when an argument after the program's own asks for the list of
  // options ("--help", "-help", "-h", "-?" or "/?"); the client then prints
  // helpText() and ends before it starts anything.
  static bool asksForHelp(int argc, const wchar_t* const* argv);
  // The options and the environment variables the client reads, for a
  // terminal.
  static const char* helpText();

 private:
  void parseCreateProfile(const std::wstring& word);
  void parseLcid(const std::wstring& word);

  bool showProfileMgr_ = false;
  bool register_ = false;
  bool alreadyRunning_ = false;
  bool createProfile_ = false;
  std::wstring userName_;
  std::wstring domain_;
  std::wstring tlsPort_;
  std::wstring tcpPort_;
  std::wstring udpPort_;
  std::wstring proxyAddress_;
  std::wstring connectionSpeed_;
  std::wstring profileName_;
  int32_t lcid_ = 0;
  bool lcidGiven_ = false;
  std::wstring mutexHandle_;
  std::wstring mutexProcessId_;
  bool noOlvaran_ = false;
};

}  // namespace VRQ
