#pragma once
// Skin descriptions shared by the parser tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinEventRecorder.h"
#include "support/ScratchFolder.h"

namespace skintest {

// A parser whose events go to a recorder that reads includes and
// sub-windows in line from a scratch folder.
template <class Parser>
class ParserFixture : public testing::Test {
 protected:
  void SetUp() override {
    parser_.setEventHandler(&events_);
    parser_.setPreDefinitionHandler(&events_);
    events_.parser = &parser_;
    events_.folder = folder_.path();
  }

  VRQTest::ScratchFolder folder_;
  Parser parser_;
  SkinEventRecorder events_;
};

// Writes main.xml, which holds every element of the grammar (with an include
// of fragment.xml and a sub-window read from pane.xml), and returns the
// events a recorder that reads includes and sub-windows in line sees for it.
std::vector<std::string> writeEveryElementFixture(const VRQTest::ScratchFolder& folder);

}  // namespace skintest
