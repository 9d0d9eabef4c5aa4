#pragma once
// Fixture for the layer check: an app header; every include here is allowed.
#include "app/Allowed.h"
#include "engine/Allowed.h"
#include "foundation/Allowed.h"
#include "presentation/Allowed.h"
#include "rendering/Allowed.h"
#include "resources/Allowed.h"
#include "startup/Allowed.h"
