#pragma once
// Where the skin manager gets control ids and skin file names, and where it
// sends parse errors (the view manager in the client, the page manager in
// the setup program).

#include <string>

#include "Skin/ParseErrorType.h"

namespace VRQ {
namespace Skin {

struct ParseLocationInfo;

class ISkinManagerEventListener {
 public:
  // The control id of an element name, -1 when the name is unknown.
  virtual int onRetrieveComponentId(const std::wstring& idName) = 0;
  // The skin file of a view or control id, relative to the theme folders.
  virtual std::wstring onRetrieveSkinFilename(int id) = 0;
  // Tells the user; throws nothing.
  virtual void onParseError(const ParseLocationInfo& location, ParseErrorType::Enum errorType) = 0;

 protected:
  ~ISkinManagerEventListener() = default;
};

}  // namespace Skin
}  // namespace VRQ
