// SPDX-License-Identifier: MIT
#include "assembler_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "assembler_messages.h"
#include "command_runner.h"
#include "console.h"
#include "conventions.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "files.h"
#include "line_map_format.h"
#include "messages.h"
#include "number_text.h"
#include "stop_signals.h"

namespace {

constexpr std::string_view object_extension = ".obj";
// Where -Fl has JWasm and UASM write the listing of the converted file.
constexpr std::string_view listing_extension = ".lst";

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
    rewriter.source_name = source_name;
    rewriter.map = &map;
    command_result ended = run_command(command.c_str(), {relay_piece, relay_quiet, &rewriter});
    if (platform::stop_signal() != 0) return outcome::stopped;
    switch (ended.end) {
    case command_end::not_started:
        return failure(source_name, "the command interpreter could not be started: %s", {platform::reason_text(errno)});
    case command_end::exited:
        if (ended.code == 0) return outcome::done;
        return failure(source_name, "exit status %s", {platform::number_text(ended.code).view()});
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

bool fits_the_command(std::string_view name) {
    for (char c : name) {
        if (!fits_a_word(c)) return false;
    }
    // A name that begins with '-' would be taken for an option, and one that
    // begins with '=' or ',' is none of the interpreter's words either.
    return !name.empty() && name[0] != '-';
}

}  // namespace

bool may_assemble_into(const char* output_name, command_line line) {
    if (!fits_the_command(output_name)) {
        platform::console_write(cannot_open_output_message, {output_name});
        platform::error_write(unsafe_output_name_message, {output_name});
        return false;
    }
    std::string object_name;
    if (replace_extension(output_name, object_extension, object_name) == 0 &&
        names_a_source(object_name.c_str(), line)) {
        platform::console_write(cannot_open_output_message, {output_name});
        platform::error_write(object_is_source_message, {object_name});
        return false;
    }
    return true;
}

outcome assemble_source(const char* source_name, command_line line, const line_map& map) {
    const converter_settings_record& settings = converter_settings;
    std::string object_name;
    std::string target_name;
    if (replace_extension(settings.output_name.view(), object_extension, object_name) != 0 ||
        replace_extension(source_name, object_extension, target_name) != 0) {
        return failure(source_name, "the object file's name is too long");
    }
    // With -l the assembler's listing of the converted file is kept beside
    // the source, as its line map is.
    std::string listing_name;
    std::string kept_listing;
    if (settings.keep_line_map &&
        (replace_extension(settings.output_name.view(), listing_extension, listing_name) != 0 ||
         replace_extension(source_name, line_map_format::listing_extension, kept_listing) != 0)) {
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
    if (remove_old(source_name, object) != 0) return outcome::failed;
    if (!object_is_target && !target_is_source && remove_old(source_name, target) != 0) return outcome::failed;
    if (keeps_listing &&
        (remove_old(source_name, listing_name.c_str()) != 0 || remove_old(source_name, kept_listing.c_str()) != 0)) {
        return outcome::failed;
    }

    outcome assembled = run_assembler_command(source_name, map);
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
    if (replace_extension(source_name, object_extension, target) == 0 && !names_a_source(target.c_str(), line)) {
        remove_old(source_name, target.c_str());
    }
    std::string kept_listing;
    if (converter_settings.keep_line_map &&
        replace_extension(source_name, line_map_format::listing_extension, kept_listing) == 0 &&
        !names_a_source(kept_listing.c_str(), line)) {
        remove_old(source_name, kept_listing.c_str());
    }
    return outcome::failed;
}
