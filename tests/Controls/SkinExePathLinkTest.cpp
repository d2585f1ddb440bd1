#include <gtest/gtest.h>

#include <afxwin.h>
#include <sys/stat.h>

#include <list>
#include <string>
#include <vector>

#include "Misc/BaseStringInterpreter.h"
#include "Misc/FileUtils.h"
#include "Controls/SkinExePathLink.h"
#include "support/CaptureLogger.h"
#include "support/Gate.h"
#include "support/MessagePump.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

using VRQ::UI::SkinExePathLink;

struct Start {
  std::string path;
  std::list<std::string> args;
};

// Records the starts instead of making processes, for the life of the object.
class RecordingStarter {
 public:
  RecordingStarter() {
    previous_ = SkinExePathLink::setProcessStarter([this](const std::string& path, const std::list<std::string>& args) {
      starts.push_back(Start{path, args});
      return succeed;
    });
  }
  ~RecordingStarter() { SkinExePathLink::setProcessStarter(previous_); }
  std::vector<Start> starts;
  bool succeed = true;

 private:
  SkinExePathLink::ProcessStarter previous_;
};

class RecordingSink : public SkinExePathLink::IExeLauncherEvents {
 public:
  void onLaunchFailed(const std::wstring& path) override { failed.push_back(path); }
  std::vector<std::wstring> failed;
};

// Resolves "{user}" to a value that may hold characters a shell would act on.
class UserTag : public VRQ::BaseStringInterpreter {
 public:
  std::wstring user;

 protected:
  std::wstring interpretStringImpl(const std::wstring& text, VRQ::IUpperLayerProvHandler*,
                                   VRQ::NetProvAction) const override {
    std::wstring out = text;
    for (std::wstring::size_type at; (at = out.find(L"{user}")) != std::wstring::npos;)
      out.replace(at, 6, user);
    return out;
  }
};

class SkinExePathLinkTest : public ::testing::Test {
 protected:
  SkinExePathLinkTest() : link(&tags, &sink) {
    parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    link.create(&parent, 77);
    link.setBounds(0, 0, 60, 20);
  }
  ~SkinExePathLinkTest() override { parent.DestroyWindow(); }

  void click() {
    link.SendMessage(BM_CLICK);
    VRQTest::pumpUntilIdle();
  }
  std::wstring linkText() {
    std::wstring value;
    link.getProperty(L"exepath", value);
    return value;
  }

  UserTag tags;
  RecordingSink sink;
  CWnd parent;
  SkinExePathLink link;
};

