#pragma once
// The prompts through which the LDAP preference group asks the user for an
// address book (name, server, port, search base) or its credentials (user
// name and password): small dialogs in the manner of the profile manager's.

#include <afxwin.h>

#include <string>

#include "vrqdata/LDAPPrefs.h"

namespace VRQ {
namespace UI {

class LDAPAddressBookDialog : public CDialog {
 public:
  enum { IDD = 140, NAME = 1101, SERVER = 1102, PORT = 1103, SEARCH_BASE = 1104 };
  LDAPAddressBookDialog(const Data::LDAPConfig& config, bool adding);
  Data::LDAPConfig config_;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  [[noreturn]] void refuse(CDataExchange* pDX, int field, const wchar_t* message);
  bool adding_;
};

class LDAPCredentialsDialog : public CDialog {
 public:
  enum { IDD = 141, USER_NAME = 1111, PASSWORD = 1112 };
  explicit LDAPCredentialsDialog(const Data::LDAPCredentials& credentials);
  ~LDAPCredentialsDialog() override;
  Data::LDAPCredentials credentials_;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// The editor the client installs on the LDAP preference group.
class LDAPEntryEditor : public Data::LDAPPrefs::IEntryEditor {
 public:
  LDAPEntryEditor();
  bool editAddressBook(Data::LDAPConfig& config, bool adding) override;
  bool editCredentials(Data::LDAPCredentials& credentials) override;
};

}  // namespace UI
}  // namespace VRQ
