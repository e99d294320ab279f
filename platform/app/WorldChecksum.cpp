/*
 * Reduces the world's state, or a content directory, to one 64-bit number that depends on the
 * values added and on their order. Hash64 folds each value into a running state through Mix;
 * AddValue walks nested component values recursively and feeds them to it. What is hashed, in
 * which order and in what chunks all shape the result, so changing one of them makes numbers
 * stored earlier stop matching.
 */
#include "platform/app/WorldChecksum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {

// Each step can be undone (a shifted xor, an odd multiplier), so two different inputs never give
// the same output.
uint64_t Mix(uint64_t h) {
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ULL;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dULL;
  h ^= h >> 33;
  return h;
}

void AddNumber(Hash64& h, double n) {
  if (n == 0) n = 0;  // -0
  if (std::isnan(n)) n = std::numeric_limits<double>::quiet_NaN();
  uint64_t bits = 0;
  std::memcpy(&bits, &n, sizeof bits);
  h.Add(bits);
}

void AddValue(Hash64& h, const Value& v) {
  // The kind goes first: without it, false and the number 0 would both add the same zero word.
  h.Add(static_cast<uint64_t>(v.kind));
  switch (v.kind) {
    case Value::Kind::Null:
      break;
    case Value::Kind::Bool:
      h.Add(static_cast<uint64_t>(v.boolean));
      break;
    case Value::Kind::Number:
      AddNumber(h, v.number);
      break;
    case Value::Kind::String:
      h.Add(v.text);
      break;
    case Value::Kind::Ref:
      h.Add(v.text);
      h.Add(v.component);
      break;
    case Value::Kind::Array:
      // The count marks where an array ends: without it [[1], 2] and [[1, 2]] would add the same
      // words.
      h.Add(static_cast<uint64_t>(v.items.size()));
      for (const Value& i : v.items) AddValue(h, i);
      break;
    case Value::Kind::Map:
      h.Add(static_cast<uint64_t>(v.entries.size()));
      for (const auto& [k, i] : v.entries) {
        h.Add(k);
        AddValue(h, i);
      }
      break;
  }
}

}  // namespace

void Hash64::Add(const void* data, size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  while (size >= 8) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);  // the machines the game runs on are all little-endian
    Add(word);
    p += 8;
    size -= 8;
  }
  uint64_t tail = size;  // the length of the tail, so that "a" and "a\0" differ
  // At most 7 bytes remain, so they fit above the length byte: "a" gives 0x6101, "a\0" gives
  // 0x6102. The word is added even when no bytes are left.
  for (size_t i = 0; i < size; ++i) tail |= static_cast<uint64_t>(p[i]) << (8 * (i + 1));
  Add(tail);
}

// Mix turns 0 into 0; the added constant moves the state on even then.
void Hash64::Add(uint64_t v) { h_ = Mix(h_ ^ v) + 0x632be59bd9b4e019ULL; }

void Hash64::Add(float v) {
  if (v == 0) v = 0;
  if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Add(static_cast<uint64_t>(bits));
}

void Hash64::Add(const std::string& s) { Add(s.data(), s.size()); }

uint64_t Hash64::Value() const { return Mix(h_); }

uint64_t WorldChecksum(Engine& engine) {
  Hash64 h;
  const Clock& clock = engine.GetClock();
  h.Add(static_cast<uint64_t>(clock.frameCount));
  AddNumber(h, clock.time);
  h.Add(clock.timeScale);
  // The generator's next draws stand for its state; drawn from a copy, the run's own is untouched.
  RandomSource random = engine.GetRandom();
  for (int i = 0; i < 2; ++i) h.Add(static_cast<uint64_t>(random.Range(0, 1 << 30)));
  engine.ForEachObject([&](Object& o) {
    h.Add(o.name);
    // Packs two flags into one word: 1 when only ActiveSelf holds, 3 when both do.
    h.Add(static_cast<uint64_t>(o.ActiveSelf()) | static_cast<uint64_t>(o.ActiveInHierarchy())
                                                      << 1);
    Vec3 p = o.transform.Position();
    h.Add(p.x), h.Add(p.y), h.Add(p.z);
    const Quat& q = o.transform.localRotation;
    h.Add(q.x), h.Add(q.y), h.Add(q.z), h.Add(q.w);
    for (const auto& c : o.Components()) {
      const TypeInfo& type = c->Type();
      h.Add(type.name);
      h.Add(static_cast<uint64_t>(c->Enabled()));
      for (const FieldInfo& f : type.fields)
        if (f.get) AddValue(h, f.get(*c));
      for (const FieldInfo& v : type.views) AddValue(h, v.get(*c));
    }
  });
  return h.Value();
}

bool ContentHash(const std::string& dir, uint64_t* out, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.filename().string().rfind('.', 0) == 0) {
      // A directory whose name starts with a dot is skipped with all it contains.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec)) files.push_back(fs::relative(path, dir, ec).generic_string());
  }
  if (ec) {
    *error = dir + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  Hash64 h;
  // Add closes every call with a tail word, so for files longer than this buffer its size is part
  // of the hash.
  std::vector<char> buffer(1 << 16);
  for (const std::string& name : files) {
    h.Add(name);
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    if (!in) {
      *error = (fs::path(dir) / name).string() + ": cannot be read";
      return false;
    }
    Hash64 file;
    // The last, short read fails the stream, but gcount still gives the bytes it got.
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      file.Add(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    h.Add(file.Value());
  }
  *out = h.Value();
  return true;
}

}  // namespace kp
