#pragma once
// Whether the texts of open popup menus fit the widths the menus measured for
// their items. Drawn with the test font, every glyph is a solid block of the
// menu's text colour, so a text runs to the end of its item exactly when it
// was cut there.

#include <windows.h>
#include <win/testing.h>

#include <string>
#include <vector>

namespace VRQTest {

// The items (as "level N item M") of the open popups whose text reaches the
// right end of the item, or of the item's text area before a sub-menu arrow.
std::vector<std::string> menuTextsCut(const win::MenuLoopControl& menu);
// The same for the tracked menu and each of its sub-menus in turn, opened
// as a user opens them.
std::vector<std::string> menuTextsCutInAllLevels(win::MenuLoopControl& menu);

}  // namespace VRQTest
