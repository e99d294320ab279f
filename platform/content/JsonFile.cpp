#include "platform/content/JsonFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

namespace kp {

namespace {

// Lists and objects inside each other deeper than this are refused: nothing the game reads
// needs a quarter of it, and the readers walk the tree by recursion.
constexpr int kMaxDepth = 64;
// A content file larger than this is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// Messages quote at most this much of the file.
constexpr size_t kMaxMessage = 160;

// "line 3, column 7" of the byte at `offset`.
std::string LineAndColumn(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the Value straight from the parser's events, in one pass: objects keep their keys in
// written order (overrides apply in that order, messages name the first bad key as written), a
// key written twice keeps its first place and its last value, and the depth is counted as it
// grows.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit ValueBuilder(const std::string& text, Value& root) : text_(text), root_(root) {}

  bool null() override { return Put(Value{}); }
  bool boolean(bool b) override { return Put(Value::Bool(b)); }
  bool number_integer(number_integer_t n) override {
    return Put(Value::Number(static_cast<double>(n)));
  }
  bool number_unsigned(number_unsigned_t n) override {
    return Put(Value::Number(static_cast<double>(n)));
  }
  bool number_float(number_float_t n, const string_t&) override {
    return Put(Value::Number(static_cast<double>(n)));
  }
  bool string(string_t& s) override { return Put(Value::String(std::move(s))); }
  bool binary(binary_t&) override { return Put(Value{}); }
  bool start_object(std::size_t) override { return Open(Value::Kind::Map); }
  bool key(string_t& k) override {
    Opened& map = open_.back();
    auto& entries = map.value->entries;
    pendingKey_ = entries.size();
    if (entries.size() < kIndexFrom) {
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == k) pendingKey_ = i;
    } else {
      if (map.index.empty())
        for (size_t i = 0; i < entries.size(); ++i) map.index.emplace(entries[i].first, i);
      pendingKey_ = map.index.emplace(k, entries.size()).first->second;
    }
    if (pendingKey_ == entries.size()) entries.emplace_back(std::move(k), Value{});
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Value::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& ex) override {
    if (ex.id == 406) {  // a number beyond the range of a double
      error_ = LineAndColumn(text_, position > token.size() ? position - token.size() : 0) +
               ": the number " + Shortened(token, 24) + " is beyond the range of a number";
      return false;
    }
    std::string what = ex.what();
    size_t at = what.find("parse error at ");
    error_ = at == std::string::npos ? what : what.substr(at + 15);
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  // An object or list being read; a large object indexes its keys to find one written twice.
  struct Opened {
    Value* value;
    std::unordered_map<std::string, size_t> index;
  };
  static constexpr size_t kIndexFrom = 32;

  // The place the next value goes: the root, the next item of a list, or the last key's value.
  Value* Slot() {
    if (open_.empty()) return &root_;
    Value& parent = *open_.back().value;
    if (parent.kind == Value::Kind::Array) {
      parent.items.emplace_back();
      return &parent.items.back();
    }
    return &parent.entries[pendingKey_].second;
  }
  bool Put(Value v) {
    *Slot() = std::move(v);
    return true;
  }
  bool Open(Value::Kind kind) {
    if (static_cast<int>(open_.size()) >= kMaxDepth) {
      std::string where;
      for (auto it = open_.rbegin(); it != open_.rend() && where.empty(); ++it)
        if (it->value->kind == Value::Kind::Map && !it->value->entries.empty())
          where = "field \"" + Shortened(it->value->entries.back().first, 40) + "\": ";
      error_ = where + "lists and objects nested more than " + std::to_string(kMaxDepth) + " deep";
      return false;
    }
    Value* slot = Slot();
    *slot = Value{};
    slot->kind = kind;
    open_.push_back({slot, {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  const std::string& text_;
  Value& root_;
  std::vector<Opened> open_;  // the lists and objects being read, innermost last
  size_t pendingKey_ = 0;
  std::string error_;
};

}  // namespace

bool ParseJsonText(const std::string& text, Value& out, std::string& error) {
  Value root;
  ValueBuilder builder(text, root);
  bool ok = false;
  try {
    ok =
        nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
  } catch (const nlohmann::json::exception& e) {
    error = Shortened(e.what(), kMaxMessage);
    return false;
  }
  if (!ok) {
    error = Shortened(builder.Error().empty() ? "not valid JSON" : builder.Error(), kMaxMessage);
    return false;
  }
  out = std::move(root);
  return true;
}

bool ReadJsonFile(const std::string& path, Value& out, std::string& error) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "cannot be read";
    return false;
  }
  if (std::filesystem::is_directory(status)) {
    error = "is a folder, not a file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "is not a regular file";
    return false;
  }
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) {
    error = "is " + std::to_string(size >> 20) + " MB, more than the " +
            std::to_string(kMaxFileBytes >> 20) + " MB a content file may hold";
    return false;
  }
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
