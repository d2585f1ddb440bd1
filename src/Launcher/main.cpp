// Tobrin: takes no options; becomes the client with its profile manager.
#include <kernel/process.h>

#include "Launcher.h"

int main(int, char** argv) {
  // Its words go to a standard error that may be a closed pipe; the client
  // it becomes keeps the setting.
  win::ignoreBrokenPipes();
  return VRQ::Launcher::launch(VRQ::Launcher::clientPathFor(argv[0] ? argv[0] : ""));
}
