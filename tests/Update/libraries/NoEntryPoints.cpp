// A library that is no add-in: it has no registration entry points.
extern "C" __attribute__((visibility("default"))) int answer() { return 42; }
