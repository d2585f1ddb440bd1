#pragma once
// The client's own configuration (Keswin.ini beside the installation). Only
// the settings the program reads so far are here.

#include <string>

namespace VRQ {
namespace Data {

class KeswinIni {
 public:
  static KeswinIni& instance();

  KeswinIni();
  KeswinIni(const KeswinIni&) = delete;
  KeswinIni& operator=(const KeswinIni&) = delete;

  // The full user-agent version, "major.minor.revision.build"; the build
  // version until the configuration sets another.
  std::wstring getUserAgentVersionNumber() const;
  // The same without its build part: everything before the third dot.
  std::wstring getUserAgentVersionNumberNoBuild() const;
  void setUserAgentVersionNumber(const std::wstring& version);

  // Presence is shown with the extended set of states (one picture per
  // predefined note) rather than the basic five; off unless set.
  bool isExtendedPresence() const { return extendedPresence_; }
  void setExtendedPresence(bool on) { extendedPresence_ = on; }

 private:
  std::wstring userAgentVersionNumber_;
  bool extendedPresence_ = false;
};

}  // namespace Data
}  // namespace VRQ
