#pragma once
// How the compiler names the unnamed namespace in a function's name, as
// trace lines show it: for string literals, and escaped for regular
// expressions.

#if defined(__clang__)
#define VRQTEST_ANONYMOUS "(anonymous namespace)"
#define VRQTEST_ANONYMOUS_RE "\\(anonymous namespace\\)"
#else
#define VRQTEST_ANONYMOUS "{anonymous}"
#define VRQTEST_ANONYMOUS_RE "\\{anonymous\\}"
#endif
