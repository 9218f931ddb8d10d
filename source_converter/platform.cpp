// SPDX-License-Identifier: MIT
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

#include "ascii.h"
#include "console.h"

namespace platform {

namespace {

volatile std::sig_atomic_t recorded_stop_signal = 0;

// The environment variable in which each run names the converted files that
// it holds, for the runs that its assembler starts.
constexpr const char* files_in_use_variable = "VOKASM_FILES_IN_USE";

// A key of 16 hexadecimal digits for a full path: FNV-1a, 64 bits. Two
// different paths give one key about once in 10^19.
fixed_text<16> key_of(std::string_view path) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    fixed_text<16> key;
    for (int i = 15; i >= 0; --i) {
        key.text[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 0xF];
        hash >>= 4;
    }
    key.length = 16;
    return key;
}

// The converted files that the runs which started this one hold, as this
// run found them in its environment.
std::string_view inherited_files_in_use() {
    static fixed_text<4096> inherited;
    static bool taken = false;
    if (!taken) {
        const char* held = std::getenv(files_in_use_variable);
        if (held != nullptr) inherited.assign(held);
        taken = true;
    }
    return inherited.view();
}

// True when a run that started this one holds the converted file of `key`.
bool held_by_a_parent(std::string_view key) {
    for (std::string_view rest = inherited_files_in_use(); rest.size() >= key.size();) {
        if (rest.substr(0, key.size()) == key) return true;
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

// Names the converted file of `key`, with those of the runs before, for the
// runs that this one starts.
void name_for_children(std::string_view key) {
    static fixed_text<4096> held;
    if (held.assign(inherited_files_in_use()) != 0) return;
    if ((held.length != 0 && held.append(",") != 0) || held.append(key) != 0) return;
    set_environment(files_in_use_variable, held.c_str());
}

constexpr std::string_view in_use_by_parent_message =
    "vokasm: '%s' is the converted file of the vokasm run that started this one; give this run another with -o\n";
constexpr std::string_view waiting_message = "vokasm: waiting for another vokasm run that uses '%s'\n";
constexpr std::string_view no_lock_folder_message =
    "vokasm: no folder of the user's own for the lock of '%s' (%s); runs that use it do not take turns\n";
constexpr std::string_view no_lock_file_message = "vokasm: %s: %s; runs that use '%s' do not take turns\n";

#if defined(_WIN32)
// Gives 0, or -1 when the file's identity cannot be had.
int handle_identity(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
    return GetFileInformationByHandle(file, &identity) != 0 ? 0 : -1;
}

int file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    // Opening for no access at all is enough to ask for the identity, and
    // does not disturb a file that another program has open.
    HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    int known = handle_identity(file, identity);
    CloseHandle(file);
    return known;
}

bool same_identity(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second) {
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

BOOL WINAPI on_console_break(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (recorded_stop_signal == 0) recorded_stop_signal = SIGINT;
    return TRUE;
}
#else
void on_stop_signal(int signal_number) {
    if (recorded_stop_signal == 0) recorded_stop_signal = signal_number;
}

constexpr int stop_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The user's own folder for the lock files: $XDG_RUNTIME_DIR, or else
// /tmp/vokasm-UID, made for the user alone. Only a folder that belongs to
// the user and that no one else may write into is taken, so that no other
// user can hold a lock of this run's. Gives 0, or -1 when there is none.
int runtime_folder(path_text& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder.assign(runtime);
    } else {
        folder.assign("/tmp/vokasm-");
        folder.append(decimal_text(static_cast<long>(geteuid())).view());
        mkdir(folder.c_str(), 0700);
    }
    struct stat status;
    if (folder.length == 0 || lstat(folder.c_str(), &status) != 0) return -1;
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 022) != 0) {
        errno = EPERM;
        return -1;
    }
    return 0;
}
#endif

}  // namespace

