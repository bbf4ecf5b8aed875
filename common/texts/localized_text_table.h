#pragma once
// The system's own texts, one row each: identifier, English, Simplified Chinese, Traditional
// Chinese, written here in UTF-8. The build turns the Simplified column into GBK bytes (code page
// 936) and the Traditional column into Big5 bytes (code page 950) with
// cmake/encode-text-column.cmake, so that the programs hold each text in the code page it is shown
// in. That script reads the rows as written here: each text one or more string literals, with no
// escape but \" and \\.
//
// A row whose text exists in one language only leaves the other columns empty.

// clang-format off
#define SETUPKIT_LOCALIZED_TEXTS(ROW)                                                              \
  /* The caption of the box that shows an error which stopped the installation run. */            \
  ROW(ErrorCaption, "Error", "错误", "錯誤")                                                        \
  /* The box shown when a directory of the installation cannot be created. */                     \
  ROW(DirectoryError, "Error when create directory", "创建目录错误", "創建目錄錯誤")                  \
  /* The name of the start-menu shortcut to the uninstaller. */                                   \
  ROW(UninstallShortcutName, "Remove", "卸载", "卸載")                                              \
  /* A destination that is no valid installation directory. */                                    \
  ROW(InvalidDestination1, "The installation directory you chose is not valid,",                    \
      "您选择的安装目录不正确，", "您選擇的安裝目錄不正確，")                                            \
  ROW(InvalidDestination2, "for example it may be the root directory of a drive,",                  \
      "例如可能选择的是根目录，", "例如可能選擇的是根目錄，")                                            \
  ROW(InvalidDestination3, "or it contains characters that are not allowed.",                       \
      "或目录包含非法字符。", "或目錄包含非法字元。")                                                  \
  /* A destination below which the product's paths would exceed the system's length limit. */    \
  ROW(DestinationTooLong1, "The installation directory you chose is too long",                      \
      "您选择的安装目录太长，", "您選擇的安裝目錄太長，")                                              \
  ROW(DestinationTooLong2, "for the files of this product.",                                        \
      "本产品文件的路径将超出系统的长度限制，", "本產品檔案的路徑將超出系統的長度限制，")                  \
  ROW(DestinationTooLong3, "Please choose a shorter directory.",                                    \
      "请选择一个较短的目录。", "請選擇一個較短的目錄。")                                              \
  /* A second installer of the same product started while one runs. */                            \
  ROW(AnotherInstallRunning, "Another installation of this product is running.",                    \
      "本产品的另一个安装程序正在运行。", "本產品的另一個安裝程式正在執行。")                             \
  /* A destination that exists and is not empty; the directory stands after lines 1 and 10. */    \
  ROW(NotEmpty1, "The installation directory you choose ", "您选择的安装目录", "您選擇的安裝目錄")       \
  ROW(NotEmpty3, "already exists and is not empty , please click:",                                 \
      "已经存在且不为空，请点击：", "已經存在且不為空，請點擊：")                                         \
  ROW(NotEmpty5, "1 . \"Return\" button to return to the previous screen,",                         \
      "1.\"返回\"按钮回到上一界面，使用自定义安装选择另外一个目录，",                                      \
      "1.\"返回\"按鈕回到上一介面，使用自定義安裝選擇另外一個目錄，")                                      \
  ROW(NotEmpty6, "     use the custom installation and select another directory,", "", "")         \
  ROW(NotEmpty7, "or", "或者", "或者")                                                              \
  ROW(NotEmpty8, "2 . \"Exit\" button to exit this installation,", "", "")                         \
  ROW(NotEmpty9, "     and then manually uninstall the program in the directory,",                  \
      "2.\"退出\"按钮退出本次安装，然后手动卸载目录中的程序，",                                          \
      "2.\"退出\"按鈕退出本次安裝，然後手動卸載目錄中的程式，")                                          \
  ROW(NotEmpty10, "or just delete the directory ", "或删除目录 ", "或刪除目錄 ")                       \
  ROW(NotEmpty11, "before a new installation. ", "后再进行安装。", "後再進行安裝。")                 \
  /* The installer window's caption, by the system's ANSI code page whatever the language: the */ \
  /* Simplified text under 936, the Traditional under 950, else the English one. */              \
  ROW(WindowCaption, "Setup", "安装", "安裝")                                                         \
  /* The labels of the installer window. */                                                       \
  ROW(LicenceLink, "The License Agreement", "《软件许可协议》", "《軟體許可協定》")                      \
  ROW(LicenceAgreement, "I have read and agree to", "我已阅读并同意", "我已閱讀並同意")                  \
  ROW(CustomInstallation, "Custom Installation", "自定义安装", "自定義安裝")                           \
  ROW(DiskSpace, "Disk space", "磁盘空间", "磁碟空間")                                                 \
  ROW(InstallationDirectory, "Installation directory", "安装目录", "安裝目錄")                         \
  ROW(DesktopShortcut, "Create desktop shortcut", "创建桌面快捷键", "創建桌面快捷鍵")                    \
  ROW(StartMenu, "Create Start Menu", "创建开始菜单", "創建開始菜單")                                   \
  ROW(Hint, "Hint", "提示", "提示")                                                                  \
  ROW(InstallationSucceeded, "Installation successed", "安装成功", "安裝成功")                         \
  /* The space figures: required, then the drive's total and free space, each in MB. */           \
  ROW(SpaceRequired, "Space required for installation ", "安装需要空间 ", "安裝需要空間 ")               \
  ROW(SpaceDiskTotal, ", disk space ", ", 磁盘空间 ", ", 磁碟空間 ")                                   \
  ROW(SpaceDiskFree, "MB, free space ", "MB, 剩余空间 ", "MB, 剩餘空間 ")                              \
  /* The prompt of the folder browse dialog. */                                                   \
  ROW(FolderPrompt, "Please select the path : ", "请选择路径:", "請選擇路徑:")  \
  /* The uninstaller's title labels: the product title, then these words. */                      \
  ROW(UninstallerTitle, " Uninstaller", "卸载程序", "卸載程式")                                         \
  /* The confirmation's question: line 1, then the product title and the end of line 2. */        \
  ROW(RemoveQuestion1, "Are you sure you want to completely remove", "您是否确定要完全删除",           \
      "您是否確定要完全刪除")                                                                          \
  ROW(RemoveQuestion2, " and all its components?", "及其所有组件？", "及其所有組件？")                    \
  /* The progress window's working text. */                                                       \
  ROW(Uninstalling, "Uninstalling ......", "正在卸载中......", "正在卸載中......")                    \
  /* The finished text: these words, the product title, then the next row's words. */             \
  ROW(RemovedBeforeTitle, "Successfully removed ", "", "")                                          \
  ROW(RemovedAfterTitle, "", "已成功删除", "已成功刪除")                                                \
  /* The uninstaller finds no manifests beside it: one Simplified Chinese text. */                \
  ROW(ManifestsMissing, "", "反安装列表文件不存在", "")                                              \
  /* Before an update: line 1 is these words, the version, these, the folder, a stop. */       \
  ROW(ReplaceVersionBefore, "The installed version", "本产品已安装的版本", "本產品已安裝的版本")      \
  ROW(ReplaceVersionAfter, "of this product is in", "位于", "位於")                                 \
  ROW(ReplaceVersionStop, ".", "。", "。")                                                           \
  ROW(ReplaceVersionRemoved, "It will be removed before this version is installed.",                \
      "安装前将先卸载该版本。", "安裝前將先卸載該版本。")                                                \
  ROW(ReplaceVersionQuestion, "Continue?", "是否继续？", "是否繼續？")                                \
  /* The error box of a run that ran out of memory. */                                            \
  ROW(OutOfMemory, "There is not enough memory to install this product.",                           \
      "内存不足，无法安装本产品。", "記憶體不足，無法安裝本產品。")                                      \
  /* The error box of a run stopped by a full disk; the system's message follows. */              \
  ROW(DiskFull, "There is not enough space on the disk to install this product.",                   \
      "磁盘空间不足，无法安装本产品。", "磁碟空間不足，無法安裝本產品。")                                \
  /* The error box of an installer whose package states more than an installer can hold. */       \
  ROW(PackageTooLarge, "This installer is damaged: its package states more "                        \
      "than an installer can hold.",                                                               \
      "安装程序已损坏：其数据包声明的大小超出了安装程序所能容纳的范围。",                                \
      "安裝程式已損壞：其資料包聲明的大小超出了安裝程式所能容納的範圍。")
// clang-format on
