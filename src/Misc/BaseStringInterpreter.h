#pragma once
// The base of interpreters that expand the tags of a text (a link, a page
// address, HTML content) for an action.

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
  virtual std::wstring interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler* handler,
                                           NetProvAction action) const = 0;
};

}  // namespace VRQ
