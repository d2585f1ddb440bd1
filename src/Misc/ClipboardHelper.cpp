#include "Misc/ClipboardHelper.h"
#include "Misc/Runtime.h"

#include <win/clipboard.h>
#include <win/focus.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

const char* const kPreferred[] = {"SYLK", "GIF+Office Art", "Rich Text Format", "HTML Format", "DIB",
                                  "GIF",  "WAVE AUDIO",     "UNICODE TEXT",     "TEXT"};

const char* standardName(unsigned id) {
  static const char* const names[] = {"TEXT",    "BITMAP",     "METAFILEPICT", "SYLK",         "DIF",    "TIFF",
                                      "OEM TEXT", "DIB",       "PALETTE",      "PENDATA",      "RIFF AUDIO",
                                      "WAVE AUDIO", "UNICODE TEXT", "ENHMETAFILE", "HDROP", "LOCALE"};
  return id >= 1 && id <= 16 ? names[id - 1] : nullptr;
}

// The registered name of a format, empty for a standard one.
std::string registeredName(unsigned id, int maxChars) {
  std::wstring buffer(static_cast<std::size_t>(maxChars) + 1, L'\0');
  const int n = GetClipboardFormatNameW(id, &buffer[0], maxChars + 1);
  if (n <= 0) return std::string();
  buffer.resize(static_cast<std::size_t>(n));
  return toUtf8(buffer);
}

// The leading decimal number of a name, 0 when it does not start with one.
unsigned long numberOf(const std::string& name) { return std::strtoul(name.c_str(), nullptr, 10); }

unsigned kindOfName(const std::string& name) {
  if (name == "GIF") return 2;
  if (name == "GIF+Office Art") return 3;
  if (name == "Rich Text Format") return 4;
  return 1;
}

}  // namespace

ClipboardHelper& ClipboardHelper::instance() {
  return VRQ::Misc::Runtime::current().object<ClipboardHelper>([] { return new ClipboardHelper; });
}

bool ClipboardHelper::getClipboardFormats() {
  VRQ_TRACE_FUNCTION();
  formats_.clear();
  const int count = CountClipboardFormats();
  if (count <= 0) return false;
  if (!OpenClipboard(GetForegroundWindow())) {
    VRQ_TRACE_ERROR("Failed to open the clipboard. [" << GetLastError() << "]");
    return false;
  }
  UINT format = 0;
  for (int i = 0; i < count; ++i) {
    format = EnumClipboardFormats(format);
    if (format == 0) break;
    std::string name = registeredName(format, 255);
    if (name.empty()) {
      const char* standard = standardName(format);
      if (standard == nullptr) continue;
      name = standard;
    }
    formats_.emplace(name, static_cast<int>(format));
  }
  CloseClipboard();
  return !formats_.empty();
}

int ClipboardHelper::getPreferredFormat() const {
  for (const char* name : kPreferred) {
    auto it = formats_.find(name);
    if (it != formats_.end()) return it->second;
  }
  return 0;
}

int ClipboardHelper::getData(std::vector<char>& data, std::string& formatName) {
  VRQ_TRACE_FUNCTION();
  lastFormatName_.clear();
  if (!getClipboardFormats()) {
    formatName.clear();
    return Empty;
  }
  const int format = getPreferredFormat();
  if (format == 0) {
    VRQ_TRACE_ERROR("No supported clipboard formats found");
    formatName.clear();
    return NoSupportedFormat;
  }
  if (!OpenClipboard(GetForegroundWindow())) {
    VRQ_TRACE_ERROR("Failed to open the clipboard. [" << GetLastError() << "]");
    formatName.clear();
    return OpenFailed;
  }
  HANDLE handle = GetClipboardData(static_cast<UINT>(format));
  const DWORD error = GetLastError();
  if (handle == nullptr) {
    CloseClipboard();
    formatName.clear();
    VRQ_TRACE_ERROR("Failed to get data from the clipboard. [" << error << "]");
    return error == 8 || error == 14 ? OutOfMemory : NoData;
  }
  const SIZE_T size = GlobalSize(handle);
  const char* bytes = static_cast<const char*>(GlobalLock(handle));
  data.reserve(data.size() + size);
  if (bytes != nullptr) data.insert(data.end(), bytes, bytes + size);
  GlobalUnlock(handle);
  CloseClipboard();
  lastFormatName_ = format < 0xC000 ? std::to_string(format) : registeredName(static_cast<unsigned>(format), 256);
  formatName = lastFormatName_;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Input clipboard format: ID = " << format << "\tName = " << formatName);
  return Ok;
}

unsigned ClipboardHelper::acceptedFormat(const std::string& formatName) {
  const unsigned long number = numberOf(formatName);
  if (number != 0) {
    // Plain text and the byte formats of the order of preference; the
    // number must be the whole name.
    if (formatName != std::to_string(number)) return 0;
    switch (number) {
      case CF_TEXT:
      case CF_SYLK:
      case CF_OEMTEXT:
      case CF_DIB:
      case CF_WAVE:
      case CF_UNICODETEXT:
        return static_cast<unsigned>(number);
      default:
        return 0;
    }
  }
  for (const char* name : {"GIF+Office Art", "Rich Text Format", "HTML Format", "GIF"}) {
    if (formatName == name) return RegisterClipboardFormatW(fromUtf8(formatName).c_str());
  }
  return 0;
}

bool ClipboardHelper::setData(const std::string& formatName, const std::vector<char>& data) {
  VRQ_TRACE_FUNCTION_ARGS(formatName);
  if (data.empty()) return false;
  const unsigned format = acceptedFormat(formatName);
  if (format == 0) {
    VRQ_TRACE_ERROR("Refused clipboard format: " << formatName);
    return false;
  }
  if (!OpenClipboard(GetForegroundWindow())) return false;
  if (!EmptyClipboard()) {
    CloseClipboard();
    return false;
  }
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, data.size());
  if (memory == nullptr) {
    CloseClipboard();
    return false;
  }
  std::memcpy(GlobalLock(memory), data.data(), data.size());
  GlobalUnlock(memory);
  const bool taken = SetClipboardData(format, memory) != nullptr;
  CloseClipboard();
  if (!taken) GlobalFree(memory);
  return taken;
}

unsigned ClipboardHelper::getFormatType(const std::wstring& formatName) const {
  const std::string name = toUtf8(formatName);
  const unsigned long number = numberOf(name);
  if (number != 0) {
    const std::string registered = registeredName(static_cast<unsigned>(number), 255);
    if (!registered.empty()) {
      const unsigned kind = kindOfName(registered);
      return kind == 1 ? 0 : kind;
    }
    return number > 14 ? 0 : static_cast<unsigned>(number) + 4;
  }
  return kindOfName(name);
}

}  // namespace VRQ
