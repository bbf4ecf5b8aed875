/*
 * Converts the setup record between its bytes and a SetupConfig. The fields carry no tags, so both
 * functions depend on the same order of calls: a field moved in one must move in the other.
 */
#include "common/format/setup_config.h"

namespace common {

SetupConfig ReadSetupConfig(ByteView resource) {
  ByteReader reader(resource);
  // Cutting out the record first makes a short resource fail before any field is read, and leaves
  // bytes beyond it unread.
  const ByteView record = reader.ReadBytes(kSetupConfigSize, "the setup configuration record");
  ByteReader fields(record);
  SetupConfig config;
  config.Language = fields.ReadInt32("Language");
  config.RequiredBytes = fields.ReadInt32("RequiredBytes");
  config.StartMenuFlag = fields.ReadInt32("StartMenuFlag");
  config.DesktopFlag = fields.ReadInt32("DesktopFlag");
  for (auto& flag : config.BackgroundFlags)
    flag = fields.ReadInt32("BackgroundFlags");
  config.DefaultDir = fields.ReadNameField("DefaultDir");
  config.GroupName = fields.ReadNameField("GroupName");
  return config;
}

Bytes WriteSetupConfig(const SetupConfig& config) {
  ByteWriter writer;
  // Nine int32 and two name fields: 36 + 520 = 556 bytes.
  writer.Reserve(kSetupConfigSize);
  writer.WriteInt32(config.Language);
  writer.WriteInt32(config.RequiredBytes);
  writer.WriteInt32(config.StartMenuFlag);
  writer.WriteInt32(config.DesktopFlag);
  for (const auto flag : config.BackgroundFlags)
    writer.WriteInt32(flag);
  writer.WriteNameField(config.DefaultDir, "the default directory");
  writer.WriteNameField(config.GroupName, "the start-menu group name");
  return writer.Take();
}

}  // namespace common
