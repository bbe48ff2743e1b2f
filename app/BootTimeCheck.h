#pragma once

// Measures the clock error once and, when it exceeds three days, shows the
// reminder page. Non-zero when the main dialog is to be shown.
int RunBootTimeCheck();
