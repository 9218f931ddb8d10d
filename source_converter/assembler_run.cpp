// SPDX-License-Identifier: MIT
#include "assembler_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "arguments.h"
#include "assembler_messages.h"
#include "command_runner.h"
#include "console.h"
#include "conventions.h"
#include "converter_settings.h"
#include "dependency_file.h"
#include "file_name_extension.h"
#include "files.h"
#include "line_map_format.h"
#include "messages.h"
#include "number_text.h"
#include "output_places.h"
#include "stop_signals.h"

namespace {


// The characters that a name may hold in the command: letters, digits,
// the bytes of non-ASCII names, and punctuation that no command
// interpreter gives a meaning of its own in the middle of a word.
constexpr bool fits_a_word(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (static_cast<unsigned char>(c) >= 0x80) return true;
    if (c == '\\' || c == ':') return platform::slash_starts_option;  // Windows paths
    return c == '_' || c == '.' || c == '-' || c == '/' || c == '+' || c == ',' || c == '=' || c == '@';
}

// What goes to standard output and standard error from the assembler.
void write_through(void*, bool to_standard_error, std::string_view bytes) {
    std::FILE* stream = to_standard_error ? stderr : stdout;
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

void relay_piece(void* context, bool from_standard_error, std::string_view bytes) {
    rewrite_messages(*static_cast<message_rewriter*>(context), from_standard_error, bytes, {write_through, nullptr});
}

void relay_quiet(void* context) {
    release_held_messages(*static_cast<message_rewriter*>(context), {write_through, nullptr});
}

// Says that assembling `source_name` failed, and why:
// "vokasm: assembling 'NAME' failed (WHY)", with the details put into WHY.
outcome failure(const char* source_name, std::string_view why, std::initializer_list<std::string_view> details = {}) {
    platform::error_write("vokasm: assembling '%s' failed (", {source_name});
    platform::error_write(why, details);
    platform::error_write(")\n");
    return outcome::failed;
}

// The program that the command interpreter runs for the assembler's name:
// its first word, or what a pair of quotes at its start encloses.
std::string_view program_word(std::string_view assembler) {
    if (!assembler.empty() && (assembler[0] == '"' || (!platform::windows && assembler[0] == '\''))) {
        std::size_t closing = assembler.find(assembler[0], 1);
        return assembler.substr(1, closing == std::string_view::npos ? std::string_view::npos : closing - 1);
    }
    return assembler.substr(0, assembler.find_first_of(" \t"));
}

// Says that the assembler's program was not found, and where its name came
// from.
outcome not_found(const char* source_name, std::string_view program) {
    const converter_settings_record& settings = converter_settings;
    if (settings.assembler_line == 0) {
        return failure(source_name, "the assembler '%s' was not found; it is the default, which -e changes", {program});
    }
    if (settings.assembler_line < 0) {
        return failure(source_name, "the assembler '%s' was not found; it is named by -e on the command line", {program});
    }
    return failure(source_name, "the assembler '%s' was not found; it is named by -e in %s, line %s",
                   {program, settings.assembler_file, platform::number_text(settings.assembler_line).view()});
}

// INCLUDE for an assembler that runs in the folder of -b, so that it finds
// what it would find from the current folder: the current folder, the
// source's folder, then the folders of INCLUDE, each made absolute.
std::string include_from_here(const char* source_name) {
    std::string list = platform::absolute_name(".");
    std::string_view source = source_name;
    std::string_view source_folder = source.substr(0, source.size() - file_part(source).size());
    // Without its separator, but for the root and a drive.
    if (source_folder.size() > 1 && source_folder.back() != ':') source_folder.remove_suffix(1);
    list += platform::path_list_separator;
    list += platform::absolute_name(source_folder.empty() ? std::string_view(".") : source_folder);
    // Read as the system holds it: on Windows in UTF-16, so that a folder
    // outside the ANSI code page keeps its name.
    std::string include = platform::environment_variable("INCLUDE");
    std::string_view rest = include;
    while (!rest.empty()) {
        std::size_t end = rest.find(platform::path_list_separator);
        std::string_view entry = rest.substr(0, end);
        if (!entry.empty()) {
            list += platform::path_list_separator;
            list += platform::absolute_name(entry);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return list;
}

// Runs the command; gives how it ended, having said why it failed.
outcome run_assembler_command(const char* source_name, const line_map& map) {
    const converter_settings_record& settings = converter_settings;

    // "%s %s;" from the assembler name and the converted file's name.
    std::string command(settings.assembler_name.view());
    command += ' ';
    command += settings.output_name.view();
    command += ';';
    if (command.size() > max_command_length) {
        return failure(source_name, "the command has more than 123 characters and was not run");
    }

    // Static: it holds back a few KiB of messages on each stream.
    static message_rewriter rewriter;
    rewriter = message_rewriter{};
    rewriter.converted_name = settings.output_name.view();
    std::string converted_path = converted_file_path();
    rewriter.converted_path = converted_path;
    rewriter.source_name = source_name;
    rewriter.map = &map;
    // In the folder of -b, the command stays as short and plain as without.
    std::string folder(assembler_folder());
    std::string include = folder.empty() ? std::string() : include_from_here(source_name);
    std::string here = folder.empty() ? std::string() : platform::absolute_name(".");
    command_place place{folder.empty() ? nullptr : folder.c_str(), folder.empty() ? nullptr : include.c_str(),
                        folder.empty() ? nullptr : here.c_str()};
    command_result ended = run_command(command.c_str(), place, {relay_piece, relay_quiet, &rewriter});
    if (platform::stop_signal() != 0) return outcome::stopped;
    switch (ended.end) {
    case command_end::not_started:
        return failure(source_name, "the command interpreter could not be started: %s", {platform::reason_text(errno)});
    case command_end::exited: {
        if (ended.code == 0) return outcome::done;
        // The interpreter's status for a program it did not find, which is
        // said so only when the assembler's program cannot be found indeed:
        // the status may be the assembler's own.
        std::string_view program = program_word(settings.assembler_name.view());
        if (ended.code == platform::command_not_found_status && !platform::program_found(program)) {
            return not_found(source_name, program);
        }
        return failure(source_name, "exit status %s", {platform::number_text(ended.code).view()});
    }
    case command_end::signalled:
        if (platform::is_interrupt(ended.code)) {
            // Ctrl-C or Ctrl-\ at the terminal, which this run did not see.
            platform::record_stop_signal(ended.code);
            return outcome::stopped;
        }
        return failure(source_name, "signal %s", {platform::number_text(ended.code).view()});
    }
    return outcome::failed;
}

// Deletes a file that this run may not leave; gives 0, or -1 having said why.
int remove_old(const char* source_name, const char* name) {
    if (platform::delete_file(name) == 0) return 0;
    failure(source_name, "'%s' could not be deleted: %s", {name, platform::reason_text(errno)});
    return -1;
}

// Clears the name under which the assembler writes its object: whatever
// stands there goes, a link itself and never what it leads to, so that the
// assembler cannot be led to write into another file.
int clear_object_name(const char* source_name, const char* name) {
    if (platform::remove_entry(name) == 0) return 0;
    failure(source_name, "'%s' could not be deleted: %s", {name, platform::reason_text(errno)});
    return -1;
}

bool is_ascii(std::string_view name) {
    for (char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool fits_the_command(std::string_view name) {
    for (char c : name) {
        if (!fits_a_word(c)) return false;
    }
    // A name that begins with '-' would be taken for an option, and one that
    // begins with '=' or ',' is none of the interpreter's words either.
    return !name.empty() && name[0] != '-';
}

// While it lives, the lock knows that an object is pending: written or to
// be written by the assembler, and not yet under its final name.
struct pending_object {
    converted_file_lock& lock;
    explicit pending_object(converted_file_lock& held) : lock(held) { lock.object_pending(true); }
    ~pending_object() { lock.object_pending(false); }
    pending_object(const pending_object&) = delete;
    pending_object& operator=(const pending_object&) = delete;
};

}  // namespace

bool may_assemble_into(const char* output_name, command_line line) {
    std::string converted = converted_file_path();
    const char* converted_path = converted.c_str();
    if (!fits_the_command(output_name)) {
        platform::console_write(cannot_open_output_message, {converted_path});
        platform::error_write(unsafe_output_name_message, {output_name});
        return false;
    }
    if (!platform::command_line_carries_any_name && !is_ascii(converted_path)) {
        platform::console_write(cannot_open_output_message, {converted_path});
        platform::error_write(ascii_output_name_message, {converted_path});
        return false;
    }
    std::string object_name;
    if (assembler_object_path(object_name) == 0 && names_a_source(object_name.c_str(), line)) {
        platform::console_write(cannot_open_output_message, {converted_path});
        platform::error_write(object_is_source_message, {object_name});
        return false;
    }
    // The object file's names are cleared before the assembler runs: one
    // that is the converted file itself (-ox.obj) would delete the
    // conversion that the assembler is to read.
    if (names_one_file(object_name.c_str(), converted_path)) {
        platform::console_write(cannot_open_output_message, {converted_path});
        platform::error_write(object_is_converted_file_message, {converted_path, object_name});
        return false;
    }
    for (int i = 1; i < line.count; ++i) {
        const char* source = line.arguments[i];
        std::string target;
        if (is_option(source, command_line_origin) || object_path_of(source, target) != 0) continue;
        if (names_one_file(target.c_str(), converted_path)) {
            platform::console_write(cannot_open_output_message, {converted_path});
            platform::error_write(object_is_converted_file_message, {converted_path, target});
            return false;
        }
        std::string dependencies;
        if (converter_settings.write_dependencies && dependency_path_of(source, dependencies) == 0 &&
            (names_a_source(dependencies.c_str(), line) || names_one_file(dependencies.c_str(), converted_path))) {
            platform::error_write(dependency_file_is_taken_message, {dependencies, source});
            return false;
        }
        // Two sources of one file name from two folders would have one
        // object file in the folder of -b, and x.asm and x.s one beside
        // them: the second would replace the first's. (An object file that
        // is named as a source keeps its name; see assemble_source.)
        for (int j = 1; j < i && !names_a_source(target.c_str(), line); ++j) {
            const char* earlier = line.arguments[j];
            std::string earlier_target;
            if (is_option(earlier, command_line_origin) || names_one_file(earlier, source) ||
                object_path_of(earlier, earlier_target) != 0 || !names_one_file(earlier_target.c_str(), target.c_str())) {
                continue;
            }
            platform::error_write(one_object_for_two_sources_message, {earlier, source, target});
            return false;
        }
    }
    return true;
}

outcome assemble_source(const char* source_name, command_line line, const line_map& map, converted_file_lock& lock) {
    std::string object_name;
    std::string target_name;
    std::string error_file;
    if (assembler_object_path(object_name) != 0 || object_path_of(source_name, target_name) != 0 ||
        error_file_path(error_file) != 0) {
        return failure(source_name, "the object file's name is too long");
    }
    // With -l the assembler's listing of the converted file is kept beside
    // the source's object, as its line map is.
    std::string listing_name;
    std::string kept_listing;
    if (converter_settings.keep_line_map &&
        (assembler_listing_path(listing_name) != 0 || kept_listing_name(source_name, kept_listing) != 0)) {
        return failure(source_name, "the listing's name is too long");
    }
    bool keeps_listing = !listing_name.empty();
    const char* object = object_name.c_str();
    const char* target = target_name.c_str();
    // The object file already has its final name (game.asm with -ogame.mas).
    bool object_is_target = names_one_file(target, object);
    // A file named as a source is never deleted or replaced (a source whose
    // own name ends in ".obj", or "a.asm a.obj" on one command line).
    bool target_is_source = !object_is_target && names_a_source(target, line);

    // Nothing from before may be taken for this run's object: neither under
    // the name that the assembler writes nor under the final one.
    if (clear_object_name(source_name, object) != 0) return outcome::failed;
    if (!object_is_target && !target_is_source && remove_old(source_name, target) != 0) return outcome::failed;
    if (keeps_listing &&
        (remove_old(source_name, listing_name.c_str()) != 0 || remove_old(source_name, kept_listing.c_str()) != 0)) {
        return outcome::failed;
    }

    // The assembler's file of messages, which vokasm has shown with the
    // source's names and lines: removed after the run, unless it stood there
    // before and the assembler left it as it was.
    platform::file_version messages_before = platform::version_of(error_file.c_str());
    // From here until the object has its final name or is gone, a run that
    // is ended outright leaves it for the next run to remove.
    pending_object pending(lock);
    outcome assembled = run_assembler_command(source_name, map);
    platform::file_version messages_after = platform::version_of(error_file.c_str());
    if (messages_after.exists && !same_version(messages_before, messages_after)) {
        platform::delete_file(error_file.c_str());
    }
    if (assembled == outcome::done && !platform::file_exists(object)) {
        assembled = failure(source_name, "it left no object file '%s'", {object});
    }
    if (assembled == outcome::done && keeps_listing && !platform::file_exists(listing_name.c_str())) {
        assembled = failure(source_name, no_listing_message, {listing_name});
    }
    if (assembled == outcome::done && keeps_listing &&
        platform::rename_file(listing_name.c_str(), kept_listing.c_str()) != 0) {
        assembled = failure(source_name, "'%s' could not be renamed to '%s': %s",
                            {listing_name, kept_listing, platform::reason_text(errno)});
    }
    if (assembled != outcome::done) {
        // What a failing or stopped assembler left may be cut short.
        platform::delete_file(object);
        if (keeps_listing) platform::delete_file(listing_name.c_str());
        return assembled;
    }
    // The dependency file names the object under its final name; it is
    // written before the object takes that name, so that no object stands
    // there whose dependencies make would not know.
    if (converter_settings.write_dependencies && !target_is_source) {
        std::string dependencies;
        if (dependency_path_of(source_name, dependencies) != 0 ||
            write_dependency_file(dependencies, target_name, map) != 0) {
            int reason = errno;
            platform::delete_file(object);
            return failure(source_name, "the dependency file '%s' could not be written: %s",
                           {dependencies, platform::reason_text(reason)});
        }
    }
    if (object_is_target) return outcome::done;
    if (target_is_source) {
        return failure(source_name, "'%s' is named as a source, so the object file keeps the name '%s'",
                       {target, object});
    }
    if (platform::rename_file(object, target) != 0) {
        return failure(source_name, "'%s' could not be renamed to '%s': %s", {object, target, platform::reason_text(errno)});
    }
    return outcome::done;
}

outcome refuse_assembly(const char* source_name, command_line line) {
    std::string target;
    if (object_path_of(source_name, target) == 0 && !names_a_source(target.c_str(), line)) {
        remove_old(source_name, target.c_str());
    }
    std::string kept_listing;
    if (converter_settings.keep_line_map && kept_listing_name(source_name, kept_listing) == 0 &&
        !names_a_source(kept_listing.c_str(), line)) {
        remove_old(source_name, kept_listing.c_str());
    }
    return outcome::failed;
}
