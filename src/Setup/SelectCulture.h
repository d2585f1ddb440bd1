#pragma once
// The language chooser shown before the wizard: the supported cultures under
// their own names, sorted, the current one preselected; OK gives the chosen
// culture's code.

#include <afxwin.h>

#include <map>
#include <string>

namespace VRQ {
namespace Setup {

class SelectCulture : public CDialog {
 public:
  enum { IDD = 136 };
  enum { IdLanguageList = 1001, IdInstruction = 1005 };

  explicit SelectCulture(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  std::wstring getCultureCode() const { return cultureCode_; }

 private:
  static void registerTemplate();

  std::wstring cultureCode_;
  std::map<std::wstring, std::wstring> codeToName_;
  std::map<std::wstring, std::wstring> nameToCode_;
};

}  // namespace Setup
}  // namespace VRQ
