#include <ace/Guard_T.h>

#include <cwchar>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Setup/MsiEventHandler.h"
#include "Setup/PageManager.h"
#include "Setup/PropertyPage.h"
#include "Setup/SetupApplication.h"

namespace VRQ {
namespace Setup {
namespace {

const std::size_t npos = std::wstring::npos;

// A failed check of the message's shape, logged with its own expression.
#define SETUP_CHECK(condition, expression)                                                            \
  do {                                                                                                \
    if (!(condition)) {                                                                               \
      const unsigned int lastError = ::VRQ::DbgMsg::GetLastErrorId();                                 \
      const int error = ::VRQ::DbgMsg::GetErrno();                                                    \
      static const char* const function = ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__); \
      ::VRQ::DbgMsg::reportAssertion(VRQ_ERROR_LOCUS_(function), expression, lastError, error);       \
    }                                                                                                 \
  } while (0)

// The decimal value at `start`: blanks skipped, up to the first non-digit.
int decimalAt(const std::wstring& text, std::size_t start, std::size_t end = npos) {
  if (start >= text.size()) return 0;
  const std::wstring part = text.substr(start, end == npos ? npos : end - start);
  std::size_t i = 0;
  while (i < part.size() && (part[i] == L' ' || part[i] == L'\t')) ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == L'-' || part[i] == L'+')) negative = part[i++] == L'-';
  long long value = 0;
  while (i < part.size() && part[i] >= L'0' && part[i] <= L'9') {
    value = value * 10 + (part[i++] - L'0');
    if (value > 0x7fffffffLL) value = 0x7fffffffLL;
  }
  return static_cast<int>(negative ? -value : value);
}

// The eight checks of the fields' positions; true when the message is long
// enough for the kind and the second field.
bool checkFieldShape(const std::wstring& message) {
  const std::size_t size = message.size();
  SETUP_CHECK(size >= 7, "size >= secondFieldStart");
  auto at = [&message](std::size_t i) { return i < message.size() ? message[i] : L'\0'; };
  SETUP_CHECK(at(0) == L'1', "L'1' == message[0]");
  SETUP_CHECK(at(1) == L':', "L':' == message[1]");
  SETUP_CHECK(at(2) == L' ', "L' ' == message[2]");
  SETUP_CHECK(at(4) == L' ', "L' ' == message[4]");
  SETUP_CHECK(at(5) == L'2', "L'2' == message[5]");
  SETUP_CHECK(at(6) == L':', "L':' == message[6]");
  SETUP_CHECK(at(7) == L' ', "L' ' == message[7]");
  return size >= 4;
}

// The blank that ends field 3 of a progress record, or npos (logged) when
// the field is not there.
std::size_t endOfThirdField(const std::wstring& message, std::size_t thirdFieldStart) {
  const std::size_t size = message.size();
  SETUP_CHECK(thirdFieldStart != npos && thirdFieldStart < size, "thirdFieldStart < size");
  if (thirdFieldStart == npos || thirdFieldStart >= size) return npos;
  const std::size_t thirdFieldEnd = message.find(L' ', thirdFieldStart);
  SETUP_CHECK(thirdFieldEnd != npos, "thirdFieldEnd != -1");
  return thirdFieldEnd;
}

}  // namespace

int onProgress(PropertyPage* page, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  if (message.empty()) return 1;
  if (!checkFieldShape(message)) return 0;
  const std::size_t size = message.size();
  const wchar_t kind = message[3];
  const std::size_t secondFieldEnd = message.find(L' ', 8);
  const int field2 = decimalAt(message, 8, secondFieldEnd);
  const std::size_t thirdFieldStart = secondFieldEnd == npos ? npos : secondFieldEnd + 4;
  switch (kind) {
    case L'0': {
      const std::size_t thirdFieldEnd = endOfThirdField(message, thirdFieldStart);
      if (thirdFieldEnd == npos) return 0;
      const ProgressBarDirection::Enum direction = decimalAt(message, thirdFieldStart, thirdFieldEnd) == 0
                                                       ? ProgressBarDirection::Forward
                                                       : ProgressBarDirection::Backward;
      const std::size_t fourthFieldStart = thirdFieldEnd + 4;
      SETUP_CHECK(fourthFieldStart < size, "fourthFieldStart < size");
      if (fourthFieldStart >= size) return 0;
      const wchar_t field4 = message[fourthFieldStart];
      SETUP_CHECK(L'0' == field4 || L'1' == field4, "L'0' == field4 || L'1' == field4");
      return page->onInstallerProgressReset(field2, direction, field4 == L'0');
    }
    case L'1': {
      if (endOfThirdField(message, thirdFieldStart) == npos) return 0;
      return page->onInstallerProgressAction(field2, message[thirdFieldStart] == L'1');
    }
    case L'2':
      return page->onInstallerProgressReport(field2);
    case L'3':
      return page->onInstallerProgressAddition(field2);
    default:
      return 1;
  }
}

