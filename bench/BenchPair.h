#pragma once
// An operation measured side by side with its baseline in the same process:
// alternating rounds (the order swapped each round), the median of the
// per-round ratios. A shared, noisy machine moves both sides of a round
// alike, so the ratio holds where absolute times do not; pin the program
// (taskset -c 2,3) and repeat the run to see its spread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace bench {

struct PairResult {
  double ratio = 0;       // median of subject time / baseline time
  double subjectNs = 0;   // median time of one subject call
  double baselineNs = 0;  // median time of one baseline call
};

template <class F>
double timeCalls(F& f, long calls) {
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) f();
  std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / static_cast<double>(calls);
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each round makes `subjectCalls` subject calls and `baselineCalls` baseline
// calls (different counts let a slow subject and a fast baseline take time
// of the same order).
template <class S, class B>
PairResult comparePair(S&& subject, B&& baseline, long subjectCalls, long baselineCalls, int rounds = 21) {
  std::vector<double> ratios, subjects, baselines;
  timeCalls(subject, std::max(1L, subjectCalls / 4));  // warm caches and allocators
  timeCalls(baseline, std::max(1L, baselineCalls / 4));
  for (int r = 0; r < rounds; ++r) {
    double s, b;
    if (r % 2) {
      b = timeCalls(baseline, baselineCalls);
      s = timeCalls(subject, subjectCalls);
    } else {
      s = timeCalls(subject, subjectCalls);
      b = timeCalls(baseline, baselineCalls);
    }
    ratios.push_back(s / b);
    subjects.push_back(s);
    baselines.push_back(b);
  }
  return {median(ratios), median(subjects), median(baselines)};
}

// The ratio as a speed: baseline time / subject time (1.0: as fast as the
// baseline), for goals such as "at least 0.8 of memcpy".
inline PairResult asSpeed(PairResult r) {
  r.ratio = r.ratio > 0 ? 1.0 / r.ratio : 0;
  return r;
}

// Shows a pair's figures as the benchmark's counters: "ratio" against "goal"
// ("goal_max": the ratio must stay at or under it; "goal_min": at or over it).
inline void reportPair(benchmark::State& state, const PairResult& r, double goal, bool goalIsMaximum) {
  state.counters["ratio"] = r.ratio;
  state.counters[goalIsMaximum ? "goal_max" : "goal_min"] = goal;
  state.counters["subject_ns"] = r.subjectNs;
  state.counters["baseline_ns"] = r.baselineNs;
  bool met = goalIsMaximum ? r.ratio <= goal : r.ratio >= goal;
  state.SetLabel(met ? "goal met" : "GOAL MISSED");
}

}  // namespace bench

namespace bench {

// As comparePair, for operations that time themselves: each call returns
// the nanoseconds of the part to measure (its preparation and clearing up
// left out), and a round's time is the mean over its calls.
template <class S, class B>
PairResult compareMeasuredPair(S&& subject, B&& baseline, long calls, int rounds = 11) {
  auto meanOf = [calls](auto& measured) {
    double total = 0;
    for (long i = 0; i < calls; ++i) total += measured();
    return total / static_cast<double>(calls);
  };
  std::vector<double> ratios, subjects, baselines;
  subject();  // warm caches and allocators
  baseline();
  for (int r = 0; r < rounds; ++r) {
    double s, b;
    if (r % 2) {
      b = meanOf(baseline);
      s = meanOf(subject);
    } else {
      s = meanOf(subject);
      b = meanOf(baseline);
    }
    ratios.push_back(s / b);
    subjects.push_back(s);
    baselines.push_back(b);
  }
  return {median(ratios), median(subjects), median(baselines)};
}

// Figures of one subject at a large size against the same at a small one,
// each shown as "<name>_ratio" and its two times in milliseconds
// ("<name>_ms_<size>"), all under one maximum.
struct SizedFigure {
  const char* name;
  double smallNs;
  double largeNs;
};
inline void reportSizedFigures(benchmark::State& state, std::initializer_list<SizedFigure> figures,
                               const std::string& smallSize, const std::string& largeSize, double goalMax) {
  bool met = true;
  for (const SizedFigure& f : figures) {
    const double ratio = f.largeNs / f.smallNs;
    state.counters[std::string(f.name) + "_ratio"] = ratio;
    state.counters[std::string(f.name) + "_ms_" + smallSize] = f.smallNs / 1e6;
    state.counters[std::string(f.name) + "_ms_" + largeSize] = f.largeNs / 1e6;
    met = met && ratio <= goalMax;
  }
  state.counters["goal_max"] = goalMax;
  state.SetLabel(met ? "goal met" : "GOAL MISSED");
}

}  // namespace bench
