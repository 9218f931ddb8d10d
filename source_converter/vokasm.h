#pragma once

// The whole converter: banner, configuration file, command-line options and
// the conversion of every named source. Gives the exit status.
int run_vokasm(int argument_count, const char* const* arguments);
