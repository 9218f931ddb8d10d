// SPDX-License-Identifier: MIT
#include "command_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <windows.h>

namespace {

// An environment variable of the process, kept so that it can be put back.
struct saved_variable {
    const char* name;
    bool had = false;
    bool changed = false;
    std::string value;

    explicit saved_variable(const char* variable) : name(variable) {
        static char buffer[32768];
        DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
        had = length > 0 && length < sizeof buffer;
        if (had) value.assign(buffer, length);
    }
    void set(const char* new_value) {
        SetEnvironmentVariableA(name, new_value);
        changed = true;
    }
    void restore() {
        if (changed) SetEnvironmentVariableA(name, had ? value.c_str() : nullptr);
    }
};

}  // namespace

command_result run_command(const char* command, command_place place, output_relay relay) {
    std::fflush(nullptr);
    // cmd.exe, as the C library's system() would find it, with the
    // command's output through two pipes of our own.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
    if (!CreatePipe(&out_read, &out_write, &inherit, 0) || !CreatePipe(&err_read, &err_write, &inherit, 0)) {
        errno = EMFILE;
        return {command_end::not_started, 0};
    }
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    const char* interpreter = std::getenv("COMSPEC");
    std::string line = interpreter != nullptr ? interpreter : "cmd.exe";
    line += " /c ";
    line += command;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    // INCLUDE, and PATH behind the folder that was current, for the command
    // alone: the process's own environment, which the command inherits,
    // holds them while the command starts.
    saved_variable include("INCLUDE");
    saved_variable path("PATH");
    if (place.include != nullptr) include.set(place.include);
    if (place.programs_from != nullptr) {
        std::string first = place.programs_from;
        if (path.had) first += ";" + path.value;
        path.set(first.c_str());
    }
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, place.folder, &startup,
                                  &process);
    include.restore();
    path.restore();
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (!started) {
        CloseHandle(out_read);
        CloseHandle(err_read);
        errno = ENOENT;
        return {command_end::not_started, 0};
    }
    CloseHandle(process.hThread);
    HANDLE pipes[2] = {out_read, err_read};
    bool open[2] = {true, true};
    char buffer[4096];
    for (;;) {
        bool got = false;
        for (int i = 0; i < 2; ++i) {
            DWORD available = 0;
            if (!open[i]) continue;
            if (!PeekNamedPipe(pipes[i], nullptr, 0, nullptr, &available, nullptr)) {
                open[i] = false;  // the writing end has gone
                continue;
            }
            if (available == 0) continue;
            DWORD count = 0;
            if (ReadFile(pipes[i], buffer, sizeof buffer, &count, nullptr) && count > 0) {
                relay.piece(relay.context, i == 1, {buffer, count});
                got = true;
            }
        }
        if (!open[0] && !open[1]) break;
        if (!got) {
            relay.quiet(relay.context);
            // A process that has ended and left its pipes open (a program
            // that it started holds them) is not waited for any longer.
            if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
                DWORD left[2] = {0, 0};
                for (int i = 0; i < 2; ++i) {
                    if (open[i]) PeekNamedPipe(pipes[i], nullptr, 0, nullptr, &left[i], nullptr);
                }
                if (left[0] == 0 && left[1] == 0) break;
            }
        }
    }
    relay.quiet(relay.context);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(out_read);
    CloseHandle(err_read);
    return {command_end::exited, static_cast<int>(code)};
}
