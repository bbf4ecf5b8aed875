#pragma once
// A small streaming JSON writer: objects, arrays, strings (UTF-8, escaped) and numbers, with
// commas placed by the writer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace setupkit {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the current object.
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(std::int64_t value);
  JsonWriter& Real(double value);
  JsonWriter& Boolean(bool value);

  const std::string& text() const noexcept { return out_; }

 private:
  void BeforeValue();

  std::string out_;
  std::vector<bool> first_;  // per open container: no member written yet
  bool afterKey_ = false;
};

}  // namespace setupkit
