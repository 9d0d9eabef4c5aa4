#pragma once
// Fixture for the layer check: an engine header that reaches into a subsystem.
#include "foundation/Debuger.h"
