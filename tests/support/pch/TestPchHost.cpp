// Compiled only so that the test executables' shared precompiled header has
// a target to belong to; it is never run.
int main() { return 0; }
