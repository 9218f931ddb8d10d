@echo off
rem build_chain.bat - builds a 6502 program of the examples all the way to
rem an image file: vokasm (with the assembler) -> linker -> com2vok.
rem
rem   build_chain.bat [IMAGE SOURCE...]
rem
rem Without arguments it builds countdown.vok from countdown.asm; for the
rem program of two sources:
rem   build_chain.bat twofiles.vok twofiles_main.asm twofiles_sound.asm
rem
rem Run it in the folder of the sources. vokasm.exe, com2vok.exe, JWasm
rem (through jwasm_vokasm.bat, which drops the ';' that cmd.exe hands it)
rem and JWlink are found on the PATH, or as %ASSEMBLER% and %LINKER% name
rem them. %VOKASM_OPTIONS% is handed to vokasm (-m for the one-line word
rem form). The script stops at the first step that fails, with exit status 1.
setlocal
if "%ASSEMBLER%"=="" set ASSEMBLER=jwasm_vokasm.bat
if "%LINKER%"=="" set LINKER=jwlink

set image=%~1
set sources=
set objects=
if "%image%"=="" goto defaults
shift
:arguments
if "%~1"=="" goto run
set sources=%sources% %1
set objects=%objects% file %~n1.obj
shift
goto arguments
:defaults
set image=countdown.vok
set sources=countdown.asm
set objects=file countdown.obj
:run
if "%sources%"=="" (
    echo usage: build_chain.bat [IMAGE SOURCE...] 1>&2
    exit /b 2
)
for %%i in ("%image%") do set base=%%~ni

rem 1. Convert each source and assemble it: the object file takes the
rem    source's name with ".obj". JWasm needs -Zm for the labels in front of
rem    db lines, and -Fo for an object named __TMP__.obj.
vokasm %VOKASM_OPTIONS% "-e%ASSEMBLER% -q -Zm -Fo__TMP__.obj" %sources%
if errorlevel 1 (
    echo build_chain.bat: converting or assembling%sources% failed 1>&2
    exit /b 1
)
rem 2. Link the objects, in the order given, into a COM file.
%LINKER% option quiet disable 1014 format dos com %objects% name %base%.com
if errorlevel 1 (
    echo build_chain.bat: linking failed 1>&2
    exit /b 1
)
rem 3. The image file.
com2vok %image% %base%.com
if errorlevel 1 (
    echo build_chain.bat: com2vok failed 1>&2
    exit /b 1
)
echo Built %image%.
