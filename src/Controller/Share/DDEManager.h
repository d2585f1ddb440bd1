#pragma once
// Asks a running web browser for the address of the page it shows, so that
// sending a web page can offer it. There is no DDE on this platform: the
// manager never initializes, and every query answers an empty address at
// once, which callers take as "no browser page".

#include <cstdint>
#include <string>

namespace VRQ {
namespace UI {

class DDEManager {
 public:
  static DDEManager& instance();
  virtual ~DDEManager();
  DDEManager(const DDEManager&) = delete;
  DDEManager& operator=(const DDEManager&) = delete;

  // The browser's current URL, or empty.
  std::wstring getCurrentBrowserURL(unsigned timeoutMs);
  void initialize();
  void uninitialize();

  // The URL in a browser's window-information reply: its first
  // comma-separated item without the quotes around it.
  static std::wstring urlFromWindowInfo(const std::wstring& reply);

 private:
  DDEManager();

  std::uint32_t instanceId_ = 0;
  bool initialized_ = false;
};

}  // namespace UI
}  // namespace VRQ
