#pragma once

// The client API's schema classes, enumerations, request records and their
// serializers, generated from ClientApiSchema.h at build time. Include this
// header, never the generated files by name.

#include "VRQClientAPIH.h"
