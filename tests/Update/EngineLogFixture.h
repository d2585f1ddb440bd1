#pragma once
// A scratch folder with the engine's log in it, installed for the test and
// removed after, so that tests can read what the engine logged.

#include <gtest/gtest.h>

#include <string>

#include "Update/Logger.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace UpdateTest {

class WithEngineLog : public ::testing::Test {
 protected:
  WithEngineLog() { ASUScriptEngine::initLogger(folder_.file("update.log")); }
  ~WithEngineLog() override {
    delete ASUScriptEngine::logger;
    ASUScriptEngine::logger = nullptr;
  }
  std::string log() const { return VRQTest::readFile(folder_.file("update.log")); }
  std::string p(const std::string& name) const { return folder_.file(name); }
  std::wstring w(const std::string& name) const { return folder_.wfile(name); }

  VRQTest::ScratchFolder folder_;
};

}  // namespace UpdateTest
