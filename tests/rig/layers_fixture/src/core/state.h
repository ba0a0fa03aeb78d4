#pragma once
// The context holding a control: refused.
#include "toolkit/controls.h"
