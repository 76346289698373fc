@echo off
rem Runs every test program of this folder and ends with "N passed, N failed";
rem the exit code is 0 only when nothing failed. See README.txt.
setlocal
pushd "%~dp0"
run-tests.exe
set status=%errorlevel%
popd
exit /b %status%
