@echo off
rem SPDX-License-Identifier: MIT
rem jwasm_vokasm.bat - runs JWasm as vokasm starts it on Windows.
rem vokasm runs "ASSEMBLER __TMP__.ASM;" through cmd.exe, which hands the ';'
rem to the assembler. MASM wants it; JWasm would look for a file named
rem "__TMP__.ASM;". This drops every ';' from the arguments and runs
rem jwasm.exe with the rest; its exit status is JWasm's.
rem   vokasm -e"jwasm_vokasm.bat -q -Zm -Fo__TMP__.obj" game.asm
set jwasm_vokasm_arguments=%*
jwasm.exe %jwasm_vokasm_arguments:;=%
