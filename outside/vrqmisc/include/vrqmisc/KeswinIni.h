#pragma once
// The client's own configuration: Keswin.ini in the installation folder. Every
// setting has a getter and a documented default (KeswinIniSettings.def); a
// missing file, a missing key or a value that does not read as its kind
// leaves the default. Values are never traced: some are key material.

#include <string>
#include <string_view>
#include <vector>

#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Data {

class KeswinIni {
 public:
  static KeswinIni& instance();

  KeswinIni();
  KeswinIni(const KeswinIni&) = delete;
  KeswinIni& operator=(const KeswinIni&) = delete;
  ~KeswinIni();

  // Reads the file over the defaults; false (and the defaults kept) when the
  // file cannot be read. Lines that are not a section, a key=value pair, a
  // comment or blank are skipped and counted (getBadLineCount).
  bool readKeswinIniFile(const std::wstring& path);
  // The same from text already in memory (UTF-8, an optional byte-order mark).
  void readKeswinIniText(std::string_view text);
  // Back to every default.
  void reset();
  int getBadLineCount() const { return badLines_; }

  // The full user-agent version, "major.minor.revision.build"; the build
  // version until the configuration sets another.
  std::wstring getUserAgentVersionNumber() const;
  // The same without its build part: everything before the third dot.
  std::wstring getUserAgentVersionNumberNoBuild() const;
  void setUserAgentVersionNumber(const std::wstring& version);

  // The SIP resend configuration for a connection speed named "low", "med"
  // or "hi"; any other name gives the low one.
  std::string getSipResendConfig(const std::string& speed) const;
  // Settings some callers read under another name.
  bool isClearPrivateDataEnabled() const { return clearPrivateDataEnabled(); }
  bool getAllowAutoSignIn() const { return allowAutoSignIn; }
  bool usePAssertedIdentity() const { return getUsePAssertedIdentity(); }
  // Above 0: answer calls automatically; 2: also hang up 5 seconds later.
  int getAutoAnswer() const { return getSIPAutoAnswer(); }
  bool getCallWaitingToneOnce() const { return getUseSingleBuzzCwt(); }
  bool imEnabled() const { return isIMEnabled(); }
  bool collabEnabled() const { return isCollabEnabled(); }
  // How long the pickup lists keep an ad-hoc offer, in seconds.
  int getPickupListTimeout() const { return getCallPickupTimeout(); }
  // Presence is shown with the extended set of states (one picture per
  // predefined note) rather than the basic five: the extended-presence flag.
  bool isExtendedPresence() const { return extendedPresence_; }
  void setExtendedPresence(bool on) { extendedPresence_ = on; }

  // The file as shipped: every setting with its default and what it does.
  static std::string defaultIniText();

#define KESWIN_TYPE_Bool bool
#define KESWIN_TYPE_Int int
#define KESWIN_TYPE_WText std::wstring
#define KESWIN_TYPE_Text std::string
#define KESWIN_TYPE_List std::vector<std::wstring>
#define KESWIN_TYPE_Secret WipedString
// Where each kind keeps its value: a flag is its own public member.
#define KESWIN_FIELD_Flag(name) name
#define KESWIN_FIELD_Bool(name) name##_
#define KESWIN_FIELD_Int(name) name##_
#define KESWIN_FIELD_WText(name) name##_
#define KESWIN_FIELD_Text(name) name##_
#define KESWIN_FIELD_List(name) name##_
#define KESWIN_FIELD_Secret(name) name##_
#define KESWIN_TYPE_Flag bool
// A getter for each setting but the flags, which are public members.
#define KESWIN_GETTER_Bool(getter) \
  bool getter() const { return getter##_; }
#define KESWIN_GETTER_Int(getter) \
  int getter() const { return getter##_; }
#define KESWIN_GETTER_WText(getter) \
  std::wstring getter() const { return getter##_; }
#define KESWIN_GETTER_Text(getter) \
  std::string getter() const { return getter##_; }
#define KESWIN_GETTER_List(getter) \
  std::vector<std::wstring> getter() const { return getter##_; }
#define KESWIN_GETTER_Secret(getter) \
  WipedString getter() const { return getter##_; }
#define KESWIN_GETTER_Flag(getter)
#define KESWIN_SETTING(kind, getter, section, key, def, comment) KESWIN_GETTER_##kind(getter)
#include "vrqmisc/KeswinIniSettings.def"
#undef KESWIN_SETTING

  // The flags, read directly (the extended-presence flag selects the
  // presence images).
#define KESWIN_MEMBER_Flag(name) bool name = false;
#define KESWIN_MEMBER_Bool(name)
#define KESWIN_MEMBER_Int(name)
#define KESWIN_MEMBER_WText(name)
#define KESWIN_MEMBER_Text(name)
#define KESWIN_MEMBER_List(name)
#define KESWIN_MEMBER_Secret(name)
#define KESWIN_SETTING(kind, getter, section, key, def, comment) KESWIN_MEMBER_##kind(getter)
#include "vrqmisc/KeswinIniSettings.def"
#undef KESWIN_SETTING

 private:
  struct Setting;
  static const Setting* settings(std::size_t& count);
  void assignDefaults();

  std::wstring userAgentVersionNumber_;
  int badLines_ = 0;
#define KESWIN_STORE_Flag(name)
#define KESWIN_STORE_Bool(name) bool name##_;
#define KESWIN_STORE_Int(name) int name##_;
#define KESWIN_STORE_WText(name) std::wstring name##_;
#define KESWIN_STORE_Text(name) std::string name##_;
#define KESWIN_STORE_List(name) std::vector<std::wstring> name##_;
#define KESWIN_STORE_Secret(name) WipedString name##_;
#define KESWIN_SETTING(kind, getter, section, key, def, comment) KESWIN_STORE_##kind(getter)
#include "vrqmisc/KeswinIniSettings.def"
#undef KESWIN_SETTING
};

}  // namespace Data

// The client ini's limit of open session windows.
int getMaxInSessionWindows();
// Keswin.ini in the installation folder.
std::wstring getKeswinIniPath();

}  // namespace VRQ
