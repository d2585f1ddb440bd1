#pragma once
// The base of interpreters that expand the tags of a text (a link, a page
// address, HTML content) for an action.

#include <functional>
#include <string>

#include "Misc/NetProvAction.h"

namespace VRQ {

class IUpperLayerProvHandler;

class BaseStringInterpreter {
 public:
  virtual ~BaseStringInterpreter();
  // The interpreter may keep the handler and call it back with the action.
  std::wstring interpretString(const std::wstring& text, IUpperLayerProvHandler* handler, NetProvAction action) const;

 protected:
  // The tag form the interpreters share: "{" `prefix` name "}", the name
  // made of `isNameCharacter`; "{{" stands for a brace of its own. `expand`
  // appends a tag's text and answers false when the tag cannot be filled
  // now, which makes the whole text empty. Other text is kept as written,
  // and so is a tag whose name is empty.
  static std::wstring expandTags(const std::wstring& text, const std::wstring& prefix,
                                 bool (*isNameCharacter)(wchar_t),
                                 const std::function<bool(const std::wstring& name, std::wstring& out)>& expand);

  virtual std::wstring interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler* handler,
                                           NetProvAction action) const = 0;
};

}  // namespace VRQ
