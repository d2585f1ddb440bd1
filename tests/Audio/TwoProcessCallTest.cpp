#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <voiceengine/WavFile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FerrowFixture.h"
#include "support/AudioAnalysis.h"
#include "support/WaitFor.h"

extern char** environ;

using ferrowtest::FerrowTest;

namespace {

// One peer process: its output as "key=value" lines once it has ended.
class Peer {
 public:
  Peer(const std::string& outputFile, const std::vector<std::string>& arguments,
       const std::map<std::string, std::string>& environment)
      : outputFile_(outputFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
    std::vector<char*> argv{const_cast<char*>(FERROW_PEER)}, envp;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (outputFile + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(posix_spawn(&pid_, FERROW_PEER, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  // Waits for the process (killing it after a generous limit) and reads its lines.
  std::map<std::string, std::string> finish() {
    const std::optional<int> status = VRQTest::waitForChild(pid_, std::chrono::seconds(60));
    if (!status) ADD_FAILURE() << "peer did not end";
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << outputFile_;
    std::map<std::string, std::string> values;
    std::ifstream in(outputFile_);
    std::string line;
    while (std::getline(in, line)) {
      auto eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
  }

 private:
  std::string outputFile_;
  pid_t pid_ = -1;
};

int number(std::map<std::string, std::string>& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? -999 : std::atoi(it->second.c_str());
}

void writeWav(const std::string& path, double amplitude, int seconds) {
  std::vector<std::int16_t> samples(8000u * static_cast<unsigned>(seconds));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * 1000.0 * double(i) / 8000.0));
  }
  voiceengine::WavWriter writer;
  ASSERT_TRUE(writer.open(path));
  writer.write(samples.data(), samples.size());
  writer.close();
}

std::vector<std::int16_t> readWav(const std::string& path) {
  std::vector<std::int16_t> samples;
  std::string error;
  EXPECT_TRUE(voiceengine::readWavFile(path, samples, &error)) << path << ": " << error;
  return samples;
}

}  // namespace

TEST_F(FerrowTest, TwoProcessesHoldACallOverLoopback) {
  // Two real processes talking in real time: a starved scheduler can spoil
  // the call, so this one runs only when asked for (QUENBY_REALTIME_TESTS=1),
  // never as part of the default suite.
  const char* realtime = std::getenv("QUENBY_REALTIME_TESTS");
  if (!realtime || std::string(realtime) != "1") GTEST_SKIP() << "set QUENBY_REALTIME_TESTS=1 to run";
  writeWav(path("tone.wav"), 8230, 5);  // 12 dB below full scale
  writeWav(path("silence.wav"), 0, 1);
  struct Case {
    std::string name;
    std::vector<std::string> callerExtra, calleeExtra;
    bool carriesTone;
  } cases[] = {
      {"plain", {"--digits", "159#", "--digits-at", "1000", "--mute-at", "2400"}, {}, true},
      {"srtp",
       {"--srtp-send", "key one", "--srtp-receive", "key two"},
       {"--srtp-send", "key two", "--srtp-receive", "key one"},
       true},
      {"srtp-mismatch",
       {"--srtp-send", "key one", "--srtp-receive", "key two"},
       {"--srtp-send", "key two", "--srtp-receive", "key three"},
       false},
  };
  // The calls run side by side, each pair on ports of its own.
  std::vector<std::unique_ptr<Peer>> callers, callees;
  for (const auto& c : cases) {
    int a = ferrowtest::freePortPair(), b = ferrowtest::freePortPair();
    ASSERT_NE(a, b);
    std::vector<std::string> callerArgs = {"--local",         std::to_string(a), "--remote",
                                           std::to_string(b), "--seconds",       "3"};
    // The callee listens longer, so its file covers the caller's whole call
    // however late the caller starts.
    std::vector<std::string> calleeArgs = {"--local",         std::to_string(b), "--remote",
                                           std::to_string(a), "--seconds",       "4"};
    callerArgs.insert(callerArgs.end(), c.callerExtra.begin(), c.callerExtra.end());
    calleeArgs.insert(calleeArgs.end(), c.calleeExtra.begin(), c.calleeExtra.end());
    callers.push_back(std::make_unique<Peer>(
        path(c.name + "-a.txt"), callerArgs,
        std::map<std::string, std::string>{{"QUENBY_HOME", path(c.name + "-a")},
                                           {"QUENBY_VOICE_RECORD_WAV", path("tone.wav")},
                                           {"QUENBY_VOICE_PLAYOUT_WAV", path(c.name + "-a.wav")}}));
    callees.push_back(std::make_unique<Peer>(
        path(c.name + "-b.txt"), calleeArgs,
        std::map<std::string, std::string>{{"QUENBY_HOME", path(c.name + "-b")},
                                           {"QUENBY_VOICE_RECORD_WAV", path("silence.wav")},
                                           {"QUENBY_VOICE_PLAYOUT_WAV", path(c.name + "-b.wav")}}));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto caller = callers[i]->finish();
    auto callee = callees[i]->finish();
    for (auto* values : {&caller, &callee}) {
      EXPECT_EQ(number(*values, "format"), 0);
      EXPECT_EQ(number(*values, "open"), 0);
      EXPECT_EQ(number(*values, "close"), 0);
      EXPECT_EQ(number(*values, "ports_released"), 1) << "closing the session releases the sockets";
    }
    auto heard = readWav(path(c.name + "-b.wav"));
    ASSERT_GT(heard.size(), 8000u * 3);
    // Two real processes on a shared machine: how late either starts, and
    // how many packets a busy scheduler delays, is not ours to know. The
    // timing-exact behaviour (mute, loss counts, jitter) is tested in one
    // process on a manual clock; here only what holds at any speed.
    int toneBlocks = 0;
    for (std::size_t at = 0; at + 800 <= heard.size(); at += 800) {
      auto block = VRQTest::analyse(heard, at, at + 800);
      toneBlocks += std::abs(block.frequencyHz - 1000.0) < 5.0 && std::abs(block.rmsDbFs + 15.0) < 1.5;
    }
    if (c.carriesTone) {
      EXPECT_GT(number(callee, "received"), 0);
      EXPECT_GT(number(callee, "remote_level"), 0);
      EXPECT_GE(toneBlocks, 1) << "the caller's tone is heard";
    } else {
      EXPECT_EQ(number(callee, "received"), 0);
      EXPECT_GT(number(callee, "srtp_rejected"), 0);
      EXPECT_EQ(toneBlocks, 0) << "nothing of the call is heard";
      EXPECT_LT(VRQTest::analyse(heard, 0, heard.size()).rmsDbFs, -60.0);
    }
    if (c.name == "plain") {
      EXPECT_EQ(VRQTest::dtmfDigits(heard), "159#");
    }
  }
}

TEST(FerrowLibrary, SharedLibraryExportsEveryFunction) {
  // The peer program links every export from the shared library: it could
  // not have been built with one missing or hidden.
  std::string output = "/tmp/ferrow-exports-" + std::to_string(::getpid()) + ".txt";
  Peer peer(output, {"--check-exports", "1"}, {});
  auto values = peer.finish();
  EXPECT_EQ(values["exports"], "ok");
  std::remove(output.c_str());
  std::remove((output + ".err").c_str());
}
