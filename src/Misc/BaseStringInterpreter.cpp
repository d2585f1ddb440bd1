#include "Misc/BaseStringInterpreter.h"

#include "Misc/DbgMsg.h"

namespace VRQ {

BaseStringInterpreter::~BaseStringInterpreter() = default;

std::wstring BaseStringInterpreter::interpretString(const std::wstring& text, IUpperLayerProvHandler* handler,
                                                    NetProvAction action) const {
  VRQ_TRACE_FUNCTION();
  return interpretStringImpl(text, handler, action);
}

std::wstring BaseStringInterpreter::expandTags(
    const std::wstring& text, const std::wstring& prefix, bool (*isNameCharacter)(wchar_t),
    const std::function<bool(const std::wstring& name, std::wstring& out)>& expand) {
  const std::wstring start = L"{" + prefix;
  std::wstring out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 2, L"{{") == 0) {
      out += L'{';
      at += 2;
      continue;
    }
    if (text.compare(at, start.size(), start) == 0) {
      std::size_t end = at + start.size();
      while (end < text.size() && isNameCharacter(text[end])) ++end;
      if (end < text.size() && text[end] == L'}' && end > at + start.size()) {
        if (!expand(text.substr(at + start.size(), end - at - start.size()), out)) return std::wstring();
        at = end + 1;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

}  // namespace VRQ
