#pragma once
// Application lives in engine/core (the engine core owns the quit request and the data path);
// this path is kept so that existing includes still build.
#include "engine/core/Application.h"
