// SPDX-License-Identifier: MIT
// Runs one or more commands several times and prints, for each command in
// order, the best wall-clock time in seconds, the largest peak resident
// memory in KiB and the best processor time (user and system) in seconds,
// one line "SECONDS KIB CPU-SECONDS" per command.
// Usage: measure RUNS OUTPUT-FILE-OR-- COMMAND [ARGUMENT...] [+ OUTPUT-FILE-OR-- COMMAND [ARGUMENT...]]...
// The commands take turns, one run each per round, so that a slow or a fast
// spell of the machine falls on all of them alike and their ratios hold. A
// named output file is deleted before each run, so that every run writes a
// new file. A command's standard output and standard error go to /dev/null.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct command {
    const char* output;      // deleted before each run; null for none
    std::vector<char*> argv; // ends in a null pointer
    double best = 1e9;
    double best_cpu = 1e9;
    long peak = 0;
};

// Runs `c` once and keeps its figures; false when it failed.
bool run_once(command& c) {
    if (c.output) unlink(c.output);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(c.argv[0], c.argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measure: %s failed\n", c.argv[0]);
        return false;
    }
    if (seconds < c.best) c.best = seconds;
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (cpu < c.best_cpu) c.best_cpu = cpu;
    if (usage.ru_maxrss > c.peak) c.peak = usage.ru_maxrss;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: measure RUNS OUTPUT-FILE-OR-- COMMAND [ARGUMENT...] [+ OUTPUT-FILE-OR-- COMMAND...]...\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::vector<command> commands;
    for (int at = 2; at < argc;) {
        command c;
        c.output = std::strcmp(argv[at], "--") == 0 ? nullptr : argv[at];
        for (++at; at < argc && std::strcmp(argv[at], "+") != 0; ++at) c.argv.push_back(argv[at]);
        if (c.argv.empty()) {
            std::fprintf(stderr, "measure: an output file without a command\n");
            return 2;
        }
        c.argv.push_back(nullptr);
        commands.push_back(c);
        if (at < argc) ++at;  // the '+'
    }
    for (int run = 0; run < runs; ++run) {
        for (command& c : commands) {
            if (!run_once(c)) return 1;
        }
    }
    for (const command& c : commands) std::printf("%.6f %ld %.6f\n", c.best, c.peak, c.best_cpu);
    return 0;
}
