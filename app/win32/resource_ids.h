#pragma once

// The program's icon. The lowest id, so Explorer, the task bar and Alt+Tab take it as the .exe's
// own.
#define PELLOMAR_ICON_ID 1
