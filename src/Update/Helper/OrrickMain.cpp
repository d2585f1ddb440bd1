#include "Update/Helper/HelperService.h"

int main(int argc, char** argv) { return ASUHelper::helperMain(argc, argv); }
