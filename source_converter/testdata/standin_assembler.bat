@echo off
rem SPDX-License-Identifier: MIT
rem Stands in for a MASM-family assembler in the tests of the Windows
rem programs. It appends to %STANDIN_LOG% how it was started (its working
rem folder and its whole argument text) and, unless %STANDIN_NO_OBJECT% is
rem set, writes the object file an assembler would leave for its first
rem argument: the name without its extension, with ".obj".
echo call>>"%STANDIN_LOG%"
echo cwd=%CD%>>"%STANDIN_LOG%"
echo args=%*>>"%STANDIN_LOG%"
if defined STANDIN_NO_OBJECT goto :eof
echo object of %~1>"%~dpn1.obj"
