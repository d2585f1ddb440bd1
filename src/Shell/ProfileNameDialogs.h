#pragma once
// The two prompts of the profile manager for a profile name.

#include <afxwin.h>

#include <string>

namespace VRQ {
namespace UI {

class NewProfileDialog : public CDialog {
 public:
  enum { IDD = 130 };
  explicit NewProfileDialog(CWnd* parent);
  // The name typed, as typed; set when the dialog ends with IDOK.
  std::wstring name_;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

class RenameProfileDialog : public CDialog {
 public:
  enum { IDD = 131 };
  // Owned by the profile manager, it takes the keyboard from it.
  explicit RenameProfileDialog(const std::wstring& oldName, CWnd* parent = nullptr);
  std::wstring oldName_;
  // The new name typed (the edit does not start with the old one).
  std::wstring newName_;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// Makes the three templates of the profile manager known (once).
void registerProfileDialogTemplates(const wchar_t* profileManagerClass);

}  // namespace UI
}  // namespace VRQ
