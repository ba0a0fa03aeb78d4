#pragma once
// Logic that writes a control: refused.
#include "ui/forms/form_main.h"
