// The title and message of the box a failed instant message reports, kind by
// kind: which texts they are made of and where the party's name goes.

#include <gtest/gtest.h>

#include <string>

#include "Controller/IM/IMResultHandler.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"

namespace {

using VRQ::Controller::IMResultHandler;
using VRQ::Data::text;
using IMResult = VRQ::Net::IIMEventListener::IMResult;

// Each test runs one result through describe(), which calls IMResultHandler::describeFailure with
// the fixed name Ben and gathers the return value and both output strings in a Described. The
// expected strings are built from the same text keys and formatString, so the tests pin down which
// keys are joined and how, not the wording itself. No conversation or network is needed.
const std::wstring kName = L"Ben";

struct Described {
  bool reported;
  std::wstring title;
  std::wstring message;
};

// Both strings start as a marker, so a test can tell an output that was left alone from one that
// was written, even if written as empty.
Described describe(int kind, const std::string& reason = std::string(), const std::wstring& problemKey = L"") {
  IMResult result;
  result.kind = kind;
  result.reason = reason;
  result.problemKey = problemKey;
  Described described{false, L"untouched", L"untouched"};
  described.reported = IMResultHandler::describeFailure(result, kName, described.title, described.message);
  return described;
}

TEST(IMResultTextTest, ADeliveredMessageReportsNothing) {
  const Described d = describe(IMResult::Delivered);
  EXPECT_FALSE(d.reported);
  EXPECT_EQ(d.title, L"untouched");
  EXPECT_EQ(d.message, L"untouched");
}

// The name goes in by two routes: put in front with a space, as in "Ben " plus the text, or
// through formatString where the text has its own place for it. NotConfirmed needs it in the title
// too and joins two texts with a line break. RedirectError and the bare 42 share the texts of
// UnknownError, which leave the name out.
TEST(IMResultTextTest, EachFailureHasItsTitleAndMessage) {
  struct Case {
    int kind;
    std::wstring title;
    std::wstring message;
  };
  const Case cases[] = {
      {IMResult::UserUnavailable, text(L"INSTANTMESSAGE_USERUNAVAILABLE_TITLE"),
       kName + L" " + text(L"INSTANTMESSAGE_USERUNAVAILABLE_MSG")},
      {IMResult::UserUnknown, text(L"INSTANTMESSAGE_USERUNKNOWN_TITLE"),
       kName + L" " + text(L"INSTANTMESSAGE_USERUNKNOWN_MSG")},
      {IMResult::NotSupported, text(L"INSTANTMESSAGE_NOT_SUPPORTED_TITLE"),
       kName + L" " + text(L"INSTANTMESSAGE_NOT_SUPPORTED")},
      {IMResult::WebPushNotSupported, text(L"WEB_PUSH_NOT_SUPPORTED_TITLE"),
       kName + L" " + text(L"WEB_PUSH_NOT_SUPPORTED")},
      {IMResult::BusyHere, text(L"INSTANTMESSAGE_BUSYHERE_TITLE"),
       VRQ::formatString(text(L"INSTANTMESSAGE_BUSYHERE_MSG"), kName)},
      {IMResult::RequestTimedOut, text(L"INSTANTMESSAGE_REQUESTTIMEDOUT_TITLE"),
       VRQ::formatString(text(L"INSTANTMESSAGE_REQUESTTIMEDOUT_MSG"), kName)},
      {IMResult::NotConfirmed, VRQ::formatString(text(L"INSTANTMESSAGE_NOTCONFIRMED_TITLE"), kName),
       VRQ::formatString(text(L"INSTANTMESSAGE_NOTCONFIRMED_MSG1"), kName) + L"\n" +
           text(L"INSTANTMESSAGE_NOTCONFIRMED_MSG2")},
      {IMResult::RegistrationProblem, text(L"REGISTRATION_PROBLEM_TITLE"), kName + L" "},
      {IMResult::UnknownError, text(L"INSTANTMESSAGE_UNKNOWNERROR_TITLE"), text(L"INSTANTMESSAGE_UNKNOWNERROR_MSG")},
      {IMResult::RedirectError, text(L"INSTANTMESSAGE_UNKNOWNERROR_TITLE"), text(L"INSTANTMESSAGE_UNKNOWNERROR_MSG")},
      {42, text(L"INSTANTMESSAGE_UNKNOWNERROR_TITLE"), text(L"INSTANTMESSAGE_UNKNOWNERROR_MSG")},
  };
  for (const Case& c : cases) {
    // The rows share the same checks, so the kind is added to a failure's output to tell which row
    // broke.
    SCOPED_TRACE(c.kind);
    const Described d = describe(c.kind);
    EXPECT_TRUE(d.reported);
    EXPECT_EQ(d.title, c.title);
    EXPECT_EQ(d.message, c.message);
  }
}

// The key wins over the kind: UserUnknown and BusyHere lose their own texts once a key is set. The
// message is then the key's text alone, without the name, whereas the RegistrationProblem row
// above, which has no key, expects "Ben " as its message.
TEST(IMResultTextTest, ARegistrationProblemKeyTellsTheFailureWhateverItsKind) {
  for (int kind : {static_cast<int>(IMResult::UserUnknown), static_cast<int>(IMResult::BusyHere),
                   static_cast<int>(IMResult::RegistrationProblem)}) {
    SCOPED_TRACE(kind);
    const Described d = describe(kind, std::string(), L"REGISTRATION_PROBLEM_TITLE");
    EXPECT_TRUE(d.reported);
    EXPECT_EQ(d.title, text(L"REGISTRATION_PROBLEM_TITLE"));
    EXPECT_EQ(d.message, text(L"REGISTRATION_PROBLEM_TITLE"));
  }
}

}  // namespace
