/*
 * Checks that the public interpretString hands its text, handler and action to the derived class's
 * implementation, returns that result unchanged, and logs the call.
 */
#include <gtest/gtest.h>

#include "Misc/BaseStringInterpreter.h"
#include "Misc/IUpperLayerProvHandler.h"
#include "support/CaptureLogger.h"

namespace {

class Handler : public VRQ::IUpperLayerProvHandler {
 public:
  void performAction(VRQ::NetProvAction action) override { last = action; }
  int last = 0;
};

// Expands "{name}" and asks to be called back when it had nothing to expand.
class NameInterpreter : public VRQ::BaseStringInterpreter {
 protected:
  std::wstring interpretStringImpl(const std::wstring& text, VRQ::IUpperLayerProvHandler* handler,
                                   VRQ::NetProvAction action) const override {
    std::wstring out = text;
    // Only the first "{name}" is replaced; the 6 below is its length. Text without it yields an
    // empty string, not the input, and the handler is told the action.
    std::size_t at = out.find(L"{name}");
    if (at == std::wstring::npos) {
      handler->performAction(action);
      return std::wstring();
    }
    return out.replace(at, 6, L"Ann");
  }
};

}  // namespace

TEST(BaseStringInterpreter, ReturnsWhatTheConcreteInterpreterMakesInATracedScope) {
  VRQTest::ScopedCapture capture("ENTRY");
  NameInterpreter interpreter;
  // The call goes through the base, because the override is protected in the derived class and the
  // base function is what adds the trace.
  const VRQ::BaseStringInterpreter& base = interpreter;
  Handler handler;
  EXPECT_EQ(base.interpretString(L"hello {name}", &handler, VRQ::NPA_ActivateSkinRedirectionControl), L"hello Ann");
  // Still the initial 0: a successful expansion must not call the handler.
  EXPECT_EQ(handler.last, 0);
  EXPECT_EQ(base.interpretString(L"plain", &handler, VRQ::NPA_ActivateSkinRedirectionControl), L"");
  EXPECT_EQ(handler.last, VRQ::NPA_ActivateSkinRedirectionControl);
  // The two calls above leave four lines in total.
  EXPECT_EQ(capture.logger().linesWith("(VRQ::BaseStringInterpreter::interpretString) ").size(), 4u);
}
