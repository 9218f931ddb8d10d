@echo off
rem SPDX-License-Identifier: MIT
rem build_chain.bat - builds a 6502 program of the examples all the way to
rem an image file.
rem
rem   build_chain.bat [IMAGE SOURCE...]
rem
rem Without arguments it builds countdown.vok from countdown.asm; for the
rem program of two sources:
rem   build_chain.bat twofiles.vok twofiles_main.asm twofiles_sound.asm
rem
rem It works in the current folder; a source that is not there is copied
rem from the examples folder beside this file. The assembler finds include
rem files in the current folder and dbw.inc in the examples folder, through
rem INCLUDE. vokasm, com2vok, JWasm (jwasm.exe) and, for a program of several
rem sources, JWlink (jwlink.exe, or the linker that %LINKER% names) are found
rem on the PATH; a missing one is said before anything is done.
rem %VOKASM_OPTIONS% is handed to vokasm (-m for the one-line word form). The
rem script stops at the first step that fails, with exit status 1.
setlocal
set here=%~dp0
if "%LINKER%"=="" set LINKER=jwlink

set image=%~1
set sources=
set objects=
set count=0
if "%image%"=="" (
    set image=countdown.vok
    set sources=countdown.asm
    set objects=file countdown.obj
    set first=countdown
    set count=1
    goto copy
)
shift
set first=%~n1
:arguments
if "%~1"=="" goto copy
set sources=%sources% %1
set objects=%objects% file %~n1.obj
set /a count+=1
shift
goto arguments

:copy
if %count%==0 (
    echo usage: build_chain.bat [IMAGE SOURCE...] 1>&2
    exit /b 2
)
set missing=
for %%t in (vokasm com2vok jwasm) do call :find %%t
if %count% GTR 1 call :find %LINKER%
if defined missing exit /b 1
set INCLUDE=.;%here%examples;%INCLUDE%
set missing=
for %%s in (%sources% dbw.inc) do call :fetch %%s
if defined missing exit /b 1
for %%i in ("%image%") do set base=%%~ni
if %count% GTR 1 goto several

rem One source: convert it, and let JWasm write the COM layout straight
rem away (-bin writes from the lowest offset used, 100h). -Zm lets the
rem labels stand in front of db lines. With -l vokasm writes the source's
rem line map, NAME.vlm; JWasm's listing goes beside it as NAME.als.
vokasm %VOKASM_OPTIONS% -l -o%base%.mas %sources%
if errorlevel 1 (
    echo build_chain.bat: converting%sources% failed 1>&2
    exit /b 1
)
set listed=--source=%first%.asm
jwasm -q -Zm -bin -Fl=%first%.als -Fo%base%.com %base%.mas
if errorlevel 1 (
    echo build_chain.bat: assembling %base%.mas failed 1>&2
    exit /b 1
)
goto image

:several
rem Several sources: convert and assemble each one (JWasm through
rem jwasm_vokasm.bat, which drops the ';' that cmd.exe hands it); the object
rem files take the sources' names, and with -l each source's line map and
rem listing stand beside them. Then link them, in the order given; the map
rem tells where each source's part went.
vokasm %VOKASM_OPTIONS% -l "-ejwasm_vokasm.bat -q -Zm -Fo__TMP__.obj -Fl" %sources%
if errorlevel 1 (
    echo build_chain.bat: converting or assembling%sources% failed 1>&2
    exit /b 1
)
set listed=--map=%base%.map
%LINKER% option quiet disable 1014 option map=%base%.map format dos com %objects% name %base%.com
if errorlevel 1 (
    echo build_chain.bat: linking failed 1>&2
    exit /b 1
)

:image
com2vok --rom=%base%.rom --hex=%base%.hex %listed% --list=%base%.lst --labels=%base%.lbl --symbols=%base%.sym %image% %base%.com
if errorlevel 1 (
    echo build_chain.bat: com2vok failed 1>&2
    exit /b 1
)
echo Built %image%.
exit /b 0

rem Says so when a program is not on the PATH; a program of several sources
rem needs the linker, and JWlink is no part of this folder.
:find
for %%p in (%~1.exe %~1.bat %~1) do if not "%%~$PATH:p"=="" exit /b 0
echo build_chain.bat: '%~1' cannot be found on the PATH; put vokasm, JWasm and, for several sources, JWlink there 1>&2
set missing=1
exit /b 1

rem Copies a source from the examples folder unless it is here already.
:fetch
if exist %1 exit /b 0
copy "%here%examples\%~1" . >nul
if exist %1 exit /b 0
echo build_chain.bat: cannot find %1 1>&2
set missing=1
exit /b 1
