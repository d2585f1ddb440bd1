#pragma once
// A world for one installer run: a fresh home (the registry store and the
// machine folder live there), a package with its source tree, a prefix to
// install into, and what the external handler received.

#include <gtest/gtest.h>
#include <msi.h>

#include <map>
#include <string>
#include <vector>

#include "platform/msi/MsiPackages.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace MsiTest {

struct Message {
  UINT kind;
  UINT flags;
  std::wstring text;
};

// Records every message; answers IDCANCEL to the progress message numbered
// `cancelAt` (from 1), 1 otherwise.
struct Recorder {
  std::vector<Message> messages;
  int progressSeen = 0;
  int cancelAt = 0;
  static int WINAPI handler(LPVOID context, UINT type, LPCWSTR text);
};

// Every file below `folder` (relative name -> content); folders as "name/".
std::map<std::string, std::string> tree(const std::string& folder);

class MsiRun : public ::testing::Test {
 protected:
  MsiRun();
  ~MsiRun() override;
  std::wstring package() const;
  std::wstring installDir() const;
  // INSTALLDIR and the given properties.
  UINT install(const std::string& properties = "");
  std::wstring registryText(HKEY root, const wchar_t* key, const wchar_t* name);
  DWORD registryNumber(HKEY root, const wchar_t* key, const wchar_t* name);

  VRQTest::ScopedQuenbyHome home_;
  VRQTest::ScratchFolder source_;
  VRQTest::ScratchFolder prefix_;
  Recorder recorder_;
};

}  // namespace MsiTest
