// SPDX-License-Identifier: MIT
#include "line_conversion.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "arguments.h"
#include "ascii.h"
#include "console.h"
#include "conventions.h"
#include "files.h"
#include "line_map_format.h"
#include "listing_marks.h"
#include "messages.h"
#include "number_text.h"
#include "source_notes.h"
#include "statement_fields.h"
#include "statement_translation.h"
#include "stop_signals.h"

// A translation in DOS text has a CR for each of its line feeds; its copies
// may write a window beyond its end. Each of its lines may carry a marker.
static_assert(result_area_size + max_result_line_feeds * (1 + line_map_format::max_marker_length) + scan_window <=
              writer_line_room);
// A line that passes unchanged, with its marker, the location line in front
// of it or the segment's label behind it.
static_assert(max_input_line + line_map_format::max_marker_length + location_line.size() + segment_label_room + 2 +
                  scan_window <=
              writer_line_room);

namespace {

// Writes the rest of a long line that passes unchanged, up to its end,
// gathering the word that the notes want of it, and into the open entry of
// `listing`, where there is one. An open comment block ends where the rest
// holds its delimiter.
read_result write_rest(source_line_reader& reader, text_writer& writer, rest_word& word, line_map_file* listing,
                       comment_block& block) {
    for (;;) {
        rest_piece piece;
        if (read_rest_piece(reader, piece) == read_result::failure) return read_result::failure;
        continues_comment_block(block, piece.text.view());
        if (word.wanted) gather_rest_word(word, piece.text);
        if (listing != nullptr) add_entry_text(*listing, piece.text.view());
        write_input_line(writer, piece.text, piece.ends_in_line_feed);
        if (piece.is_last) return read_result::line;
    }
}

// Passes over the rest of a long line that was translated (a comment), into
// the open entry of `listing`, where there is one.
read_result pass_rest(source_line_reader& reader, line_map_file* listing) {
    if (listing == nullptr) return skip_rest(reader);
    for (;;) {
        rest_piece piece;
        if (read_rest_piece(reader, piece) == read_result::failure) return read_result::failure;
        add_entry_text(*listing, piece.text.view());
        if (piece.is_last) return read_result::line;
    }
}

outcome read_failure(std::string_view file_name, long line_count) {
    int reason = errno;
    if (platform::stop_signal() != 0) return outcome::stopped;
    platform::number_text count(line_count);
    platform::console_write(read_error_message, {count.view()});
    if (reason != 0) {
        platform::error_write(read_error_reason_message, {file_name, count.view(), platform::reason_text(reason)});
    } else {
        platform::error_write(read_error_message_in_english, {file_name, count.view()});
    }
    return outcome::failed;
}

// The line ends in `size` characters of converted text at `text`.
long line_ends_in(const char* text, std::size_t size) {
    long count = 0;
    for (const char* end = text + size;
         (text = static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(end - text)))) != nullptr;
         ++text) {
        ++count;
    }
    return count;
}

// The files being converted: the source, and the files that it includes,
// each within the one before. An included file gets a reader of its own;
// the readers are taken from the system only when a source includes that
// deep.
inline constexpr std::size_t max_include_depth = 8;

struct open_file {
    source_line_reader* reader = nullptr;
    int map_file = 0;           // its number in the line map of -l
    std::FILE* file = nullptr;  // an included file, which the conversion closes
    std::string name;           // as the notes and messages name it
    std::size_t folder_size = 0;  // the length of its folder part, with its separator
    long line_count = 0;        // its lines read so far
    bool last_line_ended = true;
};

// What a line that passes unchanged is to the conversion: an include
// directive, the start or the end of a macro's body, or nothing of the kind.
enum class directive { none, include, opens_body, closes_body, comment };

struct directive_line {
    directive kind = directive::none;
    std::string_view rest;  // an include's or a comment's: what follows the directive
};

