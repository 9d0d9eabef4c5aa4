#pragma once
// Fixture for the layer check: an app header; every include here points the wrong way.
#include "tools/Upward.h"
#include "sample/Upward.h"
#include "bench/Upward.h"
#include "fuzz/Upward.h"
#include "tests/Upward.h"
