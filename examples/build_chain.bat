@echo off
rem SPDX-License-Identifier: MIT
rem build_chain.bat - builds a 6502 program all the way to an image file.
rem
rem   build_chain.bat [IMAGE SOURCE...]
rem
rem Without arguments it builds countdown.vok from countdown.asm; for the
rem program of two sources:
rem   build_chain.bat twofiles.vok twofiles_main.asm twofiles_sound.asm
rem
rem A source is taken where it lies, as named, or else from the examples
rem folder beside this file; it is not copied, and nothing is written beside
rem it: everything goes into the output folder, %WORK% or else the current
rem folder. Include files are found in the current folder, in the including
rem file's folder, in the folders of %INCLUDE% (relative ones from the
rem current folder) and, for dbw.inc, in the examples folder. vokasm,
rem com2vok, JWasm (jwasm.exe) and, for a program of several sources,
rem jwasm_vokasm.bat and JWlink (jwlink.exe, or the linker that %LINKER%
rem names) are found on the PATH; a missing one is said before anything is
rem done. %VOKASM_OPTIONS% is handed to vokasm (-m for the one-line word
rem form). The script stops at the first step that fails, with exit status 1.
setlocal
set here=%~dp0
if "%LINKER%"=="" set LINKER=jwlink
set out=%WORK%
if "%out%"=="" set out=.

set image=%~1
set sources=
set objects=
set count=0
set missing=
if "%image%"=="" (
    set image=countdown.vok
    call :locate countdown.asm
    goto check
)
shift
set first=%~n1
:arguments
if "%~1"=="" goto check
call :locate "%~1"
shift
goto arguments

:check
if %count%==0 (
    echo usage: build_chain.bat [IMAGE SOURCE...] 1>&2
    exit /b 2
)
if defined missing exit /b 1
for %%t in (vokasm com2vok jwasm) do call :find %%t
if %count% GTR 1 call :find jwasm_vokasm
if %count% GTR 1 call :find %LINKER%
if defined missing exit /b 1
if defined INCLUDE set "INCLUDE=%INCLUDE%;%here%examples"
if not defined INCLUDE set "INCLUDE=%here%examples"
if not exist "%out%\" mkdir "%out%"
if not exist "%out%\" (
    echo build_chain.bat: cannot make the folder %out% 1>&2
    exit /b 1
)
for %%i in ("%image%") do set base=%%~ni
set input=
set linked=%base%.com
if %count% GTR 1 goto several

rem One source: convert it into the output folder, and let JWasm write the
rem COM layout straight away (-bin writes from the lowest offset used,
rem 100h). -Zm lets the labels stand in front of db lines. With -l vokasm
rem writes the source's line map beside the object's place, NAME.vlm;
rem JWasm's listing goes beside it as NAME.als.
vokasm %VOKASM_OPTIONS% "-b%out%" -l -o%base%.mas %sources%
if errorlevel 1 (
    echo build_chain.bat: converting%sources% failed 1>&2
    exit /b 1
)
set listed=--source=%first%.vlm
rem JWasm runs in the output folder: what vokasm leaves to it (an include
rem in a macro's body) it finds where vokasm would, in the current folder,
rem the source's folder and the folders of INCLUDE, each made absolute.
for %%s in (%sources%) do set "folders=%CD%;%%~dps"
for %%d in ("%INCLUDE:;=" "%") do call :absolute "%%~d"
set "INCLUDE=%folders%"
pushd "%out%"
jwasm -q -Zm -bin -Fl=%first%.als -Fo%base%.com %base%.mas
if errorlevel 1 (
    popd
    echo build_chain.bat: assembling %base%.mas failed 1>&2
    exit /b 1
)
popd
goto image

:several
rem Several sources: convert and assemble each one in the output folder
rem (JWasm through jwasm_vokasm.bat, which drops the ';' that cmd.exe hands
rem it); the object files take the sources' file names, and with -l each
rem source's line map and listing stand beside them. Then link them, in the
rem order given; the map tells where each source's part went.
vokasm %VOKASM_OPTIONS% "-b%out%" -l "-ejwasm_vokasm.bat -q -Zm -Fo__TMP__.obj -Fl" %sources%
if errorlevel 1 (
    echo build_chain.bat: converting or assembling%sources% failed 1>&2
    exit /b 1
)
rem JWlink's raw image starts at x86 offset 0, 100h bytes before the COM
rem file, which com2vok --input=raw skips. (Its "format dos com" writes a
rem wrong byte for HIGH of a label; the raw image refuses it.)
set listed=--map=%base%.map
pushd "%out%"
%LINKER% option quiet disable 1014 option map=%base%.map format raw bin %objects% name %base%.bin
if errorlevel 1 (
    popd
    echo build_chain.bat: linking failed 1>&2
    exit /b 1
)
popd
set input=--input=raw
set linked=%base%.bin

:image
pushd "%out%"
com2vok %input% --rom=%base%.rom --hex=%base%.hex %listed% --list=%base%.lst --labels=%base%.lbl --symbols=%base%.sym %image% %linked%
if errorlevel 1 (
    popd
    echo build_chain.bat: com2vok failed 1>&2
    exit /b 1
)
popd
echo Built %image% in %out%.
exit /b 0

rem Adds a folder of INCLUDE, made absolute from the current folder.
:absolute
if not "%~1"=="" set "folders=%folders%;%~f1"
exit /b 0

rem Takes a source where it lies, or else from the examples folder, into
rem the list of sources, and its object into the list of objects.
:locate
set found=
if exist "%~1" set "found=%~1"
if not defined found if exist "%here%examples\%~1" set "found=%here%examples\%~1"
if not defined found (
    echo build_chain.bat: cannot find %~1 1>&2
    set missing=1
    exit /b 1
)
set sources=%sources% "%found%"
set objects=%objects% file %~n1.obj
if %count%==0 set first=%~n1
set /a count+=1
exit /b 0

rem Says so when a program is not on the PATH; a program of several sources
rem needs the linker, and JWlink is no part of this folder.
:find
for %%p in (%~1.exe %~1.bat %~1) do if not "%%~$PATH:p"=="" exit /b 0
echo build_chain.bat: '%~1' cannot be found on the PATH; put vokasm, JWasm and, for several sources, JWlink there 1>&2
set missing=1
exit /b 1
