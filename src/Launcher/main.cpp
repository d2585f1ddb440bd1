// Tobrin: takes no options; becomes the client with its profile manager.
#include "Launcher.h"

int main(int, char** argv) { return VRQ::Launcher::launch(VRQ::Launcher::clientPathFor(argv[0] ? argv[0] : "")); }
