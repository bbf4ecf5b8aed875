/*
 * Converts a licence text line by line from UTF-8 to the target code page, writing CR LF for every
 * line end found. Going by lines lets an error name the line, while a running offset ties it to
 * the byte in the file.
 */
#include "tools/setupkit/input/licence_text.h"

#include "tools/setupkit/errors.h"

namespace setupkit {

std::string ConvertLicenceText(std::string_view utf8, const CodePage& codePage,
                               const std::string& fileName) {
  std::size_t lineOffset = 0;  // of the line's start in the file
  if (utf8.starts_with("\xEF\xBB\xBF")) {
    utf8.remove_prefix(3);
    lineOffset = 3;
  }
  std::string out;
  // Leaves room for the CRs added to LF-only text; a shortfall costs just a reallocation.
  out.reserve(utf8.size() + utf8.size() / 16);
  std::size_t lineNumber = 1;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find_first_of("\r\n");
    const std::string_view line = utf8.substr(0, end);
    const auto converted = codePage.FromUtf8(line);
    if (!converted) {
      const auto fault = codePage.FindFault(line);
      std::string where = fileName + ":" + std::to_string(lineNumber);
      if (!fault) {
        throw InputError(where + ": the licence text cannot be converted to code page " +
                         std::to_string(codePage.number()));
      }
      throw InputError(where + ": byte offset " + std::to_string(lineOffset + fault->ByteOffset) +
                       ": the licence text holds " + codePage.Describe(*fault));
    }
    out += *converted;
    // A last line without a line end gets none added; "a\n" becomes "a\r\n" and the loop stops on
    // the empty rest.
    if (end == std::string_view::npos)
      break;
    out += "\r\n";
    // CR LF is consumed as one end, or it would count as two lines.
    const bool crlf = utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n';
    utf8.remove_prefix(end + (crlf ? 2 : 1));
    lineOffset += end + (crlf ? 2 : 1);
    ++lineNumber;
  }
  return out;
}

}  // namespace setupkit
