#pragma once
// Why an installation run did not complete, as a value: the run sets it where the failure arises,
// the window keeps the last run's, and the program's entry turns it into the exit code.

namespace setup {

enum class FailureKind {
  None,  // the run completed: the success page shows
  // The destination checks refused the destination (invalid, too long for the package's paths,
  // not empty): the message page shows and nothing was written.
  RefusedDestination,
  // A payload resource is missing or cannot be loaded, unpacked or read, or names a path or a
  // group that would leave its folder: the installer is not as the builder made it.
  DamagedInstaller,
  // The system refused a file or directory of the installation (the uninstaller, a file of the
  // package, an icon, a manifest) or the listing of the destination.
  WriteError,
  // The system refused a shortcut: its group folder, an Internet shortcut's file or the shell
  // link object. A shortcut that is merely not made (a missing target, a failed save) is none.
  ShortcutError,
  // The destination's drive has too little room: refused before anything was written (the
  // unattended runs check it), or a write failed because the disk was full.
  DiskFull,
  // Writing the product's entry in the installed-apps list failed.
  RegistrationError,
  // The user chose not to replace the installed version: nothing was removed or written.
  Declined,
  // The installed version of the product could not be removed before the new one (its
  // uninstaller failed, or its folder still held something afterwards): nothing was written.
  RemovalFailed,
  // Any other error, such as memory running out.
  OtherError,
};

}  // namespace setup
