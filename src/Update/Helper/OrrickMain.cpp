#include <kernel/process.h>

#include "Update/Helper/HelperService.h"

int main(int argc, char** argv) {
  // A caller that goes away before its answer is written must not end the helper.
  win::ignoreBrokenPipes();
  return ASUHelper::helperMain(argc, argv);
}
