# Builds "Korvel Velmora 2010.exe" from the game's two modules with the
# Tarnwell SDK, clang and the Visual Studio build tools, into -Output.
# Exit code 0 only when the executable is in place; otherwise 11 to 16, the
# number of the stage that failed plus 10. Everything printed also goes to
# the workspace log under %LOCALAPPDATA%\Zelvor\build.
param(
    [Parameter(Mandatory = $true)][string]$VsPath,
    [Parameter(Mandatory = $true)][string]$LlvmBin,
    [Parameter(Mandatory = $true)][string]$SdkRoot,
    [Parameter(Mandatory = $true)][string]$GameData,
    [Parameter(Mandatory = $true)][string]$Output,
    [Parameter(Mandatory = $true)][int]$Jobs
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'

$GameName = 'Korvel Velmora 2010'
$Modules = @('default.xex', 'korveldllzf.xex')
$Workspace = ''
$LogFile = ''
$script:Stage = 1
$Started = Get-Date

function Write-Log([string]$Text) {
    [Console]::Out.WriteLine($Text)
    if ($LogFile) { Add-Content -LiteralPath $LogFile -Value $Text }
}

function Enter-Stage([int]$Number, [string]$Text) {
    $script:Stage = $Number
    Write-Log "[$Number/6] $Text"
}

function Stop-Build([string]$Message) {
    Write-Log "ERROR: $Message"
    Write-Log "FAILED at stage $script:Stage of 6. Workspace: $Workspace (log: $LogFile)"
    exit (10 + $script:Stage)
}

function Assert-Path([string]$Path, [string]$What) {
    if (-not (Test-Path -LiteralPath $Path)) { Stop-Build "$What not found: $Path" }
}

# Runs a native tool with its output in the log; a non-zero exit ends the build.
function Invoke-Tool([string]$What, [string]$Program, [string[]]$Arguments) {
    # Lines on standard error are ordinary output here, not terminating errors.
    $ErrorActionPreference = 'Continue'
    & $Program @Arguments 2>&1 | ForEach-Object { Write-Log "$_" }
    $code = $LASTEXITCODE
    $ErrorActionPreference = 'Stop'
    if ($code -ne 0) { Stop-Build "$What failed (exit code $code)." }
}

# Takes over the environment that VsDevCmd.bat sets up for 64-bit builds.
function Import-VsDevEnvironment([string]$DevCmd) {
    $ErrorActionPreference = 'Continue'
    $lines = & cmd.exe /c "`"$DevCmd`" -arch=amd64 -host_arch=amd64 -no_logo >nul 2>&1 && set" 2>&1
    $code = $LASTEXITCODE
    $ErrorActionPreference = 'Stop'
    if ($code -ne 0) { Stop-Build "VsDevCmd.bat failed (exit code $code)." }
    foreach ($line in $lines) {
        $text = "$line"
        $split = $text.IndexOf('=')
        if ($split -gt 0) { Set-Item -LiteralPath ("Env:" + $text.Substring(0, $split)) -Value $text.Substring($split + 1) }
    }
}

try {
    Enter-Stage 1 'Checking the toolchain and the game data'
    if (-not $env:LOCALAPPDATA) { Stop-Build 'LOCALAPPDATA is not set.' }
    $Workspace = Join-Path $env:LOCALAPPDATA 'Zelvor\build'
    New-Item -ItemType Directory -Force -Path $Workspace | Out-Null
    $LogFile = Join-Path $Workspace 'build.log'
    Set-Content -LiteralPath $LogFile -Value "Build started $Started"
    $devCmd = Join-Path $VsPath 'Common7\Tools\VsDevCmd.bat'
    $cmake = Join-Path $VsPath 'Common7\IDE\CommonExtensions\Microsoft\CMake\CMake\bin\cmake.exe'
    $ninja = Join-Path $VsPath 'Common7\IDE\CommonExtensions\Microsoft\CMake\Ninja\ninja.exe'
    $clang = Join-Path $LlvmBin 'clang-cl.exe'
    $lld = Join-Path $LlvmBin 'lld-link.exe'
    $codegen = Join-Path $SdkRoot 'out\win-amd64\Release\tarnwell.exe'
    Assert-Path $devCmd 'VsDevCmd.bat'
    Assert-Path $cmake 'CMake'
    Assert-Path $ninja 'Ninja'
    Assert-Path $clang 'clang-cl'
    Assert-Path $lld 'lld-link'
    Assert-Path (Join-Path $SdkRoot 'CMakeLists.txt') 'The SDK project'
    Assert-Path $codegen 'The SDK code generator'
    foreach ($module in $Modules) { Assert-Path (Join-Path $GameData $module) 'Game module' }
    if ($Jobs -lt 1) { $Jobs = 1 }
    Write-Log "Visual Studio: $VsPath"
    Write-Log "LLVM: $LlvmBin"
    Write-Log "Tarnwell SDK: $SdkRoot"
    Write-Log "Workspace: $Workspace"

    Enter-Stage 2 'Generating code from the game modules'
    $generated = Join-Path $Workspace 'generated'
    New-Item -ItemType Directory -Force -Path $generated | Out-Null
    foreach ($module in $Modules) {
        $moduleOut = Join-Path $generated ([IO.Path]::GetFileNameWithoutExtension($module))
        Invoke-Tool "Code generation of $module" $codegen @('--input', (Join-Path $GameData $module), '--output', $moduleOut, '--jobs', "$Jobs")
    }
    Write-Log "Codegen summary: $($Modules.Count) modules into $generated"

    Enter-Stage 3 'Configuring with CMake (clang inside the Visual Studio environment)'
    Import-VsDevEnvironment $devCmd
    $buildDir = Join-Path $Workspace 'out'
    Invoke-Tool 'CMake configuration' $cmake @(
        '-S', $SdkRoot, '-B', $buildDir, '-G', 'Ninja',
        "-DCMAKE_MAKE_PROGRAM=$ninja",
        "-DCMAKE_C_COMPILER=$clang", "-DCMAKE_CXX_COMPILER=$clang", "-DCMAKE_LINKER=$lld",
        '-DCMAKE_BUILD_TYPE=Release',
        "-DTARNWELL_GENERATED_DIR=$generated",
        "-DTARNWELL_GAME_DATA=$GameData",
        "-DTARNWELL_OUTPUT_NAME=$GameName")

    Enter-Stage 4 "Compiling with Ninja ($Jobs jobs)"
    Invoke-Tool 'The build' $ninja @('-C', $buildDir, '-j', "$Jobs")

    Enter-Stage 5 'Copying the game executable'
    $built = Join-Path $buildDir "$GameName.exe"
    Assert-Path $built 'The built executable'
    New-Item -ItemType Directory -Force -Path $Output | Out-Null
    Copy-Item -LiteralPath $built -Destination (Join-Path $Output "$GameName.exe") -Force

    Enter-Stage 6 'Checking the result'
    Assert-Path (Join-Path $Output "$GameName.exe") 'The installed executable'
    Write-Log 'BUILD-OK'
    Write-Log ('Done in {0:N1} min' -f ((Get-Date) - $Started).TotalMinutes)
    exit 0
}
catch {
    Stop-Build "$($_.Exception.Message)"
}
