#pragma once
// Fixture for the layer check: an app header; every include here points the wrong way.
#include "bench/Upward.h"
#include "fuzz/Upward.h"
#include "sample/Upward.h"
#include "tests/Upward.h"
#include "tools/Upward.h"
