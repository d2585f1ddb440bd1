#pragma once
// The main window's dock area: a container whose docked view's window always
// fills it, above the skin's own children of the empty area.

#include "Controls/SkinContainer.h"

namespace VRQ {
namespace UI {

class MainWindowDockContainer : public SkinContainer {
 public:
  void setBounds(int x, int y, int width, int height) override;
};

}  // namespace UI
}  // namespace VRQ
