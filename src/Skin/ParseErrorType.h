#pragma once
// How badly reading a skin description failed.

namespace VRQ {
namespace Skin {

struct ParseErrorType {
  enum Enum {
    None = 0,         // no error recorded for the file
    Recoverable = 1,  // one element or property was skipped; reading went on
    General = 2,      // the XML reader reported an error and stopped
    Fatal = 3         // the XML reader reported a fatal error and stopped
  };
};

}  // namespace Skin
}  // namespace VRQ
