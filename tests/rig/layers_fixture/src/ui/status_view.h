#pragma once
// The display layer may include a form.
#include "ui/forms/form_main.h"
