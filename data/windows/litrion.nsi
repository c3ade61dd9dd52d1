; The Windows installer of Litrion. Built by scripts/build-windows.sh, which passes
;   VERSION  the program's version, four numbers (from the build's one version source)
;   SRCDIR   the portable folder to install
;   OUTFILE  the installer to write
; A 64-bit installer for a 64-bit program (and for Wine without its 32-bit half).
Target amd64-unicode
!include "MUI2.nsh"

!ifndef VERSION | SRCDIR | OUTFILE
  !error "VERSION, SRCDIR and OUTFILE must be given with -D"
!endif

!define APP_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Litrion"
!define TASK_CLASS "Litrion.Task"
!define ALGORITHM_CLASS "Litrion.Algorithm"

Name "Литрион"
Caption "Установка Литриона ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Litrion"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
Icon "${SRCDIR}\bin\litrion.ico"
UninstallIcon "${SRCDIR}\bin\litrion.ico"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "Литрион"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Литриона, тренажёра задач на переливание"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Команда Литриона"

!define MUI_ICON "${SRCDIR}\bin\litrion.ico"
!define MUI_UNICON "${SRCDIR}\bin\litrion.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\litrion.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; A file kind opened by the trainer, with the trainer's icon.
!macro FileKind EXT CLASS TEXT
  WriteRegStr HKLM "Software\Classes\${EXT}" "" "${CLASS}"
  WriteRegStr HKLM "Software\Classes\${CLASS}" "" "${TEXT}"
  WriteRegStr HKLM "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\bin\litrion.exe,0"
  WriteRegStr HKLM "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\bin\litrion.exe" "%1"'
!macroend

; Another program may have taken the extension since: then it stays theirs.
!macro RemoveFileKind EXT CLASS
  ReadRegStr $0 HKLM "Software\Classes\${EXT}" ""
  StrCmp $0 "${CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\${EXT}"
  DeleteRegKey HKLM "Software\Classes\${CLASS}"
!macroend

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SRCDIR}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Литрион.lnk" "$INSTDIR\bin\litrion.exe"
  ; A teacher's own entry: the trainer opens straight into «Проверка работ».
  CreateShortcut "$SMPROGRAMS\Литрион — проверка работ.lnk" "$INSTDIR\bin\litrion.exe" "--check-class"

  !insertmacro FileKind ".ltsk" "${TASK_CLASS}" "Задание Литриона"
  !insertmacro FileKind ".lprg" "${ALGORITHM_CLASS}" "Алгоритм Литриона"

  WriteRegStr HKLM "${APP_KEY}" "DisplayName" "Литрион"
  WriteRegStr HKLM "${APP_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${APP_KEY}" "Publisher" "Команда Литриона"
  WriteRegStr HKLM "${APP_KEY}" "DisplayIcon" "$INSTDIR\bin\litrion.exe,0"
  WriteRegStr HKLM "${APP_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${APP_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${APP_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${APP_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${APP_KEY}" "NoRepair" 1
  ; Explorer shows the new icons without a restart.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Литрион.lnk"
  Delete "$SMPROGRAMS\Литрион — проверка работ.lnk"
  !insertmacro RemoveFileKind ".ltsk" "${TASK_CLASS}"
  !insertmacro RemoveFileKind ".lprg" "${ALGORITHM_CLASS}"
  DeleteRegKey HKLM "${APP_KEY}"
  ; Only what the installer laid out; a pupil's files kept in the folder stay.
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