int onCommonData(PropertyPage* page, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  if (message.empty()) return 1;
  if (!checkFieldShape(message)) return 0;
  const wchar_t kind = message[3];
  switch (kind) {
    case L'0': {
      const std::size_t nextField = message.find(L' ', 8);
      SETUP_CHECK(nextField != npos, "nextField != message.npos");
      const int language = decimalAt(message, 7, nextField);
      int codePage = 0;
      if (nextField != npos) {
        const std::size_t colon = message.find(L':', nextField);
        if (colon != npos) codePage = decimalAt(message, colon + 1);
      }
      return page->onInstallerCommonDataLanguage(language, codePage);
    }
    case L'1': {
      const std::size_t third = message.find(L" 3:", 8);
      const std::wstring caption = message.size() > 7 ? message.substr(7, third == npos ? npos : third - 7) : L"";
      return page->onInstallerCommonDataCaption(trim(caption));
    }
    case L'2': {
      const std::size_t nextField = message.find(L' ', 8);
      return page->onInstallerCommonDataCancelShow(decimalAt(message, 7, nextField) == 1);
    }
    default:
      return 1;
  }
}

int onActionStart(PropertyPage* page, int, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  const std::vector<std::wstring> colonTokens = tokenizeString(message, L":");
  SETUP_CHECK(colonTokens.size() >= 4, "colonTokens.size ( ) >= 4");
  if (colonTokens.size() < 4) return 0;
  std::wstring rest = colonTokens[3];
  for (std::size_t i = 4; i < colonTokens.size(); ++i) rest += L":" + colonTokens[i];
  const std::vector<std::wstring> spaceTokens = tokenizeString(colonTokens[0], L" ");
  SETUP_CHECK(spaceTokens.size() == 2, "2 == spaceTokens.size ( )");
  if (spaceTokens.size() != 2) return 0;
  const std::wstring time = formatString(L"%s:%s:%s", spaceTokens[1], colonTokens[1], colonTokens[2]);
  const std::vector<std::wstring> dotTokens = tokenizeString(rest, L".");
  const std::wstring action = dotTokens.empty() ? std::wstring() : trim(dotTokens[0]);
  std::wstring description;
  if (dotTokens.size() > 1) {
    description = dotTokens[1];
    for (std::size_t i = 2; i < dotTokens.size(); ++i) description += L"." + dotTokens[i];
    description = trim(description);
  }
  return page->onInstallerActionStart(time, action, description);
}

// Without a page (a silent run) every message is left to the installer;
// the failures it reports are logged, so that an unattended run that ends
// with 1603 tells why.
int WINAPI MsiEventHandlerWrapper(LPVOID context, UINT messageType, LPCWSTR messageText) {
  if (messageText == nullptr) return 0;
  if (context == nullptr) {
    const UINT kind = messageType & 0xFF000000u;
    if (kind == INSTALLMESSAGE_FATALEXIT || kind == INSTALLMESSAGE_ERROR || kind == INSTALLMESSAGE_OUTOFDISKSPACE)
      logInsteadOfBox(messageText);
    return 0;
  }
  PropertyPage* page = static_cast<PropertyPage*>(context);
  ACE_Guard<ACE_Thread_Mutex> guard(page->getLock());
  const std::wstring message(messageText);
  const UINT kind = messageType & 0xFF000000u;
  const int flags = static_cast<int>(messageType & 0x00FFFFFFu);
  switch (kind) {
    case 0x00000000u:
      return page->onInstallerFatalExit(flags, message);
    case 0x01000000u:
      return page->onInstallerError(flags, message);
    case 0x02000000u:
      return page->onInstallerWarning(flags, message);
    case 0x03000000u:
      return page->onInstallerUser(flags, message);
    case 0x04000000u:
      return page->onInstallerInfo(flags, message);
    case 0x05000000u:
      SETUP_CHECK(false, "0");
      return 1;
    case 0x06000000u:
      SETUP_CHECK(false, "0");
      return 0;
    case 0x07000000u:
      return page->onInstallerOutOfDiskSpace(flags, message);
    case 0x08000000u:
      return onActionStart(page, flags, message);
    case 0x09000000u:
      return page->onInstallerActionData(message);
    case 0x0A000000u: {
      const int result = onProgress(page, message);
      return page->isCancelling() ? 2 : result;
    }
    case 0x0B000000u:
      return onCommonData(page, message);
    case 0x0C000000u:
      return page->onInstallerInitialize();
    case 0x0D000000u:
      return page->onInstallerTerminate();
    case 0x0E000000u:
      return page->onInstallerShowDialog(message);
    default:
      return 0;
  }
}

}  // namespace Setup
}  // namespace VRQ
