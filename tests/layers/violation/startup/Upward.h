#pragma once
// Fixture for the layer check: a startup header; every include here points the wrong way.
#include "app/Upward.h"
#include "bench/Upward.h"
#include "fuzz/Upward.h"
#include "presentation/Upward.h"
#include "sample/Upward.h"
#include "tests/Upward.h"
#include "tools/Upward.h"
