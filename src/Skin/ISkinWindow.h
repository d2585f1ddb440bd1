#pragma once
// The face of every skinned component (control, container or top-level
// window) towards the skin manager. Components are deleted through it.

#include <string>

#include <kernel/base.h>

namespace VRQ {
namespace Skin {

class ISkinWindow {
 public:
  virtual ~ISkinWindow() = default;

  // A look property's current value, where the component can read it back;
  // otherwise `value` is left untouched.
  virtual void getProperty(const std::wstring& name, std::wstring& value) = 0;
  // Applies one look property. An unknown name throws
  // UI::InvalidPropertyNameException, a value that does not parse
  // UI::InvalidPropertyValueException.
  virtual void setProperty(const std::wstring& name, const std::wstring& value) = 0;
  // Applies one layout property of the child `childID`. Controls that place
  // no children throw UI::NotAContainerException, a container throws
  // UI::NotAChildException for an id that is not its child; a top-level
  // window applies it to itself and ignores the id (the skin manager passes
  // -1 then).
  virtual void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) = 0;
  // The child's plain `location` and `size` at once, as those two layout
  // properties would give them, for a replay that has read their texts
  // already. False, with nothing done, where the window takes them only as
  // texts (or `childID` is not its child): they are then given as texts.
  virtual bool setLayoutPlace(int /*childID*/, const POINT& /*location*/, const SIZE& /*size*/) { return false; }
  // Whether the component was made showing this very `text` value (known by
  // its address in the replay's recording) and has not been given a text
  // since: it then takes it as given and true is answered, otherwise nothing
  // changes and the value is to be given as a property.
  virtual bool takeTextMadeWith(const std::wstring& /*value*/) { return false; }
  // Every look property back to its default; before a window is skinned again.
  virtual void resetProperties() = 0;
  // Children take their parent's client coordinates and refuse a negative
  // width or height (UI::InvalidBoundsException); frames take screen
  // coordinates. The window moves only when the rectangle changes.
  virtual void setBounds(int x, int y, int width, int height) = 0;
  virtual void getBounds(int& x, int& y, int& width, int& height) = 0;
  virtual COLORREF getBackgroundColor() = 0;
  // The control id the component was created with (a frame answers 0).
  virtual int getID() = 0;
  // Once after the whole description of the window has been applied.
  virtual void doneSkinning() {}
};

}  // namespace Skin
}  // namespace VRQ
