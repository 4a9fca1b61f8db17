; The Windows installer of Krallo, made with makensis (NSIS 3) from the files of the zip:
;   makensis -DVERSION=0.2.0 -DFILES=<folder of the zip's files> -DICON=<krallo.ico>
;            -DREADME=<README.txt of the installed game> -DOUTFILE=<krallo-0.2.0-win64-setup.exe> krallo.nsi
; The installed README.txt is written for an installed game; the zip's is for a portable folder.
; It installs for the current user alone, without administrator rights, into the user's own
; programs folder, so that the game can write its scores beside itself. The uninstaller and
; an install over an older version leave highscores.krl where it is. The pages are Modern UI's:
; welcome, licence, folder, components (the desktop shortcut, off unless chosen), the install
; with its details behind "Show details", and the finish page that can start the game. /S
; installs and uninstalls without any page, with the desktop shortcut off.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No file times in the installer: two builds of one commit make the same bytes.
SetDateSave off
ManifestDPIAware true

!include FileFunc.nsh
!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Krallo"
!define PUBLISHER "The Krallo developers"
!define DESCRIPTION "Noughts and crosses against the computer and a shrinking clock"

Name "Krallo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Krallo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Krallo ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Krallo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Krallo ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}. MIT licence."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Cancel asks before it leaves, in the installer and in the uninstaller.
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "This will install Krallo ${VERSION}, noughts and crosses against the computer and a shrinking clock, for you alone: it needs no administrator rights.$\r$\n$\r$\nThe game keeps your ten best results in its own folder.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Krallo will be installed in this folder, where it also keeps your high scores (highscores.krl): choose a folder that you may write to. Click Browse to choose another one, then Next."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
; The install page stays until Next, so that "Show details" can be seen.
!define MUI_FINISHPAGE_NOAUTOCLOSE
; The game reads its pictures from the folder it starts in: started from there as from its shortcut.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "&Run Krallo"
!define MUI_FINISHPAGE_RUN_FUNCTION StartTheGame
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show &README"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Krallo will be removed from the folder below. Your high scores (highscores.krl) stay in it, for a later install to find; delete the folder yourself to remove them too."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Krallo has been removed"
!define MUI_FINISHPAGE_TEXT "Krallo has been removed from your computer.$\r$\n$\r$\nYour high scores are kept in $INSTDIR\highscores.krl, where the next install of Krallo finds them. Delete that folder to remove them too."
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"

Function StartTheGame
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\krallo.exe"'
FunctionEnd

; The files of the game, one by one, so that they go into the installer in a fixed order.
!macro GameFiles action
  ${action} "krallo.exe"
  ${action} "bgwinter.bmp"
  ${action} "font.bmp"
  ${action} "gameboard-rgb.bmp"
  ${action} "gameboard-alpha.bmp"
  ${action} "o_x.bmp"
  ${action} "LICENSE"
  ${action} "README.txt"
!macroend
!macro Install name
  !if "${name}" == "README.txt"
    File "/oname=README.txt" "${README}"
  !else
    File "${FILES}\${name}"
  !endif
!macroend
!macro Remove name
  Delete "$INSTDIR\${name}"
!macroend

Section "Krallo" GameSection
  SectionIn RO
  SetShellVarContext current
  ; The working folder of the shortcut below: the game reads its pictures there.
  SetOutPath "$INSTDIR"
  !insertmacro GameFiles "!insertmacro Install"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Krallo.lnk" "$INSTDIR\krallo.exe" "" "$INSTDIR\krallo.exe" 0 SW_SHOWNORMAL "" \
    "${DESCRIPTION}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Krallo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\krallo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Off unless chosen on the components page.
Section /o "Desktop shortcut" DesktopSection
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Krallo.lnk" "$INSTDIR\krallo.exe" "" "$INSTDIR\krallo.exe" 0 SW_SHOWNORMAL "" \
    "${DESCRIPTION}"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro GameFiles "!insertmacro Remove"
  ; The lock the game takes while it rewrites the scores; the scores themselves stay.
  Delete "$INSTDIR\highscores.krl.lock"
  ; This runs from a copy of the uninstaller in the temporary folder, which uninstall.exe starts
  ; just before it exits; until it has exited, its file cannot be deleted. Tried for ten seconds
  ; at most.
  StrCpy $0 0
  deleteUninstaller:
    Delete "$INSTDIR\uninstall.exe"
    IfFileExists "$INSTDIR\uninstall.exe" 0 uninstallerDeleted
    IntOp $0 $0 + 1
    IntCmp $0 50 uninstallerDeleted
    Sleep 200
    Goto deleteUninstaller
  uninstallerDeleted:
  Delete "$SMPROGRAMS\Krallo.lnk"
  Delete "$DESKTOP\Krallo.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only when empty: the player's highscores.krl keeps the folder.
  RMDir "$INSTDIR"
SectionEnd
