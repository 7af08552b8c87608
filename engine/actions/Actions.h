// Every action kind of the engine in one include.
#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
