#pragma once
// The installer's process-wide UI settings, its messages and its log.

#include <msi.h>

#include <string>

namespace msi {

// A line of the installer log (when one is enabled for INFO messages).
void logLine(const std::string& line);

// Sends one message: to the external handler when its filter selects the
// kind, and to the log when its modes do. The handler's answer, or 0 when
// no handler took the message.
int sendMessage(UINT type, const std::wstring& text);

// The version DllGetVersion answers: (major << 16) | minor.
DWORD installerVersion();

}  // namespace msi
