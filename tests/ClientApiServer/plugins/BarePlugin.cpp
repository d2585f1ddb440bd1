// A library in the plug-ins folder that exports neither entry point.

extern "C" __attribute__((visibility("default"))) int clientApiBarePluginValue() { return 1; }
