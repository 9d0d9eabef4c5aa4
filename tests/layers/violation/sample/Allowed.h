#pragma once
// Fixture for the layer check: a sample header; every include here is allowed.
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
#include "presentation/Allowed.h"
#include "rendering/Allowed.h"
#include "resources/Allowed.h"
#include "sample/Allowed.h"
#include "startup/Allowed.h"
