// Compiled only so that the libraries' shared precompiled header has a
// target to belong to; nothing links it.
