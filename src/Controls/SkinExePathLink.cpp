#include "Controls/SkinExePathLink.h"

#include <mutex>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/ProcessWrapper.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Controls/PropertyTable.h"

namespace VRQ {
namespace UI {

namespace {

std::mutex& starterMutex() {
  static std::mutex m;
  return m;
}

SkinExePathLink::ProcessStarter& currentStarter() {
  static SkinExePathLink::ProcessStarter starter;
  return starter;
}

// No event handler and no queue: nobody hears of the program afterwards,
// and the program outlives the wrapper.
bool startWithProcessWrapper(const std::string& path, const std::list<std::string>& args) {
  ProcessWrapper wrapper(nullptr, nullptr);
  return wrapper.start(path, args, false, true);
}

}  // namespace

SkinExePathLink::ProcessStarter SkinExePathLink::setProcessStarter(ProcessStarter starter) {
  std::lock_guard<std::mutex> lock(starterMutex());
  ProcessStarter previous = currentStarter();
  currentStarter() = std::move(starter);
  return previous;
}

SkinExePathLink::SkinExePathLink(BaseStringInterpreter* linkInterpreter, IExeLauncherEvents* errorEvent)
    : SkinRedirectionControl(linkInterpreter), errorEvent_(errorEvent) {}

std::wstring SkinExePathLink::expandNameOnlyExePath(const std::wstring& path) {
  // A slash makes a path too: POSIX paths are accepted where the skins
  // would write backslashes.
  if (path.find_first_of(L"{}\\/") != std::wstring::npos) return path;
  return getInstallationPath() + L"/bin/" + path;
}

void SkinExePathLink::OnActivate(std::wstring link) {
  VRQ_TRACE_FUNCTION_ARGS("link=" << link);
  const std::wstring::size_type tilde = link.find(L'~');
  if (tilde == std::wstring::npos)
    launchExe(link, std::wstring());
  else
    launchExe(link.substr(0, tilde), link.substr(tilde + 1));
}

void SkinExePathLink::launchExe(const std::wstring& path, const std::wstring& params) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path << " params=" << params);
  // The parameters become an argument vector: nothing of them reaches a
  // shell, so a tag's value cannot add commands or redirections.
  std::list<std::string> args;
  const std::wstring trimmed = trim(params);
  if (!trimmed.empty())
    for (const std::wstring& piece : tokenizeString(trimmed, L" ")) args.push_back(toCurrentCodePage(piece));

  ProcessStarter starter;
  {
    std::lock_guard<std::mutex> lock(starterMutex());
    starter = currentStarter();
  }
  const std::string program = toCurrentCodePage(path);
  const bool started = starter ? starter(program, args) : startWithProcessWrapper(program, args);
  if (started) return;
  if (errorEvent_ == nullptr) {
    VRQ_ASSERT(errorEvent_ != NULL);
    return;
  }
  errorEvent_->onLaunchFailed(path);
}

void SkinExePathLink::getProperty(const std::wstring& name, std::wstring& value) {
  static const PropertyTable<SkinExePathLink, PropertyResult> table{
      {L"exepath", [](SkinExePathLink& s, const std::wstring&, PropertyResult value) { value = s.redirectionLink_; }},
      {L"exeparams", [](SkinExePathLink& s, const std::wstring&, PropertyResult value) { value = s.exeParams_; }},
  };
  if (!table.dispatch(*this, name, value)) SkinRedirectionControl::getProperty(name, value);
}

void SkinExePathLink::setProperty(const std::wstring& name, const std::wstring& value) {
  static const PropertyTable<SkinExePathLink> table{
      {L"exepath",
       [](SkinExePathLink& s, PropertyValue, PropertyValue value) {
         s.redirectionLink_ = expandNameOnlyExePath(value);
         if (!s.exeParams_.empty()) s.redirectionLink_ += L"~" + s.exeParams_;
       }},
      {L"exeparams",
       [](SkinExePathLink& s, PropertyValue, PropertyValue value) {
         s.exeParams_ = value;
         if (!s.redirectionLink_.empty()) s.redirectionLink_ += L"~" + value;
       }},
  };
  if (!table.dispatch(*this, name, value)) SkinRedirectionControl::setProperty(name, value);
}

void SkinExePathLink::resetProperties() {
  SkinRedirectionControl::resetProperties();
  exeParams_.clear();
}

}  // namespace UI
}  // namespace VRQ
