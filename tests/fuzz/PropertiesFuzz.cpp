// Arbitrary bytes as a string table: through the reader into a text table,
// then every text looked up and used as a format with typical arguments, as
// the windows use them. Nothing may crash, leak or read past an argument.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Misc/FormatString.h"
#include "Misc/JavaResources.h"

namespace {

class FormattingSink : public VRQ::IJavaResourceSink {
 public:
  bool onKeyValuePair(const std::string& key, const std::wstring& value) override {
    VRQ::formatString(value, L"name", 42);
    VRQ::formatString(value, 3.5, key);
    VRQ::formatMessageString(value, L"one", 2);
    return ++entries_ < 10000;
  }

 private:
  std::size_t entries_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  FormattingSink sink;
  VRQ::parseJavaResources(in, sink);
  return 0;
}