TEST(SkinExePathLinkExpansion, OnlyBareNamesMoveToTheInstallationsBinFolder) {
  const std::wstring bin = VRQ::getInstallationPath() + L"/bin/";
  const struct {
    std::wstring path;
    std::wstring expanded;
  } cases[] = {
      {L"notepad.exe", bin + L"notepad.exe"},
      {L"C:\\Tools\\x.exe", L"C:\\Tools\\x.exe"},
      {L"..\\x.exe", L"..\\x.exe"},
      {L"{InstallDir}x.exe", L"{InstallDir}x.exe"},
      {L"x}.exe", L"x}.exe"},
      {L"/usr/bin/x", L"/usr/bin/x"},
      {L"tools/x", L"tools/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expanded, SkinExePathLink::expandNameOnlyExePath(c.path));
}

TEST_F(SkinExePathLinkTest, PathAndParametersMakeTheLinkTextInEitherOrder) {
  const std::wstring bin = VRQ::getInstallationPath() + L"/bin/";
  link.setProperty(L"exepath", L"a.exe");
  link.setProperty(L"exeparams", L"-x");
  EXPECT_EQ(bin + L"a.exe~-x", linkText());

  link.resetProperties();
  link.setProperty(L"exeparams", L"-x");
  link.setProperty(L"exepath", L"a.exe");
  EXPECT_EQ(bin + L"a.exe~-x", linkText());
  std::wstring params;
  link.getProperty(L"exeparams", params);
  EXPECT_EQ(L"-x", params);

  link.resetProperties();
  EXPECT_TRUE(linkText().empty());
  link.getProperty(L"exeparams", params);
  EXPECT_TRUE(params.empty());
}

TEST_F(SkinExePathLinkTest, ASecondExeparamsAppendsAgain) {
  RecordingStarter starter;
  link.setProperty(L"exepath", L"p\\a.exe");
  link.setProperty(L"exeparams", L"-x");
  link.setProperty(L"exeparams", L"-y");
  EXPECT_EQ(L"p\\a.exe~-x~-y", linkText());
  click();
  ASSERT_EQ(1u, starter.starts.size());
  EXPECT_EQ("p\\a.exe", starter.starts[0].path);
  EXPECT_EQ((std::list<std::string>{"-x~-y"}), starter.starts[0].args);
}

TEST_F(SkinExePathLinkTest, ParametersAloneGiveNoLinkAndAClickStartsNothing) {
  RecordingStarter starter;
  link.setProperty(L"exeparams", L"-x");
  EXPECT_TRUE(linkText().empty());
  click();
  EXPECT_TRUE(starter.starts.empty());
}

TEST_F(SkinExePathLinkTest, ResolvedLinksAreSplitIntoPathAndArguments) {
  const struct {
    const char* name;
    std::wstring link;
    std::string path;
    std::list<std::string> args;
  } cases[] = {
      {"no parameters", L"/opt/p/tool", "/opt/p/tool", {}},
      {"blanks only", L"/opt/p/tool~   ", "/opt/p/tool", {}},
      {"split at every blank", L"/opt/p/tool~  -a  -b ", "/opt/p/tool", {"-a", "", "-b"}},
      {"no quoting", L"/opt/p/tool~\"a b\"", "/opt/p/tool", {"\"a", "b\""}},
      {"a path with a tilde is cut there", L"C:\\PROGRA~1\\x.exe", "C:\\PROGRA", {"1\\x.exe"}},
      {"further tildes stay in the parameters", L"/p/t~-a~-b", "/p/t", {"-a~-b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStarter starter;
    link.OnActivate(c.link);
    ASSERT_EQ(1u, starter.starts.size());
    EXPECT_EQ(c.path, starter.starts[0].path);
    EXPECT_EQ(c.args, starter.starts[0].args);
  }
}

TEST_F(SkinExePathLinkTest, TagValuesStayArgumentsAndNeverBecomeCommands) {
  RecordingStarter starter;
  tags.user = L"bob;rm$(x)|>out";
  link.setProperty(L"exepath", L"/opt/p/tool");
  link.setProperty(L"exeparams", L"--user={user}");
  EXPECT_EQ(L"/opt/p/tool~--user={user}", linkText()) << "tags are kept until the click";
  click();
  ASSERT_EQ(1u, starter.starts.size());
  EXPECT_EQ("/opt/p/tool", starter.starts[0].path);
  EXPECT_EQ((std::list<std::string>{"--user=bob;rm$(x)|>out"}), starter.starts[0].args);
}

TEST_F(SkinExePathLinkTest, FailedStartsGoToTheSinkWithThePathAsResolved) {
  RecordingStarter starter;
  starter.succeed = false;
  tags.user = L"carol";
  link.setProperty(L"exepath", L"/home/{user}/tool");
  click();
  EXPECT_EQ(std::vector<std::wstring>{L"/home/carol/tool"}, sink.failed);
  click();
  EXPECT_EQ(2u, sink.failed.size()) << "the link stays usable";
}

TEST_F(SkinExePathLinkTest, AProgramThatIsNotThereIsReportedByTheProcessLayer) {
  link.setProperty(L"exepath", L"/nonexistent/folder/tool");
  link.setProperty(L"exeparams", L"-a");
  click();
  EXPECT_EQ(std::vector<std::wstring>{L"/nonexistent/folder/tool"}, sink.failed);
}

TEST_F(SkinExePathLinkTest, TheProgramReceivesTheArgumentVectorUnchanged) {
  VRQTest::ScratchFolder scratch;
  // Writes one argument per line, then renames the result into place, so
  // the test sees the whole list or nothing.
  const std::string script = scratch.write("echo-args", "#!/bin/sh\n"
                                                        "out=\"$(dirname \"$0\")/args\"\n"
                                                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                                                        "mv \"$out.tmp\" \"$out\"\n");
  ASSERT_EQ(0, chmod(script.c_str(), 0700));
  const std::string planted = "$(touch${IFS}" + scratch.file("pwned") + ");x";
  ASSERT_EQ(std::string::npos, planted.find(' '));
  tags.user = std::wstring(planted.begin(), planted.end());
  link.setProperty(L"exepath", std::wstring(script.begin(), script.end()));
  link.setProperty(L"exeparams", L"-n {user} 'q'");
  click();
  ASSERT_TRUE(VRQTest::waitUntil([&] { return VRQTest::fileExists(scratch.file("args")); }));
  EXPECT_EQ("-n\n" + planted + "\n'q'\n", VRQTest::readFile(scratch.file("args")));
  EXPECT_FALSE(VRQTest::fileExists(scratch.file("pwned")));
  EXPECT_TRUE(sink.failed.empty());
}

TEST(SkinExePathLinkNoSink, AFailureWithoutSinkIsOnlyAnAssertion) {
  VRQTest::ScopedCapture capture("ERROR");
  SkinExePathLink orphan(nullptr, nullptr);
  orphan.launchExe(L"/nonexistent/folder/tool", L"");
  EXPECT_TRUE(capture.logger().contains("errorEvent_ != NULL"));
}

}  // namespace