void prepare_standard_output() {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

void catch_stop_signals() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(on_console_break, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or a wait that a signal interrupts comes back,
    // so that the run can stop.
    action.sa_flags = 0;
    for (int signal_number : stop_signals) sigaction(signal_number, &action, nullptr);
#endif
}

int stop_signal() { return recorded_stop_signal; }

void record_stop_signal(int signal_number) {
    if (recorded_stop_signal == 0) recorded_stop_signal = signal_number;
}

void end_by_signal(int signal_number) {
    std::fflush(nullptr);
    if (signal_number > 0) {
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
    }
    // A signal that does not end the program on this system.
    std::_Exit(1);
}

std::FILE* open_for_reading(const char* name) {
    struct stat status;
    if (stat(name, &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR) {
        errno = EISDIR;
        return nullptr;
    }
    return std::fopen(name, "rb");
}

std::FILE* open_for_writing(const char* name) { return std::fopen(name, "wb"); }

bool is_standard_output(const char* name) {
#if defined(_WIN32)
    BY_HANDLE_FILE_INFORMATION output;
    BY_HANDLE_FILE_INFORMATION file;
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || handle_identity(handle, output) != 0) return false;
    return file_identity(name, file) == 0 && same_identity(output, file);
#else
    struct stat output;
    struct stat file;
    if (fstat(1, &output) != 0 || stat(name, &file) != 0) return false;
    return output.st_dev == file.st_dev && output.st_ino == file.st_ino;
#endif
}

std::FILE* open_standard_output_copy() {
    std::fflush(stdout);
#if defined(_WIN32)
    int copy = _dup(1);
    if (copy < 0) return nullptr;
    _setmode(copy, _O_BINARY);
    std::FILE* stream = _fdopen(copy, "wb");
    if (stream == nullptr) _close(copy);
#else
    int copy = dup(1);
    if (copy < 0) return nullptr;
    std::FILE* stream = fdopen(copy, "wb");
    if (stream == nullptr) close(copy);
#endif
    return stream;
}

bool same_file(const char* first, const char* second) {
#if defined(_WIN32)
    // The C library's stat gives no file identity here; the volume and the
    // file index of an open handle do.
    BY_HANDLE_FILE_INFORMATION first_identity;
    BY_HANDLE_FILE_INFORMATION second_identity;
    if (file_identity(first, first_identity) != 0 || file_identity(second, second_identity) != 0) return false;
    return same_identity(first_identity, second_identity);
#else
    struct stat first_status;
    struct stat second_status;
    if (stat(first, &first_status) != 0 || stat(second, &second_status) != 0) return false;
    return first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
#endif
}

int delete_file(const char* name) {
    // Only a plain file is ever deleted: an output named /dev/stdout or a
    // device must survive a failed conversion.
    struct stat status;
    if (stat(name, &status) != 0 || (status.st_mode & S_IFMT) != S_IFREG) return 0;
    return std::remove(name) == 0 ? 0 : -1;
}

bool file_exists(const char* name) {
    struct stat status;
    return stat(name, &status) == 0;
}

int rename_file(const char* old_name, const char* new_name) {
#if defined(_WIN32)
    // The C library's rename does not replace a file; the target has been
    // deleted before, but a file that appeared since must not make it fail.
    return MoveFileExA(old_name, new_name, MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : (errno = EACCES, -1);
#else
    return std::rename(old_name, new_name) == 0 ? 0 : -1;
#endif
}

bool is_interrupt(int signal_number) {
#if defined(_WIN32)
    return signal_number == SIGINT;
#else
    return signal_number == SIGINT || signal_number == SIGQUIT;
#endif
}

void set_environment(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

#if defined(_WIN32)
int full_path(const char* name, path_text& path) {
    DWORD length = GetFullPathNameA(name, static_cast<DWORD>(path.text.size()), path.text.data(), nullptr);
    if (length == 0 || length >= path.text.size()) return -1;
    path.length = length;
    return 0;
}

command_result run_command(const char* command, output_relay relay) {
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
    static char line[8192 + 64];
    const char* interpreter = std::getenv("COMSPEC");
    if (interpreter == nullptr) interpreter = "cmd.exe";
    std::size_t used = 0;
    for (std::string_view part : {std::string_view(interpreter), std::string_view(" /c "), std::string_view(command)}) {
        if (used + part.size() >= sizeof line) {
            errno = E2BIG;
            return {command_end::not_started, 0};
        }
        std::memcpy(line + used, part.data(), part.size());
        used += part.size();
    }
    line[used] = '\0';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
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

outcome file_lock::take(const char* full_name) {
    // A named mutex of this session, named after the converted file's full
    // path in one case, since Windows names files without regard to case.
    // A mutex whose owner ended without letting it go is handed to the next
    // waiter.
    static fixed_text<max_path_text> folded;
    folded.assign(full_name);
    for (std::size_t i = 0; i < folded.length; ++i) {
        char c = folded.text[i];
        folded.text[i] = c == '/' ? '\\' : to_upper_ascii(c);
    }
    fixed_text<16> key = key_of(folded.view());
    if (held_by_a_parent(key.view())) {
        error_write(in_use_by_parent_message, {full_name});
        return outcome::failed;
    }
    fixed_text<64> name{"Local\\vokasm-"};
    name.append(key.view());
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return outcome::done;
    DWORD waited = WaitForSingleObject(mutex, 1000);
    if (waited == WAIT_TIMEOUT) {
        error_write(waiting_message, {full_name});
        while ((waited = WaitForSingleObject(mutex, 100)) == WAIT_TIMEOUT) {
            if (stop_signal() != 0) {
                CloseHandle(mutex);
                return outcome::stopped;
            }
        }
    }
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return outcome::done;
    }
    handle_ = mutex;
    name_for_children(key.view());
    return outcome::done;
}

file_lock::~file_lock() {
    if (handle_ == nullptr) return;
    ReleaseMutex(static_cast<HANDLE>(handle_));
    CloseHandle(static_cast<HANDLE>(handle_));
}
#else
int full_path(const char* name, path_text& path) {
    // The folder part, made whole by the system; the file name as given.
    std::string_view whole = name;
    std::size_t slash = whole.rfind('/');
    std::string_view file = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
    static path_text folder;
    if (slash == std::string_view::npos) {
        folder.assign(".");
    } else if (folder.assign(slash == 0 ? std::string_view("/") : whole.substr(0, slash)) != 0) {
        return -1;
    }
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) return path.assign(whole);
    if (path.assign(resolved) != 0) return -1;
    if (path.view() != "/" && path.append("/") != 0) return -1;
    return path.append(file);
}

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
        for (int signal_number : stop_signals) std::signal(signal_number, SIG_DFL);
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
        int signal_number = stop_signal();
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

outcome file_lock::take(const char* full_name) {
    fixed_text<16> key = key_of(full_name);
    if (held_by_a_parent(key.view())) {
        error_write(in_use_by_parent_message, {full_name});
        return outcome::failed;
    }
    static path_text lock_name;
    if (runtime_folder(lock_name) != 0) {
        error_write(no_lock_folder_message, {full_name, std::strerror(errno)});
        return outcome::done;
    }
    lock_name.append("/vokasm-");
    lock_name.append(key.view());
    lock_name.append(".lock");
    int file = open(lock_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        error_write(no_lock_file_message, {lock_name.view(), std::strerror(errno), full_name});
        return outcome::done;
    }
    // Tries at once, then every 20 ms; after a second it says what it waits
    // for, once.
    for (int tries = 0;; ++tries) {
        if (flock(file, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            close(file);
            return outcome::done;
        }
        if (stop_signal() != 0) {
            close(file);
            return outcome::stopped;
        }
        if (tries == 50) error_write(waiting_message, {full_name});
        timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    descriptor_ = file;
    name_for_children(key.view());
    return outcome::done;
}

file_lock::~file_lock() {
    if (descriptor_ >= 0) close(descriptor_);
}
#endif

void take_pages(char* start, std::size_t size) {
#if defined(__linux__)
#if !defined(MADV_POPULATE_WRITE)
    constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; an older kernel refuses it
#endif
    static const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) {
        auto first = reinterpret_cast<std::uintptr_t>(start) & ~(static_cast<std::uintptr_t>(page) - 1);
        std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + size;
        if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
    }
#endif
    std::memset(start, 0, size);
}

int reserve_space_ahead(std::FILE* file, std::size_t size) {
#if defined(__linux__)
    int descriptor = fileno(file);
    off_t position = lseek(descriptor, 0, SEEK_CUR);
    if (position < 0) return -1;
    return fallocate(descriptor, FALLOC_FL_KEEP_SIZE, position, static_cast<off_t>(size));
#else
    (void)file;
    (void)size;
    return -1;
#endif
}

int release_space_ahead(std::FILE* file) {
#if defined(__linux__)
    // Cutting the file at its own size frees the blocks beyond its end. A
    // device or a pipe has none.
    int descriptor = fileno(file);
    struct stat status;
    if (fstat(descriptor, &status) != 0) return -1;
    if (!S_ISREG(status.st_mode)) return 0;
    return ftruncate(descriptor, status.st_size);
#else
    (void)file;
    return 0;
#endif
}

std::size_t own_program_path(const char* argument_zero, char* buffer, std::size_t capacity) {
    if (capacity == 0) return 0;
#if defined(_WIN32)
    DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(capacity));
    if (length != 0 && length < capacity) return length;
#elif defined(__linux__)
    ssize_t length = readlink("/proc/self/exe", buffer, capacity - 1);
    // A path that fills the buffer may have been cut short.
    if (length > 0 && static_cast<std::size_t>(length) < capacity - 1) {
        buffer[length] = '\0';
        return static_cast<std::size_t>(length);
    }
#endif
    if (argument_zero == nullptr) return 0;
    std::size_t length_of_argument = std::strlen(argument_zero);
    if (length_of_argument >= capacity) return 0;
    std::memcpy(buffer, argument_zero, length_of_argument + 1);
    return length_of_argument;
}

}  // namespace platform
