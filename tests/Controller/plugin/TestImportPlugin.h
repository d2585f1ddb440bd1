#pragma once
// What the test import plug-in shares with the tests that load it.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "vrqimport/ImportContactsApi.h"

struct TestImportPluginState {
  std::mutex mutex;
  // What readContacts delivers and answers.
  std::vector<VRQ::ImportContacts::ImportedContact> contacts;
  std::wstring error;
  bool result = true;
  // While set, readContacts waits (a run that is under way).
  bool hold = false;
  std::condition_variable released;
  // Each call, with the thread it came on.
  std::vector<std::pair<std::string, std::thread::id>> calls;
  std::vector<std::wstring> paths;
};

typedef TestImportPluginState* (*TestImportPluginFn)();
