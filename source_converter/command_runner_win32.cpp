// SPDX-License-Identifier: MIT
#include "command_runner.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <windows.h>

#include "names_win32.h"
#include "stop_signals.h"

namespace {

// What a console program ended by Ctrl-C ends with.
constexpr UINT stopped_exit_code = 0xC000013A;

// A job object that ends every process in it once its last handle is
// closed: when the command has ended, or with this program, however that
// ends. nullptr where the system gives none (a job that forbids jobs within
// it, on an older Windows); the command then runs without.
HANDLE create_command_job() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) == 0) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

// The command line of the command interpreter: COMSPEC, as the C library's
// system() finds it, or cmd.exe. With /s, cmd.exe drops only the first and
// the last quote of what follows /c, so that the command between them
// reaches it as it was written, with its own quotes, parentheses and all
// (without /s it also drops a command's own first and last quote).
int interpreter_line(const char* command, std::wstring& line) {
    std::wstring wide_command;
    if (platform::wide_from_utf8(command, wide_command) != 0) return -1;
    wchar_t interpreter[MAX_PATH];
    DWORD length = GetEnvironmentVariableW(L"COMSPEC", interpreter, MAX_PATH);
    line = L"\"";
    line += length > 0 && length < MAX_PATH ? interpreter : L"cmd.exe";
    line += L"\" /s /c \"";
    line += wide_command;
    line += L"\"";
    return 0;
}

// An environment variable of the process, kept so that it can be put back.
struct saved_variable {
    const wchar_t* name;
    bool had = false;
    bool changed = false;
    std::wstring value;

    explicit saved_variable(const wchar_t* variable) : name(variable) {
        DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
        if (needed == 0) return;
        value.resize(needed);
        DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
        had = length > 0 && length < needed;
        value.resize(had ? length : 0);
    }
    void set(const std::wstring& new_value) {
        SetEnvironmentVariableW(name, new_value.c_str());
        changed = true;
    }
    void restore() {
        if (changed) SetEnvironmentVariableW(name, had ? value.c_str() : nullptr);
    }
};

}  // namespace

command_result run_command(const char* command, command_place place, output_relay relay) {
    std::fflush(nullptr);
    std::wstring line;
    if (interpreter_line(command, line) != 0) return {command_end::not_started, 0};
    // The command's output through two pipes of our own.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
    if (!CreatePipe(&out_read, &out_write, &inherit, 0) || !CreatePipe(&err_read, &err_write, &inherit, 0)) {
        errno = EMFILE;
        return {command_end::not_started, 0};
    }
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    std::wstring folder;
    if (place.folder != nullptr && platform::wide_from_utf8(place.folder, folder) != 0) {
        CloseHandle(out_read);
        CloseHandle(out_write);
        CloseHandle(err_read);
        CloseHandle(err_write);
        return {command_end::not_started, 0};
    }
    // INCLUDE, and PATH behind the folder that was current, for the command
    // alone: the process's own environment, which the command inherits,
    // holds them while the command starts.
    saved_variable include(L"INCLUDE");
    saved_variable path(L"PATH");
    std::wstring wide;
    if (place.include != nullptr && platform::wide_from_utf8(place.include, wide) == 0) include.set(wide);
    if (place.programs_from != nullptr && platform::wide_from_utf8(place.programs_from, wide) == 0) {
        if (path.had) wide += L";" + path.value;
        path.set(wide);
    }
    // Started suspended, so that it is in the job before it can start a
    // program of its own.
    BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                  place.folder != nullptr ? folder.c_str() : nullptr, &startup, &process);
    int start_reason = started ? 0 : platform::errno_of(GetLastError());
    include.restore();
    path.restore();
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (!started) {
        CloseHandle(out_read);
        CloseHandle(err_read);
        errno = start_reason;
        return {command_end::not_started, 0};
    }
    HANDLE job = create_command_job();
    if (job != nullptr && AssignProcessToJobObject(job, process.hProcess) == 0) {
        CloseHandle(job);
        job = nullptr;
    }
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);

    // A stop ends the command and everything that it started at once, as a
    // POSIX system's signal to the process group does; the console's
    // Ctrl-C alone would leave cmd.exe asking whether to end a batch file.
    bool ended_by_stop = false;
    auto end_on_stop = [&] {
        if (ended_by_stop || platform::stop_signal() == 0) return;
        ended_by_stop = true;
        if (job != nullptr) {
            TerminateJobObject(job, stopped_exit_code);
        } else {
            TerminateProcess(process.hProcess, stopped_exit_code);
        }
    };
    HANDLE pipes[2] = {out_read, err_read};
    bool open[2] = {true, true};
    char buffer[4096];
    for (;;) {
        end_on_stop();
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
    // Whatever the command left running ends here: nothing that it started
    // may write an object file after this run has named its own.
    if (job != nullptr) CloseHandle(job);
    CloseHandle(out_read);
    CloseHandle(err_read);
    return {command_end::exited, static_cast<int>(code)};
}
