/*
 * Puts a stored value into words for messages, one phrase for each kind, with blobs described by
 * size only so that their bytes stay out of the text.
 */
#include "platform/store/StoredValue.h"

#include <cstdio>

#include "platform/store/QuotedText.h"

namespace kp {

std::string DescribeStoredValue(const StoredValue& v) {
  switch (v.kind) {
    case StoredValue::Kind::kInt:
      return "the whole number " + std::to_string(v.number);
    case StoredValue::Kind::kText:
      return "the text " + QuoteText(v.text);
    case StoredValue::Kind::kNull:
      return "NULL";
    case StoredValue::Kind::kWideInt:
      return "the whole number " + std::to_string(v.wide);
    case StoredValue::Kind::kReal: {
      // 17 significant digits tell any two doubles apart (0.1 prints as 0.10000000000000001), and
      // the longest such text, 24 characters, fits the buffer.
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g", v.real);
      return std::string("the number ") + buf;
    }
    case StoredValue::Kind::kBlob:
      return "a blob of " + std::to_string(v.text.size()) + " byte" +
             (v.text.size() == 1 ? "" : "s");
  }
  return "an unknown value";
}

}  // namespace kp
