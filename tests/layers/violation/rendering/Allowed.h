#pragma once
// Fixture for the layer check: a rendering header; every include here is allowed.
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
#include "rendering/Allowed.h"
