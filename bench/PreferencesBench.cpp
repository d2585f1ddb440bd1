// The profile's preferences: a save of a full profile (one transaction,
// synchronous to disk), a load of it, and a typed read.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Misc/StringUtils.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"

namespace {

// A profile with the values of a user who has used the client for a while.
struct Profile {
  Profile() {
    char pattern[] = "/tmp/quenby-prefs-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    path = VRQ::fromUtf8(folder + "/Data");
    prefs.loadPrefs(path, false);
    prefs.getUserPrefs().setUserName(L"ann@example.com");
    prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"secret"), true);
    for (unsigned int view = 0; view < 200; ++view) {
      prefs.getUserSettings().setWindowSettings(5000 + view, 10, 20, 300, 400, 0);
      prefs.getUserSettings().setMessageBoxResult(static_cast<int>(view), 1);
    }
    prefs.savePrefs(true);
  }
  ~Profile() { std::filesystem::remove_all(folder); }

  std::string folder;
  std::wstring path;
  VRQ::Data::PreferencesManager prefs;
};

void BM_SavePrefs(benchmark::State& state) {
  Profile profile;
  int round = 0;
  for (auto _ : state) {
    profile.prefs.getAudioPrefs().setNoiseReductionValue(++round);
    benchmark::DoNotOptimize(profile.prefs.savePrefs(false));
  }
}
BENCHMARK(BM_SavePrefs)->Unit(benchmark::kMillisecond);

void BM_LoadPrefs(benchmark::State& state) {
  Profile profile;
  for (auto _ : state) {
    VRQ::Data::PreferencesManager fresh;
    benchmark::DoNotOptimize(fresh.loadPrefs(profile.path, false));
  }
}
BENCHMARK(BM_LoadPrefs)->Unit(benchmark::kMillisecond);

void BM_TypedRead(benchmark::State& state) {
  Profile profile;
  for (auto _ : state) benchmark::DoNotOptimize(profile.prefs.getAudioPrefs().getUseAGC());
}
BENCHMARK(BM_TypedRead);

}  // namespace
