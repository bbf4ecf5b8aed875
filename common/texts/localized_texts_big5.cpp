// Compiled with the execution character set Big5 (code page 950): the compiler turns the table's
// UTF-8 Traditional Chinese literals into their Big5 bytes.
#include "common/texts/localized_texts.h"

namespace common::detail {

const std::string_view kTraditionalTexts[] = {
#define SETUPKIT_TRADITIONAL(id, english, simplified, traditional) traditional,
    SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_TRADITIONAL)
#undef SETUPKIT_TRADITIONAL
};

}  // namespace common::detail