// What the words of a line make it. MASM knows no columns: a directive in
// the first column is one too. A switch on the folded keys, so that the
// words of nearly every line, which are none of these, are sorted out in a
// few compares.
directive_line directive_of(padded_text text, const line_words& words, const word_keys& keys) {
    directive_line found;
    bool labelled = !words.label.empty();
    bool colon = words.label_name.size() != words.label.size();
    std::string_view first = labelled && !colon ? words.label : words.mnemonic;
    std::uint64_t key = labelled && !colon ? keys.label : keys.mnemonic;
    switch (key) {
    case folded_key("INCLUDE"):
    case folded_key("COMMENT"): {
        found.kind = key == folded_key("INCLUDE") ? directive::include : directive::comment;
        std::size_t after = static_cast<std::size_t>(first.data() + first.size() - text.data());
        found.rest = text.view().substr(after);
        return found;
    }
    case folded_key("ENDM"):
        found.kind = directive::closes_body;
        return found;
    // The directives that open a body that ENDM closes.
    case folded_key("REPT"):
    case folded_key("REPEAT"):
    case folded_key("IRP"):
    case folded_key("IRPC"):
    case folded_key("FOR"):
    case folded_key("FORC"):
    case folded_key("WHILE"):
        found.kind = directive::opens_body;
        break;
    default:
        break;
    }
    // A macro's name stands in front of MACRO.
    if (labelled && keys.mnemonic == folded_key("MACRO")) found.kind = directive::opens_body;
    return found;
}

// What the characters of an include directive's rest are to the look for
// its file name, one table for every character rather than a search of a
// set for each.
enum : unsigned char { name_blank = 1, name_computed = 2 };
constexpr std::array<unsigned char, 256> include_name_classes = [] {
    std::array<unsigned char, 256> table{};
    table[' '] = table['\t'] = name_blank;
    table['%'] = table['&'] = name_computed;
    return table;
}();

unsigned char include_name_class(char c) { return include_name_classes[static_cast<unsigned char>(c)]; }

// The file name of an include directive, or empty when only the assembler
// can tell it (a text macro, an expression); `computed` says which.
std::string_view include_name(std::string_view rest, bool& computed) {
    std::size_t start = 0;
    while (start < rest.size() && (include_name_class(rest[start]) & name_blank) != 0) ++start;
    computed = false;
    if (start == rest.size()) return {};
    rest.remove_prefix(start);
    std::string_view name;
    if (rest[0] == '<' || rest[0] == '"' || rest[0] == '\'') {
        char closing = rest[0] == '<' ? '>' : rest[0];
        std::size_t end = rest.find(closing, 1);
        if (end == std::string_view::npos) return {};
        name = rest.substr(1, end - 1);
    } else {
        // As the assembler reads it: up to a comment, the blanks at its end
        // dropped, so that a name may hold a blank (include x y.inc).
        std::size_t end = 0;
        while (end < rest.size() && rest[end] != ';') ++end;
        while (end > 0 && (include_name_class(rest[end - 1]) & name_blank) != 0) --end;
        name = rest.substr(0, end);
    }
    bool has_computed = false;
    for (char c : name) has_computed = has_computed || (include_name_class(c) & name_computed) != 0;
    if (name.empty() || has_computed) computed = true;
    return computed ? std::string_view{} : name;
}

bool is_absolute(std::string_view name) {
    if (!name.empty() && (name[0] == '/' || (platform::windows && name[0] == '\\'))) return true;
    return platform::windows && name.size() >= 2 && name[1] == ':';
}

// The folder part of a path, with its separator; empty for a bare name.
std::string_view folder_of(std::string_view path) {
    std::size_t at = path.size();
    while (at > 0 && !platform::is_path_separator(path[at - 1])) --at;
    return path.substr(0, at);
}

// Where the assembler would find the include file `name`, searching as it
// does: the current folder, the folder of the file that includes it, then
// the folders of INCLUDE. Empty when it finds none.
std::string find_include(std::string_view name, std::string_view including) {
    auto plain = [](const std::string& path) { return platform::kind_of_file(path.c_str()) == platform::file_kind::plain; };
    std::string candidate(name);
    if (is_absolute(name)) return plain(candidate) ? candidate : std::string{};
    if (plain(candidate)) return candidate;
    std::string_view folder = folder_of(including);
    if (!folder.empty()) {
        candidate = std::string(folder) + std::string(name);
        if (plain(candidate)) return candidate;
    }
    std::string list = platform::environment_variable("INCLUDE");
    std::string_view rest = list;
    while (!rest.empty()) {
        std::size_t end = rest.find(platform::path_list_separator);
        std::string_view entry = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (entry.empty()) continue;
        candidate = std::string(entry);
        if (!platform::is_path_separator(candidate.back())) candidate += platform::windows ? '\\' : '/';
        candidate += name;
        if (plain(candidate)) return candidate;
    }
    return {};
}

