#pragma once
// Fixture for the layer check: a tools header; every include here is allowed.
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
#include "presentation/Allowed.h"
#include "rendering/Allowed.h"
#include "resources/Allowed.h"
#include "startup/Allowed.h"
#include "tools/Allowed.h"
