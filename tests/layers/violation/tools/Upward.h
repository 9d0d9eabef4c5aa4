#pragma once
// Fixture for the layer check: a tools header; every include here points the wrong way.
#include "app/Upward.h"
#include "bench/Upward.h"
#include "fuzz/Upward.h"
#include "sample/Upward.h"
#include "tests/Upward.h"
