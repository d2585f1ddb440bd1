#pragma once
// The face of every skinned component (control, container or top-level
// window) towards the skin manager.

#include <string>

#include <win/base.h>

namespace VRQ {
namespace Skin {

class ISkinWindow {
 public:
  virtual ~ISkinWindow() = default;

  // A look property's current value, where the component can read it back;
  // otherwise `value` is left untouched.
  virtual void getProperty(const std::wstring& name, std::wstring& value) = 0;
  // Applies one look property; a name or value the component refuses throws
  // a member of the SkinningException family.
  virtual void setProperty(const std::wstring& name, const std::wstring& value) = 0;
  // Applies one layout property of the child `childID`; a top-level window
  // applies it to itself (the skin manager passes -1 then).
  virtual void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) = 0;
  virtual void resetProperties() = 0;
  virtual void setBounds(int x, int y, int width, int height) = 0;
  virtual void getBounds(int& x, int& y, int& width, int& height) = 0;
  virtual COLORREF getBackgroundColor() = 0;
  virtual int getID() = 0;
  // Once after the whole description of the window has been applied.
  virtual void doneSkinning() = 0;
};

}  // namespace Skin
}  // namespace VRQ
