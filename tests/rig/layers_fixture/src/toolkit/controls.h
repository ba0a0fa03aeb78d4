#pragma once
// A control model (the check looks at include lines only).
