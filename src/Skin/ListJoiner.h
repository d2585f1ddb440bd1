#pragma once
// Joins texts with a separator, one item per call.

#include <sstream>
#include <string>

namespace VRQ {
namespace Skin {

class ListJoiner {
 public:
  explicit ListJoiner(const std::wstring& separator) : separator_(separator), first_(true) {}

  void operator()(const std::wstring& item) {
    if (!first_) out_ << separator_;
    first_ = false;
    out_ << item;
  }

  std::wstring str() const { return out_.str(); }

 private:
  std::wstring separator_;
  std::wostringstream out_;
  bool first_;
};

}  // namespace Skin
}  // namespace VRQ
