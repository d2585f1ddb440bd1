// A client ini of the run's own, named by QUENBY_CLIENT_INI: its keys win
// over the installation's Keswin.ini for that run, and the installation's
// file stays as it was.
#include <cstdlib>
#include <string>

#include "AppFixture.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {
namespace {

using VRQ::Data::KeswinIni;

// Both presence flags start false and QuietStart true, so a presence flag that reads true in a
// test below was set by the run's ini.
const char* const kInstalled =
    "[Client]\nQuietStart=true\nSuppressLoginAtStart=true\n"
    "[Presence]\nNewPresenceAlgorithm=false\nUsePresenceLists=false\n";

struct IniSeen {
  bool newPresenceAlgorithm;
  bool usePresenceLists;
  bool quietStart;
};

class RunIniTest : public AppTest {
 protected:
  // The environment outlives the fixture, so a name left set would reach the clients of later
  // tests in this process.
  ~RunIniTest() override { unsetenv("QUENBY_CLIENT_INI"); }

  // What the client read, looked at while it runs.
  IniSeen runAndLook() {
    IniSeen seen{};
    run({}, [&seen] {
      const KeswinIni& ini = KeswinIni::instance();
      seen = IniSeen{ini.getNewPresenceAlgorithm(), ini.usePresenceLists, ini.isQuietStart()};
    });
    // `seen` starts all false, so a client that never ran the callback would satisfy the
    // EXPECT_FALSE checks unnoticed.
    EXPECT_TRUE(started_);
    return seen;
  }

  ScratchFolder own_;
};

TEST_F(RunIniTest, ItsKeysWinForTheRunAndTheOthersKeepTheInstallationsValues) {
  writeIni(kInstalled);
  // setenv copies the text, so the path only has to live until the end of this statement.
  setenv("QUENBY_CLIENT_INI", own_.write("run.ini", "[Presence]\nNewPresenceAlgorithm=true\nUsePresenceLists=yes\n").c_str(),
         1);
  const IniSeen seen = runAndLook();
  EXPECT_TRUE(seen.newPresenceAlgorithm);
  EXPECT_TRUE(seen.usePresenceLists);
  EXPECT_TRUE(seen.quietStart) << "a key the run's ini does not name keeps the installation's value";
  EXPECT_EQ(kInstalled, readFile(installation_.file("Keswin.ini"))) << "the installation's file is not rewritten";
}

TEST_F(RunIniTest, WithoutOneOrWithOneThatCannotBeReadTheInstallationsValuesHold) {
  writeIni(kInstalled);
  // The cast gives the list one element type; a bare nullptr among string literals would not
  // deduce.
  for (const char* named : {static_cast<const char*>(nullptr), "", "/nonexistent/run.ini"}) {
    if (named == nullptr) {
      unsetenv("QUENBY_CLIENT_INI");
    } else {
      setenv("QUENBY_CLIENT_INI", named, 1);
    }
    // A std::string must not be built from a null pointer, hence the word for that case.
    const std::string which = named == nullptr ? "unset" : named;
    const IniSeen seen = runAndLook();
    EXPECT_FALSE(seen.newPresenceAlgorithm) << which;
    EXPECT_FALSE(seen.usePresenceLists) << which;
    EXPECT_TRUE(seen.quietStart) << which;
  }
}

TEST_F(RunIniTest, ABadLineOrValueInItLeavesTheValueBeforeIt) {
  writeIni(kInstalled);
  // The good key stands last: UsePresenceLists turning from false to true shows that reading went
  // on past the bad line and the bad value.
  setenv("QUENBY_CLIENT_INI",
         own_.write("run.ini", "[Presence]\nthis is no setting\nNewPresenceAlgorithm=maybe\nUsePresenceLists=1\n")
             .c_str(),
         1);
  const IniSeen seen = runAndLook();
  EXPECT_FALSE(seen.newPresenceAlgorithm) << "a value that does not read as a flag changes nothing";
  EXPECT_TRUE(seen.usePresenceLists);
}

}  // namespace
}  // namespace VRQTest
