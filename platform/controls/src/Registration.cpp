/*
 * Registers the window classes of the built-in controls, one function per class. The once flag
 * lets callers ask repeatedly: later calls do nothing, and a call from another thread waits for
 * the first to finish.
 */
#include <controls/Controls.h>

#include <mutex>

#include "Registration.h"

namespace controls {

void registerClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    detail::registerStaticClass();
    detail::registerButtonClass();
    detail::registerEditClass();
    detail::registerListBoxClass();
    detail::registerComboBoxClass();
    detail::registerScrollBarClass();
    detail::registerToolTipClass();
    detail::registerHeaderClass();
    detail::registerListViewClass();
    detail::registerTreeViewClass();
    detail::registerTrackBarClass();
    detail::registerProgressClass();
    detail::registerTabClass();
    detail::registerRichEditClass();
  });
}

}  // namespace controls
