// SPDX-License-Identifier: MIT
#include "command_runner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "process_status.h"
#include "stop_signals.h"

namespace {

// The processes that descend from this run, where the system lists every
// process with its parent (/proc); none where it does not. Ended ones that
// wait for their parent to collect them do not count.
std::vector<pid_t> living_descendants() {
    struct process {
        pid_t id;
        pid_t parent;
    };
    std::vector<process> processes;
    DIR* listing = opendir("/proc");
    if (listing == nullptr) return {};
    while (dirent* entry = readdir(listing)) {
        char* end = nullptr;
        long id = std::strtol(entry->d_name, &end, 10);
        if (id <= 0 || *end != '\0') continue;
        char state = 0;
        long parent = 0;
        // One that has ended meanwhile is none.
        if (process_status(id, state, parent) != 0 || state == 'Z' || state == 'X') continue;
        processes.push_back({static_cast<pid_t>(id), static_cast<pid_t>(parent)});
    }
    closedir(listing);
    // Every process whose parent is this run or one found before it, until
    // a pass finds no more.
    std::vector<pid_t> found{getpid()};
    for (std::size_t known = 0; known != found.size();) {
        known = found.size();
        for (const process& candidate : processes) {
            bool parent_found = false;
            bool already = false;
            for (pid_t id : found) {
                parent_found = parent_found || id == candidate.parent;
                already = already || id == candidate.id;
            }
            if (parent_found && !already) found.push_back(candidate.id);
        }
    }
    found.erase(found.begin());
    return found;
}

// Sends `signal_number` to every process of the command that has not had it
// yet, remembered in `signalled`; with `group_has_it`, those of this run's
// process group have had it, sent to the whole group.
void signal_descendants(int signal_number, std::vector<pid_t>& signalled, bool group_has_it) {
    for (pid_t id : living_descendants()) {
        bool already = false;
        for (pid_t done : signalled) already = already || done == id;
        if (already) continue;
        if (!group_has_it || getpgid(id) != getpgrp()) kill(id, signal_number);
        signalled.push_back(id);
    }
}

// Collects every process of the command that has ended and was handed to
// this run when its own parent ended.
void collect_orphans() {
    int status = 0;
    while (waitpid(-1, &status, WNOHANG) > 0) {
    }
}

// After a stop signal: every process that the command started, also one
// whose parent has ended (this run is their subreaper), gets the signal
// and is waited for, so that none of them writes a file after the run has
// ended. One that outlives the signal by two seconds is killed.
void end_descendants(int signal_number, std::vector<pid_t>& signalled) {
    timespec pause{0, 20 * 1000 * 1000};
    for (int round = 0;; ++round) {
        collect_orphans();
        std::vector<pid_t> living = living_descendants();
        if (living.empty()) return;
        if (round == 100) {
            for (pid_t id : living) kill(id, SIGKILL);
        } else {
            signal_descendants(signal_number, signalled, false);
        }
        nanosleep(&pause, nullptr);
    }
}

}  // namespace

command_result run_command(const char* command, command_place place, output_relay relay) {
    std::fflush(nullptr);
#if defined(__linux__)
    // The command's processes whose parent ends are handed to this run, not
    // to the system's first process, so that a stop signal can still reach
    // and wait for all of them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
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
        if (place.include != nullptr) setenv("INCLUDE", place.include, 1);
        if (place.folder != nullptr && chdir(place.folder) != 0) {
            const char said[] = "vokasm: the assembler's folder cannot be entered\n";
            ssize_t written = write(2, said, sizeof said - 1);
            _exit(written < 0 ? 127 : 126);
        }
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    close(errors[1]);

    // The interpreter and what it starts run in this run's process group:
    // Ctrl-C at the terminal reaches them as it reaches us, and they may
    // read the terminal (an assembler's prompt). A stop signal sent to this
    // run alone is passed on: to the whole group when this run leads it (a
    // shell's job), and to every process that the command started, also
    // where this run does not lead its group (under make or a script).
    bool passed_on = false;
    bool ended = false;
    std::vector<pid_t> signalled;
    auto pass_on_stop_signal = [&] {
        int signal_number = platform::stop_signal();
        if (signal_number == 0 || passed_on) return;
        passed_on = true;
        bool leads_group = getpgrp() == getpid();
        if (leads_group) kill(0, signal_number);
        signal_descendants(signal_number, signalled, leads_group);
        // Where the system lists no processes, the interpreter at least.
        if (!leads_group && signalled.empty() && !ended) kill(child, signal_number);
    };
    pollfd streams[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    int status = 0;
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
    if (platform::stop_signal() != 0) {
        pass_on_stop_signal();
        end_descendants(platform::stop_signal(), signalled);
    }
    collect_orphans();
    if (WIFSIGNALED(status)) return {command_end::signalled, WTERMSIG(status)};
    // 127 is the shell's own word that it could not be run at all (it has
    // said why) as well as that of a command not found.
    return {command_end::exited, WIFEXITED(status) ? WEXITSTATUS(status) : 1};
}
