// An engine header the game may include must not hand on a detail header.
#pragma once
#include "platform/x/detail/e.h"
