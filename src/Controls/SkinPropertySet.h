#pragma once
// A hidden component that keeps, as text, the look properties a skin gives
// one of its elements, so a feature window can read settings that belong to
// no visible control once skinning is done. Names and values are neither
// checked nor parsed here.

#include <afxwin.h>

#include <map>
#include <string>

#include "Controls/SkinLeafControl.h"

namespace VRQ {
namespace UI {

class SkinPropertySet : public SkinLeafControl<CWnd> {
 public:
  SkinPropertySet();
  ~SkinPropertySet() override;

  // A hidden, empty child of `parentWnd` with the given control id; throws
  // CreateSkinPropertySetException when it cannot be made.
  void create(CWnd* parentWnd, int propertySetID);

  // An unknown name gives the empty string.
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // An empty name is ignored; any other name is kept with its value.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  // The set is never placed: bounds are accepted and forgotten, and it
  // answers an empty rectangle.
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;

 private:
  std::map<std::wstring, std::wstring> properties_;
};

}  // namespace UI
}  // namespace VRQ
