// SPDX-License-Identifier: MIT
// Where the files that the converter makes stand: the converted file, the
// object file that the assembler writes, each source's object file, its
// dependency file, its line map and kept listing, and the assembler's file
// of messages and listing. Beside the sources,
// or in the folder that -b names, in which the assembler then runs.
#pragma once

#include <string>
#include <string_view>

// The converted file as this run opens it: the converted file's name, in the
// folder of -b where that names one and the name is not absolute.
std::string converted_file_path();

// The folder where the assembler runs, the converted file's name being
// relative to it: that of -b, or empty for the current folder.
std::string_view assembler_folder();

// The object file that the assembler writes: the converted file's name with
// ".obj", in the folder where the assembler runs. Gives 0, or -1 when the
// name would be too long.
int assembler_object_path(std::string& path);

// The object file of `source`: the source's name with ".obj", beside it; or
// in the folder of -b, under the source's file name with ".obj"
// (../src/main.asm gives FOLDER/main.obj). Gives 0, or -1 when too long.
int object_path_of(std::string_view source, std::string& path);

// The make dependency file beside the object file of `source`, which names
// it after its object with ".d". Gives 0, or -1 when too long.
int dependency_path_of(std::string_view source, std::string& path);

// The file of messages that JWasm and UASM write: the converted file's name
// without its folder, with ".err", in the folder where the assembler runs.
// Gives 0, or -1 when too long.
int error_file_path(std::string& path);

// The listing that -Fl has JWasm and UASM write, named and placed as their
// file of messages is, with ".lst". Gives 0, or -1 when too long.
int assembler_listing_path(std::string& path);

// A file beside the object file of `source`, named after it with
// `extension` in place of ".obj": the line map and the kept listing of -l.
// Gives 0, or -1 when too long.
int beside_object_of(std::string_view source, std::string_view extension, std::string& path);

// The names of the line map that -l writes beside the object file of
// `source_name` and of the
// assembler's listing that it keeps there: SOURCE.vlm and SOURCE.als. Give
// 0, or -1 when the name would be too long.
int line_map_name(std::string_view source_name, std::string& name);
int kept_listing_name(std::string_view source_name, std::string& name);

// The part of `path` behind its last folder separator.
std::string_view file_part(std::string_view path);

// `name` inside `folder`: as it stands where the folder is empty or the name
// is absolute.
std::string inside_folder(std::string_view folder, std::string_view name);
