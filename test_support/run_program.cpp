// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "temporary_folder.h"

namespace {

// Runs a program in a child process and returns how it ended and what it wrote. start_program
// forks and points the child's standard streams at files; finish_program waits for the child and
// only then reads those files. Each started program needs one finish_program call, which also
// reaps it, and the caller's temporary_folder must live until that call returns, as the capture
// files are in it.
struct started_program {
    pid_t child;
    std::filesystem::path output_file;
    std::filesystem::path error_file;
};

started_program start_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& working_folder,
                              const std::map<std::string, std::string>& extra_environment,
                              const std::filesystem::path& output_file, const std::filesystem::path& error_file,
                              bool own_process_group) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into `words`, which must not change from here until execv.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (own_process_group) setpgid(0, 0);
        // Opened before chdir, so a relative capture path counts from the parent's folder; a
        // relative program path, used by execv after it, counts from the working folder.
        int output = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errors = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nothing = open("/dev/null", O_RDONLY);
        if (output < 0 || errors < 0 || nothing < 0 || chdir(working_folder.c_str()) != 0) _exit(127);
        dup2(output, 1);
        dup2(errors, 2);
        dup2(nothing, 0);
        for (const auto& [name, value] : extra_environment) setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and stream buffers
        // copied from the parent.
        _exit(127);
    }
    // Parent and child both set the group, so that it exists whichever runs first and a signal to
    // the group cannot come too early.
    if (child > 0 && own_process_group) setpgid(child, child);
    return {child, output_file, error_file};
}

program_run finish_program(const started_program& started, bool read_output) {
    program_run run;
    int status = 0;
    // After a failed fork the child is -1, for which waitpid would wait for any child; the run
    // then keeps its exit status of -1.
    if (started.child > 0 && waitpid(started.child, &status, 0) == started.child) {
        if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.end_signal = WTERMSIG(status);
    }
    if (read_output) run.output = read_file(started.output_file);
    run.errors = read_file(started.error_file);
    return run;
}

}  // namespace

program_run run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& working_folder,
                        const std::map<std::string, std::string>& extra_environment,
                        const std::filesystem::path& standard_output) {
    temporary_folder capture;
    std::filesystem::path output_file = standard_output.empty() ? capture / "stdout" : standard_output;
    started_program started = start_program(program, arguments, working_folder, extra_environment, output_file,
                                            capture / "stderr", false);
    return finish_program(started, standard_output.empty());
}

program_run run_program_interrupted(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::filesystem::path& working_folder,
                                    const std::map<std::string, std::string>& extra_environment, int signal_number,
                                    const std::filesystem::path& started_file, signalled who) {
    temporary_folder capture;
    started_program started = start_program(program, arguments, working_folder, extra_environment,
                                            capture / "stdout", capture / "stderr", true);
    // Wait (ten seconds at most) until the child has written `started_file`,
    // then give it a moment to settle in its wait.
    for (int i = 0; i < 1000 && !file_exists(started_file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A negative number addresses the whole group. The check matters after a failed fork: kill
    // with -1 would signal every process it may reach.
    if (started.child > 0) kill(who == signalled::whole_group ? -started.child : started.child, signal_number);
    return finish_program(started, true);
}
