// Allowed: high may include low and the engine.
#pragma once
#include "low/a.h"
#include "platform/x/f.h"
