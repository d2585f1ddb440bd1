// Arbitrary bytes as the SIP messages a far end sends, the SOAP messages a
// client API program sends and the trace lines made of them, as the log
// store writes and keeps them for the diagnostics window: records split at
// NUL bytes, each record's first byte choosing its kind. The window's
// listener hears each entry; the kept entries are read back as the window
// reads them, secrets are masked as a support archive masks them, and now
// and then the archive itself is made. Nothing may crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "Misc/StringUtils.h"
#include "vrqdata/LogMessages.h"

namespace {

using VRQ::Data::LogMessages;

struct Window : LogMessages::INewLogEntryHandler {
  void onNewLogEntry(int type, const std::wstring& message) override { heard += message.size() + type; }
  std::size_t heard = 0;
};

LogMessages& store() {
  static LogMessages* const s = [] {
    auto* made = new LogMessages;
    const std::wstring folder = VRQ::fromCurrentCodePage(fuzzFolder("diagnostics_messages"));
    made->setLogFolder(folder + L"/Logs");
    made->setSupportLogFolder(folder + L"/Support");
    if (!made->start()) std::abort();
    return made;
  }();
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LogMessages& logs = store();
  Window window;
  logs.addNewLogEntryHandler(&window);
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<VRQ::WipedString> secrets;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    const char kind = input[start];
    const std::string text = input.substr(start + 1, end - start - (end > start ? 1 : 0));
    switch (static_cast<unsigned char>(kind) % 7) {
      case 0: logs.logSipMessage(true, text); break;
      case 1: logs.logSipMessage(false, text); break;
      case 2: logs.addToSoapLog(text); break;
      case 3: logs.addToLogs(text); break;
      case 4: logs.keepLogLine(text); break;
      case 5: logs.addSystemInfo(text); break;
      default: secrets.emplace_back(text.begin(), text.end()); break;
    }
    start = end + 1;
  }
  const int maximum = size > 0 ? static_cast<signed char>(data[0]) : 0;
  std::string all;
  for (int type = 0; type < LogMessages::kEntryTypes; ++type) {
    for (const std::wstring& entry : logs.getLogEntries(type, maximum)) all += VRQ::toUtf8(entry) + "\r\n";
  }
  LogMessages::maskSecrets(all, secrets);
  if (size > 1 && data[0] == 0xFF && data[1] == 0xFF) {
    const std::wstring archive = logs.compressLogFiles(L"fuzz", {});
    if (!archive.empty()) logs.deleteOldLogs();
  }
  logs.removeNewLogEntryHandler(&window);
  // Each input starts from an empty window, as after its Clear button.
  logs.clearLogs();
  logs.clearSipMessages();
  logs.clearSoapMessages();
  return all.size() + window.heard == static_cast<std::size_t>(-1) ? 1 : 0;
}
