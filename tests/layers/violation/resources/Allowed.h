#pragma once
// Fixture for the layer check: a resources header; every include here is allowed.
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
#include "rendering/Allowed.h"
#include "resources/Allowed.h"
