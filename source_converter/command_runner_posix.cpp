// SPDX-License-Identifier: MIT
#include "command_runner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stop_signals.h"

command_result run_command(const char* command, output_relay relay) {
    std::fflush(nullptr);
    int output[2];
    int errors[2];
    if (pipe(output) != 0) return {command_end::not_started, 0};
    if (pipe(errors) != 0) {
        close(output[0]);
        close(output[1]);
        return {command_end::not_started, 0};
    }
    pid_t child = fork();
    if (child < 0) {
        int reason = errno;
        for (int end : {output[0], output[1], errors[0], errors[1]}) close(end);
        errno = reason;
        return {command_end::not_started, 0};
    }
    if (child == 0) {
        // The interpreter gets the signals' own actions back, and the pipes
        // for its standard output and standard error.
        platform::restore_stop_signals();
        dup2(output[1], 1);
        dup2(errors[1], 2);
        for (int end : {output[0], output[1], errors[0], errors[1]}) close(end);
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    close(errors[1]);

    // The interpreter and what it starts run in this run's process group:
    // Ctrl-C at the terminal reaches them as it reaches us. A stop signal
    // sent to this run alone is passed on, to the whole group when this run
    // leads it (a shell's job) and so the assembler too, else to the
    // interpreter.
    bool passed_on = false;
    auto pass_on_stop_signal = [&] {
        int signal_number = platform::stop_signal();
        if (signal_number == 0 || passed_on) return;
        passed_on = true;
        kill(getpgrp() == getpid() ? 0 : child, signal_number);
    };
    pollfd streams[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    int status = 0;
    bool ended = false;
    char buffer[4096];
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        pass_on_stop_signal();
        int ready = poll(streams, 2, 50);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            relay.quiet(relay.context);
            // An interpreter that has ended while a program that it started
            // still holds the pipes is not waited for any longer.
            if (!ended && waitpid(child, &status, WNOHANG) == child) ended = true;
            if (ended) break;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            ssize_t count = read(streams[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                relay.piece(relay.context, i == 1, {buffer, static_cast<std::size_t>(count)});
            } else if (count == 0 || errno != EINTR) {
                close(streams[i].fd);
                streams[i].fd = -1;
            }
        }
    }
    relay.quiet(relay.context);
    for (pollfd& stream : streams) {
        if (stream.fd >= 0) close(stream.fd);
    }
    while (!ended) {
        pass_on_stop_signal();
        pid_t waited = waitpid(child, &status, 0);
        if (waited == child) ended = true;
        if (waited < 0 && errno != EINTR) return {command_end::exited, 1};
    }
    if (WIFSIGNALED(status)) return {command_end::signalled, WTERMSIG(status)};
    // 127 is the shell's own word that it could not be run at all (it has
    // said why) as well as that of a command not found.
    return {command_end::exited, WIFEXITED(status) ? WEXITSTATUS(status) : 1};
}
