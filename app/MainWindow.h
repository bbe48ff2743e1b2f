#pragma once

// Runs the main dialog modally over the process-wide sync and repair threads
// and the machine's clock; returns its end code.
int RunMainWindow();
