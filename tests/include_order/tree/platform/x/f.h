// The engine may use its own detail headers.
#pragma once
#include "platform/x/detail/e.h"
