#pragma once
// A skinned link that starts a program with parameters. Its link text is
// the program path, optionally followed by "~" and the parameters; tags in
// either part are resolved at the click. A program that cannot be started
// is reported to the launcher-event sink.

#include <functional>
#include <list>
#include <string>

#include "Skin/IExeLauncherEvents.h"
#include "Controls/SkinRedirectionControl.h"

namespace VRQ {
namespace UI {

class SkinExePathLink : public SkinRedirectionControl {
 public:
  typedef UI::IExeLauncherEvents IExeLauncherEvents;
  // Starts a program from its path and argument vector (system code page);
  // true when it started.
  typedef std::function<bool(const std::string& path, const std::list<std::string>& args)> ProcessStarter;

  // Both may be null.
  SkinExePathLink(BaseStringInterpreter* linkInterpreter, IExeLauncherEvents* errorEvent);

  void OnActivate(std::wstring link) override;
  // Starts the program with the parameters split at every blank.
  void launchExe(const std::wstring& path, const std::wstring& params);
  // A bare program name stands for the program in the installation's "bin"
  // folder; anything that looks like a path stays as it is.
  static std::wstring expandNameOnlyExePath(const std::wstring& path);

  // Replaces how programs are started (tests record the starts); an empty
  // starter restores the process wrapper. Returns the previous one.
  static ProcessStarter setProcessStarter(ProcessStarter starter);

  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;

 private:
  std::wstring exeParams_;
  IExeLauncherEvents* errorEvent_;
};

}  // namespace UI
}  // namespace VRQ
