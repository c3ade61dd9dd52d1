; The Windows installer of Litrion. Built by scripts/build-windows.sh, which passes
;   DEFINES  the build's installer-defines.nsh: VERSION, COMPANY, COPYRIGHT, the descriptions,
;            TRAINER_MUTEX (held by a running trainer)
;   SRCDIR   the portable folder to install
;   OUTFILE  the installer to write
;   ICON     the installer's icon
; A pupil installs it without an administrator: for the current user by default, into the
; user's programs folder, with HKCU keys and that user's Start menu. The school's
; administrator installs it for all users (/ALLUSERS, or the choice page when the account
; may). An upgrade stays where the earlier version was, for one user or for all.
; /TOOLINPATH puts litrion-tool's folder in PATH (a component of the components page).
; A 64-bit installer for a 64-bit program (and for Wine without its 32-bit half).
Target amd64-unicode

!ifndef DEFINES | SRCDIR | OUTFILE | ICON
  !error "DEFINES, SRCDIR, OUTFILE and ICON must be given with -D"
!endif
!include /CHARSET=UTF8 "${DEFINES}"

!define APP_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Litrion"
!define TASK_CLASS "Litrion.Task"
!define ALGORITHM_CLASS "Litrion.Algorithm"
; The user's or the machine's environment, for the tools' folder in PATH.
!define USER_ENVIRONMENT "Environment"
!define MACHINE_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Litrion"
; An earlier installation names its folder and its mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${APP_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${APP_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

Name "Литрион"
Caption "Установка Литриона ${VERSION}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
; The same sources give the same installer: no file times of the build machine inside.
SetDateSave off
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "Литрион"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Литриона, тренажёра задач на переливание"
VIAddVersionKey /LANG=1049 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1049 "OriginalFilename" "Litrion-${VERSION}-setup.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_LICENSEPAGE_TEXT_TOP "Литрион — свободная программа на условиях GNU GPL:"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\litrion.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\licenses"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Открыть папку лицензий"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_LICENSE "${SRCDIR}\licenses\Litrion-GPL-3.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Files are replaced only when no trainer runs: a pupil's unsaved work stays in the open
; window until it is closed. Silent runs fail instead of waiting.
!macro WaitForClosedTrainer
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${TRAINER_MUTEX}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Литрион открыт. Сохраните работу, закройте его и нажмите «Повтор»." /SD IDCANCEL IDRETRY +3
    SetErrorLevel 3
    Quit
  ${Loop}
!macroend

; A file kind opened by the trainer, with the trainer's icon, for this user or for all.
!macro FileKind EXT CLASS TEXT
  WriteRegStr SHCTX "Software\Classes\${EXT}" "" "${CLASS}"
  WriteRegStr SHCTX "Software\Classes\${CLASS}" "" "${TEXT}"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\bin\litrion.exe,0"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\bin\litrion.exe" "%1"'
!macroend

; Another program may have taken the extension since: then it stays theirs.
!macro RemoveFileKind EXT CLASS
  ReadRegStr $0 SHCTX "Software\Classes\${EXT}" ""
  StrCmp $0 "${CLASS}" 0 +2
    DeleteRegKey SHCTX "Software\Classes\${EXT}"
  DeleteRegKey SHCTX "Software\Classes\${CLASS}"
!macroend

; What the installer lays out; a pupil's files kept in the folder stay on an upgrade and
; on removal.
!macro RemoveLaidOut
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\share"
  RMDir /r "$INSTDIR\licenses"
!macroend

; The PATH of this user (HKCU) or of the machine, with the tools' folder added (+) or taken out (-).
!macro ChangePath UN SIGN
  ${If} $MultiUser.InstallMode == "AllUsers"
    ReadRegStr $0 HKLM "${MACHINE_ENVIRONMENT}" "Path"
  ${Else}
    ReadRegStr $0 HKCU "${USER_ENVIRONMENT}" "Path"
  ${EndIf}
  ${${UN}WordAdd} "$0" ";" "${SIGN}$INSTDIR\bin" $1
  ${If} $1 != $0
    ${If} $MultiUser.InstallMode == "AllUsers"
      WriteRegExpandStr HKLM "${MACHINE_ENVIRONMENT}" "Path" "$1"
    ${ElseIf} $1 == ""
      DeleteRegValue HKCU "${USER_ENVIRONMENT}" "Path"
    ${Else}
      WriteRegExpandStr HKCU "${USER_ENVIRONMENT}" "Path" "$1"
    ${EndIf}
    ; Consoles opened from now on see the change.
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
  ${EndIf}
!macroend

Section "Литрион" SectionProgram
  SectionIn RO
  !insertmacro WaitForClosedTrainer
  !insertmacro RemoveLaidOut
  SetOutPath "$INSTDIR"
  File /r "${SRCDIR}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The Start menu of this user, or of all users. A pupil's trainer starts in the pupil's
  ; documents, where relative names and the first file dialog then lead; for all users there
  ; is no one such folder.
  CreateDirectory "$SMPROGRAMS\Литрион"
  ${If} $MultiUser.InstallMode == "CurrentUser"
    SetOutPath "$DOCUMENTS"
  ${Else}
    SetOutPath "$INSTDIR\bin"
  ${EndIf}
  CreateShortcut "$SMPROGRAMS\Литрион\Литрион.lnk" "$INSTDIR\bin\litrion.exe" "" \
    "$INSTDIR\bin\litrion.exe" 0 "" "" "${TRAINER_DESCRIPTION}"
  CreateShortcut "$SMPROGRAMS\Литрион\Литрион — проверка работ.lnk" "$INSTDIR\bin\litrion.exe" "--check-class" \
    "$INSTDIR\bin\litrion.exe" 0 "" "" "Проверка работ класса в Литрионе"
  CreateShortcut "$SMPROGRAMS\Литрион\Руководство.lnk" "$INSTDIR\share\doc\litrion\manual\index.html" "" \
    "$INSTDIR\bin\litrion.exe" 0 "" "" "Руководство по Литриону"
  SetOutPath "$INSTDIR\bin"
  ; A console in the folder of litrion-tool, which answers «litrion-tool --help» there.
  CreateShortcut "$SMPROGRAMS\Литрион\Командная строка litrion-tool.lnk" "$SYSDIR\cmd.exe" \
    '/k "title litrion-tool & litrion-tool --version"' "$INSTDIR\bin\litrion-tool.exe" 0 "" "" "${TOOL_DESCRIPTION}"
  SetOutPath "$INSTDIR"

  !insertmacro FileKind ".ltsk" "${TASK_CLASS}" "Задание Литриона"
  !insertmacro FileKind ".lprg" "${ALGORITHM_CLASS}" "Алгоритм Литриона"

  WriteRegStr SHCTX "${APP_KEY}" "DisplayName" "Литрион"
  WriteRegStr SHCTX "${APP_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${APP_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr SHCTX "${APP_KEY}" "DisplayIcon" "$INSTDIR\bin\litrion.exe,0"
  WriteRegStr SHCTX "${APP_KEY}" "InstallLocation" "$INSTDIR"
  ; The uninstaller is told the mode it was installed in.
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $0 "/AllUsers"
  ${Else}
    StrCpy $0 "/CurrentUser"
  ${EndIf}
  WriteRegStr SHCTX "${APP_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $0'
  WriteRegStr SHCTX "${APP_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $0 /S'
  WriteRegDWORD SHCTX "${APP_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${APP_KEY}" "NoRepair" 1
  ; Explorer shows the new icons without a restart.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "Папка litrion-tool в PATH" SectionPath
  !insertmacro ChangePath "" "+"
  WriteRegDWORD SHCTX "${APP_KEY}" "ToolInPath" 1
SectionEnd

Function .onInit
  !insertmacro MULTIUSER_INIT
  ; /TOOLINPATH ticks the PATH component, for a silent install too.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/TOOLINPATH" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionPath}
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Тренажёр, litrion-tool, задания, руководство и лицензии."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} \
    "litrion-tool запускается в любой командной строке по имени, без перехода в папку программы."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  !insertmacro WaitForClosedTrainer
  ReadRegDWORD $0 SHCTX "${APP_KEY}" "ToolInPath"
  ${If} $0 = 1
    !insertmacro ChangePath "un." "-"
  ${EndIf}
  Delete "$SMPROGRAMS\Литрион\Литрион.lnk"
  Delete "$SMPROGRAMS\Литрион\Литрион — проверка работ.lnk"
  Delete "$SMPROGRAMS\Литрион\Руководство.lnk"
  Delete "$SMPROGRAMS\Литрион\Командная строка litrion-tool.lnk"
  RMDir "$SMPROGRAMS\Литрион"
  ; The single entry of version 1.0.
  Delete "$SMPROGRAMS\Литрион.lnk"
  !insertmacro RemoveFileKind ".ltsk" "${TASK_CLASS}"
  !insertmacro RemoveFileKind ".lprg" "${ALGORITHM_CLASS}"
  DeleteRegKey SHCTX "${APP_KEY}"
  !insertmacro RemoveLaidOut
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
