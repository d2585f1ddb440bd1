#pragma once
// Edit controls: styles (ES_*), messages (EM_*) and notifications (EN_*).

#include <win/base.h>
