#pragma once
// The reader of string tables in the .properties layout: "key=value" lines,
// "#" comment lines, "\n", "\t" and "\uXXXX" in values, every other byte of
// a value read as ISO 8859-1.

#include <iosfwd>
#include <string>

namespace VRQ {

class IJavaResourceSink {
 public:
  // The key as its bytes, the value decoded; false stops the reading.
  virtual bool onKeyValuePair(const std::string& key, const std::wstring& value) = 0;

 protected:
  ~IJavaResourceSink() = default;
};

// Hands every entry of the stream to the sink. True when the whole stream
// was read, false when the sink asked to stop.
bool parseJavaResources(std::istream& in, IJavaResourceSink& sink);

}  // namespace VRQ
