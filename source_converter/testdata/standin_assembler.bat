@echo off
rem SPDX-License-Identifier: MIT
rem Stands in for a MASM-family assembler in the tests of the Windows
rem programs. It appends to %STANDIN_LOG% how it was started (its working
rem folder and its whole argument text) and, unless %STANDIN_NO_OBJECT% is
rem set, writes the object file an assembler would leave for its first
rem argument: the name without its extension, with ".obj". With
rem %STANDIN_SLEEP% it first waits about that many seconds less one, and
rem with %STANDIN_COPY% the object also holds the text it was given; with
rem %STANDIN_HOLD% it waits so after writing the object. The bytes of the
rem files %STANDIN_STDOUT% and %STANDIN_STDERR% go to its standard output and
rem standard error as they are. With %STANDIN_FIND% it appends "found" when a
rem folder of %INCLUDE% holds a file of that name.
echo call>>"%STANDIN_LOG%"
echo cwd=%CD%>>"%STANDIN_LOG%"
echo args=%*>>"%STANDIN_LOG%"
if defined STANDIN_STDOUT type "%STANDIN_STDOUT%"
if defined STANDIN_STDERR type "%STANDIN_STDERR%" 1>&2
if defined STANDIN_FIND for %%d in ("%INCLUDE:;=" "%") do if exist "%%~d\%STANDIN_FIND%" echo found>>"%STANDIN_LOG%"
if defined STANDIN_SLEEP ping -n %STANDIN_SLEEP% 127.0.0.1 >nul
if defined STANDIN_NO_OBJECT goto :eof
echo object of %~1>"%~dpn1.obj"
if defined STANDIN_COPY type "%~1">>"%~dpn1.obj"
if defined STANDIN_HOLD ping -n %STANDIN_HOLD% 127.0.0.1 >nul
