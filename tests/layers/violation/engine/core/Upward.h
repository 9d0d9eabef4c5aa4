#pragma once
// Fixture for the layer check: an engine header; every include here points the wrong way.
#include "app/Upward.h"
#include "bench/Upward.h"
#include "foundation/Upward.h"
#include "fuzz/Upward.h"
#include "presentation/Upward.h"
#include "rendering/Upward.h"
#include "resources/Upward.h"
#include "sample/Upward.h"
#include "startup/Upward.h"
#include "tests/Upward.h"
#include "tools/Upward.h"
