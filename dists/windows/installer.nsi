; The game's installer for 64-bit Windows, made by dists/windows/build.sh with
; makensis. It installs for the current user alone, with no administrator
; rights, into %LOCALAPPDATA%\Programs\Quintarel, with a Start-menu shortcut
; and an entry among the installed apps; /S installs silently. Its
; uninstaller removes every file it installed, the shortcut and the entry.
; Both first look for a running game, by the object each copy of the game
; holds for the user (the kit's one-copy lock), and change nothing while one
; runs: they ask the player to close it (Retry, Cancel); silent, they end
; with status 2. The installer's last page offers to start the game.
;
; makensis is given: VERSION (1.0), VERSION4 (1.0.0.0), OUTFILE, FILES (an
; include file listing the files, made by build.sh, which writes the
; File and Delete lines), SIZE_KB (their size, for the installed apps'
; list) and ICON (the game's icon, for the installer and the uninstaller,
; where there is one).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define APP "Quintarel"
!define PUBLISHER "The Quintarel developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
; The object every running copy of the game holds: in the session's own
; namespace, named after the user's SID and the game's caption.
!define COPY_OBJECT_PREFIX "Local\kit-one-copy-"
!define CAPTION "${APP}"
!define EXIT_GAME_RUNNING 2

!include LogicLib.nsh
!include MUI2.nsh

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 ProductName "${APP}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileDescription "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 LegalCopyright "Copyright 2026 ${PUBLISHER}"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_FINISHPAGE_RUN "$INSTDIR\quintarel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run ${APP}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; WAIT_FOR_GAME WHAT: while the game runs, asks the player to close it
; (Retry looks again; Cancel ends, changing nothing); silent, it ends at
; once with status EXIT_GAME_RUNNING. WHAT says what waits ("install",
; "uninstall"). The game is found by its one-copy object, which it holds
; from its start to its very end, also while its window is closing.
!macro WAIT_FOR_GAME UN WHAT
Function ${UN}WaitForGame
  ${Do}
    Call ${UN}GameRunning
    Pop $0
    ${If} $0 == 0
      Return
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${EXIT_GAME_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${APP} is running. Close the game, then choose Retry to ${WHAT} it.$\n$\nCancel leaves everything as it is." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_GAME_RUNNING}
    Quit
    retry:
  ${Loop}
FunctionEnd

; Pushes 1 when a copy of the game runs for this user, 0 otherwise (it
; changes $0).
Function ${UN}GameRunning
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $5 0
  ; The user's SID, spelt as the game spells it.
  System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r1) i .r0'
  ${If} $0 <> 0
    System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r2)'
    System::Alloc $2
    Pop $3
    System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r3, i r2, *i .r2) i .r0'
    ${If} $0 <> 0
      System::Call '*$3(p .r4)'
      System::Call 'advapi32::ConvertSidToStringSidW(p r4, *p .r2) i .r0'
      ${If} $0 <> 0
        System::Call 'kernel32::lstrcpynW(w .r4, p r2, i ${NSIS_MAX_STRLEN})'
        System::Call 'kernel32::LocalFree(p r2)'
        ; SYNCHRONIZE: enough to open it, never to take it.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${COPY_OBJECT_PREFIX}$4-${CAPTION}") p .r2'
        ${If} $2 P<> 0
          StrCpy $5 1
          System::Call 'kernel32::CloseHandle(p r2)'
        ${EndIf}
      ${EndIf}
    ${EndIf}
    System::Free $3
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  StrCpy $0 $5   ; $0 is the caller's to pop the answer into
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Push $0
FunctionEnd
!macroend
!insertmacro WAIT_FOR_GAME "" "install"
!insertmacro WAIT_FOR_GAME "un." "uninstall"

Function .onInit
  ; Per user: the Start menu and the shell folders are the user's own.
  SetShellVarContext current
  Call WaitForGame
FunctionEnd

Function un.onInit
  SetShellVarContext current
  Call un.WaitForGame
FunctionEnd

Section "Install"
  Call WaitForGame   ; it may have been started since the first page
  SetOutPath "$INSTDIR"
  !define INSTALL_FILES
  !include "${FILES}"
  !undef INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\quintarel.exe" "" "$INSTDIR\quintarel.exe" 0 \
    SW_SHOWNORMAL "" "Shoot the falling number that adds up with yours to 128"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quintarel.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.WaitForGame
  ; The files it installed, one by one, then their folders if nothing else
  ; is left in them: a file the player put there stays.
  !define UNINSTALL_FILES
  !include "${FILES}"
  !undef UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
