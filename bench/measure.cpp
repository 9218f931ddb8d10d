// Runs a command several times and prints the best wall-clock time in
// seconds and the largest peak resident memory in KiB, as "SECONDS KIB".
// Usage: measure RUNS OUTPUT-FILE-OR-- COMMAND [ARGUMENT...]
// A named output file is deleted before each run, so that every run writes
// a new file. The command's standard output goes to /dev/null.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: measure RUNS OUTPUT-FILE-OR-- COMMAND [ARGUMENT...]\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    const char* output = std::strcmp(argv[2], "--") == 0 ? nullptr : argv[2];
    double best = 1e9;
    long peak = 0;
    for (int run = 0; run < runs; ++run) {
        if (output) unlink(output);
        auto start = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        int status = 0;
        struct rusage usage;
        wait4(child, &status, 0, &usage);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "measure: %s failed\n", argv[3]);
            return 1;
        }
        if (seconds < best) best = seconds;
        if (usage.ru_maxrss > peak) peak = usage.ru_maxrss;
    }
    std::printf("%.4f %ld\n", best, peak);
    return 0;
}
