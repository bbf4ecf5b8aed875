# planted_dlls.sh: sourced by tests that plant a DLL beside a program under the names of DLLs that
# programs and the system DLLs they use load by name (the planted DLL of tests/win/planting, which
# leaves NAME.dll.loaded beside itself when anything loads it). Defines functions, runs nothing.
#
#   planted_dll_names            the names, without .dll
#   plant_dlls DLL FOLDER        copies DLL into FOLDER under each name
#   loaded_planted_dlls FOLDER   prints NAME.dll, a line each, of those that left their mark there

planted_dll_names=(version dwmapi uxtheme cryptbase propsys profapi userenv winmm)

plant_dlls() {  # dll folder
  local name
  for name in "${planted_dll_names[@]}"; do cp "$1" "$2/$name.dll"; done
}

loaded_planted_dlls() {  # folder
  local name
  for name in "${planted_dll_names[@]}"; do
    if [ -e "$1/$name.dll.loaded" ]; then echo "$name.dll"; fi
  done
}