// What the listing of the program (-l) keeps across the lines: the line
// map, the number of the source's segment labels, a comment block.
struct listing_state {
    line_map_file* map = nullptr;
    std::uint32_t segment_labels = 0;
    // The segments and structures open at the top level, innermost last:
    // in a structure an org sets a field's offset, where no location counter
    // may be named. Deeper ones than this are not told apart.
    std::array<bool, 16> in_structure{};
    std::size_t open_blocks = 0;
};

// The conversion of the files on a stack of them.
struct conversion {
    text_writer& writer;
    source_notes& notes;
    line_map* map;
    listing_state* listing;
    std::array<open_file, max_include_depth + 1> files{};
    std::size_t depth = 0;  // the file being converted is files[depth]
    int body_depth = 0;     // macro bodies and repeats open around the line
    // A comment block (MASM's COMMENT): its lines, up to the one that holds
    // its delimiter again, pass as they stand. A translation would change
    // their text: drop a comment that holds the delimiter, or write one.
    comment_block block{};
    // The last search for an include file: a source that includes a file on
    // many lines (a macro library before each part) searches once.
    std::string searched_name{};
    std::string searched_folder{};
    std::string found_path{};
};

std::array<source_line_reader, max_include_depth> include_readers;

// Opens the include file `path` for its conversion. Gives nullptr, having
// noted why, when it cannot be followed.
std::FILE* open_include(conversion& run, const std::string& path, long line_number) {
    if (run.depth == max_include_depth) {
        note_include(run.notes, line_number, include_too_deep_note, path);
        return nullptr;
    }
    for (std::size_t i = 0; i <= run.depth; ++i) {
        if (platform::same_file(run.files[i].name.c_str(), path.c_str())) {
            note_include(run.notes, line_number, include_itself_note, path);
            return nullptr;
        }
    }
    errno = 0;
    std::FILE* file = platform::open_for_reading(path.c_str());
    if (file == nullptr) {
        note_include(run.notes, line_number, include_unreadable_note, path);
        return nullptr;
    }
    // The file that the conversion writes (-o naming an include file): its
    // text would be read as it is being written over. The conversion stops
    // with the writer's buffer unwritten, so that the file keeps its bytes.
    platform::file_version included = platform::version_of_open(file);
    if (included.exists && run.writer.identified && included.device == run.writer.device &&
        included.index == run.writer.index) {
        std::fclose(file);
        platform::number_text line(line_number);
        const std::string& including = run.files[run.depth].name;
        if (run.writer.written == 0) {
            platform::error_write(include_is_output_message, {including, line.view(), path, path});
        } else {
            platform::number_text bytes(static_cast<long long>(run.writer.written));
            platform::error_write(include_is_output_overwritten_message,
                                  {including, line.view(), path, bytes.view()});
        }
        run.writer.failed = true;
        run.writer.reads_itself = true;
        return nullptr;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

// An include file's bytes, until a stop signal comes, as the source's are
// read: then the reading fails and the conversion stops, however long the
// file. The conversion closes the file itself.
long read_include_until_stopped(void* context, char* buffer, std::size_t capacity) {
    if (platform::stop_signal() != 0) return -1;
    return read_file_bytes(context, buffer, capacity);
}

// Begins the conversion of the opened include file behind its include line.
void enter_include(conversion& run, std::FILE* file, const std::string& path) {
    open_file& included = run.files[++run.depth];
    included.reader = &include_readers[run.depth - 1];
    included.file = file;
    included.name = path;
    included.folder_size = folder_of(path).size();
    included.line_count = 0;
    included.last_line_ended = true;
    open_source_lines(*included.reader, byte_source{read_include_until_stopped, file});
    if (run.listing != nullptr) included.map_file = name_map_file(*run.listing->map, included.name);
    notes_on_file(run.notes, included.name);
    if (run.map != nullptr) continue_in_file(*run.map, included.name, 1);
}

// Ends the conversion of an included file, at its end: the file that
// included it goes on behind its include line.
void close_include(conversion& run) {
    open_file& included = run.files[run.depth];
    std::fclose(included.file);
    included.file = nullptr;
    // Its last line gets the line end that it lacked, so that the next line
    // stays a line of its own.
    if (!included.last_line_ended) {
        write_text(run.writer, "\n");
        if (run.map != nullptr) add_to_line_map(*run.map, 1);
    }
    --run.depth;
    open_file& including = run.files[run.depth];
    notes_on_file(run.notes, including.name);
    if (run.map != nullptr) continue_in_file(*run.map, including.name, including.line_count + 1);
}

// Closes every included file that is still open, after a failure or stop.
void close_includes(conversion& run) {
    while (run.depth > 0) {
        std::fclose(run.files[run.depth].file);
        run.files[run.depth].file = nullptr;
        --run.depth;
    }
}

// Looks at a line that passes unchanged for what the conversion must do:
// an include directive that it can follow is written as a comment and its
// file's converted text follows. Gives true when the line was written so.
bool follow_directive(conversion& run, const source_line& line, const directive_line& found,
                                         long line_number) {
    switch (found.kind) {
    case directive::none:
        return false;
    case directive::opens_body:
        ++run.body_depth;
        return false;
    case directive::closes_body:
        if (run.body_depth > 0) --run.body_depth;
        return false;
    case directive::comment:
        run.block = opened_comment_block(found.rest, run.body_depth);
        return false;
    case directive::include:
        break;
    }
    if (line.is_long) return false;
    bool computed = false;
    std::string_view name = include_name(found.rest, computed);
    if (computed) {
        note_include(run.notes, line_number, include_computed_note, found.rest);
        return false;
    }
    if (run.body_depth > 0) {
        note_include(run.notes, line_number, include_in_body_note, name);
        return false;
    }
    const open_file& including = run.files[run.depth];
    std::string_view folder = std::string_view(including.name).substr(0, including.folder_size);
    if (run.searched_name != name || run.searched_folder != folder || run.searched_name.empty()) {
        run.found_path = find_include(name, run.files[run.depth].name);
        run.searched_name = name;
        run.searched_folder = folder;
    }
    const std::string& path = run.found_path;
    if (path.empty()) return false;  // the assembler may find it, or say that it does not
    std::FILE* file = open_include(run, path, line_number);
    if (file == nullptr) return false;
    // The include line stays, as a comment, where the file's text begins.
    char* to = line_space(run.writer);
    to[0] = ';';
    copy_in_steps(to + 1, line.text);
    std::size_t size = line.text.size() + 1;
    if (run.listing != nullptr) {
        entry_flags flags;
        flags.marked = true;
        std::uint32_t entry = begin_entry(*run.listing->map, run.files[run.depth].map_file, line_number, flags);
        add_entry_text(*run.listing->map, line.text.view());
        end_entry(*run.listing->map);
        size += write_marker(to + size, entry, 0);
    }
    to[size++] = '\r';
    to[size++] = '\n';
    commit_line(run.writer, size);
    if (run.map != nullptr) add_to_line_map(*run.map, 1);
    enter_include(run, file, path);
    return true;
}

// The lines of converted DOS text at `text`, each as marking_of sees it:
// true when every one may carry a marker and none goes on in the next.
bool lines_take_markers(const char* text, std::size_t length) {
    std::string_view rest(text, length);
    while (!rest.empty()) {
        std::size_t end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        line_marking marking = marking_of(line);
        if (!marking.safe || marking.continues) return false;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return true;
}

// Puts the markers of `entry` behind each line of the converted DOS text at
// `text`, in place; gives its new length.
std::size_t mark_lines(char* text, std::size_t length, std::uint32_t entry) {
    static std::array<char, writer_line_room> lines;
    std::memcpy(lines.data(), text, length);
    std::size_t size = 0;
    unsigned part = 0;
    for (std::size_t at = 0; at < length;) {
        const char* end = static_cast<const char*>(std::memchr(lines.data() + at, '\r', length - at));
        std::size_t line_end = end != nullptr ? static_cast<std::size_t>(end - lines.data()) : length;
        std::memcpy(text + size, lines.data() + at, line_end - at);
        size += line_end - at;
        size += write_marker(text + size, entry, part++);
        at = line_end;
        if (at < length) {
            text[size++] = '\r';
            text[size++] = '\n';
            at += 2;
        }
    }
    return size;
}

// The entry of a translated line, and its markers in the translation at
// `out`; the entry stays open for the rest of a long line.
void list_translation(conversion& run, const source_line& line, long line_number, const translation_result& translation,
                      result_writer& out) {
    entry_flags flags;
    flags.instruction = true;
    flags.opcode = translation.opcode;
    flags.size = instruction_sizes[translation.mode];
    flags.marked = lines_take_markers(out.text, out.length);
    line_map_file& map = *run.listing->map;
    std::uint32_t entry = begin_entry(map, run.files[run.depth].map_file, line_number, flags);
    add_entry_text(map, line.text.view());
    if (flags.marked) out.length = mark_lines(out.text, out.length, entry);
}

// Writes a line that passes unchanged as the listing wants it, with its
// entry, which stays open for the rest of a long line; the comment block
// opens on its directive.
void list_unchanged_line(conversion& run, const source_line& line, long line_number,
                         const listing_directive_line& directive, bool in_block) {
    listing_state& listing = *run.listing;
    // The directive's own line is read as the block's: a marker's characters
    // might end it.
    if (directive.kind == listing_directive::comment) in_block = true;
    bool top_level = run.body_depth == 0;
    bool in_structure = listing.open_blocks > 0 &&
                        listing.in_structure[std::min(listing.open_blocks, listing.in_structure.size()) - 1];
    if (top_level && (directive.kind == listing_directive::segment ||
                      directive.kind == listing_directive::absolute_segment ||
                      directive.kind == listing_directive::structure)) {
        if (listing.open_blocks < listing.in_structure.size()) {
            listing.in_structure[listing.open_blocks] = directive.kind == listing_directive::structure;
        }
        ++listing.open_blocks;
    } else if (top_level && directive.kind == listing_directive::ends && listing.open_blocks > 0) {
        --listing.open_blocks;
    }
    bool names_location = directive.kind == listing_directive::org && !in_structure;
    bool labels_segment = directive.kind == listing_directive::segment && top_level;
    line_marking marking = marking_of(line.text.view());
    entry_flags flags;
    flags.marked = !in_block && !line.is_long && (marking.safe || directive.kind == listing_directive::listing_switch);
    flags.continues = !in_block && marking.continues;
    std::uint32_t entry = begin_entry(*listing.map, run.files[run.depth].map_file, line_number, flags);
    add_entry_text(*listing.map, line.text.view());

    char* to = line_space(run.writer);
    std::size_t size = 0;
    long line_ends = line.ends_in_line_feed || line.is_long ? 1 : 0;
    bool ends_line = line.ends_in_line_feed;
    if (flags.marked && directive.kind == listing_directive::listing_switch) {
        to[size++] = ';';
    } else if (flags.marked && names_location) {
        std::memcpy(to, location_line.data(), location_line.size());
        size = location_line.size();
        line_ends = 2;
        ends_line = true;
    }
    copy_in_steps(to + size, line.text);
    size += line.text.size();
    if (flags.marked) size += write_marker(to + size, entry, 0);
    if (ends_line || (flags.marked && labels_segment)) {
        to[size++] = '\r';
        to[size++] = '\n';
    }
    if (flags.marked && labels_segment) {
        size += write_segment_label(to + size, listing.map->stamp, ++listing.segment_labels);
        line_ends = 3;
        run.files[run.depth].last_line_ended = true;
    }
    if (flags.marked && names_location) run.files[run.depth].last_line_ended = true;
    if (run.map != nullptr) add_to_line_map(*run.map, line_ends);
    commit_line(run.writer, size);
}

}  // namespace

outcome convert_lines(source_line_reader& reader, text_writer& writer, source_notes& notes,
                      const translation_options& options, line_map* map, line_map_file* listing) {
    listing_state listed{listing};
    conversion run{writer, notes, map, listing != nullptr ? &listed : nullptr};
    run.files[0] = {&reader, 0, nullptr, std::string(notes.source_name), folder_of(notes.source_name).size(), 0, true};
    if (listing != nullptr) run.files[0].map_file = name_map_file(*listing, notes.source_name);
    notes_on_file(notes, notes.source_name);
    errno = 0;
    for (;;) {
        open_file& current = run.files[run.depth];
        source_line line;
        read_result result = read_source_line(*current.reader, line);
        if (result == read_result::end_of_text) {
            if (run.depth > 0) {
                close_include(run);
                continue;
            }
            end_notes(notes);
            return outcome::done;
        }
        if (result == read_result::failure) {
            outcome failed = read_failure(current.name, current.line_count);
            close_includes(run);
            return failed;
        }
        // Lines are counted in a long rather than in 16 bits, so that the
        // count in the message stays right for sources of any length.
        long line_number = current.line_count + 1;
        // The translation goes straight into the writer's buffer; this is its
        // one place in the conversion, so that the compiler can put the whole
        // path into this loop.
        result_writer out{line_space(writer), 0, line_end::cr_lf};
        translation_result translation;
        translate_statement(line.text, line.is_long || line.ends_in_line_feed, options, line_end::cr_lf, out,
                            translation);
        // A line of a comment block is the assembler's comment, whatever it
        // holds: its translation, written where nothing is committed yet,
        // goes, and its words are not looked at.
        bool in_block = run.block.open && continues_comment_block(run.block, line.text.view());
        bool translated =
            translation.written && !in_block && (!line.is_long || translation.operands_end_at_comment);
        rest_word word;
        bool followed = false;
        // Whether the converted text ends its line: a translation always
        // does; a line that passes keeps its own line end, or none.
        current.last_line_ended = translated || line.ends_in_line_feed || line.is_long;
        listing_directive_line directive;
        if (translated) {
            if (map != nullptr) add_to_line_map(*map, line_ends_in(out.text, out.length));
            // Before the commit: the text may lie where the line is written.
            if (translation.label_end != 0 || translation.operands_to_look_at) {
                note_translated_line(notes, line.text, line_number, translation);
            }
            if (listing != nullptr) list_translation(run, line, line_number, translation, out);
            commit_line(writer, out.length);
        } else if ((!in_block || run.block.body_depth > 0) && !line.text.empty() && line.text[0] != ';') {
            // Comments and empty lines, which most such lines are, get no
            // look at their words and no call.
            line_words words = words_of(line.text, translation);
            word_keys keys = keys_of(words);
            directive_line found = directive_of(line.text, words, keys);
            if (in_block) {
                // A block in a macro's body or a repeat: the assemblers read
                // the block only as they expand the body, whose end they find
                // in it all the same, and the block's with it.
                if (found.kind == directive::opens_body) ++run.body_depth;
                if (found.kind == directive::closes_body && run.body_depth > 0 &&
                    --run.body_depth < run.block.body_depth) {
                    run.block.open = false;
                }
                found.kind = directive::none;
            } else if (found.kind != directive::comment) {
                word = note_unchanged_line(notes, line.text, words, keys, line_number, line.is_long, translation);
            }
            current.line_count = line_number;
            followed = found.kind != directive::none && follow_directive(run, line, found, line_number);
            if (listing != nullptr && !followed && !in_block) directive = listing_directive_of(line.text.view(), words);
        }
        if (!translated && !followed) {
            if (listing != nullptr) {
                list_unchanged_line(run, line, line_number, directive, in_block);
            } else {
                if (map != nullptr) add_to_line_map(*map, line.ends_in_line_feed || line.is_long ? 1 : 0);
                write_input_line(writer, line.text, line.ends_in_line_feed);
            }
        }
        // The entry that -l began for the line takes a long line's rest.
        line_map_file* entry_text = listing != nullptr && !followed ? listing : nullptr;
        if (line.is_long) {
            read_result rest = translated ? pass_rest(*current.reader, entry_text)
                                          : write_rest(*current.reader, writer, word, entry_text, run.block);
            if (rest == read_result::failure) {
                outcome failed = read_failure(current.name, current.line_count);
                close_includes(run);
                return failed;
            }
            note_rest_word(notes, word, line_number);
        }
        if (entry_text != nullptr) end_entry(*entry_text);
        // The file that included it counts its include line once it is
        // done with, the others here.
        if (!followed) run.files[run.depth].line_count = line_number;
        if (writer.failed) {
            close_includes(run);
            return outcome::failed;
        }
    }
}
