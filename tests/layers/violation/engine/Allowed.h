#pragma once
// Fixture for the layer check: an engine header; every include here is allowed.
#include "engine/Allowed.h"
