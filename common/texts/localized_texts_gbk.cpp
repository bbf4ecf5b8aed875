// Compiled with the execution character set GBK (code page 936): the compiler turns the table's
// UTF-8 Simplified Chinese literals into their GBK bytes.
#include "common/texts/localized_texts.h"

namespace common::detail {

const std::string_view kSimplifiedTexts[] = {
#define SETUPKIT_SIMPLIFIED(id, english, simplified, traditional) simplified,
    SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_SIMPLIFIED)
#undef SETUPKIT_SIMPLIFIED
};

}  // namespace common::detail
