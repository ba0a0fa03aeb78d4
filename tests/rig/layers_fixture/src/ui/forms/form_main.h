#pragma once
// A form of the display layer.
#include "toolkit/controls.h"
