/*
 * Finds a sprite's pixel size from the first 24 bytes of its PNG, without decoding the image, and
 * caches it by asset folder and name for the life of the process.
 */
#include "platform/render/TextureInfo.h"

#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kp {

Vec2 TextureSize(const std::string& name) {
  // By the asset folder and the sprite name; a name seen before is found without a copy.
  static std::map<std::string, std::map<std::string, Vec2, std::less<>>, std::less<>> cache;
  if (name.empty()) return {};
  const std::string& dir = Engine::Current().Content().AssetDir();
  auto folder = cache.find(dir);
  if (folder == cache.end())
    folder = cache.emplace(dir, std::map<std::string, Vec2, std::less<>>()).first;
  auto it = folder->second.find(std::string_view(name));
  if (it != folder->second.end()) return it->second;
  std::string path = Engine::Current().Content().AssetPath("art/" + name + ".png");
  Vec2 size;
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (in.read(reinterpret_cast<char*>(h), 24) && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
    // Width and height are stored high byte first, so the bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be = [&](int at) {
      return static_cast<float>((h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]);
    };
    size = {be(16), be(20)};
  } else {
    Log::Warn("sprite \"" + name + "\": " + path + " is missing or not a PNG");
  }
  // A failed read is cached as (0,0) too, which keeps a missing file from being opened and warned
  // about at each call.
  folder->second.emplace(name, size);
  return size;
}

}  // namespace kp
