#pragma once
// Fixture for the layer check: a startup header; every include here is allowed.
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
#include "rendering/Allowed.h"
#include "resources/Allowed.h"
#include "startup/Allowed.h"
