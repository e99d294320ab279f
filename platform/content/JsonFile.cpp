#include "platform/content/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kp {

namespace {

// Objects keep their keys in written order: overrides apply in that order, and messages name the
// first bad key as written.
using Json = nlohmann::ordered_json;

Value Convert(const Json& j) {
  Value v;
  switch (j.type()) {
    case Json::value_t::null:
      break;
    case Json::value_t::boolean:
      v = Value::Bool(j.get<bool>());
      break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      v = Value::Number(j.get<double>());
      break;
    case Json::value_t::string:
      v = Value::String(j.get<std::string>());
      break;
    case Json::value_t::array:
      v.kind = Value::Kind::Array;
      v.items.reserve(j.size());
      for (auto& e : j) v.items.push_back(Convert(e));
      break;
    case Json::value_t::object:
      v.kind = Value::Kind::Map;
      v.entries.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) v.entries.emplace_back(it.key(), Convert(*it));
      break;
    default:
      break;
  }
  return v;
}

}  // namespace

bool ParseJsonText(const std::string& text, Value& out, std::string& error) {
  Json j = Json::parse(text, nullptr, false, true);
  if (j.is_discarded()) {
    // Parse again with exceptions to learn where it failed.
    try {
      Json again = Json::parse(text, nullptr, true, true);
      (void)again;
    } catch (const Json::parse_error& e) {
      std::string what = e.what();
      size_t at = what.find("parse error at ");
      error = at == std::string::npos ? what : what.substr(at + 15);
      return false;
    }
    error = "not valid JSON";
    return false;
  }
  out = Convert(j);
  return true;
}

bool ReadJsonFile(const std::string& path, Value& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseJsonText(ss.str(), out, error);
}

}  // namespace kp
