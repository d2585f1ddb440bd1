#pragma once
// The main window's dock area: a container whose first child, the docked
// view's window, always fills it.

#include "UI/Components/SkinContainer.h"

namespace VRQ {
namespace UI {

class MainWindowDockContainer : public SkinContainer {
 public:
  void setBounds(int x, int y, int width, int height) override;
};

}  // namespace UI
}  // namespace VRQ
