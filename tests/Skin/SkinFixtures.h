#pragma once
// Skin descriptions shared by the parser tests.

#include <string>
#include <vector>

namespace VRQTest {
class ScratchFolder;
}

namespace skintest {

// Writes main.xml, which holds every element of the grammar (with an include
// of fragment.xml and a sub-window read from pane.xml), and returns the
// events a recorder that reads includes and sub-windows in line sees for it.
std::vector<std::string> writeEveryElementFixture(const VRQTest::ScratchFolder& folder);

}  // namespace skintest
