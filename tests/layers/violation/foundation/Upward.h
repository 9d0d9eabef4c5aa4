#pragma once
// Fixture for the layer check: a foundation header that reaches into resources.
#include "resources/NoltResManager.h"
