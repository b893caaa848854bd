#pragma once
// For clipwise-startup-bench: with the environment variable CLIPWISE_STARTUP_PROBE set, the
// first paint of the window writes "first paint" and the processor time spent so far in
// milliseconds to the standard output and ends the process, so that the time from the program's
// start to a window the user sees can be measured from outside. Without the variable nothing
// happens.

class QWidget;

void WatchFirstPaint(QWidget* window);
