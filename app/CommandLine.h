#pragma once

// Parses the command line and runs what it asks for; returns the process exit code.
int RunCommandLine(int argc, char** argv);
