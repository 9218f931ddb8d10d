// SPDX-License-Identifier: MIT
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "file_name_extension.h"

namespace platform {

#if defined(_WIN32)
namespace {

// Gives 0, or -1 when the file's identity cannot be had.
int file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    // Opening for no access at all is enough to ask for the identity, and
    // does not disturb a file that another program has open.
    HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    bool known = GetFileInformationByHandle(file, &identity) != 0;
    CloseHandle(file);
    return known ? 0 : -1;
}

}  // namespace
#endif

void prepare_standard_output() {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::FILE* open_for_reading(const char* name) {
    struct stat status;
    if (stat(name, &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR) return nullptr;
    return std::fopen(name, "rb");
}

std::FILE* open_for_writing(const char* name) { return std::fopen(name, "wb"); }

bool same_file(const char* first, const char* second) {
#if defined(_WIN32)
    // The C library's stat gives no file identity here; the volume and the
    // file index of an open handle do.
    BY_HANDLE_FILE_INFORMATION first_identity;
    BY_HANDLE_FILE_INFORMATION second_identity;
    if (file_identity(first, first_identity) != 0 || file_identity(second, second_identity) != 0) return false;
    return first_identity.dwVolumeSerialNumber == second_identity.dwVolumeSerialNumber &&
           first_identity.nFileIndexHigh == second_identity.nFileIndexHigh &&
           first_identity.nFileIndexLow == second_identity.nFileIndexLow;
#else
    struct stat first_status;
    struct stat second_status;
    if (stat(first, &first_status) != 0 || stat(second, &second_status) != 0) return false;
    return first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
#endif
}

void delete_file(const char* name) {
    // Only a plain file is ever deleted: an output named /dev/stdout or a
    // device must survive a failed conversion.
    struct stat status;
    if (stat(name, &status) == 0 && (status.st_mode & S_IFMT) == S_IFREG) std::remove(name);
}

bool file_exists(const char* name) {
    struct stat status;
    return stat(name, &status) == 0;
}

int rename_file(const char* old_name, const char* new_name) {
    return std::rename(old_name, new_name) == 0 ? 0 : -1;
}

command_result run_command(const char* command) {
    std::fflush(nullptr);
    int outcome = std::system(command);
#if defined(_WIN32)
    // The C library gives -1 when cmd.exe could not be started, and
    // otherwise its exit code.
    if (outcome == -1) return {command_end::not_started, 0};
    return {command_end::exited, outcome};
#else
    if (outcome == -1) return {command_end::not_started, 0};
    if (WIFSIGNALED(outcome)) {
        int signal_number = WTERMSIG(outcome);
        bool interrupt = signal_number == SIGINT || signal_number == SIGQUIT;
        return {interrupt ? command_end::interrupted : command_end::killed, signal_number};
    }
    // 127 is the shell's own word that it could not be run at all (it has
    // said why) as well as that of a command not found.
    return {command_end::exited, WIFEXITED(outcome) ? WEXITSTATUS(outcome) : 1};
#endif
}

namespace {

volatile std::sig_atomic_t recorded_stop_signal = 0;

}  // namespace

int stop_signal() { return recorded_stop_signal; }

void record_stop_signal(int signal_number) { recorded_stop_signal = signal_number; }

void end_by_signal(int signal_number) {
    std::fflush(nullptr);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    // A signal that does not end the program on this system.
    std::_Exit(1);
}

namespace {

// The folder part of `file_name`, "." when it has none.
const char* folder_of(const char* file_name) {
    static path_text folder;
    std::size_t length = std::strlen(file_name);
    std::size_t end = length;
    while (end > 0 && !is_path_separator(file_name[end - 1])) --end;
    if (end == 0 || end > max_path_text) return ".";
    // Keep a root's separator ("/x" lies in "/"), drop any other.
    std::size_t kept = end == 1 ? 1 : end - 1;
#if defined(_WIN32)
    if (file_name[end - 1] == ':' || (end >= 2 && file_name[end - 2] == ':')) kept = end;
#endif
    folder.assign({file_name, kept});
    return folder.c_str();
}

}  // namespace

#if defined(_WIN32)
folder_lock::folder_lock(const char* file_name) {
    // A named mutex, named after the folder's full path in one case, since
    // Windows names files without regard to case. A mutex whose owner ended
    // without letting it go is handed to the next waiter.
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(folder_of(file_name), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return;
    char name[MAX_PATH + 16] = "vokasm-lock-";
    std::size_t used = std::strlen(name);
    for (DWORD i = 0; i < length; ++i) {
        char c = full[i];
        if (c == '\\') c = '/';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        name[used++] = c;
    }
    name[used] = '\0';
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    if (mutex == nullptr) return;
    DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return;
    }
    handle_ = mutex;
}

folder_lock::~folder_lock() {
    if (handle_ == nullptr) return;
    ReleaseMutex(static_cast<HANDLE>(handle_));
    CloseHandle(static_cast<HANDLE>(handle_));
}
#else
folder_lock::folder_lock(const char* file_name) {
    // flock on the folder itself: no lock file is made, and the kernel lets
    // the lock go when the process ends.
    int folder = open(folder_of(file_name), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    while (flock(folder, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(folder);
            return;
        }
    }
    descriptor_ = folder;
}

folder_lock::~folder_lock() {
    if (descriptor_ >= 0) close(descriptor_);
}
#endif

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
