// A base header reaching up into core: the include check must refuse it.
#pragma once

#include "engine/core/Scheduler.h"
