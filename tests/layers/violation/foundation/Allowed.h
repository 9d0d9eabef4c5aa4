#pragma once
// Fixture for the layer check: a foundation header; every include here is allowed.
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
