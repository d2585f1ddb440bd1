#pragma once
// Watches the raw bytes of a request body for its element nesting and the
// number of children of each element, so that a request deeper or wider
// than the client API's bounds ends before the runtime builds it. The
// runtime skips unknown elements without counting their depth, and its list
// readers take any number of members. An end tag that does not name the
// element it closes ends the request too: the runtime, reading without
// validation, would take it for the right one.

#include <cstddef>
#include <string>
#include <vector>

namespace VRQSoap {

class ElementShapeScanner {
 public:
  ElementShapeScanner(unsigned maxDepth, std::size_t maxChildren);
  // A new document begins.
  void reset();
  // False once the bytes so far went over a bound.
  bool feed(const char* data, std::size_t size);
  // The runtime's error for the bound passed (SOAP_LEVEL or SOAP_OCCURS) or
  // for an end tag that closes another element (SOAP_TAG_MISMATCH), 0 while
  // the bytes are sound.
  int error() const { return error_; }
  // The name in the end tag that did not match.
  const std::string& mismatchedTag() const { return endName_; }

 private:
  enum class State { Text, Lt, StartName, StartTag, Quote, StartSlash, EndTag, Pi, PiQuestion, Bang, Comment, CData, Declaration };
  void open();
  void named();
  void close();
  void step(char c);

  const unsigned maxDepth_;
  const std::size_t maxChildren_;
  State state_ = State::Text;
  char quote_ = 0;
  std::string markup_;  // what follows "<!" until it tells its kind
  int brackets_ = 0;
  unsigned depth_ = 0;
  // The children counted so far at each open depth (0: the document).
  std::vector<std::size_t> children_;
  // The name of the element open at each depth, and of the tag being read.
  std::vector<std::string> names_;
  std::string name_;
  std::string endName_;
  int error_ = 0;
};

}  // namespace VRQSoap
