; The Windows installer of Krallo, made with makensis (NSIS 3) from the files of the zip:
;   makensis -DVERSION=0.2.0 -DFILES=<folder of the zip's files> -DICON=<krallo.ico>
;            -DOUTFILE=<krallo-0.2.0-win64-setup.exe> krallo.nsi
; It installs for the current user alone, without administrator rights, into the user's own
; programs folder, so that the game can write its scores beside itself. The uninstaller and
; an install over an older version leave highscores.krl where it is.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No file times in the installer: two builds of one commit make the same bytes.
SetDateSave off
ManifestDPIAware true

!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Krallo"
!define PUBLISHER "The Krallo developers"

Name "Krallo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Krallo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "Krallo ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Krallo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Krallo ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}. MIT licence."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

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
  File "${FILES}\${name}"
!macroend
!macro Remove name
  Delete "$INSTDIR\${name}"
!macroend

Section "Krallo"
  SetShellVarContext current
  ; The working folder of the shortcut below: the game reads its pictures there.
  SetOutPath "$INSTDIR"
  !insertmacro GameFiles "!insertmacro Install"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Krallo.lnk" "$INSTDIR\krallo.exe" "" "$INSTDIR\krallo.exe" 0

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

Section "Uninstall"
  SetShellVarContext current
  !insertmacro GameFiles "!insertmacro Remove"
  ; The lock the game takes while it rewrites the scores; the scores themselves stay.
  Delete "$INSTDIR\highscores.krl.lock"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Krallo.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only when empty: the player's highscores.krl keeps the folder.
  RMDir "$INSTDIR"
SectionEnd
