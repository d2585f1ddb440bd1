// The small library Setup's tests carry as the fallback copies of GDI+ and
// the shell utility library.
extern "C" int setupTestLibraryAnswer() { return 42; }
