#pragma once
// Replaces the text-key tags of HTML content by the texts of the current
// locale: "{res:KEY}" becomes the string table's text of KEY, escaped for
// HTML (a key the tables lack gives the key itself). "{{" stands for a brace
// of its own; anything else is kept as written.

#include <string>

#include "Misc/BaseStringInterpreter.h"

namespace VRQ {

class ResourceTagsInterpreter : public BaseStringInterpreter {
 public:
  ResourceTagsInterpreter();
  ~ResourceTagsInterpreter() override;

 protected:
  // The handler and action are not used: the texts are there at once.
  std::wstring interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler* handler,
                                   NetProvAction action) const override;
};

}  // namespace VRQ
