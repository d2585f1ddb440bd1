// A library with one function, copied under a Windows name into the
// folders the search order's tests look in.
extern "C" __attribute__((visibility("default"))) int probeFunction() { return 7; }
