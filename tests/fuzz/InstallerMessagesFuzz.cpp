// Arbitrary text as the installer's progress, common-data and action-start
// messages: the parsers answer something for every text, call the page at
// most once, and never read past the text.

#include <cstddef>
#include <cstdint>
#include <string>

#include <kernel/utf8.h>

#include "Setup/MsiEventHandler.h"
#include "Setup/PageManager.h"
#include "Setup/PropertyPage.h"

namespace {

// A page without a window that counts the calls it gets.
struct CountingPage : VRQ::Setup::PropertyPage {
  int calls = 0;
  std::wstring getSkinFileName() override { return L""; }
  void populateResourceNameValueMap(VRQ::Setup::PageManager&) override {}
  int onInstallerActionStart(const std::wstring&, const std::wstring&, const std::wstring&) override { return ++calls; }
  int onInstallerProgressReset(int, VRQ::Setup::ProgressBarDirection::Enum, bool) override { return ++calls; }
  int onInstallerProgressAction(int, bool) override { return ++calls; }
  int onInstallerProgressReport(int) override { return ++calls; }
  int onInstallerProgressAddition(int) override { return ++calls; }
  int onInstallerCommonDataLanguage(int, int) override { return ++calls; }
  int onInstallerCommonDataCaption(const std::wstring&) override { return ++calls; }
  int onInstallerCommonDataCancelShow(bool) override { return ++calls; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = win::fromUtf8(reinterpret_cast<const char*>(data), size);
  CountingPage page;
  VRQ::Setup::onProgress(&page, text);
  VRQ::Setup::onCommonData(&page, text);
  VRQ::Setup::onActionStart(&page, 0, text);
  if (page.calls > 3) __builtin_trap();
  return 0;
}
