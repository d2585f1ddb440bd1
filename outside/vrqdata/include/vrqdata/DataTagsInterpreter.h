#pragma once
// Fills the data tags of a provisioned address from the profile:
// "{data:user}" the user name, "{data:displayName}" the name the service
// gave, both percent-encoded; "{data:serverUrl}" the service package's
// server address as it stands. "{{" stands for a brace of its own; any
// other text is kept as written. A tag whose data is not there yet (no
// service package) interprets the whole text to empty, and the handler is
// called back with the action once a package arrives.

#include <string>

#include "Misc/BaseStringInterpreter.h"

namespace VRQ {
namespace Data {

class DataTagsInterpreter : public BaseStringInterpreter {
 public:
  DataTagsInterpreter();
  ~DataTagsInterpreter() override;

  // The handler is going away: it is called back no more.
  static void forget(IUpperLayerProvHandler* handler);

 protected:
  std::wstring interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler* handler,
                                   NetProvAction action) const override;
};

}  // namespace Data
}  // namespace VRQ
